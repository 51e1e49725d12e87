// The "Connect to Database" dialog: the database file the user types.
#include <string>

#include "platform/qxdts/database_connection.h"
#include "platform/win32/resource_registry.h"

namespace {

constexpr UINT kConnectDialog = 100;
constexpr int kFileItem = 101;
constexpr DWORD kItemStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

constexpr qxwin::DialogItemTemplate kConnectItems[] = {
    {"Static", "Database &file:", 0xFFFF, WS_CHILD | WS_VISIBLE, 0, 7, 9, 60, 8},
    {"Edit", "", kFileItem, kItemStyle | WS_BORDER | ES_AUTOHSCROLL, 0, 70, 7, 160, 12},
    {"Button", "OK", IDOK, kItemStyle | BS_DEFPUSHBUTTON, 0, 238, 6, 50, 14},
    {"Button", "Cancel", IDCANCEL, kItemStyle, 0, 238, 23, 50, 14},
};
constexpr qxwin::DialogResource kDialogs[] = {
    {kConnectDialog, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 295, 44, "Connect to Database", 8,
     "MS Sans Serif", kConnectItems},
};
constexpr qxwin::ResourceTables kResources = {.dialogs = kDialogs};

HINSTANCE DataSourceInstance() { return qxwin::InstanceOfTables(kResources); }

// WM_INITDIALOG stores the caller's string pointer in the dialog's DWLP_USER slot, and OK writes
// through it. Cancel leaves the string untouched.
INT_PTR CALLBACK ConnectProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        return TRUE;
    }
    if (message != WM_COMMAND) return FALSE;
    if (LOWORD(wParam) == IDOK) {
        // Holds 1023 characters and the terminating NUL; GetDlgItemTextA cuts longer input to fit.
        char file[1024] = {};
        GetDlgItemTextA(dialog, kFileItem, file, sizeof file);
        *reinterpret_cast<std::string*>(GetWindowLongPtrA(dialog, DWLP_USER)) = file;
        EndDialog(dialog, IDOK);
    } else if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
    }
    return TRUE;
}

}  // namespace

// Empty text comes back for Cancel, for a dialog that could not be created, and also for OK on an
// empty field, so a caller cannot tell these apart.
std::string QXDTS_ConnectDialog(ContextRecord*, HWND owner) {
    std::string file;
    // The dialog is modal, so the local string outlives each use of its address in ConnectProc.
    if (DialogBoxParamA(DataSourceInstance(), MAKEINTRESOURCEA(kConnectDialog), owner, ConnectProc, reinterpret_cast<LPARAM>(&file)) != IDOK)
        return {};
    return file;
}
