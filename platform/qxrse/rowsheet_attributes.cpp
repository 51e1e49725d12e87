#include "platform/qxrse/rowsheet_attributes.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace qxrse {

namespace {

constexpr uint8_t kNamed = 255;  // the entry's name follows it, as written
constexpr size_t kLongestKnownName = 32;
constexpr size_t kEntryOverhead = 4;  // key, kind and two short lengths

// The names the engine knows, each once, in the order of first mention; a name's key is its
// place here.
const std::vector<std::string_view>& KnownNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> all;
        auto add = [&all](const auto& order) {
            for (std::string_view name : order)
                if (std::find(all.begin(), all.end(), name) == all.end()) all.push_back(name);
        };
        add(kSettingsOrder);
        add(kTableOrder);
        add(kColumnOrder);
        add(kBandOrder);
        add(kObjectOrder);
        add(kMoreKnownNames);
        return all;
    }();
    return names;
}

// The known names by hash, for a look-up reading one slot and comparing one name: a look-up
// happens at each Describe and Modify, so it costs no more than hashing the name once.
class KnownKeys {
public:
    KnownKeys() {
        slots_.fill(kNamed);
        for (size_t i = 0; i < KnownNames().size(); ++i) {
            size_t at = Hash(KnownNames()[i]);
            while (slots_[at] != kNamed) at = (at + 1) % slots_.size();
            slots_[at] = uint8_t(i);
        }
    }

    // The key of a name spelt in lower case; kNamed for others.
    uint8_t Find(std::string_view lower) const {
        for (size_t at = Hash(lower);; at = (at + 1) % slots_.size()) {
            if (slots_[at] == kNamed || KnownNames()[slots_[at]] == lower) return slots_[at];
        }
    }

private:
    static size_t Hash(std::string_view name) {
        size_t hash = 2166136261u;
        for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
        return hash % kSlots;
    }
    static constexpr size_t kSlots = 256;  // well over the known names, so that runs stay short

    std::array<uint8_t, kSlots> slots_;
};

// The key of a known name, in any case; kNamed for others.
uint8_t KeyOf(std::string_view name) {
    static const KnownKeys keys;
    if (name.size() > kLongestKnownName) return kNamed;
    if (std::none_of(name.begin(), name.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) return keys.Find(name);
    std::array<char, kLongestKnownName> lower{};
    std::transform(name.begin(), name.end(), lower.begin(), [](char c) { return char(std::tolower(static_cast<unsigned char>(c))); });
    return keys.Find(std::string_view(lower.data(), name.size()));
}

// A length in seven-bit groups, the last without its high bit.
void PutLength(std::string& out, size_t length) {
    for (; length >= 0x80; length >>= 7) out += char(0x80 | (length & 0x7F));
    out += char(length);
}

size_t LengthAt(const std::string& block, size_t& at) {
    size_t length = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(block[at++]);
        length |= size_t(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) return length;
    }
}

}  // namespace

Attributes::Attributes(std::initializer_list<Item> items) {
    for (const Item& item : items) Set(item.name, item.value);
}

Attributes::Attributes(const std::vector<Item>& items) {
    for (const Item& item : items) Set(item.name, item.value);
}

Attributes::Entry Attributes::EntryAt(size_t at) const {
    Entry entry;
    entry.begin = at;
    entry.key = static_cast<uint8_t>(block_[at++]);
    entry.kind = static_cast<Value::Kind>(block_[at++]);
    if (entry.key == kNamed) {
        const size_t length = LengthAt(block_, at);
        entry.name = std::string_view(block_).substr(at, length);
        at += length;
    }
    if (entry.kind == Value::Kind::List) {
        entry.list = LengthAt(block_, at);
    } else {
        const size_t length = LengthAt(block_, at);
        entry.text = std::string_view(block_).substr(at, length);
        at += length;
    }
    entry.end = at;
    return entry;
}

// The walk reads each entry's key and lengths alone, and decodes only the entry found.
std::optional<Attributes::Entry> Attributes::FindEntry(std::string_view name) const {
    const uint8_t key = KeyOf(name);
    const std::string_view block(block_);
    for (size_t at = 0; at < block.size();) {
        const auto entryKey = static_cast<uint8_t>(block[at]);
        const bool list = static_cast<Value::Kind>(block[at + 1]) == Value::Kind::List;
        size_t next = at + 2;
        if (entryKey == kNamed) {
            const size_t length = LengthAt(block_, next);
            if (SameName(block.substr(next, length), name)) return EntryAt(at);
            next += length;
        } else if (entryKey == key) {
            return EntryAt(at);
        }
        const size_t length = LengthAt(block_, next);  // a list's place, or the text's length
        at = list ? next : next + length;
    }
    return std::nullopt;
}

std::string_view Attributes::NameOf(const Entry& entry) { return entry.key == kNamed ? entry.name : KnownNames()[entry.key]; }

Value Attributes::ValueOf(const Entry& entry) const {
    if (entry.kind == Value::Kind::List) return lists_[entry.list];
    return {entry.kind, std::string(entry.text), {}};
}

std::optional<Value> Attributes::Find(std::string_view name) const {
    std::optional<Entry> entry = FindEntry(name);
    if (!entry) return std::nullopt;
    return ValueOf(*entry);
}

std::string_view Attributes::TextOf(std::string_view name) const {
    std::optional<Entry> entry = FindEntry(name);
    return entry ? entry->text : std::string_view();
}

bool Attributes::Has(std::string_view name) const { return FindEntry(name).has_value(); }

std::string Attributes::Encoded(std::string_view name, Value& value, size_t list) {
    // A known name is kept as its key only when spelt as the engine spells it, so that the name
    // reads back as it was written.
    uint8_t key = KeyOf(name);
    if (key != kNamed && KnownNames()[key] != name) key = kNamed;
    std::string bytes;
    bytes += char(key);
    bytes += char(value.kind);
    if (key == kNamed) {
        PutLength(bytes, name.size());
        bytes += name;
    }
    if (value.kind == Value::Kind::List) {
        PutLength(bytes, list);
        if (list == lists_.size()) lists_.push_back(std::move(value));
        else lists_[list] = std::move(value);
    } else {
        PutLength(bytes, value.text.size());
        bytes += value.text;
    }
    return bytes;
}

void Attributes::DropLooseLists() {
    std::vector<Item> items = Items();
    clear();
    for (Item& item : items) block_ += Encoded(item.name, item.value, lists_.size());
}

void Attributes::Set(std::string_view name, Value value) {
    std::optional<Entry> old = FindEntry(name);
    if (!old) {
        block_ += Encoded(name, value, lists_.size());
        return;
    }
    // The entry keeps its name's spelling and its place.
    const std::string spelling(NameOf(*old));
    const bool wasList = old->kind == Value::Kind::List;
    const size_t list = wasList ? old->list : lists_.size();
    block_.replace(old->begin, old->end - old->begin, Encoded(spelling, value, list));
    if (wasList && value.kind != Value::Kind::List) DropLooseLists();
}

void Attributes::SetAll(std::vector<Item>& items) {
    // Room for them all at once: an object's list is read once, and its block then comes right
    // after the object in memory.
    size_t room = block_.size();
    for (const Item& item : items) room += item.name.size() + item.value.text.size() + kEntryOverhead;
    block_.reserve(room);
    for (Item& item : items) Set(item.name, std::move(item.value));
}

void Attributes::clear() {
    block_.clear();
    lists_.clear();
}

std::vector<Item> Attributes::Items() const {
    std::vector<Item> items;
    for (size_t at = 0; at < block_.size();) {
        Entry entry = EntryAt(at);
        items.push_back({std::string(NameOf(entry)), ValueOf(entry)});
        at = entry.end;
    }
    return items;
}

}  // namespace qxrse
