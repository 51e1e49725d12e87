/*
 * Pins down what wvsprintfA, wsprintfA and qxwin::FormatV write and return. The table-driven cases
 * go through Format, which prints into a local buffer, compares the returned length with the real
 * length of the text and hands the text back. The capacity tests fill a buffer with 'z' first and
 * then look at the bytes around the terminator, so that a write past the end shows.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/win32/windows.h"

namespace {

std::string Format(const char* format, ...) {
    // The 16 spare bytes leave room for the terminator after an output that reaches the cap.
    char buffer[QX_WSPRINTF_MAX + 16];
    va_list arguments;
    va_start(arguments, format);
    int written = wvsprintfA(buffer, format, arguments);
    va_end(arguments);
    EXPECT_EQ(written, lstrlenA(buffer));
    return buffer;
}

TEST(Wsprintf, FormatsTheWindowsSubset) {
    struct Case {
        std::string actual;
        const char* expected;
    };
    // %hd and %hu keep the low 16 bits of their argument: 70000 - 65536 = 4464. %#X puts no prefix
    // before a zero. The unknown conversion %q prints its letter without the percent sign, and a
    // percent sign at the very end prints nothing.
    const Case cases[] = {
        {Format("%d|%i|%u", -42, 7, 3000000000u), "-42|7|3000000000"},
        {Format("%ld %lu", static_cast<LONG>(-5), static_cast<DWORD>(4000000000u)), "-5 4000000000"},
        {Format("%hd %hu", 70000, 70000), "4464 4464"},
        {Format("%x %X %#x %#X", 255, 255, 255, 0), "ff FF 0xff 0"},
        {Format("%08d|%-5d|%5d|%.3d", 123, 42, -42, 7), "00000123|42   |  -42|007"},
        {Format("%c%c", 'o', 'k'), "ok"},
        {Format("[%s] [%6s] [%-6s] [%.2s]", "abc", "abc", "abc", "abc"), "[abc] [   abc] [abc   ] [ab]"},
        {Format("%s", static_cast<const char*>(nullptr)), "(null)"},
        {Format("100%% %q"), "100% q"},
        {Format("Library %s does not exist.", "a.qxl"), "Library a.qxl does not exist."},
        {Format("%d", INT32_MIN), "-2147483648"},
        {Format("%.0d|", 0), "|"},
        {Format("end%"), "end"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(Wsprintf, OutputStopsAt1024Characters) {
    std::string longText(2000, 'a');
    char buffer[QX_WSPRINTF_MAX + 64];
    std::memset(buffer, 'z', sizeof buffer);
    int written = wsprintfA(buffer, "%s%s", longText.c_str(), "tail");
    EXPECT_EQ(written, QX_WSPRINTF_MAX);
    EXPECT_EQ(buffer[QX_WSPRINTF_MAX], '\0');
    EXPECT_EQ(buffer[QX_WSPRINTF_MAX + 1], 'z');  // nothing past the terminator
}

// Widths and precisions past what the output can hold fill it up to the cap: read saturating,
// never wrapped to a negative count, and padding stops at the cap.
TEST(Wsprintf, HugeWidthsAndPrecisionsFillTheOutputToTheCap) {
    const std::string spaces(QX_WSPRINTF_MAX, ' ');
    const std::string zeros(QX_WSPRINTF_MAX, '0');
    struct Case {
        std::string actual;
        std::string expected;
    };
    // 4294967297 is 2^32 + 1, so a width wrapped to 32 bits would be 1 and print x alone.
    // append(spaces, 1) adds the spaces from index 1 on, one fewer than the cap, because the digit
    // or the sign takes the first place.
    const Case cases[] = {
        {Format("%3000000000d", 1), spaces},
        {Format("%99999999999999999999d", 1), spaces},
        {Format("%999999999d", 1), spaces},
        {Format("%-3000000000d", 1), std::string("1").append(spaces, 1)},
        {Format("%03000000000d", -1), std::string("-").append(zeros, 1)},
        {Format("%.3000000000d", 7), zeros},
        {Format("%.3000000000s|", "abc"), "abc|"},
        {Format("%4294967297s", "x"), spaces},
        {Format("%2147483647c", 'y'), spaces},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(Wsprintf, TheFormatterNeverWritesPastItsCapacity) {
    char buffer[8];
    std::memset(buffer, 'z', sizeof buffer);
    auto format = [&](const char* text, ...) {
        va_list arguments;
        va_start(arguments, text);
        int written = qxwin::FormatV(buffer, 5, text, arguments);
        va_end(arguments);
        return written;
    };
    // The capacity of 5 counts the terminator: four characters fit, the terminator goes to index
    // 4, and index 5 keeps its 'z'.
    EXPECT_EQ(format("%s-%d", "abcdef", 12), 4);
    EXPECT_STREQ(buffer, "abcd");
    EXPECT_EQ(buffer[5], 'z');
}

}  // namespace
