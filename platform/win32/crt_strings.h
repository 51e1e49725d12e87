// The C run-time's multi-byte and single-byte string routines, following the code page model.
// A double-byte character argument holds the lead byte in bits 8-15 and the trail in bits 0-7.
#pragma once

#include <cstddef>

extern "C" {
int _ismbblead(unsigned int value);
int _ismbbtrail(unsigned int value);
// The character tests take a whole character: a single byte below 0x100, a pair from there up.
int _ismbcalpha(unsigned int character);
int _ismbcdigit(unsigned int character);
int _ismbcalnum(unsigned int character);
int _ismbcspace(unsigned int character);

int _mbsicmp(const unsigned char* a, const unsigned char* b);
int _mbscmp(const unsigned char* a, const unsigned char* b);
int _mbsncmp(const unsigned char* a, const unsigned char* b, size_t count);
// The destination needs room for all the bytes and the terminator; no size is passed.
unsigned char* _mbscpy(unsigned char* destination, const unsigned char* source);
unsigned char* _mbscat(unsigned char* destination, const unsigned char* source);
unsigned char* _mbschr(const unsigned char* text, unsigned int character);
unsigned char* _mbsrchr(const unsigned char* text, unsigned int character);
unsigned char* _mbsstr(const unsigned char* text, const unsigned char* part);
// Writes into the text. As one place is kept per thread, finish one string before starting
// another.
unsigned char* _mbstok(unsigned char* text, const unsigned char* delimiters);
unsigned char* _mbslwr(unsigned char* text);
unsigned char* _mbsupr(unsigned char* text);
// Counts characters; a buffer has to be sized by bytes.
size_t _mbslen(const unsigned char* text);

int _stricmp(const char* a, const char* b);
int _strnicmp(const char* a, const char* b, size_t count);
char* _strlwr(char* text);
char* _strupr(char* text);
// Base 2 can take 32 digits, so a buffer of 33 characters fits any value.
char* _itoa(int value, char* buffer, int radix);
char* _ltoa(long value, char* buffer, int radix);
char* _ultoa(unsigned long value, char* buffer, int radix);
}
