// Dialogs made from the templates of a module's resources: modal runs (which never block:
// the installed responder drives them), modeless dialogs, the item functions and the
// keyboard interface (Tab, Enter for the default button, Esc for IDCANCEL).
#pragma once

#include "platform/win32/window_longs.h"
#include "platform/win32/window_manager.h"

#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
#define IDCLOSE 8
#define IDHELP 9

// These styles share the low 16 bits of the window style and can be combined: DS_SETFONT |
// DS_FIXEDSYS gives 0x48, known as DS_SHELLFONT.
#define DS_ABSALIGN 0x01L
#define DS_SYSMODAL 0x02L
#define DS_LOCALEDIT 0x20L
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_NOIDLEMSG 0x100L
#define DS_SETFOREGROUND 0x200L
#define DS_3DLOOK 0x0004L
#define DS_FIXEDSYS 0x0008L
#define DS_CONTROL 0x0400L
#define DS_CENTER 0x0800L
#define DS_CONTEXTHELP 0x2000L

// With 8-byte pointers the slots sit at offsets 0, 8 and 16 and end at 24, so a class that adds
// its own extra bytes must start them at this offset.
#define DLGWINDOWEXTRA 30  // covers the three pointer slots DWLP_MSGRESULT, DWLP_DLGPROC and DWLP_USER

// The answer packs DC_HASDEFID in the high word and the id in the low word, so IDOK comes back as
// 0x534B0001; zero means no default button.
#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
#define DC_HASDEFID 0x534B

// A control answers WM_GETDLGCODE with a combination of these bits.
#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
#define DLGC_WANTMESSAGE 0x0004
#define DLGC_HASSETSEL 0x0008
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON 0x0040
#define DLGC_WANTCHARS 0x0080
#define DLGC_STATIC 0x0100
#define DLGC_BUTTON 0x2000


// The return value says whether the message was handled; for most messages the actual result goes
// through DWLP_MSGRESULT.
typedef INT_PTR(CALLBACK* DLGPROC)(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

extern "C" {
INT_PTR WINAPI DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC procedure, LPARAM parameter);
HWND WINAPI CreateDialogParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC procedure, LPARAM parameter);
BOOL WINAPI EndDialog(HWND dialog, INT_PTR result);
LRESULT WINAPI DefDlgProcA(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// TRUE means the message was already processed, so the caller's loop must not translate or
// dispatch it again.
BOOL WINAPI IsDialogMessageA(HWND dialog, LPMSG message);

UINT WINAPI GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int capacity);
BOOL WINAPI SetDlgItemTextA(HWND dialog, int id, LPCSTR text);
// Zero is also a valid number, so only `translated` tells it from a failure.
UINT WINAPI GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
BOOL WINAPI SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
BOOL WINAPI CheckDlgButton(HWND dialog, int id, UINT check);
UINT WINAPI IsDlgButtonChecked(HWND dialog, int id);
BOOL WINAPI CheckRadioButton(HWND dialog, int first, int last, int check);
LRESULT WINAPI SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
HWND WINAPI GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND WINAPI GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);

// Horizontal units are quarters of the base width, vertical ones eighths of the height: with base
// units 8 by 16, 50 by 14 becomes 100 by 28 pixels.
BOOL WINAPI MapDialogRect(HWND dialog, LPRECT rect);
LONG WINAPI GetDialogBaseUnits();
}

#define DialogBoxParam DialogBoxParamA
#define CreateDialogParam CreateDialogParamA
#define DefDlgProc DefDlgProcA
#define IsDialogMessage IsDialogMessageA
#define GetDlgItemText GetDlgItemTextA
#define SetDlgItemText SetDlgItemTextA
#define SendDlgItemMessage SendDlgItemMessageA
#define DialogBoxA(instance, name, owner, procedure) DialogBoxParamA(instance, name, owner, procedure, 0)
#define CreateDialogA(instance, name, owner, procedure) CreateDialogParamA(instance, name, owner, procedure, 0)
