// Display formats of the run-time library: a format text is prepared once into a caller buffer,
// then values are formatted with it into another. Number formats: "[GENERAL]" (the shortest
// plain form, up to 15 significant digits). Date and time formats: the fields yyyy, yy, mm
// (month, or minutes after hh or before ss), dd, hh, ss and f to ffffff (fractions of the
// second), with any other character copied as it stands; "[GENERAL]" alone shows the date as
// mm/dd/yy. A format the library cannot read is
// refused when it is prepared.
#pragma once

#include "platform/win32/windows.h"

// The date-time record (12 bytes).
struct QXVM_DateTime {
    LONG Microsecond;  // of the second; a value outside 0..999999 (such as -1) counts as 0
    WORD Year;         // counted from 1900
    BYTE Month;        // 0 to 11
    BYTE Day;          // 1 to 31
    BYTE Hour;
    BYTE Minute;
    BYTE Second;
    BYTE Reserved;  // 0
};
static_assert(sizeof(QXVM_DateTime) == 12);

extern "C" {
// Each answers 0, or -1 when the format cannot be read or does not fit into size bytes.
int QXVM_PrepareNumberFormat(char* prepared, const char* format, int size);
int QXVM_PrepareDateFormat(char* prepared, const char* format, int size);
// Each writes the text and its terminator into out and answers the text's length, or -1 (and an
// empty text, when size allows) when the prepared format is not of its kind or the text does
// not fit. flags: 0.
int QXVM_FormatNumber(char* out, int size, const char* prepared, double value, int flags);
int QXVM_FormatDateTime(char* out, int size, const char* prepared, const QXVM_DateTime* value, int flags);
// A 64-bit integer in a number format: all its digits, whatever the number of significant ones.
int QXVM_FormatLongLong(char* out, int size, const char* prepared, LONGLONG value, int flags);
}
