/*
 * Builds the Find, Replace and Go To Line dialogs from constant in-memory tables and runs them
 * modally. The two Run functions pass the address of a local variable through DialogBoxParamA; the
 * dialog procedure keeps it in DWLP_USER, fills the items from it on WM_INITDIALOG and writes the
 * entries back through it before EndDialog. Find and Replace share one procedure and the item ids,
 * so a flag tells it whether the replacement field exists.
 */
#include "platform/qxscr/search_dialogs.h"

#include <cstdlib>

#include "platform/win32/resource_registry.h"

namespace qxscr {
namespace {

constexpr UINT kFindDialog = 1100;
constexpr UINT kReplaceDialog = 1101;
constexpr UINT kGoToLineDialog = 1102;

// Labels lack WS_TABSTOP, so the Tab key passes over them.
constexpr DWORD kItem = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kLabel = WS_CHILD | WS_VISIBLE;
constexpr DWORD kEdit = kItem | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kDialogStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

constexpr qxwin::DialogItemTemplate kFindItems[] = {
    {"Static", "Find what:", 0xFFFF, kLabel, 0, 7, 9, 50, 8},
    {"Edit", "", kWhatItem, kEdit, 0, 60, 7, 130, 12},
    {"Button", "Match case", kMatchCaseItem, kItem | BS_AUTOCHECKBOX, 0, 7, 26, 80, 10},
    {"Button", "Find Next", kSearchFindNext, kItem | BS_DEFPUSHBUTTON, 0, 198, 7, 56, 14},
    {"Button", "Cancel", IDCANCEL, kItem, 0, 198, 24, 56, 14},
};
constexpr qxwin::DialogItemTemplate kReplaceItems[] = {
    {"Static", "Find what:", 0xFFFF, kLabel, 0, 7, 9, 50, 8},
    {"Edit", "", kWhatItem, kEdit, 0, 60, 7, 130, 12},
    {"Static", "Replace with:", 0xFFFF, kLabel, 0, 7, 26, 50, 8},
    {"Edit", "", kWithItem, kEdit, 0, 60, 24, 130, 12},
    {"Button", "Match case", kMatchCaseItem, kItem | BS_AUTOCHECKBOX, 0, 7, 43, 80, 10},
    {"Button", "Find Next", kSearchFindNext, kItem | BS_DEFPUSHBUTTON, 0, 198, 7, 56, 14},
    {"Button", "Replace", kSearchReplace, kItem, 0, 198, 24, 56, 14},
    {"Button", "Replace All", kSearchReplaceAll, kItem, 0, 198, 41, 56, 14},
    {"Button", "Cancel", IDCANCEL, kItem, 0, 198, 58, 56, 14},
};
constexpr qxwin::DialogItemTemplate kGoToLineItems[] = {
    {"Static", "Line:", 0xFFFF, kLabel, 0, 7, 9, 30, 8},
    {"Edit", "", kLineItem, kEdit | ES_NUMBER, 0, 40, 7, 60, 12},
    {"Button", "OK", IDOK, kItem | BS_DEFPUSHBUTTON, 0, 108, 7, 50, 14},
    {"Button", "Cancel", IDCANCEL, kItem, 0, 108, 24, 50, 14},
};
constexpr qxwin::DialogResource kDialogs[] = {
    {kFindDialog, kDialogStyle, 0, 0, 0, 262, 45, "Find", 8, "MS Sans Serif", kFindItems},
    {kReplaceDialog, kDialogStyle, 0, 0, 0, 262, 80, "Replace", 8, "MS Sans Serif", kReplaceItems},
    {kGoToLineDialog, kDialogStyle, 0, 0, 0, 165, 45, "Go To Line", 8, "MS Sans Serif", kGoToLineItems},
};
constexpr qxwin::ResourceTables kResources = {.dialogs = kDialogs};

// Text beyond 1023 bytes is cut off; the zeroed buffer makes an empty or unreadable item come back
// as an empty string.
std::string ItemText(HWND dialog, UINT item) {
    char text[1024] = {};
    GetDlgItemTextA(dialog, static_cast<int>(item), text, sizeof text);
    return text;
}

// Lives on RunSearchDialog's stack, which is enough because the modal call returns only after the
// dialog has ended.
struct SearchRun {
    SearchSetting* setting;
    bool replace;
};

INT_PTR CALLBACK SearchProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* run = reinterpret_cast<SearchRun*>(GetWindowLongPtrA(dialog, DWLP_USER));
    if (message == WM_INITDIALOG) {
        run = reinterpret_cast<SearchRun*>(lParam);
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        SetDlgItemTextA(dialog, kWhatItem, run->setting->what.c_str());
        if (run->replace) SetDlgItemTextA(dialog, kWithItem, run->setting->with.c_str());
        CheckDlgButton(dialog, kMatchCaseItem, run->setting->matchCase ? BST_CHECKED : BST_UNCHECKED);
        return TRUE;
    }
    // Messages such as WM_SETFONT arrive before WM_INITDIALOG, while DWLP_USER is still null.
    if (message != WM_COMMAND || run == nullptr) return FALSE;
    const int button = LOWORD(wParam);
    // Edit fields also send WM_COMMAND, for instance EN_CHANGE when their text is set; only the
    // four buttons may end the dialog. Escape and the close box arrive as IDCANCEL.
    if (button != kSearchFindNext && button != kSearchReplace && button != kSearchReplaceAll && button != IDCANCEL) return FALSE;
    // Stored on Cancel too, so the caller must look at the returned button before acting on the
    // setting.
    run->setting->what = ItemText(dialog, kWhatItem);
    // The Find dialog has no such item; reading it there would wipe the replacement text kept from
    // an earlier Replace.
    if (run->replace) run->setting->with = ItemText(dialog, kWithItem);
    run->setting->matchCase = IsDlgButtonChecked(dialog, kMatchCaseItem) == BST_CHECKED;
    EndDialog(dialog, button);
    return TRUE;
}

INT_PTR CALLBACK GoToLineProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        SetDlgItemTextA(dialog, kLineItem, std::to_string(*reinterpret_cast<long*>(lParam)).c_str());
        return TRUE;
    }
    if (message != WM_COMMAND || (LOWORD(wParam) != IDOK && LOWORD(wParam) != IDCANCEL)) return FALSE;
    if (LOWORD(wParam) == IDOK) {
        const std::string text = ItemText(dialog, kLineItem);
        char* end = nullptr;
        // ES_NUMBER restrains typing but not pasting, so the whole text must parse: "12" gives 12,
        // while "12a" or an empty field gives 0, which RunGoToLineDialog turns into no answer.
        const long line = std::strtol(text.c_str(), &end, 10);
        *reinterpret_cast<long*>(GetWindowLongPtrA(dialog, DWLP_USER)) = text.empty() || *end != '\0' ? 0 : line;
    }
    EndDialog(dialog, LOWORD(wParam));
    return TRUE;
}

}  // namespace

int RunSearchDialog(HWND owner, bool replace, SearchSetting* setting) {
    SearchRun run{setting, replace};
    return static_cast<int>(DialogBoxParamA(qxwin::InstanceOfTables(kResources), MAKEINTRESOURCEA(replace ? kReplaceDialog : kFindDialog),
                                            owner, SearchProc, reinterpret_cast<LPARAM>(&run)));
}

// A dialog that could not be created returns something other than IDOK and so counts as cancelled.
// There is no upper bound here: a line past the end of the text is the caller's to handle.
std::optional<long> RunGoToLineDialog(HWND owner, long current) {
    long line = current;
    if (DialogBoxParamA(qxwin::InstanceOfTables(kResources), MAKEINTRESOURCEA(kGoToLineDialog), owner, GoToLineProc,
                        reinterpret_cast<LPARAM>(&line)) != IDOK ||
        line < 1)
        return std::nullopt;
    return line;
}

}  // namespace qxscr
