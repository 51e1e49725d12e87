// CQXWS_ClassTypeObject: the type object of one class of the run-time class table, and the
// property collection of the design-time objects of that class. It loads the class's variables
// as member objects on first need (its own variables, then, for a main object, the group's
// shared variables and, for the current class, the global ones), lists the class's routines as
// routine descriptors (functions before events, the class's own before its ancestors'), renames
// the class and tells its advised IQXWS_ClassNotifySink sinks.
//
// Binding an object loads an instance's values into the members; until something looks at the
// members, the class keeps only the note that its values are those of an instance of itself
// (instances do not change once made) when making one again is cheap: a system class or a
// control that holds no controls. Of a class whose instances are dear (one that holds
// controls), it keeps the texts the instance gives the members instead, in the instance's
// order. The members are made on the first enumeration or load of other values (a look-up
// makes only the one it names, below), then take those values. The objects bound to the class wait
// (IQXWS_MembersWaiter, in the order they began to wait) and advise on the members once they
// are made; of those cheap classes (shared by many objects, or one per control), only when a
// member is about to tell a change they would hear or to take a new sink
// (IQXWS_WaitingSinks), which keeps every sink where binding would have put it. Until the
// members are all made, a class makes a member looked up by name alone, as making them all
// would make it (its first variable of the name whose type resolves, valued by the text held
// for it or as a fresh instance values it; a class with dear instances makes that fresh
// instance once and holds its texts, and its waiting objects are told at the look-up; the
// property list reads a window's own members, not its one per control): the waiting objects
// that a change or a new sink of a member made so far has told advise on those made, follow the
// ones made after, and take the rest when the class makes them all (the members made first
// keep their places, values and sinks), so that each member's sinks stay in the same order.
//
// Only the type-information service makes class type objects, one per class, and keeps them
// in its cache. The object holds one reference on every member and routine descriptor (through
// its lists and indexes, made when the first is added or asked for); its sinks and waiters are
// not referenced. Create makes the name, or answers E_OUTOFMEMORY and leaves nothing behind; a
// list that cannot be made later is answered E_OUTOFMEMORY.
#pragma once

#include "framework/types/member_interfaces.h"
#include "framework/types/name_atoms.h"
#include "framework/types/sink_list.h"
#include "framework/types/type_info_service.h"
#include "framework/types/type_object.h"
#include "platform/qxvm/struct_members.h"

#include <functional>
#include <memory>
#include <string>
#include <optional>
#include <vector>

// visit(name, value, type) for one member: its name's and value's texts, valid during the call;
// value null when the member gives none (no value, or a type without value texts), type null
// when it has none, or when it is a class the service keeps unmade that a walk of members not
// made yet leaves so (IQXWS_TypeInfoService::BindClassTypeObject).
using QXWS_MemberValueVisit =
    std::function<void(const char* name, const char* value, IQXWS_PropertyCollection* type)>;
// visit(name, type) for one member, as QXWS_MemberValueVisit without the value.
using QXWS_MemberTypeVisit = std::function<void(const char* name, IQXWS_PropertyCollection* type)>;

class CQXWS_MemberObject;
struct QXWS_UnchangedFilter;

class CQXWS_ClassTypeObject final
    : public CQX_ComExtension<CQXWS_TypeObject, IQXWS_ClassInstance, IQXWS_NotifySource>,
      public IQXWS_WaitingSinks {
public:
    // withDescriptors: the class's descriptors become its attributes.
    static HRESULT Create(IQXWS_ServiceContainer* container, ClassTableRecord* classTable, TypeId id,
                          IQXWS_PropertyCollection** out, bool withDescriptors = true);
    // The class type object behind a type object (no reference added); null for other types.
    static CQXWS_ClassTypeObject* From(IQXWS_PropertyCollection* type);

    // IQXWS_PropertyCollection.
    HRESULT GetAncestor(REFIID iid, void** ancestor) override;
    HRESULT GetOuterClass(REFIID iid, void** outer) override;
    HRESULT FindMember(IQXVM_String* name, REFIID iid, void** member) override;
    HRESULT EnumMembers(REFIID iid, void** enumerator) override;
    HRESULT EnumFunctionsByName(IQXVM_String* name, REFIID iid, void** enumerator) override;
    HRESULT FindEventByName(IQXVM_String* name, REFIID iid, void** routine) override;
    HRESULT FindRoutineByEventId(UINT eventId, REFIID iid, void** routine) override;
    HRESULT EnumRoutines(REFIID iid, void** enumerator) override;

    // IQXWS_TypeEdit.
    HRESULT Rename(IQXVM_String* name) override;
    HRESULT AddMember(IQXWS_Property* member) override;
    HRESULT RemoveMember(IQXWS_Property* member) override;
    HRESULT AddRoutine(IQXWS_MemberCollection* routine) override;

    // IQXWS_ClassInstance. Loading values from an instance or another class records no undo
    // unit (instance_values.h).
    HRESULT LoadFromInstance(RuntimeInstance* instance) override;
    HRESULT CopyValuesFrom(IQXWS_PropertyCollection* other) override;
    HRESULT GetClassId(TypeId* id) override;
    HRESULT SetMembersLoaded(UINT loaded) override;
    HRESULT SetRoutinesLoaded(UINT loaded) override;

    // IQXWS_NotifySource over IQXWS_ClassNotifySink sinks.
    HRESULT Advise(REFIID iid, IUnknown* sink, DWORD_PTR* cookie) override;
    HRESULT Unadvise(DWORD_PTR cookie) override;

    // True when the waiter is kept until it is to advise; false when it advises now (the
    // members are made and the class lets no object wait, or the waiter cannot be kept).
    bool AwaitMembers(IQXWS_MembersWaiter* waiter);
    void StopAwaiting(IQXWS_MembersWaiter* waiter);
    // IQXWS_WaitingSinks: makes the members when needed and tells every waiter to advise; of a
    // class that has made some members alone, the waiters advise on those and follow the rest.
    void AdviseWaiters() override;
    // The waiter is to be advised on every member now: one still to be told is told with the
    // others (as a change would tell them), then the members are all made.
    void EndWaitingOf(IQXWS_MembersWaiter* waiter);
    // Visits every member in member order with its name, value and type, as EnumMembers would
    // give them; while no member is made, from the class's variables and the values waiting
    // for them, without making any (nor any class type that waits unmade: such a member is
    // visited with a null type); while some are made one at a time, the same with theirs from
    // them, the others still not made. With a filter, members it passes over may go unvisited.
    void ForEachMemberValue(const QXWS_MemberValueVisit& visit, const QXWS_UnchangedFilter* filter = nullptr);
    // The members' names and types as ForEachMemberValue gives them; while no member is made,
    // from the class's variables alone, reading no value and making no class type that waits
    // unmade (IQXWS_TypeInfoService::BindClassTypeObject): such a member is visited with a null type.
    void ForEachMemberType(const QXWS_MemberTypeVisit& visit);
    // The value the member of that name gives (GetValue of FindMember's member); while no member
    // is made, from the class's variables, the texts held for them and the values of a fresh
    // instance waiting for them, without making any. Null when there is no such member or it
    // gives none.
    CQX_IfacePtr<IQXVM_String> MemberValue(const char* name);
    // Makes the members now, as the first look-up would (before the class leaves the table).
    void MakeMembers() { MakeMembersOnce(false); }
    // The members are to take the values of a fresh instance once made, as after loading an
    // instance of the class itself into a class with cheap instances that has made none.
    void DeferFreshValues() { valuesDeferred_ = true; }
    // An object has waited for the members and stopped waiting before they were made.
    void KeepAwaited() { awaited_ = true; }
    // A system class, or a control nested in another class that holds no controls itself.
    static bool InstancesAreCheap(ClassTableRecord* classTable, TypeId id);

    // A class the type-information service keeps unmade (IQXWS_TypeInfoService::BindClassTypeObject),
    // read as the type object made now would answer, without making it: such a class has made
    // no member and holds no texts; freshValues: its values are those of a fresh instance.
    struct Unmade {
        IQXWS_ServiceContainer* container;
        IQXWS_TypeInfoService* service;  // the container's
        ClassTableRecord* classTable;
        TypeId id;
        bool freshValues;
    };
    // As GetAncestor and ForEachMemberValue of that type object.
    static HRESULT GetUnmadeAncestor(const Unmade& unmade, REFIID iid, void** ancestor);
    static void ForEachUnmadeMemberValue(const Unmade& unmade, const QXWS_MemberValueVisit& visit,
                                         const QXWS_UnchangedFilter* filter = nullptr);

    // For the type-information service when a saved class gets a new identity.
    void SetClassId(TypeId id) { classId_ = id; }
    void TakeNameFromTable();
    void ReloadMembers();
    void ReloadRoutines();

private:
    CQXWS_ClassTypeObject(IQXWS_ServiceContainer* container, ClassTableRecord* classTable, TypeId id);
    ~CQXWS_ClassTypeObject() override;

    void* FindInterface(REFIID iid) override;
    bool IsWhole() const { return Name() != nullptr; }
    IQXWS_PropertyCollection* Primary() { return static_cast<IQXWS_PropertyCollection*>(this); }
    // The type-information service of the container, or an empty holder.
    CQX_IfacePtr<IQXWS_TypeInfoService> TypeInfo() const;
    HRESULT RelatedClass(TypeId related, REFIID iid, void** out) {
        return RelatedClass(Container(), classId_, related, iid, out);
    }
    // The type object of a class the class of that id names (its ancestor, its outer class).
    static HRESULT RelatedClass(IQXWS_ServiceContainer* container, TypeId id, TypeId related, REFIID iid, void** out);
    static void RenameMemberOf(IQXWS_PropertyCollection* collection, IQXVM_String* from, IQXVM_String* to);

    void MakeMembersOnce(bool dropOwnFirst);
    void RenameMadeMember(IQXVM_String* from, IQXVM_String* to);
    // A class none of whose members is made but those looked up.
    bool MakesMembersOnDemand() const;
    void MakeMemberOnDemand(IQXVM_String* name);
    // Whether a member of the name is made (the member listing made first).
    bool HasMember(const char* name);
    CQX_IfacePtr<IQXVM_String> FreshValueOf(const char* name, IQXWS_PropertyCollection* type);
    CQX_IfacePtr<IQXVM_String> HeldValueOf(const char* name) const;
    void HoldDeferredValues();
    void CompleteMembers();
    CQX_IfacePtr<IQXWS_Property> NewMember(const VariableRecord& record, DWORD index, QXWS_TypeInfoAtom scope,
                                           IQXWS_PropertyCollection* type, IQXVM_String* value);
    // The waiter is handed the listed members the skip does not pass over.
    template <typename Skip>
    void HandMembers(IQXWS_MembersWaiter* waiter, Skip skip);
    template <typename Take>
    void ForEachVariableGroup(Take take) {
        ForEachVariableGroup(classTable_, classId_, take);
    }
    template <typename Take>
    static void ForEachVariableGroup(ClassTableRecord* classTable, TypeId id, Take take);
    // visit(list, scope) for each list of variables the class lists, in their order.
    template <typename Visit>
    static void ForEachListedScope(ClassTableRecord* classTable, TypeId id, Visit visit);
    // Which variables besides its own the class lists: a class that is not its own outer class
    // its group's shared ones, and the current class of those the global ones too.
    struct VariableScopes {
        bool shared;
        bool globals;
    };
    VariableScopes ScopesListed() const { return ScopesListed(classTable_, classId_); }
    static VariableScopes ScopesListed(ClassTableRecord* classTable, TypeId id);
    void LoadMembers();
    // What a visit of the members of a class that has made none reads: whether its values wait
    // for a fresh instance's, and the texts it holds (null: none). With madeMembers, the texts
    // are those of the members made one at a time, each one of the members the visit gives.
    struct HeldValue;
    struct UnmadeReading {
        ClassTableRecord* classTable;
        TypeId id;
        bool valuesDeferred;
        const std::vector<HeldValue>* held;
        bool madeMembers;
    };
    // False, with nothing visited, when a made member's text names none of the members.
    static bool VisitUnmadeMembers(IQXWS_TypeInfoService* service, const UnmadeReading& reading,
                                   const QXWS_MemberValueVisit& visit, const QXWS_UnchangedFilter* filter);
    // The texts held for the members, then the names and values of the members made one at a
    // time (which hold the last word); none when a made member gives no value.
    std::optional<std::vector<HeldValue>> MadeMemberValues();
    RuntimeInstance* FreshInstance();
    bool DefersValuesOf(RuntimeInstance* instance) const;
    bool InstancesAreCheap() const { return InstancesAreCheap(classTable_, classId_); }
    void HoldInstanceValues(RuntimeInstance* instance);
    void LoadDeferredValues();
    void TellWaiters();
    void AddVariables(const qxvm::VariablePiece& piece, QXWS_TypeInfoAtom scope);
    // With unmade, a class type not made yet stays so: null, and *unmade true.
    IQXWS_PropertyCollection* ResolveType(IQXWS_TypeInfoService* service, const VariableRecord& record,
                                          bool* unmade = nullptr) {
        return ResolveType(service, classTable_, classId_, record, unmade);
    }
    static IQXWS_PropertyCollection* ResolveType(IQXWS_TypeInfoService* service, ClassTableRecord* classTable,
                                                 TypeId id, const VariableRecord& record, bool* unmade);
    void MarkMember(CQXWS_MemberObject* member, const VariableRecord& record, DWORD index, QXWS_TypeInfoAtom scope);
    void DropOwnMembers();
    HRESULT ApplyToMember(IQXWS_Property* member, bool add);

    void BuildRoutinesWhenEmpty();
    void BuildRoutines();
    static HRESULT Wrap(IQXVM_Collection* list, REFIID iid, void** enumerator);

    ClassTableRecord* classTable_;
    TypeId classId_;
    UINT membersLoaded_ = 0;
    UINT routinesLoaded_ = 0;
    // The members are to take the values of a fresh instance of the class once made.
    bool valuesDeferred_ = false;
    // The members listed are those made one at a time on look-up, not the whole set.
    bool madeOnDemand_ = false;
    // A member made one at a time is taking a new name: the set stays as it is.
    bool renamingMadeMember_ = false;
    // The followers are being handed members: their advising tells no waiter.
    bool handingMembers_ = false;
    // An object began to wait since the waiters were last told.
    bool awaited_ = false;
    // A list with its name index (made with those flags), made on first need: most classes
    // (one per control) never have their members or routines made. Absent, it stands for an
    // empty list.
    template <DWORD IndexFlags>
    struct Listing {
        CQX_IfacePtr<IQXVM_Collection> list;
        CQX_IfacePtr<IQXVM_NameIndex> index;
        bool Make();  // false: out of memory (what was made stays)
        bool Empty() const;
        void Clear();
    };
    using RoutineListing = Listing<QXVM_NAME_INDEX_EXACT>;
    using MemberListing = Listing<0>;
    CQXWS_SmallSinkList<IQXWS_MembersWaiter> waiters_;
    // The texts a bound instance gave the members ({member name, value}, in the instance's order).
    struct HeldValue {
        std::string name;
        CQX_IfacePtr<IQXVM_String> value;
    };
    // What few classes have (one per control holds none of it), made on first need.
    struct RarePart {
        MemberListing members;
        RoutineListing routines;
        CQXWS_SinkList<IQXWS_ClassNotifySink> sinks;
        std::unique_ptr<std::vector<HeldValue>> heldValues;  // null: none held
        // The waiters told while the members are made one at a time, in the order they were told.
        CQXWS_SmallSinkList<IQXWS_MembersWaiter> followers;
    };
    RarePart& Rare() { return rare_ ? *rare_ : MakeRare(); }
    RarePart& MakeRare();
    // The members' listing, made with the rare part (a class that makes members makes the part
    // anyway, for the objects that follow them).
    MemberListing& Members() { return Rare().members; }
    IQXVM_Collection* MemberList() const { return rare_ ? rare_->members.list.Get() : nullptr; }
    bool MembersEmpty() const { return !rare_ || rare_->members.Empty(); }
    void ClearMembers() {
        if (rare_) rare_->members.Clear();
    }
    // The routines' listing, made with the rare part.
    RoutineListing& Routines() { return Rare().routines; }
    bool RoutinesEmpty() const { return !rare_ || rare_->routines.Empty(); }
    void ClearRoutines() {
        if (rare_) rare_->routines.Clear();
    }
    // The waiting objects, none waiting after.
    CQXWS_SmallSinkList<IQXWS_MembersWaiter> TakeWaiters();
    const std::vector<HeldValue>* HeldValues() const { return rare_ ? rare_->heldValues.get() : nullptr; }
    std::unique_ptr<RarePart> rare_;
};

// Visits the members of any property collection so: a class type object's through
// ForEachMemberValue, any other's through EnumMembers. A filter (unmade_members.h) lets members
// it passes over go unvisited where that is cheaper; the visit must not depend on seeing them.
void QXWS_ForEachMemberValue(IQXWS_PropertyCollection* collection, const QXWS_MemberValueVisit& visit,
                             const QXWS_UnchangedFilter* filter = nullptr);
// The members' names and types: a class type object's through ForEachMemberType (a member of an
// unmade class type visited with a null type), any other collection's through EnumMembers.
void QXWS_ForEachMemberType(IQXWS_PropertyCollection* collection, const QXWS_MemberTypeVisit& visit);
// The value the member of that name gives: a class type object's through MemberValue, any other
// collection's through FindMember; null when there is no such member or it gives none.
CQX_IfacePtr<IQXVM_String> QXWS_MemberValue(IQXWS_PropertyCollection* collection, const char* name);
