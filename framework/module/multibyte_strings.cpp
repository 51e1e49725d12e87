/*
 * Text helpers for single-byte and double-byte code pages. The QX_Mbs functions walk from the
 * start of the text, asking the system about lead bytes whatever the flag says. The comparing,
 * searching and classifying functions without Mbs in their names choose by g_multiByte between the
 * run-time's multibyte and single-byte versions. That flag is set once from the ANSI code page
 * while the module loads.
 */
#include "framework/module/multibyte_strings.h"

#include <cctype>
#include <cstring>

namespace {

// Constant-initialised, so it is already zero when the initialiser below stores the real value and
// cannot overwrite it afterwards.
BOOL g_multiByte = FALSE;

// The flag is set before DllMain runs, by the module's one static initialiser.
const bool g_multiByteInitialised = (QX_InitMultiByteFlag(), true);

using uchar = unsigned char;
const uchar* Bytes(const char* text) { return reinterpret_cast<const uchar*>(text); }
uchar* Bytes(char* text) { return reinterpret_cast<uchar*>(text); }

// Length in bytes of the character at p: 2 for a lead byte followed by a valid trail byte (never
// the terminator); a lead byte before anything else stands alone.
int CharacterLength(const char* p) {
    // Reading p[1] stays inside the text: it is looked at only after a lead byte, where at worst
    // it is the terminator.
    return IsDBCSLeadByte(static_cast<BYTE>(*p)) && _ismbbtrail(static_cast<uchar>(p[1])) ? 2 : 1;
}

// Packs a double-byte character with the lead byte high, the form in which the searches take their
// character: bytes 0x81 0x40 give 0x8140.
UINT CharacterAt(const char* p, int length) {
    return length == 2 ? (static_cast<UINT>(static_cast<uchar>(p[0])) << 8) | static_cast<uchar>(p[1])
                       : static_cast<uchar>(p[0]);
}

}  // namespace

void QX_InitMultiByteFlag() { g_multiByte = QX_QueryMultiByteCodePage(); }

BOOL QX_QueryMultiByteCodePage() {
    CPINFO info{};
    // A failed query counts as a single-byte code page.
    return GetCPInfo(CP_ACP, &info) && info.MaxCharSize > 1;
}

BOOL QX_IsMultiByteCodePage() { return g_multiByte; }

char* QX_MbsUpper(char* text) {
    QX_MbsChangeCase(text, lstrlenA(text), 1);
    return text;
}

char* QX_MbsLower(char* text) {
    QX_MbsChangeCase(text, lstrlenA(text), 2);
    return text;
}

int QX_MbsUpperN(char* text, int count) { return QX_MbsChangeCase(text, count, 1); }
int QX_MbsLowerN(char* text, int count) { return QX_MbsChangeCase(text, count, 2); }

// Bit 0 of flags raises lower case and bit 1 lowers upper case; with both set the letters swap,
// "aB" becoming "Ab". count is in bytes, and the walk also ends at the terminator. The result is
// the number of bytes passed.
int QX_MbsChangeCase(char* text, int count, UINT flags) {
    int visited = 0;
    while (visited < count && text[visited] != '\0') {
        char* p = text + visited;
        if (CharacterLength(p) == 2) {
            visited += 2;  // both bytes of a double-byte character stay as they are
            continue;
        }
        int c = static_cast<uchar>(*p);
        if ((flags & 1) && std::islower(c)) *p = static_cast<char>(std::toupper(c));
        else if ((flags & 2) && std::isupper(c)) *p = static_cast<char>(std::tolower(c));
        ++visited;
    }
    // A double-byte character that straddles count carries visited one past it: two such
    // characters with count 3 bring visited to 4, and 3 is returned.
    return visited < count ? visited : count;
}

char* QX_MbsChr(const char* text, UINT character) {
    for (const char* p = text;; ) {
        int length = CharacterLength(p);
        if (CharacterAt(p, length) == character) return const_cast<char*>(p);
        // Tested after the comparison, so a search for character 0 finds the terminator.
        if (*p == '\0') return nullptr;
        p += length;
    }
}

// Walks forward and keeps the latest match, because a byte met while going backwards cannot be
// told apart as lead or trail.
char* QX_MbsRChr(const char* text, UINT character) {
    const char* found = nullptr;
    for (const char* p = text;; ) {
        int length = CharacterLength(p);
        if (CharacterAt(p, length) == character) found = p;
        if (*p == '\0') return const_cast<char*>(found);
        p += length;
    }
}

char* QX_MbsStr(const char* text, const char* part) {
    size_t textLength = std::strlen(text);
    size_t partLength = std::strlen(part);
    if (partLength > textLength) return nullptr;
    // Comparing only at character starts keeps the part from matching at a trail byte. An empty
    // part matches at once, at the start of the text.
    for (const char* p = text;; p += CharacterLength(p)) {
        if (std::strncmp(p, part, partLength) == 0) return const_cast<char*>(p);
        if (*p == '\0' || static_cast<size_t>(p - text) + partLength > textLength) return nullptr;
    }
}

// Tells what the byte at index is: 0 for a single byte, 1 for a lead byte, 2 for a trail byte, -1
// for an empty text, a negative index or an invalid trail byte. An index past the end means the
// last byte.
int QX_MbsByteType(const char* text, int index) {
    int length = lstrlenA(text);
    if (length == 0 || index < 0) return -1;
    if (index >= length) index = length - 1;
    for (int i = 0;;) {
        // A lead byte at the very end has no partner and is passed alone, but is still reported as
        // 1.
        if (!IsDBCSLeadByte(static_cast<BYTE>(text[i])) || i + 1 >= length) {
            if (i == index) return IsDBCSLeadByte(static_cast<BYTE>(text[i])) ? 1 : 0;
            ++i;
            continue;
        }
        if (i == index) return 1;
        // Unlike CharacterLength, this walk lets a lead byte claim the next byte whatever it is,
        // so an invalid one answers -1 and is not taken as a character of its own.
        if (i + 1 == index) return _ismbbtrail(static_cast<uchar>(text[i + 1])) ? 2 : -1;
        i += 2;
    }
}

int QX_MbsCharCount(const char* text) {
    if (text == nullptr) return 0;
    int count = 0;
    for (const char* p = text; *p != '\0'; p += CharacterLength(p)) ++count;
    return count;
}

BOOL QX_IsAsciiDigit(int character) { return character >= '0' && character <= '9'; }

int QX_StrICmp(const char* a, const char* b) { return g_multiByte ? _mbsicmp(Bytes(a), Bytes(b)) : _stricmp(a, b); }
int QX_StrCmp(const char* a, const char* b) { return g_multiByte ? _mbscmp(Bytes(a), Bytes(b)) : std::strcmp(a, b); }
// A plain byte copy serves both kinds of code page, since a trail byte is never zero; the same
// holds for QX_StrCat.
char* QX_StrCpy(char* destination, const char* source) { return std::strcpy(destination, source); }
// Copies what fits into size bytes with the terminator; a size of 0 leaves the destination
// untouched.
char* QX_StrCpyBounded(char* destination, size_t size, const char* source) {
    if (size == 0) return destination;
    size_t used = 0;
    if (!g_multiByte) {
        used = strnlen(source, size - 1);  // a single-byte code page cuts at any byte
    } else {
        // Takes whole characters only: with size 4 and two double-byte characters, the first fits
        // and the second would leave no room for the terminator, so 2 bytes are copied.
        for (int length = QX_CharLength(source); length > 0 && used + length < size; length = QX_CharLength(source + used))
            used += static_cast<size_t>(length);
    }
    std::memcpy(destination, source, used);
    destination[used] = '\0';
    return destination;
}
char* QX_StrCat(char* destination, const char* source) { return std::strcat(destination, source); }
char* QX_StrChr(const char* text, UINT character) {
    return g_multiByte ? reinterpret_cast<char*>(_mbschr(Bytes(text), character))
                       : const_cast<char*>(std::strchr(text, static_cast<int>(character)));
}
char* QX_StrRChr(const char* text, UINT character) {
    return g_multiByte ? reinterpret_cast<char*>(_mbsrchr(Bytes(text), character))
                       : const_cast<char*>(std::strrchr(text, static_cast<int>(character)));
}
char* QX_StrStr(const char* text, const char* part) {
    return g_multiByte ? reinterpret_cast<char*>(_mbsstr(Bytes(text), Bytes(part)))
                       : const_cast<char*>(std::strstr(text, part));
}
// Writes terminators into text and keeps its place between calls, so two texts cannot be split in
// alternation.
char* QX_StrTok(char* text, const char* delimiters) {
    return g_multiByte ? reinterpret_cast<char*>(_mbstok(Bytes(text), Bytes(delimiters))) : std::strtok(text, delimiters);
}
char* QX_StrLwr(char* text) { return g_multiByte ? reinterpret_cast<char*>(_mbslwr(Bytes(text))) : _strlwr(text); }

// Single-byte tests take the byte as unsigned: a byte with bit 7 set is no ASCII class member.
static BOOL SingleByteClass(UINT character, int (*test)(int)) {
    return character < 0x80 && test(static_cast<int>(character)) != 0;
}
BOOL QX_IsAlpha(UINT character) { return g_multiByte ? _ismbcalpha(character) : SingleByteClass(character, std::isalpha); }
BOOL QX_IsDigit(UINT character) { return g_multiByte ? _ismbcdigit(character) : SingleByteClass(character, std::isdigit); }
BOOL QX_IsAlnum(UINT character) { return g_multiByte ? _ismbcalnum(character) : SingleByteClass(character, std::isalnum); }
BOOL QX_IsSpace(UINT character) { return g_multiByte ? _ismbcspace(character) : SingleByteClass(character, std::isspace); }

int QX_CharLength(const char* text) {
    if (*text == '\0') return 0;
    return g_multiByte ? CharacterLength(text) : 1;
}

// At the terminator the length is 0, which CharacterAt handles like a single byte, so the result
// is 0.
UINT QX_CharAt(const char* text) { return CharacterAt(text, QX_CharLength(text)); }
