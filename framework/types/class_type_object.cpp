#include "framework/types/class_type_object.h"

#include "framework/types/instance_values.h"
#include "framework/types/member_collection.h"
#include "framework/types/member_enumerator.h"
#include "framework/types/member_object.h"

namespace {

constexpr WORD kKindMask = 0x1C00, kKindEnumerated = 0x0400, kArrayFlag = 0x2000;
constexpr BYTE kConstant = 0x01, kIndirect = 0x02, kInherited = 0x10, kInstanceVariable = 0x40;
constexpr QXWS_ArrayBound kSingleElement = {1, 1};

// Words of the access fields, by value; a value past a table sets nothing.
constexpr QXWS_TypeInfoAtom kAccessWords[] = {QXWS_TypeInfoAtom::WordPublic, QXWS_TypeInfoAtom::WordPrivate,
                                              QXWS_TypeInfoAtom::WordProtected};
constexpr QXWS_TypeInfoAtom kWriteWords[] = {QXWS_TypeInfoAtom::WordPrivateWrite,
                                             QXWS_TypeInfoAtom::WordProtectedWrite,
                                             QXWS_TypeInfoAtom::WordSystemWrite};
constexpr QXWS_TypeInfoAtom kReadWords[] = {QXWS_TypeInfoAtom::WordPrivateRead, QXWS_TypeInfoAtom::WordProtectedRead,
                                            QXWS_TypeInfoAtom::WordSystemRead};

IQXVM_String* NewString(const char* text) {
    IQXVM_String* made = nullptr;
    return SUCCEEDED(QXVM_NewString(text != nullptr ? text : "", &made)) ? made : nullptr;
}

template <typename Interface>
void Drop(Interface* object) {
    if (object != nullptr) object->Release();
}

template <typename Interface>
Interface* Query(IUnknown* object, REFIID iid) {
    void* found = nullptr;
    return object != nullptr && SUCCEEDED(object->QueryInterface(iid, &found)) ? static_cast<Interface*>(found)
                                                                              : nullptr;
}

void SetWord(IQXWS_AttributeSet* set, QXWS_TypeInfoAtom key, QXWS_TypeInfoAtom word) {
    set->SetAttribute(QXWS_Atom(key), QXWS_Atom(word));
}

template <size_t N>
void SetWordOf(IQXWS_AttributeSet* set, QXWS_TypeInfoAtom key, const QXWS_TypeInfoAtom (&words)[N], DWORD index) {
    if (index < N) SetWord(set, key, words[index]);
}

bool Equal(IQXVM_String* a, IQXVM_String* b, bool exact) {
    int order = 1;
    if (a == nullptr || b == nullptr) return false;
    HRESULT result = exact ? a->CompareExact(b, &order) : a->Compare(b, &order);
    return SUCCEEDED(result) && order == 0;
}

// The routine descriptor's QL_RoutineType equals the word.
bool RoutineTypeIs(IUnknown* routine, QXWS_TypeInfoAtom word, bool exact) {
    auto* attributes = Query<IQXWS_AttributeSet>(routine, IID_IQXWS_AttributeSet);
    if (attributes == nullptr) return false;
    IQXVM_String* type = nullptr;
    attributes->GetAttribute(QXWS_Atom(QXWS_TypeInfoAtom::QL_RoutineType), &type);
    bool same = Equal(type, QXWS_Atom(word), exact);
    Drop(type);
    attributes->Release();
    return same;
}

// Calls visit(item) for each item until it answers true; answers that.
template <typename Visit>
bool AnyItem(IEnumUnknown* items, Visit visit) {
    bool found = false;
    IUnknown* item = nullptr;
    while (!found && items->Next(1, &item, nullptr) == S_OK) {
        found = visit(item);
        item->Release();
    }
    return found;
}

template <typename Visit>
bool AnyItem(IQXVM_Collection* list, Visit visit) {
    IEnumUnknown* items = nullptr;
    if (list == nullptr || FAILED(list->NewEnum(&items))) return false;
    bool found = AnyItem(items, visit);
    items->Release();
    return found;
}

}  // namespace

CQXWS_ClassTypeObject::CQXWS_ClassTypeObject(IQXWS_ServiceContainer* container, ClassTableRecord* classTable,
                                             TypeId id)
    : CQXWS_TypeObject(container, nullptr), classTable_(classTable), classId_(id) {
    if (FAILED(QXVM_NewCollection(&memberList_))) memberList_ = nullptr;
    if (FAILED(QXVM_NewCollection(&routineList_))) routineList_ = nullptr;
    void* index = nullptr;
    // The language is case-blind: members are found by name whatever the case.
    memberIndex_ = SUCCEEDED(QXVM_NewObject(QXVM_OBJECT_NAME_INDEX, 0, &index))
                       ? static_cast<IQXVM_NameIndex*>(index) : nullptr;
    routineIndex_ = SUCCEEDED(QXVM_NewObject(QXVM_OBJECT_NAME_INDEX, QXVM_NAME_INDEX_EXACT, &index))
                        ? static_cast<IQXVM_NameIndex*>(index) : nullptr;
    TakeNameFromTable();
}

CQXWS_ClassTypeObject::~CQXWS_ClassTypeObject() {
    for (IQXVM_Collection* list : {memberList_, routineList_})
        if (list != nullptr) list->RemoveAll(), list->Release();
    for (IQXVM_NameIndex* index : {memberIndex_, routineIndex_})
        if (index != nullptr) index->RemoveAll(), index->Release();
}

HRESULT CQXWS_ClassTypeObject::Create(IQXWS_ServiceContainer* container, ClassTableRecord* classTable, TypeId id,
                                      IQXWS_PropertyCollection** out) {
    if (out == nullptr) return E_POINTER;
    auto* made = new CQXWS_ClassTypeObject(container, classTable, id);
    HRESULT result = Deliver(made, out);
    if (SUCCEEDED(result)) QXVM_FillClassAttributes(classTable, id, static_cast<IQXWS_AttributeSet*>(made));
    return result;
}

CQXWS_ClassTypeObject* CQXWS_ClassTypeObject::From(IQXWS_PropertyCollection* type) {
    auto* instance = Query<IQXWS_ClassInstance>(type, IID_IQXWS_ClassInstance);
    if (instance == nullptr) return nullptr;
    instance->Release();
    return static_cast<CQXWS_ClassTypeObject*>(instance);
}

void CQXWS_ClassTypeObject::TakeNameFromTable() { SetName(NewString(QXVM_GetClassName(classTable_, classId_))); }

HRESULT CQXWS_ClassTypeObject::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) return E_POINTER;
    if (IsEqualGUID(iid, IID_IQXWS_ValueConversion)) return E_NOINTERFACE;
    if (IsEqualGUID(iid, IID_IQXWS_ClassInstance))
        *object = static_cast<IQXWS_ClassInstance*>(this);
    else if (IsEqualGUID(iid, IID_IQXWS_NotifySource))
        *object = static_cast<IQXWS_NotifySource*>(this);
    else
        return CQXWS_TypeObject::QueryInterface(iid, object);
    AddRef();
    return S_OK;
}

IQXWS_TypeInfoService* CQXWS_ClassTypeObject::TypeInfo() const {
    void* found = nullptr;
    IQXWS_ServiceContainer* container = Container();
    if (container == nullptr || FAILED(container->QueryService(IID_IQXWS_TypeInfoService, &found))) return nullptr;
    return static_cast<IQXWS_TypeInfoService*>(found);
}

HRESULT CQXWS_ClassTypeObject::RelatedClass(TypeId related, REFIID iid, void** out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (QXVM_IsNoneClass(classId_) || QXVM_IsNoneClass(related)) return E_FAIL;
    IQXWS_TypeInfoService* service = TypeInfo();
    if (service == nullptr) return E_FAIL;
    IQXWS_PropertyCollection* type = nullptr;
    HRESULT result = service->GetClassTypeObject(related, &type);
    service->Release();
    if (FAILED(result)) return result;
    result = type->QueryInterface(iid, out);
    type->Release();
    return result;
}

HRESULT CQXWS_ClassTypeObject::GetAncestor(REFIID iid, void** ancestor) {
    return RelatedClass(QXVM_GetAncestorClass(classTable_, classId_), iid, ancestor);
}

HRESULT CQXWS_ClassTypeObject::GetOuterClass(REFIID iid, void** outer) {
    return RelatedClass(QXVM_GetOuterClass(classTable_, classId_), iid, outer);
}

// Own variables are fields; a class that is not its own outer class also lists its group's
// shared variables, and the current class the global ones.
void CQXWS_ClassTypeObject::LoadMembers() {
    membersLoaded_ = 1;
    DWORD count = 0;
    VariableRecord* records = QXVM_GetStructMembers(classTable_, classId_, &count);
    AddVariables(records, count, QXWS_TypeInfoAtom::WordField);
    if (QXVM_SameTypeId(QXVM_GetOuterClass(classTable_, classId_), classId_)) return;
    records = QXVM_GetScopeVariables(classTable_, classId_, 1, 0, &count);
    AddVariables(records, count, QXWS_TypeInfoAtom::WordShared);
    if (classTable_ == nullptr || !QXVM_SameTypeId(classTable_->CurrentClass, classId_)) return;
    records = QXVM_GetScopeVariables(classTable_, classId_, 0, 1, &count);
    AddVariables(records, count, QXWS_TypeInfoAtom::WordGlobal);
}

IQXWS_PropertyCollection* CQXWS_ClassTypeObject::ResolveType(IQXWS_TypeInfoService* service,
                                                             const VariableRecord& record) {
    IQXWS_PropertyCollection* type = nullptr;
    WORD word = record.TypeWord;
    WORD group = QXVM_IsSystemWord(word) ? classTable_->SystemGroup : QXVM_GroupWord(classId_);
    TypeId id = QXVM_MakeTypeId(group, word);
    HRESULT result = QXVM_IsBasicWord(word)                              ? service->GetBasicTypeObject(word, &type)
                     : (record.Flags & kKindMask) == kKindEnumerated ? service->GetEnumTypeObject(id, &type)
                                                                        : service->GetTypeObject(id, &type);
    if (FAILED(result) || type == nullptr || (record.Flags & kArrayFlag) == 0) return FAILED(result) ? nullptr : type;
    IQXWS_PropertyCollection* array = nullptr;
    service->CreateArrayTypeObject(type, 1, &kSingleElement, &array);
    type->Release();
    return array;
}

void CQXWS_ClassTypeObject::AddVariables(VariableRecord* records, DWORD count, QXWS_TypeInfoAtom scope) {
    IQXWS_TypeInfoService* service = TypeInfo();
    for (DWORD i = 0; service != nullptr && memberIndex_ != nullptr && i < count; ++i) {
        const VariableRecord& record = records[i];
        IUnknown* present = nullptr;
        if (SUCCEEDED(memberIndex_->FindByText(record.Name, &present))) {
            present->Release();
            continue;
        }
        IQXWS_PropertyCollection* type = ResolveType(service, record);
        if (type == nullptr) continue;
        IQXVM_String* name = NewString(record.Name);
        IQXVM_String* value = NewString("");
        IQXWS_Property* member = nullptr;
        if (SUCCEEDED(CQXWS_MemberObject::Create(Container(), Primary(), type, name, value, &member))) {
            MarkMember(member, record, i, scope);
            AddMember(member);
            member->Release();
        }
        Drop(value);
        Drop(name);
        type->Release();
    }
    Drop(service);
    QXVM_ContextFree(classTable_, records);
}

// The run-time's own attributes belong to the class's own variables (the record index names
// one of them), so the shared and global variables get only the ones set here.
void CQXWS_ClassTypeObject::MarkMember(IQXWS_Property* member, const VariableRecord& record, DWORD index,
                                       QXWS_TypeInfoAtom scope) {
    auto* set = Query<IQXWS_AttributeSet>(member, IID_IQXWS_AttributeSet);
    if (set == nullptr) return;
    using Atom = QXWS_TypeInfoAtom;
    if (scope == Atom::WordField) QXVM_FillVariableAttributes(classTable_, classId_, index, set);
    bool instance = scope == Atom::WordField && (record.VarFlags & kInstanceVariable) != 0;
    SetWord(set, Atom::QL_ScopeQualifier, instance ? Atom::WordInstance : scope);
    if (record.VarFlags & kIndirect) SetWord(set, Atom::QL_IsIndirect, Atom::WordTrue);
    if (record.VarFlags & kConstant) SetWord(set, Atom::QL_IsConstant, Atom::WordTrue);
    SetWord(set, Atom::QL_IsInherited, (record.VarFlags & kInherited) ? Atom::WordTrue : Atom::WordFalse);
    SetWordOf(set, Atom::QL_AccessQualifier, kAccessWords, record.Access);
    SetWordOf(set, Atom::QL_AccessWriteModifier, kWriteWords, record.WriteAccess - 1);
    SetWordOf(set, Atom::QL_AccessReadModifier, kReadWords, record.ReadAccess - 1);
    if (record.Name != nullptr && record.Name[0] == '_' && record.Name[1] == '_')
        SetWord(set, Atom::WordHidden, Atom::WordTrue);
    set->Release();
}

HRESULT CQXWS_ClassTypeObject::FindMember(IQXVM_String* name, REFIID iid, void** member) {
    if (member == nullptr) return E_POINTER;
    if (membersLoaded_ == 0) LoadMembers();
    if (memberIndex_ == nullptr) return E_POINTER;
    IUnknown* found = nullptr;
    HRESULT result = memberIndex_->Find(name, &found);
    if (FAILED(result)) return result;
    result = found->QueryInterface(iid, member);
    found->Release();
    return result;
}

// The members that are not inherited (QL_IsInherited other than "true") leave, so that the
// reload brings the class's own variables back fresh while inherited members keep their values.
void CQXWS_ClassTypeObject::DropOwnMembers() {
    AnyItem(memberList_, [this](IUnknown* item) {
        auto* member = Query<IQXWS_Property>(item, IID_IQXWS_Property);
        auto* set = Query<IQXWS_AttributeSet>(item, IID_IQXWS_AttributeSet);
        IQXVM_String* inherited = nullptr;
        if (set != nullptr) set->GetAttribute(QXWS_Atom(QXWS_TypeInfoAtom::QL_IsInherited), &inherited);
        if (member != nullptr && !Equal(inherited, QXWS_Atom(QXWS_TypeInfoAtom::WordTrue), true)) RemoveMember(member);
        Drop(inherited);
        Drop(set);
        Drop(member);
        return false;
    });
}

HRESULT CQXWS_ClassTypeObject::Wrap(IQXVM_Collection* list, REFIID iid, void** enumerator) {
    if (enumerator == nullptr) return E_POINTER;
    *enumerator = nullptr;
    if (list == nullptr) return E_POINTER;
    IEnumUnknown* inner = nullptr;
    HRESULT result = list->NewEnum(&inner);
    if (FAILED(result)) return result;
    result = CQXWS_UnknownEnumerator::Create(iid, inner, reinterpret_cast<IEnumUnknown**>(enumerator));
    inner->Release();
    return result;
}

HRESULT CQXWS_ClassTypeObject::EnumMembers(REFIID iid, void** enumerator) {
    if (membersLoaded_ == 0) {
        DropOwnMembers();
        LoadMembers();
    }
    return Wrap(memberList_, iid, enumerator);
}

HRESULT CQXWS_ClassTypeObject::ApplyToMember(IQXWS_Property* member, bool add) {
    if (member == nullptr) return E_INVALIDARG;
    if (memberList_ == nullptr || memberIndex_ == nullptr) return E_POINTER;
    HRESULT listed = add ? memberList_->Append(member) : memberList_->Remove(member);
    IQXVM_String* name = nullptr;
    HRESULT named = member->GetName(&name);
    HRESULT indexed = FAILED(named) ? named : add ? memberIndex_->Add(name, member) : memberIndex_->Remove(name, member);
    Drop(name);
    return SUCCEEDED(listed) && SUCCEEDED(indexed) ? S_OK : E_FAIL;
}

HRESULT CQXWS_ClassTypeObject::AddMember(IQXWS_Property* member) { return ApplyToMember(member, true); }
HRESULT CQXWS_ClassTypeObject::RemoveMember(IQXWS_Property* member) { return ApplyToMember(member, false); }

HRESULT CQXWS_ClassTypeObject::AddRoutine(IQXWS_MemberCollection* routine) {
    IQXVM_String* name = nullptr;
    if (routine == nullptr || FAILED(routine->GetName(&name)) || name == nullptr) return E_FAIL;
    if (routineList_ != nullptr) routineList_->Append(routine);
    HRESULT result = routineIndex_ == nullptr ? E_POINTER : routineIndex_->Add(name, routine);
    name->Release();
    return result;
}

void CQXWS_ClassTypeObject::BuildRoutines() {
    if (routineList_ == nullptr || routineIndex_ == nullptr) return;
    for (UINT functions : {1u, 0u})
        QXWS_BuildMemberEntries(Container(), Primary(), classTable_, classId_, functions, routineList_, routineIndex_);
}

void CQXWS_ClassTypeObject::BuildRoutinesWhenEmpty() {
    BOOL empty = FALSE;
    if (routineList_ != nullptr && SUCCEEDED(routineList_->IsEmpty(&empty)) && empty) BuildRoutines();
}

HRESULT CQXWS_ClassTypeObject::EnumRoutines(REFIID iid, void** enumerator) {
    if (routinesLoaded_ == 0 && routineList_ != nullptr && routineIndex_ != nullptr) {
        routineList_->RemoveAll();
        routineIndex_->RemoveAll();
        BuildRoutines();
        routinesLoaded_ = 1;
    }
    return Wrap(routineList_, iid, enumerator);
}

HRESULT CQXWS_ClassTypeObject::EnumFunctionsByName(IQXVM_String* name, REFIID iid, void** enumerator) {
    if (enumerator == nullptr) return E_POINTER;
    *enumerator = nullptr;
    BuildRoutinesWhenEmpty();
    IQXVM_Collection* matches = nullptr;
    HRESULT result = QXVM_NewCollection(&matches);
    if (FAILED(result)) return result;
    AnyItem(routineList_, [&](IUnknown* item) {
        auto* routine = Query<IQXWS_MemberCollection>(item, IID_IQXWS_MemberCollection);
        IQXVM_String* routineName = nullptr;
        if (routine != nullptr) routine->GetName(&routineName);
        if (Equal(routineName, name, false) && RoutineTypeIs(item, QXWS_TypeInfoAtom::WordFunction, false))
            matches->Append(routine);
        Drop(routineName);
        Drop(routine);
        return false;
    });
    result = Wrap(matches, iid, enumerator);
    matches->Release();
    return result;
}

HRESULT CQXWS_ClassTypeObject::FindEventByName(IQXVM_String* name, REFIID iid, void** routine) {
    if (routine == nullptr) return E_POINTER;
    *routine = nullptr;
    BuildRoutinesWhenEmpty();
    IEnumUnknown* named = nullptr;
    if (routineIndex_ == nullptr || FAILED(routineIndex_->EnumByName(name, &named))) return TYPE_E_ELEMENTNOTFOUND;
    HRESULT result = TYPE_E_ELEMENTNOTFOUND;
    AnyItem(named, [&](IUnknown* item) {
        if (!RoutineTypeIs(item, QXWS_TypeInfoAtom::WordEvent, true)) return false;
        result = item->QueryInterface(iid, routine);
        return true;
    });
    named->Release();
    return result;
}

HRESULT CQXWS_ClassTypeObject::FindRoutineByEventId(UINT eventId, REFIID iid, void** routine) {
    if (routine == nullptr) return E_POINTER;
    *routine = nullptr;
    BuildRoutinesWhenEmpty();
    HRESULT result = DISP_E_UNKNOWNNAME;
    AnyItem(routineList_, [&](IUnknown* item) {
        auto* descriptor = Query<IQXWS_MemberCollection>(item, IID_IQXWS_MemberCollection);
        UINT id = 0;
        bool match = descriptor != nullptr && SUCCEEDED(descriptor->GetEventId(&id)) && id == eventId;
        Drop(descriptor);
        if (match) result = item->QueryInterface(iid, routine);
        return match;
    });
    return result;
}

HRESULT CQXWS_ClassTypeObject::Rename(IQXVM_String* name) {
    const char* text = nullptr;
    if (name == nullptr || FAILED(name->GetText(&text))) return E_INVALIDARG;
    if (!QXVM_RenameClass(classTable_, classId_, text)) return E_FAIL;
    IQXWS_PropertyCollection* outer = nullptr;
    if (SUCCEEDED(GetOuterClass(IID_IQXWS_PropertyCollection, reinterpret_cast<void**>(&outer)))) {
        void* found = nullptr;
        if (SUCCEEDED(outer->FindMember(Name(), IID_IQXWS_PropertyValue, &found))) {
            auto* member = static_cast<IQXWS_PropertyValue*>(found);
            member->SetName(name);
            member->Release();
        }
        outer->Release();
    }
    name->AddRef();
    SetName(name);
    sinks_.ForEach([this](IQXWS_ClassNotifySink* sink) { sink->OnClassRenamed(Primary()); });
    return S_OK;
}

HRESULT CQXWS_ClassTypeObject::LoadFromInstance(RuntimeInstance* instance) {
    if (membersLoaded_ == 0) LoadMembers();
    return QXWS_LoadInstanceValues(Container(), classTable_, instance, Primary());
}

HRESULT CQXWS_ClassTypeObject::CopyValuesFrom(IQXWS_PropertyCollection* other) {
    if (membersLoaded_ == 0) LoadMembers();
    return QXWS_CopyMemberValues(Container(), other, Primary());
}

HRESULT CQXWS_ClassTypeObject::GetClassId(TypeId* id) {
    if (id == nullptr) return E_POINTER;
    *id = classId_;
    return S_OK;
}

HRESULT CQXWS_ClassTypeObject::SetMembersLoaded(UINT loaded) {
    membersLoaded_ = loaded;
    return S_OK;
}

HRESULT CQXWS_ClassTypeObject::SetRoutinesLoaded(UINT loaded) {
    routinesLoaded_ = loaded;
    return S_OK;
}

HRESULT CQXWS_ClassTypeObject::Advise(REFIID, IUnknown* sink, DWORD_PTR* cookie) {
    return QXWS_AdviseSink(sinks_, IID_IQXWS_ClassNotifySink, sink, cookie);
}

HRESULT CQXWS_ClassTypeObject::Unadvise(DWORD_PTR cookie) { return QXWS_UnadviseSink(sinks_, cookie); }

// Every member is made again and then takes the class's default values from a temporary
// instance.
void CQXWS_ClassTypeObject::ReloadMembers() {
    if (memberList_ != nullptr) memberList_->RemoveAll();
    if (memberIndex_ != nullptr) memberIndex_->RemoveAll();
    membersLoaded_ = 0;
    LoadMembers();
    RuntimeInstance* instance = QXVM_CreateInstance(classTable_, classId_);
    if (instance == nullptr) return;
    LoadFromInstance(instance);
    QXVM_DestroyInstance(classTable_, instance);
}

void CQXWS_ClassTypeObject::ReloadRoutines() {
    if (routineList_ != nullptr) routineList_->RemoveAll();
    if (routineIndex_ != nullptr) routineIndex_->RemoveAll();
    routinesLoaded_ = 0;
    void* routines = nullptr;
    if (SUCCEEDED(EnumRoutines(IID_IQXWS_MemberCollection, &routines))) static_cast<IEnumUnknown*>(routines)->Release();
}
