// The run-time library's open-file dialog: a modal that the installed responder answers with a
// path or a cancel. The hook sees WM_INITDIALOG with the record before the choice is made; a
// file that must exist is tested against the file system, and a choice that does not fit the
// caller's buffer, or names no file that exists when it must, is refused.
#pragma once

#include "platform/win32/windows.h"

#define OFN_HIDEREADONLY 0x00000004
#define OFN_SHOWHELP 0x00000010
#define OFN_ENABLEHOOK 0x00000020
#define OFN_EXTENSIONDIFFERENT 0x00000400
#define OFN_FILEMUSTEXIST 0x00001000

typedef UINT_PTR(CALLBACK* LPOFNHOOKPROC)(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

struct OPENFILENAMEA {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    LPCSTR lpstrFilter;  // pairs of NUL-terminated texts, ended by an empty one
    LPSTR lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;
    LPSTR lpstrFile;  // the chosen path, at most nMaxFile bytes with its end
    DWORD nMaxFile;
    LPSTR lpstrFileTitle;  // the chosen file's name without its folder
    DWORD nMaxFileTitle;
    LPCSTR lpstrInitialDir;
    LPCSTR lpstrTitle;
    DWORD Flags;
    WORD nFileOffset;
    WORD nFileExtension;
    LPCSTR lpstrDefExt;
    LPARAM lCustData;
    LPOFNHOOKPROC lpfnHook;
    LPCSTR lpTemplateName;
};

extern "C" {
// TRUE with the chosen path in the record; FALSE when cancelled or refused.
BOOL QXVM_WndOp5716(OPENFILENAMEA* record);
}
