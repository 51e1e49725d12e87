/*
 * Runs tables of names through QXLIB_CheckName by way of ExpectNames and compares the BOOL
 * answers. The tables set the rules: 1 to 40 characters, no digit, dash or dollar sign in front,
 * no blank or dot, no reserved word.
 */
#include "platform/qxlib/qxlib.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/code_page_scope.h"

namespace {

struct NameCase {
    std::string name;
    BOOL valid;
};


// Taking the array by reference deduces N, so the loop always matches the table's length.
template <size_t N>
void ExpectNames(const NameCase (&cases)[N]) {
    for (const NameCase& c : cases) EXPECT_EQ(QXLIB_CheckName(nullptr, c.name.c_str(), 0), c.valid) << c.name;
}

TEST(CheckName, ValidAndInvalidObjectNames) {
    const NameCase cases[] = {
        {"w_main", TRUE},
        {"cb_1", TRUE},
        {"_hidden", TRUE},
        {"x", TRUE},
        {"ls_text$", TRUE},
        {"n-count#2%", TRUE},
        {"CB_OK", TRUE},
        {std::string(40, 'a'), TRUE},
        {std::string(41, 'a'), FALSE},
        {"", FALSE},
        {"9lives", FALSE},
        {"-dash", FALSE},
        {"$cash", FALSE},
        {"cb 1", FALSE},
        {"cb.1", FALSE},
        {"a[10]", FALSE},
        {"w_main!", FALSE},
        {"caf\xE9", FALSE},  // not a letter of the single-byte page
    };
    ExpectNames(cases);
}

TEST(CheckName, ReservedWordsAreRefusedInAnyLetterCase) {
    // Whole words are compared: "ifs" passes although "if" is refused.
    const NameCase cases[] = {
        {"if", FALSE}, {"GOTO", FALSE}, {"Create", FALSE}, {"_debug", FALSE}, {"within", FALSE},
        {"post", TRUE},  // a modifier word, not a reserved one
        {"null", TRUE},  {"ifs", TRUE},   {"end_", TRUE},
    };
    ExpectNames(cases);
}

TEST(CheckName, ANullNameIsInvalid) { EXPECT_EQ(QXLIB_CheckName(nullptr, nullptr, 0), FALSE); }

TEST(CheckName, DoubleByteCharactersCountAsOneAndMayStandAnywhere) {
    // Must precede the calls: \x83 is a lead byte under page 932.
    qxtest::CodePageScope page(932);
    std::string kana = "\x83\x41";  // one double-byte character whose trail byte is 'A'
    // Forty pairs are 80 bytes and still pass; one more 'a' is character 41 and fails, so the
    // limit counts characters, not bytes.
    std::string forty;
    for (int i = 0; i < 40; ++i) forty += kana;
    const NameCase cases[] = {
        {kana + "_1", TRUE},
        {"w_" + kana, TRUE},
        {forty, TRUE},
        {forty + "a", FALSE},
        {"w_\x83", FALSE},  // a lead byte without its trail
        {"w_\x83 ", FALSE},  // a blank is no trail byte
    };
    ExpectNames(cases);
}

}  // namespace
