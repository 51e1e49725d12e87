/*
 * Walks script text by pointer: NextWord and NextToken test the character at the position, pass
 * what they recognize to a skip method and return where the next call should start. That returned
 * position is all that links one call to the next. SkipExpression relies on SkipBracket, and both
 * leave strings and comments to their own skips. An unending comment gives null, which has to be
 * tested before the pointer is used again, while an unclosed string or bracket just gives the end
 * of the text. After an identifier is copied, ClassifyFollower looks ahead without moving the
 * caller's position.
 */
#include "painters/script/script_scanner.h"

#include "framework/module/multibyte_strings.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>

namespace {

// "/" and "*" also open and close comments, so a scan has to test for comments before it tests for
// operators.
constexpr char kOperators[] = "+-*/><^";

// The null test is needed because strchr also finds the terminator of kOperators, which would make
// the end of the text an operator.
bool IsOperator(char c) { return c != '\0' && std::strchr(kOperators, c) != nullptr; }
bool IsQuote(char c) { return c == '"' || c == '\''; }
// The first letter of an identifier: a letter of the single-byte set or "_".
bool StartsIdentifier(char c) { return c == '_' || std::isalpha(static_cast<unsigned char>(c)); }
// Date and time literals accept these ten digits only; IsDigitHere follows the module's multi-byte
// rules instead.
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool IsDigitHere(const char* p) { return *p != '\0' && QX_IsDigit(QX_CharAt(p)); }
bool IsBlockComment(const char* p) { return p[0] == '/' && p[1] == '*'; }
bool IsLineComment(const char* p) { return p[0] == '/' && p[1] == '/'; }

// The closing partner of an opening bracket, or 0.
char ClosingPartner(char c) {
    // The 0 for other characters lets callers test for an opening bracket and get its closer in
    // one condition.
    switch (c) {
        case '(': return ')';
        case '[': return ']';
        case '{': return '}';
        default: return '\0';
    }
}

// Passes over the character at p (a double-byte one whole); p is not at the end.
const char* PassOver(const char* p) { return p + QX_CharLength(p); }
// Passes over "~" and the character it escapes, stopping at the end of the text.
const char* PassEscape(const char* p) { return p[1] != '\0' ? PassOver(p + 1) : p + 1; }

// Followers that one character decides.
struct FollowerMark {
    char mark;
    int kind;
};
// ":" is absent because the character after it decides its kind; operators, digits and letters are
// tested separately after this table.
constexpr FollowerMark kFollowerMarks[] = {
    {'"', SCRIPT_FOLLOWS_QUOTE},     {'\'', SCRIPT_FOLLOWS_QUOTE},      {'(', SCRIPT_FOLLOWS_PARENTHESIS},
    {')', SCRIPT_FOLLOWS_PARENTHESIS}, {'.', SCRIPT_FOLLOWS_DOT},       {'!', SCRIPT_FOLLOWS_BANG},
    {',', SCRIPT_FOLLOWS_COMMA},     {'{', SCRIPT_FOLLOWS_BRACE},       {'}', SCRIPT_FOLLOWS_BRACE},
    {'[', SCRIPT_FOLLOWS_SQUARE},    {']', SCRIPT_FOLLOWS_SQUARE},      {'=', SCRIPT_FOLLOWS_EQUALS},
    {';', SCRIPT_FOLLOWS_STATEMENT_END}, {'`', SCRIPT_FOLLOWS_BACKQUOTE},
};

// Tokens of one character.
constexpr FollowerMark kTokenMarks[] = {
    {',', SCRIPT_TOKEN_COMMA},        {'=', SCRIPT_TOKEN_EQUALS},       {'`', SCRIPT_TOKEN_BACKQUOTE},
    {'.', SCRIPT_TOKEN_DOT},          {'[', SCRIPT_TOKEN_OPEN_SQUARE},  {']', SCRIPT_TOKEN_CLOSE_SQUARE},
    {'{', SCRIPT_TOKEN_OPEN_BRACE},   {'}', SCRIPT_TOKEN_CLOSE_BRACE},  {'(', SCRIPT_TOKEN_OPEN_PARENTHESIS},
    {')', SCRIPT_TOKEN_CLOSE_PARENTHESIS}, {' ', SCRIPT_TOKEN_BLANK},   {'\t', SCRIPT_TOKEN_BLANK},
    {';', SCRIPT_TOKEN_STATEMENT_END},
};

// The kind of the mark in the table, or 0.
template <size_t N>
int MarkKind(const FollowerMark (&marks)[N], char c) {
    // 0 can mean "not found" because no follower or token code is 0; the callers' conditions
    // depend on that.
    for (const FollowerMark& entry : marks)
        if (entry.mark == c) return entry.kind;
    return 0;
}

// The "C" locale, made once, for reading numbers whatever the process locale is.
locale_t ClassicLocale() {
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return classic;
}

// The time literal "hh:mm:ss": every place tested in turn, so nothing past the end is read.
bool IsTimeLiteral(const char* p) {
    // A "0" in the shape stands for any ASCII digit, other characters for themselves. "12:30:45"
    // passes; "9:30:00" fails at its second place, where a digit is due.
    constexpr char kShape[] = "00:00:00";
    for (size_t at = 0; kShape[at] != '\0'; ++at)
        if (kShape[at] == '0' ? !IsAsciiDigit(p[at]) : p[at] != kShape[at]) return false;
    return true;
}

// Tests the shape only, not the calendar: "0000-99-99" passes as well.
bool IsDateLiteral(const char* p) {
    constexpr char kShape[] = "0000-00-00";
    for (size_t at = 0; kShape[at] != '\0'; ++at)
        if (kShape[at] == '0' ? !IsAsciiDigit(p[at]) : p[at] != kShape[at]) return false;
    return true;
}

}  // namespace

// The codes are listed singly because the two sets interleave (3 and 5 are followers, 4 and 6
// tokens), so a range test would not do. A new follower code must be added here too.
bool QXWS_IsIdentifierKind(int kind) {
    switch (kind) {
        case SCRIPT_FOLLOWS_PARENTHESIS: case SCRIPT_FOLLOWS_OPERATOR: case SCRIPT_FOLLOWS_EQUALS:
        case SCRIPT_FOLLOWS_DOT: case SCRIPT_FOLLOWS_WORD: case SCRIPT_FOLLOWS_QUOTE: case SCRIPT_FOLLOWS_SQUARE:
        case SCRIPT_FOLLOWS_BRACE: case SCRIPT_FOLLOWS_DIGIT_OR_DASH: case SCRIPT_FOLLOWS_STATEMENT_END:
        case SCRIPT_FOLLOWS_COMMA: case SCRIPT_FOLLOWS_BANG: case SCRIPT_FOLLOWS_COLON: case SCRIPT_FOLLOWS_SCOPE:
        case SCRIPT_FOLLOWS_BACKQUOTE: case SCRIPT_FOLLOWS_TEXT_END:
            return true;
        default:
            return false;
    }
}

const char* CQXWS_ScriptScanner::SkipBlockComment(const char* p) const {
    int depth = 1;
    while (*p != '\0') {
        if (IsBlockComment(p)) {
            ++depth;
            p += 2;
        } else if (p[0] == '*' && p[1] == '/') {
            p += 2;
            if (--depth == 0) return p;
        } else {
            p = PassOver(p);
        }
    }
    return nullptr;
}

// A comment on a last line without a line feed counts as one that does not end and gives null.
const char* CQXWS_ScriptScanner::SkipLineComment(const char* p) const {
    const char* lineFeed = std::strchr(p, '\n');
    return lineFeed != nullptr ? lineFeed + 1 : nullptr;
}

// A line feed does not end a string. "~" shields the next character, so from a~"b" c with a double
// quote awaited, the scan stops after the second quote.
const char* CQXWS_ScriptScanner::SkipString(const char* p, bool doubleQuote) const {
    const char quote = doubleQuote ? '"' : '\'';
    while (*p != '\0') {
        if (*p == '~') {
            p = PassEscape(p);
        } else if (*p == quote) {
            return p + 1;
        } else {
            p = PassOver(p);
        }
    }
    return p;
}

// Nested brackets are followed with a stack of the closers still awaited, so that no depth of
// nesting deepens the call stack.
const char* CQXWS_ScriptScanner::SkipBracket(const char* p, char closing) const {
    // The last character is the closer due next. For "(a[1])" the stack goes from ")" to ")]",
    // back to ")" and then empty, which ends the skip. A closer other than the one due is passed
    // over like ordinary text.
    std::string awaited(1, closing);
    while (*p != '\0') {
        if (*p == awaited.back()) {
            awaited.pop_back();
            ++p;
            if (awaited.empty()) return p;
        } else if (IsQuote(*p)) {
            p = SkipString(p + 1, *p == '"');
        } else if (IsBlockComment(p)) {
            if ((p = SkipBlockComment(p + 2)) == nullptr) return nullptr;
        } else if (IsLineComment(p)) {
            if ((p = SkipLineComment(p + 2)) == nullptr) return nullptr;
        } else if (*p == '~') {
            p = PassEscape(p);
        } else if (const char partner = ClosingPartner(*p)) {
            awaited.push_back(partner);
            ++p;
        } else {
            p = PassOver(p);
        }
    }
    return p;
}

// Ends just after the first ";" or line feed met outside strings, comments and brackets. In +
// f("a;b"); y the quoted ";" is not seen, and the scan stops before " y".
const char* CQXWS_ScriptScanner::SkipExpression(const char* p) const {
    while (*p != '\0') {
        if (*p == ';' || *p == '\n') return p + 1;
        if (IsQuote(*p)) {
            p = SkipString(p + 1, *p == '"');
        } else if (IsBlockComment(p)) {
            if ((p = SkipBlockComment(p + 2)) == nullptr) return nullptr;
        } else if (IsLineComment(p)) {
            if ((p = SkipLineComment(p + 2)) == nullptr) return nullptr;
        } else if (const char partner = ClosingPartner(*p)) {
            if ((p = SkipBracket(p + 1, partner)) == nullptr) return nullptr;
        } else {
            p = PassOver(p);
        }
    }
    return p;
}

const char* CQXWS_ScriptScanner::SkipNumber(const char* p) const {
    // Times and dates must be tried before strtod_l, which would stop after the "12" of "12:30:45"
    // and leave the rest to be read as other marks.
    if (IsTimeLiteral(p)) {
        p += 8;
        if (*p != '.') return p;
        for (++p; IsAsciiDigit(*p); ++p) {
        }
        return p;
    }
    if (IsDateLiteral(p)) return p + 10;
    char* end = nullptr;
    // With the process locale, a decimal comma could make "1,5" one number and swallow the comma
    // between two arguments.
    strtod_l(p, &end, ClassicLocale());
    // A digit that starts no number (a double-byte digit) is passed over, so the scan moves on.
    return end != nullptr && end > p ? end : PassOver(p);
}

// Blanks and characters without a kind are passed over. "&" lets the scan cross one line feed:
// "name &" with "(" on the next line gives SCRIPT_FOLLOWS_PARENTHESIS, but without the "&" it
// gives SCRIPT_FOLLOWS_STATEMENT_END.
int CQXWS_ScriptScanner::ClassifyFollower(const char* p) const {
    bool continuation = false;
    while (*p != '\0') {
        if (IsBlockComment(p)) {
            if ((p = SkipBlockComment(p + 2)) == nullptr) return SCRIPT_FOLLOWS_TEXT_END;
            continue;
        }
        if (IsLineComment(p)) return SCRIPT_FOLLOWS_STATEMENT_END;
        if (const int kind = MarkKind(kFollowerMarks, *p)) return kind;
        if (*p == ':') return p[1] == ':' ? SCRIPT_FOLLOWS_SCOPE : SCRIPT_FOLLOWS_COLON;
        if (*p == '&') {
            continuation = true;
        } else if (*p == '\n') {
            if (!continuation) return SCRIPT_FOLLOWS_STATEMENT_END;
            // Each continued line needs its own "&".
            continuation = false;
        } else if (*p == '-' || IsDigitHere(p)) {
            // Must come before the operator test, since kOperators holds "-" as well.
            return SCRIPT_FOLLOWS_DIGIT_OR_DASH;
        } else if (IsOperator(*p)) {
            return SCRIPT_FOLLOWS_OPERATOR;
        } else if (StartsIdentifier(*p)) {
            return SCRIPT_FOLLOWS_WORD;
        }
        p = PassOver(p);
    }
    return SCRIPT_FOLLOWS_TEXT_END;
}

bool CQXWS_ScriptScanner::ContinuesIdentifier(const char* p) const {
    switch (*p) {
        case '_': case '$': case '%': case '#': return true;
        case '-': return dashContinues_;
        case '\0': return false;
        default: return QX_IsAlnum(QX_CharAt(p));
    }
}

// The first character is copied untested, so callers check StartsIdentifier and a size of at least
// 2 beforehand. A name too long is cut before the character that does not fit: with size 4,
// "abcdef" gives "abc" and the position of "def", which is then classified as the follower.
const char* CQXWS_ScriptScanner::CopyIdentifier(const char* p, char* word, size_t size) const {
    size_t copied = 0;
    word[copied++] = *p++;
    while (ContinuesIdentifier(p)) {
        const size_t length = size_t(QX_CharLength(p));
        if (copied + length > size - 1) break;
        std::memcpy(word + copied, p, length);
        copied += length;
        p += length;
    }
    word[copied] = '\0';
    return p;
}

// An operator drops the rest of its expression, and brackets are skipped whole, so names inside
// them are not reported. "x = y + z; w" yields x, y and w, but not z. A skip may set p to null,
// which the loop condition catches; kind is then left unchanged.
const char* CQXWS_ScriptScanner::NextWord(const char* p, int* kind, char* word, size_t size) const {
    if (p == nullptr || word == nullptr || size < 2) return nullptr;
    word[0] = '\0';
    while (p != nullptr && *p != '\0') {
        if (IsBlockComment(p)) {
            p = SkipBlockComment(p + 2);
        } else if (IsLineComment(p)) {
            p = SkipLineComment(p + 2);
        } else if (*p == '~') {
            p = PassEscape(p);
        } else if (IsQuote(*p)) {
            p = SkipString(p + 1, *p == '"');
        } else if (IsOperator(*p)) {
            p = SkipExpression(p + 1);
        } else if (const char partner = ClosingPartner(*p)) {
            p = SkipBracket(p + 1, partner);
        } else if (IsDigitHere(p)) {
            p = SkipNumber(p);
        } else if (StartsIdentifier(*p)) {
            p = CopyIdentifier(p, word, size);
            if (kind != nullptr) *kind = ClassifyFollower(p);
            return p;
        } else {
            p = PassOver(p);
        }
    }
    if (p != nullptr && kind != nullptr) *kind = SCRIPT_FOLLOWS_TEXT_END;
    return p;
}

const char* CQXWS_ScriptScanner::NextToken(const char* p, const char* limit, int* kind, const char** tokenStart,
                                           char* word, size_t size) const {
    if (tokenStart != nullptr) *tokenStart = nullptr;
    if (p == nullptr || word == nullptr || size < 2 || kind == nullptr) return nullptr;
    word[0] = '\0';
    bool continuation = false;
    // p must still be at the token's first character when this runs, so callers work out the
    // position after the token without moving p. For a comment that does not end, kind and
    // tokenStart are set although null is returned.
    auto token = [&](int tokenKind, const char* after) {
        if (tokenStart != nullptr) *tokenStart = p;
        *kind = tokenKind;
        return after;
    };
    // The limit bounds where a token starts, not where it ends: one starting exactly at the limit
    // is read whole and may run past it.
    while (*p != '\0' && p <= limit) {
        if (IsBlockComment(p)) return token(SCRIPT_TOKEN_COMMENT, SkipBlockComment(p + 2));
        if (IsLineComment(p))
            return token(continuation ? SCRIPT_TOKEN_COMMENT : SCRIPT_TOKEN_STATEMENT_END, SkipLineComment(p + 2));
        if (*p == '&') {
            continuation = true;
            ++p;
            continue;
        }
        if (*p == '\n') {
            if (!continuation) return token(SCRIPT_TOKEN_STATEMENT_END, p + 1);
            continuation = false;
            ++p;
            continue;
        }
        if (*p == '~') {
            p = PassEscape(p);
            continue;
        }
        if (IsQuote(*p)) return token(SCRIPT_TOKEN_STRING, SkipString(p + 1, *p == '"'));
        // Operators come out one character at a time, and a sign is not part of a number: "-5"
        // gives an operator, then a number.
        if (IsOperator(*p)) return token(SCRIPT_TOKEN_OPERATOR, p + 1);
        if (const int single = MarkKind(kTokenMarks, *p)) return token(single, p + 1);
        if (IsDigitHere(p)) return token(SCRIPT_TOKEN_NUMBER, SkipNumber(p));
        if (StartsIdentifier(*p)) {
            const char* after = CopyIdentifier(p, word, size);
            // word is filled only for identifiers; for other tokens it stays empty and the text is
            // found through tokenStart.
            return token(ClassifyFollower(after), after);
        }
        p = PassOver(p);
    }
    return p;
}
