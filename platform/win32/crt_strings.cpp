/*
 * Walks strings one character at a time, where a character is one byte or a double-byte pair.
 * ReadCharacter decides which, and the multi-byte routines that compare, search, split, count or
 * change case step by it or by CharacterLength, so they don't take the second half of a pair for a
 * character of its own. The _str routines go byte by byte instead, and the number routines share
 * ToText. Case folding touches ASCII letters only. The one thing kept between calls is the place
 * where _mbstok stopped, held per thread.
 */
#include "platform/win32/crt_strings.h"

#include <cctype>
#include <cstring>

#include "platform/win32/code_page.h"

namespace {

using uchar = unsigned char;

// One character of a multi-byte string: a double-byte pair only when a lead byte is followed
// by a valid trail byte.
struct Character {
    unsigned int value;
    // 0 at the terminator, which is how the loops know to stop.
    size_t bytes;
};

Character ReadCharacter(const uchar* p) {
    // A lead byte just before the terminator, or before an invalid trail byte, counts as a
    // single-byte character, so stepping never passes the end. Bytes 0x83 0x41, where the code
    // page pairs them, give the value 0x8341 and the length 2.
    if (p[0] != 0 && _ismbblead(p[0]) && p[1] != 0 && _ismbbtrail(p[1])) return {(static_cast<unsigned int>(p[0]) << 8u) | p[1], 2};
    return {p[0], p[0] == 0 ? 0u : 1u};
}

size_t CharacterLength(const uchar* p) { return ReadCharacter(p).bytes; }

int AsciiLower(int c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }
int AsciiUpper(int c) { return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c; }

// Double-byte letters keep their case, so they compare as different even when case is ignored.
unsigned int FoldCase(unsigned int character) { return character < 0x100 ? AsciiLower(static_cast<int>(character)) : character; }

// The limit counts characters, not bytes. The first pair of characters that differ decides, by
// value, so a double-byte character sorts after any single-byte one.
int CompareCharacters(const uchar* a, const uchar* b, size_t limit, bool ignoreCase) {
    for (size_t n = 0; n < limit; ++n) {
        // No code page has a lead byte below 0x80: such a byte is a character of its own.
        if (a[0] < 0x80 && b[0] < 0x80) {
            int va = ignoreCase ? AsciiLower(a[0]) : a[0];
            int vb = ignoreCase ? AsciiLower(b[0]) : b[0];
            if (va != vb) return va < vb ? -1 : 1;
            if (va == 0) return 0;
            ++a;
            ++b;
            continue;
        }
        Character ca = ReadCharacter(a);
        Character cb = ReadCharacter(b);
        unsigned int va = ignoreCase ? FoldCase(ca.value) : ca.value;
        unsigned int vb = ignoreCase ? FoldCase(cb.value) : cb.value;
        if (va != vb) return va < vb ? -1 : 1;
        if (ca.bytes == 0) return 0;
        a += ca.bytes;
        b += cb.bytes;
    }
    return 0;
}

// Double-byte ranges of code page 932 that count as letters, digits and space.
bool InRange(unsigned int c, unsigned int low, unsigned int high) { return c >= low && c <= high; }
// Two runs of 26 codes each; a double-byte character outside them does not count as a letter.
bool IsWideLetter(unsigned int c) { return InRange(c, 0x8260, 0x8279) || InRange(c, 0x8281, 0x829A); }
bool IsWideDigit(unsigned int c) { return InRange(c, 0x824F, 0x8258); }

template <typename Convert>
unsigned char* ChangeCase(unsigned char* text, Convert convert) {
    if (text == nullptr) return nullptr;
    for (uchar* p = text; *p != 0;) {
        size_t length = CharacterLength(p);
        // A pair is passed over whole: the trail byte of 0x8341 looks like 'A', and lower-casing
        // it would make a different character, 0x8361.
        if (length == 1) *p = static_cast<uchar>(convert(*p));
        p += length;
    }
    return text;
}

// Collects the digits from the lowest up, then writes them out backwards: magnitude 42 with the
// negative flag in base 10 stores '2', '4' and yields "-42". The buffer must have room for sign,
// digits and terminator.
char* ToText(unsigned long magnitude, bool negative, char* buffer, int radix) {
    // Base 36 uses up the digits and the letters to 'z'; a radix out of range leaves an empty
    // string.
    if (radix < 2 || radix > 36) {
        buffer[0] = '\0';
        return buffer;
    }
    char digits[72];
    size_t count = 0;
    // Runs at least once, so that 0 still gives one digit.
    do {
        unsigned long digit = magnitude % static_cast<unsigned long>(radix);
        digits[count++] = static_cast<char>(digit < 10 ? '0' + digit : 'a' + digit - 10);
        magnitude /= static_cast<unsigned long>(radix);
    } while (magnitude != 0);
    char* out = buffer;
    if (negative) *out++ = '-';
    while (count > 0) *out++ = digits[--count];
    *out = '\0';
    return buffer;
}

}  // namespace

// The range is tested before narrowing to a byte; otherwise 0x181 would be taken for 0x81.
int _ismbblead(unsigned int value) { return value < 0x100 && IsDBCSLeadByte(static_cast<BYTE>(value)); }
int _ismbbtrail(unsigned int value) { return value < 0x100 && qxwin::IsTrailByte(static_cast<BYTE>(value)); }

int _ismbcalpha(unsigned int c) { return c < 0x100 ? std::isalpha(static_cast<int>(c)) != 0 : IsWideLetter(c); }
int _ismbcdigit(unsigned int c) { return c < 0x100 ? std::isdigit(static_cast<int>(c)) != 0 : IsWideDigit(c); }
int _ismbcalnum(unsigned int c) { return _ismbcalpha(c) || _ismbcdigit(c); }
int _ismbcspace(unsigned int c) { return c < 0x100 ? std::isspace(static_cast<int>(c)) != 0 : c == 0x8140; }

// With SIZE_MAX as the limit, only a difference or the terminator ends the comparison.
int _mbsicmp(const unsigned char* a, const unsigned char* b) { return CompareCharacters(a, b, SIZE_MAX, true); }
int _mbscmp(const unsigned char* a, const unsigned char* b) { return CompareCharacters(a, b, SIZE_MAX, false); }
int _mbsncmp(const unsigned char* a, const unsigned char* b, size_t count) { return CompareCharacters(a, b, count, false); }

// A plain byte copy is enough, because a pair never holds a zero byte.
unsigned char* _mbscpy(unsigned char* destination, const unsigned char* source) {
    return reinterpret_cast<uchar*>(std::strcpy(reinterpret_cast<char*>(destination), reinterpret_cast<const char*>(source)));
}
unsigned char* _mbscat(unsigned char* destination, const unsigned char* source) {
    return reinterpret_cast<uchar*>(std::strcat(reinterpret_cast<char*>(destination), reinterpret_cast<const char*>(source)));
}

unsigned char* _mbschr(const unsigned char* text, unsigned int character) {
    for (const uchar* p = text;; p += CharacterLength(p)) {
        Character c = ReadCharacter(p);
        // Tested before the end check, so a search for 0 finds the terminator.
        if (c.value == character) return const_cast<uchar*>(p);
        if (c.bytes == 0) return nullptr;
    }
}

unsigned char* _mbsrchr(const unsigned char* text, unsigned int character) {
    const uchar* found = nullptr;
    for (const uchar* p = text;; p += CharacterLength(p)) {
        Character c = ReadCharacter(p);
        if (c.value == character) found = p;
        if (c.bytes == 0) return const_cast<uchar*>(found);
    }
}

unsigned char* _mbsstr(const unsigned char* text, const unsigned char* part) {
    // An empty part has length 0 and matches at the start of the text.
    size_t partLength = std::strlen(reinterpret_cast<const char*>(part));
    for (const uchar* p = text;; p += CharacterLength(p)) {
        if (std::strncmp(reinterpret_cast<const char*>(p), reinterpret_cast<const char*>(part), partLength) == 0)
            return const_cast<uchar*>(p);
        if (*p == 0) return nullptr;
    }
}

// Skips leading delimiters, ends the token in place and remembers where to go on when text is
// null. Splitting "a,,b" at "," gives "a", then "b" (the second comma is skipped), then null. The
// delimiters may differ from call to call.
unsigned char* _mbstok(unsigned char* text, const unsigned char* delimiters) {
    thread_local uchar* next = nullptr;
    uchar* p = text != nullptr ? text : next;
    if (p == nullptr) return nullptr;
    auto isDelimiter = [delimiters](const uchar* at) {
        Character c = ReadCharacter(at);
        // For the value 0 _mbschr would find the terminator of the delimiters; the end of the text
        // would then pass for a delimiter, and the skipping loop would stand still on it forever.
        return c.bytes != 0 && _mbschr(delimiters, c.value) != nullptr;
    };
    while (isDelimiter(p)) p += CharacterLength(p);
    if (*p == 0) {
        next = nullptr;
        return nullptr;
    }
    uchar* token = p;
    while (*p != 0 && !isDelimiter(p)) p += CharacterLength(p);
    if (*p != 0) {
        size_t length = CharacterLength(p);
        // Both bytes of a double-byte delimiter are cleared, and the next search starts after
        // them.
        std::memset(p, 0, length);
        next = p + length;
    } else {
        next = nullptr;
    }
    return token;
}

unsigned char* _mbslwr(unsigned char* text) { return ChangeCase(text, AsciiLower); }
unsigned char* _mbsupr(unsigned char* text) { return ChangeCase(text, AsciiUpper); }

size_t _mbslen(const unsigned char* text) {
    size_t count = 0;
    for (const uchar* p = text; *p != 0; p += CharacterLength(p)) ++count;
    return count;
}

int _stricmp(const char* a, const char* b) { return _strnicmp(a, b, SIZE_MAX); }

int _strnicmp(const char* a, const char* b, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        int ca = AsciiLower(static_cast<uchar>(a[i]));
        int cb = AsciiLower(static_cast<uchar>(b[i]));
        // The bytes were read as unsigned, so those from 0x80 up sort after ASCII.
        if (ca != cb) return ca - cb;
        if (ca == 0) return 0;
    }
    return 0;
}

char* _strlwr(char* text) {
    for (char* p = text; p != nullptr && *p != '\0'; ++p) *p = static_cast<char>(AsciiLower(static_cast<uchar>(*p)));
    return text;
}
char* _strupr(char* text) {
    for (char* p = text; p != nullptr && *p != '\0'; ++p) *p = static_cast<char>(AsciiUpper(static_cast<uchar>(*p)));
    return text;
}

// Only base 10 prints a sign; other bases show the value's 32-bit pattern.
char* _itoa(int value, char* buffer, int radix) {
    bool negative = radix == 10 && value < 0;
    // Negating as unsigned also serves the lowest int: -2147483648 gives 2147483648, which an int
    // cannot hold. In base 16, -1 stays 0xFFFFFFFF and prints as "ffffffff".
    unsigned long magnitude = negative ? 0u - static_cast<unsigned int>(value) : static_cast<unsigned int>(value);
    return ToText(magnitude, negative, buffer, radix);
}
// long is 32-bit on Windows.
char* _ltoa(long value, char* buffer, int radix) { return _itoa(static_cast<int>(value), buffer, radix); }
char* _ultoa(unsigned long value, char* buffer, int radix) {
    // The cast keeps the low 32 bits where the compiler's long is wider.
    return ToText(static_cast<unsigned int>(value), false, buffer, radix);
}
