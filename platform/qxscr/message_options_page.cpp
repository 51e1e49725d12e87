/*
 * Shows four message options as check boxes on a property sheet page and saves them when the sheet
 * is applied. FillMessagesPage puts a pointer to the caller's data in the page record; the page's
 * procedure reads it once at the start to set the boxes and keeps the context for later. Applying
 * writes each box to the profile and leaves the option bits in the data unchanged.
 */
#include "platform/qxscr/message_options_page.h"

#include "platform/qxsys/qxsys.h"
#include "platform/win32/resource_registry.h"

namespace qxscr {
namespace {

// A box of the page: its initialization-file key and the option bit it shows.
struct MessageBox {
    UINT item;
    const char* key;
    DWORD bit;
};
// Both loading and saving run through this table, so a new box needs a row here as well as its
// control in kItems.
constexpr MessageBox kBoxes[] = {
    {kCompilerWarningsItem, "CompilerWarnings", kShowCompilerWarnings},
    {kDatabaseWarningsItem, "DatabaseWarnings", kShowDatabaseWarnings},
    {kInformationMessagesItem, "InformationMessages", kShowInformationMessages},
    {kObsoleteMessagesItem, "ObsoleteMessages", kShowObsoleteMessages},
};

constexpr DWORD kCheckBox = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr qxwin::DialogItemTemplate kItems[] = {
    {"Button", "Show &Compiler Warnings", kCompilerWarningsItem, kCheckBox, 0, 7, 7, 150, 10},
    {"Button", "Show &Database Warnings", kDatabaseWarningsItem, kCheckBox, 0, 7, 21, 150, 10},
    {"Button", "Show &Information Messages", kInformationMessagesItem, kCheckBox, 0, 7, 35, 150, 10},
    {"Button", "Show &Obsolete Messages", kObsoleteMessagesItem, kCheckBox, 0, 7, 49, 150, 10},
};
constexpr qxwin::DialogResource kDialogs[] = {
    {kMessagesPage, WS_CHILD | DS_SETFONT, 0, 0, 0, 250, 150, "Messages", 8, "MS Sans Serif", kItems},
};
constexpr qxwin::ResourceTables kResources = {.dialogs = kDialogs};

INT_PTR CALLBACK MessagesPageProc(HWND page, UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        const auto* data = reinterpret_cast<const MessagesPageData*>(reinterpret_cast<const PROPSHEETPAGEA*>(lParam)->lParam);
        // Later messages do not bring the page record, so the context is kept in the dialog's own
        // slot for the apply step.
        SetWindowLongPtrA(page, DWLP_USER, reinterpret_cast<LONG_PTR>(data->context));
        for (const MessageBox& box : kBoxes)
            CheckDlgButton(page, static_cast<int>(box.item), (data->options & box.bit) != 0 ? BST_CHECKED : BST_UNCHECKED);
        return TRUE;
    }
    // The message is tested first because lParam points to an NMHDR only for WM_NOTIFY. FALSE
    // leaves everything else to the default handling.
    if (message != WM_NOTIFY || reinterpret_cast<const NMHDR*>(lParam)->code != static_cast<UINT>(PSN_APPLY)) return FALSE;
    auto* context = reinterpret_cast<ContextRecord*>(GetWindowLongPtrA(page, DWLP_USER));
    for (const MessageBox& box : kBoxes)
        QXSYS_SetProfileString(context, "qx", box.key, IsDlgButtonChecked(page, static_cast<int>(box.item)) == BST_CHECKED ? "1" : "0");
    // A dialog procedure hands a notification's result back through this slot; the TRUE returned
    // only says that the message was handled.
    SetWindowLongPtrA(page, DWLP_MSGRESULT, PSNRET_NOERROR);
    return TRUE;
}

}  // namespace

void FillMessagesPage(PROPSHEETPAGEA* page, MessagesPageData* data) {
    *page = PROPSHEETPAGEA{};
    // The flags stay zero, so the sheet reads the template as a resource of hInstance.
    page->dwSize = sizeof *page;
    page->hInstance = qxwin::InstanceOfTables(kResources);
    page->pszTemplate = MAKEINTRESOURCEA(kMessagesPage);
    page->pfnDlgProc = MessagesPageProc;
    page->lParam = reinterpret_cast<LPARAM>(data);
}

}  // namespace qxscr
