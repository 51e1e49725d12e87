/*
 * Checks how the scanner walks script text: finding identifiers and classing what follows them,
 * reading single tokens, and skipping strings, brackets, comments, numbers and expressions. Two
 * helpers turn a whole scan into one string by feeding the position each call returns into the
 * next call and joining the words and kind numbers, so that a case is just a text beside its
 * expected string. A null position means the scan was stopped, and the helpers write it as "null".
 * The code page and the number format are process state, so the tests that need another one change
 * it through scope objects.
 */
#include "painters/script/script_scanner.h"

#include "tests/support/code_page_scope.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The words NextWord finds, each with its follower kind ("word:kind"), and "null" when the
// scan was stopped.
std::string Words(const char* text, bool dashContinues = true, size_t size = 128) {
    const CQXWS_ScriptScanner scanner(dashContinues);
    std::string found;
    std::vector<char> word(size);
    for (const char* p = text; *p != '\0';) {
        int kind = 0;
        p = scanner.NextWord(p, &kind, word.data(), word.size());
        if (p == nullptr) return found + "null";
        // An empty word with a position still returned means no further identifier was found, so
        // the loop ends without writing "null".
        if (word[0] == '\0') break;
        found += std::string(word.data()) + ":" + std::to_string(kind) + " ";
    }
    return found;
}

// The tokens NextToken reads up to the limit (the end of the text when none), as "kind" or
// "word:kind", then "null" when the scan was stopped.
std::string Tokens(const char* text, int limit = -1) {
    const CQXWS_ScriptScanner scanner;
    const char* end = text + (limit < 0 ? std::char_traits<char>::length(text) : size_t(limit));
    std::string found;
    char word[128];
    for (const char* p = text; *p != '\0' && p < end;) {
        int kind = 0;
        const char* start = nullptr;
        p = scanner.NextToken(p, end, &kind, &start, word, sizeof word);
        if (p == nullptr) return found + "null";
        // A token that was not read leaves start null, and then word and kind hold nothing worth
        // adding.
        if (start == nullptr) break;
        // The word is empty for a token that is no identifier, so the dot in "a.b" shows as a bare
        // 6.
        found += (word[0] != '\0' ? std::string(word) + ":" : std::string()) + std::to_string(kind) + " ";
    }
    return found;
}

struct WordCase {
    const char* text;
    const char* words;
};

TEST(ScriptScanner, FindsTheIdentifiersAndWhatFollowsThem) {
    // Kind 999 comes where nothing more follows, 7 before another word, and 13 at the end of a
    // statement, be it a line feed, a line comment or a semicolon. A sign makes the scan pass over
    // the rest of the statement: "a -b" does not list b, and a next line that starts with + drops
    // its c too, leaving d. An ampersand before the line feed joins the lines, so a gets 7 instead
    // of 13.
    const WordCase cases[] = {
        {"a /* x /* nested */ still comment */ b", "a:7 b:999 "},
        {"a /* never ends", "a:999 null"},
        {"a-b", "a-b:999 "},
        {"a -b", "a:11 "},
        {"t = 12:30:59.5 u", "t:3 u:999 "},
        {"12:30:59.5 u", "u:999 "},
        {"2024-01-31 d", "d:999 "},
        {"19:00:00 h", "h:999 "},
        {"1.5e3 x", "x:999 "},
        {"a::b", "a:20 b:999 "},
        {"a:b", "a:18 b:999 "},
        {"a &\n b", "a:7 b:999 "},
        {"a\n b", "a:13 b:999 "},
        {"a // note\nb", "a:13 b:999 "},
        {"a + 1 // note\n + c\nd", "a:2 d:999 "},
        {"s = \"x ~\" y\" t", "s:3 t:999 "},
        {"f(a, (b), \"c)\") g", "f:1 g:999 "},
        {"a ~", "a:999 "},
        {"x[1] y{2} z", "x:9 y:10 z:999 "},
        {"a = 'it''s' b", "a:3 b:999 "},
        {"a!", "a:17 "},
        {"a`", "a:21 "},
        {"a,b;c", "a:15 b:13 c:999 "},
        {"a.b", "a:5 b:999 "},
        {"a // no line feed", "a:13 null"},
    };
    for (const WordCase& c : cases) EXPECT_EQ(Words(c.text), c.words) << c.text;
}

TEST(ScriptScanner, TheDashFlagDecidesWhetherADashContinuesAName) {
    EXPECT_EQ(Words("a-b", true), "a-b:999 ");
    // With the flag off the dash is a sign with kind 11, and b is passed over as part of the
    // expression.
    EXPECT_EQ(Words("a-b", false), "a:11 ");
}

TEST(ScriptScanner, ALongIdentifierComesInPiecesOfTheBuffer) {
    const std::string name(200, 'a');
    // A buffer of 128 holds 127 characters and the terminator, so 200 letters come as 127 and 73.
    // The first piece gets kind 7 because the letter after it reads as the start of another word.
    EXPECT_EQ(Words(name.c_str()), std::string(127, 'a') + ":7 " + std::string(73, 'a') + ":999 ");
}

TEST(ScriptScanner, AWordBufferTooSmallForOneCharacterEndsTheScan) {
    const CQXWS_ScriptScanner scanner;
    // One byte has room for the terminator alone, so no piece of a name could ever move the scan
    // forward; null stops the caller's loop instead.
    char word[1];
    int kind = 0;
    EXPECT_EQ(scanner.NextWord("abc", &kind, word, sizeof word), nullptr);
}

struct TokenCase {
    const char* text;
    int limit;
    const char* tokens;
};

TEST(ScriptScanner, ReadsOneTokenAtATime) {
    // A character has one kind as a follower and another as a token: the dot is 5 after a name but
    // 6 when read itself, and "=" is 3 and then 4. White space is 23, and a joined line end
    // belongs to it. The limit bounds where a token may start, not how far the follower is looked
    // for: with limit 2, "ab cd" still gives ab kind 7, as with limit 3.
    const TokenCase cases[] = {
        {"a.b", -1, "a:5 6 b:999 "},
        {"x = f(1, \"s\")", -1, "x:3 23 4 23 f:1 24 19 16 23 32 25 "},
        {"a &\nb", -1, "a:7 23 b:999 "},
        {"a\nb", -1, "a:13 14 b:999 "},
        {"a // note\nb", -1, "a:13 23 14 b:999 "},
        {"a &// note\nb", -1, "a:13 23 31 b:999 "},
        {"/* c */a", -1, "31 a:999 "},
        {"[]{}", -1, "26 27 28 29 "},
        {"a + b", -1, "a:2 23 30 23 b:999 "},
        {"12:30:59.5;", -1, "19 14 "},
        {"`", -1, "22 "},
        {"/* open", -1, "null"},
        {"ab cd", 2, "ab:7 "},
        {"ab cd", 3, "ab:7 23 "},
    };
    for (const TokenCase& c : cases) EXPECT_EQ(Tokens(c.text, c.limit), c.tokens) << c.text;
}

// A token that would start beyond the limit is not read, and the position is handed back.
TEST(ScriptScanner, ATokenBeyondTheLimitIsNotRead) {
    const CQXWS_ScriptScanner scanner;
    const char* text = "ab  cd";
    char word[128] = "x";
    // The odd starting values show what the call writes: kind must stay 42, while start must be
    // cleared to null, which is how a caller sees that nothing was read.
    int kind = 42;
    const char* start = text;
    const char* after = scanner.NextToken(text + 4, text + 3, &kind, &start, word, sizeof word);
    EXPECT_EQ(after, text + 4);
    EXPECT_EQ(kind, 42);
    EXPECT_EQ(start, nullptr);
}

// A byte above 0x7F is a character of its own in a single-byte code page (no letter of the
// "C" set) and the lead of a double-byte character in a double-byte one, which an identifier
// then holds whole.
TEST(ScriptScanner, AHighByteInAnIdentifierFollowsTheCodePage) {
    // The A is written as \x41 because a plain A is a hex digit and would be taken into the \xE9
    // escape before it.
    const char text[] = "ab\xE9\x41z c";
    {
        qxtest::CodePageScope page(1252);
        EXPECT_EQ(Words(text), "ab:7 Az:7 c:999 ");
    }
    {
        qxtest::CodePageScope page(932);
        // In code page 932 the byte E9 leads a double-byte character and 41 is its second byte, so
        // a word starting with "Az" would mean the pair was cut in half.
        const std::string words = Words(text);
        EXPECT_EQ(words.substr(0, 2), "ab");
        EXPECT_EQ(words.find("Az"), std::string::npos) << words << ": a double-byte character is never split";
    }
}

// Sets the process's number format to one with a decimal comma for one test, making the
// locale from the system's sources when none is installed; unavailable() when neither works.
class CommaLocaleScope {
public:
    CommaLocaleScope() {
        // The name is copied into a string because a later setlocale call may overwrite the
        // storage the returned pointer refers to.
        previous_ = std::setlocale(LC_NUMERIC, nullptr);
        if (Use("de_DE.UTF-8") || Use("de_DE.utf8") || Use("fr_FR.UTF-8")) return;
        const std::string folder = ::testing::TempDir() + "qx_comma_locale";
        const std::string build = "mkdir -p '" + folder + "' && localedef -i de_DE -f UTF-8 '" + folder +
                                  "/de_DE.UTF-8' >/dev/null 2>&1";
        if (std::system(build.c_str()) != 0) return;
        // The C library looks for locales in the folder LOCPATH names, so it must be set before
        // the freshly built locale is asked for.
        setenv("LOCPATH", folder.c_str(), 1);
        Use("de_DE.UTF-8");
    }
    ~CommaLocaleScope() { std::setlocale(LC_NUMERIC, previous_.c_str()); }
    bool Available() const { return used_; }

private:
    bool Use(const char* name) {
        // A locale that loads but does not use a comma as its decimal point counts as unavailable,
        // since it would prove nothing.
        used_ = std::setlocale(LC_NUMERIC, name) != nullptr && std::localeconv()->decimal_point[0] == ',';
        return used_;
    }
    std::string previous_;
    bool used_ = false;
};

TEST(ScriptScanner, NumbersAreReadTheSameUnderACommaLocale) {
    CommaLocaleScope comma;
    if (!comma.Available()) GTEST_SKIP() << "no locale with a decimal comma can be had here";
    const CQXWS_ScriptScanner scanner;
    const char text[] = "1.5 x";
    // A reader that followed the process locale would stop at the dot after one character; three
    // shows that the dot still belongs to the number.
    EXPECT_EQ(scanner.SkipNumber(text), text + 3);
    EXPECT_EQ(Tokens("1.5.x"), "19 6 x:999 ");
}

TEST(ScriptScanner, SkipsEndWhereTheTextEnds) {
    const CQXWS_ScriptScanner scanner;
    struct Case {
        const char* text;
        const char* (*skip)(const CQXWS_ScriptScanner&, const char*);
        int expected;  // offset after the skip, -1 for null
    };
    // The lambdas capture nothing so that they convert to plain function pointers, which is why
    // the scanner is passed in. A tilde as the last character must not carry the skip past the
    // terminator, so "ab~" ends at 3. In "12:3" the second part is too short for a time, so the
    // number ends before the colon at 2. An unfinished comment gives null.
    const Case cases[] = {
        {"abc", [](const CQXWS_ScriptScanner& s, const char* p) { return s.SkipString(p, true); }, 3},
        {"ab~", [](const CQXWS_ScriptScanner& s, const char* p) { return s.SkipString(p, true); }, 3},
        {"a\"b", [](const CQXWS_ScriptScanner& s, const char* p) { return s.SkipString(p, false); }, 3},
        {"a'b", [](const CQXWS_ScriptScanner& s, const char* p) { return s.SkipString(p, false); }, 2},
        {"(a[b)]", [](const CQXWS_ScriptScanner& s, const char* p) { return s.SkipBracket(p, ')'); }, 6},
        {"a ~", [](const CQXWS_ScriptScanner& s, const char* p) { return s.SkipBracket(p, ')'); }, 3},
        {"a /* x", [](const CQXWS_ScriptScanner& s, const char* p) { return s.SkipBracket(p, ')'); }, -1},
        {"a; b", [](const CQXWS_ScriptScanner& s, const char* p) { return s.SkipExpression(p); }, 2},
        {"a // x", [](const CQXWS_ScriptScanner& s, const char* p) { return s.SkipExpression(p); }, -1},
        {"x\ny", [](const CQXWS_ScriptScanner& s, const char* p) { return s.SkipLineComment(p); }, 2},
        {"12:30:59.", [](const CQXWS_ScriptScanner& s, const char* p) { return s.SkipNumber(p); }, 9},
        {"12:3", [](const CQXWS_ScriptScanner& s, const char* p) { return s.SkipNumber(p); }, 2},
        {"0x1Fg", [](const CQXWS_ScriptScanner& s, const char* p) { return s.SkipNumber(p); }, 4},
    };
    for (const Case& c : cases) {
        const char* after = c.skip(scanner, c.text);
        EXPECT_EQ(after == nullptr ? -1 : int(after - c.text), c.expected) << c.text;
    }
}

// Deep nesting is followed without deepening the call stack.
TEST(ScriptScanner, DeeplyNestedBracketsAndCommentsAreSkippedWhole) {
    const CQXWS_ScriptScanner scanner;
    const std::string brackets = std::string(100000, '(') + std::string(100000, ')') + " x";
    EXPECT_EQ(Words(brackets.c_str()), "x:999 ");
    std::string comments;
    for (int i = 0; i < 100000; ++i) comments += "/*";
    for (int i = 0; i < 100000; ++i) comments += "*/";
    // The skip starts behind the first opening mark, as SkipBlockComment expects its own to be
    // consumed already; the other 99,999 are nested, and the last closing mark ends at the end of
    // the text.
    EXPECT_EQ(scanner.SkipBlockComment(comments.c_str() + 2), comments.c_str() + comments.size());
}

}  // namespace
