// The common controls' messages and records as far as the module sends them. The list view
// control itself is not built: a window of its class does not exist yet, so these messages
// reach only windows that answer them themselves (a test's, for instance).
#pragma once

#include "platform/win32/win32_types.h"

#define LVM_FIRST 0x1000
#define LVM_GETITEMCOUNT (LVM_FIRST + 4)
#define LVM_INSERTITEMA (LVM_FIRST + 7)
#define LVM_DELETEALLITEMS (LVM_FIRST + 9)
#define LVM_INSERTITEM LVM_INSERTITEMA

#define LVIF_TEXT 0x0001
#define LVIF_IMAGE 0x0002
#define LVIF_PARAM 0x0004
#define LVIF_STATE 0x0008
#define LVIF_INDENT 0x0010

// One list-view item (or subitem): mask says which of the fields count.
struct LVITEMA {
    UINT mask;
    int iItem;
    int iSubItem;
    UINT state;
    UINT stateMask;
    LPSTR pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
    int iIndent;
};
using LPLVITEMA = LVITEMA*;
#define LVITEM LVITEMA
