#include "platform/qxvm/qxvm.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string FormatDate(const char* format, const QXVM_DateTime& value, int size = 100) {
    char prepared[100];
    char out[100] = "unchanged";
    if (QXVM_PrepareDateFormat(prepared, format, sizeof prepared) != 0) return "<refused>";
    return QXVM_FormatDateTime(out, size, prepared, &value, 0) < 0 ? "<failed:" + std::string(out) + ">" : out;
}

TEST(DisplayFormats, DateFieldsAndTheTwoMeaningsOfMm) {
    QXVM_DateTime value{123456, 98, 0, 5, 14, 7, 9, 0};  // 1998-01-05 14:07:09.123456
    const struct {
        const char* format;
        const char* text;
    } cases[] = {
        {"yyyy-mm-dd", "1998-01-05"},     {"mm/dd/yy", "01/05/98"},    {"hh:mm", "14:07"},
        {"mm:ss", "07:09"},               {"hh:mm:ss.fff", "14:07:09.123"},
        {"dd.mm.yyyy hh:mm", "05.01.1998 14:07"}, {"at hh", "at 14"},  {"[GENERAL]", "01/05/98"},
        {"[GENERAL] hh", "<refused>"},    {"[TIME]", "<refused>"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatDate(c.format, value), c.text) << c.format;
    EXPECT_EQ(FormatDate("yyyy-mm-dd", value, 10), "<failed:>");  // no room for the terminator
}

TEST(DisplayFormats, NumbersInTheGeneralFormatOnly) {
    char prepared[100];
    char out[100];
    EXPECT_EQ(QXVM_PrepareNumberFormat(prepared, "###,###.00", sizeof prepared), -1);
    EXPECT_EQ(QXVM_PrepareNumberFormat(prepared, "[GENERAL]", 5), -1);
    ASSERT_EQ(QXVM_PrepareNumberFormat(prepared, "[GENERAL]", sizeof prepared), 0);
    EXPECT_EQ(QXVM_FormatNumber(out, sizeof out, prepared, -0.25, 0), 5);
    EXPECT_STREQ(out, "-0.25");
    QXVM_DateTime value{};
    EXPECT_EQ(QXVM_FormatDateTime(out, sizeof out, prepared, &value, 0), -1);  // a number format
}

TEST(Decimals, TextAndRealRoundTrips) {
    const struct {
        const char* text;
        HRESULT result;
        const char* back;
    } cases[] = {
        {"0.0000000000000000000000000001", S_OK, "0.0000000000000000000000000001"},
        {"0.00000000000000000000000000011", S_OK, "0.0000000000000000000000000001"},  // 28 digits kept
        {"79228162514264337593543950335", S_OK, "79228162514264337593543950335"},
        {"79228162514264337593543950336", E_FAIL, "0"},
        {"+3.", S_OK, "3"},
        {"-0", S_OK, "0"},
    };
    for (const auto& c : cases) {
        QXVM_Decimal value{};
        char text[QXVM_DECIMAL_TEXT_SIZE];
        EXPECT_EQ(QXVM_TextToDecimal(c.text, &value), c.result) << c.text;
        QXVM_DecimalToText(&value, text);
        EXPECT_STREQ(text, c.back) << c.text;
    }
    const struct {
        float real;
        const char* text;
    } reals[] = {{0.0f, "0"}, {1e-30f, "0"}, {3.25e-5f, "0.0000325"}, {1.5e20f, "150000000000000000000"}};
    for (const auto& r : reals) {
        QXVM_Decimal value{};
        char text[QXVM_DECIMAL_TEXT_SIZE];
        ASSERT_EQ(QXVM_RealToDecimal(r.real, &value), S_OK);
        QXVM_DecimalToText(&value, text);
        EXPECT_STREQ(text, r.text);
        float back = 0;
        EXPECT_EQ(QXVM_DecimalToReal(&value, &back), S_OK);
        if (r.real >= 1e-20f) {
            EXPECT_FLOAT_EQ(back, r.real);
        }
    }
    QXVM_Decimal value{};
    EXPECT_EQ(QXVM_RealToDecimal(1e30f, &value), E_FAIL);
}

}  // namespace
