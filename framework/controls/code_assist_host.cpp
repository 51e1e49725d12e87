/*
 * Starts, stops and runs the code assistants of the object open in a painter. The constructor
 * finds the catalog's categories, the painter and the context through the site; BuildMenu then
 * restarts the assistants named in the object's attribute, and the Design commands and the Add and
 * Remove dialogs change both that attribute and the running set. The running assistants are
 * records in active_, with current_ pointing at one of them or null, so whatever erases records
 * must also move current_. Menu items are tied to records by name alone. On a save, NotifySaved
 * lets each assistant check the object and shows its complaints.
 */
#include "framework/controls/code_assist_host.h"

#include "framework/controls/assistant_list.h"
#include "framework/controls/code_assist_dialog.h"

#include <optional>
#include <string>

#include "framework/module/com_helpers.h"
#include "framework/module/module_strings.h"
#include "framework/controls/controls_painter.h"
#include "framework/module/qx_string.h"
#include "framework/painter/command_ids.h"
#include "surface/saving_pieces.h"
#include "framework/module/module_startup.h"
#include "framework/module/multibyte_strings.h"
#include "framework/types/type_info_service.h"
#include "framework/types/type_interfaces.h"
#include "platform/host/context_services.h"
#include "platform/qxcmp/compiler.h"
#include "platform/qxsys/qxsys.h"
#include "platform/qxvm/attribute_set.h"
#include "resources/string_ids.h"
#include "surface/objects/object_root.h"

namespace {

// The position is the category number used throughout: GetCategoryIndex answers 0 to 3, and
// categories_ holds the enumerators in the same order. A new name in the middle would shift those
// numbers.
constexpr const char* kCategoryNames[] = {
    "CodeAssistMainVisual",   "CodeAssistMainNonVisualCustom", "CodeAssistMainNonVisualStandard",
    "CodeAssistControl",      "CodeAssistScript",
};
// Also the last category whose assistants are created for the category interface; CreateAssistant
// asks for the script interface above it.
constexpr LONG kControlCategory = 3;
// Tested before the standard flag, so an object with both, FrameFlags 0xA000, counts as category
// 1.
constexpr DWORD kNonVisualCustomFlag = 0x2000;
constexpr DWORD kNonVisualStandardFlag = 0x8000;
// The most complaints one assistant can give in a single check.
constexpr ULONG kMessageCapacity = 32;
constexpr UINT kAssistantsRejectedMessage = 802;
constexpr UINT kAssistantComplaintMessage = 803;

// The Design commands of the two named assistants.
struct NamedAssistant {
    UINT command;
    // Must match the catalog's name in case too, since FindNamed compares exactly, while the
    // search of the running records ignores case.
    const char* name;
};
constexpr NamedAssistant kNamedAssistants[] = {
    {QXWS_CMD_VALIDATE_COM_MTS, "COM/MTS"},
    {QXWS_CMD_VALIDATE_KESTRION, "Torvan"},
};

// Null for other commands, which makes StartAssistant and StopAssistant fail before they touch
// anything.
const char* AssistantNameOf(UINT command) {
    for (const NamedAssistant& named : kNamedAssistants)
        if (named.command == command) return named.name;
    return nullptr;
}

// A null string and a string without text both give "", so callers can compare names without
// testing for null.
std::string TextOf(IQXVM_String* string) {
    const char* text = nullptr;
    if (string != nullptr) string->GetText(&text);
    return text != nullptr ? text : "";
}

}  // namespace

HRESULT CQXWS_CodeAssistHost::Create(IQXWS_ServiceContainer* site, CQXWS_CodeAssistHost** host) {
    *host = nullptr;
    auto made = CQX_IfacePtr<CQXWS_CodeAssistHost>::Adopt(new CQXWS_CodeAssistHost(site));
    // With no site there is nothing to register with, and the host is still handed out. With a
    // site, a failed registration or an unfinished category list fails the whole creation, and
    // both are answered as lack of memory.
    if (!made || (site != nullptr && !made->registered_) || !made->whole_) return E_OUTOFMEMORY;
    *host = made.Detach();
    return S_OK;
}

// A missing catalog or painter leaves its field empty: the host then starts no assistant.
CQXWS_CodeAssistHost::CQXWS_CodeAssistHost(IQXWS_ServiceContainer* site) : site_(site) {
    if (site == nullptr) return;
    catalog_ = QueryServiceAs<IQXWS_CodeAssistCatalog>(site, IID_IQXWS_CodeAssistCatalog);
    // A name or an enumerator that could not be made for want of memory leaves the host unmade.
    for (size_t i = 0; catalog_ && i < std::size(kCategoryNames); ++i) {
        CQX_IfacePtr<IQXVM_String> name;
        if (QXVM_NewString(kCategoryNames[i], name.Receive()) == E_OUTOFMEMORY) whole_ = false;
        IEnumUnknown* entries = nullptr;
        const HRESULT result = catalog_->GetCategory(name.Get(), &entries);
        // Other failures only leave this slot empty; FindEntry then finds nothing in the category.
        if (SUCCEEDED(result)) categories_[i].Attach(entries);
        if (result == E_OUTOFMEMORY) whole_ = false;
    }
    // The painter owns the host: it is borrowed.
    if (auto service = QueryServiceAs<IUnknown>(site, IID_IQXWS_ControlPainter))
        painter_ = CQXWS_ControlPainter::FromService(service.Get());
    void* context = nullptr;
    if (SUCCEEDED(site->QueryService(IID_IQXWS_Context, &context))) context_ = static_cast<ContextRecord*>(context);
    // Done last, when the catalog, painter and context fields are already filled for whoever asks
    // the site for this service.
    registered_ = SUCCEEDED(site->RegisterService(IID_IQXWS_CodeAssistSite, static_cast<IQXWS_CodeAssistSite*>(this)));
}

CQXWS_CodeAssistHost::~CQXWS_CodeAssistHost() = default;

void CQXWS_CodeAssistHost::Revoke() {
    // Withdraws only a registration that succeeded, and the flag cleared below makes a second call
    // do nothing.
    if (registered_) site_->RevokeService(IID_IQXWS_CodeAssistSite);
    registered_ = false;
}

// Marks the painter's object as changed. The host calls it itself after it has written or removed
// the assistants attribute.
HRESULT CQXWS_CodeAssistHost::SetModified() {
    if (painter_ != nullptr) painter_->Modified = 1;
    return S_OK;
}

// The selection decides first: a first selected object other than the painted one is a control,
// category 3. With nothing selected, or the painted object itself, its FrameFlags choose between
// 1, 2 and 0, where 0 is the visual main object and also the answer without a painter.
LONG CQXWS_CodeAssistHost::GetCategoryIndex() {
    if (painter_ == nullptr) return 0;
    // The selection is only read: asking the category does not change the current object.
    auto* first = static_cast<CQXWS_Object*>(QXVM_ListFirst(painter_->SelectionList));
    if (first != nullptr && first != painter_->PaintedObject) return kControlCategory;
    const DWORD flags = painter_->PaintedObject != nullptr ? painter_->PaintedObject->FrameFlags : 0;
    if (flags & kNonVisualCustomFlag) return 1;
    if (flags & kNonVisualStandardFlag) return 2;
    return 0;
}

// Asks the painted object for its property collection and takes over the reference that comes with
// it; an empty pointer means no painter, no object or no such interface, and callers test for
// that.
CQX_IfacePtr<IQXWS_PropertyCollection> CQXWS_CodeAssistHost::PaintedCollection() {
    CQX_IfacePtr<IQXWS_PropertyCollection> collection;
    void* found = nullptr;
    if (painter_ != nullptr && painter_->PaintedObject != nullptr &&
        SUCCEEDED(painter_->PaintedObject->QueryCollectionInterface(IID_IQXWS_PropertyCollection, &found)))
        collection.Attach(static_cast<IQXWS_PropertyCollection*>(found));
    return collection;
}

// Asked anew on each call instead of kept in a field, so the host holds no reference to the
// service between commands.
CQX_IfacePtr<IQXWS_TypeInfoService> CQXWS_CodeAssistHost::TypeInfoService() {
    CQX_IfacePtr<IQXWS_TypeInfoService> service;
    void* found = nullptr;
    if (site_ != nullptr && SUCCEEDED(site_->QueryService(IID_IQXWS_TypeInfoService, &found)) && found != nullptr)
        service.Attach(static_cast<IQXWS_TypeInfoService*>(found));
    return service;
}

// Walks the category's entries from the start: the first entry the test accepts, or none.
template <typename Test>
static CQX_IfacePtr<IQXWS_CodeAssistInfo> FindEntry(IEnumUnknown* entries, Test test) {
    CQX_IfacePtr<IQXWS_CodeAssistInfo> match;
    if (entries == nullptr) return match;
    // The enumerator is shared by all searches and by the dialogs, so its position is unknown here
    // and each search rewinds it.
    entries->Reset();
    IUnknown* item = nullptr;
    while (!match && entries->Next(1, &item, nullptr) == S_OK && item != nullptr) {
        // Takes over the reference from Next, so each way out of this pass, the continue included,
        // gives it back.
        CQX_IfacePtr<IUnknown> held;
        held.Attach(item);
        void* info = nullptr;
        if (FAILED(item->QueryInterface(IID_IQXWS_CodeAssistInfo, &info)) || info == nullptr) continue;
        CQX_IfacePtr<IQXWS_CodeAssistInfo> entry;
        entry.Attach(static_cast<IQXWS_CodeAssistInfo*>(info));
        CLSID clsid{};
        IQXVM_String* name = nullptr;
        LONG image = 0;
        entry->GetInfo(&clsid, &name, &image);
        CQX_IfacePtr<IQXVM_String> heldName;
        // The name lives only until the end of this pass: a test that wants to keep it must take a
        // reference of its own, as NameOf does.
        heldName.Attach(name);
        if (test(clsid, name)) match = entry;
    }
    return match;
}

// Uses the search for its side effect: the test copies the CLSID out when the name fits and ends
// the walk. On false, clsid is left as it was.
bool CQXWS_CodeAssistHost::FindNamed(LONG category, const char* name, CLSID* clsid) {
    bool found = false;
    FindEntry(categories_[category].Get(), [&](const CLSID& entryClsid, IQXVM_String* entryName) {
        if (TextOf(entryName) != name) return false;
        *clsid = entryClsid;
        return found = true;
    });
    return found;
}

// The reverse of FindNamed. The pointer is empty when the category does not list the CLSID, as
// with one added for another kind of object, or when the entry has no name.
CQX_IfacePtr<IQXVM_String> CQXWS_CodeAssistHost::NameOf(LONG category, const CLSID& clsid) {
    CQX_IfacePtr<IQXVM_String> name;
    FindEntry(categories_[category].Get(), [&](const CLSID& entryClsid, IQXVM_String* entryName) {
        if (!(entryClsid == clsid)) return false;
        name = CQX_IfacePtr<IQXVM_String>(entryName);
        return true;
    });
    return name;
}

// The catalog's create function of the CLSID, called for the category's interface; none when
// the catalog has no such function or it fails.
CQX_IfacePtr<IUnknown> CQXWS_CodeAssistHost::CreateAssistant(const CLSID& clsid, LONG category) {
    CQX_IfacePtr<IUnknown> assistant;
    CQX_IfacePtr<IQXVM_String> entryName;
    IQXVM_String* made = nullptr;
    if (!catalog_ || FAILED(QXVM_NewString("CreateFunc", &made))) return assistant;
    entryName.Attach(made);
    void* address = nullptr;
    // The entry's value is the address of the create function itself, called directly below.
    if (FAILED(catalog_->GetEntry(&clsid, entryName.Get(), &address)) || address == nullptr) return assistant;
    const IID& iid = category <= kControlCategory ? IID_IQXWS_CodeAssistCategory : IID_IQXWS_ScriptAssistCategory;
    void* createdObject = nullptr;
    // The host passes itself as the first argument, so that the new assistant can know who started
    // it.
    if (SUCCEEDED(reinterpret_cast<QXWS_CodeAssistCreate>(address)(this, iid, &createdObject)) && createdObject != nullptr)
        assistant.Attach(static_cast<IUnknown*>(createdObject));
    return assistant;
}

// The new record becomes the current one.
void CQXWS_CodeAssistHost::Append(Record record) {
    // Added before current_ is set, because current_ must point at the element inside active_, not
    // at the argument.
    active_.push_back(std::move(record));
    current_ = &active_.back();
}

// When the record was the current one, the first running assistant becomes current.
void CQXWS_CodeAssistHost::Forget(Records::iterator record) {
    // Compared before the erase: afterwards the iterator no longer refers to a record.
    const bool wasCurrent = current_ == &*record;
    active_.erase(record);
    if (wasCurrent) current_ = active_.empty() ? nullptr : &active_.front();
}

// Finds the first running record of the name, ignoring case. Names are the key between records and
// menu items, so two assistants of one name cannot be told apart here.
CQXWS_CodeAssistHost::Records::iterator CQXWS_CodeAssistHost::FindActive(const std::string& name) {
    for (auto record = active_.begin(); record != active_.end(); ++record)
        if (QX_StrICmp(TextOf(record->name.Get()).c_str(), name.c_str()) == 0) return record;
    return active_.end();
}

// Creates the assistant, gets its checking interface and attaches it to the object, and appends
// the record only when all three worked. A failure at any step therefore leaves active_ and
// current_ as they were, and the smart pointers release what was made.
HRESULT CQXWS_CodeAssistHost::StartOne(const CLSID& clsid, IQXVM_String* name, LONG category,
                                       IQXWS_TypeInfoService* service, IQXWS_PropertyCollection* object) {
    CQX_IfacePtr<IUnknown> assistant = CreateAssistant(clsid, category);
    if (!assistant) return E_FAIL;
    void* found = nullptr;
    HRESULT result = assistant->QueryInterface(IID_IQXWS_CodeAssistant, &found);
    if (FAILED(result)) return result;
    CQX_IfacePtr<IQXWS_CodeAssistant> checker;
    checker.Attach(static_cast<IQXWS_CodeAssistant*>(found));
    result = checker->Attach(service, object);
    if (FAILED(result)) return result;
    Append({assistant, clsid, CQX_IfacePtr<IQXVM_String>(name), category});
    return S_OK;
}

// Only the two assistants with fixed Design commands have an item to check here; for other names
// the loop ends without effect.
void CQXWS_CodeAssistHost::CheckMenuItemNamed(IQXVM_String* name) {
    if (name == nullptr || painter_ == nullptr) return;
    const std::string text = TextOf(name);
    for (const NamedAssistant& named : kNamedAssistants) {
        if (QX_StrICmp(text.c_str(), named.name) != 0) continue;
        HMENU menu = QXWS_FindMenuWithCommand(QXSYS_GetPainterMenu(painter_->Context, painter_->Window()), named.command);
        if (menu == nullptr) return;
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_STATE;
        // MIIM_STATE replaces the item's whole state, and enabled is the value 0, so this also
        // enables an item that was greyed.
        info.fState = MFS_CHECKED;
        // FALSE says that the item is named by its command id, not by its position.
        SetMenuItemInfoA(menu, named.command, FALSE, &info);
        return;
    }
}

// The assistants of an object opened before in the painter stop first, so that none goes on
// checking an object it was not started for.
HRESULT CQXWS_CodeAssistHost::BuildMenu() {
    active_.clear();
    // It pointed into the records just cleared.
    current_ = nullptr;
    CQX_IfacePtr<IQXWS_TypeInfoService> service = TypeInfoService();
    CQX_IfacePtr<IQXWS_PropertyCollection> object = PaintedCollection();
    if (!service || !object) return E_FAIL;
    void* found = nullptr;
    if (FAILED(object->QueryInterface(IID_IQXWS_AttributeSet, &found)) || found == nullptr) return E_FAIL;
    CQX_IfacePtr<IQXWS_AttributeSet> attributes;
    attributes.Attach(static_cast<IQXWS_AttributeSet*>(found));
    CQX_String attributeName(QXWS_LoadModuleString(QXWS_IDS_CODE_ASSISTANTS_ATTRIBUTE, MAX_PATH).c_str());
    IQXVM_String* value = nullptr;
    // An object without the attribute has no assistants, which is a normal case and not a failure.
    if (FAILED(attributes->GetAttribute(attributeName.Object(), &value)) || value == nullptr) return S_OK;
    CQX_IfacePtr<IQXVM_String> heldValue;
    heldValue.Attach(value);
    const LONG category = GetCategoryIndex();
    HRESULT result = S_OK;
    for (const std::string& piece : QXWS_AssistantListPieces(TextOf(value))) {
        CLSID clsid{};
        // A piece that is not a CLSID is skipped, and the rest of the list still counts.
        if (!QXWS_ParseAssistantClsid(piece, &clsid)) continue;
        // The attribute keeps only CLSIDs, so the name for the record and the menu comes from the
        // catalog.
        CQX_IfacePtr<IQXVM_String> name = NameOf(category, clsid);
        result = StartOne(clsid, name.Get(), category, service.Get(), object.Get());
        CheckMenuItemNamed(name.Get());
    }
    return result;
}

// Starts one of the two named assistants and then writes its CLSID to the object's attribute, so
// that BuildMenu finds it when the object is opened again. The starting comes first: an assistant
// that cannot be made or attached is never listed.
HRESULT CQXWS_CodeAssistHost::StartAssistant(UINT commandId) {
    CQX_IfacePtr<IQXWS_TypeInfoService> service = TypeInfoService();
    CQX_IfacePtr<IQXWS_PropertyCollection> object = PaintedCollection();
    const char* wanted = AssistantNameOf(commandId);
    if (!service || !object || wanted == nullptr) return E_FAIL;
    const LONG category = GetCategoryIndex();
    CLSID clsid{};
    // The catalog must offer the assistant for the kind of object now selected or painted, or the
    // command fails.
    if (!FindNamed(category, wanted, &clsid)) return E_FAIL;
    CQX_String name(wanted);
    HRESULT result = StartOne(clsid, name.Object(), category, service.Get(), object.Get());
    if (FAILED(result)) return result;
    return AddToAssistantList(clsid, object.Get());
}

// The counterpart of StartAssistant. An assistant that is not running gives E_FAIL before the
// attribute is touched; otherwise its record goes first and its CLSID is taken out of the list
// afterwards.
HRESULT CQXWS_CodeAssistHost::StopAssistant(UINT commandId) {
    CQX_IfacePtr<IQXWS_PropertyCollection> object = PaintedCollection();
    const char* wanted = AssistantNameOf(commandId);
    if (!object || wanted == nullptr) return E_FAIL;
    CLSID clsid{};
    if (!FindNamed(GetCategoryIndex(), wanted, &clsid)) return E_FAIL;
    const auto record = FindActive(wanted);
    if (record == active_.end()) return E_FAIL;
    Forget(record);
    return RemoveFromAssistantList(clsid, object.Get());
}

// Lets the running assistants check the object after a save and gathers their complaints into one
// message list. FALSE means that at least one could not be attached or rejected the object; the
// remaining assistants are still asked.
BOOL CQXWS_CodeAssistHost::NotifySaved() {
    if (active_.empty() || painter_ == nullptr) return TRUE;
    CQX_IfacePtr<IQXWS_TypeInfoService> service = TypeInfoService();
    CQX_IfacePtr<IQXWS_PropertyCollection> object = PaintedCollection();
    CompilerRecord* compiler = painter_->Context->Compiler;
    bool anyFailed = false;
    bool anyMessage = false;
    for (Record& record : active_) {
        void* found = nullptr;
        // An assistant without the checking interface has no say in the result and is passed over.
        if (FAILED(record.assistant->QueryInterface(IID_IQXWS_CodeAssistant, &found)) || found == nullptr) continue;
        CQX_IfacePtr<IQXWS_CodeAssistant> checker;
        checker.Attach(static_cast<IQXWS_CodeAssistant*>(found));
        // Attached again at each save, so that the check works on the collection fetched just now
        // and not on the one from its start.
        if (FAILED(checker->Attach(service.Get(), object.Get()))) {
            anyFailed = true;
            continue;
        }
        // Cleared first, so that slots the assistant does not fill are null in the loop below.
        IQXVM_String* messages[kMessageCapacity] = {};
        ULONG count = 0;
        if (SUCCEEDED(checker->Check(kMessageCapacity, messages, &count))) continue;
        anyFailed = true;
        const std::string assistantName = TextOf(record.name.Get());
        // Goes through all 32 slots whatever the count says; adopting each string gives back its
        // reference, and null or empty ones add no message.
        for (IQXVM_String* answered : messages) {
            const auto message = QX_Adopt(answered);
            const std::string text = message ? TextOf(message.Get()) : std::string();
            if (text.empty()) continue;
            // The heading comes once, before the first complaint of all: two assistants with two
            // complaints each give one message 802 and four messages 803.
            if (!anyMessage) QXCMP_AddMessage(compiler, kAssistantsRejectedMessage);
            anyMessage = true;
            QXCMP_AddMessage(compiler, kAssistantComplaintMessage, assistantName.c_str(), text.c_str());
        }
    }
    // A failure without any text shows no list, yet the answer is still FALSE.
    if (anyMessage) {
        QXSYS_ShowMessageList(painter_->Context, painter_->Window());
        QXCMP_ResetErrors(compiler);
    }
    return anyFailed ? FALSE : TRUE;
}

// Lets the two list methods pass on an object they have not tested; a missing object and a missing
// interface look alike to them.
CQX_IfacePtr<IQXWS_AttributeSet> CQXWS_CodeAssistHost::AttributesOf(IQXWS_PropertyCollection* object) {
    return object != nullptr ? QueryAs<IQXWS_AttributeSet>(object) : CQX_IfacePtr<IQXWS_AttributeSet>();
}

HRESULT CQXWS_CodeAssistHost::AddToAssistantList(const CLSID& clsid, IQXWS_PropertyCollection* object) {
    CQX_IfacePtr<IQXWS_AttributeSet> attributes = AttributesOf(object);
    if (!attributes) return E_FAIL;
    CQX_String attributeName(QXWS_LoadModuleString(QXWS_IDS_CODE_ASSISTANTS_ATTRIBUTE, MAX_PATH).c_str());
    IQXVM_String* value = nullptr;
    // Keeps a missing attribute apart from an empty one: the missing one reaches the list function
    // as a null pointer.
    std::optional<std::string> listed;
    if (SUCCEEDED(attributes->GetAttribute(attributeName.Object(), &value)) && value != nullptr)
        listed = QX_TextOf(QX_Adopt(value).Get());
    const std::optional<std::string> changed = QXWS_AssistantListWith(listed ? &*listed : nullptr, clsid);
    // No new text means nothing to write, so the object is not marked as modified.
    if (!changed) return S_OK;
    const HRESULT result = attributes->SetAttribute(attributeName.Object(), QX_MakeString(*changed).Get());
    if (SUCCEEDED(result)) SetModified();
    return result;
}

// An emptied list is no list: the attribute goes.
HRESULT CQXWS_CodeAssistHost::RemoveFromAssistantList(const CLSID& clsid, IQXWS_PropertyCollection* object) {
    CQX_IfacePtr<IQXWS_AttributeSet> attributes = AttributesOf(object);
    if (!attributes) return E_FAIL;
    CQX_String attributeName(QXWS_LoadModuleString(QXWS_IDS_CODE_ASSISTANTS_ATTRIBUTE, MAX_PATH).c_str());
    IQXVM_String* value = nullptr;
    // Unlike adding, removing needs a list that is already there.
    if (FAILED(attributes->GetAttribute(attributeName.Object(), &value)) || value == nullptr) return E_FAIL;
    const std::optional<std::string> changed = QXWS_AssistantListWithout(QX_TextOf(QX_Adopt(value).Get()), clsid);
    if (!changed) return E_FAIL;
    // A list whose only CLSID was this one comes back as "" and takes the first branch; one that
    // still names another assistant is written back.
    const HRESULT result = changed->empty() ? attributes->RemoveAttribute(attributeName.Object())
                                            : attributes->SetAttribute(attributeName.Object(), QX_MakeString(*changed).Get());
    if (SUCCEEDED(result)) SetModified();
    return result;
}

// The dialog goes before the command goes on.
int CQXWS_CodeAssistHost::QXWS_AddCodeAssistant() {
    const LONG category = GetCategoryIndex();
    CQX_IfacePtr<IQXVM_String> name;
    {
        CQXWS_CodeAssistDialog dialog(context_, categories_[category].Get(), 1);
        IQXVM_String* chosen = nullptr;
        const HRESULT result = dialog.RunAdd(&chosenClsid_, &chosen);
        if (FAILED(result)) return result;
        name.Attach(chosen);
    }
    // Checked by name before anything is created, so that choosing a running assistant leaves
    // records, attribute and menu as they are.
    if (FindActive(TextOf(name.Get())) != active_.end()) return 0;
    CQX_IfacePtr<IUnknown> created = CreateAssistant(chosenClsid_, category);
    // Works through the category interface and its SelectObject, where StartOne uses the checking
    // interface and its Attach.
    auto assistant = created ? QueryAs<IQXWS_CodeAssistCategory>(created.Get()) : CQX_IfacePtr<IQXWS_CodeAssistCategory>();
    CQX_IfacePtr<IQXWS_TypeInfoService> service = TypeInfoService();
    CQX_IfacePtr<IQXWS_PropertyCollection> object = PaintedCollection();
    if (!assistant || !service || !object) return E_FAIL;
    IUnknown* answered = nullptr;
    if (FAILED(assistant->SelectObject(service.Get(), object.Get(), &answered))) return E_FAIL;
    // The object answered is not needed here: the adopted temporary releases it at once.
    QX_Adopt(answered);
    Record* before = current_;
    Append({created, chosenClsid_, name, category});
    current_ = before;  // the new record is current once its item is there
    // From here on the record exists, so the answer stays 1 even when the list or the menu cannot
    // be changed.
    if (FAILED(AddToAssistantList(chosenClsid_, object.Get()))) return 1;
    HMENU menu = GetAssistantMenu();
    if (menu == nullptr) return 1;
    // Counted before the insert, since the test for 2 below asks whether the submenu held nothing
    // but Add and Remove.
    const int itemsBefore = GetMenuItemCount(menu);
    // The first id no item of the submenu has: a remove and an add never give two items one id.
    UINT id = QXWS_CMD_FIRST_CODE_ASSISTANT;
    while (GetMenuState(menu, id, MF_BYCOMMAND) != static_cast<UINT>(-1)) ++id;
    // The new item goes on top and is checked at once, because its record becomes the current one.
    InsertMenuA(menu, 0, MF_BYPOSITION | MF_STRING | MF_CHECKED, id, TextOf(name.Get()).c_str());
    // The first assistant turns the two items into four: name, separator, Add, Remove. A second
    // one makes five, going above the first, and needs no further separator.
    if (itemsBefore == 2) {
        InsertMenuA(menu, 1, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
        EnableMenuItem(menu, QXWS_CMD_REMOVE_CODE_ASSISTANT, MF_BYCOMMAND | MF_ENABLED);
        CheckMenuItem(menu, QXWS_CMD_REMOVE_CODE_ASSISTANT, MF_BYCOMMAND | MF_UNCHECKED);
    }
    // current_ is still the former record here, which is why it moves only after the old item has
    // lost its mark.
    if (current_ != nullptr) SetItemChecked(current_->name.Get(), false);
    current_ = &active_.back();
    return 1;
}

// Lets the user pick an entry, stops it if it runs and takes its CLSID off the object's list. The
// dialog shows the whole category, so the pick may be an assistant that does not run; the answer
// is 1 when either step removed something.
int CQXWS_CodeAssistHost::QXWS_RemoveCodeAssistant() {
    if (active_.empty()) return 0;
    IEnumUnknown* entries = categories_[GetCategoryIndex()].Get();
    if (entries == nullptr) return 0;
    entries->Reset();
    ULONG listed = 0;
    // Counts the entries so that an empty dialog is never opened. The enumerator is left at its
    // end, which does no harm because the dialog rewinds it.
    for (CQX_IfacePtr<IUnknown> entry; entries->Next(1, entry.Receive(), nullptr) == S_OK && entry;) ++listed;
    if (listed == 0) return 0;
    CQX_IfacePtr<IQXVM_String> name;
    {
        CQXWS_CodeAssistDialog dialog(context_, entries, 0);
        IQXVM_String* chosen = nullptr;
        if (FAILED(dialog.RunRemove(&chosenClsid_, &chosen))) return 0;
        name.Attach(chosen);
    }
    const int stopped = RemoveActive(name.Get());
    CQX_IfacePtr<IQXWS_PropertyCollection> object = PaintedCollection();
    if (!object) return stopped;
    // Tried even when no record was stopped, since the attribute can name an assistant that failed
    // to start.
    return SUCCEEDED(RemoveFromAssistantList(chosenClsid_, object.Get())) ? 1 : stopped;
}

// Makes the assistant of a clicked submenu item the current one. The item's text leads to the
// record, as ids are given out per item and stored nowhere else.
int CQXWS_CodeAssistHost::QXWS_SelectCodeAssistant(UINT commandId) {
    HMENU menu = GetAssistantMenu();
    char text[80] = "";
    if (menu == nullptr || GetMenuStringA(menu, commandId, text, sizeof text, MF_BYCOMMAND) <= 0) return 1;
    const auto record = FindActive(text);
    if (record == active_.end()) return 1;
    if (auto assistant = record->assistant ? QueryAs<IQXWS_CodeAssistCategory>(record->assistant.Get())
                                           : CQX_IfacePtr<IQXWS_CodeAssistCategory>()) {
        CQX_IfacePtr<IQXWS_TypeInfoService> service = TypeInfoService();
        CQX_IfacePtr<IQXWS_PropertyCollection> object = PaintedCollection();
        IUnknown* answered = nullptr;
        // The assistant is pointed at the object as it is now, also when it was current already;
        // the object it answers is released at once.
        if (service && object && SUCCEEDED(assistant->SelectObject(service.Get(), object.Get(), &answered))) QX_Adopt(answered);
    }
    // Choosing the current assistant again leaves the check marks alone; otherwise the mark moves
    // from the old item to the clicked one before current_ does.
    if (current_ != &*record) {
        if (current_ != nullptr) SetItemChecked(current_->name.Get(), false);
        CheckMenuItem(menu, commandId, MF_BYCOMMAND | MF_CHECKED);
    }
    current_ = &*record;
    return 1;
}

// Takes the item out of the submenu and the record out of active_, and answers 0 when no such
// assistant runs. The record goes even when it has no item, as with those started by a Design
// command.
int CQXWS_CodeAssistHost::RemoveActive(IQXVM_String* name) {
    const auto record = FindActive(TextOf(name));
    if (record == active_.end()) return 0;
    UINT id = 0;
    if (FindMenuItemByName(name, &id)) {
        HMENU menu = GetAssistantMenu();
        DeleteMenu(menu, id, MF_BYCOMMAND);
        // Only Add and Remove are left beneath the separator: it goes too.
        if (GetMenuItemCount(menu) == 3) DeleteMenu(menu, 0, MF_BYPOSITION);
    }
    // Remembered before Forget, which moves current_ to the first remaining record.
    const bool wasCurrent = current_ == &*record;
    Forget(record);
    if (wasCurrent) CheckCurrentItem();
    return 1;
}

// Hands out the current record's own pointers without adding references: they hold only as long as
// the record does, so a caller that keeps one must take its own reference. On 0 neither pointer is
// written.
int CQXWS_CodeAssistHost::GetCurrentAssistant(IUnknown** assistant, IQXVM_String** name) {
    if (!TestOutPointers(0, assistant, name) || current_ == nullptr) return 0;
    *assistant = current_->assistant.Get();
    *name = current_->name.Get();
    return 1;
}

// Tells whether both places for an answer are there; the number plays no part.
int CQXWS_CodeAssistHost::TestOutPointers(LONG, const void* first, const void* second) {
    return first != nullptr && second != nullptr ? 1 : 0;
}

// Looked up once found: an answer of none is asked again next time.
HMENU CQXWS_CodeAssistHost::GetAssistantMenu() {
    if (assistantMenu_ == nullptr && painter_ != nullptr)
        assistantMenu_ = QXWS_FindMenuWithCommand(QXSYS_GetPainterMenu(painter_->Context, painter_->Window()),
                                                  QXWS_CMD_ADD_CODE_ASSISTANT);
    return assistantMenu_;
}

// Searches the submenu by position for the item whose text is exactly the name, case included, and
// gives its command id. That id, unlike the position, stays right when items are inserted or
// deleted above it.
BOOL CQXWS_CodeAssistHost::FindMenuItemByName(IQXVM_String* name, UINT* commandId) {
    HMENU menu = name != nullptr && commandId != nullptr ? GetAssistantMenu() : nullptr;
    if (menu == nullptr) return FALSE;
    const std::string wanted = TextOf(name);
    for (int at = 0; at < GetMenuItemCount(menu); ++at) {
        // Popups and separators have no command of their own to give back.
        if (GetSubMenu(menu, at) != nullptr || (GetMenuState(menu, static_cast<UINT>(at), MF_BYPOSITION) & MF_SEPARATOR) != 0)
            continue;
        char text[80] = "";
        GetMenuStringA(menu, static_cast<UINT>(at), text, sizeof text, MF_BYPOSITION);
        const UINT id = GetMenuItemID(menu, at);
        if (wanted != text || id == 0 || id == static_cast<UINT>(-1)) continue;
        *commandId = id;
        return TRUE;
    }
    return FALSE;
}

// Without an item of that name nothing happens, so callers need not know whether the record came
// from the dialog or from a Design command.
void CQXWS_CodeAssistHost::SetItemChecked(IQXVM_String* name, bool checked) {
    UINT id = 0;
    if (FindMenuItemByName(name, &id)) CheckMenuItem(GetAssistantMenu(), id, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

// Used after a removal, when Forget has made another record current whose item is not yet marked;
// 0 means that no assistant is left.
int CQXWS_CodeAssistHost::CheckCurrentItem() {
    if (current_ == nullptr) return 0;
    SetItemChecked(current_->name.Get(), true);
    return 1;
}

// Includes the assistants started by the Design commands and from the object's attribute, as all
// share active_.
int CQXWS_CodeAssistHost::CountActive() const { return static_cast<int>(active_.size()); }

// Switches a named assistant on or off by its Design command. The item's check mark is what tells
// which of the two is meant, so it has to agree with the running records; BuildMenu sets it for
// the assistants on the object's list.
void QXWS_ToggleCodeAssistant(CQXWS_ControlPainter* painter, UINT commandId) {
    if (painter->CodeAssistHost == nullptr) return;
    HMENU menu = QXSYS_GetPainterMenu(painter->Context, painter->Window());
    const bool checked = menu != nullptr && (GetMenuState(menu, commandId, MF_BYCOMMAND) & MF_CHECKED) != 0;
    const HRESULT result = checked ? painter->CodeAssistHost->StopAssistant(commandId)
                                   : painter->CodeAssistHost->StartAssistant(commandId);
    // The mark changes only when the host did its part, so a refused start leaves the item
    // unchecked.
    if (SUCCEEDED(result) && menu != nullptr)
        CheckMenuItem(menu, commandId, MF_BYCOMMAND | (checked ? MF_UNCHECKED : MF_CHECKED));
}

BOOL QXWS_NotifyCodeAssistantsSaved(CQXWS_ControlPainter* painter) {
    // A painter without a host has no assistants that could object, so the answer is TRUE.
    return painter->CodeAssistHost != nullptr ? painter->CodeAssistHost->NotifySaved() : TRUE;
}

// Searches depth first and answers the menu that holds the command directly, not the one the
// search began with: for a command in a popup of a popup, the innermost popup. Null when there is
// no menu or no such command.
HMENU QXWS_FindMenuWithCommand(HMENU menu, UINT commandId) {
    if (menu == nullptr) return nullptr;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        // Popups are told apart first, because GetMenuItemID answers -1 for them and not a
        // command.
        if (HMENU popup = GetSubMenu(menu, i)) {
            if (HMENU holder = QXWS_FindMenuWithCommand(popup, commandId)) return holder;
        } else if (GetMenuItemID(menu, i) == commandId) {
            return menu;
        }
    }
    return nullptr;
}
