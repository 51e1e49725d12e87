// The run-time library's decimal numbers: a 16-byte record holding a sign, a scale (digits after
// the point, 0 to 28) and a 96-bit magnitude, and their conversions to and from text and the
// language's real (32-bit floating point).
#pragma once

#include "platform/win32/windows.h"

struct QXVM_Decimal {
    WORD Reserved;   // 0
    BYTE Scale;      // digits after the point
    BYTE Sign;       // QXVM_DECIMAL_NEGATIVE or 0
    DWORD High;      // bits 64 to 95 of the magnitude
    ULONGLONG Low;   // bits 0 to 63
};
static_assert(sizeof(QXVM_Decimal) == 16);

constexpr BYTE QXVM_DECIMAL_NEGATIVE = 0x80;
constexpr BYTE QXVM_DECIMAL_MAX_SCALE = 28;
constexpr int QXVM_DECIMAL_TEXT_SIZE = 40;  // a buffer that holds every decimal's text

extern "C" {
// Reads a number as the C library reads one (leading blanks, a sign, digits, a point, digits)
// and stores it. S_OK when the whole text was read, S_FALSE when characters remain after the
// number (a text without digits gives 0); E_FAIL, with out untouched, when the integer part
// does not fit into 96 bits. Fraction digits past what the record holds are dropped.
HRESULT QXVM_TextToDecimal(const char* text, QXVM_Decimal* out);
// Writes the number (a "-" before negatives, the point and all scale digits) into a buffer of
// QXVM_DECIMAL_TEXT_SIZE bytes; answers the length.
int QXVM_DecimalToText(const QXVM_Decimal* value, char* buffer);
// E_FAIL (out untouched) for a value that is not finite or does not fit.
HRESULT QXVM_RealToDecimal(float value, QXVM_Decimal* out);
HRESULT QXVM_DecimalToReal(const QXVM_Decimal* value, float* out);
// Prepares a record to be read into: zero, scale 0.
void QXVM_StructOp5555(QXVM_Decimal* value);
}
