// Property sheets: the page and sheet records, the sheet's notifications and messages, and
// PropertySheetA, whose modal run (which never blocks) the installed responder drives.
#pragma once

#include "platform/win32/dialogs.h"

#define PSP_DEFAULT 0x00000000
#define PSP_DLGINDIRECT 0x00000001
#define PSP_USETITLE 0x00000008
#define PSP_HASHELP 0x00000020

#define PSH_DEFAULT 0x00000000
#define PSH_PROPTITLE 0x00000001
#define PSH_USEHICON 0x00000002
#define PSH_USEICONID 0x00000004
#define PSH_PROPSHEETPAGE 0x00000008
#define PSH_NOAPPLYNOW 0x00000080
#define PSH_HASHELP 0x00000200
#define PSH_USEPSTARTPAGE 0x00000800

#define PSN_FIRST (0U - 200U)
#define PSN_SETACTIVE (PSN_FIRST - 0)
#define PSN_KILLACTIVE (PSN_FIRST - 1)
#define PSN_APPLY (PSN_FIRST - 2)
#define PSN_RESET (PSN_FIRST - 3)
#define PSN_HELP (PSN_FIRST - 5)

#define PSNRET_NOERROR 0
#define PSNRET_INVALID 1
#define PSNRET_INVALID_NOCHANGEPAGE 2

#define PSM_CHANGED (WM_USER + 104)
#define PSM_UNCHANGED (WM_USER + 109)

struct PROPSHEETPAGEA;
typedef UINT(CALLBACK* LPFNPSPCALLBACKA)(HWND window, UINT message, PROPSHEETPAGEA* page);

// The lParam field is what the page's procedure binds at WM_INITDIALOG, whose lParam is a
// pointer to the sheet's copy of this record.
struct PROPSHEETPAGEA {
    DWORD dwSize;
    DWORD dwFlags;
    HINSTANCE hInstance;
    LPCSTR pszTemplate;
    HICON hIcon;
    LPCSTR pszTitle;  // with PSP_USETITLE; a text or a string resource of hInstance
    DLGPROC pfnDlgProc;
    LPARAM lParam;
    LPFNPSPCALLBACKA pfnCallback;
    UINT* pcRefParent;
};
typedef PROPSHEETPAGEA* LPPROPSHEETPAGEA;
typedef const PROPSHEETPAGEA* LPCPROPSHEETPAGEA;

struct HPROPSHEETPAGE__ {
    int unused;
};
typedef HPROPSHEETPAGE__* HPROPSHEETPAGE;
typedef int(CALLBACK* PFNPROPSHEETCALLBACK)(HWND sheet, UINT message, LPARAM lParam);

struct PROPSHEETHEADERA {
    DWORD dwSize;
    DWORD dwFlags;
    HWND hwndParent;
    HINSTANCE hInstance;
    union {
        HICON hIcon;
        LPCSTR pszIcon;
    };
    LPCSTR pszCaption;  // a text or a string resource of hInstance
    UINT nPages;
    union {
        UINT nStartPage;
        LPCSTR pStartPage;  // with PSH_USEPSTARTPAGE: the title of the start page
    };
    union {
        LPCPROPSHEETPAGEA ppsp;  // with PSH_PROPSHEETPAGE
        HPROPSHEETPAGE* phpage;
    };
    PFNPROPSHEETCALLBACK pfnCallback;
};
typedef PROPSHEETHEADERA* LPPROPSHEETHEADERA;
typedef const PROPSHEETHEADERA* LPCPROPSHEETHEADERA;

// What a page's WM_NOTIFY carries; lParam of PSN_APPLY is TRUE when the sheet closes (OK).
struct PSHNOTIFY {
    NMHDR hdr;
    LPARAM lParam;
};
typedef PSHNOTIFY* LPPSHNOTIFY;

extern "C" {
// The modal run: 1 when an apply succeeded (OK, or Apply before the sheet closed), 0 when
// nothing was applied, -1 when the sheet cannot be made.
INT_PTR WINAPI PropertySheetA(LPCPROPSHEETHEADERA header);
}

#define PropertySheet PropertySheetA
#define PropSheet_Changed(sheet, page) SendMessageA(sheet, PSM_CHANGED, (WPARAM)(page), 0)
#define PropSheet_UnChanged(sheet, page) SendMessageA(sheet, PSM_UNCHANGED, (WPARAM)(page), 0)
