// The members a class's variables give before any member object is made, as making them would
// give them: one per name (told apart case-blind, the first of each), of a type that resolves,
// each with whether its type has value texts. CQXWS_UnmadeMemberList holds them; the class type
// object reads its variable records into one through a CQXWS_UnmadeMemberReader.
//
// While a CQXWS_UnmadeMemberScope is alive (the source writer's run, which changes no class),
// a reader hands out the list it made for an earlier class of the same ancestor, group and
// type-information service when the variables are the same (without reading them when neither
// class declares variables of its own), the text that a value text of a fresh instance gives a
// member type is made once (every value of a fresh instance is made from its text alone, by
// its member's type word and flags), and a list reads a fresh instance's values from the class
// records instead of an instance: what the system class's attributes give once per list, then
// the class's own values. The scope holds a reference on every type it remembers and keeps
// every list it made. Scopes nest; the innermost one is used.
#pragma once

#include "framework/types/member_interfaces.h"
#include "framework/types/type_info_service.h"
#include "platform/qxvm/struct_members.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The text that a fresh instance's attribute of that index and record gives a member of the
// type (QXWS_InstanceValueText), remembered in the scope by type, type word, flags and text.
CQX_IfacePtr<IQXVM_String> QXWS_FreshValueText(ClassTableRecord* table, RuntimeInstance* instance, UINT index,
                                               const VariableRecord& record, IQXWS_PropertyCollection* type);

// While a scope is alive, the class type object that the type-information service of the
// container gave for the class id in the scope (null: none given yet), and the one it gave, kept
// for the scope (the run changes no class, so the service gives the same one again).
CQX_IfacePtr<IQXWS_PropertyCollection> QXWS_ScopedClassType(IQXWS_ServiceContainer* container, TypeId id);
void QXWS_KeepScopedClassType(IQXWS_ServiceContainer* container, TypeId id, IQXWS_PropertyCollection* type);

// A test that many classes of one member list make against one reference type (the source
// writer: whether a member keeps its ancestor's value). unchanged(name, value, type) is given
// what the member visit would give; a member it answers true for is one the caller passes over.
// Callers with different tests give different purposes.
struct QXWS_UnchangedFilter {
    IQXWS_PropertyCollection* reference;
    const void* purpose;
    std::function<bool(const char* name, const char* value, IQXWS_PropertyCollection* type)> unchanged;
};

struct QXWS_UnmadeMember {
    std::string name;
    CQX_IfacePtr<IQXWS_PropertyCollection> type;  // null: a class not made yet
    bool valued;  // the type has value texts
};

class CQXWS_UnmadeMemberList {
public:
    // The type a variable's type word and flags name; null when it does not resolve, or, with
    // unmade set, when it names a class not made yet.
    using Resolve = std::function<CQX_IfacePtr<IQXWS_PropertyCollection>(WORD typeWord, WORD flags, bool& unmade)>;

    // Takes the next variable: a member when its name is new and its type resolves (of a class
    // not made yet: a member without a type, which gives no value).
    void Add(std::string_view name, WORD typeWord, WORD flags, const Resolve& resolve);
    // Makes room for that many variables in all, so that adding them moves nothing.
    void Reserve(size_t variables);
    const std::vector<QXWS_UnmadeMember>& Members() const { return members_; }
    // The place of the member of that name in Members(); -1 when there is none.
    int PlaceOf(std::string_view name) const;

    // The variables read, in order, for telling whether another class has the same.
    struct Variable {
        std::string name;
        WORD typeWord;
        WORD flags;
    };
    const std::vector<Variable>& Variables() const { return variables_; }

    // The text a fresh instance's attribute (of that index and record) gives the member at the
    // place, as QXWS_FreshValueText gives it; the list keeps the last one made at each place
    // with the record it came from, since the classes of one list mostly give the same values.
    CQX_IfacePtr<IQXVM_String> ValueText(int place, ClassTableRecord* table, RuntimeInstance* instance, UINT index,
                                         const VariableRecord& record) const;

    // Which members a filter passes over while they hold the template's value: the filter is
    // asked once per member, template, reference and purpose (the list keeps its answers).
    class PassOver {
    public:
        bool Skips(size_t place, IQXVM_String* value) const {
            return places_ != nullptr && places_[place] && value == texts_[place].Get();
        }

    private:
        friend class CQXWS_UnmadeMemberList;
        // The list's blocks of its kept answers and template texts (a block stays where it is
        // while the scope keeps the list).
        const char* places_ = nullptr;
        const CQX_IfacePtr<IQXVM_String>* texts_ = nullptr;
    };
    // While a scope is alive: the texts by place (null: the empty text) that the values of a
    // fresh instance of the class give the members, as reading one would give them, read from
    // the class records (fresh, from qxvm::ReadFreshValues); an instance is made only for a
    // value that no earlier class of the scope gave its member's type. The scope holds every
    // text given. False, with values untouched, outside a scope and when the values must be
    // read from a fresh instance. With a filter, passOver tells which of them it passes over.
    bool FreshValueTexts(ClassTableRecord* table, TypeId id, const qxvm::FreshValues& fresh,
                         std::vector<IQXVM_String*>& values, const QXWS_UnchangedFilter* filter = nullptr,
                         PassOver* passOver = nullptr) const;
    // What FreshValueTexts and its PassOver give, as the places a visit takes: the members the
    // filter does not pass over, in place order, each with its text (null: the empty text). Most
    // members of a class keep the template's text and the filter passes over them; they are not
    // looked at one by one. False, with visited untouched, where FreshValueTexts answers false.
    using PlacedText = std::pair<int, IQXVM_String*>;
    bool VisitedFreshValueTexts(ClassTableRecord* table, TypeId id, const qxvm::FreshValues& fresh,
                                const QXWS_UnchangedFilter& filter, std::vector<PlacedText>& visited) const;
    // A scope is alive.
    static bool InScope();

private:
    struct RecentValue {
        bool made = false;
        WORD typeWord = 0;
        WORD flags = 0;
        std::string text;
        CQX_IfacePtr<IQXVM_String> value;
    };

    // What the attributes of one system class's template give the members, from a fresh
    // instance of the system class: the texts by place, and the place of each attribute (-1:
    // none). Usable when that instance was read and no two attributes give one member.
    struct Passed {
        CQX_IfacePtr<IQXWS_PropertyCollection> reference;  // keeps the address from being reused
        const void* purpose;
        std::vector<char> places;  // passed over while holding the template's text
        std::vector<int> kept;     // the other places, in order
    };
    struct InstanceDeleter {
        ClassTableRecord* table;
        void operator()(RuntimeInstance* instance) const;
    };
    struct SharedValues {
        ClassTableRecord* table;
        const void* shared;
        bool usable;
        std::vector<int> placeOfIndex;
        std::vector<CQX_IfacePtr<IQXVM_String>> texts;
        std::vector<Passed> passed;  // one per reference and purpose met
        // The fresh instance of the system class the texts were read from, kept to read what a
        // class's text gives an attribute (each read gives the attribute that text afresh).
        std::unique_ptr<RuntimeInstance, InstanceDeleter> system;
    };
    const SharedValues& SharedValuesOf(ClassTableRecord* table, const qxvm::FreshValues& fresh) const;
    const Passed& PassedFor(SharedValues& shared, const QXWS_UnchangedFilter& filter) const;
    PassOver PassedOver(SharedValues& shared, const QXWS_UnchangedFilter& filter) const;
    // Calls take(place, text, attribute) for each of the class's own values that has a member,
    // in the order of fresh.own, with the text the scope holds for it (null: none).
    template <typename Take>
    void ForEachOwnValue(ClassTableRecord* table, TypeId id, const qxvm::FreshValues& fresh, const SharedValues& shared,
                         Take take) const;

    // The place of the member of that name, or -1 with the free slot its look-up ended at.
    int FindPlace(std::string_view name, size_t& freeSlot) const;
    // Files the member at the place, new since FindPlace gave the free slot.
    void AddPlace(int place, size_t freeSlot);
    void PutPlace(int place);

    std::vector<Variable> variables_;
    std::vector<QXWS_UnmadeMember> members_;
    std::vector<int> slots_;  // places of the members by name hash, open addressing, at most half full
    mutable std::vector<RecentValue> recent_;     // by place, of fresh instances' values
    mutable std::vector<RecentValue> recentOwn_;  // by place, of the texts classes give (source)
    mutable std::vector<SharedValues> shared_;  // one per template met
};

// Reads one class's variable records, group after group, into a member list: the scope's list
// for the key when it read the same variables, else a new one (then the scope's for the key).
class CQXWS_UnmadeMemberReader {
public:
    struct Key {
        IQXWS_TypeInfoService* service;
        WORD group;     // the group of the class: its own type words name classes there
        TypeId ancestor;
        bool operator==(const Key&) const = default;
    };
    // What tells whether a class has the variables of another without reading them: classes
    // of one key that declare none of their own and list the same scopes' variables have the
    // same (their ancestor's).
    struct Layout {
        bool declaresVariables;  // or not known
        bool listsShared;        // the group's shared variables
        bool listsGlobals;
    };
    CQXWS_UnmadeMemberReader(const Key& key, const Layout& layout, CQXWS_UnmadeMemberList::Resolve resolve);

    // The scope's list for a class of the key and layout: Finish answers it without a Read.
    bool Known() const { return known_ != nullptr; }
    void Read(const qxvm::VariablePiece& piece);
    const CQXWS_UnmadeMemberList& Finish();

private:
    void StartOwnList(size_t more);

    Key key_;
    Layout layout_;
    CQXWS_UnmadeMemberList::Resolve resolve_;
    const CQXWS_UnmadeMemberList* known_ = nullptr;
    const CQXWS_UnmadeMemberList* remembered_;  // null: none for the key
    size_t matched_ = 0;                        // the remembered list's variables read again so far
    std::unique_ptr<CQXWS_UnmadeMemberList> own_;
    const CQXWS_UnmadeMemberList* finished_ = nullptr;
};

// The room a visit of unmade members reads a class's values into. While a scope is alive a
// visit takes the room an earlier visit gave back (its blocks stay allocated) and gives it back
// at its end; a visit made during another takes room of its own.
class CQXWS_UnmadeVisitRoom {
public:
    CQXWS_UnmadeVisitRoom();
    ~CQXWS_UnmadeVisitRoom();
    CQXWS_UnmadeVisitRoom(const CQXWS_UnmadeVisitRoom&) = delete;
    CQXWS_UnmadeVisitRoom& operator=(const CQXWS_UnmadeVisitRoom&) = delete;

    qxvm::FreshValues fresh;
    std::vector<CQXWS_UnmadeMemberList::PlacedText> visited;
};

class CQXWS_UnmadeMemberScope {
public:
    CQXWS_UnmadeMemberScope();
    ~CQXWS_UnmadeMemberScope();
    CQXWS_UnmadeMemberScope(const CQXWS_UnmadeMemberScope&) = delete;
    CQXWS_UnmadeMemberScope& operator=(const CQXWS_UnmadeMemberScope&) = delete;

    struct Memo;

private:
    std::unique_ptr<Memo> memo_;
    Memo* previous_;
};
