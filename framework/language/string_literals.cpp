/*
 * Writes special characters as a tilde and a letter, and turns such a letter back into its
 * character. Two tables drive it: a short one for source text and a longer one for literals, which
 * contains every pair of the short one, so a single decoder serves both. Text is walked by whole
 * characters, so the trail byte of a double-byte character is never taken for an escape.
 */
#include "framework/language/string_literals.h"

#include "framework/module/com_helpers.h"
#include "framework/module/multibyte_strings.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <span>
#include <string>

namespace {

struct TildeEscape {
    char character;
    char letter;  // written after the tilde
};

// A tab is left as it is by this set, while the literal set below writes it as ~t.
constexpr TildeEscape kSourceEscapes[] = {{'\n', 'n'}, {'\r', 'r'}, {'"', '"'}, {'~', '~'}};

constexpr TildeEscape kLiteralEscapes[] = {
    {'\a', 'a'}, {'\b', 'b'}, {'\t', 't'}, {'\n', 'n'}, {'\v', 'v'}, {'\f', 'f'}, {'\r', 'r'},
    {'"', '"'},  {'\'', '\''}, {'~', '~'},
};

using EscapeSet = std::span<const TildeEscape>;

// The escaped characters of the set, as a text.
template <size_t Count>
constexpr std::array<char, Count + 1> CharactersOf(const TildeEscape (&set)[Count]) {
    // One element longer than the set: the zero left at the end terminates the text for strpbrk.
    std::array<char, Count + 1> characters{};
    for (size_t i = 0; i < Count; ++i) characters[i] = set[i].character;
    return characters;
}
constexpr auto kLiteralEscapeCharacters = CharactersOf(kLiteralEscapes);

bool IsLoneLeadByte(const char* character) {
    return QX_IsMultiByteCodePage() && QX_CharLength(character) == 1 && IsDBCSLeadByte(BYTE(*character));
}

// What is written after a tilde for the character at p, or nothing when it is written as it is.
std::optional<char> EscapeLetterOf(EscapeSet set, const char* character) {
    if (QX_CharLength(character) != 1) return std::nullopt;
    // A lead byte without its trail byte is written after a tilde as itself. The decoder returns
    // letters it does not know unchanged, so the byte survives the round trip.
    if (IsLoneLeadByte(character)) return *character;
    auto found = std::find_if(set.begin(), set.end(), [&](const TildeEscape& e) { return e.character == *character; });
    if (found == set.end()) return std::nullopt;
    return found->letter;
}

// Each escape turns one byte into two, so the count is also the number of bytes by which the
// escaped text grows.
int CountEscapes(EscapeSet set, const char* text) {
    int count = 0;
    for (const char* p = text; *p != '\0'; p += QX_CharLength(p))
        if (EscapeLetterOf(set, p)) ++count;
    return count;
}

std::string Escaped(EscapeSet set, const char* text) {
    std::string out;
    for (const char* p = text; *p != '\0';) {
        int length = QX_CharLength(p);
        if (std::optional<char> letter = EscapeLetterOf(set, p)) out += {'~', *letter};
        else out.append(p, size_t(length));
        p += length;
    }
    return out;
}

}  // namespace

int QXWS_UtilCountEscapes(const char* text) { return text == nullptr ? 0 : CountEscapes(kSourceEscapes, text); }

std::string QXWS_SourceEscapedText(const char* text) { return text == nullptr ? std::string() : Escaped(kSourceEscapes, text); }

char* QXWS_UtilEscapeString(QXVM_HEAP heap, const char* text, int extra) {
    if (text == nullptr) return nullptr;
    std::string escaped = Escaped(kSourceEscapes, text);
    // Room for the escaped text or for the original plus extra, whichever is larger. For a"b,
    // escaped to 4 bytes, extra 0 gives 5 bytes with the terminator and extra 5 gives 9. A
    // negative extra counts as 0.
    size_t room = std::max(escaped.size(), std::strlen(text) + size_t(std::max(extra, 0))) + 1;
    auto* copy = static_cast<char*>(QXVM_HeapAlloc(heap, room, 0));
    if (copy != nullptr) std::memcpy(copy, escaped.c_str(), escaped.size() + 1);
    return copy;
}

void QXWS_UtilEscapeStringObject(IQXVM_String** string) {
    const char* text = nullptr;
    if (string == nullptr || *string == nullptr || FAILED((*string)->GetText(&text)) || text == nullptr) return;
    // With nothing to escape, the caller keeps the same string object.
    if (CountEscapes(kLiteralEscapes, text) == 0) return;
    std::string escaped = Escaped(kLiteralEscapes, text);
    QX_Replace(string, QX_MakeString(escaped));
}

void QXWS_AppendEscapedLiteral(std::string& out, const char* text) {
    if (text == nullptr) return;
    // In a single-byte code page every byte is a character: a text holds an escape exactly when
    // one of its bytes is one of the escaped characters.
    const bool plain = QX_IsMultiByteCodePage() ? CountEscapes(kLiteralEscapes, text) == 0
                                                : std::strpbrk(text, kLiteralEscapeCharacters.data()) == nullptr;
    // Both branches append the same bytes for a plain text; the test only spares building a
    // temporary string.
    if (plain) out += text;
    else out += Escaped(kLiteralEscapes, text);
}

// The letter n gives a line feed, while x, which is in no pair, gives x.
char QXWS_TildeEscapeValue(char letter) {
    for (const TildeEscape& escape : kLiteralEscapes)
        if (escape.letter == letter) return escape.character;
    return letter;
}
