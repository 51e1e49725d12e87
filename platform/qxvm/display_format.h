// Display formats of the run-time library: a format text is prepared once into a caller buffer,
// then values are formatted with it into another.
// - Number formats: "[GENERAL]" (the shortest plain form, up to 15 significant digits) or the
//   sectioned formats of number_format.h ("#,##0.00;(#,##0.00)", "0%" ...).
// - Date and time formats: the fields yyyy, yy, m and mm (month, or minutes after h or before s),
//   mmm and mmmm (month name), d and dd, ddd and dddd (weekday name), h and hh, s and ss, f to
//   ffffff (fractions of the second) and am/pm (the hours then count 1 to 12), literal text in
//   double quotes and any other character as it stands; [SHORTDATE], [LONGDATE] and [TIME] stand
//   for m/d/yy, dddd, mmmm d, yyyy and h:mm:ss; "[GENERAL]" alone shows the date as mm/dd/yy.
// - Text formats: "[GENERAL]" shows the text as it is; otherwise each "@" takes the next
//   character of the text and every other character, or quoted text, stands as it is.
// Bracketed names are read in any case. A format the library cannot read is refused when it is
// prepared.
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
int QXVM_PrepareStringFormat(char* prepared, const char* format, int size);
// Each writes the text and its terminator into out and answers the text's length, or -1 (and an
// empty text, when size allows) when the prepared format is not of its kind or the text does
// not fit. flags: 0.
int QXVM_FormatNumber(char* out, int size, const char* prepared, double value, int flags);
int QXVM_FormatDateTime(char* out, int size, const char* prepared, const QXVM_DateTime* value, int flags);
int QXVM_FormatString(char* out, int size, const char* prepared, const char* text, int flags);
// A 64-bit integer in a number format: in "[GENERAL]" all its digits, whatever the number of
// significant ones; in a sectioned format as a double.
int QXVM_FormatLongLong(char* out, int size, const char* prepared, LONGLONG value, int flags);

// What QXVM_ParseDateTime reads.
enum QXVM_DateTimeKind : int { QXVM_PARSE_DATETIME = 1, QXVM_PARSE_DATE = 2, QXVM_PARSE_TIME = 3 };
// Reads a date "m/d/yy", "m/d/yyyy" or "yyyy-mm-dd" (a two-digit year below 50 counts from 2000,
// else from 1900), a time "h:mm", "h:mm:ss" or "h:mm:ss.ffffff", or a date and a time separated by
// blanks, into out (what is not read is 0); 0, or -1 for a text that is not one or a date or time
// that does not exist (out unchanged).
int QXVM_ParseDateTime(QXVM_DateTime* out, const char* text, int kind);
}
