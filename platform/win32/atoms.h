// Atoms: the global table (GlobalAddAtomA …) and the process's local table (AddAtomA …).
// A name is an atom from 0xC000 up, found ignoring case and counted: each add takes a
// reference, each delete gives one back and the last removes it. A number below 0xC000
// ("#123" or MAKEINTATOM(123)) is its own atom and is never counted.
#pragma once

#include "platform/win32/win32_types.h"
#include "platform/win32/winerror.h"

#define MAXINTATOM 0xC000

// The longest name an atom (and so a registered clipboard format) takes.
inline constexpr size_t kLongestAtomName = 255;

extern "C" {
ATOM WINAPI GlobalAddAtomA(LPCSTR name);
ATOM WINAPI GlobalFindAtomA(LPCSTR name);
ATOM WINAPI GlobalDeleteAtom(ATOM atom);
UINT WINAPI GlobalGetAtomNameA(ATOM atom, LPSTR buffer, int capacity);
ATOM WINAPI AddAtomA(LPCSTR name);
ATOM WINAPI FindAtomA(LPCSTR name);
ATOM WINAPI DeleteAtom(ATOM atom);
UINT WINAPI GetAtomNameA(ATOM atom, LPSTR buffer, int capacity);
}

#define GlobalAddAtom GlobalAddAtomA
#define GlobalFindAtom GlobalFindAtomA
#define GlobalGetAtomName GlobalGetAtomNameA
#define AddAtom AddAtomA
#define FindAtom FindAtomA
#define GetAtomName GetAtomNameA
