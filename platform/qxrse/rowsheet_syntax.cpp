/*
 * Reads rowsheet syntax into statements, items and values by recursive descent, and writes values
 * and items back as text. SyntaxReader keeps one reading place, which each step moves past what it
 * took; a step that fails records the fault through Fail, and its callers pass the empty result
 * up. Lists nest through ReadItemList, ReadItem and ReadOneValue calling one another, with the
 * depth handed along. The free functions make a new reader for each text and copy its fault out.
 */
#include "platform/qxrse/rowsheet_syntax.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <tuple>
#include <utility>

namespace qxrse {

namespace {

struct Escape {
    char written;
    char meant;
};
// The table serves both directions: ReadQuoted looks up the written character and QuotedText the
// meant one.
constexpr Escape kEscapes[] = {{'~', '~'}, {'"', '"'}, {'\'', '\''}, {'t', '\t'}, {'r', '\r'}, {'n', '\n'}};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
// The zero character is no word character because Peek gives it at the end of the text, where a
// word must stop.
bool IsWordChar(char c) { return c != '\0' && !IsBlank(c) && c != '(' && c != ')' && c != '=' && c != ',' && c != '"' && c != '\'' && c != ';'; }

// Reads the text from left to right, knowing the line and column of every fault.
class SyntaxReader {
public:
    explicit SyntaxReader(std::string_view text) : text_(text) {}

    // Each statement is handed over before the next is read, so take may already have had several
    // when a later fault makes this return false.
    bool Statements(const std::function<void(Statement&)>& take) {
        SkipBlanks();
        while (!AtEnd()) {
            std::optional<Statement> statement = ReadStatement();
            if (!statement) return false;
            take(*statement);
            SkipBlanks();
        }
        return true;
    }

    std::optional<std::vector<Item>> ItemsToEnd() {
        std::vector<Item> items;
        if (!ReadItemList(items, 0, '\0')) return std::nullopt;
        return items;
    }

    std::optional<Value> ValueToEnd() {
        SkipBlanks();
        std::optional<Value> value = ReadOneValue(0);
        if (!value) return std::nullopt;
        SkipBlanks();
        if (!AtEnd()) return Fail("text after the value");
        return value;
    }

    const std::string& Error() const { return error_; }
    size_t FaultColumn() const { return faultColumn_; }

private:
    bool AtEnd() const { return at_ >= text_.size(); }
    char Peek() const { return AtEnd() ? '\0' : text_[at_]; }
    void SkipBlanks() {
        while (!AtEnd() && IsBlank(text_[at_])) ++at_;
    }

    // The line and column of the reading place, counted from the last line's start.
    std::pair<size_t, size_t> Place() {
        for (; counted_ < at_ && counted_ < text_.size(); ++counted_) {
            if (text_[counted_] == '\n') {
                ++line_;
                column_ = 1;
            } else {
                ++column_;
            }
        }
        return {line_, column_};
    }

    std::nullopt_t Fail(std::string_view fault) {
        // The count only runs forward, so a place behind it is counted again from the start of the
        // text.
        if (at_ < counted_) counted_ = 0, line_ = 1, column_ = 1;
        auto [line, column] = Place();
        faultColumn_ = column;
        error_ = PlaceText(line, column) + std::string(fault);
        return std::nullopt;
    }

    std::string Word() {
        size_t start = at_;
        while (!AtEnd() && IsWordChar(text_[at_])) ++at_;
        return std::string(text_.substr(start, at_ - start));
    }

    std::optional<Statement> ReadStatement() {
        Statement statement;
        // Taken before the keyword is read, so that the place is the statement's start.
        std::tie(statement.line, statement.column) = Place();
        statement.keyword = Word();
        if (statement.keyword.empty()) return Fail("a statement must start with a keyword");
        SkipBlanks();
        // Handled before the check for '(', since a release statement has no parentheses.
        if (SameName(statement.keyword, "release")) return ReadRelease(statement);
        if (Peek() != '(') return Fail("'(' expected after " + statement.keyword);
        ++at_;
        if (!ReadItemList(statement.items, 0, ')')) return std::nullopt;
        return statement;
    }

    std::optional<Statement> ReadRelease(Statement& statement) {
        const size_t start = at_;
        std::string number = Word();
        if (number.empty() || !std::all_of(number.begin(), number.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; })) {
            // Going back makes the fault name the start of the bad word: "release 12x;" is
            // reported at column 9.
            at_ = start;
            return Fail("a release number expected");
        }
        SkipBlanks();
        if (Peek() != ';') return Fail("';' expected after the release number");
        ++at_;
        // The digits are kept as text, so no number is too large to be read and written.
        statement.items.push_back({"", Value::Bare(number)});
        return statement;
    }

    // Items up to the closing character (none: the end of the text), which is taken.
    bool ReadItemList(std::vector<Item>& items, int depth, char closing) {
        for (;;) {
            SkipBlanks();
            // With a closing character of zero this test must not run, as Peek also gives zero at
            // the end of the text and for a zero byte within it. AtEnd tells these two apart.
            if (closing != '\0' && Peek() == closing) {
                ++at_;
                return true;
            }
            if (AtEnd()) {
                if (closing == '\0') return true;
                Fail(std::string("'") + closing + "' expected");
                return false;
            }
            // A comma is skipped much like a blank, so "(1,,2)" gives two items and a comma before
            // the closing parenthesis does no harm.
            if (Peek() == ',') {
                ++at_;
                continue;
            }
            std::optional<Item> item = ReadItem(depth);
            if (!item) return false;
            items.push_back(std::move(*item));
        }
    }

    std::optional<Item> ReadItem(int depth) {
        // A word is a name only when '=' follows, with or without blanks between. Otherwise the
        // reading place goes back and the same word is read again as a value, which lets a size
        // such as the one in "char(10)" be taken with it.
        if (IsWordChar(Peek())) {
            size_t start = at_;
            std::string name = Word();
            SkipBlanks();
            if (Peek() == '=') {
                ++at_;
                SkipBlanks();
                std::optional<Value> value = ReadOneValue(depth);
                if (!value) return std::nullopt;
                return Item{std::move(name), std::move(*value)};
            }
            at_ = start;
        }
        std::optional<Value> value = ReadOneValue(depth);
        if (!value) return std::nullopt;
        return Item{"", std::move(*value)};
    }

    std::optional<Value> ReadOneValue(int depth) {
        char c = Peek();
        if (c == '"' || c == '\'') return ReadQuoted(c);
        if (c == '(') {
            // The parentheses of a statement do not count as a level. A list directly inside them
            // has depth 0, so 64 lists within one another are read and the 65th is refused.
            if (depth >= kMaxNesting) return Fail("lists nested too deeply");
            ++at_;
            Value list;
            list.kind = Value::Kind::List;
            if (!ReadItemList(list.items, depth + 1, ')')) return std::nullopt;
            return list;
        }
        if (AtEnd()) return Fail("a value expected");
        if (!IsWordChar(c)) return Fail(c == '\0' ? std::string("unexpected zero byte") : std::string("unexpected '") + c + "'");
        std::string word = Word();
        // A type with its size, `char(10)`, `decimal(2)`: one word.
        if (Peek() == '(') {
            size_t close = text_.find(')', at_);
            std::string_view inside = close == std::string_view::npos ? std::string_view{} : text_.substr(at_ + 1, close - at_ - 1);
            // The parentheses join the word only when they hold nothing but word characters. For
            // "decimal(2)" the word is the whole text, but for "a(b c)" it is "a", and the
            // parenthesis is left to be read as a list of its own.
            if (close != std::string_view::npos && !inside.empty() && std::all_of(inside.begin(), inside.end(), IsWordChar)) {
                word.append(text_.substr(at_, close + 1 - at_));
                at_ = close + 1;
            }
        }
        return Value::Bare(std::move(word));
    }

    std::optional<Value> ReadQuoted(char quote) {
        // Kept so that a text without its closing quote is reported where it opens and not at the
        // end of the input.
        size_t opening = at_++;
        std::string text;
        while (!AtEnd()) {
            char c = text_[at_++];
            if (c == quote) return Value::Quoted(std::move(text));
            // A tilde that is the very last character is kept as it stands, since nothing follows
            // it to be read as an escape.
            if (c != '~' || AtEnd()) {
                text += c;
                continue;
            }
            char next = text_[at_++];
            const Escape* escape = std::find_if(std::begin(kEscapes), std::end(kEscapes), [next](const Escape& e) { return e.written == next; });
            // An unknown escape gives the character itself: "~x" becomes "x". An escaped quote is
            // taken here, so the check for the closing quote never sees it.
            text += escape != std::end(kEscapes) ? escape->meant : next;
        }
        at_ = opening;
        return Fail("a quoted text is not closed");
    }

    std::string_view text_;
    size_t at_ = 0;
    size_t counted_ = 0, line_ = 1, column_ = 1;  // Place() has counted up to counted_
    std::string error_;
    size_t faultColumn_ = 0;
};

// One item without a name is enough to make the whole list a plain one.
bool HasPlainItems(const std::vector<Item>& items) {
    return std::any_of(items.begin(), items.end(), [](const Item& item) { return item.name.empty(); });
}

}  // namespace

std::string PlaceText(size_t line, size_t column) {
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": ";
}

// Names are folded as the "C" locale folds them (A to Z only), in line: the engine compares
// names at every look-up.
bool SameName(std::string_view a, std::string_view b) {
    auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return x == y || fold(x) == fold(y); });
}

const Value* FindItem(const std::vector<Item>& items, std::string_view name) {
    for (const Item& item : items)
        if (SameName(item.name, name)) return &item.value;
    return nullptr;
}

bool ReadStatements(std::string_view text, std::string& error, const std::function<void(Statement&)>& take) {
    SyntaxReader reader(text);
    if (reader.Statements(take)) return true;
    error = reader.Error();
    return false;
}

std::optional<std::vector<Statement>> ReadSyntax(std::string_view text, std::string& error) {
    std::vector<Statement> statements;
    if (!ReadStatements(text, error, [&](Statement& statement) { statements.push_back(std::move(statement)); })) return std::nullopt;
    return statements;
}

std::optional<std::vector<Item>> ReadItems(std::string_view text, std::string& error, size_t* faultColumn) {
    SyntaxReader reader(text);
    auto items = reader.ItemsToEnd();
    if (!items) error = reader.Error();
    // The caller's column is written only on a fault and otherwise keeps its value.
    if (!items && faultColumn != nullptr) *faultColumn = reader.FaultColumn();
    return items;
}

std::optional<Value> ReadValue(std::string_view text, std::string& error) {
    SyntaxReader reader(text);
    auto value = reader.ValueToEnd();
    if (!value) error = reader.Error();
    return value;
}

std::string QuotedText(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        const Escape* escape = std::find_if(std::begin(kEscapes), std::end(kEscapes), [c](const Escape& e) { return e.meant == c; });
        // A single quote needs no escape because the text is put in double quotes. A text of it's,
        // a tab and a tilde is written as "it's~t~~".
        if (escape != std::end(kEscapes) && c != '\'') {
            out += '~';
            out += escape->written;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

void WriteValue(const Value& value, std::string& out) {
    switch (value.kind) {
    case Value::Kind::Bare:
        out += value.text;
        break;
    case Value::Kind::Quoted:
        out += QuotedText(value.text);
        break;
    case Value::Kind::List:
        out += '(';
        // WriteItems calls back here for each item's value, so nested lists are written to their
        // full depth.
        WriteItems(value.items, out);
        out += ')';
        break;
    }
}

// A plain list (of values) is written with commas, an attribute list with blanks.
void WriteItems(const std::vector<Item>& items, std::string& out) {
    // Values 1 and 2 without names give "1, 2", while a and b with names give "a=1 b=2". The
    // reader skips blanks and commas alike, so both forms read back to the same items.
    const char* separator = HasPlainItems(items) ? ", " : " ";
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += separator;
        if (!items[i].name.empty()) out.append(items[i].name).append("=");
        WriteValue(items[i].value, out);
    }
}

}  // namespace qxrse
