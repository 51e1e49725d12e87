/*
 * Turns numbers, characters and dates into string objects and reads them back. The long and double
 * parsers get their characters through QXWS_TextOf, move over blanks, sign and digits with small
 * scanners that return the position reached, and let WholeOrPart or NoNumber choose between S_OK
 * and S_FALSE. The number and date formatters write into a stack buffer that QXVM_NewString turns
 * into the result. Reals take the decimal route in both directions. Nothing is kept between calls.
 */
#include "framework/types/value_conversion.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

constexpr int kFormatBufferSize = 100;

// The cast is needed because std::isdigit is undefined for negative values, which a char above
// 0x7F has where char is signed.
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

const char* SkipBlanks(const char* at) {
    while (std::isspace(static_cast<unsigned char>(*at))) ++at;
    return at;
}

const char* SkipSign(const char* at) { return *at == '+' || *at == '-' ? at + 1 : at; }

const char* SkipDigits(const char* at) {
    while (IsDigit(*at)) ++at;
    return at;
}

// The answer for a text in which no number could be read.
HRESULT NoNumber(const char* text) { return *text == '\0' ? S_OK : S_FALSE; }

// Trailing blanks count as remaining characters: "12 " gives 12 with S_FALSE.
HRESULT WholeOrPart(const char* end) { return *end == '\0' ? S_OK : S_FALSE; }

// The end of the decimal floating-point number at start (sign, digits, point, digits, exponent),
// or start itself when there is none.
const char* ScanFloat(const char* start) {
    const char* at = SkipSign(start);
    const char* integerEnd = SkipDigits(at);
    const char* end = integerEnd;
    if (*end == '.') end = SkipDigits(end + 1);
    // The distance counts digits and point together. "." gives 1 and "abc" gives 0, so both are
    // rejected, while "5." and ".5" give 2 and pass.
    if (end - at == (*integerEnd == '.' ? 1 : 0)) return start;  // no digit at all
    if (*end == 'e' || *end == 'E') {
        const char* exponent = SkipSign(end + 1);
        // An exponent needs at least one digit. In "2e+" the number ends after the 2, and "e+" is
        // left over.
        if (IsDigit(*exponent)) end = SkipDigits(exponent);
    }
    return end;
}

}  // namespace

HRESULT QXWS_TextOf(IQXVM_String* string, const char** text) {
    if (string == nullptr || FAILED(string->GetText(text)) || *text == nullptr) return E_INVALIDARG;
    return S_OK;
}

bool QXWS_SameText(IQXVM_String* a, IQXVM_String* b) {
    int order = 1;
    return a != nullptr && b != nullptr && SUCCEEDED(a->CompareExact(b, &order)) && order == 0;
}

HRESULT QXWS_FormatLong(LONG value, IQXVM_String** text) {
    // The longest text, "-2147483648", has 11 characters. std::to_chars writes no terminator, so
    // one byte is held back for the null stored at the returned position.
    char digits[16];
    *std::to_chars(digits, digits + sizeof digits - 1, static_cast<int>(value)).ptr = '\0';
    return QXVM_NewString(digits, text);
}

HRESULT QXWS_FormatCharacter(LONG code, IQXVM_String** text) {
    // 321 (0x141) gives "A" (0x41); 256 gives the empty text, as 0 does.
    const char character[2] = {static_cast<char>(static_cast<BYTE>(code)), '\0'};
    return QXVM_NewString(character, text);
}

HRESULT QXWS_FormatDouble(double value, IQXVM_String** text) {
    char format[kFormatBufferSize];
    char out[kFormatBufferSize];
    if (text == nullptr) return E_POINTER;
    *text = nullptr;
    if (QXVM_PrepareNumberFormat(format, kQXWS_GeneralNumberFormat, kFormatBufferSize) != 0 ||
        QXVM_FormatNumber(out, kFormatBufferSize, format, value, 0) < 0)
        return E_FAIL;
    return QXVM_NewString(out, text);
}

HRESULT QXWS_FormatDecimal(const QXVM_Decimal* value, IQXVM_String** text) {
    char out[QXVM_DECIMAL_TEXT_SIZE];
    if (text == nullptr) return E_POINTER;
    *text = nullptr;
    if (value == nullptr) return E_INVALIDARG;
    QXVM_DecimalToText(value, out);
    return QXVM_NewString(out, text);
}

HRESULT QXWS_FormatReal(float value, IQXVM_String** text) {
    QXVM_Decimal decimal{};
    if (text == nullptr) return E_POINTER;
    *text = nullptr;
    HRESULT result = QXVM_RealToDecimal(value, &decimal);
    return FAILED(result) ? result : QXWS_FormatDecimal(&decimal, text);
}

HRESULT QXWS_FormatDateTime(const char* format, const QXVM_DateTime* value, IQXVM_String** text) {
    char prepared[kFormatBufferSize];
    char out[kFormatBufferSize];
    if (text == nullptr) return E_POINTER;
    *text = nullptr;
    if (value == nullptr) return E_INVALIDARG;
    if (QXVM_PrepareDateFormat(prepared, format, kFormatBufferSize) != 0 ||
        QXVM_FormatDateTime(out, kFormatBufferSize, prepared, value, 0) < 0)
        return E_FAIL;
    return QXVM_NewString(out, text);
}

HRESULT QXWS_ParseCharacter(IQXVM_String* string, LONG* code) {
    const char* text = nullptr;
    if (code == nullptr) return E_POINTER;
    if (FAILED(QXWS_TextOf(string, &text))) return E_INVALIDARG;
    *code = static_cast<BYTE>(text[0]);
    // The second character is read only when the first is not the terminator, so an empty text is
    // not read past its end.
    return text[0] == '\0' || text[1] == '\0' ? S_OK : S_FALSE;
}

HRESULT QXWS_ParseLong(IQXVM_String* string, LONG* value) {
    const char* text = nullptr;
    if (value == nullptr) return E_POINTER;
    if (FAILED(QXWS_TextOf(string, &text))) return E_INVALIDARG;
    const char* start = SkipBlanks(text);
    const char* digits = SkipSign(start);
    const char* end = SkipDigits(digits);
    if (end == digits) {
        *value = 0;
        // The test is on text, not start: a text of blanks alone gives 0 with S_FALSE.
        return NoNumber(text);
    }
    bool negative = *start == '-';
    // The negative range is one larger: "-2147483648" is accepted, "2147483648" is not.
    long long limit = negative ? -static_cast<long long>(std::numeric_limits<LONG>::min())
                               : std::numeric_limits<LONG>::max();
    long long magnitude = 0;
    for (const char* at = digits; at < end; ++at) {
        magnitude = magnitude * 10 + (*at - '0');
        // Testing after each digit stops the loop before long long can overflow, however many
        // digits follow.
        if (magnitude > limit) return E_FAIL;
    }
    *value = static_cast<LONG>(negative ? -magnitude : magnitude);
    return WholeOrPart(end);
}

HRESULT QXWS_ParseDouble(IQXVM_String* string, double* value) {
    const char* text = nullptr;
    if (value == nullptr) return E_POINTER;
    if (FAILED(QXWS_TextOf(string, &text))) return E_INVALIDARG;
    const char* start = SkipBlanks(text);
    const char* end = ScanFloat(start);
    if (end == start) {
        *value = 0.0;
        return NoNumber(text);
    }
    // std::strtod also accepts hexadecimal and "inf", so it gets only the scanned piece: "0x10" is
    // read as "0", leaving "x10".
    double read = std::strtod(std::string(start, end).c_str(), nullptr);
    // "1e999" overflows to infinity and ends here, before value is written.
    if (!std::isfinite(read)) return E_FAIL;
    *value = read;
    return WholeOrPart(end);
}

HRESULT QXWS_ParseDecimal(IQXVM_String* string, QXVM_Decimal* value) {
    const char* text = nullptr;
    if (value == nullptr) return E_POINTER;
    if (FAILED(QXWS_TextOf(string, &text))) return E_INVALIDARG;
    return QXVM_TextToDecimal(text, value);
}

HRESULT QXWS_ParseReal(IQXVM_String* string, float* value) {
    QXVM_Decimal decimal{};
    if (value == nullptr) return E_POINTER;
    HRESULT read = QXWS_ParseDecimal(string, &decimal);
    if (FAILED(read)) return read;
    HRESULT converted = QXVM_DecimalToReal(&decimal, value);
    // Returning read keeps an S_FALSE from the parse when the conversion itself succeeds.
    return FAILED(converted) ? converted : read;
}
