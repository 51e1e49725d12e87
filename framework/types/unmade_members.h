// The members a class's variables give before any member object is made, as making them would
// give them: one per name (told apart case-blind, the first of each), of a type that resolves,
// each with whether its type has value texts. CQXWS_UnmadeMemberList holds them; the class type
// object reads its variable records into one through a CQXWS_UnmadeMemberReader.
//
// While a CQXWS_UnmadeMemberScope is alive (the source writer's run, which changes no class),
// a reader hands out the list it made for an earlier class of the same ancestor, group and
// type-information service when the variables are the same, and the text that a value text of
// a fresh instance gives a member type is made once (every value of a fresh instance is made
// from its text alone, by its member's type word and flags). The scope holds a reference on
// every type it remembers. Scopes nest; the innermost one is used.
#pragma once

#include "framework/types/member_interfaces.h"
#include "framework/types/type_info_service.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The text that a fresh instance's attribute of that index and record gives a member of the
// type (QXWS_InstanceValueText), remembered in the scope by type, type word, flags and text.
CQX_IfacePtr<IQXVM_String> QXWS_FreshValueText(ClassTableRecord* table, RuntimeInstance* instance, UINT index,
                                               const VariableRecord& record, IQXWS_PropertyCollection* type);

struct QXWS_UnmadeMember {
    std::string name;
    CQX_IfacePtr<IQXWS_PropertyCollection> type;
    bool valued;  // the type has value texts
};

class CQXWS_UnmadeMemberList {
public:
    // The type a variable's type word and flags name; null when it does not resolve.
    using Resolve = std::function<CQX_IfacePtr<IQXWS_PropertyCollection>(WORD typeWord, WORD flags)>;

    // Takes the next variable: a member when its name is new and its type resolves.
    void Add(std::string_view name, WORD typeWord, WORD flags, const Resolve& resolve);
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

private:
    struct RecentValue {
        bool made = false;
        WORD typeWord = 0;
        WORD flags = 0;
        std::string text;
        CQX_IfacePtr<IQXVM_String> value;
    };

    void AddPlace(int place);
    void PutPlace(int place);

    std::vector<Variable> variables_;
    std::vector<QXWS_UnmadeMember> members_;
    std::vector<int> slots_;  // places of the members by name hash, open addressing, at most half full
    mutable std::vector<RecentValue> recent_;  // by place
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
    CQXWS_UnmadeMemberReader(const Key& key, CQXWS_UnmadeMemberList::Resolve resolve);

    void Read(const VariableRecord* records, DWORD count);
    const CQXWS_UnmadeMemberList& Finish();

private:
    void StartOwnList();

    Key key_;
    CQXWS_UnmadeMemberList::Resolve resolve_;
    const CQXWS_UnmadeMemberList* remembered_;  // null: none for the key
    size_t matched_ = 0;                        // the remembered list's variables read again so far
    std::unique_ptr<CQXWS_UnmadeMemberList> own_;
    const CQXWS_UnmadeMemberList* finished_ = nullptr;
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
