/*
 * Describes the dialog that picks a master/detail relationship, either by a key from a list or by
 * pairing columns in up to four rows. Shared style constants feed the item table, the item table
 * feeds the single dialog row, and an accessor returns that row as a span.
 */
#include "resources/master_detail_dialog.h"

#include "platform/win32/windows.h"

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kLabel = kChild | SS_LEFT;
// The column lists start disabled, so code must enable them before use. CBS_SORT orders the names,
// so an item's index need not match the order of insertion.
constexpr DWORD kColumnList = kChild | WS_TABSTOP | WS_VSCROLL | WS_DISABLED | CBS_DROPDOWNLIST | CBS_SORT;
// The labels share this id, so it cannot single one out.
constexpr WORD kStatic = 0xFFFF;

// Item order is also the tab order: key list, buttons, then the column pairs row by row. Pair n
// uses FROM_FIRST + n and TO_FIRST + n, at y = 140 + 16n.
constexpr qxwin::DialogItemTemplate kItems[] = {
    {"Static", "* Select a Primary/Foreign key that relates", kStatic, kLabel, 0, 7, 7, 190, 8},
    {"Static", "  the master data to the detail data.", kStatic, kLabel, 0, 7, 16, 190, 8},
    {"Static", "       Or", kStatic, kLabel, 0, 7, 25, 190, 8},
    {"Static", "* Select the More >> button to choose from", kStatic, kLabel, 0, 7, 34, 190, 8},
    {"Static", "  all possible relationships.", kStatic, kLabel, 0, 7, 43, 190, 8},
    {"Static", "&Primary/Foreign Keys:", kStatic, kLabel, 0, 7, 58, 190, 8},
    {"ListBox", "", QXWS_ITEM_JOIN_KEYS, kChild | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 0, 7, 68, 190, 50},
    {"Button", "OK", IDOK, kChild | WS_TABSTOP | WS_DISABLED | BS_DEFPUSHBUTTON, 0, 204, 7, 50, 14},
    {"Button", "Cancel", IDCANCEL, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, 204, 24, 50, 14},
    {"Button", "&More >>", QXWS_ITEM_JOIN_MORE, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, 204, 41, 50, 14},
    {"Button", "&Help", QXWS_ITEM_JOIN_HELP, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, 204, 58, 50, 14},
    {"Static", "&From Column:", kStatic, kLabel, 0, 7, 130, 110, 8},
    {"Static", "&To Column:", kStatic, kLabel, 0, 134, 130, 120, 8},
    {"ComboBox", "", QXWS_ITEM_JOIN_FROM_FIRST + 0, kColumnList, 0, 7, 140, 110, 60},
    {"Static", "->", kStatic, kLabel, 0, 121, 142, 10, 8},
    {"ComboBox", "", QXWS_ITEM_JOIN_TO_FIRST + 0, kColumnList, 0, 134, 140, 120, 60},
    {"ComboBox", "", QXWS_ITEM_JOIN_FROM_FIRST + 1, kColumnList, 0, 7, 156, 110, 60},
    {"Static", "->", kStatic, kLabel, 0, 121, 158, 10, 8},
    {"ComboBox", "", QXWS_ITEM_JOIN_TO_FIRST + 1, kColumnList, 0, 134, 156, 120, 60},
    {"ComboBox", "", QXWS_ITEM_JOIN_FROM_FIRST + 2, kColumnList, 0, 7, 172, 110, 60},
    {"Static", "->", kStatic, kLabel, 0, 121, 174, 10, 8},
    {"ComboBox", "", QXWS_ITEM_JOIN_TO_FIRST + 2, kColumnList, 0, 134, 172, 120, 60},
    {"ComboBox", "", QXWS_ITEM_JOIN_FROM_FIRST + 3, kColumnList, 0, 7, 188, 110, 60},
    {"Static", "->", kStatic, kLabel, 0, 121, 190, 10, 8},
    {"ComboBox", "", QXWS_ITEM_JOIN_TO_FIRST + 3, kColumnList, 0, 134, 188, 120, 60},
};

// The height of 125 ends above the column labels at y = 130, so the column rows stay out of view
// until the dialog is made taller.
constexpr qxwin::DialogResource kDialogs[] = {
    {QXWS_DIALOG_MASTER_DETAIL, DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 261, 125,
     "Select Master/Detail Relationship", 8, "MS Sans Serif", kItems},
};

}  // namespace

std::span<const qxwin::DialogResource> QXWS_MasterDetailDialogs() { return kDialogs; }
