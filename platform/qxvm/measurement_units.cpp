/*
 * Converts length texts between the rowsheet's units and inches or centimeters. QXVM_WndOp5205
 * settles the kind first, asking the installed reader only when it converts from units, and then
 * goes through Shown in that direction or ParseLength in the other. Its result starts as "0",
 * which stays when a typed length is refused.
 */
#include "platform/qxvm/measurement_units.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The longest length converted, in units either way; a longer one is cut to it or refused.
constexpr long long kLongest = 1000000000000LL;

qxvm::MeasurementSettingReader g_reader = nullptr;

// No reader, a failed read and an empty value all mean inches; the comparison ignores case, so
// "INCHES" does too.
int MeasurementOf(HWND window) {
    char value[32] = {};
    if (g_reader == nullptr || !g_reader(window, value, sizeof value) || value[0] == '\0') return QXVM_MEASURE_INCHES;
    return lstrcmpiA(value, "inches") == 0 ? QXVM_MEASURE_INCHES : QXVM_MEASURE_CENTIMETERS;
}

// Thousandths of the kind's length in one unit's: 1 inch is 1000 units, 1 centimeter 1000 / 2.54.
constexpr double kThousandthsPerUnit[] = {1.0, 2.54};
double ThousandthsPerUnit(int kind) { return kThousandthsPerUnit[kind == QXVM_MEASURE_INCHES ? 0 : 1]; }

// For example, 1000 units are "1" in inches and, as 2540 thousandths, "2.54" in centimeters.
std::string Shown(long long units, int kind) {
    const long long thousandths = std::llround(double(units) * ThousandthsPerUnit(kind));
    // The sign is kept apart from the digits because the whole part of -500 thousandths is 0 and
    // could not carry it; the text becomes "-0.5".
    const unsigned long long magnitude = thousandths < 0 ? 0ULL - (unsigned long long)thousandths : (unsigned long long)thousandths;
    std::string text = thousandths < 0 ? "-" : "";
    text += std::to_string(magnitude / 1000);
    unsigned long long fraction = magnitude % 1000;
    if (fraction == 0) return text;
    char digits[8];
    // The fraction is not 0 here, so the trimming below stops at a nonzero digit before it reaches
    // the point: 50 gives ".050", then ".05".
    std::snprintf(digits, sizeof digits, ".%03llu", fraction);
    std::string tail = digits;
    while (tail.back() == '0') tail.pop_back();
    return text + tail;
}

// The length the text gives (blanks, a sign, digits, one decimal mark, digits), or none.
bool ParseLength(const char* text, double* length) {
    while (*text == ' ' || *text == '\t') ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+') ++text;
    double whole = 0, scale = 1;
    bool digits = false, mark = false;
    for (; *text != '\0'; ++text) {
        if (std::isdigit(static_cast<unsigned char>(*text))) {
            digits = true;
            if (mark) scale /= 10;
            // Digits on both sides of the mark gather in one number while scale counts the
            // decimals: "2.54" ends as 254 with scale 0.01.
            whole = whole * 10 + (*text - '0');
            if (whole > 1e12) return false;
        } else if ((*text == '.' || *text == ',') && !mark) {
            mark = true;
        } else {
            break;
        }
    }
    while (*text == ' ' || *text == '\t') ++text;
    if (!digits || *text != '\0') return false;
    *length = (negative ? -whole : whole) * (mark ? scale : 1);
    return true;
}

}  // namespace

int QXVM_WndOp5205(LPCSTR text, LPSTR buffer, int size, int from, int, HWND window) {
    const int kind = from == QXVM_MEASURE_FROM_UNITS ? MeasurementOf(window) : from;
    std::string result = "0";
    if (from == QXVM_MEASURE_FROM_UNITS) {
        const long long units = text != nullptr ? std::strtoll(text, nullptr, 10) : 0;
        result = Shown(units > kLongest ? kLongest : units < -kLongest ? -kLongest : units, kind);
    } else if (double length = 0; text != nullptr && ParseLength(text, &length)) {
        const double units = length * 1000 / ThousandthsPerUnit(kind);
        // The range is tested before rounding, so that llround gets a value a long long can hold.
        if (units > -double(kLongest) && units < double(kLongest)) result = std::to_string(std::llround(units));
    }
    if (buffer != nullptr && size > 0) lstrcpynA(buffer, result.c_str(), size);
    return kind;
}

void qxvm::SetMeasurementSettingReader(MeasurementSettingReader reader) { g_reader = reader; }
