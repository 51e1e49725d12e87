// CQXWS_ScriptScanner: reads script text the way code completion needs it. It passes over
// comments, strings, numbers, bracketed groups and the rest of expressions, finds identifiers
// and reports what follows each of them, and, for the parse before the caret, hands out one
// token at a time. It is no full tokenizer of the language: it knows only the marks below.
//
// Texts are terminated by a null byte and the scanner never reads past it. Characters are
// tested as unsigned bytes; digits and the letters and digits inside identifiers follow the
// module's multi-byte flag (a double-byte character is passed over whole), and numbers are
// read as the "C" locale reads them whatever the process locale is. The scanner holds no
// text; the caller owns every buffer it is given.
#pragma once

#include "platform/win32/windows.h"

// What follows an identifier, as ClassifyFollower reports it.
enum ScriptFollowerKind : int {
    SCRIPT_FOLLOWS_PARENTHESIS = 1,  // "(" or ")"
    SCRIPT_FOLLOWS_OPERATOR = 2,     // an operator other than "-"
    SCRIPT_FOLLOWS_EQUALS = 3,
    SCRIPT_FOLLOWS_DOT = 5,
    SCRIPT_FOLLOWS_WORD = 7,         // a letter or "_"
    SCRIPT_FOLLOWS_QUOTE = 8,
    SCRIPT_FOLLOWS_SQUARE = 9,       // "[" or "]"
    SCRIPT_FOLLOWS_BRACE = 10,       // "{" or "}"
    SCRIPT_FOLLOWS_DIGIT_OR_DASH = 11,
    SCRIPT_FOLLOWS_STATEMENT_END = 13,  // ";", a line feed without continuation, or "//"
    SCRIPT_FOLLOWS_COMMA = 15,
    SCRIPT_FOLLOWS_BANG = 17,
    SCRIPT_FOLLOWS_COLON = 18,       // ":" not followed by another ":"
    SCRIPT_FOLLOWS_SCOPE = 20,       // "::"
    SCRIPT_FOLLOWS_BACKQUOTE = 21,
    SCRIPT_FOLLOWS_TEXT_END = 999,   // the end of the text, or a block comment that does not end
};

// What NextToken reports for tokens other than identifiers (an identifier reports its
// ScriptFollowerKind; the two sets of codes do not overlap).
enum ScriptTokenKind : int {
    SCRIPT_TOKEN_EQUALS = 4,
    SCRIPT_TOKEN_DOT = 6,
    SCRIPT_TOKEN_STATEMENT_END = 14,
    SCRIPT_TOKEN_COMMA = 16,
    SCRIPT_TOKEN_NUMBER = 19,
    SCRIPT_TOKEN_BACKQUOTE = 22,
    SCRIPT_TOKEN_BLANK = 23,
    SCRIPT_TOKEN_OPEN_PARENTHESIS = 24,
    SCRIPT_TOKEN_CLOSE_PARENTHESIS = 25,
    SCRIPT_TOKEN_OPEN_SQUARE = 26,
    SCRIPT_TOKEN_CLOSE_SQUARE = 27,
    SCRIPT_TOKEN_OPEN_BRACE = 28,
    SCRIPT_TOKEN_CLOSE_BRACE = 29,
    SCRIPT_TOKEN_OPERATOR = 30,
    SCRIPT_TOKEN_COMMENT = 31,  // a block comment, or a line comment while a continuation is pending
    SCRIPT_TOKEN_STRING = 32,
};

// True for the codes of ScriptFollowerKind, which only identifier tokens report.
bool QXWS_IsIdentifierKind(int kind);

class CQXWS_ScriptScanner {
public:
    // dashContinues: "-" continues an identifier ("a-b" is one name), as the language reads it.
    explicit CQXWS_ScriptScanner(bool dashContinues = true) : dashContinues_(dashContinues) {}

    // The word buffers below take at most size - 1 characters and a terminator; a size under 2
    // ends the scan (null), as no identifier could be read.
    //
    // Passes to the next identifier, copies it and reports its follower kind. At the end of
    // the text: the end, an empty word and SCRIPT_FOLLOWS_TEXT_END. Null when a comment that
    // does not end stops the scan.
    const char* NextWord(const char* position, int* kind, char* word, size_t size) const;
    // Reads one token. A position beyond the limit is returned as it is, the kind unchanged;
    // at the end of the text likewise. tokenStart is the token's first character (null when
    // no token was read). Null when a comment that does not end stops the scan.
    const char* NextToken(const char* position, const char* limit, int* kind, const char** tokenStart, char* word,
                          size_t size) const;
    int ClassifyFollower(const char* position) const;

    // Each skip starts after the mark it is called for and returns the position after what
    // it skipped, or null where a comment that does not end stops the scan.
    const char* SkipNumber(const char* position) const;
    const char* SkipBlockComment(const char* position) const;
    const char* SkipLineComment(const char* position) const;
    const char* SkipString(const char* position, bool doubleQuote) const;
    const char* SkipExpression(const char* position) const;
    const char* SkipBracket(const char* position, char closing) const;

private:
    // Copies the identifier at position and returns the position after the copied characters.
    const char* CopyIdentifier(const char* position, char* word, size_t size) const;
    bool ContinuesIdentifier(const char* position) const;

    bool dashContinues_;
};
