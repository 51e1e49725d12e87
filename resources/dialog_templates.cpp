#include "resources/dialog_templates.h"

#include "platform/win32/windows.h"

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

constexpr qxwin::DialogItemTemplate kPasteNameConflictItems[] = {
    {"Static", "Unique Control &Name:", 0xFFFF, kChild | SS_LEFT, 0, 7, 9, 80, 8},
    {"Edit", "", QXWS_ITEM_PASTE_NAME, kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 88, 7, 110, 12},
    {"Button", "OK", IDOK, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 206, 6, 50, 14},
    {"Button", "Cancel", IDCANCEL, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, 206, 23, 50, 14},
    {"Button", "&Help", QXWS_ITEM_PASTE_NAME_HELP, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, 206, 40, 50, 14},
};

constexpr qxwin::DialogResource kDialogs[] = {
    {QXWS_DIALOG_PASTE_NAME_CONFLICT, DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 263, 61,
     "Paste Control Name Conflict", 8, "MS Sans Serif", kPasteNameConflictItems},
};

}  // namespace

std::span<const qxwin::DialogResource> QXWS_DialogTable() { return kDialogs; }
