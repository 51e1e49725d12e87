#include "surface/objects/object_root.h"

#include "framework/controls/painter_kind_traits.h"
#include "framework/module/com_helpers.h"
#include "framework/module/module_startup.h"
#include "framework/module/multibyte_strings.h"
#include "framework/types/class_type_object.h"
#include "framework/types/type_info_service.h"
#include "platform/qxdev/library_lookups.h"
#include "platform/qxvm/heap.h"
#include "resources/string_ids.h"
#include "surface/objects/counted_texts.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

LONG g_liveObjects = 0;

constexpr DWORD kMainFrameStyle = 0xCF0000;        // WS_OVERLAPPEDWINDOW
constexpr DWORD kUserObjectFrameStyle = 0x800000;  // WS_BORDER
constexpr DWORD kDefaultFrameBackColor = 0x40000000;
constexpr DWORD kDefaultMdiClientColor = 0x10000000;

template <size_t Size>
void CopyField(char (&field)[Size], const char* text) {
    QX_StrCpyBounded(field, Size, text != nullptr ? text : "");
}

template <size_t Size>
void LoadField(char (&field)[Size], UINT id) {
    if (LoadStringA(g_qxwsProcess.workspaceInstance, id, field, static_cast<int>(Size)) <= 0) field[0] = '\0';
}

// The texts objects share for the run (never freed, so that objects let go of them at any time,
// exit included). Only the constant texts objects start with are kept (the empty text, strings
// of the module): a few.
class SharedTexts {
public:
    // The kept text equal to the text, kept now when it may be; null when there is none.
    const char* Share(std::string_view text, bool keep) {
        if (const char* kept = Find(text)) return kept;
        return keep ? Keep(text) : nullptr;
    }
    const char* Find(std::string_view text) const {
        for (const std::unique_ptr<std::string>& kept : texts_)
            if (*kept == text) return kept->c_str();
        return nullptr;
    }
    bool Holds(const char* text) const { return std::ranges::find(addresses_, text) != addresses_.end(); }
    // The kept string of the module's id, cut to a name field: loaded on the id's first ask
    // only (a module's strings stay as they are while it is loaded).
    const char* ModuleText(HINSTANCE module, UINT id) {
        for (const Loaded& loaded : loaded_)
            if (loaded.module == module && loaded.id == id) return loaded.text;
        char text[QXWS_NAME_FIELD];
        if (LoadStringA(module, id, text, static_cast<int>(sizeof text)) <= 0) text[0] = '\0';
        const char* kept = Share(text, true);
        loaded_.push_back({module, id, kept});
        return kept;
    }

private:
    const char* Keep(std::string_view text) {
        return addresses_.emplace_back(texts_.emplace_back(std::make_unique<std::string>(text))->c_str());
    }
    struct Loaded {
        HINSTANCE module;
        UINT id;
        const char* text;
    };
    std::vector<std::unique_ptr<std::string>> texts_;
    std::vector<const char*> addresses_;  // of texts_, for Holds
    std::vector<Loaded> loaded_;
};

SharedTexts& TheSharedTexts() {
    static SharedTexts* texts = new SharedTexts;
    return *texts;
}

// The rare fields of the objects that have them, by object, and the entry found last (a painted
// object's main fields are read again and again while its window paints). Never destroyed, so
// that objects ending during process exit still find it.
struct RareTable {
    std::unordered_map<const CQXWS_Object*, CQXWS_RareFields> entries;
    const CQXWS_Object* lastObject = nullptr;
    CQXWS_RareFields* lastFields = nullptr;  // the entry of lastObject: entries keep their places
};
RareTable& TheRareTable() {
    static RareTable* table = new RareTable;
    return *table;
}

}  // namespace

CQXWS_ObjectContext*& CQXWS_ObjectContext::Latest() {
    static CQXWS_ObjectContext* latest = nullptr;  // not held: the record forgets itself at its end
    return latest;
}

CQXWS_ObjectContext* CQXWS_ObjectContext::For(IQXWS_ServiceContainer* container) {
    CQX_IfacePtr<CQXWS_ControlPainter> painter;
    void* service = nullptr;
    if (container != nullptr && SUCCEEDED(container->QueryService(IID_IQXWS_ControlPainter, &service)))
        painter.Attach(CQXWS_ControlPainter::FromService(static_cast<IUnknown*>(service)));
    QXVM_HEAP heap = painter ? painter->Heap : nullptr;
    ClassTableRecord* classTable = painter && painter->Context != nullptr ? painter->Context->ClassTable : nullptr;
    CQXWS_ObjectContext* latest = Latest();
    if (latest != nullptr && latest->Container() == container && latest->Painter() == painter.Get() &&
        latest->heap_ == heap && latest->classTable_ == classTable) {
        latest->AddRef();
        return latest;
    }
    auto* made = new CQXWS_ObjectContext;
    made->container_ = CQX_IfacePtr<IQXWS_ServiceContainer>(container);
    made->painter_ = std::move(painter);
    made->heap_ = heap;
    made->classTable_ = classTable;
    Latest() = made;
    return made;
}

// The container is let go before the painter, as each object did.
CQXWS_ObjectContext::~CQXWS_ObjectContext() {
    if (Latest() == this) Latest() = nullptr;
    container_.Attach(nullptr);
    painter_.Attach(nullptr);
}

void CQXWS_ObjectContext::Release() {
    if (--references_ == 0) delete this;  // by hand: the context's own count ends it
}

CQXWS_SharedName& CQXWS_SharedName::operator=(const char* text) {
    if (text == nullptr) text = "";
    // The name held was cut to its field already, and shared string objects of one text are one
    // object: the text of the name held gives that name again.
    if (std::strcmp(text, Text()) == 0) return *this;
    char field[QXWS_NAME_FIELD];
    CopyField(field, text);
    IQXVM_String* made = nullptr;
    held_ = CQX_IfacePtr<IQXVM_String>();
    if (field[0] != '\0' && SUCCEEDED(QXVM_NewSharedString(field, &made))) held_.Attach(made);
    return *this;
}

const char* CQXWS_SharedName::Text() const {
    const char* text = nullptr;
    return held_ && SUCCEEDED(held_->GetText(&text)) && text != nullptr ? text : "";
}

CQXWS_Object::CQXWS_Object(IQXWS_ServiceContainer* container)
    : Definition(nullptr), ParentObject(nullptr), context_(CQX_IfacePtr<CQXWS_ObjectContext>::Adopt(CQXWS_ObjectContext::For(container))), AttributeFlags(0), BindingFlags(0), ClassId(QXVM_NONE_ID),
      CachedRect{}, FrameFlags(QXWS_FRAME_VISIBLE), TypeCode(QXVM_CLASS_NONE), GroupId(QXVM_NO_GROUP),
      LockedGroup(QXVM_NO_GROUP) {
    InterlockedIncrement(&g_liveObjects);
    autoDelete = FALSE;
    untitledByDefault_ = QXWS_PainterKindTraitsOf(Painter()).untitledByDefault;
    tagTexts_.Attach(CQXWS_TagTexts::Hold({.pointer = SharedModuleText(QXWS_IDS_ARROW_POINTER)}));
}

CQXWS_Object::~CQXWS_Object() {
    ReleaseResources();
    ForgetPropertyNotify();
    DropRare();
    InterlockedDecrement(&g_liveObjects);
}

LONG CQXWS_Object::LiveObjectCount() { return g_liveObjects; }

CQXWS_ObjectTexts& CQXWS_Object::Texts() {
    std::unique_ptr<CQXWS_ObjectTexts>& texts = Main().texts;
    if (texts == nullptr) {
        texts = std::make_unique<CQXWS_ObjectTexts>();
        if (untitledByDefault_) LoadField(texts->Title, QXWS_IDS_UNTITLED_TITLE);
        if (groupNamed_) CopyField(texts->GroupName, QXVM_GetGroupName(ClassTable(), GroupId));
    }
    return *texts;
}

CQXWS_MainFields& CQXWS_Object::Main() {
    CQXWS_MainFields* made = MadeMain();
    return made != nullptr ? *made : MakeMain();
}

const char* CQXWS_Object::GroupText() const {
    const CQXWS_MainFields* made = MadeMain();
    return made != nullptr ? made->GroupText : nullptr;
}

CQXWS_MainFields& CQXWS_Object::MakeMain() {
    std::unique_ptr<CQXWS_MainFields>& main = Rare().main;
    main = std::make_unique<CQXWS_MainFields>();
    main->FrameBackColor = kDefaultFrameBackColor;
    main->MdiClientColor = kDefaultMdiClientColor;
    main->FrameStyle = DefaultFrameStyle();
    main->InstanceText = SharedCopy("");
    return *main;
}

CQXWS_RareFields& CQXWS_Object::Rare() {
    if (CQXWS_RareFields* made = FindRare()) return *made;
    RareTable& table = TheRareTable();
    hasRare_ = true;
    table.lastObject = this;
    table.lastFields = &table.entries[this];
    return *table.lastFields;
}

CQXWS_RareFields* CQXWS_Object::FindRare() const {
    if (!hasRare_) return nullptr;
    RareTable& table = TheRareTable();
    if (table.lastObject != this) {
        table.lastObject = this;
        table.lastFields = &table.entries.find(this)->second;
    }
    return table.lastFields;
}

CQXWS_MainFields* CQXWS_Object::MadeMain() const {
    const CQXWS_RareFields* rare = FindRare();
    return rare != nullptr ? rare->main.get() : nullptr;
}

void CQXWS_Object::DropRareIfEmpty() {
    const CQXWS_RareFields* rare = FindRare();
    if (rare != nullptr && rare->main == nullptr && rare->form == nullptr && !rare->nameEntry && rare->accelerator == nullptr)
        DropRare();
}

// The fields end after the entry has left the table: letting the Name entry go may end other
// objects, which drop theirs.
void CQXWS_Object::DropRare() {
    if (!hasRare_) return;
    RareTable& table = TheRareTable();
    auto found = table.entries.find(this);
    CQXWS_RareFields ending = std::move(found->second);
    table.entries.erase(found);
    if (table.lastObject == this) table.lastObject = nullptr;
    hasRare_ = false;
}

::FormRecord* CQXWS_Object::FormRecord() const {
    const CQXWS_RareFields* rare = FindRare();
    return rare != nullptr ? rare->form : nullptr;
}

void CQXWS_Object::SetFormRecord(::FormRecord* record) {
    if (record == nullptr && !hasRare_) return;
    Rare().form = record;
    DropRareIfEmpty();
}

IQXWS_PropertyEntry* CQXWS_Object::HeldNameEntry() const {
    const CQXWS_RareFields* rare = FindRare();
    return rare != nullptr ? rare->nameEntry.Get() : nullptr;
}

void CQXWS_Object::HoldNameEntry(IQXWS_PropertyEntry* entry) {
    if (entry == nullptr && !hasRare_) return;
    Rare().nameEntry.Attach(entry);
    DropRareIfEmpty();
}

PropertyEntryHolder* CQXWS_Object::AcceleratorHolder() {
    std::unique_ptr<PropertyEntryHolder>& holder = Rare().accelerator;
    if (holder == nullptr) holder = std::make_unique<PropertyEntryHolder>();
    return holder.get();
}

void CQXWS_Object::DescribeAccelerator(IQXWS_PropertyList* list, BOOL severalSelected) {
    QXWS_DescribeAcceleratorProperty(severalSelected ? FoundAcceleratorHolder() : AcceleratorHolder(), this, list,
                                     severalSelected);
}

PropertyEntryHolder* CQXWS_Object::FoundAcceleratorHolder() const {
    const CQXWS_RareFields* rare = FindRare();
    return rare != nullptr ? rare->accelerator.get() : nullptr;
}

DWORD CQXWS_Object::DefaultFrameStyle() const { return untitledByDefault_ ? kMainFrameStyle : kUserObjectFrameStyle; }

char* CQXWS_Object::HeapCopy(const char* text) const {
    return Heap() != nullptr && text != nullptr ? QXVM_HeapStrDup(Heap(), text, 0) : nullptr;
}

char* CQXWS_Object::SharedCopy(const char* text) const {
    return Heap() != nullptr && text != nullptr ? const_cast<char*>(TheSharedTexts().Share(text, true)) : nullptr;
}

char* CQXWS_Object::CopyOrShare(const char* text) const {
    if (Heap() == nullptr || text == nullptr) return nullptr;
    const char* shared = TheSharedTexts().Share(text, false);
    if (shared == nullptr) shared = CQXWS_CountedTexts::Process().Hold(text);
    return const_cast<char*>(shared);
}

const char* CQXWS_Object::FindShared(const char* text) const {
    if (Heap() == nullptr || text == nullptr) return nullptr;
    const char* kept = TheSharedTexts().Find(text);
    return kept != nullptr ? kept : CQXWS_CountedTexts::Process().Find(text);
}

char* CQXWS_Object::SharedModuleText(UINT id) const {
    return Heap() != nullptr ? const_cast<char*>(TheSharedTexts().ModuleText(g_qxwsProcess.workspaceInstance, id)) : nullptr;
}

// A block of the heap is told apart first, without reading the text.
void CQXWS_Object::FreeHeapText(char** field) {
    char* text = std::exchange(*field, nullptr);
    if (text == nullptr || Heap() == nullptr || TheSharedTexts().Holds(text)) return;
    if (qxvm::HeapOf(text) == Heap() || !CQXWS_CountedTexts::Process().Release(text)) QXVM_HeapFree(Heap(), text);
}

void CQXWS_Object::LetGoShared(const char* text) {
    if (text != nullptr && !TheSharedTexts().Holds(text)) CQXWS_CountedTexts::Process().Release(text);
}

const char* CQXWS_Object::ShareForCall(const char* text, char** held) const {
    if (const char* shared = FindShared(text)) return shared;
    return *held = CopyOrShare(text);
}

// The record given up last: the new one may hold the same texts.
void CQXWS_Object::SetTagTexts(const CQXWS_TagTexts::Texts& texts) {
    if (texts == tagTexts_->Get()) return;
    tagTexts_.Attach(CQXWS_TagTexts::Hold(texts));
}

void CQXWS_Object::SetTagText(const char* CQXWS_TagTexts::Texts::*field, const char* text) {
    if (field == &CQXWS_TagTexts::Texts::tag && text != nullptr && text[0] == '\0') text = nullptr;
    CQXWS_TagTexts::Texts texts = tagTexts_->Get();
    char* held = nullptr;
    texts.*field = ShareForCall(text, &held);
    SetTagTexts(texts);
    LetGoShared(held);
}

const char* CQXWS_Object::ClassNameOf(TypeId id) const {
    const char* name = ClassTable() != nullptr ? QXVM_GetClassName(ClassTable(), id) : nullptr;
    return name != nullptr ? name : "";
}

void CQXWS_Object::MarkPainterModified() const {
    if (Painter() != nullptr) Painter()->Modified = 1;
}

// Texts, brush, group lock and the collection, in that order; the advise list first, while the
// collection that keeps its members alive is still held. The context goes last, with the object.
void CQXWS_Object::ReleaseResources() {
    DisconnectPropertyNotify();
    if (CQXWS_MainFields* main = MadeMain()) {
        for (char** field : {&main->GroupText, &main->InstanceText}) FreeHeapText(field);
        if (main->FrameBrush != nullptr) DeleteObject(main->FrameBrush);
        main->FrameBrush = nullptr;
    }
    if (LockedGroup != QXVM_NO_GROUP) {
        if (ClassTable() != nullptr) QXVM_UnlockGroup(ClassTable(), LockedGroup);
        LockedGroup = QXVM_NO_GROUP;
    }
    collection_.Attach(nullptr);
}

// ---- Initialisation sequences ----

HRESULT CQXWS_Object::InitFromDefinition(ControlDefinition* definition, BOOL pushInitialValues, TypeId referenceClass,
                                         WORD group, TypeId explicitClass) {
    if (definition == nullptr) return E_POINTER;
    Definition = definition;
    QXWS_NoteControlPlace(this);
    HRESULT result = BindInstance(definition->Instance, referenceClass, group, explicitClass);
    if (SUCCEEDED(result)) result = ReadDefinition(Definition);
    if (SUCCEEDED(result) && pushInitialValues) result = PushInitialValues();
    if (SUCCEEDED(result)) result = CacheFrameAttributes();
    return result;
}

HRESULT CQXWS_Object::InitFromInstance(RuntimeInstance* instance, BOOL pushInitialValues, TypeId referenceClass,
                                       WORD group, TypeId explicitClass) {
    HRESULT result = BindInstance(instance, referenceClass, group, explicitClass);
    if (SUCCEEDED(result)) result = ReadInstance(instance);
    if (SUCCEEDED(result)) result = AllocDefinition(instance);
    if (SUCCEEDED(result)) result = ReadDefinition(Definition);
    if (SUCCEEDED(result) && pushInitialValues) result = PushInitialValues();
    if (SUCCEEDED(result)) result = CacheFrameAttributes();
    return result;
}

HRESULT CQXWS_Object::InitNew(BOOL pushInitialValues, TypeId referenceClass, WORD group, TypeId explicitClass) {
    RuntimeInstance* instance = nullptr;
    HRESULT result = CreateRuntimeInstance(&instance);
    if (SUCCEEDED(result)) result = InitFromInstance(instance, pushInitialValues, referenceClass, group, explicitClass);
    if (instance != nullptr) QXVM_DestroyInstance(ClassTable(), instance);
    return result;
}

// An instance of the object's own system class; E_FAIL when the run-time makes none.
HRESULT CQXWS_Object::CreateRuntimeInstance(RuntimeInstance** instance) {
    if (instance == nullptr) return E_POINTER;
    *instance = nullptr;
    if (ClassTable() == nullptr) return E_FAIL;
    *instance = QXVM_CreateInstance(ClassTable(), QXVM_MakeTypeId(ClassTable()->SystemGroup, TypeCode));
    return *instance != nullptr ? S_OK : E_FAIL;
}

HRESULT CQXWS_Object::BindInstance(RuntimeInstance* instance, TypeId referenceClass, WORD group,
                                   TypeId explicitClass) {
    if (instance == nullptr || ClassTable() == nullptr) return E_POINTER;
    BOOL noted = FALSE;
    HRESULT result = BindClassLoading(QXVM_GetInstanceClass(ClassTable(), instance), referenceClass, group,
                                      explicitClass, instance, &noted);
    if (FAILED(result)) return result;
    CQXWS_NotifyGuardScope guard;
    // An unmade class notes an instance of its own (at its binding, or now when the object kept
    // waiting for it); any other is loaded into the class made.
    if (noted) return result;
    if (collectionUnmade_) {
        CQX_IfacePtr<IQXWS_TypeInfoService> service = TypeInfo();
        if (service && service->LoadUnmadeClass(ClassId, instance) == S_OK) return result;
    }
    if (auto classInstance = QueryAs<IQXWS_ClassInstance>(PropertyCollection())) classInstance->LoadFromInstance(instance);
    return result;
}

// ---- Binding to the class ----

// An object bound again to the class it waits for unmade (a save that keeps every id rebinds
// each control) keeps waiting: leaving the class and binding to it would only note it as the
// class's waiter once more.
HRESULT CQXWS_Object::BindClass(TypeId classId, TypeId referenceClass, WORD group, TypeId explicitClass) {
    return BindClassLoading(classId, referenceClass, group, explicitClass, nullptr, nullptr);
}

// loaded, noted: as IQXWS_TypeInfoService::BindClassTypeObject takes them (noted is left FALSE
// when the class is not bound anew).
HRESULT CQXWS_Object::BindClassLoading(TypeId classId, TypeId referenceClass, WORD group, TypeId explicitClass,
                                       RuntimeInstance* loaded, BOOL* noted) {
    if (ClassTable() == nullptr) return S_OK;
    const TypeId chosen = ChosenClass(classId, referenceClass, group, explicitClass);
    const bool keepsWaiting = collectionUnmade_ && chosen == ClassId;
    if (keepsWaiting) forgetsWhenAdvised_ = false;  // as leaving would leave it
    else LeaveUnmadeClass();
    ClassId = chosen;
    TypeCode = static_cast<WORD>(QXVM_GetClassTypeCode(ClassTable(), ClassId));
    GroupId = QXVM_GroupWord(ClassId);
    ReadClassNames();
    BindOuterClass(group);
    NamesChanged();
    if (!keepsWaiting) LoadCollection(loaded, noted);
    return S_OK;
}

// An explicit class wins; a reference class of the instance's group looks the class up by the
// object's name (or the instance's class name) in the group given; else the instance's class.
TypeId CQXWS_Object::ChosenClass(TypeId classId, TypeId referenceClass, WORD group, TypeId explicitClass) const {
    if (!QXVM_IsNoneClass(explicitClass)) return explicitClass;
    if (QXVM_GroupWord(referenceClass) != QXVM_GroupWord(classId)) return classId;
    const char* name = Name()[0] != '\0' ? Name() : ClassNameOf(classId);
    TypeId found = QXVM_FindClassInGroup(ClassTable(), group, name);
    return QXVM_IsNoneClass(found) ? classId : found;
}

void CQXWS_Object::SetName(const char* text) {
    name_.Assign(text);
    NamesChanged();
}

void CQXWS_Object::NamesChanged() const {
    if (CQXWS_ControlPainter* painter = Painter()) painter->ControlNames.Refresh(this);
}

void CQXWS_Object::ReadClassNames() {
    ClassTableRecord* const table = ClassTable();
    AncestorName = ClassNameOf(QXVM_GetAncestorClass(table, ClassId));
    name_.Assign(ClassNameOf(ClassId));
    // A main object keeps its group's name as it was at binding; a nested object's is read when
    // something first asks for its texts.
    groupNamed_ = true;
    if ((MadeMain() != nullptr && MadeMain()->texts != nullptr) || QXVM_IsNoneClass(QXVM_GetOuterClass(table, ClassId)))
        CopyField(Texts().GroupName, QXVM_GetGroupName(table, GroupId));
}

void CQXWS_Object::BindOuterClass(WORD group) {
    ClassTableRecord* const table = ClassTable();
    TypeId outer = QXVM_GetOuterClass(table, ClassId);
    bool nested = !QXVM_IsNoneClass(outer);
    BindingFlags &= ~QXWS_BIND_NESTED;
    if (nested) {
        BindingFlags |= QXWS_BIND_NESTED;
        FrameFlags = 0;
    }
    bool inGroup = !QXVM_IsNoneClass(QXVM_GetClassGroup(table, ClassId));
    BindingFlags = inGroup ? BindingFlags | QXWS_BIND_IN_GROUP : BindingFlags & ~QXWS_BIND_IN_GROUP;
    if (!nested) {
        if (QXVM_IsInheritedClass(table, ClassId)) FrameFlags |= QXWS_FRAME_INHERITED;
        TakeGroupText();
    } else if (QXVM_GetClassTypeCode(table, outer) == QXVM_CLASS_TAB) {
        BindingFlags |= inGroup ? QXWS_BIND_TAB_PAGE_IN_GROUP : QXWS_BIND_TAB_PAGE_NO_GROUP;
    }
    if (GroupId == group) BindingFlags |= QXWS_BIND_OWN_GROUP;
}

// The group's library path, or the current library's when the group has none.
void CQXWS_Object::TakeGroupText() {
    char*& groupText = Main().GroupText;
    FreeHeapText(&groupText);
    const char* text = QXVM_GetGroupText(ClassTable(), GroupId);
    if (text != nullptr && text[0] != '\0') {
        groupText = HeapCopy(text);
        return;
    }
    char library[MAX_PATH] = {};
    if (Painter() != nullptr && QXDEV_GetCurrentLibrary(Painter()->Context, library)) groupText = HeapCopy(library);
}

CQX_IfacePtr<IQXWS_TypeInfoService> CQXWS_Object::TypeInfo() const {
    return QueryServiceAs<IQXWS_TypeInfoService>(ServiceContainer(), IID_IQXWS_TypeInfoService);
}

// The class's type object, or, of a class nobody has asked for yet, the note that this object
// waits for it unmade.
HRESULT CQXWS_Object::LoadCollection(RuntimeInstance* loaded, BOOL* noted) {
    DisconnectPropertyNotify();
    IQXWS_PropertyCollection* type = nullptr;
    HRESULT bound = E_FAIL;
    if (CQX_IfacePtr<IQXWS_TypeInfoService> service = TypeInfo())
        bound = service->BindClassTypeObject(ClassId, this, &type, loaded, noted);
    collection_.Attach(SUCCEEDED(bound) ? type : nullptr);
    collectionUnmade_ = bound == S_FALSE;
    return ConnectPropertyNotify();
}

void CQXWS_Object::LeaveUnmadeClass() {
    if (!collectionUnmade_) return;
    collectionUnmade_ = false;
    forgetsWhenAdvised_ = false;
    if (CQX_IfacePtr<IQXWS_TypeInfoService> service = TypeInfo()) service->StopWaitingFor(ClassId, this);
}

// The service makes the class on the way and hands it over (OnClassMade); a class it cannot
// make leaves the object without a collection.
IQXWS_PropertyCollection* CQXWS_Object::PropertyCollection() {
    if (!collectionUnmade_) return collection_.Get();
    IQXWS_PropertyCollection* type = nullptr;
    CQX_IfacePtr<IQXWS_TypeInfoService> service = TypeInfo();
    if (!service || FAILED(service->GetClassTypeObject(ClassId, &type))) type = nullptr;
    auto made = CQX_IfacePtr<IQXWS_PropertyCollection>::Adopt(type);
    if (collectionUnmade_) OnClassMade(made.Get());  // handed nothing on the way
    return collection_.Get();
}

void CQXWS_Object::OnClassMade(IQXWS_PropertyCollection* type) {
    collectionUnmade_ = false;
    collection_ = CQX_IfacePtr<IQXWS_PropertyCollection>(type);
    ConnectPropertyNotify();
}

// Links already made stay where they are, as do those the object still waits to make.
HRESULT CQXWS_Object::SetPropertyCollection(IQXWS_PropertyCollection* collection) {
    PropertyCollection();
    AdviseIfWaiting();
    collection_ = CQX_IfacePtr<IQXWS_PropertyCollection>(collection);
    return S_OK;
}

HRESULT CQXWS_Object::QueryCollectionInterface(REFIID iid, void** object) {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    IQXWS_PropertyCollection* collection = PropertyCollection();
    return collection != nullptr ? collection->QueryInterface(iid, object) : E_NOINTERFACE;
}

// ---- The advise list ----

// A property whose type is a class with an ancestor is not advised.
bool CQXWS_Object::SkipsNotify(IQXWS_Property* property) const {
    void* found = nullptr;
    if (FAILED(property->QueryTypeInterface(IID_IQXWS_PropertyCollection, &found)) || found == nullptr) return false;
    CQX_IfacePtr<IQXWS_PropertyCollection> type;
    type.Attach(static_cast<IQXWS_PropertyCollection*>(found));
    CQX_IfacePtr<IUnknown> ancestor;
    return SUCCEEDED(type->GetAncestor(IID_IQXWS_PropertyCollection, reinterpret_cast<void**>(ancestor.Receive()))) &&
           ancestor;
}

void CQXWS_Object::AppendAdviseNode(IQXWS_NotifySource* member, DWORD_PTR cookie) {
    void* block = QXVM_New(sizeof(AdviseNode));
    if (block == nullptr) {
        member->Unadvise(cookie);
        return;
    }
    auto* node = new (block) AdviseNode{nullptr, member, cookie};
    node->next = adviseTail_ != nullptr ? adviseTail_->next : node;
    if (adviseTail_ != nullptr) adviseTail_->next = node;
    adviseTail_ = node;
}

CQXWS_Object::AdviseNode* CQXWS_Object::TakeFirstNode() {
    if (adviseTail_ == nullptr) return nullptr;
    AdviseNode* node = adviseTail_->next;
    if (node == adviseTail_) adviseTail_ = nullptr;
    else adviseTail_->next = node->next;
    return node;
}

HRESULT CQXWS_Object::ConnectPropertyNotify() {
    if (!collection_) return S_OK;
    CQXWS_ClassTypeObject* type = CQXWS_ClassTypeObject::From(collection_.Get());
    if (type != nullptr && type->AwaitMembers(this)) {
        AwaitedClass = type;
        return S_OK;
    }
    AdviseMembers();
    return S_OK;
}

void CQXWS_Object::AdviseMembers() {
    void* found = nullptr;
    if (FAILED(collection_->EnumMembers(IID_IQXWS_NotifySource, &found)) || found == nullptr) return;
    CQX_IfacePtr<IEnumUnknown> members;
    members.Attach(static_cast<IEnumUnknown*>(found));
    IUnknown* item = nullptr;
    while (members->Next(1, &item, nullptr) == S_OK && item != nullptr) {
        CQX_IfacePtr<IUnknown> held;
        held.Attach(item);
        if (!AdviseOn(item)) return;
    }
}

// An object forgotten while it waits keeps no node of the links it makes.
bool CQXWS_Object::AdviseOn(IUnknown* member) {
    void* found = nullptr;
    if (FAILED(member->QueryInterface(IID_IQXWS_NotifySource, &found))) return false;
    CQX_IfacePtr<IQXWS_NotifySource> source;
    source.Attach(static_cast<IQXWS_NotifySource*>(found));
    void* property = nullptr;
    if (FAILED(member->QueryInterface(IID_IQXWS_Property, &property))) return true;
    CQX_IfacePtr<IQXWS_Property> asProperty;
    asProperty.Attach(static_cast<IQXWS_Property*>(property));
    if (SkipsNotify(asProperty.Get())) return true;
    DWORD_PTR cookie = 0;
    if (SUCCEEDED(source->Advise(QXWS_ADVISE_QUIET_WHILE_GUARDED, static_cast<IQXWS_PropertyNotifySink*>(this), &cookie)) &&
        !forgetsWhenAdvised_)
        AppendAdviseNode(source.Get(), cookie);
    return true;
}

void CQXWS_Object::OnMembersMade() {
    AwaitedClass = nullptr;
    if (forgetsWhenAdvised_) ForgetPropertyNotify();
}

void CQXWS_Object::AdviseIfWaiting() {
    if (AwaitedClass != nullptr) AwaitedClass->EndWaitingOf(this);
}

void CQXWS_Object::StopAwaitingMembers() {
    if (AwaitedClass != nullptr) AwaitedClass->StopAwaiting(this);
    AwaitedClass = nullptr;
    forgetsWhenAdvised_ = false;
}

HRESULT CQXWS_Object::DisconnectPropertyNotify() {
    LeaveUnmadeClass();
    if (!collection_) return S_OK;
    StopAwaitingMembers();
    while (AdviseNode* node = TakeFirstNode()) {
        IQXWS_NotifySource* member = node->member;
        DWORD_PTR cookie = node->cookie;
        QXVM_Delete(node);
        member->Unadvise(cookie);
    }
    return S_OK;
}

// The links stay with the members: an object still waiting keeps waiting, advises on the
// members when the class makes them and lets go of that list then, so that forgetting makes no
// member that nothing asked for.
HRESULT CQXWS_Object::ForgetPropertyNotify() {
    forgetsWhenAdvised_ = AwaitedClass != nullptr || collectionUnmade_;
    while (AdviseNode* node = TakeFirstNode()) QXVM_Delete(node);
    return S_OK;
}

// ---- The property notify sink ----

HRESULT CQXWS_Object::MarkModifiedOnNotify(IQXWS_Property*) {
    if (PropertyNotifyGuard == 0) MarkPainterModified();
    return E_NOTIMPL;
}

HRESULT CQXWS_Object::OnPropertyChanged(IQXWS_Property* property) {
    if (PropertyNotifyGuard != 0) return S_OK;
    MarkPainterModified();
    if (property == nullptr) return E_POINTER;
    IQXVM_String* name = nullptr;
    if (FAILED(property->GetName(&name))) name = nullptr;
    CQX_IfacePtr<IQXVM_String> heldName;
    heldName.Attach(name);
    return SetProperty(property, name);
}

// ---- Frame attributes ----

// A nested object that has not made its main fields keeps none: only its visibility is taken.
HRESULT CQXWS_Object::CacheFrameAttributes() {
    const bool nested = (BindingFlags & QXWS_BIND_NESTED) != 0;
    CQXWS_MainFields* main = nested ? MadeMain() : &Main();
    if (Definition != nullptr && main != nullptr) {
        main->FrameHeight = Definition->Height;
        main->FrameWidth = Definition->Width;
        main->FrameStyle = Definition->Style;
        main->FrameExStyle = Definition->ExStyle;
        main->FrameBackColor = Definition->BackColor;
    }
    const DWORD style = main != nullptr ? main->FrameStyle : Definition != nullptr ? Definition->Style : DefaultFrameStyle();
    FrameFlags = (style & WS_VISIBLE) != 0 ? FrameFlags | QXWS_FRAME_VISIBLE : FrameFlags & ~QXWS_FRAME_VISIBLE;
    if (!nested && main->FrameBrush == nullptr) {
        COLORREF colour = QXVM_ColorToRGB(main->FrameBackColor);
        if (colour != CLR_INVALID) {
            main->FrameBackColor = colour;
            main->FrameBrush = CreateSolidBrush(colour);
        }
    }
    return S_OK;
}

// ---- The root's defaults ----

HRESULT CQXWS_Object::CreateControlWindow(HWND) { return S_OK; }
HRESULT CQXWS_Object::DestroyControlWindow() { return S_OK; }
HRESULT CQXWS_Object::BeginMoveSize() { return S_OK; }
HRESULT CQXWS_Object::EndMoveSize() { return S_OK; }
HRESULT CQXWS_Object::DescribeProperties(IQXWS_PropertyList*, BOOL) { return S_OK; }
HRESULT CQXWS_Object::ApplyProperty(IQXWS_PropertyList*, IQXWS_PropertyEntry*, BOOL) { return S_OK; }
HRESULT CQXWS_Object::EditProperty(IQXWS_PropertyList*, IQXWS_PropertyEntry*, BOOL, LONG, PropertyEditRequest*) {
    return S_OK;
}
HRESULT CQXWS_Object::PropertySourceHook6(IQXWS_PropertyList*, LONG_PTR, BOOL) { return S_OK; }
HRESULT CQXWS_Object::PropertySourceHook7(IQXWS_PropertyList*, LONG_PTR, LONG_PTR, BOOL) { return S_OK; }
HRESULT CQXWS_Object::Rename(IQXVM_String*) { return E_NOTIMPL; }
HRESULT CQXWS_Object::ApplyStyle(ControlDefinition*) { return S_OK; }
HRESULT CQXWS_Object::ReadDefinition(ControlDefinition*) { return S_OK; }
HRESULT CQXWS_Object::ReadInstance(RuntimeInstance*) { return S_OK; }
HRESULT CQXWS_Object::AllocDefinition(RuntimeInstance*) { return S_OK; }
HRESULT CQXWS_Object::PushInitialValues() { return S_OK; }
HRESULT CQXWS_Object::SetProperty(IQXWS_Property*, NameAtom) { return S_OK; }

HRESULT CQXWS_Object::DuplicateDefinition(ControlDefinition** copy) {
    if (copy != nullptr) *copy = nullptr;
    return E_NOTIMPL;
}

HRESULT CQXWS_Object::FreeDefinition(ControlDefinition*) { return E_NOTIMPL; }
