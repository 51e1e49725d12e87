// What the source parser reads out of an object source text: type blocks with their
// descriptors, property lines, event declarations and member lines; "global NAME NAME" lines;
// create and destroy scripts with the children they create and their control order; event and
// function bodies; declaration sections. Statements inside scripts and bodies stay text. Every
// part keeps its line and the exact text it was read from, so the parts can be handed over
// again and stored byte for byte.
//
// Texts and most names are views: of the source's own copy of the text it was read from, or of
// the few texts put together while reading it (a line continued with '&', a dotted or precise
// type name, an unescaped value). The source keeps both, so its views hold while it lives,
// however it is moved; it is not copied. The records a large text has thousands of (type blocks,
// property lines, units) hold their texts as TextRefs and their lists as ranges of the source's
// flat lists, which the source answers: an eighth of the room of views and vectors.
#pragma once

#include <cstdint>
#include <forward_list>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qxcmp {

// The texts the views of a read source point into. A kept text never moves.
class SourceStore {
public:
    SourceStore() = default;
    SourceStore(SourceStore&&) = default;
    SourceStore& operator=(SourceStore&&) = default;
    SourceStore(const SourceStore&) = delete;
    SourceStore& operator=(const SourceStore&) = delete;

    std::string_view Keep(std::string text) { return kept_.emplace_front(std::move(text)); }
    // The kept text holding that byte (none when none does).
    std::string* Holding(const char* byte) {
        for (std::string& text : kept_)
            if (!std::less<const char*>()(byte, text.data()) && std::less<const char*>()(byte, text.data() + text.size())) return &text;
        return nullptr;
    }

private:
    std::forward_list<std::string> kept_;
};

struct SourceFault {
    int line = 0;
    std::string text;
    // A structure that contains itself, at once or through others: refused as a whole, so the
    // painters show it in a message box rather than at a line.
    bool containsItself = false;
};

// A text of the source, answered by ObjectSource::Text: where it lies in the source's text (of
// fewer than 2^32 - 1 bytes), or (size kKept) which of the source's other texts it is.
struct TextRef {
    static constexpr uint32_t kKept = UINT32_MAX;
    uint32_t at = 0;
    uint32_t size = 0;
};

// Entries [first, first + count) of one of the source's flat lists.
struct ListRange {
    uint32_t first = 0;
    uint32_t count = 0;
};

// A property line: "TYPE NAME = VALUE", "TYPE NAME[] = VALUE", "TYPE NAME[]", "NAME=VALUE"
// (a typed line, the name possibly prefixed "Part.Part.") or "this.NAME = VALUE". The value is
// the run-time's text of it: a string unescaped, a date "yyyy-mm-dd", a datetime "date time",
// an enumerated value "name!", an array "{a,b}".
struct PropertyLine {
    int line = 0;
    bool array = false;
    bool hasValue = false;
    char kind = 0;  // of the value: 's' string, 'n' number, 'b' boolean, 'e' enumerated, 'd' date,
                    // 't' time, 'T' datetime, 'a' array; 0 no value
    TextRef typeName;  // empty for typed lines and the assignment form
    TextRef name;
    TextRef value;
    TextRef bounds;    // an array's bounds ("[10]", "[1 to 5]"); empty when unbounded
};

struct ArgumentDeclaration {
    unsigned passKind = 0;  // 0 by value, 1 ref, 3 readonly
    std::string typeName;
    std::string name;
    std::string bounds;  // "[]" or "[1 to 5]", empty when none
};

struct EventDeclaration {
    int line = 0;
    std::string name;
    std::string eventId;  // the mapped system event id; empty when declared with arguments
    std::string returnType;
    std::vector<ArgumentDeclaration> arguments;
    std::vector<std::string> throws;
    bool external = false;
};

struct TypeBlock {
    int line = 0;
    bool global = false;
    bool autoinstantiate = false;
    TextRef name;
    TextRef ancestor;       // a class name, or the object whose nested class is inherited
    TextRef ancestorClass;  // after the grave accent: that nested class; empty otherwise
    TextRef within;         // the parent; empty at the top level
    TextRef text;
    ListRange properties;   // in the source's properties
    ListRange members;      // "NAME NAME" lines, in the source's members
    ListRange events;       // in the source's events
    ListRange descriptors;  // in the source's descriptors
};

// "on NAME.create" / "on NAME.destroy" … "end on".
struct Script {
    int line = 0;
    std::string className;
    std::string event;
    std::vector<std::string_view> creates;       // "this.X=create X", in order
    std::vector<std::string_view> controlOrder;  // "this.Control[]={…}" entries, or the appended ones
    bool appendsControls = false;           // the "this.Control[iCurrent+n]=this.X" form
    std::vector<std::string_view> items;         // "this.Item[UpperBound(this.Item)+1]=this.X"
    std::vector<PropertyLine> assignments;  // "this.X = VALUE" statements
    std::string_view text;
};

// "event [type T] [CLASS::]NAME[(…)];BODY … end event" and "[access] [global] function T NAME
// (…);BODY … end function" (or subroutine).
struct RoutineBody {
    int line = 0;
    bool isEvent = true;
    std::string className;  // the nested class named before "::"; empty: the block's class
    std::string name;
    std::string returnType;
    std::vector<ArgumentDeclaration> arguments;
    std::vector<std::string> throws;  // a function's thrown classes, as named
    std::string body;
    std::string_view text;
    uint16_t access = 0;  // a function's: 0 public, 1 private, 2 protected
};

// "global variables", "shared variables", "type variables" … "end variables"; "type prototypes"
// … "end prototypes".
struct Section {
    int line = 0;
    std::string_view keyword;  // global, shared, type (variables) or prototypes
    std::string_view text;
};

struct ObjectSource {
    enum class Kind : uint32_t { Block, Global, Script, Routine, Section };
    struct Unit {
        Kind kind;
        uint32_t index;  // into the vector of its kind
        TextRef text;    // always where it lies in text
    };
    std::vector<TypeBlock> blocks;
    std::vector<PropertyLine> properties;  // every block's, block after block
    std::vector<TextRef> members;           // every block's, block after block
    std::vector<EventDeclaration> events;   // every block's, block after block
    std::vector<std::pair<std::string, std::string>> descriptors;  // every block's, block after block
    std::vector<std::string> globals;  // "global NAME NAME"
    // "global CLASS NAME": a global variable of the application, class and name.
    std::vector<std::pair<std::string, std::string>> globalVariables;
    std::vector<Script> scripts;
    std::vector<RoutineBody> routines;
    std::vector<Section> sections;
    std::vector<Unit> units;  // every part in text order; their texts put together give the text
    std::string_view text;    // the source's own copy of the text read, in the store
    std::vector<std::string_view> keptTexts;  // the texts of TextRefs that are not in text
    SourceStore store;

    std::string_view Text(TextRef ref) const {
        return ref.size == TextRef::kKept ? keptTexts[ref.at] : std::string_view(text.data() + ref.at, ref.size);
    }
    std::span<const PropertyLine> Properties(const TypeBlock& block) const { return In(properties, block.properties); }
    std::span<const TextRef> Members(const TypeBlock& block) const { return In(members, block.members); }
    std::span<const EventDeclaration> Events(const TypeBlock& block) const { return In(events, block.events); }
    std::span<const std::pair<std::string, std::string>> Descriptors(const TypeBlock& block) const {
        return In(descriptors, block.descriptors);
    }
    // The reference of a view of text, of a kept text or of a literal (taken among keptTexts
    // when not in text).
    [[gnu::always_inline]] TextRef Ref(std::string_view view) {
        const size_t at = size_t(reinterpret_cast<uintptr_t>(view.data()) - reinterpret_cast<uintptr_t>(text.data()));
        if (at <= text.size() && view.size() <= text.size() - at) return {uint32_t(at), uint32_t(view.size())};
        return RefElsewhere(view);
    }

private:
    [[gnu::noinline]] TextRef RefElsewhere(std::string_view view) {
        if (view.empty()) return {};
        keptTexts.push_back(view);
        return {uint32_t(keptTexts.size() - 1), TextRef::kKept};
    }
    template <class T>
    static std::span<const T> In(const std::vector<T>& list, ListRange range) {
        return std::span<const T>(list).subspan(range.first, range.count);
    }
};

}  // namespace qxcmp
