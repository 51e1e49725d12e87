/*
 * Lets the user edit an expression in a modal dialog that offers column names to insert.
 * QXRSE_EditExpression fills an Editing record on its stack and passes its address to the dialog
 * procedure, which keeps it in the window's DWLP_USER slot and writes the text back on OK. The
 * other two entry points forward to it. The caller's pointer changes only once the new text has
 * been allocated.
 */
#include "platform/qxrse/expression_dialog.h"

#include <string>
#include <vector>

#include "platform/qxrse/rowsheet_describe.h"
#include "platform/qxrse/rowsheet_state.h"
#include "platform/win32/resource_registry.h"

namespace {

constexpr UINT kExpressionDialog = 100;
constexpr int kExpressionItem = 101;
constexpr int kColumnsItem = 102;
constexpr DWORD kItemStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

// The order matters: a label's access key moves the focus to the next control that can take it, so
// each label stands just before its control. ES_WANTRETURN makes Enter start a new line in the
// edit instead of pressing OK.
constexpr qxwin::DialogItemTemplate kExpressionItems[] = {
    {"Static", "&Expression:", 0xFFFF, WS_CHILD | WS_VISIBLE, 0, 7, 7, 60, 8},
    {"Edit", "", kExpressionItem, kItemStyle | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, 0, 7,
     17, 200, 80},
    {"Static", "&Columns:", 0xFFFF, WS_CHILD | WS_VISIBLE, 0, 214, 7, 60, 8},
    {"ListBox", "", kColumnsItem, kItemStyle | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 0, 214, 17, 80, 80},
    {"Button", "OK", IDOK, kItemStyle | BS_DEFPUSHBUTTON, 0, 300, 17, 50, 14},
    {"Button", "Cancel", IDCANCEL, kItemStyle, 0, 300, 34, 50, 14},
};
constexpr qxwin::DialogResource kDialogs[] = {
    {kExpressionDialog, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 357, 104, "Modify Expression", 8,
     "MS Sans Serif", kExpressionItems},
};
constexpr qxwin::ResourceTables kResources = {.dialogs = kDialogs};

struct Editing {
    std::string text;
    std::vector<std::string> columns;
};

std::vector<std::string> ColumnNames(HWND window) {
    std::vector<std::string> names;
    const qxrse::RowsheetWindow* state = qxrse::FindWindowState(window);
    // A window without rowsheet state gives an empty list, and the dialog still runs.
    if (state == nullptr) return names;
    for (const qxrse::Attributes& column : state->object->columns)
        if (column.Has("name")) names.emplace_back(column.TextOf("name"));
    return names;
}

std::string ItemText(HWND dialog, int item) {
    // One byte more than the text leaves room for the terminator; the resize then cuts the string
    // to the characters really copied.
    std::string text(size_t(GetWindowTextLengthA(GetDlgItem(dialog, item))) + 1, '\0');
    text.resize(size_t(GetDlgItemTextA(dialog, item, text.data(), int(text.size()))));
    return text;
}

INT_PTR CALLBACK ExpressionProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // Stored first, because later messages do not carry the record's address.
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        auto* editing = reinterpret_cast<Editing*>(lParam);
        SetDlgItemTextA(dialog, kExpressionItem, editing->text.c_str());
        for (const std::string& name : editing->columns)
            SendDlgItemMessageA(dialog, kColumnsItem, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        return TRUE;
    }
    // Messages sent before WM_INITDIALOG, such as WM_SETFONT, leave here, before the still empty
    // slot would be read.
    if (message != WM_COMMAND) return FALSE;
    auto* editing = reinterpret_cast<Editing*>(GetWindowLongPtrA(dialog, DWLP_USER));
    if (LOWORD(wParam) == kColumnsItem && HIWORD(wParam) == LBN_SELCHANGE) {
        // The list's index serves as the index into columns, so the list box must not get
        // LBS_SORT. With nothing selected the answer is negative and nothing is inserted.
        const LRESULT chosen = SendDlgItemMessageA(dialog, kColumnsItem, LB_GETCURSEL, 0, 0);
        if (chosen >= 0 && size_t(chosen) < editing->columns.size())
            SendDlgItemMessageA(dialog, kExpressionItem, EM_REPLACESEL, TRUE,
                                reinterpret_cast<LPARAM>(editing->columns[size_t(chosen)].c_str()));
    } else if (LOWORD(wParam) == IDOK) {
        // Only OK writes to the record; Cancel leaves the starting text in it.
        editing->text = ItemText(dialog, kExpressionItem);
        EndDialog(dialog, IDOK);
    } else if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
    }
    return TRUE;
}

}  // namespace

LONG QXRSE_EditExpression(HWND window, HWND owner, const char*, char** expression, DWORD) {
    if (expression == nullptr) return 1;
    Editing editing{*expression != nullptr ? *expression : "", ColumnNames(window)};
    // A dialog that could not be created does not answer IDOK either, so it counts as cancelled.
    if (DialogBoxParamA(qxwin::InstanceOfTables(kResources), MAKEINTRESOURCEA(kExpressionDialog), owner, ExpressionProc,
                        reinterpret_cast<LPARAM>(&editing)) != IDOK)
        return 1;
    // The record ends with this call, so the caller gets a copy of its own. If that fails,
    // *expression still holds the starting text.
    char* confirmed = qxrse::NewAnswerText(editing.text);
    if (confirmed == nullptr) return 1;
    *expression = confirmed;
    return 0;
}

LONG QXRSE_EditComputeExpression(HWND window, HWND owner, const char* objectName, char** expression, DWORD flags) {
    return QXRSE_EditExpression(window, owner, objectName, expression, flags);
}

LONG QXRSE_EditExpressionDialog(HWND window, HWND owner, const char* objectName, char** expression, DWORD flags) {
    return QXRSE_EditExpression(window, owner, objectName, expression, flags);
}
