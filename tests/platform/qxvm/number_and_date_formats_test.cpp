/*
 * Turns dates, numbers and texts into display text through format strings, and reads dates and
 * decimals back from text. Formatting takes two steps: a prepare call checks the format and writes
 * a prepared form into a buffer, and a format call applies that form to a value, so a format that
 * was refused must not be used. The helpers fold both steps into one string with a marker for each
 * way of failing, which lets the tables hold good and bad cases side by side.
 */
#include "platform/qxvm/qxvm.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The output buffer starts as "unchanged" and its content goes into the failure marker, so
// "<failed:>" proves that the formatter emptied the buffer when the result did not fit.
std::string FormatDate(const char* format, const QXVM_DateTime& value, int size = 100) {
    char prepared[100];
    char out[100] = "unchanged";
    if (QXVM_PrepareDateFormat(prepared, format, sizeof prepared) != 0) return "<refused>";
    return QXVM_FormatDateTime(out, size, prepared, &value, 0) < 0 ? "<failed:" + std::string(out) + ">" : out;
}

// mm means minutes beside an hour or a second field and the month elsewhere: "dd.mm.yyyy hh:mm"
// gives 05.01.1998 14:07, with both meanings in one format. [GENERAL] must stand alone, while
// [shortdate] and [time] can be combined.
TEST(DisplayFormats, DateFieldsAndTheTwoMeaningsOfMm) {
    QXVM_DateTime value{123456, 98, 0, 5, 14, 7, 9, 0};  // 1998-01-05 14:07:09.123456
    const struct {
        const char* format;
        const char* text;
    } cases[] = {
        {"yyyy-mm-dd", "1998-01-05"},     {"mm/dd/yy", "01/05/98"},    {"hh:mm", "14:07"},
        {"mm:ss", "07:09"},               {"hh:mm:ss.fff", "14:07:09.123"},
        {"dd.mm.yyyy hh:mm", "05.01.1998 14:07"}, {"at hh", "at 14"},  {"[GENERAL]", "01/05/98"},
        {"[general]", "01/05/98"},        {"[GENERAL] hh", "<refused>"}, {"[NOON]", "<refused>"},
        {"m/d/yy h:m:s", "1/5/98 14:7:9"}, {"mmm d, yyyy", "Jan 5, 1998"},
        {"dddd, mmmm d", "Monday, January 5"}, {"ddd", "Mon"},       {"[SHORTDATE]", "1/5/98"},
        {"[LONGDATE]", "Monday, January 5, 1998"}, {"[TIME]", "14:07:09"},
        {"[shortdate] [time]", "1/5/98 14:07:09"}, {"hh:mm am/pm", "02:07 pm"}, {"h AM/PM", "2 PM"},
        {"\"day\" d", "day 5"},           {"\"open", "<refused>"},     {"", "<refused>"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatDate(c.format, value), c.text) << c.format;
    EXPECT_EQ(FormatDate("yyyy-mm-dd", value, 10), "<failed:>");  // no room for the terminator
}

TEST(DisplayFormats, TwelveHoursAndMidnight) {
    const QXVM_DateTime midnight{0, 100, 11, 31, 0, 5, 0, 0};  // 2000-12-31 00:05
    EXPECT_EQ(FormatDate("h:mm am/pm", midnight), "12:05 am");
    EXPECT_EQ(FormatDate("dddd", midnight), "Sunday");
    // Months count from zero, so 12 is one past December: mmm gives nothing, while m still prints
    // the number plus one, 13.
    const QXVM_DateTime noMonth{0, 100, 12, 1, 0, 0, 0, 0};  // a month past December has no name
    EXPECT_EQ(FormatDate("mmm|m", noMonth), "|13");
}

// The buffers hold 300 characters because the cases include very large values; a refused format
// and a failed value get different markers.
std::string FormatNumber(const char* format, double value) {
    char prepared[300];
    char out[300];
    if (QXVM_PrepareNumberFormat(prepared, format, sizeof prepared) != 0) return "<refused>";
    return QXVM_FormatNumber(out, sizeof out, prepared, value, 0) < 0 ? "<failed>" : out;
}

// Sections separated by semicolons serve positive, negative and zero values, with a fourth allowed
// and a fifth refused. A negative section brings its own sign: -1234.5 shows as ($1,234.50), while
// -3 under a single section gets a minus. Digits fill the places from the right around literals,
// so 1234 under 00-00 is 12-34. A percent multiplies by a hundred before rounding: 0.256 becomes
// 25.6 and then 26%.
TEST(DisplayFormats, NumberSections) {
    const struct {
        const char* format;
        double value;
        const char* text;
    } cases[] = {
        {"#,##0.00", 1234.5678, "1,234.57"},
        {"#,##0", 1234.5678, "1,235"},
        {"#,##0", 1234567890, "1,234,567,890"},
        {"#,##0", 0.4, "0"},
        {"#.##", 0.5, ".5"},
        {"#.##", 2, "2"},
        {"0.0#", 2.5, "2.5"},
        {"000", 7, "007"},
        {"$#,##0.00;($#,##0.00)", -1234.5, "($1,234.50)"},
        {"$#,##0.00;($#,##0.00)", 99, "$99.00"},
        {"#,##0.00", -3, "-3.00"},
        {"0%", 0.256, "26%"},
        {"0.0%", 1, "100.0%"},
        {"0;-0;\"none\"", 0, "none"},
        {"0;-0;\"none\";\"null\"", 5, "5"},
        {"\"No. \"0", 12, "No. 12"},
        {"(000) 000-0000", 5551234567, "(555) 123-4567"},
        {"00-00", 1234, "12-34"},
        {"[general]", -0.25, "-0.25"},
        {"#;#;#;#;#", 1, "<refused>"},
        {"#,##0.00.0", 1, "<refused>"},
        {"mm/dd/yy", 1, "<refused>"},
        {"\"open 0", 1, "<refused>"},
        {"\"text\"", 1, "<refused>"},
        {"0", 1e300 * 1e300, "<failed>"},
        // A percent of a value whose hundredfold is out of range fails, negative or not.
        {"0.00%", 1.8e306, "<failed>"},
        {"0%;(0%)", -1.7976931348623157e308, "<failed>"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.format, c.value), c.text) << c.format;
    char prepared[100];
    char out[100];
    ASSERT_EQ(QXVM_PrepareNumberFormat(prepared, "#,##0", sizeof prepared), 0);
    // The answer is the length without the terminator: seven digits and two commas make 9.
    EXPECT_EQ(QXVM_FormatLongLong(out, sizeof out, prepared, 1234567, 0), 9);
    EXPECT_STREQ(out, "1,234,567");
}

// Each @ takes one character of the text. Text beyond the last @ is dropped, an @ with no
// character left prints nothing, and an @ inside quotes is a literal.
TEST(DisplayFormats, TextFormats) {
    const struct {
        const char* format;
        const char* text;
        const char* shown;
    } cases[] = {
        {"[General]", "ABCDEFG", "ABCDEFG"}, {"@@@-@@@@", "ABCDEFG", "ABC-DEFG"}, {"@@", "ABCDEFG", "AB"},
        {"(@@@@@@@@@)", "ABC", "(ABC)"},     {"\"@\"@", "x", "@x"},          {"\"open", "x", "<refused>"},
        {"", "x", "<refused>"},
    };
    for (const auto& c : cases) {
        char prepared[100];
        char out[100];
        if (QXVM_PrepareStringFormat(prepared, c.format, sizeof prepared) != 0) {
            // A refusal is compared with the table too, so a format refused by mistake fails here
            // and is not just skipped.
            EXPECT_STREQ("<refused>", c.shown) << c.format;
            continue;
        }
        ASSERT_GE(QXVM_FormatString(out, sizeof out, prepared, c.text, 0), 0) << c.format;
        EXPECT_STREQ(out, c.shown) << c.format;
    }
}

// Years are stored from 1900 and months from zero. A two-digit year falls in one of two centuries:
// 34 is stored as 134, for 2034, and 51 as 51, for 1951. February 29 passes in 2000 but not in
// 1900, and a combined date and time needs both parts.
TEST(DisplayFormats, ReadingDatesAndTimes) {
    const struct {
        const char* text;
        int kind;
        int answer;
        QXVM_DateTime value;
    } cases[] = {
        {"1/2/34", QXVM_PARSE_DATE, 0, {0, 134, 0, 2, 0, 0, 0, 0}},
        {"12/31/1999", QXVM_PARSE_DATE, 0, {0, 99, 11, 31, 0, 0, 0, 0}},
        {"1/2/51", QXVM_PARSE_DATE, 0, {0, 51, 0, 2, 0, 0, 0, 0}},
        {"2000-02-29", QXVM_PARSE_DATE, 0, {0, 100, 1, 29, 0, 0, 0, 0}},
        {"1:2:34", QXVM_PARSE_TIME, 0, {0, 0, 0, 0, 1, 2, 34, 0}},
        {"23:59:59.5", QXVM_PARSE_TIME, 0, {500000, 0, 0, 0, 23, 59, 59, 0}},
        {"1/2/34 5:6:7", QXVM_PARSE_DATETIME, 0, {0, 134, 0, 2, 5, 6, 7, 0}},
        {"1900-02-29", QXVM_PARSE_DATE, -1, {}},
        {"13/1/20", QXVM_PARSE_DATE, -1, {}},
        {"1/2/345", QXVM_PARSE_DATE, -1, {}},
        {"24:00", QXVM_PARSE_TIME, -1, {}},
        {"1/2/34", QXVM_PARSE_DATETIME, -1, {}},
        {"1/2/34 x", QXVM_PARSE_DATE, -1, {}},
        {"1:2", 4, -1, {}},
    };
    for (const auto& c : cases) {
        // The sevens show two things: a failed read leaves every field as it was, and a successful
        // one clears the fields that the text does not mention.
        QXVM_DateTime value{7, 7, 7, 7, 7, 7, 7, 7};
        const QXVM_DateTime before = value;
        ASSERT_EQ(QXVM_ParseDateTime(&value, c.text, c.kind), c.answer) << c.text;
        const QXVM_DateTime& expected = c.answer == 0 ? c.value : before;
        EXPECT_EQ(std::memcmp(&value, &expected, sizeof value), 0) << c.text;
    }
}

TEST(DisplayFormats, TheGeneralNumberFormat) {
    char prepared[100];
    char out[100];
    // Five bytes cannot hold the prepared format, and the call reports that as a refusal.
    EXPECT_EQ(QXVM_PrepareNumberFormat(prepared, "[GENERAL]", 5), -1);
    ASSERT_EQ(QXVM_PrepareNumberFormat(prepared, "[GENERAL]", sizeof prepared), 0);
    EXPECT_EQ(QXVM_FormatNumber(out, sizeof out, prepared, -0.25, 0), 5);
    EXPECT_STREQ(out, "-0.25");
    QXVM_DateTime value{};
    EXPECT_EQ(QXVM_FormatDateTime(out, sizeof out, prepared, &value, 0), -1);  // a number format
}

// The largest value is 79228162514264337593543950335, which is 2 to the 96th less one; one more
// fails. At most 28 decimals are kept, so a 29th is rounded away.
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
        // Also run after a failure, where the text "0" shows that the value still reads as zero.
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
        // 1e-30 lies below the 28th decimal and has already become 0, so only larger values can be
        // expected to come back.
        if (r.real >= 1e-20f) {
            EXPECT_FLOAT_EQ(back, r.real);
        }
    }
    QXVM_Decimal value{};
    EXPECT_EQ(QXVM_RealToDecimal(1e30f, &value), E_FAIL);
}

}  // namespace
