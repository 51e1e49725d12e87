// The model behind the run-time class table: the system group built from the catalogue, the
// user groups with their classes, and the rules that every query answers from. Owned by the
// ClassTableRecord; the C operations of class_queries.h, routines.h and instances.h read it.
#pragma once

#include "platform/qxvm/catalog/catalog.h"
#include "platform/qxvm/class_name_index.h"
#include "platform/qxvm/class_table.h"
#include "platform/qxvm/class_word_index.h"
#include "platform/qxvm/folded_name.h"
#include "platform/qxvm/source_order.h"
#include "platform/qxvm/word_map.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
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

// A part of a record that most records leave empty, kept out of line: made when first reached
// through a record that may change, copied with its record, read as empty while never made.
template <typename Part>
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
        if (!part_) part_ = std::make_unique<Part>();
        return part_.get();
    }
    Part& operator*() { return *operator->(); }
    const Part* operator->() const { return &Read(); }
    // The part as it is, without making it.
    const Part& Read() const { return part_ ? *part_ : kNone; }
    explicit operator bool() const { return part_ != nullptr; }  // made
    void reset() { part_.reset(); }

private:
    static inline const Part kNone{};
    std::unique_ptr<Part> part_;
};

// A list that most records leave empty, kept out of line: read as an empty list while never
// made, made when first changed (through one of the changing calls or Made), copied with its
// record. Reading a record through a non-const path makes nothing.
template <typename T>
class RareList {
public:
    using List = std::vector<T>;
    using value_type = T;
    using iterator = typename List::iterator;
    using const_iterator = typename List::const_iterator;

    RareList() = default;
    RareList(List list) {
        if (!list.empty()) *part_ = std::move(list);
    }

    const List& Read() const { return part_.Read(); }
    operator const List&() const { return Read(); }
    List& Made() { return *part_; }

    size_t size() const { return Read().size(); }
    bool empty() const { return Read().empty(); }
    const T& operator[](size_t index) const { return Read()[index]; }
    T& operator[](size_t index) { return Made()[index]; }
    const T& back() const { return Read().back(); }
    T& back() { return Made().back(); }
    // An empty list's iterators are value-initialized ones, equal to each other.
    iterator begin() { return part_ ? Made().begin() : iterator(); }
    iterator end() { return part_ ? Made().end() : iterator(); }
    const_iterator begin() const { return Read().begin(); }
    const_iterator end() const { return Read().end(); }

    void push_back(T value) { Made().push_back(std::move(value)); }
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
    void clear() { part_.reset(); }
    iterator insert(const_iterator at, T value) { return Made().insert(at, std::move(value)); }
    iterator erase(const_iterator at) { return Made().erase(at); }
    template <typename Matches>
    void EraseIf(Matches matches) {
        if (part_) std::erase_if(Made(), matches);
    }

private:
    RarePart<List> part_;
};

// What few variables have: an initial value and descriptors.
struct VariableExtras {
    std::string value;  // initial value as text
    Descriptors descriptors;
};

// One variable or attribute: a system attribute, an instance, shared or global variable, or a
// structure member.
struct Variable {
    std::string name;
    std::string typeName;
    WORD typeWord = QXVM_TYPE_STRING;
    WORD flags = 0;      // kind bits and kFlagArray
    BYTE varFlags = 0;   // kVar… bits
    BYTE access = 0, writeAccess = 0, readAccess = 0;  // 0 public, 1 private, 2 protected
    RarePart<VariableExtras> extras;

    const std::string& Value() const { return extras.Read().value; }  // "" for none
    void SetValue(std::string_view text) {
        if (!text.empty() || !Value().empty()) extras->value = text;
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
};

// The declaration sections of a class or group: the texts handed over after a compile, by
// section, and the last text answered (it lives until the next answer for that holder).
struct SectionTexts {
    std::map<int, std::string> handed;
    std::string answer;
};

// The object source texts handed over for a class (source_handover.h): its type block and its
// create and destroy scripts; none until handed, and a null text clears one again. They are
// kept one after another in one text block, as most classes are handed their type block alone.
class HandedSource {
public:
    enum Part { kDeclaration, kCreate, kDestroy, kParts };
    using Texts = std::array<std::optional<std::string>, kParts>;
    using Views = std::array<std::optional<std::string_view>, kParts>;

    // The parts given, each none or its text: the block takes over the first one's bytes.
    static HandedSource Of(Texts&& texts) {
        HandedSource made;
        for (int part = 0; part < kParts; ++part) {
            if (std::optional<std::string>& text = texts[part]) {
                if (made.present_ == 0) made.block_ = std::move(*text);
                else made.block_.append(*text);
                made.present_ |= uint8_t(1u << part);
            }
            made.ends_[part] = uint32_t(made.block_.size());
        }
        made.block_.shrink_to_fit();  // a text gathered from several pieces has grown past its size
        return made;
    }

    std::optional<std::string_view> Get(Part part) const {
        if ((present_ & (1u << part)) == 0) return std::nullopt;
        const uint32_t begin = part == 0 ? 0 : ends_[part - 1];
        return std::string_view(block_).substr(begin, ends_[part] - begin);
    }
    void Set(Part part, std::optional<std::string_view> text) {
        Views texts;
        texts[part] = text;
        Set(uint8_t(1u << part), texts);
    }
    // Sets the parts with a bit in `given` at once (each none or its text, which may be a view of
    // the block itself), keeping the others: the block is written once.
    void Set(uint8_t given, const Views& texts) {
        Views kept;
        uint8_t present = 0;
        size_t size = 0;
        for (int each = 0; each < kParts; ++each) {
            kept[each] = given & (1u << each) ? texts[each] : Get(Part(each));
            if (!kept[each]) continue;
            present |= uint8_t(1u << each);
            size += kept[each]->size();
        }
        if ((present_ & ~given) == 0 && (present & (present - 1)) == 0) {
            const int part = present == 0 ? kDeclaration : std::countr_zero(present);
            return SetAlone(Part(part), kept[part]);
        }
        std::string block;
        block.reserve(size);
        for (const std::optional<std::string_view>& text : kept)
            if (text) block.append(*text);
        block_ = std::move(block);
        uint32_t end = 0;
        for (int each = 0; each < kParts; ++each) {
            if (kept[each]) end += uint32_t(kept[each]->size());
            ends_[each] = end;
        }
        present_ = present;
    }

private:
    // No other part has a text: the block is this one's text alone, changed in place.
    void SetAlone(Part part, std::optional<std::string_view> text) {
        if (text) block_.assign(*text);
        else block_.clear();
        for (int each = 0; each < kParts; ++each) ends_[each] = each < part ? 0 : uint32_t(block_.size());
        present_ = text ? uint8_t(1u << part) : 0;
    }

    std::string block_;
    uint32_t ends_[kParts] = {};  // where each part ends in the block
    uint8_t present_ = 0;         // a bit for each part that was handed a text
};

// A class's property values, in the order given: each a name and a value text, kept in one text
// block, as a class holds a few short ones. Each text is its length (7 bits a byte, low bits
// first, the high bit marking a further byte), its bytes and a NUL.
class PropertyValues {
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
            std::string_view name = Read(next);
            return {name, Read(next)};
        }
        Iterator& operator++() {
            Read(at_);
            Read(at_);
            return *this;
        }
        bool operator==(const Iterator& other) const { return at_ == other.at_; }

    private:
        const char* at_ = nullptr;
    };

    Iterator begin() const { return Iterator(block_.data()); }
    Iterator end() const { return Iterator(block_.data() + block_.size()); }
    bool empty() const { return block_.empty(); }
    size_t size() const {
        size_t count = 0;
        for (Iterator at = begin(); at != end(); ++at) ++count;
        return count;
    }
    void clear() { block_.clear(); }
    bool operator==(const PropertyValues& other) const { return block_ == other.block_; }
    // Room for that many bytes of values (Bytes of each).
    void reserve(size_t bytes) { block_.reserve(bytes); }
    // The bytes a value takes in the block.
    static size_t Bytes(std::string_view name, std::string_view text) { return Size(name) + Size(text); }
    void shrink_to_fit() { block_.shrink_to_fit(); }
    // The texts may be views of this block's own values.
    void Add(std::string_view name, std::string_view text) {
        if (Inside(name) || Inside(text)) {
            const std::string ownName(name), ownText(text);
            Add(ownName, ownText);
            return;
        }
        const size_t at = block_.size();
        block_.resize(at + Bytes(name, text));
        Put(Put(block_.data() + at, name), text);
    }
    // Removes every value whose name matches.
    template <typename Matches>
    void RemoveIf(Matches matches) {
        bool any = false;
        for (const Value value : *this) any = any || matches(value.name);
        if (!any) return;
        std::string kept;
        for (const Value value : *this)
            if (!matches(value.name)) Write(kept, value.name), Write(kept, value.text);
        block_.swap(kept);
    }

private:
    bool Inside(std::string_view text) const {
        const auto at = reinterpret_cast<uintptr_t>(text.data()), first = reinterpret_cast<uintptr_t>(block_.data());
        return at >= first && at < first + block_.size();
    }
    // The bytes a text takes: its length, its bytes and a NUL.
    static size_t Size(std::string_view text) {
        size_t bytes = text.size() + 2;
        for (size_t length = text.size(); length >= 0x80; length >>= 7) ++bytes;
        return bytes;
    }
    // Writes the text at out, which has room for it; answers the byte after it.
    static char* Put(char* out, std::string_view text) {
        for (size_t length = text.size();; length >>= 7) {
            *out++ = char(length < 0x80 ? length : (length & 0x7F) | 0x80);
            if (length < 0x80) break;
        }
        if (!text.empty()) std::memcpy(out, text.data(), text.size());
        out += text.size();
        *out++ = '\0';
        return out;
    }
    static void Write(std::string& block, std::string_view text) {
        const size_t at = block.size();
        block.resize(at + Size(text));
        Put(block.data() + at, text);
    }
    static std::string_view Read(const char*& at) {
        size_t length = 0;
        for (int shift = 0;; shift += 7) {
            const auto byte = static_cast<unsigned char>(*at++);
            length |= size_t(byte & 0x7F) << shift;
            if (byte < 0x80) break;
        }
        std::string_view text(at, length);
        at += length + 1;
        return text;
    }

    std::string block_;
};

struct ClassRecord {
    TypeId id = QXVM_NONE_ID;
    std::string name;
    TypeId ancestor = QXVM_NONE_ID;
    TypeId outer = QXVM_NONE_ID;
    WORD typeCode = 0;          // a system class's own code; user classes answer their system ancestor's
    bool abstract = false;
    WORD controlArray = 0xFFFF;
    bool autoInstantiate = false;      // its own AutoInstantiate; descendants inherit it
    RareList<Variable> attributes;     // system classes: dense, by attribute index
    RareList<Variable> variables;      // user classes: own instance variables; structures: members
    PropertyValues overrides;
    RareList<std::pair<std::string, std::string>> descriptors;  // its own; a class also has every ancestor's
    WORD highestNumber = 1;            // the highest routine number it ever gave; never lowered
    WORD lastMade = 0xFFFF;            // the number of the routine it gained last
    std::vector<Routine> routines;     // own: [0] create, [1] destroy, then the new ones
    RarePart<std::map<WORD, std::string>> scripts;  // by routine number
    RareList<WORD> controls;           // class words of the nested controls, in control order
    RarePart<SectionTexts> sections;   // global variables, instance variables, external functions
    HandedSource source;
};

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
    // By class word; removed classes are erased. Classes are added, renamed and removed through
    // ClassModel only, which keeps two indexes with them: each class by its word, and the
    // class words by name.
    WordMap<std::unique_ptr<ClassRecord>> classes;
    ClassWordIndex byWord;
    ClassNameIndex byName;
    WORD nextClassWord = 0x8000;  // class words are never reused
    std::vector<Variable> shared;
    SectionTexts sections;  // shared variables
    std::vector<GroupLock> locks;
    std::optional<std::string> forwardSource;  // the forward section handed over
    SourceOrder sourceOrder;                   // class words in the order their first text came
};

class ClassModel {
public:
    ClassModel();

    // Inline: the run-time asks for classes by id all the time.
    ClassRecord* Find(TypeId id) {
        Group* group = FindGroup(QXVM_GroupWord(id));
        return group == nullptr ? nullptr : group->byWord.Find(QXVM_ClassWord(id));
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
    // The instance variables of MemberVariables alone (those of the user classes of the chain).
    std::vector<Variable> ChainVariables(ClassRecord& record, const std::vector<ClassRecord*>& chain);
    // The index-th of MemberVariables' members that counts (by counts(variable), which looks at
    // what a variable is given when it is added, its name), without copying the list; null past
    // the last. The members that count are kept for the class last asked about, while its chain
    // and each of its variable lists stay where they were, so that asking for each in turn is
    // not quadratic.
    const Variable* NthMemberVariable(ClassRecord& record, size_t index, bool (*counts)(const Variable&));
    std::vector<ClassRecord*> UserChain(ClassRecord& record);    // the user classes of the chain, root first
    Descriptors ChainDescriptors(ClassRecord& record);           // root first, a descendant's value winning

    // Routines: numbers are shared along the chain (see class_model.cpp).
    Routine* FindRoutine(ClassRecord& record, WORD number, ClassRecord** declaring = nullptr);
    Routine* FindRoutineByName(ClassRecord& record, const char* name, ClassRecord** declaring = nullptr);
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
