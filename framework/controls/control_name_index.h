// CQXWS_ControlNameIndex: the names that the controls of the painter's control list keep from a
// new control's default name (a prefix followed by the first free number), kept as the list and
// its controls change, so that finding that number does not compare each candidate with every
// control.
//
// A listed control takes its Name when its class lies in the painted object's own group, and,
// when it has an ancestor counterpart, the name of its class group's class (read when a name is
// made, as a save under another name renames that class). Names are told apart as QX_StrICmp
// tells them apart. The index watches the list, so it hears of every control joining or leaving
// it, whatever adds it; a listed control's name and binding are read again when it says they
// changed (Refresh). A list it did not watch, or that changed unheard, is read again whole.
//
// For each prefix asked for, it keeps a frontier (every number below it was looked at once, and
// it only moves up) and the numbers below it that no listed control takes: a name is found in
// constant time, amortised over the controls that took the numbers passed. The frontier passes
// the numbers that listed controls take a word of them at a time, from a bit set of the numbers
// taken after each name part ending in no digit, kept as names are taken and given back: the
// first prefix asked for after an open does not make each taken number's name to pass it.
//
// Ownership: a member of the controls painter; it borrows the list and its controls (their
// addresses are only compared, never followed, once they have left the list).
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/qxvm/qxvm.h"

class CQXWS_Object;

// The longest name a control takes.
inline constexpr size_t QXWS_CONTROL_NAME_LENGTH = 40;

class CQXWS_ControlNameIndex final : private QXVM_ListWatcher {
public:
    // Whether a name the listed controls leave free is taken by something else.
    using TakenElsewhere = std::function<bool(const char* name)>;

    // Stands for the list (null: none) from now on, read again whole unless it is the list the
    // index watches and no change went unheard.
    void Follow(QXVM_LIST list, ClassTableRecord* table);
    // The listed control's name or class binding changed (nothing for a control not listed).
    void Refresh(const CQXWS_Object* control);

    // The first number whose name no control of the followed list takes and that is not taken
    // elsewhere.
    unsigned FirstFree(const std::string& prefix, const TakenElsewhere& elsewhere);
    // The prefix followed by the number, the prefix cut (never inside a character) so that both
    // fit a control's name.
    static std::string NameOf(const std::string& prefix, unsigned number);

private:
    // What a listed control takes: a name of names_ (null: none) and a class group whose class
    // name is taken (none: the none id).
    struct Claim {
        const std::string* name;
        TypeId linkedGroup;
    };
    // The numbers of one prefix: each below the frontier is taken by a listed control or in
    // `free`.
    struct Numbers {
        std::string prefix;  // as first asked for
        unsigned frontier = 1;
        std::set<unsigned> free;
    };

    void Joined(QXVM_List* list, QXVM_ListNode* node) override;
    void Left(QXVM_List* list, QXVM_ListNode* node) override;
    bool Heard(QXVM_List* list);

    void Take(const CQXWS_Object* control);
    void Give(const CQXWS_Object* control);
    void GiveBack(const Claim& claim);
    const std::string* TakeName(const char* name);
    void GiveName(const std::string* name);
    // Calls visit(numbers, n) for each prefix asked for and number n whose name is the key.
    template <typename Visit>
    void ForEachNumberNamed(const std::string& key, Visit visit);
    bool TakenByLinkedGroup(const char* name) const;
    // Marks the number the name ends in taken, or not, after the part before it.
    void MarkNumber(const std::string& key, bool taken);
    // The first number from `from` up not marked taken after the prefix (as compared); `from`
    // itself when the prefix ends in a digit or may be cut to make a name.
    unsigned FirstUnmarked(const std::string& compared, unsigned from) const;

    QXVM_LIST list_ = nullptr;
    std::uint64_t version_ = 0;  // the list's version when the index last heard of it
    ClassTableRecord* table_ = nullptr;
    std::unordered_map<const CQXWS_Object*, Claim> claims_;
    std::unordered_map<std::string, std::uint32_t> names_;         // a name as compared -> its takers
    std::unordered_map<TypeId, std::uint32_t> linkedGroups_;       // a class group -> its takers
    std::unordered_map<std::string, Numbers> numbers_;             // by the prefix as compared
    // A name part ending in no digit (as compared) -> bit n set when a listed control's name is
    // the part followed by the number n (up to kMostMarkedNumber).
    std::unordered_map<std::string, std::vector<std::uint64_t>> markedNumbers_;
};
