// What the sheet driver asks of a running property sheet: its pages and the page selection a
// click on a page's tab makes.
#pragma once

#include <string>

#include "platform/win32/property_sheets.h"

namespace qxwin {

// The sheet's own buttons; OK, Cancel and Help are IDOK, IDCANCEL and IDHELP.
constexpr int kSheetApplyButton = 0x3021;

// -1, null or "" for a window that is not a running sheet or a page it does not have.
int SheetPageCount(HWND sheet);
int SheetCurrentPage(HWND sheet);
HWND SheetPageWindow(HWND sheet, int index);  // null until the page was first activated
std::string SheetPageTitle(HWND sheet, int index);
// Leaves the active page (PSN_KILLACTIVE; a TRUE answer keeps it) and activates the page,
// making it on its first activation (PSN_SETACTIVE); false when the page was kept.
bool SelectSheetPage(HWND sheet, int index);

}  // namespace qxwin
