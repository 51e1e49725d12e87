/*
 * Describes the functions or events of a class, and those of its ancestors, as descriptor objects.
 * QXWS_BuildMemberEntries goes up the ancestors; for each class BuildOwnEntries gets the routine
 * numbers and AddDescriptor puts one CQXWS_MemberCollection per listed routine into both an
 * ordered list and a name index. A descriptor keeps only the class and routine number and reads
 * the class table again when asked for details: the arguments on each GetArguments call, the
 * prototype text once. The class table must therefore stay usable for as long as descriptors are
 * questioned.
 */
#include "framework/types/member_collection.h"

#include "framework/module/com_helpers.h"
#include "framework/types/member_object.h"
#include "framework/types/name_atoms.h"
#include "framework/types/type_info_service.h"
#include "platform/host/context_services.h"
#include "platform/qxlib/qxlib.h"

#include <vector>

namespace {

using Atom = QXWS_TypeInfoAtom;

// Marks a routine without an event code; it is also the initial value in RoutineInfo.
constexpr WORD kNoEventCode = 0xFFFF;
// Only the first buffer size tried by FormatPrototype, not a limit on the text.
constexpr DWORD kPrototypeEstimate = 4000;
constexpr DWORD kEventListStart = 2;  // create and destroy get no descriptor

// QL_AccessQualifier by access; a value past the table sets nothing.
constexpr Atom kAccessWords[] = {Atom::WordPublic, Atom::WordPrivate, Atom::WordProtected, Atom::WordSystem};

// QL_ArgumentType by pass kind; by value and the variable list set none.
struct ArgumentWord {
    DWORD passKind;
    Atom word;
};
constexpr ArgumentWord kArgumentWords[] = {{QXVM_PASS_BY_REFERENCE, Atom::WordByReference},
                                           {QXVM_PASS_READ_ONLY, Atom::WordReadonly}};

void SetWord(IUnknown* object, Atom key, Atom word) {
    // An object without an attribute set is left unmarked without an error, and the result of
    // SetAttribute is not passed on.
    if (auto set = QueryAs<IQXWS_AttributeSet>(object)) set->SetAttribute(QXWS_Atom(key), QXWS_Atom(word));
}

// A routine's description from the class table; the arguments are freed with the record.
struct RoutineInfo {
    RoutineInfo(ClassTableRecord* table, TypeId id, WORD routine) : table(table) {
        // The member initialisers have run before this call, so a field that the library leaves
        // alone holds zero, null or kNoEventCode.
        arguments = QXVM_GetRoutineInfo(table, id, routine, &count, &name, &returnType, &access, &hidden, &excludedA,
                                        &eventCode, &inherited, &excludedB);
    }
    ~RoutineInfo() { QXVM_ContextFree(table, arguments); }
    // A copy would free the same argument records a second time.
    RoutineInfo(const RoutineInfo&) = delete;
    RoutineInfo& operator=(const RoutineInfo&) = delete;

    bool Listed() const { return excludedA == 0 && excludedB == 0 && name != nullptr && name[0] != '\0'; }

    ClassTableRecord* table;
    ArgumentRecord* arguments = nullptr;
    DWORD count = 0, access = 0, hidden = 0, excludedA = 0, inherited = 0, excludedB = 0;
    const char* name = nullptr;
    const char* returnType = nullptr;
    WORD eventCode = kNoEventCode;
};

}  // namespace

CQXWS_MemberCollection::CQXWS_MemberCollection(IQXWS_ServiceContainer* container, IQXWS_PropertyCollection* owner,
                                               ClassTableRecord* classTable, TypeId classId, IQXVM_String* name,
                                               WORD routineNumber, IQXWS_PropertyCollection* returnType)
    : name_(name), container_(container), owner_(owner), classTable_(classTable), classId_(classId),
      returnType_(returnType), routineNumber_(routineNumber) {
    IQXVM_Collection* arguments = nullptr;
    // A failure leaves argumentList_ null, which a constructor cannot report. Create checks for
    // it, so the methods below use the list without a test; the destructor does test, because
    // Create drops such an object.
    if (SUCCEEDED(QXVM_NewCollection(&arguments))) argumentList_.Attach(arguments);
}

CQXWS_MemberCollection::~CQXWS_MemberCollection() {
    if (argumentList_) argumentList_->RemoveAll();
}

HRESULT CQXWS_MemberCollection::Create(IQXWS_ServiceContainer* container, IQXWS_PropertyCollection* owner,
                                       ClassTableRecord* classTable, TypeId classId, IQXVM_String* name,
                                       WORD routineNumber, IQXWS_PropertyCollection* returnType,
                                       CQXWS_MemberCollection** out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    auto made = CQX_IfacePtr<CQXWS_MemberCollection>::Adopt(
        new CQXWS_MemberCollection(container, owner, classTable, classId, name, routineNumber, returnType));
    if (!made || !made->argumentList_) return E_OUTOFMEMORY;
    *out = made.Detach();
    return S_OK;
}

HRESULT CQXWS_MemberCollection::GetName(IQXVM_String** name) { return name_.CopyTo(name); }

HRESULT CQXWS_MemberCollection::MakeArgument(IQXWS_TypeInfoService* service, const ArgumentRecord& record,
                                             IQXWS_Property** member) {
    CQX_StringPtr name = QX_MakeString(record.Name);
    CQX_StringPtr typeName = QX_MakeString(record.TypeName);
    IQXWS_PropertyCollection* type = nullptr;
    HRESULT result = !typeName ? E_OUTOFMEMORY : service->GetTypeObjectByName(typeName.Get(), &type);
    auto heldType = CQX_IfacePtr<IQXWS_PropertyCollection>::Adopt(type);
    // Reached only with a type object: an argument whose type name cannot be resolved fails as a
    // whole. heldType releases the service's reference when the method returns, after the member
    // is made.
    if (SUCCEEDED(result))
        result = CQXWS_MemberObject::Create(container_.Get(), owner_, type, name.Get(), nullptr, member);
    // An argument passed by value matches no row and so gets no QL_ArgumentType attribute.
    for (const ArgumentWord& word : kArgumentWords)
        if (SUCCEEDED(result) && word.passKind == record.PassKind) SetWord(*member, Atom::QL_ArgumentType, word.word);
    return result;
}

// The argument members are made again from the class table; when any cannot be made the list
// keeps what it held.
void CQXWS_MemberCollection::RebuildArguments() {
    auto service = QueryServiceAs<IQXWS_TypeInfoService>(container_.Get(), IID_IQXWS_TypeInfoService);
    // Without the service the types cannot be resolved, and the list stays as it was.
    if (!service) return;
    RoutineInfo info(classTable_, classId_, routineNumber_);
    // made owns the new members while members lists the same ones as bare pointers, the form
    // SetArguments takes. Both must last until that call has appended them.
    std::vector<CQX_IfacePtr<IQXWS_Property>> made;
    std::vector<IQXWS_Property*> members;
    UINT variable = 0;
    HRESULT result = S_OK;
    for (DWORD i = 0; SUCCEEDED(result) && i < info.count; ++i) {
        // The variable list becomes a flag, not a member: three records of which the last is the
        // variable list give two members and variable = 1.
        if (info.arguments[i].PassKind == QXVM_PASS_VARIABLE_LIST) {
            variable = 1;
            continue;
        }
        CQX_IfacePtr<IQXWS_Property> member;
        // Leaves with a failed result, so that SetArguments below is skipped and a half-made list
        // never replaces the old one.
        if (FAILED(result = MakeArgument(service.Get(), info.arguments[i], member.Receive()))) break;
        members.push_back(member.Get());
        made.push_back(std::move(member));
    }
    if (SUCCEEDED(result)) SetArguments(ULONG(members.size()), members.data(), variable);
}

HRESULT CQXWS_MemberCollection::GetArguments(void*, ULONG* count, IQXVM_ItemArray** array, void*) {
    if (count == nullptr || array == nullptr) return E_POINTER;
    // Done on each call, so the answer follows the class table. A failed rebuild is not reported;
    // the members held before are then returned.
    RebuildArguments();
    *count = 0;
    *array = nullptr;
    ULONG listed = 0;
    argumentList_->GetCount(&listed);
    // A routine without arguments gives S_FALSE with count 0 and a null array, which SUCCEEDED
    // accepts, so callers must not take the array for granted.
    if (listed == 0) return S_FALSE;
    CQX_IfacePtr<IQXVM_ItemArray> filled;
    CQX_IfacePtr<IEnumUnknown> walk;
    HRESULT result = QXVM_NewItemArray(listed, filled.Receive());
    if (SUCCEEDED(result)) result = argumentList_->NewEnum(walk.Receive());
    if (FAILED(result)) return result;
    IUnknown* member = nullptr;  // each one's reference goes to the array
    // Keeps the order of the list. The outputs are set only after the array is filled, so a
    // failure above leaves them at 0 and null.
    for (ULONG index = 0; walk->Next(1, &member, nullptr) == S_OK; ++index) filled->SetAt(index, member);
    *array = filled.Detach();
    *count = listed;
    return S_OK;
}

HRESULT CQXWS_MemberCollection::QueryReturnTypeInterface(REFIID iid, void** type) {
    if (type == nullptr) return E_POINTER;
    // The return type is null when the builder had no type service or could not resolve the type
    // name; the answer is then E_FAIL.
    return returnType_ == nullptr ? E_FAIL : returnType_->QueryInterface(iid, type);
}

// The library's format is written into a buffer of the usual estimate, made larger when the
// text needs more room.
HRESULT CQXWS_MemberCollection::FormatPrototype(IQXVM_String** text) {
    RoutineInfo info(classTable_, classId_, routineNumber_);
    void* found = nullptr;
    auto* context = container_ && SUCCEEDED(container_->QueryService(IID_IQXWS_Context, &found))
                        ? static_cast<ContextRecord*>(found) : nullptr;
    const char* name = nullptr;
    name_->GetText(&name);
    DWORD size = kPrototypeEstimate;
    for (;;) {
        auto* buffer = static_cast<char*>(QXVM_New(size));
        if (buffer == nullptr) return E_OUTOFMEMORY;
        DWORD needed = QXLIB_FormatPrototype(context, buffer, size, name, info.count, info.arguments, nullptr);
        // The text fits only when needed is below size, which leaves room for the terminator. With
        // 4000 bytes and needed = 5200 the next round takes 5201 bytes and passes. S_FALSE marks
        // the retry, and the buffer is freed before either outcome.
        HRESULT result = needed < size ? QXVM_NewString(buffer, text) : S_FALSE;
        QXVM_Delete(buffer);
        if (result != S_FALSE) return result;
        size = needed + 1;
    }
}

HRESULT CQXWS_MemberCollection::GetPrototypeText(IQXVM_String** text) {
    if (text == nullptr) return E_POINTER;
    *text = nullptr;
    // Made at the first request and kept. A failure is not kept, so the next call tries again. The
    // text comes from the class table's records, so SetArguments does not change it.
    if (!prototypeText_) {
        IQXVM_String* made = nullptr;
        HRESULT result = FormatPrototype(&made);
        if (FAILED(result)) return result;
        prototypeText_.Attach(made);
    }
    return prototypeText_.CopyTo(text);
}

HRESULT CQXWS_MemberCollection::QueryOwnerInterface(REFIID iid, void** owner) {
    return owner_ == nullptr ? E_FAIL : owner_->QueryInterface(iid, owner);
}

HRESULT CQXWS_MemberCollection::GetEventId(UINT* eventId) {
    if (eventId == nullptr) return E_POINTER;
    *eventId = eventId_;
    return S_OK;
}

HRESULT CQXWS_MemberCollection::SetArguments(ULONG count, IQXWS_Property* const* members, UINT hasVariableArguments) {
    // The old members go before the new ones are appended, so the caller must hold its own
    // references to the new ones during the call. A null members pointer just empties the list.
    argumentList_->RemoveAll();
    hasVariableArguments_ = hasVariableArguments;
    for (ULONG i = 0; members != nullptr && i < count; ++i) argumentList_->Append(members[i]);
    return S_OK;
}

HRESULT CQXWS_MemberCollection::SetReturnType(IQXWS_PropertyCollection* type) {
    returnType_ = type;
    return S_OK;
}

HRESULT CQXWS_MemberCollection::SetEventId(UINT eventId) {
    eventId_ = eventId;
    return S_OK;
}

HRESULT CQXWS_MemberCollection::Advise(REFIID, IUnknown* sink, DWORD_PTR* cookie) {
    // The interface id of the caller is ignored; the sink is registered under the collection's own
    // notification interface.
    return QXWS_AdviseSink(sinks_, IID_IQXWS_CollectionNotifySink, sink, cookie);
}

HRESULT CQXWS_MemberCollection::Unadvise(DWORD_PTR cookie) { return QXWS_UnadviseSink(sinks_, cookie); }

namespace {

// What one walk of the builder shares.
struct BuildScope {
    // Covers one class only: each step up the ancestors makes a new scope with that ancestor's id
    // and type object. The pointers are borrowed from QXWS_BuildMemberEntries.
    IQXWS_ServiceContainer* container;
    IQXWS_PropertyCollection* owner;
    ClassTableRecord* table;
    TypeId id;
    bool functions;
    IQXWS_TypeInfoService* service;  // may be null: descriptors then have no return type
};

// The result carries a reference that the caller has to adopt. Null stands for no return type as
// well as for one that could not be found, so a missing type does not keep a routine out of the
// list.
IQXWS_PropertyCollection* ReturnTypeOf(const BuildScope& scope, const char* typeName) {
    CQX_StringPtr name = QX_MakeString(typeName);
    IQXWS_PropertyCollection* type = nullptr;
    if (scope.service == nullptr || !name || FAILED(scope.service->GetTypeObjectByName(name.Get(), &type)))
        type = nullptr;
    return type;
}

void MarkRoutine(CQXWS_MemberCollection* routine, const BuildScope& scope, const RoutineInfo& info) {
    // Only events get an id. The code is translated by the library, except kNoEventCode, which is
    // stored as it is.
    if (!scope.functions)
        routine->SetEventId(info.eventCode == kNoEventCode ? kNoEventCode
                                                           : QXVM_MapEventId(scope.table, scope.id, info.eventCode));
    IUnknown* object = static_cast<IQXWS_MemberCollection*>(routine);
    SetWord(object, Atom::QL_RoutineType, scope.functions ? Atom::WordFunction : Atom::WordEvent);
    // Access 1 gives WordPrivate; a value of 4 or more would read past the table and is skipped.
    if (info.access < std::size(kAccessWords)) SetWord(object, Atom::QL_AccessQualifier, kAccessWords[info.access]);
    // Names such as __x are marked hidden. The second character can be read because the first was
    // found to be an underscore and not the terminator.
    if (info.name[0] == '_' && info.name[1] == '_') SetWord(object, Atom::WordHidden, Atom::WordTrue);
}

// S_OK when the routine got its descriptor or is not listed; E_OUTOFMEMORY when none could be made.
HRESULT AddDescriptor(const BuildScope& scope, WORD routineNumber, IQXVM_Collection* list, IQXVM_NameIndex* index) {
    RoutineInfo info(scope.table, scope.id, routineNumber);
    // S_OK here lets the walk go on to the next routine; an error would end it.
    if (!info.Listed()) return S_OK;
    auto returnType = CQX_IfacePtr<IQXWS_PropertyCollection>::Adopt(ReturnTypeOf(scope, info.returnType));
    CQX_StringPtr name = QX_MakeString(info.name);
    CQX_IfacePtr<CQXWS_MemberCollection> routine;
    HRESULT result = !name ? E_OUTOFMEMORY
                           : CQXWS_MemberCollection::Create(scope.container, scope.owner, scope.table, scope.id,
                                                            name.Get(), routineNumber, returnType.Get(), routine.Receive());
    if (SUCCEEDED(result)) {
        MarkRoutine(routine.Get(), scope, info);
        IUnknown* item = static_cast<IQXWS_MemberCollection*>(routine.Get());
        // The same object goes into the list and the index, which must stay in step: one gives the
        // order, the other the lookup by name.
        list->Append(item);
        index->Add(name.Get(), item);
    }
    return FAILED(result) ? E_OUTOFMEMORY : S_OK;
}

HRESULT BuildOwnEntries(const BuildScope& scope, IQXVM_Collection* list, IQXVM_NameIndex* index) {
    DWORD count = 0;
    WORD* numbers = scope.functions ? QXVM_GetFunctionList(scope.table, scope.id, 1, 0, &count)
                                    : QXVM_GetEventList(scope.table, scope.id, 0, &count);
    HRESULT result = S_OK;
    // Functions are taken from entry 0, events from entry 2, so a class with 5 events yields
    // entries 2, 3 and 4. The first failure ends the walk, and descriptors added before it remain
    // in the list.
    for (DWORD entry = scope.functions ? 0 : kEventListStart; numbers != nullptr && entry < count; ++entry)
        if (FAILED(result = AddDescriptor(scope, numbers[entry], list, index))) break;
    QXVM_ContextFree(scope.table, numbers);
    return result;
}

}  // namespace

HRESULT QXWS_BuildMemberEntries(IQXWS_ServiceContainer* container, IQXWS_PropertyCollection* owner,
                                ClassTableRecord* classTable, TypeId id, UINT functions, IQXVM_Collection* list,
                                IQXVM_NameIndex* index) {
    if (QXVM_IsNoneClass(id)) return E_INVALIDARG;
    if (list == nullptr || index == nullptr) return E_POINTER;
    auto held = QueryServiceAs<IQXWS_TypeInfoService>(container, IID_IQXWS_TypeInfoService);
    IQXWS_TypeInfoService* service = held.Get();
    BuildScope scope{container, owner, classTable, id, functions != 0, service};
    HRESULT result = BuildOwnEntries(scope, list, index);
    TypeId ancestor = QXVM_GetAncestorClass(classTable, id);
    CQX_IfacePtr<IQXWS_PropertyCollection> ancestorType;
    // A class's own routines come before those of its ancestors, and names are not compared
    // between the levels. The ancestor's type object becomes the owner of its descriptors and is
    // held during the nested call. The climb ends at a class without an ancestor, or where there
    // is no service or no type object for the ancestor.
    if (service != nullptr && !QXVM_IsNoneClass(ancestor) &&
        SUCCEEDED(service->GetClassTypeObject(ancestor, ancestorType.Receive())))
        result = QXWS_BuildMemberEntries(container, ancestorType.Get(), classTable, ancestor, functions, list, index);
    return result;
}
