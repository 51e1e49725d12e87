#include "framework/controls/control_name_index.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "framework/module/multibyte_strings.h"
#include "surface/objects/object_root.h"

namespace {

// The name as QX_StrICmp compares it.
std::string Compared(const char* name) {
    std::string folded = name;
    QX_StrLwr(folded.data());
    return folded;
}

// The digits a number's name can end in: as "%i" writes them, up to the numbers a frontier
// reaches.
constexpr size_t kLongestNumber = 9;
// Numbers above it are not marked (a control named with a large number takes no memory for the
// numbers below it): the frontier makes their names to pass them.
constexpr unsigned kMostMarkedNumber = 1u << 20;
constexpr unsigned kBitsPerWord = 64;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string CQXWS_ControlNameIndex::NameOf(const std::string& prefix, unsigned number) {
    const std::string digits = std::to_string(number);
    const size_t room = QXWS_CONTROL_NAME_LENGTH > digits.size() ? QXWS_CONTROL_NAME_LENGTH - digits.size() : 0;
    std::string fitted(room + 1, '\0');
    QX_StrCpyBounded(fitted.data(), fitted.size(), prefix.c_str());
    fitted.resize(std::strlen(fitted.c_str()));
    return fitted + digits;
}

void CQXWS_ControlNameIndex::Follow(QXVM_LIST list, ClassTableRecord* table) {
    if (list == list_ && table == table_ && QXVM_ListVersion(list) == version_) return;
    list_ = list;
    table_ = table;
    claims_.clear();
    names_.clear();
    linkedGroups_.clear();
    numbers_.clear();
    markedNumbers_.clear();
    if (list == nullptr) return;
    QXVM_ListWatch(list, this);
    version_ = QXVM_ListVersion(list);
    claims_.reserve(QXVM_ListOp5042(list));
    names_.reserve(QXVM_ListOp5042(list));
    for (const QXVM_ListNode* node = list->first; node != nullptr; node = node->next)
        Take(static_cast<const CQXWS_Object*>(node->item));
}

// The new claim is taken before the old one is given back, so that a claim that did not change
// (a control bound again to its class) leaves every name's takers above none.
void CQXWS_ControlNameIndex::Refresh(const CQXWS_Object* control) {
    auto found = claims_.find(control);
    if (found == claims_.end()) return;
    const Claim old = found->second;
    Take(control);
    GiveBack(old);
}

// The free numbers below the frontier first, then the frontier moves up over the numbers taken
// by listed controls; a number free of them but taken elsewhere stays among the free ones, to be
// asked about again.
unsigned CQXWS_ControlNameIndex::FirstFree(const std::string& prefix, const TakenElsewhere& elsewhere) {
    auto [place, made] = numbers_.try_emplace(Compared(prefix.c_str()));
    Numbers& numbers = place->second;
    if (made) numbers.prefix = prefix;
    auto refused = [&](const std::string& name) { return elsewhere(name.c_str()) || TakenByLinkedGroup(name.c_str()); };
    for (unsigned number : numbers.free)
        if (!refused(NameOf(prefix, number))) return number;
    for (;; ++numbers.frontier) {
        numbers.frontier = FirstUnmarked(place->first, numbers.frontier);
        const std::string name = NameOf(prefix, numbers.frontier);
        if (names_.count(Compared(name.c_str())) != 0) continue;
        if (!refused(name)) return numbers.frontier;
        numbers.free.insert(numbers.frontier);
    }
}

void CQXWS_ControlNameIndex::Joined(QXVM_List* list, QXVM_ListNode* node) {
    if (Heard(list)) Take(static_cast<const CQXWS_Object*>(node->item));
}

void CQXWS_ControlNameIndex::Left(QXVM_List* list, QXVM_ListNode* node) {
    if (Heard(list)) Give(static_cast<const CQXWS_Object*>(node->item));
}

// Whether the change is one of the followed list's, which the index then stands for.
bool CQXWS_ControlNameIndex::Heard(QXVM_List* list) {
    if (list != list_) return false;
    version_ = QXVM_ListVersion(list);
    return true;
}

void CQXWS_ControlNameIndex::Take(const CQXWS_Object* control) {
    Claim claim{nullptr, QXVM_NONE_ID};
    if ((control->BindingFlags & QXWS_BIND_OWN_GROUP) != 0 && control->Name()[0] != '\0') claim.name = TakeName(control->Name());
    if (control->LinkedControl != nullptr && table_ != nullptr) claim.linkedGroup = QXVM_GetClassGroup(table_, control->ClassId);
    if (!QXVM_IsNoneClass(claim.linkedGroup)) ++linkedGroups_[claim.linkedGroup];
    claims_.insert_or_assign(control, claim);
}

void CQXWS_ControlNameIndex::Give(const CQXWS_Object* control) {
    auto found = claims_.find(control);
    if (found == claims_.end()) return;
    const Claim claim = found->second;
    claims_.erase(found);
    GiveBack(claim);
}

void CQXWS_ControlNameIndex::GiveBack(const Claim& claim) {
    if (claim.name != nullptr) GiveName(claim.name);
    if (QXVM_IsNoneClass(claim.linkedGroup)) return;
    auto group = linkedGroups_.find(claim.linkedGroup);
    if (--group->second == 0) linkedGroups_.erase(group);
}

// A name's first taker takes its number from the free ones of each prefix it is a name of.
const std::string* CQXWS_ControlNameIndex::TakeName(const char* name) {
    auto [place, made] = names_.try_emplace(Compared(name), 0);
    if (place->second++ == 0) {
        ForEachNumberNamed(place->first, [](Numbers& numbers, unsigned number) { numbers.free.erase(number); });
        MarkNumber(place->first, true);
    }
    return &place->first;
}

// A name's last taker gives its number back to each prefix it is a name of.
void CQXWS_ControlNameIndex::GiveName(const std::string* name) {
    auto place = names_.find(*name);
    if (--place->second != 0) return;
    ForEachNumberNamed(place->first, [](Numbers& numbers, unsigned number) {
        if (number < numbers.frontier) numbers.free.insert(number);
    });
    MarkNumber(place->first, false);
    names_.erase(place);
}

// The key ends in a number's digits when it is a name of a prefix; a long prefix is cut by more
// the more digits follow it, so each run of the trailing digits is tried.
template <typename Visit>
void CQXWS_ControlNameIndex::ForEachNumberNamed(const std::string& key, Visit visit) {
    if (numbers_.empty()) return;
    size_t digits = key.size();
    while (digits > 0 && key.size() - digits < kLongestNumber && key[digits - 1] >= '0' && key[digits - 1] <= '9') --digits;
    for (size_t start = digits; start < key.size(); ++start) {
        if (key[start] == '0') continue;
        const auto number = static_cast<unsigned>(std::stoul(key.substr(start)));
        for (auto& [compared, numbers] : numbers_)
            if (Compared(NameOf(numbers.prefix, number).c_str()) == key) visit(numbers, number);
    }
}

// The number is the key's run of trailing digits as a name of a number ends in it (no leading
// zero, at most kLongestNumber digits) after a part ending in no digit.
void CQXWS_ControlNameIndex::MarkNumber(const std::string& key, bool taken) {
    size_t start = key.size();
    while (start > 0 && IsDigit(key[start - 1])) --start;
    if (start == 0 || start == key.size() || key.size() - start > kLongestNumber || key[start] == '0') return;
    const auto number = static_cast<unsigned>(std::stoul(key.substr(start)));
    if (number > kMostMarkedNumber) return;
    std::vector<std::uint64_t>& words = markedNumbers_[key.substr(0, start)];
    const size_t word = number / kBitsPerWord;
    const std::uint64_t bit = std::uint64_t{1} << (number % kBitsPerWord);
    if (taken) {
        if (word >= words.size()) words.resize(word + 1, 0);
        words[word] |= bit;
    } else if (word < words.size()) {
        words[word] &= ~bit;
    }
}

// A prefix that ends in no digit and is never cut starts the name of each number, the number's
// digits being the whole run the name ends in: its marked numbers are exactly those of such names
// that listed controls take.
unsigned CQXWS_ControlNameIndex::FirstUnmarked(const std::string& compared, unsigned from) const {
    if (compared.empty() || IsDigit(compared.back()) || compared.size() + kLongestNumber > QXWS_CONTROL_NAME_LENGTH) return from;
    auto marked = markedNumbers_.find(compared);
    if (marked == markedNumbers_.end()) return from;
    const std::vector<std::uint64_t>& words = marked->second;
    for (size_t word = from / kBitsPerWord; word < words.size(); ++word) {
        const std::uint64_t below = word == from / kBitsPerWord ? (std::uint64_t{1} << (from % kBitsPerWord)) - 1 : 0;
        const std::uint64_t unmarked = ~(words[word] | below);
        if (unmarked != 0) return static_cast<unsigned>(word * kBitsPerWord + std::countr_zero(unmarked));
    }
    return std::max<unsigned>(from, static_cast<unsigned>(words.size() * kBitsPerWord));
}

bool CQXWS_ControlNameIndex::TakenByLinkedGroup(const char* name) const {
    for (const auto& [group, takers] : linkedGroups_) {
        const char* groupClass = QXVM_GetClassName(table_, group);
        if (groupClass != nullptr && QX_StrICmp(groupClass, name) == 0) return true;
    }
    return false;
}
