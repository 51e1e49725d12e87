// The common controls: the list view "QXListView32_90", the tree view "QXTreeView32_90" and
// the tooltip "QXTooltips16_90"; their styles, messages, notifications (WM_NOTIFY) and records.
#pragma once

#include <cstring>

#include "platform/win32/win32_types.h"
#include "platform/win32/window_messages.h"

#define WC_LISTVIEWA "QXListView32_90"
#define WC_TREEVIEWA "QXTreeView32_90"
#define TOOLTIPS_CLASSA "QXTooltips16_90"

struct QX_IMAGELIST;
using HIMAGELIST = QX_IMAGELIST*;

// Notifications every common control sends.
#define NM_FIRST 0U
// These codes count down from an unsigned zero and wrap: NM_CLICK is 0xFFFFFFFE. Compare them with
// an unsigned value, as a signed 64-bit -2 would not match.
#define NM_CLICK (NM_FIRST - 2)
#define NM_DBLCLK (NM_FIRST - 3)
#define NM_RETURN (NM_FIRST - 4)
#define NM_RCLICK (NM_FIRST - 5)
#define NM_RDBLCLK (NM_FIRST - 6)
#define NM_SETFOCUS (NM_FIRST - 7)
#define NM_KILLFOCUS (NM_FIRST - 8)

// ---- List view ----
#define LVS_ICON 0x0000
#define LVS_REPORT 0x0001
#define LVS_SMALLICON 0x0002
#define LVS_LIST 0x0003
// The low two bits hold one of four views, not separate flags. Mask the style and compare for
// equality: testing it with LVS_REPORT alone is also true for LVS_LIST, which is 3.
#define LVS_TYPEMASK 0x0003
#define LVS_SINGLESEL 0x0004
#define LVS_SHOWSELALWAYS 0x0008
#define LVS_SORTASCENDING 0x0010
#define LVS_SORTDESCENDING 0x0020
#define LVS_SHAREIMAGELISTS 0x0040
#define LVS_NOLABELWRAP 0x0080
#define LVS_AUTOARRANGE 0x0100
#define LVS_EDITLABELS 0x0200
#define LVS_NOSCROLL 0x2000
#define LVS_NOCOLUMNHEADER 0x4000
#define LVS_NOSORTHEADER 0x8000

// These bits are a set of their own, handled by LVM_SETEXTENDEDLISTVIEWSTYLE, and overlap the
// window styles: 0x0004 is LVS_EX_CHECKBOXES here but LVS_SINGLESEL there, so the two sets must
// not be combined in one value.
#define LVS_EX_GRIDLINES 0x00000001
#define LVS_EX_CHECKBOXES 0x00000004
#define LVS_EX_TRACKSELECT 0x00000008
#define LVS_EX_HEADERDRAGDROP 0x00000010
#define LVS_EX_FULLROWSELECT 0x00000020
#define LVS_EX_ONECLICKACTIVATE 0x00000040
#define LVS_EX_TWOCLICKACTIVATE 0x00000080
#define LVS_EX_UNDERLINEHOT 0x00000800
#define LVS_EX_UNDERLINECOLD 0x00001000

// List messages are offsets from 0x1000 and tree messages from 0x1100, so an offset below 0x100
// keeps the ranges apart: LVM_GETITEMRECT is 0x100E, TVM_GETITEMRECT 0x1104.
#define LVM_FIRST 0x1000
#define LVM_GETIMAGELIST (LVM_FIRST + 2)
#define LVM_SETIMAGELIST (LVM_FIRST + 3)
#define LVM_GETITEMCOUNT (LVM_FIRST + 4)
#define LVM_GETITEMA (LVM_FIRST + 5)
#define LVM_SETITEMA (LVM_FIRST + 6)
#define LVM_INSERTITEMA (LVM_FIRST + 7)
#define LVM_DELETEITEM (LVM_FIRST + 8)
#define LVM_DELETEALLITEMS (LVM_FIRST + 9)
#define LVM_GETNEXTITEM (LVM_FIRST + 12)
#define LVM_FINDITEMA (LVM_FIRST + 13)
#define LVM_GETITEMRECT (LVM_FIRST + 14)
#define LVM_HITTEST (LVM_FIRST + 18)
#define LVM_ENSUREVISIBLE (LVM_FIRST + 19)
#define LVM_GETCOLUMNA (LVM_FIRST + 25)
#define LVM_SETCOLUMNA (LVM_FIRST + 26)
#define LVM_INSERTCOLUMNA (LVM_FIRST + 27)
#define LVM_DELETECOLUMN (LVM_FIRST + 28)
#define LVM_GETCOLUMNWIDTH (LVM_FIRST + 29)
#define LVM_SETCOLUMNWIDTH (LVM_FIRST + 30)
#define LVM_GETTOPINDEX (LVM_FIRST + 39)
#define LVM_SETITEMSTATE (LVM_FIRST + 43)
#define LVM_GETITEMSTATE (LVM_FIRST + 44)
#define LVM_GETITEMTEXTA (LVM_FIRST + 45)
#define LVM_SETITEMTEXTA (LVM_FIRST + 46)
#define LVM_SORTITEMS (LVM_FIRST + 48)
#define LVM_GETSELECTEDCOUNT (LVM_FIRST + 50)
#define LVM_SETEXTENDEDLISTVIEWSTYLE (LVM_FIRST + 54)
#define LVM_GETEXTENDEDLISTVIEWSTYLE (LVM_FIRST + 55)
// The names without the suffix are the same numbers as the A forms, so a switch with a case for
// both does not compile.
#define LVM_GETITEM LVM_GETITEMA
#define LVM_SETITEM LVM_SETITEMA
#define LVM_INSERTITEM LVM_INSERTITEMA
#define LVM_FINDITEM LVM_FINDITEMA
#define LVM_GETCOLUMN LVM_GETCOLUMNA
#define LVM_SETCOLUMN LVM_SETCOLUMNA
#define LVM_INSERTCOLUMN LVM_INSERTCOLUMNA
#define LVM_GETITEMTEXT LVM_GETITEMTEXTA
#define LVM_SETITEMTEXT LVM_SETITEMTEXTA

// Wraps to 0xFFFFFF9C, that is -100. The list's codes here run from -100 to -155, clear of the
// general NM_ codes (-2 to -8) and the tree's (-401 to -412), so one WM_NOTIFY switch can tell
// them all apart.
#define LVN_FIRST (0U - 100U)
#define LVN_ITEMCHANGING (LVN_FIRST - 0)
#define LVN_ITEMCHANGED (LVN_FIRST - 1)
#define LVN_INSERTITEM (LVN_FIRST - 2)
#define LVN_DELETEITEM (LVN_FIRST - 3)
#define LVN_DELETEALLITEMS (LVN_FIRST - 4)
#define LVN_COLUMNCLICK (LVN_FIRST - 8)
#define LVN_BEGINDRAG (LVN_FIRST - 9)
#define LVN_BEGINRDRAG (LVN_FIRST - 11)
#define LVN_GETDISPINFOA (LVN_FIRST - 50)
#define LVN_KEYDOWN (LVN_FIRST - 55)
#define LVN_GETDISPINFO LVN_GETDISPINFOA

#define LVIF_TEXT 0x0001
#define LVIF_IMAGE 0x0002
#define LVIF_PARAM 0x0004
#define LVIF_STATE 0x0008
#define LVIF_INDENT 0x0010

#define LVIS_FOCUSED 0x0001
#define LVIS_SELECTED 0x0002
#define LVIS_CUT 0x0004
#define LVIS_DROPHILITED 0x0008

// Zero sets no condition, so it cannot be tested for with a bitwise and.
#define LVNI_ALL 0x0000
#define LVNI_FOCUSED 0x0001
#define LVNI_SELECTED 0x0002

#define LVFI_PARAM 0x0001
#define LVFI_STRING 0x0002
#define LVFI_PARTIAL 0x0008
#define LVFI_WRAP 0x0020

// These are slot numbers, not bits; a table indexed by them needs three places.
#define LVSIL_NORMAL 0
#define LVSIL_SMALL 1
#define LVSIL_STATE 2

#define LVCF_FMT 0x0001
#define LVCF_WIDTH 0x0002
#define LVCF_TEXT 0x0004
#define LVCF_SUBITEM 0x0008
#define LVCFMT_LEFT 0x0000
// Negative widths are requests to measure, not pixels, so they must be recognised before a width
// is stored or added up.
#define LVSCW_AUTOSIZE (-1)
#define LVSCW_AUTOSIZE_USEHEADER (-2)

#define LVHT_NOWHERE 0x0001
#define LVHT_ONITEMICON 0x0002
#define LVHT_ONITEMLABEL 0x0004
#define LVHT_ONITEMSTATEICON 0x0008
// Comes to 0x000E. A hit on any one part passes a bitwise and with it, while an equality test
// would need all three bits at once.
#define LVHT_ONITEM (LVHT_ONITEMICON | LVHT_ONITEMLABEL | LVHT_ONITEMSTATEICON)

// A part is chosen by value, not by bit, and LVIR_BOUNDS is zero; the sender puts it in the left
// field of the rectangle that LVM_GETITEMRECT fills.
#define LVIR_BOUNDS 0
#define LVIR_ICON 1
#define LVIR_LABEL 2

// The item text the parent gives when asked (LVN_GETDISPINFOA), not stored by the control.
#define LPSTR_TEXTCALLBACKA (reinterpret_cast<LPSTR>(static_cast<INT_PTR>(-1)))
// The marker is an address of all one bits with no characters behind it, so compare a pszText with
// it before reading the text.
#define LPSTR_TEXTCALLBACK LPSTR_TEXTCALLBACKA

// One list-view item (or subitem): mask says which of the fields count.
struct LVITEMA {
    UINT mask;
    int iItem;
    int iSubItem;
    UINT state;
    // Says which bits of state count. With state 0 and stateMask LVIS_SELECTED, an item loses its
    // selection but keeps its focus.
    UINT stateMask;
    LPSTR pszText;
    // The size of the caller's buffer at pszText when text is fetched, the closing NUL included.
    int cchTextMax;
    int iImage;
    LPARAM lParam;
    int iIndent;
};
using LPLVITEMA = LVITEMA*;
#define LVITEM LVITEMA

struct LVCOLUMNA {
    UINT mask;
    int fmt;
    int cx;
    LPSTR pszText;
    int cchTextMax;
    int iSubItem;
};
#define LVCOLUMN LVCOLUMNA

struct LVFINDINFOA {
    // Decides which of the other fields is searched by: LVFI_PARAM compares lParam, LVFI_STRING
    // and LVFI_PARTIAL use psz.
    UINT flags;
    LPCSTR psz;
    LPARAM lParam;
    POINT pt;
    UINT vkDirection;
};
#define LVFINDINFO LVFINDINFOA

struct LVHITTESTINFO {
    // The caller sets the point, in client coordinates, before sending; the fields after it are
    // the control's answer.
    POINT pt;
    UINT flags;
    int iItem;
    int iSubItem;
};

struct NMLISTVIEW {
    // Must stay first: WM_NOTIFY carries the address of the NMHDR, and the parent casts that
    // address back to the whole record.
    NMHDR hdr;
    int iItem;
    int iSubItem;
    // Compare with uOldState to see what changed: an item has just been selected when
    // LVIS_SELECTED is set here and clear there.
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
};
using LPNMLISTVIEW = NMLISTVIEW*;

// What NM_CLICK, NM_DBLCLK and NM_RCLICK of a list view carry.
struct NMITEMACTIVATE {
    // The fields up to lParam match NMLISTVIEW in type and order, so keep the two in step for
    // handlers that read either record through the other's type.
    NMHDR hdr;
    int iItem;
    int iSubItem;
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
    UINT uKeyFlags;
};

struct NMLVDISPINFOA {
    NMHDR hdr;
    LVITEMA item;
};
#define NMLVDISPINFO NMLVDISPINFOA

struct NMLVKEYDOWN {
    NMHDR hdr;
    WORD wVKey;
    UINT flags;
};

// The order of two items for LVM_SORTITEMS: negative, zero or positive.
typedef int(CALLBACK* PFNLVCOMPARE)(LPARAM first, LPARAM second, LPARAM sortParam);

// ---- Tree view ----
#define TVS_HASBUTTONS 0x0001
#define TVS_HASLINES 0x0002
#define TVS_LINESATROOT 0x0004
#define TVS_EDITLABELS 0x0008
#define TVS_DISABLEDRAGDROP 0x0010
#define TVS_SHOWSELALWAYS 0x0020

#define TV_FIRST 0x1100
#define TVM_INSERTITEMA (TV_FIRST + 0)
#define TVM_DELETEITEM (TV_FIRST + 1)
#define TVM_EXPAND (TV_FIRST + 2)
#define TVM_GETITEMRECT (TV_FIRST + 4)
#define TVM_GETCOUNT (TV_FIRST + 5)
#define TVM_GETINDENT (TV_FIRST + 6)
#define TVM_SETINDENT (TV_FIRST + 7)
#define TVM_GETIMAGELIST (TV_FIRST + 8)
#define TVM_SETIMAGELIST (TV_FIRST + 9)
#define TVM_GETNEXTITEM (TV_FIRST + 10)
#define TVM_SELECTITEM (TV_FIRST + 11)
#define TVM_GETITEMA (TV_FIRST + 12)
#define TVM_SETITEMA (TV_FIRST + 13)
#define TVM_EDITLABELA (TV_FIRST + 14)
#define TVM_GETEDITCONTROL (TV_FIRST + 15)
#define TVM_HITTEST (TV_FIRST + 17)
#define TVM_ENSUREVISIBLE (TV_FIRST + 20)
#define TVM_ENDEDITLABELNOW (TV_FIRST + 22)
#define TVM_INSERTITEM TVM_INSERTITEMA
#define TVM_GETITEM TVM_GETITEMA
#define TVM_SETITEM TVM_SETITEMA
#define TVM_EDITLABEL TVM_EDITLABELA

#define TVN_FIRST (0U - 400U)
#define TVN_SELCHANGINGA (TVN_FIRST - 1)
#define TVN_SELCHANGEDA (TVN_FIRST - 2)
#define TVN_GETDISPINFOA (TVN_FIRST - 3)
#define TVN_ITEMEXPANDINGA (TVN_FIRST - 5)
#define TVN_ITEMEXPANDEDA (TVN_FIRST - 6)
#define TVN_BEGINDRAGA (TVN_FIRST - 7)
#define TVN_DELETEITEMA (TVN_FIRST - 9)
#define TVN_BEGINLABELEDITA (TVN_FIRST - 10)
#define TVN_ENDLABELEDITA (TVN_FIRST - 11)
#define TVN_KEYDOWN (TVN_FIRST - 12)
#define TVN_SELCHANGING TVN_SELCHANGINGA
#define TVN_SELCHANGED TVN_SELCHANGEDA
#define TVN_GETDISPINFO TVN_GETDISPINFOA
#define TVN_ITEMEXPANDING TVN_ITEMEXPANDINGA
#define TVN_ITEMEXPANDED TVN_ITEMEXPANDEDA
#define TVN_BEGINDRAG TVN_BEGINDRAGA
#define TVN_DELETEITEM TVN_DELETEITEMA
#define TVN_BEGINLABELEDIT TVN_BEGINLABELEDITA
#define TVN_ENDLABELEDIT TVN_ENDLABELEDITA

#define TVIF_TEXT 0x0001
#define TVIF_IMAGE 0x0002
#define TVIF_PARAM 0x0004
#define TVIF_STATE 0x0008
#define TVIF_HANDLE 0x0010
#define TVIF_SELECTEDIMAGE 0x0020
#define TVIF_CHILDREN 0x0040

#define TVIS_SELECTED 0x0002
#define TVIS_CUT 0x0004
#define TVIS_DROPHILITED 0x0008
#define TVIS_BOLD 0x0010
#define TVIS_EXPANDED 0x0020

// Relations are values, not bits: TVGN_PARENT is 3, which does not mean next and previous
// together.
#define TVGN_ROOT 0x0000
#define TVGN_NEXT 0x0001
#define TVGN_PREVIOUS 0x0002
#define TVGN_PARENT 0x0003
#define TVGN_CHILD 0x0004
#define TVGN_FIRSTVISIBLE 0x0005
#define TVGN_NEXTVISIBLE 0x0006
#define TVGN_PREVIOUSVISIBLE 0x0007
#define TVGN_CARET 0x0009

#define TVE_COLLAPSE 0x0001
#define TVE_EXPAND 0x0002
// The value 3 contains the bits of both collapse and expand, so check for it by equality before
// testing either bit.
#define TVE_TOGGLE 0x0003

#define TVC_UNKNOWN 0x0000
#define TVC_BYMOUSE 0x0001
#define TVC_BYKEYBOARD 0x0002

#define TVHT_NOWHERE 0x0001
#define TVHT_ONITEMICON 0x0002
#define TVHT_ONITEMLABEL 0x0004
#define TVHT_ONITEMINDENT 0x0008
#define TVHT_ONITEMBUTTON 0x0010
#define TVHT_ONITEMRIGHT 0x0020
// Covers the icon and the label only. A hit on the expand button, the indent or the space to the
// right names an item but does not pass this mask.
#define TVHT_ONITEM (TVHT_ONITEMICON | TVHT_ONITEMLABEL)
#define TVHT_ABOVE 0x0100
#define TVHT_BELOW 0x0200

#define TVSIL_NORMAL 0
// Slot 1 is left out for trees, yet a table indexed by these numbers still needs three places to
// hold this one.
#define TVSIL_STATE 2

// Declared but not defined here, so users of this header can pass and compare item handles but not
// look inside them.
struct QX_TREEITEM;
using HTREEITEM = QX_TREEITEM*;
// The four markers are small negative numbers widened to pointer size: in 64 bits this one is
// 0xFFFFFFFFFFFF0000 and the next three end in 0001, 0002 and 0003. They point to no item, so
// compare a handle with them before following it.
#define TVI_ROOT (reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x10000)))
#define TVI_FIRST (reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x0FFFF)))
#define TVI_LAST (reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x0FFFE)))
#define TVI_SORT (reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x0FFFD)))

// TVM_GETITEMRECT takes the item in the rectangle's first bytes; they are copied in, since a
// RECT is not an HTREEITEM.
inline BOOL TreeView_GetItemRect(HWND tree, HTREEITEM item, RECT* rect, BOOL textOnly) {
    // The handle must be in place before the send, and fits: at most 8 bytes of the rectangle's
    // 16.
    std::memcpy(rect, &item, sizeof item);
    // On a zero answer the rectangle may still hold the handle's bytes, so callers must check the
    // result before using the coordinates.
    return static_cast<BOOL>(SendMessageA(tree, TVM_GETITEMRECT, static_cast<WPARAM>(textOnly), reinterpret_cast<LPARAM>(rect)));
}

struct TVITEMA {
    UINT mask;
    HTREEITEM hItem;
    UINT state;
    UINT stateMask;
    LPSTR pszText;
    int cchTextMax;
    int iImage;
    int iSelectedImage;
    int cChildren;
    LPARAM lParam;
};
#define TVITEM TVITEMA

struct TVINSERTSTRUCTA {
    HTREEITEM hParent;
    // Takes a sibling to follow, or one of TVI_FIRST, TVI_LAST and TVI_SORT.
    HTREEITEM hInsertAfter;
    TVITEMA item;
};
#define TVINSERTSTRUCT TVINSERTSTRUCTA

struct TVHITTESTINFO {
    POINT pt;
    UINT flags;
    HTREEITEM hItem;
};

struct NMTREEVIEWA {
    NMHDR hdr;
    // Its meaning depends on the notification: a TVC_ cause for selection changes, a TVE_ action
    // for expanding. The numbers overlap, 1 being TVC_BYMOUSE or TVE_COLLAPSE, so look at hdr.code
    // first.
    UINT action;
    TVITEMA itemOld;
    TVITEMA itemNew;
    POINT ptDrag;
};
#define NMTREEVIEW NMTREEVIEWA
using LPNMTREEVIEW = NMTREEVIEWA*;

struct NMTVDISPINFOA {
    NMHDR hdr;
    TVITEMA item;
};
#define NMTVDISPINFO NMTVDISPINFOA

struct NMTVKEYDOWN {
    NMHDR hdr;
    WORD wVKey;
    UINT flags;
};
