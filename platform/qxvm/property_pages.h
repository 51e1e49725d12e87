// The run-time library's font and icon pages, which a caller puts in its own property sheet
// with its data record as the page's parameter: each fills its controls from the record at
// WM_INITDIALOG and, when the sheet applies it, writes the values back into the record and calls
// the record's apply callback. The records' leading numbers are passed by the callers as they
// are; the pages do not read them.
#pragma once

#include "platform/qxvm/heap.h"
#include "platform/win32/windows.h"

// The font page (template 165): face name, size, bold, italic, underline, character set, and
// the colour edits the page options ask for.
inline constexpr UINT QXVM_TEMPLATE_FONT_PAGE = 165;
inline constexpr UINT QXVM_TEMPLATE_ICON_PAGE = 168;
inline constexpr DWORD QXVM_FONT_PAGE_TEXT_COLOR = 0x08;        // the page shows the text colour
inline constexpr DWORD QXVM_FONT_PAGE_BACKGROUND_COLOR = 0x10;  // the page shows the background colour

enum QXVM_PageItem : UINT {
    QXVM_ITEM_FONT_FACE = 1601,
    QXVM_ITEM_FONT_SIZE = 1602,
    QXVM_ITEM_FONT_BOLD = 1603,
    QXVM_ITEM_FONT_ITALIC = 1604,
    QXVM_ITEM_FONT_UNDERLINE = 1605,
    QXVM_ITEM_FONT_CHARSET = 1606,
    QXVM_ITEM_FONT_TEXT_COLOR = 1607,
    QXVM_ITEM_FONT_BACK_COLOR = 1608,
    QXVM_ITEM_ICON_FILE = 1681,
    QXVM_ITEM_ICON_BROWSE = 1682,
};

struct QXVM_FontPageRecord {
    DWORD Kind;         // the caller's leading number
    DWORD BackColor;
    DWORD PageOptions;  // QXVM_FONT_PAGE_… bits
    DWORD TextColor;
    LOGFONTA* Font;     // the caller's, written on apply
    QXVM_HEAP Heap;
    void* Context;
    void* Owner;        // the caller's, for its callback
    void (*Apply)(QXVM_FontPageRecord* record);
};

struct QXVM_IconPageRecord {
    DWORD Reserved;
    char IconFile[MAX_PATH];
    DWORD Kind;     // the caller's numbers
    DWORD Options;
    QXVM_HEAP Heap;
    void* Context;
    void* Owner;
    void (*Apply)(QXVM_IconPageRecord* record);
};

extern "C" {
INT_PTR CALLBACK QXVM_FontPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK QXVM_PageDlgProc5281(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
}
