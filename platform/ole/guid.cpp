/*
 * Converts class identifiers to and from their braced text, and provides the task memory and
 * string widening that go with it. Parsing checks the length and punctuation first, then reads the
 * hex fields at fixed positions. Formatting goes through a plain char buffer that StringFromGUID2
 * widens; StringFromCLSID adds only the allocation, which its caller frees with CoTaskMemFree.
 */
#include "platform/ole/guid.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// 32 hex digits, 4 dashes and 2 braces, without the terminator.
constexpr int kGuidTextLength = 38;

int HexValue(OLECHAR c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads `digits` hex digits at text[at]; false when any is not a hex digit.
bool ReadHex(LPCOLESTR text, int at, int digits, unsigned long& value) {
    value = 0;
    for (int i = 0; i < digits; ++i) {
        int digit = HexValue(text[at + i]);
        if (digit < 0) return false;
        // Each digit shifts the earlier ones up by four bits: "1F" gives 1, then 1 * 16 + 15 = 31.
        // At most 8 digits are asked for, which fit in 32 bits.
        value = (value << 4) | static_cast<unsigned long>(digit);
    }
    return true;
}

bool ParseGuid(LPCOLESTR text, GUID& out) {
    if (text == nullptr) return false;
    // Counting stops at 39, so an overlong text is refused without being read to its end.
    int length = 0;
    while (length <= kGuidTextLength && text[length] != 0) ++length;
    if (length != kGuidTextLength || text[0] != '{' || text[37] != '}') return false;
    for (int dash : {9, 14, 19, 24})
        if (text[dash] != '-') return false;
    // Parsed into a local first, so a bad digit near the end leaves the caller's GUID untouched.
    GUID parsed{};
    unsigned long value = 0;
    if (!ReadHex(text, 1, 8, value)) return false;
    parsed.Data1 = static_cast<DWORD>(value);
    if (!ReadHex(text, 10, 4, value)) return false;
    parsed.Data2 = static_cast<WORD>(value);
    if (!ReadHex(text, 15, 4, value)) return false;
    parsed.Data3 = static_cast<WORD>(value);
    // Two bytes stand before the last dash, at 24, and six after it, hence the step from 22 to 25.
    static const int kByteOffsets[8] = {20, 22, 25, 27, 29, 31, 33, 35};
    for (int i = 0; i < 8; ++i) {
        if (!ReadHex(text, kByteOffsets[i], 2, value)) return false;
        parsed.Data4[i] = static_cast<BYTE>(value);
    }
    out = parsed;
    return true;
}

void FormatGuid(REFGUID guid, char (&text)[kGuidTextLength + 1]) {
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", guid.Data1, guid.Data2,
                  guid.Data3, guid.Data4[0], guid.Data4[1], guid.Data4[2], guid.Data4[3], guid.Data4[4], guid.Data4[5],
                  guid.Data4[6], guid.Data4[7]);
}

HRESULT TextInTaskMemory(REFGUID guid, LPOLESTR* text) {
    if (text == nullptr) return E_INVALIDARG;
    *text = static_cast<LPOLESTR>(CoTaskMemAlloc((kGuidTextLength + 1) * sizeof(OLECHAR)));
    if (*text == nullptr) return E_OUTOFMEMORY;
    StringFromGUID2(guid, *text, kGuidTextLength + 1);
    return S_OK;
}

}  // namespace

namespace qxole {
std::u16string Widen(const char* text) {
    std::u16string wide;
    // The cast keeps a byte above 0x7F from being sign-extended: 0xE9 becomes 0x00E9, not 0xFFE9.
    for (const char* p = text; p != nullptr && *p != '\0'; ++p) wide.push_back(static_cast<unsigned char>(*p));
    return wide;
}
std::string Narrow(const OLECHAR* text) {
    std::string narrow;
    for (const OLECHAR* p = text; p != nullptr && *p != 0; ++p) narrow.push_back(*p < 0x100 ? static_cast<char>(*p) : '?');
    return narrow;
}
}  // namespace qxole

HRESULT CLSIDFromString(LPCOLESTR text, LPCLSID clsid) {
    if (clsid == nullptr) return E_INVALIDARG;
    return ParseGuid(text, *clsid) ? S_OK : CO_E_CLASSSTRING;
}

int StringFromGUID2(REFGUID guid, LPOLESTR buffer, int capacity) {
    if (buffer == nullptr || capacity < kGuidTextLength + 1) return 0;
    char text[kGuidTextLength + 1];
    FormatGuid(guid, text);
    // Runs through index 38 so that the terminator is copied too.
    for (int i = 0; i <= kGuidTextLength; ++i) buffer[i] = static_cast<unsigned char>(text[i]);
    return kGuidTextLength + 1;
}

HRESULT StringFromCLSID(REFCLSID clsid, LPOLESTR* text) { return TextInTaskMemory(clsid, text); }

// A request for 0 bytes takes one, so null means only that memory ran out.
LPVOID CoTaskMemAlloc(SIZE_T bytes) { return std::malloc(bytes == 0 ? 1 : bytes); }
// Asking for one byte at size 0 keeps realloc from freeing the block; on failure the old block
// remains the caller's.
LPVOID CoTaskMemRealloc(LPVOID block, SIZE_T bytes) { return std::realloc(block, bytes == 0 ? 1 : bytes); }
void CoTaskMemFree(LPVOID block) { std::free(block); }
