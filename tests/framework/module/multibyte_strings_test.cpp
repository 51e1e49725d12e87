/*
 * Checks the string routines that depend on the code page, using page 932 for double-byte text and
 * 1252 for single-byte text. A CodePageScope selects the page for the rest of its block, and the
 * routines called after it must follow that page. The test data centres on pairs whose trail byte
 * is also an ASCII letter, since a routine that walks byte by byte would change, find or split
 * such a pair.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "framework/module/multibyte_strings.h"
#include "tests/support/code_page_scope.h"

namespace {

using qxtest::CodePageScope;

TEST(MultiByteFlag, FollowsTheCodePage) {
    {
        // The inner block ends this scope before the one for 1252 is opened.
        CodePageScope page(932);
        EXPECT_TRUE(QX_QueryMultiByteCodePage());
        EXPECT_TRUE(QX_IsMultiByteCodePage());
    }
    CodePageScope page(1252);
    EXPECT_FALSE(QX_QueryMultiByteCodePage());
    EXPECT_FALSE(QX_IsMultiByteCodePage());
}

TEST(MbsChangeCase, DoubleByteCharactersStayUnchangedEvenWithALetterAsTrailByte) {
    CodePageScope page(932);
    // The trail bytes 0x61 and 0x41 are the codes of 'a' and 'A'. Bytewise upper-casing would
    // damage the first pair, bytewise lower-casing the second.
    char text[] = "ab\x82\x61z\x83\x41";
    EXPECT_STREQ(QX_MbsUpper(text), "AB\x82\x61Z\x83\x41");
    EXPECT_STREQ(QX_MbsLower(text), "ab\x82\x61z\x83\x41");
}

TEST(MbsChangeCase, StopsAfterNBytesOrAtTheTerminator) {
    CodePageScope page(932);
    char text[] = "abcdef";
    EXPECT_EQ(QX_MbsUpperN(text, 3), 3);
    EXPECT_STREQ(text, "ABCdef");
    // The result counts the bytes passed over: the limit is 100, but the walk ends at the
    // terminator after 6. The last argument, 2, selects lower case here.
    EXPECT_EQ(QX_MbsChangeCase(text, 100, 2), 6);
    EXPECT_STREQ(text, "abcdef");
    // The literal is split because 'b' is a hex digit and would otherwise be read as part of the
    // escape \x61. The three bytes handled below are 'A' and one whole pair, so the result 3
    // counts bytes and not characters.
    char mixed[] = "A\x82\x61" "b";
    EXPECT_EQ(QX_MbsLowerN(mixed, 3), 3);
    EXPECT_STREQ(mixed, "a\x82\x61" "b");
}

TEST(MbsChangeCase, SingleBytePageChangesEveryLetter) {
    CodePageScope page(1252);
    char text[] = "ab\x82\x61";
    EXPECT_STREQ(QX_MbsUpper(text), "AB\x82\x41");
}

TEST(MbsSearch, TrailBytesAreNeverFound) {
    CodePageScope page(932);
    // Offsets: x at 0, a pair at 1 and 2, y at 3, the same pair at 4 and 5, the terminator at 6. A
    // double-byte character is searched for as one number with the lead byte on top, 0x8261.
    const char text[] = "x\x82\x61y\x82\x61";
    EXPECT_EQ(QX_MbsChr(text, 'a'), nullptr);
    EXPECT_EQ(QX_MbsChr(text, 'y'), text + 3);
    EXPECT_EQ(QX_MbsChr(text, 0x8261), text + 1);
    EXPECT_EQ(QX_MbsRChr(text, 0x8261), text + 4);
    EXPECT_EQ(QX_MbsChr(text, 0), text + 6);
    EXPECT_EQ(QX_MbsRChr(text, 'a'), nullptr);
    EXPECT_EQ(QX_MbsStr(text, "a"), nullptr);
    // The bytes 0x61 and 'y' do stand side by side at offset 2, but a match may not begin on a
    // trail byte. The next check begins at a character and may end on a lead byte alone.
    EXPECT_EQ(QX_MbsStr(text, "\x61y"), nullptr);
    EXPECT_EQ(QX_MbsStr(text, "y\x82"), text + 3);
    EXPECT_EQ(QX_MbsStr("ab", "abc"), nullptr);
    // A named array gives one address to compare with; two equal literals need not share their
    // storage.
    const char ab[] = "ab";
    EXPECT_EQ(QX_MbsStr(ab, ""), ab);
}

TEST(MbsByteType, ClassifiesEachByte) {
    CodePageScope page(932);
    const char text[] = "a\x82\x61\x82\x20z";  // a valid pair, then a lead byte followed by no trail byte
    struct Case {
        int index, expected;
    };
    // Results are 0 for a single byte, 1 for a lead byte, 2 for a trail byte and -1 for an invalid
    // one. At index 3 the lead byte still counts as 1, and the space after it gets the -1. Index
    // 99 answers for the last byte, 'z'.
    const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 1}, {4, -1}, {5, 0}, {99, 0}};
    for (const Case& c : cases) EXPECT_EQ(QX_MbsByteType(text, c.index), c.expected) << "index " << c.index;
    EXPECT_EQ(QX_MbsByteType("", 0), -1);
    EXPECT_EQ(QX_MbsByteType("a\x82", 5), 1);  // past the end: the last byte, a lone lead byte
}

TEST(MbsCharCount, CountsPairsOnce) {
    CodePageScope page(932);
    EXPECT_EQ(QX_MbsCharCount("a\x82\x61z"), 3);
    EXPECT_EQ(QX_MbsCharCount(""), 0);
    EXPECT_EQ(QX_MbsCharCount(nullptr), 0);
}

TEST(AsciiDigit, OnlyZeroToNine) {
    for (int c = 0; c < 256; ++c) EXPECT_EQ(QX_IsAsciiDigit(c), c >= '0' && c <= '9') << c;
    // The value is 0xB5, which would turn into '5' if the high bit were masked off before the
    // test.
    EXPECT_FALSE(QX_IsAsciiDigit(0x80 | '5'));
}

TEST(RoutineChoice, BothPagesAgreeOnSingleByteText) {
    for (UINT page : {1252u, 932u}) {
        CodePageScope scope(page);
        EXPECT_EQ(QX_StrICmp("Window", "WINDOW"), 0);
        EXPECT_LT(QX_StrCmp("a", "b"), 0);
        EXPECT_STREQ(QX_StrChr("a.b.c", '.'), ".b.c");
        EXPECT_STREQ(QX_StrRChr("a.b.c", '.'), ".c");
        EXPECT_STREQ(QX_StrStr("open window", "win"), "window");
        char text[] = "MiXeD";
        EXPECT_STREQ(QX_StrLwr(text), "mixed");
        char list[] = "a b";
        EXPECT_STREQ(QX_StrTok(list, " "), "a");
        // As with strtok, a null text continues in the list of the previous call, so the position
        // is kept between calls.
        EXPECT_STREQ(QX_StrTok(nullptr, " "), "b");
        EXPECT_TRUE(QX_IsAlpha('x'));
        EXPECT_TRUE(QX_IsDigit('7'));
        EXPECT_TRUE(QX_IsAlnum('Q'));
        EXPECT_TRUE(QX_IsSpace('\t'));
        EXPECT_FALSE(QX_IsAlpha('7'));
    }
}

// A lead byte makes a pair only with a valid trail byte (0x40-0x7E, 0x80-0xFC on 932).
TEST(CharLength, ALeadByteIsPairedOnlyWithATrailByte) {
    CodePageScope page(932);
    struct Case {
        const char* text;
        int length;
    };
    // The trail bytes sit at the edges of the two ranges: 0x7F falls in the gap between them and
    // 0xFD lies just above the second. 0xF7 is followed only by the terminator, so its length is
    // 1.
    const Case cases[] = {
        {"\x81\x40", 2}, {"\x81\x7E", 2}, {"\x81\xFC", 2}, {"\x81\n", 1}, {"\x81\"", 1},
        {"\x81\x7F", 1}, {"\x81\xFD", 1}, {"\xF7", 1},     {"a", 1},       {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(QX_CharLength(c.text), c.length) << c.text;
    EXPECT_EQ(QX_MbsCharCount("\x81\nX"), 3);
    const char* text = "\x81\nX";
    // The newline after an unpaired lead byte is a character of its own, so a search still finds
    // it.
    EXPECT_EQ(QX_MbsChr(text, '\n'), text + 1);
}

TEST(RoutineChoice, TheDoubleBytePageKeepsPairsWhole) {
    CodePageScope page(932);
    EXPECT_EQ(QX_StrChr("\x82\x61", 'a'), nullptr);
    // The trail bytes differ by 0x20, just as 'A' and 'a' do, so folding case byte by byte would
    // wrongly call the two pairs equal.
    EXPECT_NE(QX_StrICmp("\x82\x41", "\x82\x61"), 0);
    CodePageScope single(1252);
    EXPECT_NE(QX_StrChr("\x82\x61", 'a'), nullptr);
}

}  // namespace

// A bounded copy keeps within the size, terminates, and ends before a pair that would not fit.
TEST(StrCpyBounded, NeverOverrunsNorSplitsAPair) {
    struct Case {
        UINT page;
        const char* source;
        size_t size;
        const char* expected;
    };
    const Case kCases[] = {
        {1252, "abcdef", 4, "abc"},
        {1252, "ab", 8, "ab"},
        {1252, "abc", 1, ""},
        {932, "a\x82\xa0" "b", 3, "a"},       // the pair would leave no room for the terminator
        {932, "a\x82\xa0" "b", 4, "a\x82\xa0"},
        {1252, "a\x82\xa0" "b", 3, "a\x82"},  // single-byte page: bytes are characters
    };
    for (const Case& c : kCases) {
        CodePageScope page(c.page);
        char buffer[16];
        // The filler exposes a write past the limit. With size 4, "abc" and its terminator take
        // bytes 0 to 3, and byte 4 must still be 'z'.
        std::memset(buffer, 'z', sizeof buffer);
        QX_StrCpyBounded(buffer, c.size, c.source);
        EXPECT_STREQ(buffer, c.expected) << c.page << " " << c.size;
        EXPECT_EQ(buffer[c.size], 'z');
    }
}
