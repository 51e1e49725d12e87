// The process-wide multi-byte flag and the module's multi-byte-aware string routines.
//
// A double-byte character argument holds the lead byte in bits 8-15 and the trail byte in
// bits 0-7; a single-byte character has 0 in bits 8-15.
#pragma once

#include "platform/win32/windows.h"

void QX_InitMultiByteFlag();        // the module's static initialiser; tests re-run it
BOOL QX_QueryMultiByteCodePage();  // the ANSI code page has characters of more than one byte
BOOL QX_IsMultiByteCodePage();     // the flag as set at load

char* QX_MbsUpper(char* text);
char* QX_MbsLower(char* text);
int QX_MbsUpperN(char* text, int count);
int QX_MbsLowerN(char* text, int count);
int QX_MbsChangeCase(char* text, int count, UINT flags);  // flags: 1 upper, 2 lower
char* QX_MbsChr(const char* text, UINT character);
char* QX_MbsRChr(const char* text, UINT character);
char* QX_MbsStr(const char* text, const char* part);
int QX_MbsByteType(const char* text, int index);  // 1 lead, 2 trail, 0 single, -1 invalid
int QX_MbsCharCount(const char* text);
BOOL QX_IsAsciiDigit(int character);

// The string routine of each pair that the multi-byte flag selects. Both give the same result
// on single-byte text.
int QX_StrICmp(const char* a, const char* b);
int QX_StrCmp(const char* a, const char* b);
char* QX_StrCpy(char* destination, const char* source);
// Copies at most size - 1 bytes of the source and the terminator, ending before a character
// that would not fit whole (a double-byte character is never split). Nothing for size 0.
char* QX_StrCpyBounded(char* destination, size_t size, const char* source);
char* QX_StrCat(char* destination, const char* source);
char* QX_StrChr(const char* text, UINT character);
char* QX_StrRChr(const char* text, UINT character);
char* QX_StrStr(const char* text, const char* part);
char* QX_StrTok(char* text, const char* delimiters);
char* QX_StrLwr(char* text);
BOOL QX_IsAlpha(UINT character);
BOOL QX_IsDigit(UINT character);
BOOL QX_IsAlnum(UINT character);
BOOL QX_IsSpace(UINT character);

// Bytes of the character that starts at text: 2 for a lead byte followed by a valid trail byte
// when the multi-byte flag is set, 0 at the terminator, else 1 (a lone lead byte included).
int QX_CharLength(const char* text);
// The character that starts at text, in the form above (a double-byte one when its length is 2).
UINT QX_CharAt(const char* text);
