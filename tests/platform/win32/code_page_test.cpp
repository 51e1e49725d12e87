/*
 * Checks how text calls behave under a single-byte and a double-byte code page. Tests that need a
 * particular page hold a CodePageScope while they run, because the Windows calls and the _mbs
 * functions take the active page from shared state rather than from an argument. The strings are
 * chosen so that a trail byte equals an ordinary character, which a bytewise search or case change
 * would get wrong. The last two tests cover case-blind comparison and number conversion, which set
 * no page.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/win32/headless.h"
#include "tests/support/code_page_scope.h"

namespace {

using qxtest::CodePageScope;
const unsigned char* U(const char* text) { return reinterpret_cast<const unsigned char*>(text); }

// "\x82\x61" is a double-byte character whose trail byte is 'a'; "\x83\x5C" has '\' as its trail.
constexpr char kWideA[] = "\x82\x61";

TEST(CodePage, SingleByteByDefaultAndDoubleByteOn932) {
    CPINFO info{};
    {
        // The inner block ends this scope before the one for 932 begins, so the two do not
        // overlap.
        CodePageScope page(1252);
        ASSERT_TRUE(GetCPInfo(CP_ACP, &info));
        EXPECT_EQ(info.MaxCharSize, 1u);
        EXPECT_FALSE(IsDBCSLeadByte(0x82));
        EXPECT_EQ(GetSystemMetrics(SM_DBCSENABLED), 0);
    }
    CodePageScope page(932);
    ASSERT_TRUE(GetCPInfo(CP_ACP, &info));
    EXPECT_EQ(info.MaxCharSize, 2u);
    // LeadByte lists inclusive ranges in pairs: 0x81 to 0x9F and 0xE0 to 0xFC. 0xA0 lies between
    // them, so it leads nothing.
    EXPECT_EQ(info.LeadByte[0], 0x81);
    EXPECT_EQ(info.LeadByte[1], 0x9F);
    EXPECT_EQ(info.LeadByte[2], 0xE0);
    EXPECT_EQ(info.LeadByte[3], 0xFC);
    EXPECT_TRUE(IsDBCSLeadByte(0x82));
    EXPECT_FALSE(IsDBCSLeadByte('a'));
    EXPECT_FALSE(IsDBCSLeadByte(0xA0));
    EXPECT_EQ(GetSystemMetrics(SM_DBCSENABLED), 1);
}

TEST(CodePage, CharNextAndCharPrevStepOverDoubleBytePairs) {
    CodePageScope page(932);
    const char text[] = "a\x82\x61z";
    EXPECT_EQ(CharNextA(text), text + 1);
    // The step from offset 1 covers both 0x82 and 0x61, landing on 'z' at offset 3; the step back
    // from there must return to the lead byte, not to the 'a'.
    EXPECT_EQ(CharNextA(text + 1), text + 3);
    EXPECT_EQ(CharPrevA(text, text + 3), text + 1);
    EXPECT_EQ(CharPrevA(text, text), text);
    const char cut[] = "\x82";  // a lead byte at the end stands alone
    EXPECT_EQ(CharNextA(cut), cut + 1);
}

TEST(MultiByteCrt, SearchesMatchOnlyAtCharacterBoundaries) {
    CodePageScope page(932);
    const char text[] = "x\x82\x61y";
    EXPECT_EQ(_mbschr(U(text), 'a'), nullptr);
    EXPECT_EQ(_mbschr(U(text), 0x8261), U(text + 1));
    // Searching for 0 finds the terminating NUL, at byte 4, rather than answering null.
    EXPECT_EQ(_mbschr(U(text), 0), U(text + 4));
    // The bytes are 83 5C 5C: the backslash at offset 1 belongs to the pair, so only the one at
    // offset 2 counts.
    const char yen[] = "\x83\x5C\\";
    EXPECT_EQ(_mbsrchr(U(yen), '\\'), U(yen + 2));
    EXPECT_EQ(_mbsstr(U(text), U("a")), nullptr);
    EXPECT_EQ(_mbsstr(U(text), U(kWideA)), U(text + 1));
    EXPECT_EQ(_mbslen(U(text)), 3u);
}

TEST(MultiByteCrt, CaseChangesAndComparisonsLeaveDoubleByteCharactersAlone) {
    CodePageScope page(932);
    // The literal is split because 'C' and 'd' are hexadecimal digits and would otherwise be read
    // as part of the \x61 escape.
    char text[] = "ab\x82\x61" "Cd";
    _mbsupr(reinterpret_cast<unsigned char*>(text));
    EXPECT_STREQ(text, "AB\x82\x61" "CD");
    _mbslwr(reinterpret_cast<unsigned char*>(text));
    EXPECT_STREQ(text, "ab\x82\x61" "cd");
    EXPECT_EQ(_mbsicmp(U("AB\x82\x61"), U("ab\x82\x61")), 0);
    EXPECT_NE(_mbsicmp(U("\x82\x41"), U("\x82\x61")), 0);  // trail bytes never fold
    // Character order, not byte order: a single-byte katakana sorts before any double-byte character.
    EXPECT_LT(_mbscmp(U("\xB1"), U("\x82\x61")), 0);
    // The count is in characters, not bytes: 'a', 'b' and the pair make three, so the differing
    // 'x' and 'y' are not reached.
    EXPECT_EQ(_mbsncmp(U("ab\x82\x61x"), U("ab\x82\x61y"), 3), 0);
}

TEST(MultiByteCrt, TokenisingSkipsDelimitersInsideDoubleByteCharacters) {
    CodePageScope page(932);
    // The array must be writable, since _mbstok puts a NUL over the delimiter that ends each
    // token. The double backslash before "three" yields no empty token.
    char text[] = "one\\\x83\x5Ctwo\\\\three";  // 0x5C ('\\') as a trail byte is no delimiter
    std::string tokens;
    for (unsigned char* token = _mbstok(reinterpret_cast<unsigned char*>(text), U("\\"));
         token != nullptr; token = _mbstok(nullptr, U("\\")))
        tokens += std::string(reinterpret_cast<char*>(token)) + "|";
    EXPECT_EQ(tokens, "one|\x83\x5Ctwo|three|");
}

TEST(MultiByteCrt, CharacterClasses) {
    CodePageScope page(932);
    EXPECT_TRUE(_ismbcalpha('q'));
    EXPECT_TRUE(_ismbcalpha(0x8261));   // full-width a
    EXPECT_TRUE(_ismbcdigit(0x8250));   // full-width 1
    EXPECT_TRUE(_ismbcspace(0x8140));   // full-width space
    EXPECT_FALSE(_ismbcalnum(0x889F));  // an ideograph
    EXPECT_TRUE(_ismbblead(0x82));
    EXPECT_TRUE(_ismbbtrail(0x61));
    // Trail bytes on this page start at 0x40, so a space cannot be one.
    EXPECT_FALSE(_ismbbtrail(0x20));
}

TEST(SingleByteCrt, CaseBlindComparisonAndConversion) {
    EXPECT_EQ(_stricmp("Hello", "hELLO"), 0);
    EXPECT_LT(_stricmp("abc", "ABD"), 0);
    EXPECT_EQ(_strnicmp("abcX", "ABCy", 3), 0);
    char text[] = "MiXeD";
    EXPECT_STREQ(_strlwr(text), "mixed");
    EXPECT_STREQ(_strupr(text), "MIXED");
}

TEST(SingleByteCrt, NumbersToText) {
    char buffer[40];
    EXPECT_STREQ(_itoa(-123, buffer, 10), "-123");
    // Only base 10 writes a minus sign; other bases show the bits as an unsigned number, here 32
    // ones.
    EXPECT_STREQ(_itoa(-1, buffer, 16), "ffffffff");
    EXPECT_STREQ(_itoa(10, buffer, 2), "1010");
    EXPECT_STREQ(_ltoa(-7, buffer, 10), "-7");
    EXPECT_STREQ(_ultoa(4000000000ul, buffer, 10), "4000000000");
    EXPECT_STREQ(_itoa(35, buffer, 36), "z");
}

}  // namespace
