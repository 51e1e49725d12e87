/*
 * Checks the spelling of declared names and does the small text work around them.
 * QXWS_ScanDeclarationToken tests the part before a "[" itself and hands the rest to a
 * BoundsReader, whose cursor moves forward once through the brackets. The reserved words are a
 * separate question: "end" passes the scan, so a caller that must refuse it has to ask
 * QXWS_IsDeclarationReservedWord too. Nothing is kept between calls.
 */
#include "painters/script/declaration_token.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "framework/module/multibyte_strings.h"

namespace {

// Kept apart from the script keywords: "create" is a valid event name here.
constexpr const char* kReservedWords[] = {
    "alias", "and", "autoinstantiate", "call", "case", "choose", "commit", "connect", "constant", "continue",
    "cursor", "declare", "delete", "descriptor", "destroy", "disconnect", "do", "dynamic", "else", "elseif",
    "end", "enumerated", "event", "execute", "exit", "external", "false", "fetch", "first", "for", "forward",
    "from", "function", "global", "goto", "halt", "if", "immediate", "indirect", "insert", "into", "intrinsic",
    "is", "last", "library", "loop", "next", "not", "of", "on", "or", "parent", "prepare", "prior", "private",
    "privateread", "privatewrite", "procedure", "protected", "protectedread", "protectedwrite", "prototypes",
    "public", "readonly", "ref", "return", "rollback", "rpcfunc", "select", "selectblob", "shared", "static",
    "step", "subroutine", "super", "system", "systemread", "systemwrite", "then", "this", "to", "trigger",
    "true", "type", "until", "updateblob", "using", "variables", "while", "with", "within", "_debug"};
// Adding or dropping a word stops the build until this count is changed with it.
static_assert(std::size(kReservedWords) == 92);

bool IsNameCharacter(UINT character) {
    // strchr also finds the terminating zero, so a character of 0 would count as part of a name;
    // the scan stops before the text's end and does not pass one.
    return QX_IsAlnum(character) || std::strchr("_-#%$", static_cast<int>(character)) != nullptr;
}

// Reads the array bounds after the "[": dimensions of "N" or "N to M" separated by ",", and
// the closing "]" as the text's last character.
class BoundsReader {
public:
    explicit BoundsReader(const char* at) : at_(at) {}

    bool Valid() {
        SkipBlanks();
        // Empty brackets are valid, but nothing may follow them: "a[]" passes and "a[]x" does not.
        if (*at_ == ']') return at_[1] == '\0';
        // Each round reads one dimension and then needs "]" or ",". After a comma another
        // dimension must come, so "[1 to 5, 3]" passes and "[3,]" fails.
        for (;;) {
            if (!Dimension()) return false;
            SkipBlanks();
            if (*at_ == ']') return at_[1] == '\0';
            if (*at_ != ',') return false;
            ++at_;
        }
    }

private:
    bool Dimension() {
        long first = 0;
        if (!Number(&first)) return false;
        const char* afterFirst = at_;
        SkipBlanks();
        const bool spaced = at_ != afterFirst;
        if ((at_[0] == 't' || at_[0] == 'T') && (at_[1] == 'o' || at_[1] == 'O')) {
            // The "to" needs a blank on both sides: "1 to 5" passes, "1to 5" and "1 to5" do not.
            if (!spaced || at_[2] != ' ') return false;
            at_ += 2;
            long second = 0;
            // The upper bound must be greater: "-2 to 3" passes, "5 to 5" fails. A single number
            // may be 0 but not negative.
            return Number(&second) && second > first;
        }
        return first >= 0;
    }

    // Blanks, an optional sign directly followed by digits, and the value.
    bool Number(long* value) {
        // The start includes the sign, so strtol reads it too; "- 3" is refused because no digit
        // follows the sign directly. strtol stops at the largest long, so two bounds beyond it
        // come out equal and fail the comparison in Dimension.
        SkipBlanks();
        const char* start = at_;
        if (*at_ == '+' || *at_ == '-') ++at_;
        if (!QX_IsAsciiDigit(static_cast<unsigned char>(*at_))) return false;
        while (QX_IsAsciiDigit(static_cast<unsigned char>(*at_))) ++at_;
        *value = std::strtol(start, nullptr, 10);
        return true;
    }

    void SkipBlanks() {
        while (*at_ == ' ') ++at_;
    }

    const char* at_;
};

}  // namespace

BOOL QXWS_ScanDeclarationToken(const char* text) {
    if (text == nullptr) return FALSE;
    const UINT first = QX_CharAt(text);
    if (first != '_' && !QX_IsAlpha(first)) return FALSE;
    const char* open = std::strchr(text, '[');
    const bool closed = std::strchr(text, ']') != nullptr;
    // One bracket without the other is refused here. Brackets in the wrong order fail later, as
    // "a]b[" does in the reader, which finds no "]" after the "[".
    if ((open != nullptr) != closed) return FALSE;
    const char* end = open != nullptr ? open : text + std::strlen(text);
    // Steps by whole characters, so that the second byte of a double-byte character is not tested
    // as a character of its own.
    for (const char* at = text + QX_CharLength(text); at < end; at += QX_CharLength(at))
        if (!IsNameCharacter(QX_CharAt(at))) return FALSE;
    return open == nullptr || BoundsReader(open + 1).Valid() ? TRUE : FALSE;
}

BOOL QXWS_IsDeclarationReservedWord(const char* text) {
    if (text == nullptr) return FALSE;
    return std::any_of(std::begin(kReservedWords), std::end(kReservedWords),
                       [text](const char* word) { return QX_StrICmp(word, text) == 0; })
               ? TRUE
               : FALSE;
}

std::vector<std::string> QXWS_SplitThrows(const std::string& text) {
    std::vector<std::string> names;
    // A missing comma counts as one at the end of the text, which puts start past the end and
    // stops the loop. "a,,b" gives "a" and "b"; blanks stay, so "a, b" gives "a" and " b".
    for (size_t start = 0; start <= text.size();) {
        const size_t comma = std::min(text.find(',', start), text.size());
        if (comma > start) names.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return names;
}

std::string QXWS_TrimBlanks(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    // Without this return a text of blanks alone would make substr throw, as its start would be
    // npos.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool QXWS_SameIgnoringCase(const std::string& a, const std::string& b) { return QX_StrICmp(a.c_str(), b.c_str()) == 0; }

bool QXWS_IsVoidType(const char* type) {
    return type == nullptr || type[0] == '\0' || QX_StrICmp(type, "void") == 0 || QX_StrICmp(type, "\x01void") == 0;
}
