/*
 * Answers code page questions from one current page, 1252 or 932, read from the environment at
 * first use and replaced by SetCodePage. CP_ACP and CP_OEMCP both resolve to it, and the walks
 * over characters follow its lead bytes.
 */
#include "platform/win32/code_page.h"

#include <cstdlib>
#include <cstring>

#include "platform/win32/headless.h"

namespace {

UINT InitialCodePage() {
    const char* setting = std::getenv("QX_CODEPAGE");
    return setting != nullptr && std::strcmp(setting, "932") == 0 ? 932 : 1252;
}

UINT& CurrentCodePage() {
    static UINT codePage = InitialCodePage();
    return codePage;
}

bool IsDoubleBytePage(UINT codePage) { return codePage == 932; }

bool IsLeadOf(UINT codePage, BYTE value) {
    return IsDoubleBytePage(codePage) && ((value >= 0x81 && value <= 0x9F) || (value >= 0xE0 && value <= 0xFC));
}

UINT Resolve(UINT codePage) { return codePage == CP_ACP || codePage == CP_OEMCP ? CurrentCodePage() : codePage; }

}  // namespace

namespace qxwin {
void SetCodePage(UINT codePage) { CurrentCodePage() = IsDoubleBytePage(codePage) ? 932 : 1252; }
bool IsTrailByte(BYTE value) {
    // The gap leaves out 0x7F, which never follows a lead byte.
    return IsDoubleBytePage(CurrentCodePage()) && ((value >= 0x40 && value <= 0x7E) || (value >= 0x80 && value <= 0xFC));
}
}  // namespace qxwin

UINT WINAPI GetACP() { return CurrentCodePage(); }

BOOL WINAPI GetCPInfo(UINT codePage, LPCPINFO info) {
    UINT page = Resolve(codePage);
    if (info == nullptr || (page != 1252 && page != 932)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::memset(info, 0, sizeof *info);
    info->DefaultChar[0] = '?';
    if (IsDoubleBytePage(page)) {
        // Pairs of first and last lead byte; the zeros from the memset above end the list.
        static const BYTE kLeadRanges[] = {0x81, 0x9F, 0xE0, 0xFC};
        info->MaxCharSize = 2;
        std::memcpy(info->LeadByte, kLeadRanges, sizeof kLeadRanges);
    } else {
        info->MaxCharSize = 1;
    }
    return TRUE;
}

BOOL WINAPI IsDBCSLeadByteEx(UINT codePage, BYTE value) { return IsLeadOf(Resolve(codePage), value); }
BOOL WINAPI IsDBCSLeadByte(BYTE value) { return IsLeadOf(CurrentCodePage(), value); }

LPSTR WINAPI CharNextA(LPCSTR current) {
    if (current == nullptr || *current == '\0') return const_cast<LPSTR>(current);
    // A lead byte right before the terminator counts as one byte, so the step cannot jump over the
    // end of the string.
    if (IsDBCSLeadByte(static_cast<BYTE>(current[0])) && current[1] != '\0') return const_cast<LPSTR>(current + 2);
    return const_cast<LPSTR>(current + 1);
}

LPSTR WINAPI CharPrevA(LPCSTR start, LPCSTR current) {
    if (start == nullptr || current <= start) return const_cast<LPSTR>(start);
    LPCSTR previous = start;
    // Trail and lead ranges overlap, so the byte before `current` does not tell where its
    // character starts; the walk goes from `start` instead. For 0x83 0x41 0x42 on page 932, with
    // `current` at the third byte, the first step covers two bytes and the answer is `start`.
    for (LPCSTR p = start; p < current;) {
        previous = p;
        LPCSTR next = CharNextA(p);
        // CharNextA stays put on the terminator; without this a `current` beyond the end would
        // loop forever.
        if (next == p) break;
        p = next;
    }
    return const_cast<LPSTR>(previous);
}
