/*
 * Converts between values and the way the language writes them. ArrayElements strips the braces,
 * cuts at the commas ElementEnd finds and passes each piece to ElementText, which undoes quotes
 * and escapes. EscapeTilde and UnescapeTilde read one table in opposite directions, so an escape
 * added there works both ways.
 */
#include "platform/qxvm/array_texts.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <utility>

namespace qxvm {

namespace {

// The cast is needed because isspace is undefined for negative char values.
bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Where the element that starts at `at` ends: at the first comma outside double quotes (a
// quote after a tilde is kept in the element), or at the end.
size_t ElementEnd(std::string_view text, size_t at) {
    bool quoted = false;
    for (; at < text.size(); ++at) {
        // The character after the tilde is skipped, so ~" does not close the quotes. A tilde at
        // the very end moves past the size, which ends the loop and gives the text's size.
        if (quoted && text[at] == '~') ++at;
        else if (text[at] == '"') quoted = !quoted;
        else if (!quoted && text[at] == ',') return at;
    }
    return text.size();
}

std::string ElementText(std::string_view element) {
    element = Trimmed(element);
    // The size check keeps a lone quote from counting as both the opening and the closing one.
    if (element.size() >= 2 && element.front() == '"' && element.back() == '"')
        return UnescapeTilde(element.substr(1, element.size() - 2));
    return std::string(element);
}

}  // namespace

// The escapes that stand for another character.
constexpr std::pair<char, char> kEscapes[] = {{'n', '\n'}, {'r', '\r'}, {'t', '\t'}};

std::string UnescapeTilde(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A tilde with nothing after it is kept as a plain character.
        if (text[i] != '~' || i + 1 >= text.size()) {
            plain += text[i];
            continue;
        }
        const char escaped = text[++i];
        const auto* found = std::ranges::find(kEscapes, escaped, &std::pair<char, char>::first);
        plain += found == std::end(kEscapes) ? escaped : found->second;
    }
    return plain;
}

std::string EscapeTilde(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        const auto* found = std::ranges::find(kEscapes, c, &std::pair<char, char>::second);
        if (found != std::end(kEscapes)) escaped.append(1, '~').append(1, found->first);
        else if (c == '"' || c == '~') escaped.append(1, '~').append(1, c);
        else escaped += c;
    }
    return escaped;
}

std::vector<std::string> ArrayElements(std::string_view text) {
    text = Trimmed(text);
    if (text.size() >= 2 && text.front() == '{' && text.back() == '}') text = text.substr(1, text.size() - 2);
    std::vector<std::string> elements;
    if (Trimmed(text).empty()) return elements;
    for (size_t start = 0;;) {
        const size_t end = ElementEnd(text, start);
        elements.push_back(ElementText(text.substr(start, end - start)));
        // Ending only here, after the push, keeps empty elements: "a," gives "a" and then an empty
        // string.
        if (end == text.size()) return elements;
        start = end + 1;
    }
}

}  // namespace qxvm
