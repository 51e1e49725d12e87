#include "platform/qxrse/rowsheet_modify.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/qxrse/rowsheet_state.h"

namespace {

using qxrse::Rowsheet;

std::string& LastError() {
    static std::string error;
    return error;
}

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// Statements are separated by tabs outside quotes (inside, a tab is written ~t).
std::vector<std::string_view> Statements(std::string_view text) {
    std::vector<std::string_view> statements;
    size_t start = 0;
    bool quoted = false;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] == '~') {
            ++i;
            continue;
        }
        if (i < text.size() && text[i] == '\'') quoted = !quoted;
        if (i == text.size() || (text[i] == '\t' && !quoted)) {
            std::string_view statement = Trimmed(text.substr(start, i - start));
            if (!statement.empty()) statements.push_back(statement);
            start = i + 1;
        }
    }
    return statements;
}

// The value of key in the argument list of "create kind(key=value ...)", quotes and tilde
// escapes undone; none when the key is absent or the list is not closed.
std::optional<std::string> CreateArgument(std::string_view statement, std::string_view key) {
    size_t open = statement.find('(');
    if (open == std::string_view::npos || statement.back() != ')') return std::nullopt;
    std::string_view arguments = statement.substr(open + 1, statement.size() - open - 2);
    size_t at = 0;
    while (at < arguments.size()) {
        while (at < arguments.size() && arguments[at] == ' ') ++at;
        size_t equals = arguments.find('=', at);
        if (equals == std::string_view::npos) return std::nullopt;
        std::string_view name = arguments.substr(at, equals - at);
        std::string value;
        at = equals + 1;
        bool quoted = at < arguments.size() && arguments[at] == '\'';
        if (quoted) ++at;
        for (; at < arguments.size(); ++at) {
            char c = arguments[at];
            if (quoted && c == '~' && at + 1 < arguments.size()) {
                char escaped = arguments[++at];
                value += escaped == 't' ? '\t' : escaped;
            } else if (quoted ? c == '\'' : c == ' ') {
                ++at;
                break;
            } else {
                value += c;
            }
        }
        if (SameName(name, key)) return value;
    }
    return std::nullopt;
}

bool StartsWithWord(std::string_view statement, std::string_view word) {
    return statement.size() > word.size() && SameName(statement.substr(0, word.size()), word) &&
           (statement[word.size()] == ' ' || statement[word.size()] == '(');
}

std::vector<std::string>::iterator Find(Rowsheet& rowsheet, std::string_view name) {
    return std::find_if(rowsheet.objects.begin(), rowsheet.objects.end(),
                        [&](const std::string& object) { return SameName(object, name); });
}

// Executes one statement; the error text, empty when done.
std::string Execute(Rowsheet& rowsheet, std::string_view statement) {
    if (StartsWithWord(statement, "destroy")) {
        std::string_view name = Trimmed(statement.substr(7));
        auto found = Find(rowsheet, name);
        if (found == rowsheet.objects.end()) return "Object not found: " + std::string(name);
        rowsheet.objects.erase(found);
        return "";
    }
    if (StartsWithWord(statement, "create")) {
        std::optional<std::string> name = CreateArgument(statement, "name");
        if (!name || name->empty()) return "Create without a name: " + std::string(statement);
        if (Find(rowsheet, *name) != rowsheet.objects.end()) return "Object already exists: " + *name;
        rowsheet.objects.push_back(*name);
        return "";
    }
    return "Statement not supported: " + std::string(statement);
}

}  // namespace

const char* QXRSE_Modify(HWND rowsheet, const char* text) {
    if (text == nullptr) return nullptr;
    Rowsheet& target = qxrse::Rowsheets()[rowsheet];
    target.modifyTexts.emplace_back(text);
    for (std::string_view statement : Statements(text)) {
        LastError() = Execute(target, statement);
        if (!LastError().empty()) return LastError().c_str();
    }
    return nullptr;
}
