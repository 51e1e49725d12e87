#include "painters/form/form_dialogs.h"

#include <string>

#include "framework/module/module_startup.h"
#include "painters/form/form_object_records.h"
#include "painters/form/form_painter.h"
#include "painters/form/form_record.h"
#include "platform/qxsys/qxsys.h"
#include "resources/resource_ids.h"
#include "surface/objects/object_root.h"

namespace {

bool HasObjectNamed(const FormRecord* record, const char* name) {
    for (void* item = QXVM_ListFirst(record->objects); item != nullptr; item = QXVM_ListNext(record->objects))
        if (std::string(static_cast<CQXWS_Object*>(item)->Name()) == name) return true;
    return false;
}

void ListFreeColumns(CQXWS_FormPainter* painter, HWND dialog) {
    const FormRecord* record = painter->CurrentRowsheet != nullptr ? painter->CurrentRowsheet->FormRecord() : nullptr;
    if (record == nullptr || record->columns == nullptr || record->objects == nullptr) return;
    HWND list = GetDlgItem(dialog, QXWS_ITEM_SELECT_COLUMN_LIST);
    for (void* item = QXVM_ListFirst(record->columns); item != nullptr; item = QXVM_ListNext(record->columns)) {
        const auto* column = static_cast<const FormColumnRecord*>(item);
        if (!HasObjectNamed(record, column->name))
            SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(column->name));
    }
    SendMessageA(list, LB_SETCURSEL, 0, 0);
}

// The selected column by its name, and its place.
bool TakeChoice(CQXWS_FormPainter* painter, HWND dialog) {
    HWND list = GetDlgItem(dialog, QXWS_ITEM_SELECT_COLUMN_LIST);
    const LRESULT selected = SendMessageA(list, LB_GETCURSEL, 0, 0);
    if (selected < 0) return false;
    std::string text(size_t(SendMessageA(list, LB_GETTEXTLEN, WPARAM(selected), 0)) + 1, '\0');
    SendMessageA(list, LB_GETTEXT, WPARAM(selected), reinterpret_cast<LPARAM>(text.data()));
    text.resize(text.size() - 1);
    const FormRecord* record = painter->CurrentRowsheet->FormRecord();
    painter->ChosenColumn = nullptr;
    painter->ChosenColumnPosition = 1;
    for (void* item = QXVM_ListFirst(record->columns); item != nullptr; item = QXVM_ListNext(record->columns)) {
        const auto* column = static_cast<const FormColumnRecord*>(item);
        if (text == column->name) {
            painter->ChosenColumn = column;
            return true;
        }
        ++painter->ChosenColumnPosition;
    }
    return true;
}

}  // namespace

INT_PTR CALLBACK PF_DlgColProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        auto* painter = reinterpret_cast<CQXWS_FormPainter*>(lParam);
        QXSYS_InitDialog(painter->Context, dialog);
        ListFreeColumns(painter, dialog);
        return FALSE;
    }
    auto* painter = reinterpret_cast<CQXWS_FormPainter*>(GetWindowLongPtrA(dialog, DWLP_USER));
    if (painter == nullptr || message != WM_COMMAND) return FALSE;
    const int id = LOWORD(wParam);
    if (id == QXWS_ITEM_SELECT_COLUMN_LIST && HIWORD(wParam) == LBN_DBLCLK)
        PostMessageA(dialog, WM_COMMAND, IDOK, reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
    else if (id == IDOK && TakeChoice(painter, dialog))
        EndDialog(dialog, IDOK);
    else if (id == IDCANCEL)
        EndDialog(dialog, IDCANCEL);
    else if (id == QXWS_ITEM_NEW_FORM_HELP)
        QXSYS_ShowHelp(painter->Context, QXWS_HELP_SELECT_COLUMN);
    return FALSE;
}

bool PF_FormSelectColumn(CQXWS_FormPainter* painter) {
    return DialogBoxParamA(g_qxwsProcess.workspaceInstance, MAKEINTRESOURCEA(QXWS_DIALOG_SELECT_COLUMN), painter->Window(),
                           PF_DlgColProc, reinterpret_cast<LPARAM>(painter)) == IDOK;
}
