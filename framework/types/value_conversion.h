// The conversions between values and their texts that the type objects offer through
// IQXWS_ValueConversion: numbers read as the C library reads them (base 10), numbers and dates
// written in the run-time library's display formats, decimals and reals through the run-time's
// decimal record. Each Format... answers the result of making the string object (out null on
// failure); each Parse... answers S_OK when the whole text was read, S_FALSE when characters
// remain after the number or the text has no number (value 0), and an empty text gives 0 with
// S_OK. A number too large for its type answers E_FAIL and writes nothing. A character's text is
// the character itself: its code's low byte, the empty text for 0.
#pragma once

#include "platform/qxvm/qxvm.h"

// Display formats of the texts.
inline constexpr char kQXWS_GeneralNumberFormat[] = "[GENERAL]";
inline constexpr char kQXWS_DateFormat[] = "yyyy-mm-dd";
inline constexpr char kQXWS_DateTimeFormat[] = "yyyy-mm-dd hh:mm:ss.ffffff";
inline constexpr char kQXWS_TimeFormat[] = "hh:mm:ss.ffffff";

HRESULT QXWS_FormatLong(LONG value, IQXVM_String** text);
HRESULT QXWS_FormatCharacter(LONG code, IQXVM_String** text);
HRESULT QXWS_FormatDouble(double value, IQXVM_String** text);
HRESULT QXWS_FormatDecimal(const QXVM_Decimal* value, IQXVM_String** text);
HRESULT QXWS_FormatReal(float value, IQXVM_String** text);
HRESULT QXWS_FormatDateTime(const char* format, const QXVM_DateTime* value, IQXVM_String** text);

HRESULT QXWS_ParseLong(IQXVM_String* text, LONG* value);
// The code of the first character (S_FALSE when more follow).
HRESULT QXWS_ParseCharacter(IQXVM_String* text, LONG* code);
HRESULT QXWS_ParseDouble(IQXVM_String* text, double* value);
HRESULT QXWS_ParseDecimal(IQXVM_String* text, QXVM_Decimal* value);
HRESULT QXWS_ParseReal(IQXVM_String* text, float* value);

// The text of a string object; E_INVALIDARG for none.
HRESULT QXWS_TextOf(IQXVM_String* string, const char** text);
// Whether two string objects hold the same text (exact comparison).
bool QXWS_SameText(IQXVM_String* a, IQXVM_String* b);
