// The rowsheet syntax as a tree of values: statements `keyword(key=value ...)` (and the one
// `release N;`), values that are bare words, quoted texts or parenthesised lists. The reader
// undoes the tilde escapes of quoted texts (~' ~" ~~ ~t ~r ~n) and bounds the nesting of lists;
// the writer puts them back, always in double quotes, so that what it writes reads back to the
// same tree and is written again byte for byte.
//
// Ownership: plain values; a statement owns its attributes and their lists.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qxrse {

struct Item;

struct Value {
    enum class Kind { Bare, Quoted, List };
    Kind kind = Kind::Bare;
    std::string text;         // a bare word as written, a quoted text with its escapes undone
    std::vector<Item> items;  // a list's items

    static Value Bare(std::string text);
    static Value Quoted(std::string text);
};

// An item of an attribute list (`name=value`) or of a plain list (a value without a name).
struct Item {
    std::string name;
    Value value;
};

inline Value Value::Bare(std::string text) { return {Kind::Bare, std::move(text), {}}; }
inline Value Value::Quoted(std::string text) { return {Kind::Quoted, std::move(text), {}}; }

struct Statement {
    std::string keyword;  // "release" for `release N;`, whose number is its one item's value
    std::vector<Item> items;
    size_t line = 0, column = 0;  // where it starts, for faults found after reading
};

// "line L, column C: " of a place in a text.
std::string PlaceText(size_t line, size_t column);

// Lists nested deeper than this are refused, so no input can overrun the stack.
inline constexpr int kMaxNesting = 64;

// The statements of a syntax text; none with "line L, column C: FAULT" in error.
std::optional<std::vector<Statement>> ReadSyntax(std::string_view text, std::string& error);
// The same reading, handing each statement to take (which may move from it) as soon as it is
// read, so that a long text is never held whole as statements; false with the fault in error.
bool ReadStatements(std::string_view text, std::string& error, const std::function<void(Statement&)>& take);

// The items of an attribute list written without its parentheses ("a=1 b=\"x\"" ), read back:
// what Modify's create statements and assignments carry. Column numbers of faults count from
// 1 at the text's start.
// *faultColumn (when given) gets the column of a fault.
std::optional<std::vector<Item>> ReadItems(std::string_view text, std::string& error, size_t* faultColumn = nullptr);

// One value, as a Modify assignment gives it (a bare word, a quoted text, a list).
std::optional<Value> ReadValue(std::string_view text, std::string& error);

void WriteValue(const Value& value, std::string& out);
void WriteItems(const std::vector<Item>& items, std::string& out);
// The value as a quoted text would hold it: escapes put back, in double quotes.
std::string QuotedText(std::string_view text);

bool SameName(std::string_view a, std::string_view b);
// The value of the first item of the name, null when none has it.
const Value* FindItem(const std::vector<Item>& items, std::string_view name);

}  // namespace qxrse
