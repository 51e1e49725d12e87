/*
 * Checks a generated event script in stages and reports the first fault met, compiling nothing.
 * IsGeneratedEventScript recognises the head, CheckGeneratedEventScript reads the characters
 * alone, and CheckGeneratedEventCalls looks up the event and the called functions in the class
 * model. The order matters: the last stage cuts the text at its ";" and drops six bytes from its
 * end without testing for either, so it relies on the two before it having passed.
 */
#include "platform/qxcmp/event_script_check.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "platform/qxcmp/source_parser.h"
#include "platform/qxvm/class_model.h"
#include "platform/qxvm/folded_name.h"

namespace qxcmp {

namespace {

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Whether only blanks stand between the place and the next ")" or the end of the text.
bool NothingBeforeClose(std::string_view text, size_t at) {
    while (at < text.size() && Blank(text[at])) ++at;
    return at == text.size() || text[at] == ')';
}

// Where the text goes on after the comment that starts at that place, the line ends inside it
// counted in line: a line comment runs up to its line end (which is not counted), a block comment
// past its "*/"; npos for a block comment that does not end. The place itself when no comment
// starts there.
size_t AfterComment(std::string_view text, size_t at, int& line) {
    // The place returned is the line feed itself, so the caller's loop still meets and counts it.
    // The min turns a missing line feed into the text's end, which leaves npos to mean an unclosed
    // block comment only.
    if (text.compare(at, 2, "//") == 0) return std::min(text.find('\n', at), text.size());
    if (text.compare(at, 2, "/*") != 0) return at;
    const size_t end = text.find("*/", at + 2);
    const auto last = end == std::string_view::npos ? text.end() : text.begin() + std::ptrdiff_t(end);
    line += int(std::count(text.begin() + std::ptrdiff_t(at), last, '\n'));
    return end == std::string_view::npos ? end : end + 2;
}

bool IsNameStart(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || byte >= 0x80 || c == '_' || c == '$' || c == '#' || c == '%';
}

// A '-' continues a name, as in the source parser's words: "a-b(" calls "a-b", not "b".
bool IsNameByte(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-'; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && Blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && Blank(text.back())) text.remove_suffix(1);
    return text;
}

// Any mix of digits, dots and signs with at least one digit: "-1.5" and "1+2" pass, while "-", "1
// + 2" and an empty text do not.
bool IsNumber(std::string_view text) {
    bool digit = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') digit = true;
        else if (c != '.' && c != '-' && c != '+') return false;
    }
    return digit;
}

// The functions of that name the class can call: its own and its ancestors', then those of
// each class it is nested in.
std::vector<const qxvm::Routine*> FunctionsNamed(qxvm::ClassModel& model, qxvm::ClassRecord& record, std::string_view name) {
    // Filled from the nearest class outwards. CheckCall depends on that order, as it takes the
    // first function that fits and quotes the first one's argument count in its message.
    std::vector<const qxvm::Routine*> found;
    for (qxvm::ClassRecord* nest = &record; nest != nullptr; nest = model.Find(nest->outer))
        for (qxvm::ClassRecord* walk = nest; walk != nullptr; walk = model.Ancestor(*walk))
            for (WORD number : model.OwnRoutines(*walk, false))
                if (const qxvm::Routine* routine = model.FindRoutine(*walk, number); routine != nullptr && qxvm::SameFoldedName(routine->name, name))
                    found.push_back(routine);
    return found;
}

struct OpenCall {
    std::string_view callee;  // empty: a parenthesis that calls nothing
    int line;
    std::vector<std::string_view> arguments;
    size_t argumentStart;
};

// Keeps a stack of open parentheses, so a comma or ")" belongs to the innermost one. In "f(a, g(1,
// 2))" the inner ")" checks g with "1" and "2", then the outer one checks f with "a" and "g(1,
// 2)". The names and arguments are views, so the text must outlive the scan.
class StatementScan {
public:
    StatementScan(qxvm::ClassModel& model, qxvm::ClassRecord& record, std::string_view text) : model_(model), record_(record), text_(text) {}

    std::optional<SourceFault> Run() {
        int line = 1;
        std::string_view lastName;  // the name just read, while only blanks follow it
        bool afterDot = false;
        for (size_t at = 0; at < text_.size(); ++at) {
            const char c = text_[at];
            if (c == '\n') ++line;
            if (Blank(c)) continue;
            if (c == '"' || c == '\'') {
                // Strings are passed over whole, so a parenthesis or comma in one is not taken for
                // part of a call. A tilde escapes the next byte, so a quote after it does not
                // close the string.
                for (++at; at < text_.size() && text_[at] != c; ++at)
                    if (text_[at] == '~') ++at;
                lastName = {};
                afterDot = false;
                continue;
            }
            if (const size_t after = AfterComment(text_, at, line); after != at) {
                if (after == std::string_view::npos) break;
                // One byte back, because the loop steps on. lastName is left alone, so a comment
                // between a name and its "(" does not hide the call.
                at = after - 1;
                continue;
            }
            if (IsNameStart(c)) {
                const size_t start = at;
                while (at + 1 < text_.size() && IsNameByte(text_[at + 1])) ++at;
                // A name after a dot belongs to whatever stands before the dot, not to this class,
                // so it is not kept as a callee and its argument count goes unchecked.
                const bool member = afterDot;
                afterDot = false;
                lastName = member ? std::string_view() : text_.substr(start, at + 1 - start);
                continue;
            }
            afterDot = c == '.';
            if (c == '(') {
                open_.push_back({lastName, line, {}, at + 1});
            } else if (c == ',' && !open_.empty()) {
                open_.back().arguments.push_back(Trimmed(text_.substr(open_.back().argumentStart, at - open_.back().argumentStart)));
                open_.back().argumentStart = at + 1;
            } else if (c == ')') {
                if (open_.empty()) continue;  // the first check refuses an unpaired ')'
                OpenCall call = std::move(open_.back());
                open_.pop_back();
                // No comma ends the last argument, so it is added here; "f()" therefore arrives
                // with one empty argument.
                call.arguments.push_back(Trimmed(text_.substr(call.argumentStart, at - call.argumentStart)));
                if (auto fault = CheckCall(call)) return fault;
            }
            lastName = {};
        }
        return std::nullopt;
    }

private:
    std::optional<SourceFault> CheckCall(const OpenCall& call) {
        if (call.callee.empty()) return std::nullopt;
        const std::vector<const qxvm::Routine*> functions = FunctionsNamed(model_, record_, call.callee);
        // Names the class has no function for, such as the "if" of "if (", are passed without a
        // fault.
        if (functions.empty()) return std::nullopt;
        // A single empty argument means an empty list: "f()" counts 0, while "f(a,)" counts 2 and
        // is refused for its empty second one.
        const bool none = call.arguments.size() == 1 && call.arguments[0].empty();
        const size_t count = none ? 0 : call.arguments.size();
        const std::string name(call.callee);
        for (std::string_view argument : call.arguments)
            if (!none && argument.empty()) return SourceFault{call.line, "An argument of " + name + " is missing."};
        const qxvm::Routine* taking = nullptr;
        for (const qxvm::Routine* function : functions)
            if (function->declared.Read().arguments.size() == count && taking == nullptr) taking = function;
        if (taking == nullptr)
            return SourceFault{call.line, name + " takes " + std::to_string(functions.front()->declared.Read().arguments.size()) + " arguments."};
        const auto& arguments = taking->declared.Read().arguments;
        // Only a bare number is refused for a string; variables and expressions such as "g(1)" are
        // not typed here.
        for (size_t i = 0; i < count; ++i)
            if (qxvm::SameFoldedName(arguments[i].typeName, "string") && IsNumber(call.arguments[i]))
                return SourceFault{call.line, "A string is expected for " + arguments[i].name + " of " + name + "."};
        return std::nullopt;
    }

    qxvm::ClassModel& model_;
    qxvm::ClassRecord& record_;
    std::string_view text_;
    std::vector<OpenCall> open_;
};

}  // namespace

bool IsGeneratedEventScript(std::string_view text) {
    if (text.size() < 4 || text.substr(0, 3) != "on " || std::isalpha(static_cast<unsigned char>(text[3])) == 0) return false;
    const size_t semicolon = text.find(';');
    // Without a ";" the name comes out empty and the text is refused. A dot before the first ";"
    // also refuses it, which keeps "on NAME.create" scripts out.
    const std::string_view name = text.substr(3, semicolon == std::string_view::npos ? 0 : semicolon - 3);
    return !name.empty() && name.find_first_of(". \t\r\n") == std::string_view::npos;
}

std::optional<SourceFault> CheckGeneratedEventScript(std::string_view text) {
    int line = 1, depth = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '\n') ++line;
        // Taken before AfterComment moves line on, so an unclosed comment is reported where it
        // starts.
        const int commentLine = line;
        if (const size_t after = AfterComment(text, at, line); after == std::string_view::npos) {
            return SourceFault{commentLine, "The comment that starts at column " + std::to_string(at + 1) + " is not closed."};
        } else if (after != at) {
            at = after - 1;
        } else if (c == '"' || c == '\'') {
            const size_t opened = at;
            for (++at; at < text.size() && text[at] != c && text[at] != '\n'; ++at)
                if (text[at] == '~') ++at;
            // The bound is tested first because a tilde as the last byte steps past the end.
            if (at >= text.size() || text[at] != c) return SourceFault{line, "The string that starts at column " + std::to_string(opened + 1) + " is not closed."};
        } else if (c == '(') {
            ++depth;
            // "f(&" followed by a line end and ")" is refused; with "1)" on the next line it
            // passes.
            if (at + 1 < text.size() && text[at + 1] == '&' && NothingBeforeClose(text, at + 2))
                return SourceFault{line, "The call continued with & is given no argument."};
        } else if (c == ')' && --depth < 0) {
            return SourceFault{line, "A parenthesis is closed that was not opened."};
        }
    }
    if (depth != 0) return SourceFault{line, "A parenthesis is not closed."};
    std::string_view end = text;
    while (!end.empty() && Blank(end.back())) end.remove_suffix(1);
    if (end.size() < 6 || end.substr(end.size() - 6) != "end on") return SourceFault{line, "'end on' is expected."};
    return std::nullopt;
}

std::optional<SourceFault> CheckGeneratedEventCalls(ClassTableRecord* table, TypeId id, std::string_view text) {
    const size_t semicolon = text.find(';');
    const std::string event(Trimmed(text.substr(3, semicolon - 3)));
    std::string_view statements = Trimmed(text.substr(semicolon + 1));
    // For "on clicked;end on" this leaves an empty body, which the checks below accept.
    statements.remove_suffix(std::min<size_t>(statements.size(), 6));  // "end on"
    qxvm::ClassModel& model = qxvm::ModelOf(table);
    qxvm::ClassRecord* record = model.Find(id);
    if (record == nullptr) return SourceFault{0, "There is no class to compile into."};
    const qxvm::Routine* routine = model.FindRoutineByName(*record, event.c_str());
    if (routine == nullptr || !routine->isEvent) return SourceFault{1, event + " is not an event of " + record->name + "."};
    // Pairs "if", "for", "do", "choose" and "try" with their closing words before the calls are
    // looked at, so a block fault is reported ahead of a call fault.
    if (auto fault = CheckBlockBalance(statements, 1)) return fault;
    return StatementScan(model, *record, statements).Run();
}

}  // namespace qxcmp
