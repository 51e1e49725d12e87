#include "framework/types/class_type_object.h"

#include "framework/module/com_helpers.h"
#include "framework/types/instance_values.h"
#include "framework/types/member_collection.h"
#include "framework/types/member_enumerator.h"
#include "framework/types/member_object.h"
#include "framework/types/property_notify_guard.h"
#include "framework/types/undo_suspension.h"
#include "framework/types/unmade_members.h"
#include "platform/qxvm/folded_name.h"
#include "platform/qxvm/instances.h"
#include "platform/qxvm/struct_members.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

constexpr WORD kKindMask = 0x1C00, kKindEnumerated = 0x0400, kArrayFlag = 0x2000;
constexpr BYTE kConstant = 0x01, kIndirect = 0x02, kInherited = 0x10, kInstanceVariable = 0x40;
constexpr QXWS_ArrayBound kSingleElement = {1, 1};

// The kinds of class whose instances hold an instance of each of their controls.
constexpr WORD kControlHolders[] = {QXVM_CLASS_USEROBJECT, QXVM_CLASS_TAB, QXVM_CLASS_WINDOW};

// Words of the access fields, by value; a value past a table sets nothing.
constexpr QXWS_TypeInfoAtom kAccessWords[] = {QXWS_TypeInfoAtom::WordPublic, QXWS_TypeInfoAtom::WordPrivate,
                                              QXWS_TypeInfoAtom::WordProtected};
constexpr QXWS_TypeInfoAtom kWriteWords[] = {QXWS_TypeInfoAtom::WordPrivateWrite,
                                             QXWS_TypeInfoAtom::WordProtectedWrite,
                                             QXWS_TypeInfoAtom::WordSystemWrite};
constexpr QXWS_TypeInfoAtom kReadWords[] = {QXWS_TypeInfoAtom::WordPrivateRead, QXWS_TypeInfoAtom::WordProtectedRead,
                                            QXWS_TypeInfoAtom::WordSystemRead};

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
    auto attributes = QueryAs<IQXWS_AttributeSet>(routine);
    if (!attributes) return false;
    IQXVM_String* type = nullptr;
    attributes->GetAttribute(QXWS_Atom(QXWS_TypeInfoAtom::QL_RoutineType), &type);
    return Equal(CQX_StringPtr::Adopt(type).Get(), QXWS_Atom(word), exact);
}

// Calls visit(item) for each item until it answers true; answers that.
template <typename Visit>
bool AnyItem(IEnumUnknown* items, Visit visit) {
    bool found = false;
    CQX_IfacePtr<IUnknown> item;
    while (!found && items->Next(1, item.Receive(), nullptr) == S_OK) found = visit(item.Get());
    return found;
}

template <typename Visit>
bool AnyItem(IQXVM_Collection* list, Visit visit) {
    IEnumUnknown* items = nullptr;
    if (FAILED(list->NewEnum(&items))) return false;
    return AnyItem(CQX_IfacePtr<IEnumUnknown>::Adopt(items).Get(), visit);
}

CQX_IfacePtr<IQXVM_NameIndex> NewNameIndex(DWORD flags) {
    void* index = nullptr;
    if (FAILED(QXVM_NewObject(QXVM_OBJECT_NAME_INDEX, flags, &index))) index = nullptr;
    return CQX_IfacePtr<IQXVM_NameIndex>::Adopt(static_cast<IQXVM_NameIndex*>(index));
}

CQX_IfacePtr<IQXVM_Collection> NewCollection() {
    IQXVM_Collection* made = nullptr;
    if (FAILED(QXVM_NewCollection(&made))) made = nullptr;
    return CQX_IfacePtr<IQXVM_Collection>::Adopt(made);
}

}  // namespace

CQXWS_ClassTypeObject::CQXWS_ClassTypeObject(IQXWS_ServiceContainer* container, ClassTableRecord* classTable,
                                             TypeId id)
    // The language is case-blind: members are found by name whatever the case.
    : CQX_ComExtension(container, nullptr), classTable_(classTable), classId_(id) {
    TakeNameFromTable();
}

CQXWS_ClassTypeObject::~CQXWS_ClassTypeObject() {
    ClearMembers();
    ClearRoutines();
}

template <DWORD IndexFlags>
bool CQXWS_ClassTypeObject::Listing<IndexFlags>::Make() {
    if (!list) list = NewCollection();
    if (!index) index = NewNameIndex(IndexFlags);
    return list && index;
}

template <DWORD IndexFlags>
bool CQXWS_ClassTypeObject::Listing<IndexFlags>::Empty() const {
    BOOL empty = FALSE;
    return !list || (SUCCEEDED(list->IsEmpty(&empty)) && empty);
}

template <DWORD IndexFlags>
void CQXWS_ClassTypeObject::Listing<IndexFlags>::Clear() {
    if (list) list->RemoveAll();
    if (index) index->RemoveAll();
}

HRESULT CQXWS_ClassTypeObject::Create(IQXWS_ServiceContainer* container, ClassTableRecord* classTable, TypeId id,
                                      IQXWS_PropertyCollection** out, bool withDescriptors) {
    if (out == nullptr) return E_POINTER;
    auto held = CQX_IfacePtr<CQXWS_ClassTypeObject>::Adopt(new CQXWS_ClassTypeObject(container, classTable, id));
    if (held && !held->IsWhole()) held.Reset();
    CQXWS_ClassTypeObject* made = held.Detach();
    HRESULT result = Deliver(made, out);
    if (SUCCEEDED(result) && withDescriptors)
        QXVM_FillClassAttributes(classTable, id, static_cast<IQXWS_AttributeSet*>(made));
    return result;
}

CQXWS_ClassTypeObject* CQXWS_ClassTypeObject::From(IQXWS_PropertyCollection* type) {
    return static_cast<CQXWS_ClassTypeObject*>(QueryAs<IQXWS_ClassInstance>(type).Get());
}

void CQXWS_ClassTypeObject::TakeNameFromTable() { SetName(QX_MakeString(QXVM_GetClassName(classTable_, classId_))); }

// A class has no text conversion of its own.
void* CQXWS_ClassTypeObject::FindInterface(REFIID iid) {
    if (IsEqualGUID(iid, IID_IQXWS_ValueConversion)) return nullptr;
    return CQX_ComExtension::FindInterface(iid);
}

CQX_IfacePtr<IQXWS_TypeInfoService> CQXWS_ClassTypeObject::TypeInfo() const {
    return QueryServiceAs<IQXWS_TypeInfoService>(Container(), IID_IQXWS_TypeInfoService);
}

HRESULT CQXWS_ClassTypeObject::RelatedClass(IQXWS_ServiceContainer* container, TypeId id, TypeId related, REFIID iid,
                                            void** out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (QXVM_IsNoneClass(id) || QXVM_IsNoneClass(related)) return E_FAIL;
    // A run asks the many classes of one ancestor for it: the service is asked once (and the
    // kept interface, most often the one asked for, handed as it is).
    if (CQX_IfacePtr<IQXWS_PropertyCollection> kept = QXWS_ScopedClassType(container, related)) {
        if (!IsEqualGUID(iid, IID_IQXWS_PropertyCollection)) return kept->QueryInterface(iid, out);
        *out = kept.Detach();
        return S_OK;
    }
    auto service = QueryServiceAs<IQXWS_TypeInfoService>(container, IID_IQXWS_TypeInfoService);
    if (!service) return E_FAIL;
    IQXWS_PropertyCollection* type = nullptr;
    HRESULT result = service->GetClassTypeObject(related, &type);
    if (FAILED(result)) return result;
    QXWS_KeepScopedClassType(container, related, type);
    return CQX_IfacePtr<IQXWS_PropertyCollection>::Adopt(type)->QueryInterface(iid, out);
}

HRESULT CQXWS_ClassTypeObject::GetAncestor(REFIID iid, void** ancestor) {
    return RelatedClass(QXVM_GetAncestorClass(classTable_, classId_), iid, ancestor);
}

HRESULT CQXWS_ClassTypeObject::GetOuterClass(REFIID iid, void** outer) {
    return RelatedClass(QXVM_GetOuterClass(classTable_, classId_), iid, outer);
}

void CQXWS_ClassTypeObject::MakeMembersOnce(bool dropOwnFirst) {
    if (membersLoaded_ != 0) return;
    if (madeOnDemand_) {
        CompleteMembers();
        if (!InstancesAreCheap()) TellWaiters();
        return;
    }
    if (dropOwnFirst || awaited_) DropOwnMembers();
    LoadMembers();
    LoadDeferredValues();
    if (!InstancesAreCheap()) TellWaiters();
}

// take(piece, scope) for each piece of each group of the class's variables (qxvm::VisitVariables:
// the records view the class's texts, which stay through the walk): own variables are fields; a
// class that is not its own outer class also lists its group's shared variables, and the current
// class the global ones.
template <typename Take>
void CQXWS_ClassTypeObject::ForEachVariableGroup(ClassTableRecord* classTable, TypeId id, Take take) {
    ForEachListedScope(classTable, id, [&](qxvm::VariableList list, QXWS_TypeInfoAtom scope) {
        qxvm::VisitVariables(classTable, id, list, [&](const qxvm::VariablePiece& piece) { take(piece, scope); });
    });
}

template <typename Visit>
void CQXWS_ClassTypeObject::ForEachListedScope(ClassTableRecord* classTable, TypeId id, Visit visit) {
    visit(qxvm::VariableList::Members, QXWS_TypeInfoAtom::WordField);
    if (const VariableScopes scopes = ScopesListed(classTable, id); scopes.shared) {
        visit(qxvm::VariableList::Shared, QXWS_TypeInfoAtom::WordShared);
        if (scopes.globals) visit(qxvm::VariableList::Globals, QXWS_TypeInfoAtom::WordGlobal);
    }
}

namespace {

// A variable inherited from an ancestor in another group names its class by a word of that
// group, which in this class's group may be another class: the class is the one of its name here
// (the class a descendant holds for an inherited control or object), else a top-level class of
// that name in an ancestor's group, else none; never a nested class of an ancestor, which the
// descendant would take for its own.
TypeId InheritedVariableClass(ClassTableRecord* classTable, TypeId id, TypeId byWord, const char* typeName) {
    const char* held = QXVM_GetClassName(classTable, byWord);
    if (typeName == nullptr || (held != nullptr && qxvm::SameFoldedName(held, typeName))) return byWord;
    for (TypeId walk = id; !QXVM_IsNoneClass(walk); walk = QXVM_GetAncestorClass(classTable, walk)) {
        const WORD group = QXVM_GroupWord(walk);
        if (group == classTable->SystemGroup) break;
        const TypeId named = QXVM_FindClassInGroup(classTable, group, typeName);
        if (QXVM_IsNoneClass(named)) continue;
        if (group == QXVM_GroupWord(id) || QXVM_IsNoneClass(QXVM_GetOuterClass(classTable, named))) return named;
    }
    return QXVM_NONE_ID;
}

}  // namespace

CQXWS_ClassTypeObject::VariableScopes CQXWS_ClassTypeObject::ScopesListed(ClassTableRecord* classTable, TypeId id) {
    const bool shared = !QXVM_SameTypeId(QXVM_GetOuterClass(classTable, id), id);
    return {shared, shared && classTable != nullptr && QXVM_SameTypeId(classTable->CurrentClass, id)};
}

void CQXWS_ClassTypeObject::LoadMembers() {
    membersLoaded_ = 1;
    ForEachVariableGroup([this](const qxvm::VariablePiece& piece, QXWS_TypeInfoAtom scope) { AddVariables(piece, scope); });
}

IQXWS_PropertyCollection* CQXWS_ClassTypeObject::ResolveType(IQXWS_TypeInfoService* service,
                                                             ClassTableRecord* classTable, TypeId id,
                                                             const VariableRecord& record, bool* unmade) {
    IQXWS_PropertyCollection* type = nullptr;
    WORD word = record.TypeWord;
    WORD group = QXVM_IsSystemWord(word) ? classTable->SystemGroup : QXVM_GroupWord(id);
    TypeId typeId = QXVM_MakeTypeId(group, word);
    if ((record.VarFlags & kInherited) != 0 && !QXVM_IsBasicWord(word) && !QXVM_IsSystemWord(word) &&
        (record.Flags & kKindMask) != kKindEnumerated) {
        typeId = InheritedVariableClass(classTable, id, typeId, record.TypeName);
        if (QXVM_IsNoneClass(typeId)) return nullptr;
    }
    HRESULT result = QXVM_IsBasicWord(word)                              ? service->GetBasicTypeObject(word, &type)
                     : (record.Flags & kKindMask) == kKindEnumerated ? service->GetEnumTypeObject(typeId, &type)
                     : unmade != nullptr                               ? service->GetMadeTypeObject(typeId, &type)
                                                                        : service->GetTypeObject(typeId, &type);
    if (unmade != nullptr) *unmade = result == S_FALSE && type == nullptr;
    if (FAILED(result) || type == nullptr || (record.Flags & kArrayFlag) == 0) return FAILED(result) ? nullptr : type;
    auto element = CQX_IfacePtr<IQXWS_PropertyCollection>::Adopt(type);
    IQXWS_PropertyCollection* array = nullptr;
    service->CreateArrayTypeObject(element.Get(), 1, &kSingleElement, &array);
    return array;
}

void CQXWS_ClassTypeObject::AddVariables(const qxvm::VariablePiece& piece, QXWS_TypeInfoAtom scope) {
    CQX_IfacePtr<IQXWS_TypeInfoService> service = TypeInfo();
    if (piece.count == 0 || !service || !Members().Make()) return;
    for (DWORD i = 0; i < piece.count; ++i) {
        const VariableRecord& record = piece.records[i];
        if (HasMember(record.Name)) continue;
        auto type = CQX_IfacePtr<IQXWS_PropertyCollection>::Adopt(ResolveType(service.Get(), record));
        if (!type) continue;
        if (auto member = NewMember(record, piece.first + i, scope, type.Get(), QX_SharedString("").Get()))
            ApplyToMember(member.Get(), true);
    }
}

CQX_IfacePtr<IQXWS_Property> CQXWS_ClassTypeObject::NewMember(const VariableRecord& record, DWORD index,
                                                             QXWS_TypeInfoAtom scope, IQXWS_PropertyCollection* type,
                                                             IQXVM_String* value) {
    // Every class of a kind has members of the same names: one string object serves them all.
    CQX_StringPtr name = QX_SharedString(record.Name);
    IQXWS_Property* member = nullptr;
    if (FAILED(CQXWS_MemberObject::Create(Container(), Primary(), type, name.Get(), value, &member, true))) return {};
    MarkMember(static_cast<CQXWS_MemberObject*>(member), record, index, scope);
    return CQX_IfacePtr<IQXWS_Property>::Adopt(member);
}

// Until the whole set is made, a look-up needs only the member looked up: a drag writes two of
// a control's many members, and the property list reads a window's own, not the one per control.
bool CQXWS_ClassTypeObject::MakesMembersOnDemand() const {
    return membersLoaded_ == 0 && (madeOnDemand_ || MembersEmpty());
}

bool CQXWS_ClassTypeObject::HasMember(const char* name) {
    CQX_IfacePtr<IUnknown> present;
    return SUCCEEDED(Members().index->FindByText(name, present.Receive()));
}

// The member making them all would make of the name, with the value it would take; the
// waiters that follow the members advise on it.
void CQXWS_ClassTypeObject::MakeMemberOnDemand(IQXVM_String* name) {
    const char* text = nullptr;
    CQX_IfacePtr<IQXWS_TypeInfoService> service = TypeInfo();
    if (name == nullptr || FAILED(name->GetText(&text)) || text == nullptr || !service || !Members().Make()) return;
    if (HasMember(text)) return;
    if (!InstancesAreCheap()) HoldDeferredValues();
    CQX_IfacePtr<IQXWS_Property> made;
    ForEachListedScope(classTable_, classId_, [&](qxvm::VariableList list, QXWS_TypeInfoAtom scope) {
        qxvm::VisitVariablesNamed(classTable_, classId_, list, text, [&](const VariableRecord& record, DWORD index) {
            if (made) return;
            auto type = CQX_IfacePtr<IQXWS_PropertyCollection>::Adopt(ResolveType(service.Get(), record));
            if (!type) return;
            CQX_StringPtr value = HeldValueOf(record.Name);
            if (!value) value = FreshValueOf(record.Name, type.Get());
            made = NewMember(record, index, scope, type.Get(), value ? value.Get() : QX_SharedString("").Get());
        });
    });
    if (!made || FAILED(ApplyToMember(made.Get(), true))) return;
    madeOnDemand_ = true;
    if (!rare_) return;
    handingMembers_ = true;
    rare_->followers.ForEach([&](IQXWS_MembersWaiter* waiter) { waiter->AdviseOn(made.Get()); });
    handingMembers_ = false;
}

// The text loading a fresh instance would leave in the member: that of its last attribute of
// the name that gives one; null when none does or no values are deferred.
CQX_StringPtr CQXWS_ClassTypeObject::FreshValueOf(const char* name, IQXWS_PropertyCollection* type) {
    RuntimeInstance* instance = valuesDeferred_ ? FreshInstance() : nullptr;
    if (instance == nullptr) return {};
    CQX_StringPtr value;
    qxvm::ForEachInstanceMember(instance, [&](DWORD index, const VariableRecord& record) {
        if (QXWS_NamesMember(record.Name) && qxvm::SameFoldedName(record.Name, name))
            if (CQX_StringPtr text = QXWS_InstanceValueText(classTable_, instance, index, record, type)) value = text;
    });
    QXVM_DestroyInstance(classTable_, instance);
    return value;
}

// The text held for the member of the name; null when none is.
CQX_StringPtr CQXWS_ClassTypeObject::HeldValueOf(const char* name) const {
    if (const std::vector<HeldValue>* heldValues = HeldValues())
        for (const HeldValue& held : *heldValues)
            if (qxvm::SameFoldedName(held.name, name)) return held.value;
    return {};
}

// A fresh instance of a class whose instances are dear is made once for the members made one
// at a time: the values waiting for one become texts held ahead of those held already (which
// come later, so they win), as loading the fresh instance first and then the held texts would leave them.
void CQXWS_ClassTypeObject::HoldDeferredValues() {
    if (!valuesDeferred_) return;
    valuesDeferred_ = false;
    RuntimeInstance* instance = FreshInstance();
    if (instance == nullptr) return;
    std::unique_ptr<std::vector<HeldValue>> later = std::move(Rare().heldValues);
    HoldInstanceValues(instance);
    QXVM_DestroyInstance(classTable_, instance);
    if (!later) return;
    std::vector<HeldValue>& held = *rare_->heldValues;
    for (HeldValue& value : *later) {
        auto same = std::find_if(held.begin(), held.end(),
                                 [&](const HeldValue& fresh) { return qxvm::SameFoldedName(fresh.name, value.name); });
        if (same != held.end()) same->value = std::move(value.value);
        else held.push_back(std::move(value));
    }
}

// The whole set made as at once, the members made alone taking the places of their fresh
// counterparts with their values and sinks; the followers advise on the others and stop waiting.
void CQXWS_ClassTypeObject::CompleteMembers() {
    std::vector<CQX_IfacePtr<IQXWS_Property>> made;
    AnyItem(MemberList(), [&](IUnknown* item) {
        made.push_back(QueryAs<IQXWS_Property>(item));
        return false;
    });
    ClearMembers();
    madeOnDemand_ = false;
    LoadMembers();
    LoadDeferredValues();
    for (const CQX_IfacePtr<IQXWS_Property>& member : made) {
        IQXVM_String* name = nullptr;
        MemberListing& members = Members();
        if (!member || FAILED(member->GetName(&name)) || !members.Make()) continue;
        CQX_StringPtr heldName = CQX_StringPtr::Adopt(name);
        CQX_IfacePtr<IUnknown> fresh;
        if (SUCCEEDED(members.index->Find(name, fresh.Receive()))) {
            members.list->InsertBefore(member.Get(), fresh.Get());
            members.list->Remove(fresh.Get());
            members.index->Remove(name, fresh.Get());
        } else {
            members.list->Append(member.Get());
        }
        members.index->Add(name, member.Get());
    }
    if (!rare_ || rare_->followers.Empty()) return;
    CQXWS_SmallSinkList<IQXWS_MembersWaiter> following = std::exchange(rare_->followers, {});
    auto madeBefore = [&](IUnknown* item) {
        return std::any_of(made.begin(), made.end(), [&](const CQX_IfacePtr<IQXWS_Property>& member) {
            return static_cast<IUnknown*>(member.Get()) == item;
        });
    };
    handingMembers_ = true;
    following.ForEach([&](IQXWS_MembersWaiter* waiter) {
        HandMembers(waiter, madeBefore);
        waiter->OnMembersMade();
    });
    handingMembers_ = false;
}

template <typename Skip>
void CQXWS_ClassTypeObject::HandMembers(IQXWS_MembersWaiter* waiter, Skip skip) {
    if (MemberList() != nullptr) AnyItem(MemberList(), [&](IUnknown* item) { return !skip(item) && !waiter->AdviseOn(item); });
}

// The run-time's own attributes belong to the class's own variables (the record index names
// one of them), so the shared and global variables get only the ones set here. Members of one
// variable in many classes (a kind's properties in each of its controls' classes) get equal
// attributes, which they then keep once.
void CQXWS_ClassTypeObject::MarkMember(CQXWS_MemberObject* member, const VariableRecord& record, DWORD index,
                                       QXWS_TypeInfoAtom scope) {
    IQXWS_AttributeSet* set = member;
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
    member->ShareAttributes();
}

HRESULT CQXWS_ClassTypeObject::FindMember(IQXVM_String* name, REFIID iid, void** member) {
    if (member == nullptr) return E_POINTER;
    const bool onDemand = MakesMembersOnDemand();
    if (!onDemand) MakeMembersOnce(false);
    MemberListing& members = Members();
    if (!members.Make()) return E_OUTOFMEMORY;
    IUnknown* found = nullptr;
    HRESULT result = members.index->Find(name, &found);
    // Made on demand, a member is made at its first look-up; the next ones find it at once.
    if (FAILED(result) && onDemand) {
        MakeMemberOnDemand(name);
        result = members.index->Find(name, &found);
    }
    // The objects waiting for a class with dear instances advise on its members once they are
    // made, here the ones made so far, and follow the rest.
    if (madeOnDemand_ && !InstancesAreCheap()) AdviseWaiters();
    if (FAILED(result)) return result;
    return CQX_IfacePtr<IUnknown>::Adopt(found)->QueryInterface(iid, member);
}

// The members that are not inherited (QL_IsInherited other than "true") leave, so that the
// reload brings the class's own variables back fresh while inherited members keep their values.
void CQXWS_ClassTypeObject::DropOwnMembers() {
    if (MembersEmpty()) return;
    AnyItem(MemberList(), [this](IUnknown* item) {
        auto member = QueryAs<IQXWS_Property>(item);
        auto set = QueryAs<IQXWS_AttributeSet>(item);
        IQXVM_String* inherited = nullptr;
        if (set) set->GetAttribute(QXWS_Atom(QXWS_TypeInfoAtom::QL_IsInherited), &inherited);
        CQX_StringPtr heldInherited = CQX_StringPtr::Adopt(inherited);
        if (member && !Equal(inherited, QXWS_Atom(QXWS_TypeInfoAtom::WordTrue), true)) RemoveMember(member.Get());
        return false;
    });
}

HRESULT CQXWS_ClassTypeObject::Wrap(IQXVM_Collection* list, REFIID iid, void** enumerator) {
    if (enumerator == nullptr) return E_POINTER;
    *enumerator = nullptr;
    IEnumUnknown* inner = nullptr;
    HRESULT result = list->NewEnum(&inner);
    if (FAILED(result)) return result;
    return CQXWS_UnknownEnumerator::Create(iid, CQX_IfacePtr<IEnumUnknown>::Adopt(inner).Get(),
                                           reinterpret_cast<IEnumUnknown**>(enumerator));
}

HRESULT CQXWS_ClassTypeObject::EnumMembers(REFIID iid, void** enumerator) {
    MakeMembersOnce(true);
    if (!Members().Make()) return E_OUTOFMEMORY;
    return Wrap(MemberList(), iid, enumerator);
}

HRESULT CQXWS_ClassTypeObject::ApplyToMember(IQXWS_Property* member, bool add) {
    if (member == nullptr) return E_INVALIDARG;
    MemberListing& members = Members();
    if (!members.Make()) return E_OUTOFMEMORY;
    HRESULT listed = add ? members.list->Append(member) : members.list->Remove(member);
    IQXVM_String* name = nullptr;
    HRESULT named = member->GetName(&name);
    CQX_StringPtr heldName = CQX_StringPtr::Adopt(name);
    HRESULT indexed = FAILED(named) ? named : add ? members.index->Add(name, member) : members.index->Remove(name, member);
    return SUCCEEDED(listed) && SUCCEEDED(indexed) ? S_OK : E_FAIL;
}

// A change to a set of members made one at a time is one to the whole set, but for the renaming
// of a made member.
HRESULT CQXWS_ClassTypeObject::AddMember(IQXWS_Property* member) {
    if (madeOnDemand_ && !renamingMadeMember_) MakeMembersOnce(false);
    return ApplyToMember(member, true);
}

HRESULT CQXWS_ClassTypeObject::RemoveMember(IQXWS_Property* member) {
    if (madeOnDemand_ && !renamingMadeMember_) MakeMembersOnce(false);
    return ApplyToMember(member, false);
}

HRESULT CQXWS_ClassTypeObject::AddRoutine(IQXWS_MemberCollection* routine) {
    IQXVM_String* name = nullptr;
    if (routine == nullptr || FAILED(routine->GetName(&name)) || name == nullptr) return E_FAIL;
    CQX_StringPtr heldName = CQX_StringPtr::Adopt(name);
    RoutineListing& routines = Routines();
    if (!routines.Make()) return E_OUTOFMEMORY;
    routines.list->Append(routine);
    return routines.index->Add(name, routine);
}

void CQXWS_ClassTypeObject::BuildRoutines() {
    RoutineListing& routines = Routines();
    if (!routines.Make()) return;
    for (UINT functions : {1u, 0u})
        QXWS_BuildMemberEntries(Container(), Primary(), classTable_, classId_, functions, routines.list.Get(),
                                routines.index.Get());
}

void CQXWS_ClassTypeObject::BuildRoutinesWhenEmpty() {
    if (RoutinesEmpty()) BuildRoutines();
}

HRESULT CQXWS_ClassTypeObject::EnumRoutines(REFIID iid, void** enumerator) {
    if (routinesLoaded_ == 0) {
        ClearRoutines();
        BuildRoutines();
        routinesLoaded_ = 1;
    }
    if (!Routines().Make()) return E_OUTOFMEMORY;
    return Wrap(Routines().list.Get(), iid, enumerator);
}

HRESULT CQXWS_ClassTypeObject::EnumFunctionsByName(IQXVM_String* name, REFIID iid, void** enumerator) {
    if (enumerator == nullptr) return E_POINTER;
    *enumerator = nullptr;
    BuildRoutinesWhenEmpty();
    if (!Routines().Make()) return E_OUTOFMEMORY;
    IQXVM_Collection* matches = nullptr;
    HRESULT result = QXVM_NewCollection(&matches);
    if (FAILED(result)) return result;
    CQX_IfacePtr<IQXVM_Collection> heldMatches = CQX_IfacePtr<IQXVM_Collection>::Adopt(matches);
    AnyItem(Routines().list.Get(), [&](IUnknown* item) {
        auto routine = QueryAs<IQXWS_MemberCollection>(item);
        IQXVM_String* routineName = nullptr;
        if (routine) routine->GetName(&routineName);
        CQX_StringPtr heldName = CQX_StringPtr::Adopt(routineName);
        if (Equal(routineName, name, false) && RoutineTypeIs(item, QXWS_TypeInfoAtom::WordFunction, false))
            matches->Append(routine.Get());
        return false;
    });
    return Wrap(matches, iid, enumerator);
}

HRESULT CQXWS_ClassTypeObject::FindEventByName(IQXVM_String* name, REFIID iid, void** routine) {
    if (routine == nullptr) return E_POINTER;
    *routine = nullptr;
    BuildRoutinesWhenEmpty();
    IEnumUnknown* named = nullptr;
    RoutineListing& routines = Routines();
    if (!routines.Make() || FAILED(routines.index->EnumByName(name, &named))) return TYPE_E_ELEMENTNOTFOUND;
    HRESULT result = TYPE_E_ELEMENTNOTFOUND;
    AnyItem(CQX_IfacePtr<IEnumUnknown>::Adopt(named).Get(), [&](IUnknown* item) {
        if (!RoutineTypeIs(item, QXWS_TypeInfoAtom::WordEvent, true)) return false;
        result = item->QueryInterface(iid, routine);
        return true;
    });
    return result;
}

HRESULT CQXWS_ClassTypeObject::FindRoutineByEventId(UINT eventId, REFIID iid, void** routine) {
    if (routine == nullptr) return E_POINTER;
    *routine = nullptr;
    BuildRoutinesWhenEmpty();
    HRESULT result = DISP_E_UNKNOWNNAME;
    if (!Routines().Make()) return result;
    AnyItem(Routines().list.Get(), [&](IUnknown* item) {
        auto descriptor = QueryAs<IQXWS_MemberCollection>(item);
        UINT id = 0;
        bool match = descriptor && SUCCEEDED(descriptor->GetEventId(&id)) && id == eventId;
        if (match) result = item->QueryInterface(iid, routine);
        return match;
    });
    return result;
}

HRESULT CQXWS_ClassTypeObject::Rename(IQXVM_String* name) {
    const char* text = nullptr;
    if (name == nullptr || FAILED(name->GetText(&text))) return E_INVALIDARG;
    if (!QXVM_RenameClass(classTable_, classId_, text)) return E_FAIL;
    CQX_IfacePtr<IQXWS_PropertyCollection> outer;
    if (SUCCEEDED(GetOuterClass(IID_IQXWS_PropertyCollection, reinterpret_cast<void**>(outer.Receive()))))
        RenameMemberOf(outer.Get(), Name(), name);
    SetName(CQX_StringPtr(name));
    if (rare_) rare_->sinks.ForEach([this](IQXWS_ClassNotifySink* sink) { sink->OnClassRenamed(Primary()); });
    return S_OK;
}

// The member of the old name takes the new one. A class type object that has made no member
// yet names it after the renamed variable once it makes it (a member whose type is a class holds
// no value text, so none waits under the old name): a rename makes none of the outer class's
// members.
void CQXWS_ClassTypeObject::RenameMemberOf(IQXWS_PropertyCollection* collection, IQXVM_String* from,
                                           IQXVM_String* to) {
    CQXWS_ClassTypeObject* type = From(collection);
    if (type != nullptr && type->membersLoaded_ == 0 && type->MembersEmpty()) return;
    if (type != nullptr && type->madeOnDemand_) {
        type->RenameMadeMember(from, to);
        return;
    }
    CQX_IfacePtr<IQXWS_PropertyValue> member;
    if (SUCCEEDED(collection->FindMember(from, IID_IQXWS_PropertyValue, reinterpret_cast<void**>(member.Receive()))))
        member->SetName(to);
}

// Of members made one at a time, the made one of the old name takes the new one, the others
// staying unmade (one not made yet is made under the new name, the variable's).
void CQXWS_ClassTypeObject::RenameMadeMember(IQXVM_String* from, IQXVM_String* to) {
    IUnknown* found = nullptr;
    if (!Members().Make() || FAILED(Members().index->Find(from, &found))) return;
    auto member = QueryAs<IQXWS_PropertyValue>(CQX_IfacePtr<IUnknown>::Adopt(found).Get());
    if (!member) return;
    renamingMadeMember_ = true;
    member->SetName(to);
    renamingMadeMember_ = false;
}

HRESULT CQXWS_ClassTypeObject::LoadFromInstance(RuntimeInstance* instance) {
    if (DefersValuesOf(instance)) {
        if (InstancesAreCheap()) {
            valuesDeferred_ = true;
        } else {
            HoldInstanceValues(instance);
        }
        return S_OK;
    }
    MakeMembersOnce(false);
    return QXWS_LoadInstanceValues(Container(), classTable_, instance, Primary());
}

// The load can wait while no member exists and nothing could hear it: it is guarded (the
// waiting objects ignore guarded changes) or nobody waits.
bool CQXWS_ClassTypeObject::DefersValuesOf(RuntimeInstance* instance) const {
    return membersLoaded_ == 0 && instance != nullptr && (PropertyNotifyGuard != 0 || !awaited_) &&
           QXVM_SameTypeId(QXVM_GetInstanceClass(classTable_, instance), classId_) && MembersEmpty();
}

bool CQXWS_ClassTypeObject::InstancesAreCheap(ClassTableRecord* classTable, TypeId id) {
    if (classTable == nullptr) return false;
    if (QXVM_GroupWord(id) == classTable->SystemGroup) return true;
    TypeId outer = QXVM_GetOuterClass(classTable, id);
    if (QXVM_IsNoneClass(outer) || QXVM_SameTypeId(outer, id)) return false;
    const UINT typeCode = QXVM_GetClassTypeCode(classTable, id);
    for (WORD holder : kControlHolders)
        if (typeCode == holder) return false;
    return true;
}

// The values a bound instance left waiting, from a fresh instance of the class (the error word
// of the class table stays as it was), loaded as the binding would have: guarded.
RuntimeInstance* CQXWS_ClassTypeObject::FreshInstance() { return QXWS_MakeFreshInstance(classTable_, classId_); }

// What LoadInstanceValues would store from the instance in the members, worked out without
// them: each attribute that can give a text and names a member-to-be, converted by the type that
// member would have (its name's first variable, case-blind, whose type resolves).
void CQXWS_ClassTypeObject::HoldInstanceValues(RuntimeInstance* instance) {
    std::unique_ptr<std::vector<HeldValue>>& heldValues = Rare().heldValues;
    if (!heldValues) heldValues = std::make_unique<std::vector<HeldValue>>();
    CQX_IfacePtr<IQXWS_TypeInfoService> service = TypeInfo();
    if (!service) return;  // no member is made without the service
    // The instance's records are read twice; their names (the instance's own) key the types.
    std::unordered_map<std::string_view, CQX_IfacePtr<IQXWS_PropertyCollection>, qxvm::FoldedNameHasher,
                       qxvm::FoldedNameEquality>
        types;  // null until a variable of the name resolves
    qxvm::ForEachInstanceMember(instance, [&](DWORD, const VariableRecord& record) {
        if (QXWS_MayGiveValueText(record)) types.try_emplace(record.Name);
    });
    // The walk stops once every name has its type: a window's variables (one per control) come
    // after its attributes.
    size_t unresolved = types.size();
    ForEachVariableGroup([&](const qxvm::VariablePiece& piece, QXWS_TypeInfoAtom) {
        for (DWORD v = 0; unresolved != 0 && v < piece.count; ++v) {
            const VariableRecord& variable = piece.records[v];
            auto found = variable.Name != nullptr ? types.find(variable.Name) : types.end();
            if (found == types.end() || found->second) continue;
            found->second = CQX_IfacePtr<IQXWS_PropertyCollection>::Adopt(ResolveType(service.Get(), variable));
            if (found->second) --unresolved;
        }
    });
    // A member keeps the last text it was given: one held per name, a later load's over an earlier's.
    std::vector<HeldValue>& held = *heldValues;
    held.reserve(held.size() + types.size());
    std::unordered_map<std::string_view, size_t, qxvm::FoldedNameHasher, qxvm::FoldedNameEquality> heldPlace;
    for (size_t place = 0; place < held.size(); ++place) heldPlace.emplace(held[place].name, place);
    qxvm::ForEachInstanceMember(instance, [&](DWORD i, const VariableRecord& record) {
        auto found = QXWS_MayGiveValueText(record) ? types.find(record.Name) : types.end();
        if (found == types.end() || !found->second) return;
        CQX_StringPtr value = QXWS_InstanceValueText(classTable_, instance, i, record, found->second.Get());
        if (!value) return;
        auto [place, added] = heldPlace.try_emplace(record.Name, held.size());
        if (!added) {
            held[place->second].value = std::move(value);
            return;
        }
        held.push_back({record.Name, std::move(value)});
        place->second = held.size() - 1;
    });
}

// The values waiting for the members, loaded as the binding would have loaded them: guarded,
// recording no undo unit; a fresh instance's first, then those held in the order they came.
void CQXWS_ClassTypeObject::LoadDeferredValues() {
    if (valuesDeferred_) {
        valuesDeferred_ = false;
        if (RuntimeInstance* instance = FreshInstance()) {
            CQXWS_NotifyGuardScope guard;
            QXWS_LoadInstanceValues(Container(), classTable_, instance, Primary());
            QXVM_DestroyInstance(classTable_, instance);
        }
    }
    std::unique_ptr<std::vector<HeldValue>> held = rare_ ? std::move(rare_->heldValues) : nullptr;
    if (!held || held->empty() || !rare_ || !rare_->members.index) return;  // no index: no member to take them
    CQXWS_NotifyGuardScope guard;
    CQXWS_UndoSuspension suspension(Container());
    for (const HeldValue& value : *held) {
        IUnknown* member = nullptr;
        if (FAILED(rare_->members.index->FindByText(value.name.c_str(), &member))) continue;
        if (auto writer = QueryAs<IQXWS_PropertyValue>(CQX_IfacePtr<IUnknown>::Adopt(member).Get()))
            writer->SetValue(value.value.Get());
    }
}

bool CQXWS_ClassTypeObject::AwaitMembers(IQXWS_MembersWaiter* waiter) {
    if (waiter == nullptr || (membersLoaded_ != 0 && !InstancesAreCheap())) return false;
    awaited_ = true;
    return waiters_.Append(waiter);
}

void CQXWS_ClassTypeObject::StopAwaiting(IQXWS_MembersWaiter* waiter) {
    if (!waiters_.Remove(waiter) && rare_) rare_->followers.Remove(waiter);
}

void CQXWS_ClassTypeObject::AdviseWaiters() {
    if (!awaited_ || handingMembers_) return;
    if (!madeOnDemand_) {
        MakeMembersOnce(false);
        TellWaiters();
        return;
    }
    const CQXWS_SmallSinkList<IQXWS_MembersWaiter> waiting = TakeWaiters();
    CQXWS_SmallSinkList<IQXWS_MembersWaiter>& followers = Rare().followers;
    waiting.ForEach([&](IQXWS_MembersWaiter* waiter) {
        HandMembers(waiter, [](IUnknown*) { return false; });
        if (!followers.Append(waiter)) waiter->OnMembersMade();
    });
}

void CQXWS_ClassTypeObject::EndWaitingOf(IQXWS_MembersWaiter* waiter) {
    if (waiters_.Holds(waiter)) AdviseWaiters();
    MakeMembersOnce(false);
}

void CQXWS_ClassTypeObject::TellWaiters() {
    if (!awaited_) return;
    TakeWaiters().ForEach([this](IQXWS_MembersWaiter* waiter) {
        HandMembers(waiter, [](IUnknown*) { return false; });
        waiter->OnMembersMade();
    });
}

HRESULT CQXWS_ClassTypeObject::CopyValuesFrom(IQXWS_PropertyCollection* other) {
    MakeMembersOnce(false);
    return QXWS_CopyMemberValues(Container(), other, Primary());
}

HRESULT CQXWS_ClassTypeObject::GetClassId(TypeId* id) {
    if (id == nullptr) return E_POINTER;
    *id = classId_;
    return S_OK;
}

// Marked unloaded, the members are loaded again on the next enumeration: a set made one at a
// time is made whole first, as a look-up would have made it before.
HRESULT CQXWS_ClassTypeObject::SetMembersLoaded(UINT loaded) {
    if (loaded == 0 && madeOnDemand_) MakeMembersOnce(false);
    membersLoaded_ = loaded;
    return S_OK;
}

HRESULT CQXWS_ClassTypeObject::SetRoutinesLoaded(UINT loaded) {
    routinesLoaded_ = loaded;
    return S_OK;
}

HRESULT CQXWS_ClassTypeObject::Advise(REFIID, IUnknown* sink, DWORD_PTR* cookie) {
    return QXWS_AdviseSink(Rare().sinks, IID_IQXWS_ClassNotifySink, sink, cookie);
}

HRESULT CQXWS_ClassTypeObject::Unadvise(DWORD_PTR cookie) { return rare_ ? QXWS_UnadviseSink(rare_->sinks, cookie) : E_FAIL; }

CQXWS_ClassTypeObject::RarePart& CQXWS_ClassTypeObject::MakeRare() {
    rare_ = std::make_unique<RarePart>();
    return *rare_;
}

CQXWS_SmallSinkList<IQXWS_MembersWaiter> CQXWS_ClassTypeObject::TakeWaiters() {
    awaited_ = false;
    return std::exchange(waiters_, {});
}

// Every member goes; they are made again on first need and then take the class's default
// values from a fresh instance.
void CQXWS_ClassTypeObject::ReloadMembers() {
    ClearMembers();
    membersLoaded_ = 0;
    madeOnDemand_ = false;
    valuesDeferred_ = true;
    if (!rare_) return;
    rare_->heldValues.reset();
    std::exchange(rare_->followers, {}).ForEach([](IQXWS_MembersWaiter* waiter) { waiter->OnMembersMade(); });
}

// As the members: listed again from the class table when next asked for (a save reloads the
// painted class, whose routines are seldom asked for before the next save).
void CQXWS_ClassTypeObject::ReloadRoutines() {
    ClearRoutines();
    routinesLoaded_ = 0;
}

namespace {

// The text of a string object held by the caller; null for no object, "" for an unreadable one.
const char* TextIn(IQXVM_String* string) {
    const char* text = nullptr;
    if (string == nullptr) return nullptr;
    return SUCCEEDED(string->GetText(&text)) && text != nullptr ? text : "";
}

// The members of the enumeration with their names, values and types, as the members answer.
void VisitMemberValues(IEnumUnknown* members, const QXWS_MemberValueVisit& visit) {
    IUnknown* item = nullptr;
    while (members->Next(1, &item, nullptr) == S_OK && item != nullptr) {
        auto member = CQX_IfacePtr<IQXWS_Property>::Adopt(static_cast<IQXWS_Property*>(item));
        IQXVM_String* name = nullptr;
        if (FAILED(member->GetName(&name))) name = nullptr;
        CQX_StringPtr heldName = CQX_StringPtr::Adopt(name);
        IQXVM_String* value = nullptr;
        if (FAILED(member->GetValue(&value))) value = nullptr;
        CQX_StringPtr heldValue = CQX_StringPtr::Adopt(value);
        void* type = nullptr;
        if (FAILED(member->QueryTypeInterface(IID_IQXWS_PropertyCollection, &type))) type = nullptr;
        auto heldType = CQX_IfacePtr<IQXWS_PropertyCollection>::Adopt(static_cast<IQXWS_PropertyCollection*>(type));
        visit(TextIn(name), TextIn(value), heldType.Get());
    }
}

void VisitEnumeratedMembers(IQXWS_PropertyCollection* collection, const QXWS_MemberValueVisit& visit) {
    void* found = nullptr;
    if (FAILED(collection->EnumMembers(IID_IQXWS_Property, &found)) || found == nullptr) return;
    VisitMemberValues(CQX_IfacePtr<IEnumUnknown>::Adopt(static_cast<IEnumUnknown*>(found)).Get(), visit);
}

}  // namespace

std::optional<std::vector<CQXWS_ClassTypeObject::HeldValue>> CQXWS_ClassTypeObject::MadeMemberValues() {
    std::vector<HeldValue> made = HeldValues() ? *HeldValues() : std::vector<HeldValue>();
    const bool each = MemberList() != nullptr && !AnyItem(MemberList(), [&](IUnknown* item) {
        auto member = QueryAs<IQXWS_Property>(item);
        IQXVM_String* name = nullptr;
        IQXVM_String* value = nullptr;
        if (!member || FAILED(member->GetName(&name)) || name == nullptr) return true;
        CQX_StringPtr heldName = CQX_StringPtr::Adopt(name);
        if (FAILED(member->GetValue(&value)) || value == nullptr) return true;
        made.push_back({TextIn(name), CQX_StringPtr::Adopt(value)});
        return false;
    });
    if (!each) return std::nullopt;
    return made;
}

void CQXWS_ClassTypeObject::ForEachMemberValue(const QXWS_MemberValueVisit& visit, const QXWS_UnchangedFilter* filter) {
    CQX_IfacePtr<IQXWS_TypeInfoService> service = TypeInfo();
    if (membersLoaded_ == 0 && service && MembersEmpty()) {
        VisitUnmadeMembers(service.Get(), {classTable_, classId_, valuesDeferred_, HeldValues(), false}, visit, filter);
        return;
    }
    // Members made one at a time (a drag makes two of a control's many): the others are read as
    // a class that made none reads them, the made ones give the values they hold, and the set is
    // left as it is instead of being made whole for the visit.
    if (membersLoaded_ == 0 && service && madeOnDemand_)
        if (const std::optional<std::vector<HeldValue>> made = MadeMemberValues();
            made && VisitUnmadeMembers(service.Get(), {classTable_, classId_, valuesDeferred_, &*made, true}, visit, filter))
            return;
    VisitEnumeratedMembers(Primary(), visit);
}

// Made now, the class would be made without members, its values deferred when they are a fresh
// instance's (MakeClassTypeObject).
void CQXWS_ClassTypeObject::ForEachUnmadeMemberValue(const Unmade& unmade, const QXWS_MemberValueVisit& visit,
                                                     const QXWS_UnchangedFilter* filter) {
    VisitUnmadeMembers(unmade.service, {unmade.classTable, unmade.id, unmade.freshValues, nullptr, false}, visit, filter);
}

HRESULT CQXWS_ClassTypeObject::GetUnmadeAncestor(const Unmade& unmade, REFIID iid, void** ancestor) {
    return RelatedClass(unmade.container, unmade.id, QXVM_GetAncestorClass(unmade.classTable, unmade.id), iid, ancestor);
}

// The first variable of each name (case-blind) whose type resolves, as AddVariables makes them;
// a class not made yet counts as resolved and is visited as none.
void CQXWS_ClassTypeObject::ForEachMemberType(const QXWS_MemberTypeVisit& visit) {
    CQX_IfacePtr<IQXWS_TypeInfoService> service = TypeInfo();
    if (membersLoaded_ != 0 || !service || !MembersEmpty()) {
        VisitEnumeratedMembers(Primary(), [&](const char* name, const char*, IQXWS_PropertyCollection* type) { visit(name, type); });
        return;
    }
    qxvm::FoldedNameTable<bool> named;  // views of the records' names, which live through the walk
    ForEachVariableGroup([&](const qxvm::VariablePiece& piece, QXWS_TypeInfoAtom) {
        // Room for the first group's names at once: the type objects the visit makes go after
        // one table instead of between the copies a growing table would leave behind.
        if (named.Empty()) named.Reset(piece.total);
        for (DWORD i = 0; i < piece.count; ++i) {
            const char* name = piece.records[i].Name;
            if (name == nullptr || named.Find(name) != nullptr) continue;
            bool unmade = false;
            auto type = CQX_IfacePtr<IQXWS_PropertyCollection>::Adopt(ResolveType(service.Get(), piece.records[i], &unmade));
            if (!type && !unmade) continue;
            named.Insert(name, true);
            visit(name, type.Get());
        }
    });
}

// What making the members would give, without making them: one stand-in per variable that
// AddVariables would make a member of (the first of each name, case-blind, of a type that
// resolves), valued "" and then as LoadInstanceValues would value it from the waiting values;
// a member answers no value when its type has no value texts. A member whose type is a class
// not made yet gives none either: it is visited with a null type, and the class stays unmade
// (an array's type has value texts whatever its element: its element class is made). Members
// that still hold the template's value and that the filter passes over are not visited.
bool CQXWS_ClassTypeObject::VisitUnmadeMembers(IQXWS_TypeInfoService* service, const UnmadeReading& reading,
                                               const QXWS_MemberValueVisit& visit, const QXWS_UnchangedFilter* filter) {
    ClassTableRecord* const classTable = reading.classTable;
    const TypeId id = reading.id;
    // Two words of captures, which the function holds without an allocation.
    auto resolve = [service, &reading](WORD typeWord, WORD flags, bool& unmade) {
        VariableRecord record{};
        record.TypeWord = typeWord;
        record.Flags = flags;
        return CQX_IfacePtr<IQXWS_PropertyCollection>::Adopt(ResolveType(
            service, reading.classTable, reading.id, record, (flags & kArrayFlag) != 0 ? nullptr : &unmade));
    };
    // In a run, the values are read from the class records, and whether the class has its
    // ancestor's variables tells whether they are to be read. A system class's members are its
    // own attributes, never its ancestor's alone.
    CQXWS_UnmadeVisitRoom room;
    qxvm::FreshValues& fresh = room.fresh;
    if (reading.valuesDeferred && CQXWS_UnmadeMemberList::InScope()) qxvm::ReadFreshValues(classTable, id, fresh);
    const VariableScopes scopes = ScopesListed(classTable, id);
    const WORD group = QXVM_GroupWord(id);
    const bool ownVariables = fresh.shared == nullptr || fresh.declaresVariables || group == QXVM_SYSTEM_GROUP;
    CQXWS_UnmadeMemberReader reader({service, group, QXVM_GetAncestorClass(classTable, id)},
                                    {ownVariables, scopes.shared, scopes.globals}, resolve);
    if (!reader.Known())
        ForEachVariableGroup(classTable, id, [&](const qxvm::VariablePiece& piece, QXWS_TypeInfoAtom) { reader.Read(piece); });
    const CQXWS_UnmadeMemberList& list = reader.Finish();
    const std::vector<QXWS_UnmadeMember>& members = list.Members();
    auto visitAt = [&](size_t place, IQXVM_String* text) {
        const char* value = text != nullptr ? TextIn(text) : "";
        visit(members[place].name.c_str(), members[place].valued ? value : nullptr, members[place].type.Get());
    };
    // Values read from the class records, none held: only the members the filter keeps are met.
    if (reading.valuesDeferred && filter != nullptr && reading.held == nullptr &&
        list.VisitedFreshValueTexts(classTable, id, fresh, *filter, room.visited)) {
        for (const auto& [place, text] : room.visited) visitAt(size_t(place), text);
        return true;
    }
    // The value of each member (null: the empty text), held by the run, the class or held.
    std::vector<IQXVM_String*> values(members.size(), nullptr);
    std::vector<CQX_StringPtr> held;
    CQXWS_UnmadeMemberList::PassOver passOver;
    const bool readFromRecords =
        reading.valuesDeferred && list.FreshValueTexts(classTable, id, fresh, values, filter, &passOver);
    if (RuntimeInstance* instance =
            reading.valuesDeferred && !readFromRecords ? QXWS_MakeFreshInstance(classTable, id) : nullptr) {
        // The instance lists its attributes mostly in member order: the member after the last
        // one found is tried first.
        size_t next = 0;
        auto placeOf = [&](const char* name) -> int {
            if (next < members.size() && members[next].name == name) return int(next++);
            const int place = list.PlaceOf(name);
            if (place >= 0) next = size_t(place) + 1;
            return place;
        };
        DWORD count = 0;
        VariableRecord* records = QXVM_GetInstanceAttrRecords(classTable, instance, &count, 1);
        for (DWORD i = 0; records != nullptr && i < count; ++i) {
            const char* name = records[i].Name;
            if (!QXWS_MayGiveValueText(records[i])) continue;  // a window's controls give none
            const int place = placeOf(name);
            if (place < 0) continue;
            if (auto value = list.ValueText(place, classTable, instance, i, records[i])) {
                values[place] = value.Get();
                held.push_back(std::move(value));
            }
        }
        QXVM_ContextFree(classTable, records);
        QXVM_DestroyInstance(classTable, instance);
    }
    if (reading.held != nullptr)
        for (const HeldValue& held : *reading.held) {
            const int place = list.PlaceOf(held.name);
            if (place >= 0) values[place] = held.value.Get();
            else if (reading.madeMembers) return false;
        }
    for (size_t place = 0; place < members.size(); ++place)
        if (!passOver.Skips(place, values[place])) visitAt(place, values[place]);
    return true;
}

namespace {

CQX_StringPtr FoundMemberValue(IQXWS_PropertyCollection* collection, const char* name) {
    void* found = nullptr;
    if (FAILED(collection->FindMember(QX_MakeString(name).Get(), IID_IQXWS_Property, &found)) || found == nullptr)
        return {};
    IQXVM_String* value = nullptr;
    if (FAILED(CQX_IfacePtr<IQXWS_Property>::Adopt(static_cast<IQXWS_Property*>(found))->GetValue(&value)))
        value = nullptr;
    return CQX_StringPtr::Adopt(value);
}

}  // namespace

// Unmade, the member of the name would be its first variable's (case-blind) whose type
// resolves, valued "" until loaded: a text held for it, else the one a fresh instance gives it
// while values wait for one; it gives a value when its type converts.
CQX_StringPtr CQXWS_ClassTypeObject::MemberValue(const char* name) {
    CQX_IfacePtr<IQXWS_TypeInfoService> service = TypeInfo();
    if (name == nullptr || membersLoaded_ != 0 || !service || !MembersEmpty()) return FoundMemberValue(Primary(), name);
    // The fields of the name first, without records of the others; the scopes' variables after
    // them when none of those resolves.
    CQX_IfacePtr<IQXWS_PropertyCollection> type;
    DWORD named = 0;
    VariableRecord* fields = qxvm::StructMembersNamed(classTable_, classId_, name, &named);
    for (DWORD i = 0; !type && i < named; ++i)
        type = CQX_IfacePtr<IQXWS_PropertyCollection>::Adopt(ResolveType(service.Get(), fields[i]));
    QXVM_ContextFree(classTable_, fields);
    if (!type)
        ForEachVariableGroup([&](const qxvm::VariablePiece& piece, QXWS_TypeInfoAtom) {
            for (DWORD i = 0; !type && i < piece.count; ++i)
                if (piece.records[i].Name != nullptr && qxvm::SameFoldedName(piece.records[i].Name, name))
                    type = CQX_IfacePtr<IQXWS_PropertyCollection>::Adopt(ResolveType(service.Get(), piece.records[i]));
        });
    if (!type || !QueryAs<IQXWS_ValueConversion>(type.Get())) return {};
    if (CQX_StringPtr held = HeldValueOf(name)) return held;
    if (CQX_StringPtr fresh = FreshValueOf(name, type.Get())) return fresh;
    return QX_SharedString("");
}

CQX_StringPtr QXWS_MemberValue(IQXWS_PropertyCollection* collection, const char* name) {
    if (collection == nullptr) return {};
    if (CQXWS_ClassTypeObject* type = CQXWS_ClassTypeObject::From(collection)) return type->MemberValue(name);
    return FoundMemberValue(collection, name);
}

void QXWS_ForEachMemberType(IQXWS_PropertyCollection* collection, const QXWS_MemberTypeVisit& visit) {
    if (collection == nullptr) return;
    if (CQXWS_ClassTypeObject* type = CQXWS_ClassTypeObject::From(collection)) {
        type->ForEachMemberType(visit);
        return;
    }
    VisitEnumeratedMembers(collection, [&](const char* name, const char*, IQXWS_PropertyCollection* type) { visit(name, type); });
}

void QXWS_ForEachMemberValue(IQXWS_PropertyCollection* collection, const QXWS_MemberValueVisit& visit,
                             const QXWS_UnchangedFilter* filter) {
    if (collection == nullptr) return;
    if (CQXWS_ClassTypeObject* type = CQXWS_ClassTypeObject::From(collection)) {
        type->ForEachMemberValue(visit, filter);
        return;
    }
    VisitEnumeratedMembers(collection, visit);
}
