// Kernel services: version, process, virtual clock, interlocked counters, global memory,
// ANSI string helpers, last error and loadable modules.
#pragma once

#include "platform/win32/win32_types.h"
#include "platform/win32/winerror.h"

// LoadLibraryA passes the attach value and FreeLibrary the detach value, on the first load and the
// last free.
#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1
#define DLL_THREAD_ATTACH 2
#define DLL_THREAD_DETACH 3

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
// GHND is 0x0042 and GPTR 0x0040, since GMEM_FIXED adds no bit; a block is fixed when
// GMEM_MOVEABLE is absent.
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

// Returning FALSE for an attach makes LoadLibraryA fail with ERROR_DLL_INIT_FAILED; the result of
// a detach is ignored.
typedef BOOL(WINAPI* DLLMAIN_PROC)(HINSTANCE instance, DWORD reason, LPVOID reserved);

extern "C" {
DWORD WINAPI GetVersion();
DWORD WINAPI GetCurrentProcessId();
// Virtual time: a loop that waits for it to pass needs something to call AdvanceClock or SetClock.
DWORD WINAPI GetTickCount();

LONG WINAPI InterlockedIncrement(LONG volatile* addend);
LONG WINAPI InterlockedDecrement(LONG volatile* addend);
LONG WINAPI InterlockedExchange(LONG volatile* target, LONG value);

HGLOBAL WINAPI GlobalAlloc(UINT flags, SIZE_T bytes);
HGLOBAL WINAPI GlobalReAlloc(HGLOBAL memory, SIZE_T bytes, UINT flags);
LPVOID WINAPI GlobalLock(HGLOBAL memory);
BOOL WINAPI GlobalUnlock(HGLOBAL memory);
SIZE_T WINAPI GlobalSize(HGLOBAL memory);
// Null means the block is gone, or that null was passed.
HGLOBAL WINAPI GlobalFree(HGLOBAL memory);

int WINAPI lstrlenA(LPCSTR text);
LPSTR WINAPI lstrcpyA(LPSTR destination, LPCSTR source);
LPSTR WINAPI lstrcpynA(LPSTR destination, LPCSTR source, int capacity);
LPSTR WINAPI lstrcatA(LPSTR destination, LPCSTR source);
int WINAPI lstrcmpA(LPCSTR a, LPCSTR b);
int WINAPI lstrcmpiA(LPCSTR a, LPCSTR b);

int WINAPI MulDiv(int number, int numerator, int denominator);

DWORD WINAPI GetLastError();
void WINAPI SetLastError(DWORD error);

// The returned length leaves out the terminator.
DWORD WINAPI GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD capacity);
HMODULE WINAPI LoadLibraryA(LPCSTR name);
FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR name);
BOOL WINAPI FreeLibrary(HMODULE module);
}

// These macros replace the plain names wherever they appear after this header, including members
// that share them.
#define lstrlen lstrlenA
#define lstrcpy lstrcpyA
#define lstrcpyn lstrcpynA
#define lstrcat lstrcatA
#define lstrcmp lstrcmpA
#define lstrcmpi lstrcmpiA
#define GetModuleFileName GetModuleFileNameA
#define LoadLibrary LoadLibraryA
