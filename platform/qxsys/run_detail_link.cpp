/*
 * Finds the first Retrieve call in a script whose arguments all read items of the master at lRow,
 * and gives back the control's name with the columns in argument order. The script is compacted
 * first, so that the later steps can match exact shapes without allowing for blanks. Each call
 * found is then split at its outer commas and every argument is checked by itself. One argument of
 * another shape drops the whole call, and the search goes on behind it.
 */
#include "platform/qxsys/run_detail_link.h"

#include <cctype>

namespace {

bool IsNameCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '$' || c == '#' || c == '-'; }

bool SameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// The text without blanks, line ends and "&" line continuations outside quotes, but for one
// blank between two names.
std::string Compact(std::string_view text) {
    std::string out;
    char quote = 0;
    bool blank = false;
    for (char c : text) {
        // Quoted text is copied as it stands, so a column name keeps its blanks and any "&" in it.
        if (quote != 0) {
            out += c;
            if (c == quote) quote = 0;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c)) != 0 || c == '&') {
            blank = true;
            continue;
        }
        // The blank stays between name characters: "return dw_1.Retrieve( x" becomes "return
        // dw_1.Retrieve(x". Without it the keyword would run into the control's name.
        if (blank && !out.empty() && IsNameCharacter(out.back()) && IsNameCharacter(c)) out += ' ';
        blank = false;
        if (c == '"' || c == '\'') quote = c;
        out += c;
    }
    return out;
}

// The position of the first case-insensitive match of word at or after from; npos when none.
size_t FindWord(const std::string& text, std::string_view word, size_t from) {
    for (size_t at = from; at + word.size() <= text.size(); ++at)
        if (SameWord(std::string_view(text).substr(at, word.size()), word)) return at;
    return std::string::npos;
}

// One argument `MASTER.GetItemKIND(lRow,"column")`, compacted: the column; none for another shape.
std::optional<std::string> MasterItem(std::string_view argument, std::string_view master) {
    const size_t dot = argument.find('.');
    if (dot == std::string_view::npos || !SameWord(argument.substr(0, dot), master)) return std::nullopt;
    std::string_view call = argument.substr(dot + 1);
    // Only the start of the name is tested, so GetItemNumber and GetItemString both pass.
    if (call.size() < 7 || !SameWord(call.substr(0, 7), "getitem")) return std::nullopt;
    const size_t open = call.find('(');
    if (open == std::string_view::npos || call.back() != ')') return std::nullopt;
    // Takes off both parentheses: GetItemNumber(lRow,"id") has 24 characters with "(" at 13, which
    // leaves the 9 of lRow,"id".
    std::string_view inside = call.substr(open + 1, call.size() - open - 2);
    const size_t comma = inside.find(',');
    if (comma == std::string_view::npos || !SameWord(inside.substr(0, comma), "lrow")) return std::nullopt;
    std::string_view column = inside.substr(comma + 1);
    if (column.size() < 2 || column.front() != '"' || column.back() != '"') return std::nullopt;
    // One text in quotes: a quote inside ends it, so the argument is of another shape.
    column = column.substr(1, column.size() - 2);
    if (column.find('"') != std::string_view::npos) return std::nullopt;
    return std::string(column);
}

}  // namespace

namespace qxsys {

std::optional<DetailRetrieve> ReadDetailRetrieve(std::string_view script, std::string_view master) {
    const std::string text = Compact(script);
    for (size_t at = FindWord(text, ".retrieve(", 0); at != std::string::npos; at = FindWord(text, ".retrieve(", at + 1)) {
        // The control's name is read backwards from the dot to the first character that no name
        // holds.
        size_t start = at;
        while (start > 0 && IsNameCharacter(text[start - 1])) --start;
        DetailRetrieve found{text.substr(start, at - start), {}};
        // The arguments up to the call's closing parenthesis, split at the commas between them.
        int depth = 0;
        // 10 is the length of ".retrieve(", so the first argument starts right after the
        // parenthesis.
        size_t argument = at + 10, end = argument;
        bool shaped = !found.detail.empty();
        char quote = 0;
        for (; shaped && end < text.size(); ++end) {
            const char c = text[end];
            if (quote != 0) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '(') {
                // Inside a nested call the depth is above 0, so the comma in
                // GetItemNumber(lRow,"id") does not split the argument.
                ++depth;
            } else if ((c == ',' || c == ')') && depth == 0) {
                std::optional<std::string> column = MasterItem(std::string_view(text).substr(argument, end - argument), master);
                shaped = column.has_value();
                if (column) found.masterColumns.push_back(*column);
                argument = end + 1;
                if (c == ')') break;
            } else if (c == ')') {
                --depth;
            }
        }
        // When the closing parenthesis never came, end equals the text's size and the call is
        // passed over.
        if (shaped && end < text.size() && !found.masterColumns.empty()) return found;
    }
    return std::nullopt;
}

}  // namespace qxsys
