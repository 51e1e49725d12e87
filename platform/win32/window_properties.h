// Window properties: one handle per atom on each window. A property set by name holds a
// reference on the name's global atom until it is removed or its window is destroyed; by
// MAKEINTATOM it uses the atom as it is. Name and atom reach the same entry either way.
#pragma once

#include "platform/win32/window_manager.h"

typedef BOOL(CALLBACK* PROPENUMPROCA)(HWND window, LPCSTR name, HANDLE data);

extern "C" {
BOOL WINAPI SetPropA(HWND window, LPCSTR name, HANDLE data);
HANDLE WINAPI GetPropA(HWND window, LPCSTR name);
HANDLE WINAPI RemovePropA(HWND window, LPCSTR name);
int WINAPI EnumPropsA(HWND window, PROPENUMPROCA procedure);
}

#define SetProp SetPropA
#define GetProp GetPropA
#define RemoveProp RemovePropA
#define EnumProps EnumPropsA
