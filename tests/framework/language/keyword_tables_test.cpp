/*
 * Classifies words as keywords, reserved words or pronouns and looks names up by index. The same
 * word table runs under a single-byte and a double-byte code page, because the answers for these
 * words must not depend on the page. Null words and indexes out of range give false, 0 or an empty
 * string.
 */
#include "framework/language/keyword_tables.h"

#include "tests/support/code_page_scope.h"

#include <gtest/gtest.h>

namespace {

// The two flags are separate because a keyword need not be reserved: "post" and "value" are
// keywords but not reserved words. A pronoun of 0 means that the word is none.
struct WordCase {
    const char* word;
    BOOL keyword;
    BOOL reserved;
    int pronoun;
};

// Near misses such as "thi", "thisone" and "debug" without its underscore show that the whole word
// has to match.
constexpr WordCase kWords[] = {
    {"alias", TRUE, TRUE, 0},        {"ALIAS", TRUE, TRUE, 0},       {"_debug", TRUE, TRUE, 0},
    {"_DEBUG", TRUE, TRUE, 0},       {"goto", TRUE, TRUE, 0},        {"GoTo", TRUE, TRUE, 0},
    {"post", TRUE, FALSE, 0},        {"POST", TRUE, FALSE, 0},       {"Null", TRUE, FALSE, 0},
    {"reference", TRUE, FALSE, 0},   {"value", TRUE, FALSE, 0},      {"readonly", TRUE, TRUE, 0},
    {"this", TRUE, TRUE, 1},         {"THIS", TRUE, TRUE, 1},        {"Parent", TRUE, TRUE, 2},
    {"super", TRUE, TRUE, 3},        {"within", TRUE, TRUE, 0},      {"updateblob", TRUE, TRUE, 0},
    {"thisone", FALSE, FALSE, 0},    {"thi", FALSE, FALSE, 0},       {"posts", FALSE, FALSE, 0},
    {"cb_1", FALSE, FALSE, 0},       {"", FALSE, FALSE, 0},          {"end if", FALSE, FALSE, 0},
    {"w_main", FALSE, FALSE, 0},     {"debug", FALSE, FALSE, 0},
};

void ExpectWords() {
    for (const WordCase& c : kWords) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(QXWS_IsKeyword(c.word), c.keyword);
        EXPECT_EQ(QXWS_IsReservedWord(c.word), c.reserved);
        EXPECT_EQ(QXWS_PronounIndex(c.word), c.pronoun);
    }
}

}  // namespace

TEST(KeywordTables, WordsInEitherCaseOnSingleByteCodePage) {
    qxtest::CodePageScope scope(1252);
    ExpectWords();
}

TEST(KeywordTables, WordsInEitherCaseOnDoubleByteCodePage) {
    qxtest::CodePageScope scope(932);
    ExpectWords();
    EXPECT_FALSE(QXWS_IsKeyword("\x82\xA0" "this"));  // a double-byte character before a keyword
}

TEST(KeywordTables, NullWordIsNoWord) {
    EXPECT_FALSE(QXWS_IsKeyword(nullptr));
    EXPECT_FALSE(QXWS_IsReservedWord(nullptr));
    EXPECT_EQ(QXWS_PronounIndex(nullptr), 0);
}

// The two kinds of index start differently. Pronouns run from 1 to 3 because 0 is kept for no
// pronoun, while access and passing names run from 0 to 2.
TEST(KeywordTables, NamesByIndexAndEmptyOutsideTheirRange) {
    EXPECT_STREQ(QXWS_PronounName(1), "this");
    EXPECT_STREQ(QXWS_PronounName(3), "super");
    EXPECT_STREQ(QXWS_PronounName(0), "");
    EXPECT_STREQ(QXWS_PronounName(4), "");

    // Asserted rather than expected, because the indexes used below rest on this count.
    ASSERT_EQ(QXWS_AccessNameCount(), 3);
    EXPECT_STREQ(QXWS_AccessName(0), "public");
    EXPECT_STREQ(QXWS_AccessName(2), "protected");
    EXPECT_STREQ(QXWS_AccessName(3), "");
    EXPECT_STREQ(QXWS_AccessName(-1), "");

    ASSERT_EQ(QXWS_PassingNameCount(), 3);
    EXPECT_STREQ(QXWS_PassingName(0), "value");
    EXPECT_STREQ(QXWS_PassingName(1), "reference");
    EXPECT_STREQ(QXWS_PassingName(2), "readonly");
    EXPECT_STREQ(QXWS_PassingName(3), "");
}
