/*
 * Takes event and function texts apart by their header and closing line, and puts event texts
 * together. A body runs from just after the header to the line end before the closing line; that
 * line is looked for backwards from the end of the text, so a similar line inside the body does
 * not end it. The body readers return views into the caller's text, which has to outlive them,
 * while the builders return strings of their own.
 */
#include "platform/qxvm/event_text.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr std::string_view kEventWord = "event";
constexpr std::string_view kClosingLine = "end event";
constexpr std::string_view kFunctionClosingLines[] = {"end function", "end subroutine"};
constexpr std::string_view kScope = "::";

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A colon is not among these, so a backward scan over a name stops at the "::" before it.
bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '$' || c == '#' || c == '%' || c == '-';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool IsEventClosingLine(std::string_view line) { return SameIgnoringCase(line, kClosingLine); }

bool IsFunctionClosingLine(std::string_view line) {
    return std::ranges::any_of(kFunctionClosingLines, [&](std::string_view closing) { return SameIgnoringCase(line, closing); });
}

// Where the closing line starts, with the line end before it; npos when the text has none.
size_t ClosingLineStart(std::string_view text, size_t bodyStart, bool (*isClosingLine)(std::string_view)) {
    // Blanks after the closing line are skipped first, so that the last line feed found is the one
    // before that line and not the one ending it.
    size_t end = text.size();
    while (end > bodyStart && IsBlank(text[end - 1])) --end;
    const size_t lineStart = text.find_last_of('\n', end == 0 ? 0 : end - 1);
    // bodyStart is at least 1, as both callers pass the position after a found character. A line
    // feed at bodyStart - 1 is accepted: it is the one that ends a function's header, with the
    // closing line directly below.
    if (lineStart == std::string_view::npos || lineStart < bodyStart - 1) return std::string_view::npos;
    if (!isClosingLine(Trimmed(text.substr(lineStart + 1, end - lineStart - 1)))) return std::string_view::npos;
    // In "event a;x\r\nend event\r\n" the body starts at 8 and the line feed is at 10; the
    // carriage return at 9 moves the answer to 9, which leaves "x" as the body.
    return lineStart > bodyStart && text[lineStart - 1] == '\r' ? lineStart - 1 : lineStart;
}

// Where the header's names may start: after "event" and its blank.
constexpr size_t kNamesStart = kEventWord.size() + 1;

// The event's name in a header: the last name before its argument list or its end (npos: the
// header names none).
size_t NameStart(std::string_view header) {
    // Cutting at the parenthesis keeps argument names out: "event type long clicked(long a)" gives
    // the position of "clicked".
    size_t end = header.find('(');
    if (end == std::string_view::npos) end = header.size();
    while (end > kNamesStart && IsBlank(header[end - 1])) --end;
    size_t start = end;
    while (start > kNamesStart && IsNameChar(header[start - 1])) --start;
    return start < end ? start : std::string_view::npos;
}

}  // namespace

namespace qxvm {

bool IsWholeEventText(std::string_view text) {
    const std::string_view firstLine = text.substr(0, text.find('\n'));
    // The size test comes first because the character after the word is read next. That character
    // must be a blank, so "eventually;" is not taken for an event.
    return firstLine.size() > kEventWord.size() && SameIgnoringCase(firstLine.substr(0, kEventWord.size()), kEventWord) &&
           (firstLine[kEventWord.size()] == ' ' || firstLine[kEventWord.size()] == '\t') &&
           firstLine.find(';') != std::string_view::npos;
}

std::string_view EventBodyOf(std::string_view text) {
    if (!IsWholeEventText(text)) return text;
    // The first line is known to hold a ";", so this search cannot fail.
    const size_t start = text.find(';') + 1;
    const size_t closing = ClosingLineStart(text, start, IsEventClosingLine);
    const size_t end = closing == std::string_view::npos ? text.size() : closing;
    return end <= start ? std::string_view() : text.substr(start, end - start);
}

bool EventHasStatements(std::string_view text) { return !Trimmed(EventBodyOf(text)).empty(); }

bool FunctionHasStatements(std::string_view text) {
    const size_t header = text.find_first_of(";\n");
    if (header == std::string_view::npos) return false;
    // When a line feed ended the header, a closing line right below it is answered as start - 1;
    // the last test takes that as an empty body.
    const size_t start = header + 1;
    const size_t closing = ClosingLineStart(text, start, IsFunctionClosingLine);
    const size_t end = closing == std::string_view::npos ? text.size() : closing;
    return end > start && !Trimmed(text.substr(start, end - start)).empty();
}

std::string WholeEventText(std::string_view eventName, std::string_view body) {
    std::string text = "event ";
    return text.append(eventName).append(";").append(body).append("\r\nend event\r\n");
}

std::string EventTextForEntry(std::string_view text, std::string_view eventName, std::string_view nestedClass) {
    std::string written = IsWholeEventText(text) ? std::string(text) : WholeEventText(eventName, text);
    if (!nestedClass.empty()) {
        const std::string_view header = std::string_view(written).substr(0, written.find(';'));
        // For the class cb_1, "event old::clicked;" has its name at 11 and its qualifier at 6, so
        // "old::" is replaced. Without a qualifier both positions are equal and the replacement is
        // a plain insertion. The header is a view of the string being changed and is not used
        // after that.
        const size_t name = NameStart(header);
        size_t qualifier = name;
        if (name != std::string_view::npos && name >= kNamesStart + kScope.size() &&
            header.substr(name - kScope.size(), kScope.size()) == kScope) {
            qualifier = name - kScope.size();
            while (qualifier > kNamesStart && IsNameChar(header[qualifier - 1])) --qualifier;
        }
        if (name != std::string_view::npos) written.replace(qualifier, name - qualifier, std::string(nestedClass).append(kScope));
    }
    if (written.back() != '\n') written += "\r\n";
    return written;
}

}  // namespace qxvm
