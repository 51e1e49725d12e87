/*
 * Runs a text of change statements against the object of a rowsheet window. The text is cut at
 * tabs, and Execute hands each statement to the create, destroy or table handler by its first
 * word, or else reads it as assignments. An empty string means success throughout, and the first
 * fault stops the run without undoing earlier changes. Assignments finds its targets through the
 * same key places Describe uses, and the window is refreshed once at the end.
 */
#include "platform/qxrse/rowsheet_modify.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "platform/qxrse/grid_control.h"
#include "platform/qxrse/rowsheet_describe.h"
#include "platform/qxrse/rowsheet_keys.h"
#include "platform/qxrse/rowsheet_state.h"
#include "platform/qxrse/rowsheet_window.h"

namespace {

using qxrse::RowsheetObject;
using qxrse::Value;

// Strips blanks and line breaks but not tabs, which separate statements.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\r' || text.front() == '\n')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r' || text.back() == '\n')) text.remove_suffix(1);
    return text;
}

// Statements are separated by tabs outside quotes (inside, a tab is kept or written ~t).
std::vector<std::string_view> Statements(std::string_view text) {
    // The views point into the given text, which must outlive them.
    std::vector<std::string_view> statements;
    size_t start = 0;
    char quote = 0;
    // Goes one step past the end and pretends a tab stands there, so the last statement is closed
    // by the same code as the others, even inside an unclosed quote.
    for (size_t i = 0; i <= text.size(); ++i) {
        char c = i < text.size() ? text[i] : '\t';
        // Inside quotes a tilde takes the next character with it, so ~" does not end the quoted
        // text.
        if (quote != 0 && c == '~') {
            ++i;
            continue;
        }
        // Only the kind of quote that opened a text closes it: the apostrophe in "it's" is plain
        // text.
        if (c == '"' || c == '\'') quote = quote == 0 ? c : (quote == c ? 0 : quote);
        if (c == '\t' && (quote == 0 || i == text.size())) {
            std::string_view statement = Trimmed(text.substr(start, i - start));
            // Doubled or trailing tabs leave empty pieces, which are skipped.
            if (!statement.empty()) statements.push_back(statement);
            start = i + 1;
        }
    }
    return statements;
}

// The character after the word decides, so "table(...)" is a statement while "table.x=1" is an
// assignment to an object named "table". The size test comes first and keeps that index in range.
bool StartsWithWord(std::string_view statement, std::string_view word) {
    return statement.size() > word.size() && qxrse::SameName(statement.substr(0, word.size()), word) &&
           (statement[word.size()] == ' ' || statement[word.size()] == '(');
}

// The whole text must be used and fit an int: "-3" passes; "+3", "12px", an empty text and
// "99999999999" do not.
bool IsWholeNumber(const std::string& text) {
    int number = 0;
    auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), number);
    return !text.empty() && fault == std::errc() && end == text.data() + text.size();
}

std::string SyntaxFault(std::string_view statement, size_t column) {
    return "Syntax error at column " + std::to_string(column) + " of: " + std::string(statement);
}

// The items inside "WORD(...)" at the statement's end; none with the error set.
std::optional<std::vector<qxrse::Item>> ListAfterWord(std::string_view statement, size_t wordEnd, std::string& error) {
    size_t open = statement.find('(', wordEnd);
    if (open == std::string_view::npos || statement.back() != ')') {
        error = SyntaxFault(statement, statement.size());
        return std::nullopt;
    }
    std::string fault;
    size_t column = 0;
    // The closing bracket is known to be last and the opening one before it, so the length cannot
    // wrap: in "table()" open is 5 and the size 7, which gives 0.
    auto items = qxrse::ReadItems(statement.substr(open + 1, statement.size() - open - 2), fault, &column);
    // The reader counts from the start of the list, so the characters before it are added to give
    // a column of the whole statement.
    if (!items) error = SyntaxFault(statement, open + 1 + column);
    return items;
}

std::string Create(RowsheetObject& object, std::string_view statement) {
    // 6 is the length of "create", which Execute has already matched.
    std::string_view rest = Trimmed(statement.substr(6));
    size_t open = rest.find('(');
    int kind = qxrse::ObjectKindOf(Trimmed(rest.substr(0, open)));
    if (kind < 0) return "Unknown object kind: " + std::string(Trimmed(rest.substr(0, open)));
    std::string error;
    auto items = ListAfterWord(statement, 6, error);
    if (!items) return error;
    if (std::string fault = qxrse::UnplacedValueFault("create", *items); !fault.empty()) return fault;
    // The item is built apart from the object, so a refused create leaves the rowsheet as it was.
    auto item = std::make_unique<qxrse::FormItem>();
    item->kind = kind;
    item->attributes.SetAll(*items);
    std::string name = item->Name();
    // Add refuses a nameless item as well, so testing the name here means that a false from it can
    // only be a name already taken.
    if (name.empty()) return "Create without a name: " + std::string(statement);
    if (item->Band() < 0) return "Create without a band: " + std::string(statement);
    if (!object.Add(std::move(item))) return "Object already exists: " + name;
    return "";
}

// Removes the object alone; a table column it showed stays in the table.
std::string Destroy(RowsheetObject& object, std::string_view statement) {
    std::string_view name = Trimmed(statement.substr(7));
    return object.Destroy(name) ? "" : "Unknown object: " + std::string(name);
}

std::string Table(RowsheetObject& object, std::string_view statement) {
    std::string error;
    auto items = ListAfterWord(statement, 5, error);
    if (!items) return error;
    // What the syntax could not read back is refused, not kept.
    if (std::string fault = qxrse::UnplacedValueFault("table", *items); !fault.empty()) return fault;
    // Comes after every check, because replacing the table drops the old columns and can destroy
    // objects.
    object.ReplaceTable(*items);
    return "";
}

// Takes the name the value will be stored under, not the one the caller wrote. Lists pass the
// number test.
std::string CheckedValue(const std::string& attribute, const Value& value) {
    if (value.kind != Value::Kind::List && qxrse::IsNumberAttribute(attribute) && !IsWholeNumber(value.text))
        return "Bad value for " + attribute + ": '" + value.text + "'";
    if (qxrse::SameName(attribute, "band") && qxrse::BandOf(value.text) < 0)
        return "Bad value for band: '" + value.text + "'";
    return "";
}

std::string AssignObject(RowsheetObject& object, std::string_view target, Value value) {
    size_t dot = target.find('.');
    if (dot == std::string_view::npos) return "Unknown attribute: " + std::string(target);
    std::string_view objectName = target.substr(0, dot);
    qxrse::FormItem* item = object.Find(objectName);
    // A name that no object bears may still be a table column, whose table attributes can be set.
    qxrse::KeyPlace place = item != nullptr ? qxrse::ObjectKeyPlace(object, *item, target.substr(dot + 1))
                                            : qxrse::TableColumnKeyPlace(object, objectName, target.substr(dot + 1));
    if (place.attributes == nullptr) return "Unknown object: " + std::string(objectName);
    if (std::string fault = CheckedValue(place.name, value); !fault.empty()) return fault;
    // A name has to change through Rename, since a plain Set would leave the name index filed
    // under the old one.
    if (qxrse::SameName(place.name, "name")) {
        // Finding the item itself is allowed, so a name can change in case alone, as from "Total"
        // to "total".
        if (value.text.empty() || (object.Find(value.text) != nullptr && object.Find(value.text) != item))
            return "Object already exists: " + value.text;
        // The item is not null here: a column without an object has no place for "name" and was
        // refused above.
        object.Rename(*item, std::move(value));
        return "";
    }
    place.attributes->Set(place.name, std::move(value));
    return "";
}

std::string Assign(RowsheetObject& object, const std::string& target, Value value) {
    constexpr std::string_view kRowsheet = "rowsheet.";
    if (target.size() <= kRowsheet.size() || !qxrse::SameName(std::string_view(target).substr(0, kRowsheet.size()), kRowsheet))
        return AssignObject(object, target, std::move(value));
    std::string_view key = std::string_view(target).substr(kRowsheet.size());
    // This sets the flag itself and stores no attribute; a value other than "yes" clears it.
    if (qxrse::SameName(key, "syntax.modified")) {
        object.syntaxModified = qxrse::SameName(value.text, "yes");
        return "";
    }
    qxrse::KeyPlace place = qxrse::RowsheetKeyPlace(object, key);
    place.attributes->Set(place.name, std::move(value));
    return "";
}

std::string Assignments(RowsheetObject& object, std::string_view statement) {
    std::string fault;
    size_t column = 0;
    auto items = qxrse::ReadItems(statement, fault, &column);
    if (!items) return SyntaxFault(statement, column);
    for (qxrse::Item& item : *items) {
        // A value without a name assigns nothing, so it is told as a fault at the spot where its
        // text is found.
        if (item.name.empty()) return SyntaxFault(statement, statement.find(item.value.text) + 1);
        // Order counts within a statement: "a.x=1 rowsheet.syntax.modified=no" ends unmodified,
        // while the reverse order ends modified.
        bool markedUnmodified = qxrse::SameName(item.name, "rowsheet.syntax.modified");
        if (std::string error = Assign(object, item.name, std::move(item.value)); !error.empty()) return error;
        if (!markedUnmodified) object.syntaxModified = true;
    }
    return "";
}

struct StatementForm {
    std::string_view word;
    std::string (*run)(RowsheetObject& object, std::string_view statement);
};
constexpr StatementForm kForms[] = {{"create", Create}, {"destroy", Destroy}, {"table", Table}};

// A worded statement marks the syntax modified once it succeeds; Assignments does its own marking,
// value by value, so a later fault does not hide earlier changes.
std::string Execute(RowsheetObject& object, std::string_view statement) {
    for (const StatementForm& form : kForms)
        if (StartsWithWord(statement, form.word)) {
            std::string error = form.run(object, statement);
            if (error.empty()) object.syntaxModified = true;
            return error;
        }
    return Assignments(object, statement);
}

}  // namespace

char* QXRSE_Modify(HWND rowsheet, const char* text) {
    qxrse::RowsheetWindow* state = qxrse::FindWindowState(rowsheet);
    if (text == nullptr) return nullptr;
    if (state == nullptr) return qxrse::NewAnswerText("Unknown rowsheet window");
    // Recorded before anything runs, so a text that is then refused is recorded too.
    state->RecordModify(text);
    if (qxrse::GridWindow* grid = qxrse::FindGrid(rowsheet)) {
        std::string fault = qxrse::ModifyGrid(*grid, text);
        return fault.empty() ? nullptr : qxrse::NewAnswerText(fault);
    }
    std::string error;
    for (std::string_view statement : Statements(text))
        if (error = Execute(*state->object, statement); !error.empty()) break;
    // Needed after a fault as well, since the statements before it have changed the object.
    qxrse::RefreshWindow(rowsheet);
    return error.empty() ? nullptr : qxrse::NewAnswerText(error);
}
