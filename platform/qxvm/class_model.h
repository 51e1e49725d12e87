// The model behind the run-time class table: the system group built from the catalogue, the
// user groups with their classes, and the rules that every query answers from. Owned by the
// ClassTableRecord; the C operations of class_queries.h, routines.h and instances.h read it.
#pragma once

#include "platform/qxvm/catalog/catalog.h"
#include "platform/qxvm/class_name_index.h"
#include "platform/qxvm/class_table.h"
#include "platform/qxvm/class_word_index.h"
#include "platform/qxvm/compiled_sources.h"
#include "platform/qxvm/folded_name.h"
#include "platform/qxvm/shared_text.h"
#include "platform/qxvm/short_text.h"
#include "platform/qxvm/source_order.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

struct AttributeTemplate;

namespace qxvm {

// Variable flags of the variable record (the byte at offset 34).
constexpr BYTE kVarConstant = 0x01, kVarIndirect = 0x02, kVarInherited = 0x10, kVarHidden = 0x20,
               kVarInstance = 0x40;
constexpr WORD kFlagArray = 0x2000;
constexpr WORD kFlagEnumKind = 1 << 10;  // kind bits 10-12 = 1: an enumerated type

// Name-value descriptors of a class or a variable (qx_nvo = "true" …), in the order first set.
using Descriptors = std::vector<std::pair<std::string, std::string>>;

// What a rare part reads as while it is not made: an empty part.
template <typename Part>
struct EmptyPart {
    static const Part& Read() { return kNone; }
    static inline const Part kNone{};
};

// A part of a record that most records leave as it starts (empty, or Unmade::Read()), kept out of
// line: made (a copy of how it starts) when first reached through a record that may change,
// copied with its record, read as it starts while never made.
template <typename Part, typename Unmade = EmptyPart<Part>>
class RarePart {
public:
    RarePart() = default;
    RarePart(const RarePart& other) : part_(other.part_ ? std::make_unique<Part>(*other.part_) : nullptr) {}
    RarePart(RarePart&&) noexcept = default;
    RarePart& operator=(const RarePart& other) {
        if (this != &other) part_ = other.part_ ? std::make_unique<Part>(*other.part_) : nullptr;
        return *this;
    }
    RarePart& operator=(RarePart&&) noexcept = default;

    Part* operator->() {
        if (!part_) part_ = std::make_unique<Part>(Unmade::Read());
        return part_.get();
    }
    Part& operator*() { return *operator->(); }
    const Part* operator->() const { return &Read(); }
    // The part as it is, without making it.
    const Part& Read() const { return part_ ? *part_ : Unmade::Read(); }
    explicit operator bool() const { return part_ != nullptr; }  // made
    void reset() { part_.reset(); }

private:
    std::unique_ptr<Part> part_;
};

// A list that most records leave as it starts (empty, or Unmade::Read()), kept out of line:
// read as it starts while never made, made when first changed (through one of the changing calls
// or Made), copied with its record. Reading a record through a non-const path makes nothing: a
// list that starts with elements has no changing walk or index (its walks and reads are const),
// so that only a change makes it.
template <typename T, typename Unmade = EmptyPart<std::vector<T>>>
class RareList {
public:
    using List = std::vector<T>;
    using value_type = T;
    using iterator = typename List::iterator;
    using const_iterator = typename List::const_iterator;
    static constexpr bool kStartsEmpty = std::is_same_v<Unmade, EmptyPart<List>>;

    RareList() = default;
    RareList(List list) {
        if (!list.empty() || !kStartsEmpty) *part_ = std::move(list);
    }

    const List& Read() const { return part_.Read(); }
    operator const List&() const { return Read(); }
    List& Made() { return *part_; }

    size_t size() const { return Read().size(); }
    bool empty() const { return Read().empty(); }
    const T& operator[](size_t index) const { return Read()[index]; }
    T& operator[](size_t index)
        requires kStartsEmpty
    {
        return Made()[index];
    }
    const T& back() const { return Read().back(); }
    T& back()
        requires kStartsEmpty
    {
        return Made().back();
    }
    // An empty list's iterators are value-initialized ones, equal to each other.
    iterator begin()
        requires kStartsEmpty
    {
        return part_ ? Made().begin() : iterator();
    }
    iterator end()
        requires kStartsEmpty
    {
        return part_ ? Made().end() : iterator();
    }
    const_iterator begin() const { return Read().begin(); }
    const_iterator end() const { return Read().end(); }

    void push_back(const T& value) { Made().push_back(value); }
    void push_back(T&& value) { Made().push_back(std::move(value)); }
    template <typename... Args>
    T& emplace_back(Args&&... args) {
        return Made().emplace_back(std::forward<Args>(args)...);
    }
    void reserve(size_t count) {
        if (count > 0) Made().reserve(count);
    }
    void resize(size_t count) {
        if (count > 0 || part_) Made().resize(count);
    }
    void clear() { part_.reset(); }  // back to how it starts
    iterator insert(const_iterator at, T value)
        requires kStartsEmpty
    {
        return Made().insert(at, std::move(value));
    }
    iterator erase(const_iterator at)
        requires kStartsEmpty
    {
        return Made().erase(at);
    }
    template <typename Matches>
    void EraseIf(Matches matches) {
        if (part_) std::erase_if(Made(), matches);
    }

private:
    RarePart<List, Unmade> part_;
};

// What few variables have: an initial value and descriptors.
struct VariableExtras {
    std::string value;   // initial value as text
    std::string bounds;  // an array's bounds as declared ("[10]", "[1 to 5]"); empty: unbounded
    Descriptors descriptors;
};

// One variable or attribute: a system attribute, an instance, shared or global variable, or a
// structure member.
struct Variable {
    ShortText name;
    ShortText typeName;
    WORD typeWord = QXVM_TYPE_STRING;
    WORD flags = 0;      // kind bits and kFlagArray
    BYTE varFlags = 0;   // kVar… bits
    BYTE access = 0, writeAccess = 0, readAccess = 0;  // 0 public, 1 private, 2 protected
    RarePart<VariableExtras> extras;

    const std::string& Value() const { return extras.Read().value; }  // "" for none
    void SetValue(std::string_view text) {
        if (!text.empty() || !Value().empty()) extras->value = text;
    }
    const std::string& Bounds() const { return extras.Read().bounds; }
    void SetBounds(std::string_view text) {
        if (!text.empty() || !Bounds().empty()) extras->bounds = text;
    }
    const Descriptors& DescriptorList() const { return extras.Read().descriptors; }
};

// A variable kept elsewhere, with the flags it has in a class's member list.
struct MemberRef {
    const Variable* variable;
    BYTE varFlags;
};

struct Argument {
    std::string name;
    std::string typeName;
    DWORD passKind = 0;
    std::string bounds;  // array bounds suffix, empty when none
};

// What a routine declares beyond its name: the events every class has (create, destroy) declare
// nothing more.
struct RoutineDeclaration {
    std::string returnType;  // empty: none
    std::string eventIdText;
    std::vector<Argument> arguments;
    std::vector<std::string> throws;
    std::string declText;
};

struct Routine {
    std::string name;
    RarePart<RoutineDeclaration> declared;
    WORD access = 0;  // 0 public, 1 private, 2 protected, 3 system (a word keeps the record at 48 bytes)
    WORD number = 0;
    WORD eventCode = 0xFFFF;
    bool isEvent = true;
    bool external = false;

    // The arguments' pass kinds, types and bounds, which a call of the routine depends on.
    std::string ArgumentSignature() const {
        std::string signature;
        for (const Argument& a : declared.Read().arguments) signature += std::to_string(a.passKind) + ' ' + a.typeName + a.bounds + ',';
        return signature;
    }
};

// The routines every class starts with, create (0) and destroy (1): one list that the classes
// that gain no other routine share.
struct EveryClassEvents {
    static const std::vector<Routine>& Read() { return kEvents; }
    static inline const std::vector<Routine> kEvents = [] {
        std::vector<Routine> made(2);
        made[0].name = "create";
        made[1].name = "destroy";
        made[1].number = 1;
        return made;
    }();
};
using RoutineList = RareList<Routine, EveryClassEvents>;

// The declaration sections of a class or group: the texts handed over after a compile, by
// section, and the last text answered (it lives until the next answer for that holder).
struct SectionTexts {
    std::map<int, std::string> handed;
    std::string answer;
};

// The object source texts handed over for a class (source_handover.h): its type block and its
// create and destroy scripts; none until handed, and a null text clears one again. They are
// kept one after another in one block that copies share: one of their own, sized to them, or
// the one a compile made of the entry text it read them from, which many classes view. There a
// type block may be kept spliced: the run of bytes it begins with and the run it ends with are read from
// elsewhere in the block (its first line as the forward section declares it, the lines it
// ends with as an earlier class of its ancestor ends), and the block holds its own bytes alone;
// the first read lays the parts out whole in a block of their own.
class HandedSource {
public:
    enum Part { kDeclaration, kCreate, kDestroy, kParts };
    using Views = std::array<std::optional<std::string_view>, kParts>;
    using Sizes = std::array<uint32_t, kParts>;
    // Where a spliced type block's first and last bytes lie in the block, written before its own.
    struct Splice {
        uint32_t headAt = 0, headSize = 0, tailAt = 0, tailSize = 0;
    };
    static constexpr size_t kMostViewed = (size_t(1) << 27) - 1;  // the last byte begin_ can name

    // The parts with a bit in `present` (the others none), each with room for that many bytes,
    // to be written through Room before they are read.
    static HandedSource Sized(uint8_t present, const Sizes& sizes) {
        HandedSource made;
        made.block_ = SharedBytes::Sized(made.Place(present, 0, sizes));
        return made;
    }
    // The parts with a bit in `present`, of those sizes, side by side in that order from `begin`
    // in the text, which they share (copied out past the first kMostViewed bytes of a text). A
    // spliced declaration (its Splice and own bytes, WriteSpliced) and the runs it names lie
    // within the first kMostViewed bytes.
    static HandedSource Viewing(const SharedBytes& text, uint8_t present, size_t begin, const Sizes& sizes, bool spliced = false) {
        size_t size = 0;
        for (int part = 0; part < kParts; ++part)
            if (present & (1u << part)) size += sizes[part];
        if (begin + size > kMostViewed) {
            HandedSource made = Sized(present, sizes);
            if (size > 0) std::memcpy(made.Room(kDeclaration), text.data() + begin, size);
            return made;
        }
        HandedSource made;
        made.block_ = text;
        made.Place(present, uint32_t(begin), sizes);
        made.viewed_ = true;
        made.spliced_ = spliced;
        return made;
    }
    // The bytes a spliced declaration of that many own bytes takes in the block.
    static size_t SplicedSize(size_t own) { return sizeof(Splice) + own; }
    // Writes a spliced declaration at out; answers the byte after it. The own bytes may lie
    // where it is written (they are moved first).
    static char* WriteSpliced(char* out, const Splice& splice, std::string_view own) {
        if (!own.empty()) std::memmove(out + sizeof splice, own.data(), own.size());
        std::memcpy(out, &splice, sizeof splice);
        return out + sizeof splice + own.size();
    }
    // Where the part's bytes begin, in a block of its own.
    char* Room(Part part) {
        char* bytes = block_.Writable();
        return bytes == nullptr ? nullptr : bytes + Begin(part);
    }

    // The part's text, which holds until the next change: a spliced declaration is first laid
    // out whole (the scripts are never spliced, and are read where they lie).
    std::optional<std::string_view> Get(Part part) {
        if (spliced_ && part == kDeclaration) Unsplice();
        return Read(part);
    }
    bool Spliced() const { return spliced_; }
    void Set(Part part, std::optional<std::string_view> text) {
        Views texts;
        texts[part] = text;
        Set(uint8_t(1u << part), texts);
    }
    // Sets the parts with a bit in `given` at once (each none or its text, which may be a view of
    // the block itself), keeping the others: the block is written once, in place when it is the
    // source's own (not a text it views, which would stay whole for it), has no other holder,
    // keeps its size and holds that one part alone.
    void Set(uint8_t given, const Views& texts) {
        if (spliced_ && (present_ & ~given & (1u << kDeclaration))) Unsplice();
        Views kept;
        uint8_t present = 0;
        Sizes sizes{};
        uint32_t size = 0;
        for (int each = 0; each < kParts; ++each) {
            kept[each] = given & (1u << each) ? texts[each] : Read(Part(each));
            if (!kept[each]) continue;
            present |= uint8_t(1u << each);
            size += sizes[each] = uint32_t(kept[each]->size());
        }
        const bool inPlace =
            !viewed_ && present == present_ && std::popcount(present) <= 1 && size == Size() && block_.Holders() <= 1;
        HandedSource made = inPlace ? std::move(*this) : Sized(present, sizes);
        for (int each = 0; each < kParts; ++each)
            if (kept[each] && !kept[each]->empty()) std::memmove(made.Room(Part(each)), kept[each]->data(), kept[each]->size());
        *this = std::move(made);
    }

private:
    uint32_t Begin(Part part) const { return part == 0 ? begin_ : ends_[part - 1]; }
    uint32_t Size() const { return ends_[kParts - 1] - begin_; }
    // The part's bytes as the block holds them (a spliced declaration's Splice and own bytes).
    std::optional<std::string_view> Read(Part part) const {
        if ((present_ & (1u << part)) == 0) return std::nullopt;
        const uint32_t begin = Begin(part);
        return begin == ends_[part] ? std::string_view() : std::string_view(block_.data() + begin, ends_[part] - begin);
    }
    // Lays the parts out whole in a block of their own.
    void Unsplice() {
        const char* bytes = block_.data();
        Splice splice;
        std::memcpy(&splice, bytes + begin_, sizeof splice);
        const std::string_view own = Read(kDeclaration)->substr(sizeof splice);
        Sizes sizes{};
        for (int part = kCreate; part < kParts; ++part) sizes[part] = ends_[part] - Begin(Part(part));
        sizes[kDeclaration] = uint32_t(splice.headSize + own.size() + splice.tailSize);
        HandedSource made = Sized(present_, sizes);
        char* out = made.Room(kDeclaration);
        out = std::copy_n(bytes + splice.headAt, splice.headSize, out);
        out = std::copy(own.begin(), own.end(), out);
        std::copy_n(bytes + splice.tailAt, splice.tailSize, out);
        for (int part = kCreate; part < kParts; ++part)
            if (sizes[part] > 0) std::memcpy(made.Room(Part(part)), bytes + Begin(Part(part)), sizes[part]);
        *this = std::move(made);
    }
    // Lays the parts out from `begin`; answers their size in all.
    uint32_t Place(uint8_t present, uint32_t begin, const Sizes& sizes) {
        uint32_t end = begin;
        for (int part = 0; part < kParts; ++part) {
            if (present & (1u << part)) end += sizes[part];
            ends_[part] = end;
        }
        begin_ = begin;
        present_ = present;
        spliced_ = 0;
        return end - begin;
    }

    SharedBytes block_;           // none while every part is none or empty
    uint32_t begin_ : 27 = 0;     // where the first part begins in the block
    uint32_t viewed_ : 1 = 0;     // the block is a text that other sources may view too
    uint32_t present_ : 3 = 0;    // a bit for each part that was handed a text
    uint32_t spliced_ : 1 = 0;    // the declaration is kept spliced
    uint32_t ends_[kParts] = {};  // where each part ends in the block
};

// Lengths as the packed blocks below write them: 7 bits a byte, low bits first, the high bit
// marking a further byte.
inline size_t LengthBytes(size_t length) {
    size_t bytes = 1;
    for (; length >= 0x80; length >>= 7) ++bytes;
    return bytes;
}
// Writes the length at out, which has room for it; answers the byte after it.
inline char* PutLength(char* out, size_t length) {
    for (;; length >>= 7) {
        *out++ = char(length < 0x80 ? length : (length & 0x7F) | 0x80);
        if (length < 0x80) return out;
    }
}
// Reads the length at `at`, which it moves past it.
inline size_t ReadLength(const char*& at) {
    size_t length = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(*at++);
        length |= size_t(byte & 0x7F) << shift;
        if (byte < 0x80) return length;
    }
}

// A block of bytes of its size alone, one pointer where it is kept: its length, then its bytes;
// nothing while empty.
class PackedBlock {
public:
    PackedBlock() = default;
    PackedBlock(const PackedBlock& other) { assign(other.data(), other.size()); }
    PackedBlock(PackedBlock&&) noexcept = default;
    PackedBlock& operator=(const PackedBlock& other) {
        if (this != &other) assign(other.data(), other.size());
        return *this;
    }
    PackedBlock& operator=(PackedBlock&&) noexcept = default;

    const char* data() const {
        const char* at = block_.get();
        if (at != nullptr) ReadLength(at);
        return at;
    }
    char* data() { return const_cast<char*>(std::as_const(*this).data()); }  // the block is its own
    size_t size() const {
        const char* at = block_.get();
        return at == nullptr ? 0 : ReadLength(at);
    }
    // Its bytes, their length read once.
    operator std::string_view() const {
        const char* at = block_.get();
        if (at == nullptr) return {};
        const size_t size = ReadLength(at);
        return {at, size};
    }
    bool empty() const { return !block_; }
    void clear() { block_.reset(); }
    void assign(const char* bytes, size_t size) {
        PackedBlock made = Sized(size);
        if (size > 0) std::memcpy(made.data(), bytes, size);
        *this = std::move(made);
    }
    // Keeps the bytes there are up to the new size; the bytes past them are to be written.
    void resize(size_t size) {
        PackedBlock made = Sized(size);
        if (const size_t kept = std::min(size, this->size()); kept > 0) std::memcpy(made.data(), data(), kept);
        *this = std::move(made);
    }

private:
    static PackedBlock Sized(size_t size) {
        PackedBlock made;
        if (size == 0) return made;
        made.block_ = std::make_unique_for_overwrite<char[]>(LengthBytes(size) + size);
        PutLength(made.block_.get(), size);
        return made;
    }
    std::unique_ptr<char[]> block_;
};

// The attribute names of the system classes, each once, by number: a property value names its
// member by number when it has one of these names (most do).
struct AttributeNames {
    // The number of the name, or -1 when it is not one of them.
    static int NumberOf(std::string_view name);
    // Each followed by a NUL.
    static const std::vector<std::string_view>& ByNumber();
};

// Property values, in the order given: each a name and a value text, kept in one block (Block:
// std::string where they are gathered, PackedBlock where a class keeps them, as a class holds a
// few short ones). A text is its length (as LengthBytes counts it), its bytes and a NUL; a name
// is one number as LengthBytes counts it: twice the number of an attribute name (AttributeNames)
// plus one, or else twice its length, followed by its bytes and a NUL.
template <typename Block>
class BasicPropertyValues {
public:
    // Both texts are followed by a NUL (data() may be read as a C string when the text holds
    // none); valid until the next change.
    struct Value {
        std::string_view name, text;
    };
    class Iterator {
    public:
        Iterator() = default;
        explicit Iterator(const char* at) : at_(at) {}
        Value operator*() const {
            const char* next = at_;
            std::string_view name = ReadName(next);
            return {name, Read(next)};
        }
        Iterator& operator++() {
            at_ = Next(at_);
            return *this;
        }
        // The name's number (AttributeNames), or -1 for a name kept as its bytes.
        int NameNumber() const {
            const char* at = at_;
            const size_t number = ReadLength(at);
            return (number & 1) != 0 ? int(number >> 1) : -1;
        }
        // The value with its name's number (as NameNumber), the iterator moved past it: its bytes
        // read once.
        Value Take(int& number) {
            number = NameNumber();
            const std::string_view name = ReadName(at_);
            return {name, Read(at_)};
        }
        bool operator==(const Iterator& other) const { return at_ == other.at_; }

    private:
        friend class BasicPropertyValues;
        const char* at_ = nullptr;
    };

    BasicPropertyValues() = default;
    // The values of another kind of block, in a block of their size.
    template <typename Other>
    explicit BasicPropertyValues(const BasicPropertyValues<Other>& other) {
        block_.assign(other.Bytes().data(), other.Bytes().size());
    }

    Iterator begin() const { return Iterator(block_.data()); }
    Iterator end() const {
        const std::string_view bytes = Bytes();
        return Iterator(bytes.data() + bytes.size());
    }
    bool empty() const { return block_.empty(); }
    size_t size() const {
        size_t count = 0;
        for (Iterator at = begin(), last = end(); at != last; ++at) ++count;
        return count;
    }
    void clear() { block_.clear(); }
    std::string_view Bytes() const { return block_; }
    template <typename Other>
    bool operator==(const BasicPropertyValues<Other>& other) const {
        return Bytes() == other.Bytes();
    }
    // The texts may be views of this block's own values.
    void Add(std::string_view name, std::string_view text) { Add(name, AttributeNames::NumberOf(name), text); }
    // The same, for a name whose number (AttributeNames::NumberOf) the caller knows.
    void Add(std::string_view name, int number, std::string_view text) {
        if (Inside(name) || Inside(text)) {
            const std::string ownName(name), ownText(text);
            Add(ownName, number, ownText);
            return;
        }
        const size_t at = block_.size();
        block_.resize(at + NameSize(name, number) + Size(text));
        Put(PutName(block_.data() + at, name, number), text);
    }
    // Removes every value whose name matches.
    template <typename Matches>
    void RemoveIf(Matches matches) {
        size_t keptBytes = 0;
        bool any = false;
        for (Iterator at = begin(), last = end(); at != last; ++at) {
            if (matches((*at).name)) any = true;
            else keptBytes += size_t(Next(at.at_) - at.at_);
        }
        if (!any) return;
        Block kept;
        kept.resize(keptBytes);
        char* out = kept.data();
        for (Iterator at = begin(), last = end(); at != last; ++at)
            if (!matches((*at).name)) out = std::copy(at.at_, Next(at.at_), out);
        block_ = std::move(kept);
    }

private:
    bool Inside(std::string_view text) const {
        const auto at = reinterpret_cast<uintptr_t>(text.data()), first = reinterpret_cast<uintptr_t>(block_.data());
        return block_.size() > 0 && at >= first && at < first + block_.size();
    }
    // The bytes a text takes: its length, its bytes and a NUL.
    static size_t Size(std::string_view text) { return LengthBytes(text.size()) + text.size() + 1; }
    static size_t NameSize(std::string_view name, int number) {
        return number >= 0 ? LengthBytes(size_t(number) * 2 + 1) : LengthBytes(name.size() * 2) + name.size() + 1;
    }
    // Writes the text at out, which has room for it; answers the byte after it.
    static char* Put(char* out, std::string_view text) {
        out = PutLength(out, text.size());
        if (!text.empty()) std::memcpy(out, text.data(), text.size());
        out += text.size();
        *out++ = '\0';
        return out;
    }
    static char* PutName(char* out, std::string_view name, int number) {
        if (number >= 0) return PutLength(out, size_t(number) * 2 + 1);
        out = PutLength(out, name.size() * 2);
        if (!name.empty()) std::memcpy(out, name.data(), name.size());
        out += name.size();
        *out++ = '\0';
        return out;
    }
    static std::string_view Read(const char*& at) {
        const size_t length = ReadLength(at);
        std::string_view text(at, length);
        at += length + 1;
        return text;
    }
    static std::string_view ReadName(const char*& at) {
        const size_t number = ReadLength(at);
        if (number & 1) return AttributeNames::ByNumber()[number >> 1];
        std::string_view name(at, number >> 1);
        at += name.size() + 1;
        return name;
    }
    // The value after the one at `at`.
    static const char* Next(const char* at) {
        if (const size_t number = ReadLength(at); (number & 1) == 0) at += (number >> 1) + 1;
        Read(at);
        return at;
    }

    Block block_;
};
using PropertyValues = BasicPropertyValues<PackedBlock>;

// What few classes have (a group's main class mostly).
struct ClassExtras {
    Descriptors descriptors;  // its own; a class also has every ancestor's
    SectionTexts sections;    // global variables, instance variables, external functions
    std::map<WORD, std::string> scripts;  // by routine number
    // The event's argument list (as its declaring class declared it) each script was stored against.
    std::map<WORD, std::string> scriptArguments;
    WORD lastScripted = 0xFFFF;           // the event whose script was stored last
    std::vector<WORD> controls;           // class words of the nested controls, in control order
};

// The small fields come first, side by side, so that the record has no padding; the event scripts and
// the nested controls, which few classes have, are among the extras (a class record is kept for
// every control of a window).
struct ClassRecord {
    TypeId id = QXVM_NONE_ID;
    TypeId ancestor = QXVM_NONE_ID;
    TypeId outer = QXVM_NONE_ID;
    WORD typeCode = 0;                 // a system class's own code; user classes answer their system ancestor's
    WORD controlArray = 0xFFFF;
    WORD highestNumber = 1;            // the highest routine number it ever gave; never lowered
    WORD lastMade = 0xFFFF;            // the number of the routine it gained last
    bool abstract = false;
    bool autoInstantiate = false;      // its own AutoInstantiate; descendants inherit it
    ShortText name;
    RareList<Variable> attributes;     // system classes: dense, by attribute index
    RareList<Variable> variables;      // user classes: own instance variables; structures: members
    PropertyValues overrides;
    RoutineList routines;              // own: [0] create, [1] destroy, then the new ones
    RarePart<ClassExtras> extras;
    HandedSource source;

    const std::map<WORD, std::string>& Scripts() const { return extras.Read().scripts; }
    const std::vector<WORD>& Controls() const { return extras.Read().controls; }
    // Removes the script of that routine number; false when there was none.
    bool EraseScript(WORD number) { return extras && (extras->scriptArguments.erase(number), extras->scripts.erase(number) != 0); }
};
static_assert(sizeof(ClassRecord) <= 104, "a class record takes a larger heap block");

struct GroupLock {
    DWORD_PTR owner;
    bool write;
    bool frameOwner;  // the owner is a painter frame window: the lock ends with the window
};

struct Group {
    WORD word = QXVM_NO_GROUP;
    std::string name;
    std::string library;
    WORD typeCode = 0;
    // Owned by class word; removed classes are erased. Classes are added, renamed and removed
    // through ClassModel only, which keeps the index of class words by name with them (the
    // index keeps a copy of each name).
    ClassWordIndex classes;
    ClassNameIndex byName;
    // Class words are never reused: a group makes at most kMostClasses classes.
    static constexpr WORD kFirstClassWord = 0x8000;
    static constexpr int kMostClasses = QXVM_CLASS_NONE - kFirstClassWord;
    WORD nextClassWord = kFirstClassWord;
    std::vector<Variable> shared;
    SectionTexts sections;  // shared variables
    std::vector<GroupLock> locks;
    std::optional<SharedText> forwardSource;  // the forward section handed over
    // The global variables its source declares ("global CLASS NAME"): class and name.
    std::vector<std::pair<std::string, std::string>> globalVariables;
    SourceOrder sourceOrder;                   // class words in the order their first text came
    // The whole text its classes were last compiled from; none once a part was compiled alone.
    std::optional<CompiledSource> compiledFrom;
};

class ClassModel {
public:
    ClassModel();

    // Inline: the run-time asks for classes by id all the time.
    ClassRecord* Find(TypeId id) {
        Group* group = FindGroup(QXVM_GroupWord(id));
        return group == nullptr ? nullptr : group->classes.Find(QXVM_ClassWord(id));
    }
    Group* FindGroup(WORD word) {
        if (word == QXVM_SYSTEM_GROUP) return &system_;
        if (word == QXVM_NO_GROUP || word > groups_.size()) return nullptr;
        return groups_[word - 1].get();
    }
    ClassRecord* FindInGroup(WORD group, const char* name);  // exact name
    TypeId FindIdInGroup(WORD group, const char* name);      // the same, without reading the record
    // The class of the name ignoring case (the lowest class word of those there are).
    ClassRecord* FindInGroupIgnoringCase(WORD group, const char* name);
    ClassRecord* SystemClass(WORD typeCode);
    const catalog::EnumDef* FindEnum(WORD classWord) const;
    const catalog::EnumDef* FindEnumNamed(const char* name) const;  // ignoring case
    // The live groups of a name, ignoring case, lowest word first.
    std::vector<Group*> GroupsNamed(const char* name);

    // Groups and classes. Names must be 1 to 40 characters; a refused name answers null.
    Group* MakeGroup(const char* library, const char* name, WORD typeCode);
    void DropGroup(WORD word);
    ClassRecord* MakeClass(Group& group, const char* name, TypeId ancestor, TypeId outer);
    // Gives a descendant of a user class (in the group) a class of its own for each control its
    // ancestor holds, nested as the ancestor's are, each derived from the ancestor's control of
    // its name, and answers their class words in the ancestor's control order. A class the group
    // has of that name is kept when it derives from that control; one that does not hides it.
    std::vector<WORD> InheritControls(Group& group, TypeId descendant);
    // Brings a descendant held since before its ancestor changed up to date: a class of its own
    // for each control the ancestor has now, listed before its own controls.
    void RefreshInheritedControls(Group& group, ClassRecord& descendant);
    // Room for that many classes in all in the group's indexes, before it gains many.
    void ReserveClasses(Group& group, size_t classes);
    // Puts a made record (a copy of another group's class, its id already in this group) in.
    ClassRecord* AdoptClass(Group& group, std::unique_ptr<ClassRecord> record);
    void RenameClass(ClassRecord& record, const char* name);
    void RenameGroup(Group& group, const char* name);
    void RemoveClass(TypeId id);
    std::vector<Group*> Groups();

    // The class chain and what it gives.
    ClassRecord* Ancestor(const ClassRecord& record);
    ClassRecord* SystemAncestor(ClassRecord& record);  // the record itself for a system class
    bool DerivesFrom(ClassRecord& record, WORD typeCode);
    // A class that a window, tab or user object lists among its controls: a drag control or a
    // drawn shape (line, oval, rectangle, round rectangle).
    bool IsPlacedControl(ClassRecord& record);
    std::vector<Variable> MemberVariables(ClassRecord& record);  // attributes, then instance variables root first
    // MemberVariables' members where they are kept, each with the variable flags it has there.
    std::vector<MemberRef> MemberRefs(ClassRecord& record);
    // start(count), then visit(MemberRef) for each of MemberRefs' count members, in its order,
    // without the list.
    template <typename Start, typename Visit>
    void ForEachMember(ClassRecord& record, Start start, Visit visit) {
        const std::vector<ClassRecord*> chain = UserChain(record);
        ClassRecord* system = SystemAncestor(record);
        const bool attributes = system != nullptr && system->typeCode != QXVM_CLASS_STRUCTURE;
        size_t count = attributes ? system->attributes.size() : 0;
        for (ClassRecord* owner : chain) count += owner->variables.size();
        start(count);
        if (attributes)
            for (const Variable& attribute : system->attributes)
                visit(MemberRef{&attribute, BYTE(chain.empty() ? attribute.varFlags : attribute.varFlags | kVarInherited)});
        for (ClassRecord* owner : chain)
            for (const Variable& variable : owner->variables)
                visit(MemberRef{&variable, BYTE(owner != &record ? variable.varFlags | kVarInherited : variable.varFlags)});
    }
    // The instance variables of MemberVariables alone (those of the user classes of the chain).
    // Answered in variables, which is left empty (and allocates nothing) when the chain declares none.
    void ChainVariables(ClassRecord& record, std::span<ClassRecord* const> chain, std::vector<Variable>& variables);
    // The index-th of MemberVariables' members that counts (by counts(variable), which looks at
    // what a variable is given when it is added, its name), without copying the list; null past
    // the last. The members that count are kept for the class last asked about, while its chain
    // and each of its variable lists stay where they were, so that asking for each in turn is
    // not quadratic.
    const Variable* NthMemberVariable(ClassRecord& record, size_t index, bool (*counts)(const Variable&));
    std::vector<ClassRecord*> UserChain(ClassRecord& record);    // the user classes of the chain, root first
    Descriptors ChainDescriptors(ClassRecord& record);           // root first, a descendant's value winning
    bool ChainHasDescriptors(ClassRecord& record);               // whether ChainDescriptors gives any

    // Routines: numbers are shared along the chain (see class_model.cpp).
    const Routine* FindRoutine(ClassRecord& record, WORD number, ClassRecord** declaring = nullptr);
    const Routine* FindRoutineByName(ClassRecord& record, const char* name, ClassRecord** declaring = nullptr);
    // The routine found (one of the declaring class's own) as it may be changed: the class's
    // own list is made first.
    static Routine& Changeable(ClassRecord& declaring, const Routine& found);
    std::vector<WORD> OwnRoutines(const ClassRecord& record, bool events);
    WORD AddRoutine(ClassRecord& record, Routine routine);  // its number, 0xFFFF when none is left
    bool RemoveRoutine(ClassRecord& record, WORD number);    // an own routine other than create and destroy

    std::vector<Variable> globals;
    // What the instances of each system class start from (those of its user classes too), made by
    // instances.cpp when the first is made: by the system class's word.
    std::map<WORD, std::shared_ptr<const ::AttributeTemplate>> attributeTemplates;
    std::vector<std::string> libraryList;  // the application's library search list
    int surfaceNesting = 0;  // open brackets of painted-object builds (QXVM_SurfOp5591/5592)
    DWORD modeWord = 0;      // the table's working mode (QXVM_ClassOp2240)

private:
    // Where a class's member list comes from: each list of variables of its chain (the system
    // attributes first), with the place and length it had.
    struct MemberSource {
        const std::vector<Variable>* list;
        const Variable* data;
        size_t size;
        bool operator==(const MemberSource&) const = default;
    };
    void MemberSources(ClassRecord& record, std::vector<MemberSource>& sources);
    struct CountedMembers {
        const ClassRecord* record = nullptr;
        bool (*counts)(const Variable&) = nullptr;
        std::vector<MemberSource> sources;
        std::vector<const Variable*> members;
    };

    ClassRecord* InheritedControlSource(ClassRecord& descendant);  // whose controls it inherits, or null
    void LoadSystemGroup();
    WORD HighestNumber(ClassRecord& record);  // of its chain and of every class derived from it
    Group system_;
    std::vector<std::unique_ptr<Group>> groups_;  // index = group word - 1; null once dropped
    std::unordered_map<std::string, std::vector<WORD>> groupsByName_;  // folded name: live group words, lowest first
    std::unordered_map<WORD, const catalog::EnumDef*> enumsByWord_;
    std::unordered_map<std::string, const catalog::EnumDef*> enumsByName_;  // folded; the first of a name
    CountedMembers counted_;  // NthMemberVariable's, for the class last asked about
    std::vector<MemberSource> sourcesAsked_;  // the sources of the class it is asked about
};

bool ValidName(const char* name);
void SetDescriptor(Descriptors& descriptors, const std::string& name, const std::string& value);
// Never null for a table made by QXVM_CreateClassTable.
inline ClassModel& ModelOf(ClassTableRecord* table) { return *table->Model; }

}  // namespace qxvm
