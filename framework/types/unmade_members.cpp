/*
 * Builds the member list of a class whose type object is not made yet, and the texts of its fresh
 * values, sharing both between classes handled in one scope. A reader compares the variables it is
 * fed with the list last read for its key and builds a new list only where they differ; Finish
 * gives the result. The list finds members by name through a hash table and turns value records
 * into texts by place. While a CQXWS_UnmadeMemberScope lives, g_unmadeMemo leads to the lists and
 * texts it owns; without one, a reader owns its list. Read has to see all pieces before Finish is
 * called.
 */
#include "framework/types/unmade_members.h"

#include "framework/module/com_helpers.h"
#include "framework/types/instance_values.h"
#include "platform/qxvm/folded_name.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_map>

namespace {

// The table size has to stay a power of two, because FindPlace and PutPlace use size - 1 as a mask
// on the hash; growth only doubles it.
constexpr size_t kFirstSlots = 64;

}  // namespace

// Every variable is recorded, since a later reader compares them in order, but only the first of a
// name that resolves becomes a member. One with neither a type nor the unmade mark gets no place,
// so a later variable of that name can still take it.
void CQXWS_UnmadeMemberList::Add(std::string_view name, WORD typeWord, WORD flags, const Resolve& resolve) {
    variables_.push_back({std::string(name), typeWord, flags});
    size_t freeSlot = 0;
    if (FindPlace(name, freeSlot) >= 0) return;
    bool unmade = false;
    CQX_IfacePtr<IQXWS_PropertyCollection> type = resolve(typeWord, flags, unmade);
    if (!type && !unmade) return;
    // A member without a type object has nothing to ask and counts as not valued; PassedFor then
    // gives the filter no text for it.
    const bool valued = type && QueryAs<IQXWS_ValueConversion>(type.Get());
    members_.push_back({std::string(name), std::move(type), valued});
    // The member has to be in members_ by now: AddPlace counts it for the load and reads its name
    // when the table grows.
    AddPlace(int(members_.size() - 1), freeSlot);
}

void CQXWS_UnmadeMemberList::Reserve(size_t variables) {
    variables_.reserve(variables);
    members_.reserve(variables);
    // Two slots per variable spare the following adds a rehash: 40 variables need 80 slots, so 64
    // doubles to 128. The table never shrinks here.
    size_t slots = std::max(kFirstSlots, slots_.size());
    while (slots < 2 * variables) slots *= 2;
    if (slots == slots_.size()) return;
    // A new mask sends names to other slots, so all members are put in again; their places stay
    // the same.
    slots_.assign(slots, -1);
    for (size_t place = 0; place < members_.size(); ++place) PutPlace(int(place));
}

// Remembers the last text made for each place and gives it again while type word, flags and value
// text match, whatever the instance. A record without a value text has nothing to match on and
// bypasses this memory.
CQX_StringPtr CQXWS_UnmadeMemberList::ValueText(int place, ClassTableRecord* table, RuntimeInstance* instance,
                                                UINT index, const VariableRecord& record) const {
    IQXWS_PropertyCollection* type = members_[place].type.Get();
    if (record.ValueText == nullptr) return QXWS_FreshValueText(table, instance, index, record, type);
    if (recent_.size() < members_.size()) recent_.resize(members_.size());
    RecentValue& recent = recent_[place];
    if (!recent.made || recent.typeWord != record.TypeWord || recent.flags != record.Flags || recent.text != record.ValueText)
        recent = {true, record.TypeWord, record.Flags, record.ValueText,
                  QXWS_FreshValueText(table, instance, index, record, type)};
    return recent.value;
}

int CQXWS_UnmadeMemberList::PlaceOf(std::string_view name) const {
    size_t freeSlot = 0;
    return FindPlace(name, freeSlot);
}

// Probes slot by slot from the hashed one until it meets the name or an empty slot, which it
// leaves in freeSlot for AddPlace. The search ends because at least half of the slots are empty.
// Without a table freeSlot is left alone, and AddPlace does not use it then.
int CQXWS_UnmadeMemberList::FindPlace(std::string_view name, size_t& freeSlot) const {
    if (slots_.empty()) return -1;
    const size_t mask = slots_.size() - 1;
    for (size_t slot = qxvm::FoldedNameHash(name) & mask;; slot = (slot + 1) & mask) {
        if (slots_[slot] < 0) return freeSlot = slot, -1;
        if (qxvm::SameFoldedName(members_[slots_[slot]].name, name)) return slots_[slot];
    }
}

// The new member is already counted. The 32nd still fits 64 slots and goes into freeSlot; the 33rd
// would need 66, so the table doubles to 128 and freeSlot, found in the old table, no longer
// applies.
void CQXWS_UnmadeMemberList::AddPlace(int place, size_t freeSlot) {
    if (2 * members_.size() <= slots_.size()) {
        slots_[freeSlot] = place;
        return;
    }
    std::vector<int> old = std::move(slots_);
    slots_.assign(old.empty() ? kFirstSlots : 2 * old.size(), -1);
    for (int kept : old)
        if (kept >= 0) PutPlace(kept);
    PutPlace(place);
}

// Compares no names, so the place must belong to a name that is not in the table yet, and an empty
// slot must exist.
void CQXWS_UnmadeMemberList::PutPlace(int place) {
    const size_t mask = slots_.size() - 1;
    size_t slot = qxvm::FoldedNameHash(members_[place].name) & mask;
    while (slots_[slot] >= 0) slot = (slot + 1) & mask;
    slots_[slot] = place;
}

// What one scope remembers. The maps and the readers point to lists that kept owns, so a list has
// to stay in kept until the scope ends, even after a newer one replaces it in lists.
struct CQXWS_UnmadeMemberScope::Memo {
    struct KeyHash {
        size_t operator()(const CQXWS_UnmadeMemberReader::Key& key) const {
            return std::hash<const void*>{}(key.service) ^ (size_t(key.ancestor) << 16) ^ key.group;
        }
    };
    struct Remembered {
        CQX_IfacePtr<IQXWS_TypeInfoService> service;  // keeps the address from being reused
        const CQXWS_UnmadeMemberList* list;
    };
    std::unordered_map<CQXWS_UnmadeMemberReader::Key, Remembered, KeyHash> lists;  // the last read for the key
    // By key and the scopes listed: the list of the classes that declare no variables.
    struct InheritedKey {
        CQXWS_UnmadeMemberReader::Key key;
        bool listsShared;
        bool listsGlobals;
        bool operator==(const InheritedKey&) const = default;
    };
    struct InheritedHash {
        size_t operator()(const InheritedKey& key) const {
            return KeyHash{}(key.key) ^ (size_t(key.listsShared) << 40) ^ (size_t(key.listsGlobals) << 41);
        }
    };
    std::unordered_map<InheritedKey, const CQXWS_UnmadeMemberList*, InheritedHash> inherited;
    std::vector<std::unique_ptr<CQXWS_UnmadeMemberList>> kept;  // every list made in the scope

    // Value texts by member type, type word, flags and text: the text of a fresh instance's
    // value, or (source) the text such a value is made from.
    struct TextKeyView {
        IQXWS_PropertyCollection* type;
        WORD typeWord;
        WORD flags;
        bool source;
        // Borrowed for the lookup; RememberedText copies it into a TextKey when the entry is
        // stored.
        std::string_view text;
    };
    struct TextKey {
        CQX_IfacePtr<IQXWS_PropertyCollection> type;  // keeps the address from being reused
        WORD typeWord;
        WORD flags;
        bool source;
        std::string text;
        // Lets the equality test take stored keys as views, so a lookup needs neither a string
        // copy nor a reference on the type.
        operator TextKeyView() const { return {type.Get(), typeWord, flags, source, text}; }
    };
    struct TextHash {
        using is_transparent = void;
        size_t operator()(const TextKeyView& key) const {
            // FNV-1a: the texts are mostly a few bytes, which it hashes for less than a general hash.
            size_t hash = 0xCBF29CE484222325ull;
            for (char c : key.text) hash = (hash ^ uint8_t(c)) * 0x100000001B3ull;
            hash ^= std::hash<const void*>{}(key.type) + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
            return hash ^ (size_t(key.typeWord) << 17 | size_t(key.flags) << 1 | size_t(key.source));
        }
        // Goes through the view because a stored key and a view with equal fields must hash alike,
        // or find would miss the entry.
        size_t operator()(const TextKey& key) const { return (*this)(TextKeyView(key)); }
    };
    struct TextEqual {
        using is_transparent = void;
        bool operator()(const TextKeyView& a, const TextKeyView& b) const {
            return a.type == b.type && a.typeWord == b.typeWord && a.flags == b.flags && a.source == b.source &&
                   a.text == b.text;
        }
    };
    std::unordered_map<TextKey, CQX_StringPtr, TextHash, TextEqual> texts;  // null: the value gives none
    // The class type objects given by container and class id.
    struct ClassKey {
        const void* container;
        TypeId id;
        bool operator==(const ClassKey&) const = default;
    };
    struct ClassKeyHash {
        size_t operator()(const ClassKey& key) const { return std::hash<const void*>{}(key.container) ^ (size_t(key.id) << 3); }
    };
    struct HeldClassType {
        CQX_IfacePtr<IQXWS_ServiceContainer> container;  // keeps the address from being reused
        CQX_IfacePtr<IQXWS_PropertyCollection> type;
    };
    std::unordered_map<ClassKey, HeldClassType, ClassKeyHash> classTypes;
    // The room the last visit gave back (empty while a visit holds it).
    qxvm::FreshValues spareFresh;
    std::vector<CQXWS_UnmadeMemberList::PlacedText> spareVisited;
};

namespace {

// The memo of the innermost live scope, null outside one. It is a single pointer for the process,
// used without a lock, so scopes and the work inside them have to stay on one thread.
CQXWS_UnmadeMemberScope::Memo* g_unmadeMemo = nullptr;

}  // namespace

CQXWS_UnmadeMemberReader::CQXWS_UnmadeMemberReader(const Key& key, const Layout& layout,
                                                   CQXWS_UnmadeMemberList::Resolve resolve)
    : key_(key), layout_(layout), resolve_(std::move(resolve)), remembered_(nullptr) {
    if (g_unmadeMemo == nullptr) return;
    // Such a class adds no variables of its own, so classes with the same key and the same two
    // listing flags can share one finished list.
    if (!layout_.declaresVariables) {
        auto inherited = g_unmadeMemo->inherited.find({key_, layout_.listsShared, layout_.listsGlobals});
        if (inherited != g_unmadeMemo->inherited.end()) known_ = inherited->second;
    }
    if (known_ != nullptr) return;  // the list is answered without a read
    // The last list of the key is only a candidate: Read checks each variable against it, and
    // Finish adopts it only if all of them match.
    auto found = g_unmadeMemo->lists.find(key_);
    if (found != g_unmadeMemo->lists.end()) remembered_ = found->second.list;
}

// The remembered list's variables read so far are those of this class: its own list starts
// with them, with room for the more still to come in the read.
void CQXWS_UnmadeMemberReader::StartOwnList(size_t more) {
    // With a, b, c remembered and a, b, d read, matched_ is 2 when d differs: a and b are added
    // here, resolved anew, and Read then adds d.
    own_ = std::make_unique<CQXWS_UnmadeMemberList>();
    own_->Reserve(matched_ + more);
    for (size_t i = 0; remembered_ != nullptr && i < matched_; ++i) {
        const auto& variable = remembered_->Variables()[i];
        own_->Add(variable.name, variable.typeWord, variable.flags, resolve_);
    }
}

void CQXWS_UnmadeMemberReader::Read(const qxvm::VariablePiece& piece) {
    // Room for the whole group at its first piece (a list started later takes what is left).
    if (own_ && piece.first == 0) own_->Reserve(own_->Variables().size() + piece.total);
    for (DWORD i = 0; piece.records != nullptr && i < piece.count; ++i) {
        const VariableRecord& record = piece.records[i];
        if (record.Name == nullptr) continue;
        // Comparison ends for good once an own list exists. Names must match exactly here,
        // although members are looked up by folded name, because the list also records the
        // spelling.
        if (!own_ && remembered_ != nullptr && matched_ < remembered_->Variables().size()) {
            const auto& variable = remembered_->Variables()[matched_];
            if (variable.typeWord == record.TypeWord && variable.flags == record.Flags && variable.name == record.Name) {
                ++matched_;
                continue;
            }
        }
        // The count includes the current record: in a group of 10, a piece that starts at 4 and
        // differs at i = 2 leaves 10 - 4 - 2 = 4.
        if (!own_) StartOwnList(piece.total - piece.first - i);
        own_->Add(record.Name, record.TypeWord, record.Flags, resolve_);
    }
}

// Repeated calls give the same list. In a scope the reference lasts until the scope ends; outside
// one the reader owns the list, so the reference ends with the reader.
const CQXWS_UnmadeMemberList& CQXWS_UnmadeMemberReader::Finish() {
    if (finished_ != nullptr) return *finished_;
    if (known_ != nullptr) return *(finished_ = known_);
    // Both lengths have to agree as well: after a read of a, b against a remembered a, b, c,
    // matched_ is 2 of 3, and an own list of two variables is made instead.
    if (!own_ && remembered_ != nullptr && matched_ == remembered_->Variables().size()) {
        finished_ = remembered_;
    } else {
        if (!own_) StartOwnList(0);
        finished_ = own_.get();
        if (g_unmadeMemo != nullptr) {
            // The newest list becomes the candidate for the next reader of the key. The held
            // service reference keeps the key's address valid.
            g_unmadeMemo->lists[key_] = {CQX_IfacePtr<IQXWS_TypeInfoService>(key_.service), finished_};
            g_unmadeMemo->kept.push_back(std::move(own_));
        }
    }
    if (g_unmadeMemo != nullptr && !layout_.declaresVariables)
        g_unmadeMemo->inherited.emplace(CQXWS_UnmadeMemberScope::Memo::InheritedKey{key_, layout_.listsShared, layout_.listsGlobals},
                                        finished_);
    return *finished_;
}

namespace {

// The scope's text for the key, made by make() the first time.
template <typename Make>
CQX_StringPtr RememberedText(const CQXWS_UnmadeMemberScope::Memo::TextKeyView& key, Make make) {
    using Memo = CQXWS_UnmadeMemberScope::Memo;
    // Needs a live scope. A null result is stored too, so a value that gives no text is not tried
    // again.
    auto& texts = g_unmadeMemo->texts;
    auto found = texts.find(key);
    if (found == texts.end())
        found = texts
                    .emplace(Memo::TextKey{CQX_IfacePtr<IQXWS_PropertyCollection>(key.type), key.typeWord, key.flags,
                                           key.source, std::string(key.text)},
                             make())
                    .first;
    return found->second;
}

}  // namespace

CQX_StringPtr QXWS_FreshValueText(ClassTableRecord* table, RuntimeInstance* instance, UINT index,
                                  const VariableRecord& record, IQXWS_PropertyCollection* type) {
    // The key leaves out table, instance and index: within a scope the text is taken to depend on
    // type, type word, flags and value text alone. Without a value text there is no key, and the
    // text is made each time.
    if (g_unmadeMemo == nullptr || record.ValueText == nullptr)
        return QXWS_InstanceValueText(table, instance, index, record, type);
    return RememberedText({type, record.TypeWord, record.Flags, false, record.ValueText},
                          [&] { return QXWS_InstanceValueText(table, instance, index, record, type); });
}

// Makes, once for each table and shared block, the texts that the system class gives the members,
// read from one fresh instance of it. The vectors are sized by the present members_, so the list
// has to be complete before the first call.
const CQXWS_UnmadeMemberList::SharedValues& CQXWS_UnmadeMemberList::SharedValuesOf(
    ClassTableRecord* table, const qxvm::FreshValues& fresh) const {
    for (const SharedValues& known : shared_)
        if (known.table == table && known.shared == fresh.shared) return known;
    SharedValues made{table, fresh.shared, true, std::vector<int>(fresh.sharedCount, -1),
                      std::vector<CQX_StringPtr>(members_.size()), {},
                      {QXWS_MakeFreshInstance(table, fresh.system), InstanceDeleter{table}}};
    std::vector<bool> given(members_.size(), false);
    RuntimeInstance* instance = made.system.get();
    DWORD count = 0;
    VariableRecord* records = instance != nullptr ? QXVM_GetInstanceAttrRecords(table, instance, &count, 1) : nullptr;
    // With fewer records than shared values, some own indexes below sharedCount would have no
    // counterpart here.
    made.usable = records != nullptr && count >= fresh.sharedCount;
    for (DWORD i = 0; made.usable && i < fresh.sharedCount; ++i) {
        const char* name = records[i].Name;
        if (!QXWS_NamesMember(name)) continue;
        // An attribute that is no member keeps -1, and ForEachOwnValue skips own values with that
        // index.
        const int place = made.placeOfIndex[i] = PlaceOf(name);
        if (place < 0) continue;
        // Two attributes on one member would make its text depend on their order, so the set
        // becomes unusable and the loop ends: if indexes 3 and 7 both lead to place 2, it stops at
        // 7.
        made.usable = !given[place];
        given[place] = true;
        made.texts[place] = QXWS_FreshValueText(table, instance, i, records[i], members_[place].type.Get());
    }
    // The records can go, but the instance stays in made.system, because ForEachOwnValue later
    // fills own values into it.
    if (records != nullptr) QXVM_ContextFree(table, records);
    // An unusable set is stored as well, so later classes are refused without making another
    // instance.
    shared_.push_back(std::move(made));
    return shared_.back();
}

bool CQXWS_UnmadeMemberList::InScope() { return g_unmadeMemo != nullptr; }

void CQXWS_UnmadeMemberList::InstanceDeleter::operator()(RuntimeInstance* instance) const {
    QXVM_DestroyInstance(table, instance);
}

// Asks the filter about each member's shared text once per reference and purpose. In the result,
// places marks the members found unchanged, and kept lists the others in rising order.
const CQXWS_UnmadeMemberList::Passed& CQXWS_UnmadeMemberList::PassedFor(SharedValues& shared,
                                                                         const QXWS_UnchangedFilter& filter) const {
    auto known = std::find_if(shared.passed.begin(), shared.passed.end(), [&](const Passed& passed) {
        return passed.reference.Get() == filter.reference && passed.purpose == filter.purpose;
    });
    if (known != shared.passed.end()) return *known;
    Passed made{CQX_IfacePtr<IQXWS_PropertyCollection>(filter.reference), filter.purpose,
                std::vector<char>(members_.size(), 0), {}};
    for (size_t place = 0; place < members_.size(); ++place) {
        const QXWS_UnmadeMember& member = members_[place];
        const char* text = nullptr;
        // A missing or unreadable text counts as empty; null is reserved for members that are not
        // valued.
        if (!shared.texts[place] || FAILED(shared.texts[place]->GetText(&text)) || text == nullptr) text = "";
        made.places[place] = filter.unchanged(member.name.c_str(), member.valued ? text : nullptr, member.type.Get());
        if (!made.places[place]) made.kept.push_back(int(place));
    }
    shared.passed.push_back(std::move(made));
    return shared.passed.back();
}

CQXWS_UnmadeMemberList::PassOver CQXWS_UnmadeMemberList::PassedOver(SharedValues& shared,
                                                                    const QXWS_UnchangedFilter& filter) const {
    PassOver pass;
    if (filter.reference == nullptr) return pass;
    // These are plain pointers into the shared values, so the result must not be used after the
    // list is gone.
    pass.places_ = PassedFor(shared, filter).places.data();
    pass.texts_ = shared.texts.data();
    return pass;
}

// Calls take with the place and text of each own value that belongs to a member, in the order of
// fresh.own. With a sharedCount of 10, index 3 is an attribute placed through placeOfIndex, and
// index 12 is a variable placed by its name.
template <typename Take>
void CQXWS_UnmadeMemberList::ForEachOwnValue(ClassTableRecord* table, TypeId id, const qxvm::FreshValues& fresh,
                                             const SharedValues& shared, Take take) const {
    RuntimeInstance* instance = nullptr;  // made for the first value no earlier class gave
    if (recentOwn_.size() < members_.size()) recentOwn_.resize(members_.size());
    for (const qxvm::FreshValue& own : fresh.own) {
        const bool attribute = own.index < fresh.sharedCount;
        const int place = attribute ? shared.placeOfIndex[own.index] : PlaceOf(own.name);
        if (place < 0) continue;
        IQXWS_PropertyCollection* type = members_[place].type.Get();
        // Classes of one list mostly give a member the text the class before gave it.
        RecentValue& recent = recentOwn_[place];
        if (!recent.made || recent.typeWord != own.typeWord || recent.flags != own.flags ||
            std::strcmp(recent.text.c_str(), own.text) != 0) {
            // The source flag is true because own.text is what the value is made from; the same
            // characters may also be stored as a record's text, with a different result.
            CQX_StringPtr value = RememberedText({type, own.typeWord, own.flags, true, own.text}, [&] {
                VariableRecord record{};
                record.Name = own.name;
                record.TypeWord = own.typeWord;
                record.Flags = own.flags;
                // An attribute's value is made from its text alone: the system class's instance
                // given the text reads as an instance of the class would.
                RuntimeInstance* system = shared.system.get();
                if (attribute && qxvm::FillFreshValue(table, system, own.index, own.text))
                    return QXWS_InstanceValueText(table, system, own.index, record, type);
                // Variables, and attributes the system instance does not take, are read from an
                // instance of the class itself. Once made, it serves the remaining values and is
                // destroyed after the loop.
                if (instance == nullptr) instance = QXWS_MakeFreshInstance(table, id);
                return instance != nullptr ? QXWS_InstanceValueText(table, instance, own.index, record, type)
                                           : CQX_StringPtr();
            });
            recent.made = true;
            recent.typeWord = own.typeWord;
            recent.flags = own.flags;
            recent.text.assign(own.text);  // in the room the text before took
            recent.value = std::move(value);
        }
        take(place, recent.value.Get(), attribute);  // the scope's memo holds the text
    }
    if (instance != nullptr) QXVM_DestroyInstance(table, instance);
}

// The caller passes values with one element per member and receives borrowed pointers. On false,
// values and passOver are unchanged, and the texts have to be obtained another way.
bool CQXWS_UnmadeMemberList::FreshValueTexts(ClassTableRecord* table, TypeId id, const qxvm::FreshValues& fresh,
                                             std::vector<IQXVM_String*>& values, const QXWS_UnchangedFilter* filter,
                                             PassOver* passOver) const {
    if (g_unmadeMemo == nullptr || fresh.shared == nullptr) return false;
    SharedValues& shared = const_cast<SharedValues&>(SharedValuesOf(table, fresh));
    if (!shared.usable) return false;
    if (filter != nullptr && passOver != nullptr) *passOver = PassedOver(shared, *filter);
    // The shared texts go in first, so that the class's own values can replace them.
    for (size_t place = 0; place < values.size(); ++place) values[place] = shared.texts[place].Get();
    ForEachOwnValue(table, id, fresh, shared, [&](int place, IQXVM_String* value, bool attribute) {
        // An attribute's value is the only one its member is given; a variable's counts when it
        // has a text, as a later record's would.
        if (value != nullptr || attribute) values[place] = value;
    });
    return true;
}

// Gives only the members the filter does not pass over, one entry per place in rising order. With
// own values at places 2 and 5 that differ from the shared texts, and 1 and 5 in passed.kept, the
// result holds 1, 2 and 5.
bool CQXWS_UnmadeMemberList::VisitedFreshValueTexts(ClassTableRecord* table, TypeId id, const qxvm::FreshValues& fresh,
                                                    const QXWS_UnchangedFilter& filter,
                                                    std::vector<PlacedText>& visited) const {
    if (g_unmadeMemo == nullptr || fresh.shared == nullptr || filter.reference == nullptr) return false;
    SharedValues& shared = const_cast<SharedValues&>(SharedValuesOf(table, fresh));
    if (!shared.usable) return false;
    const Passed& passed = PassedFor(shared, filter);
    visited.clear();
    visited.reserve(fresh.own.size() + passed.kept.size());
    // The own values mostly come in place order, each place once: they are then in order as given.
    bool ordered = true;
    ForEachOwnValue(table, id, fresh, shared, [&](int place, IQXVM_String* value, bool attribute) {
        if (value == nullptr && !attribute) return;  // as FreshValueTexts: the text before stands
        if (ordered && (visited.empty() || visited.back().first < place)) {
            visited.emplace_back(place, value);
            return;
        }
        // For places 3, 7, 5 the 5 breaks the order. From then on each place is searched for
        // first, so a repeated one takes the later text and gets no second entry.
        ordered = false;
        auto given = std::find_if(visited.begin(), visited.end(), [&](const PlacedText& text) { return text.first == place; });
        if (given != visited.end()) given->second = value;
        else visited.emplace_back(place, value);
    });
    // Drops a value only when the filter passes the shared text and the value is that same string
    // object. An equal text in another object stays and is visited.
    std::erase_if(visited, [&](const PlacedText& text) {
        return passed.places[text.first] && text.second == shared.texts[text.first].Get();
    });
    // Places in passed.kept are distinct, so only the own entries before this mark have to be
    // checked for duplicates.
    const size_t own = visited.size();
    for (int place : passed.kept)
        if (std::none_of(visited.begin(), visited.begin() + long(own), [&](const PlacedText& text) { return text.first == place; }))
            visited.emplace_back(place, shared.texts[place].Get());
    // Erasing keeps the order, so sorting is needed only if the own values came out of order or
    // kept places were appended.
    if (!ordered || visited.size() > own)
        std::sort(visited.begin(), visited.end(), [](const PlacedText& a, const PlacedText& b) { return a.first < b.first; });
    return true;
}

CQX_IfacePtr<IQXWS_PropertyCollection> QXWS_ScopedClassType(IQXWS_ServiceContainer* container, TypeId id) {
    // Null means no scope is live or it holds no type for this pair; the caller then has to get
    // the type itself.
    if (g_unmadeMemo == nullptr) return {};
    auto found = g_unmadeMemo->classTypes.find({container, id});
    return found != g_unmadeMemo->classTypes.end() ? found->second.type : CQX_IfacePtr<IQXWS_PropertyCollection>();
}

void QXWS_KeepScopedClassType(IQXWS_ServiceContainer* container, TypeId id, IQXWS_PropertyCollection* type) {
    if (g_unmadeMemo == nullptr || type == nullptr) return;
    // The first type stored for a container and id stays until the scope ends; a later call for
    // the same pair changes nothing.
    g_unmadeMemo->classTypes.try_emplace({container, id}, CQXWS_UnmadeMemberScope::Memo::HeldClassType{
                                                              CQX_IfacePtr<IQXWS_ServiceContainer>(container),
                                                              CQX_IfacePtr<IQXWS_PropertyCollection>(type)});
}

CQXWS_UnmadeVisitRoom::CQXWS_UnmadeVisitRoom() {
    if (g_unmadeMemo == nullptr) return;
    // Moving the room out lets this visit reuse the storage of the last one. Here only fresh is
    // cleared; visited may still carry old entries until VisitedFreshValueTexts clears it.
    fresh = std::move(g_unmadeMemo->spareFresh);
    fresh.Clear();
    visited = std::move(g_unmadeMemo->spareVisited);
}

CQXWS_UnmadeVisitRoom::~CQXWS_UnmadeVisitRoom() {
    if (g_unmadeMemo == nullptr) return;
    g_unmadeMemo->spareFresh = std::move(fresh);
    g_unmadeMemo->spareVisited = std::move(visited);
}

// Scopes nest: an inner one starts with an empty memo and hides the outer one, so they have to end
// in the reverse order of their start.
CQXWS_UnmadeMemberScope::CQXWS_UnmadeMemberScope() : memo_(std::make_unique<Memo>()), previous_(g_unmadeMemo) {
    g_unmadeMemo = memo_.get();
}

// The pointer is restored before memo_ is destroyed, so code run by the releases does not find a
// memo that is being torn down. Lists and texts borrowed from this scope end here.
CQXWS_UnmadeMemberScope::~CQXWS_UnmadeMemberScope() { g_unmadeMemo = previous_; }
