#include "platform/qxcmp/event_script_check.h"

#include <cctype>
#include <string>

namespace qxcmp {

namespace {

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Whether only blanks stand between the place and the next ")" or the end of the text.
bool NothingBeforeClose(std::string_view text, size_t at) {
    while (at < text.size() && Blank(text[at])) ++at;
    return at == text.size() || text[at] == ')';
}

}  // namespace

bool IsGeneratedEventScript(std::string_view text) {
    if (text.size() < 4 || text.substr(0, 3) != "on " || std::isalpha(static_cast<unsigned char>(text[3])) == 0) return false;
    const size_t semicolon = text.find(';');
    const std::string_view name = text.substr(3, semicolon == std::string_view::npos ? 0 : semicolon - 3);
    return !name.empty() && name.find_first_of(". \t\r\n") == std::string_view::npos;
}

std::optional<SourceFault> CheckGeneratedEventScript(std::string_view text) {
    int line = 1, depth = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '\n') ++line;
        if (c == '"' || c == '\'') {
            const size_t opened = at;
            for (++at; at < text.size() && text[at] != c && text[at] != '\n'; ++at)
                if (text[at] == '~') ++at;
            if (at >= text.size() || text[at] != c) return SourceFault{line, "The string that starts at column " + std::to_string(opened + 1) + " is not closed."};
        } else if (c == '(') {
            ++depth;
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

}  // namespace qxcmp
