/*
 * Converts decimals to and from text and reals by holding the digits, without their point, in one
 * 128-bit integer; Make splits it into High and Low when a record is stored. The bits above the
 * allowed 96 let AddDigit append a digit first and check the limit afterwards. Reals pass through
 * decimal text in both directions. A conversion that fails leaves its output untouched.
 */
#include "platform/qxvm/decimal.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using Magnitude = unsigned __int128;
constexpr Magnitude kLimit = Magnitude(1) << 96;

Magnitude MagnitudeOf(const QXVM_Decimal& value) { return (Magnitude(value.High) << 64) | value.Low; }

// Zero loses its sign here, so "-0" is stored as plain 0. The magnitude must be below kLimit,
// because the cast to High keeps only 32 bits.
QXVM_Decimal Make(Magnitude magnitude, BYTE scale, bool negative) {
    QXVM_Decimal value{};
    value.Scale = scale;
    value.Sign = negative && magnitude != 0 ? QXVM_DECIMAL_NEGATIVE : 0;
    value.High = static_cast<DWORD>(magnitude >> 64);
    value.Low = static_cast<ULONGLONG>(magnitude);
    return value;
}

// Appends a digit when the magnitude and the scale have room; false when it has none.
bool AddDigit(Magnitude& magnitude, int digit) {
    Magnitude next = magnitude * 10 + Magnitude(digit);
    if (next >= kLimit) return false;
    magnitude = next;
    return true;
}

}  // namespace

HRESULT QXVM_TextToDecimal(const char* text, QXVM_Decimal* out) {
    if (text == nullptr || out == nullptr) return E_POINTER;
    const char* at = text;
    while (std::isspace(static_cast<unsigned char>(*at))) ++at;
    bool negative = *at == '-';
    if (*at == '-' || *at == '+') ++at;
    Magnitude magnitude = 0;
    BYTE scale = 0;
    bool digits = false;
    for (; std::isdigit(static_cast<unsigned char>(*at)); ++at, digits = true)
        if (!AddDigit(magnitude, *at - '0')) return E_FAIL;
    // A point belongs to the number only beside a digit: "5." and ".5" are read whole, while "."
    // alone counts as a text without digits.
    if (*at == '.' && (digits || std::isdigit(static_cast<unsigned char>(at[1])))) {
        // The loop runs on over digits that are not stored, so that the final test sees what
        // follows the number.
        for (++at; std::isdigit(static_cast<unsigned char>(*at)); ++at, digits = true)
            if (scale < QXVM_DECIMAL_MAX_SCALE && AddDigit(magnitude, *at - '0')) ++scale;
    }
    if (!digits) {
        *out = Make(0, 0, false);
        return *text == '\0' ? S_OK : S_FALSE;
    }
    *out = Make(magnitude, scale, negative);
    return *at == '\0' ? S_OK : S_FALSE;
}

int QXVM_DecimalToText(const QXVM_Decimal* value, char* buffer) {
    if (value == nullptr || buffer == nullptr) return 0;
    std::string digits;
    for (Magnitude m = MagnitudeOf(*value); m != 0; m /= 10) digits.insert(digits.begin(), char('0' + int(m % 10)));
    size_t scale = value->Scale <= QXVM_DECIMAL_MAX_SCALE ? value->Scale : QXVM_DECIMAL_MAX_SCALE;
    // Zeros in front leave one digit before the point: magnitude 5 with scale 2 becomes "005",
    // then "0.05", and magnitude 0 with scale 0 becomes "0".
    if (digits.size() <= scale) digits.insert(0, scale + 1 - digits.size(), '0');
    if (scale > 0) digits.insert(digits.size() - scale, 1, '.');
    if (value->Sign & QXVM_DECIMAL_NEGATIVE) digits.insert(0, 1, '-');
    std::snprintf(buffer, QXVM_DECIMAL_TEXT_SIZE, "%s", digits.c_str());
    return static_cast<int>(digits.size());
}

// The float's seven significant digits d.dddddd and its exponent give the magnitude and scale;
// trailing zeros of the fraction go.
HRESULT QXVM_RealToDecimal(float value, QXVM_Decimal* out) {
    if (out == nullptr) return E_POINTER;
    // The bound lies just under 2^96 (about 7.92e28), so the multiplications below stay within the
    // record's 96 bits.
    if (!std::isfinite(value) || std::fabs(value) >= 7.9e28f) return E_FAIL;
    char text[32];
    std::snprintf(text, sizeof text, "%.6e", static_cast<double>(std::fabs(value)));
    Magnitude magnitude = 0;
    for (const char* at = text; *at != 'e'; ++at)
        if (std::isdigit(static_cast<unsigned char>(*at))) magnitude = magnitude * 10 + Magnitude(*at - '0');
    // The six fraction digits now belong to the magnitude, so the exponent drops by 6: 1.5 prints
    // as 1.500000e+00, gives 1500000 with -6, and ends as 15 with scale 1.
    long exponent = std::strtol(std::strchr(text, 'e') + 1, nullptr, 10) - 6;
    for (; exponent > 0; --exponent) magnitude *= 10;
    long scale = -exponent;
    // Digits past the largest scale are rounded away one at a time, so 1e-30 ends as 0.
    for (; scale > QXVM_DECIMAL_MAX_SCALE; --scale) magnitude = (magnitude + 5) / 10;
    for (; scale > 0 && magnitude % 10 == 0; --scale) magnitude /= 10;
    *out = Make(magnitude, static_cast<BYTE>(scale < 0 ? 0 : scale), value < 0);
    return S_OK;
}

HRESULT QXVM_DecimalToReal(const QXVM_Decimal* value, float* out) {
    if (value == nullptr || out == nullptr) return E_POINTER;
    char text[QXVM_DECIMAL_TEXT_SIZE];
    QXVM_DecimalToText(value, text);
    *out = std::strtof(text, nullptr);
    return S_OK;
}

void QXVM_StructOp5555(QXVM_Decimal* value) {
    if (value != nullptr) *value = QXVM_Decimal{};
}
