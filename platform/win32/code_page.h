// The ANSI code page model: single-byte (1252) by default, or a double-byte page with the lead
// and trail ranges of code page 932, chosen by QX_CODEPAGE at load or by a test hook.
#pragma once

#include "platform/win32/win32_types.h"

#define CP_ACP 0
#define CP_OEMCP 1
#define MAX_LEADBYTES 12
#define MAX_DEFAULTCHAR 2

struct CPINFO {
    UINT MaxCharSize;
    BYTE DefaultChar[MAX_DEFAULTCHAR];
    BYTE LeadByte[MAX_LEADBYTES];
};
typedef CPINFO* LPCPINFO;

extern "C" {
UINT WINAPI GetACP();
BOOL WINAPI GetCPInfo(UINT codePage, LPCPINFO info);
BOOL WINAPI IsDBCSLeadByte(BYTE value);
BOOL WINAPI IsDBCSLeadByteEx(UINT codePage, BYTE value);
LPSTR WINAPI CharNextA(LPCSTR current);
LPSTR WINAPI CharPrevA(LPCSTR start, LPCSTR current);
}

#define CharNext CharNextA
#define CharPrev CharPrevA

namespace qxwin {
bool IsTrailByte(BYTE value);  // a byte that may follow a lead byte on the current page
}
