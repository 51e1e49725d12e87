#include "platform/qxcmp/event_script_check.h"

#include <string>

#include "platform/qxcmp/source_parser.h"
#include "platform/qxvm/class_model.h"
#include "platform/qxvm/folded_name.h"

namespace qxcmp {
namespace {

bool IsNameStart(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || byte >= 0x80 || c == '_' || c == '$' || c == '#' || c == '%';
}

bool IsNameByte(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-'; }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool StartsWithWord(std::string_view text, std::string_view word) {
    return text.size() >= word.size() && qxvm::SameFoldedName(text.substr(0, word.size()), word) &&
           (text.size() == word.size() || !IsNameByte(text[word.size()]));
}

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
            if (IsBlank(c)) continue;
            if (c == '"' || c == '\'') {
                for (++at; at < text_.size() && text_[at] != c; ++at)
                    if (text_[at] == '~') ++at;
                lastName = {};
                afterDot = false;
                continue;
            }
            if (text_.compare(at, 2, "//") == 0) {
                while (at < text_.size() && text_[at] != '\n') ++at;
                --at;
                continue;
            }
            if (text_.compare(at, 2, "/*") == 0) {
                const size_t end = text_.find("*/", at + 2);
                for (size_t i = at; i < std::min(end, text_.size()); ++i) line += text_[i] == '\n' ? 1 : 0;
                at = end == std::string_view::npos ? text_.size() : end + 1;
                continue;
            }
            if (IsNameStart(c)) {
                const size_t start = at;
                while (at + 1 < text_.size() && IsNameByte(text_[at + 1])) ++at;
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
                if (open_.empty()) return SourceFault{line, "A ')' has no '('."};
                OpenCall call = std::move(open_.back());
                open_.pop_back();
                call.arguments.push_back(Trimmed(text_.substr(call.argumentStart, at - call.argumentStart)));
                if (auto fault = CheckCall(call)) return fault;
            }
            lastName = {};
        }
        if (!open_.empty()) return SourceFault{open_.back().line, "A '(' is not closed."};
        return std::nullopt;
    }

private:
    std::optional<SourceFault> CheckCall(const OpenCall& call) {
        // A line continued with '&' that the closing parenthesis ends ("Retrieve(&" with no
        // argument after it) is an argument left out, whatever is called.
        for (std::string_view argument : call.arguments)
            if (argument == "&") return SourceFault{call.line, "An argument is expected after '&'."};
        if (call.callee.empty()) return std::nullopt;
        const std::vector<const qxvm::Routine*> functions = FunctionsNamed(model_, record_, call.callee);
        if (functions.empty()) return std::nullopt;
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

std::optional<std::vector<SourceFault>> CheckGeneratedEventScript(ClassTableRecord* table, TypeId id, std::string_view text) {
    std::string_view rest = Trimmed(text);
    if (!StartsWithWord(rest, "on")) return std::nullopt;
    rest = Trimmed(rest.substr(2));
    size_t nameEnd = 0;
    while (nameEnd < rest.size() && IsNameByte(rest[nameEnd])) ++nameEnd;
    const std::string_view event = rest.substr(0, nameEnd);
    const std::string_view afterName = Trimmed(rest.substr(nameEnd));
    if (event.empty() || !IsNameStart(event.front()) || afterName.empty() || afterName.front() != ';') return std::nullopt;
    std::string_view statements = afterName.substr(1);
    const size_t end = statements.size() < 6 ? std::string_view::npos : statements.size() - 6;
    if (end == std::string_view::npos || !qxvm::SameFoldedName(statements.substr(end), "end on") || (end > 0 && !IsBlank(statements[end - 1])))
        return std::vector<SourceFault>{{1, "'end on' is missing."}};
    statements = statements.substr(0, end);
    qxvm::ClassModel& model = qxvm::ModelOf(table);
    qxvm::ClassRecord* record = model.Find(id);
    if (record == nullptr) return std::vector<SourceFault>{{0, "There is no class to compile into."}};
    const qxvm::Routine* routine = model.FindRoutineByName(*record, std::string(event).c_str());
    if (routine == nullptr || !routine->isEvent)
        return std::vector<SourceFault>{{1, std::string(event) + " is not an event of " + record->name + "."}};
    if (auto fault = CheckBlockBalance(statements, 1)) return std::vector<SourceFault>{*fault};
    if (auto fault = StatementScan(model, *record, statements).Run()) return std::vector<SourceFault>{*fault};
    return std::vector<SourceFault>{};
}

}  // namespace qxcmp
