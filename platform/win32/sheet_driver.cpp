/*
 * Drives a property sheet by passing its window to the sheet manager's functions, with Apply
 * clicked as an item of the sheet. Page wraps the window current at the call, so ask again after
 * SelectPage.
 */
#include "platform/win32/property_sheet_manager.h"
#include "platform/win32/responder.h"

namespace qxwin {

int SheetDriver::PageCount() const { return SheetPageCount(dialog_); }
int SheetDriver::CurrentPage() const { return SheetCurrentPage(dialog_); }
std::string SheetDriver::PageTitle(int index) const { return SheetPageTitle(dialog_, index); }
bool SheetDriver::SelectPage(int index) { return SelectSheetPage(dialog_, index); }
DialogDriver SheetDriver::Page() const { return DialogDriver(SheetPageWindow(dialog_, CurrentPage())); }
void SheetDriver::PressApply() { Click(kSheetApplyButton); }
bool SheetDriver::IsApplyEnabled() const { return IsWindowEnabled(Item(kSheetApplyButton)) != FALSE; }

}  // namespace qxwin
