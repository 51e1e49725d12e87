// The tab control "QXTabControl32_90" and the run-time library's tab window "tabcontrol" (one
// window procedure): a strip of items, one of them selected; its messages, notifications and
// item records.
#pragma once

#include "platform/win32/common_controls.h"

#define WC_TABCONTROLA "QXTabControl32_90"
// The window class the run-time library creates for a tab control of a painted object.
#define QX_RUNTIME_TAB_CLASS "tabcontrol"

#define TCS_FORCEICONLEFT 0x0010
#define TCS_FORCELABELLEFT 0x0020
#define TCS_BUTTONS 0x0100
#define TCS_MULTILINE 0x0200
#define TCS_FIXEDWIDTH 0x0400
#define TCS_RAGGEDRIGHT 0x0800
#define TCS_FOCUSONBUTTONDOWN 0x1000

#define TCM_FIRST 0x1300
#define TCM_GETIMAGELIST (TCM_FIRST + 2)
#define TCM_SETIMAGELIST (TCM_FIRST + 3)
#define TCM_GETITEMCOUNT (TCM_FIRST + 4)
#define TCM_GETITEMA (TCM_FIRST + 5)
#define TCM_SETITEMA (TCM_FIRST + 6)
#define TCM_INSERTITEMA (TCM_FIRST + 7)
#define TCM_DELETEITEM (TCM_FIRST + 8)
#define TCM_DELETEALLITEMS (TCM_FIRST + 9)
#define TCM_GETITEMRECT (TCM_FIRST + 10)
#define TCM_GETCURSEL (TCM_FIRST + 11)
#define TCM_SETCURSEL (TCM_FIRST + 12)
#define TCM_HITTEST (TCM_FIRST + 13)
#define TCM_SETITEMEXTRA (TCM_FIRST + 14)
#define TCM_ADJUSTRECT (TCM_FIRST + 40)
#define TCM_GETROWCOUNT (TCM_FIRST + 44)
#define TCM_GETITEM TCM_GETITEMA
#define TCM_SETITEM TCM_SETITEMA
#define TCM_INSERTITEM TCM_INSERTITEMA
// The run-time's tab window: wParam 0, lParam = the low 16 bits of the style (TCS_ bits) OR
// the tab flags of its definition (QXTF_ below); the window takes both.
#define QXTCM_SETSTYLES 0x1364
// The run-time's tab window: the tab flags last set (0 for a plain tab control).
#define QXTCM_GETTABFLAGS 0x1365

// Tab flags of the run-time's tab control that change the drawing of its items.
#define QXTF_BOLDSELECTED 0x200000
#define QXTF_NOTEXT 0x1000000
#define QXTF_NOPICTURE 0x2000000

#define TCN_FIRST (0U - 550U)
#define TCN_KEYDOWN (TCN_FIRST - 0)
#define TCN_SELCHANGE (TCN_FIRST - 1)
#define TCN_SELCHANGING (TCN_FIRST - 2)

#define TCIF_TEXT 0x0001
#define TCIF_IMAGE 0x0002
#define TCIF_RTLREADING 0x0004
#define TCIF_PARAM 0x0008
#define TCIF_STATE 0x0010
// The run-time's item record: its `Page` field counts.
#define QXTCIF_PAGE 0x0200

#define TCIS_BUTTONPRESSED 0x0001
#define TCIS_HIGHLIGHTED 0x0002

#define TCHT_NOWHERE 0x0001
#define TCHT_ONITEMICON 0x0002
#define TCHT_ONITEMLABEL 0x0004
#define TCHT_ONITEM (TCHT_ONITEMICON | TCHT_ONITEMLABEL)
// The run-time's tab window: the point is on the arrow that scrolls the strip back or on.
#define QXTCHT_SCROLLBACK 0x4000
#define QXTCHT_SCROLLON 0x8000

// The item record. With TCM_SETITEMEXTRA the bytes from lParam on are the owner's (as many
// as it set); TCIF_PARAM copies them.
struct TCITEMA {
    UINT mask;
    DWORD dwState;
    DWORD dwStateMask;
    LPSTR pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
};
#define TCITEM TCITEMA

// The run-time library's item record: the tab item's fields, then `Page`, nonzero while the
// item has a page to show; an item whose Page is 0 is neither drawn nor hit. Items inserted
// without QXTCIF_PAGE have a page.
struct QXTABITEM {
    TCITEMA item;
    DWORD Page;
};

struct TCHITTESTINFO {
    POINT pt;
    UINT flags;
};

namespace qxwin {

// The window procedure of the tab control, which the standard classes register.
LRESULT CALLBACK TabControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace qxwin
