/*
 * Runs a modal dialog in which a person picks one table and some of its columns, and answers the
 * SELECT for them. DialogState, on the stack of QXSQL_RunSelectDialog, is shared by the handlers
 * for as long as the dialog runs. A table selection refreshes the column list; OK builds a
 * QXSQL_SelectTable, passes it through the callback's checks and only then writes the SELECT and
 * ends the dialog.
 */
#include "platform/qxsql/select_dialog.h"

#include <algorithm>

#include "platform/host/context_record.h"
#include "platform/qxsql/catalog_lists.h"
#include "platform/qxdts/database_catalog.h"
#include "platform/qxvm/heap.h"
#include "platform/qxvm/select_text.h"
#include "platform/win32/resource_registry.h"

namespace {

constexpr DWORD kItemStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
// Each label stands directly before its list, so that its mnemonic moves the focus there. The
// table list is sorted; the column list must stay unsorted, since its entries are matched to
// DialogState::offered by index.
constexpr qxwin::DialogItemTemplate kQuickSelectItems[] = {
    {"Static", "&Tables:", 0xFFFF, WS_CHILD | WS_VISIBLE, 0, 7, 7, 100, 8},
    {"ListBox", "", QXSQL_ITEM_TABLES, kItemStyle | WS_BORDER | WS_VSCROLL | LBS_SORT | LBS_NOTIFY, 0, 7, 18, 100, 110},
    {"Static", "&Columns:", 0xFFFF, WS_CHILD | WS_VISIBLE, 0, 115, 7, 100, 8},
    {"ListBox", "", QXSQL_ITEM_COLUMNS, kItemStyle | WS_BORDER | WS_VSCROLL | LBS_EXTENDEDSEL | LBS_NOTIFY, 0, 115, 18, 100, 110},
    {"Button", "OK", IDOK, kItemStyle | BS_DEFPUSHBUTTON, 0, 223, 18, 50, 14},
    {"Button", "Cancel", IDCANCEL, kItemStyle, 0, 223, 35, 50, 14},
};
constexpr qxwin::DialogResource kDialogs[] = {
    {QXSQL_DIALOG_QUICK_SELECT, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 280, 135, "Quick Select", 8,
     "MS Sans Serif", kQuickSelectItems},
};
constexpr qxwin::ResourceTables kResources = {.dialogs = kDialogs};

HINSTANCE SqlInstance() { return qxwin::InstanceOfTables(kResources); }

struct DialogState {
    DbTransaction* transaction;
    IQXSQL_TableSelectCallback* callback;
    // Points into the transaction's catalog; null until a table is selected.
    CatalogTable* table = nullptr;
    std::vector<const CatalogColumn*> offered;  // the column list's entries, in table order
    std::string select;
};

void ChooseTable(HWND dialog, DialogState& state) {
    // Both fields must change together: offered holds pointers to the columns of this very table.
    state.table = qxsql::SelectedTable(dialog, QXSQL_ITEM_TABLES, *state.transaction);
    state.offered = qxsql::FillColumns(dialog, QXSQL_ITEM_COLUMNS, *state.transaction, state.table);
}

// The chosen table as the callback reads it: every column, the selected ones included.
QXSQL_SelectTable ChosenTable(HWND dialog, const DialogState& state) {
    // The table must not be null, which Confirm has checked before the call.
    QXSQL_SelectTable chosen{state.table->Name, state.table->Owner, {}};
    for (const CatalogColumn& column : state.table->Columns) {
        // The list index is the position in offered, not in the table. If the second of three
        // columns is not offered, the third is asked for as entry 1. A column that was not offered
        // counts as not included.
        auto offered = std::find(state.offered.begin(), state.offered.end(), &column);
        const bool included = offered != state.offered.end() &&
                              SendDlgItemMessageA(dialog, QXSQL_ITEM_COLUMNS, LB_GETSEL, WPARAM(offered - state.offered.begin()), 0) > 0;
        chosen.Columns.push_back({column.Name, column.DatabaseType, included ? 1 : 0, 0});
    }
    return chosen;
}

// The callback's checks; false when the user chose to go back to the dialog.
bool ChoiceAccepted(HWND dialog, DialogState& state, std::vector<QXSQL_SelectTable>& tables) {
    int flag = 0;
    // The checks get pointers to the tables, and Confirm reads the columns from them afterwards,
    // so a change the callback makes to Included reaches the SELECT.
    state.callback->CheckSingleTableKeys(&flag, &tables, state.transaction);
    int unselected = 0;
    state.callback->CheckUnselectedType21(&unselected, &tables);
    int count = 0;
    int keysMissing = 0;
    std::vector<int> positions;
    positions.reserve(tables.front().Columns.size());
    state.callback->CheckKeyColumnsSelected(GetDlgItem(dialog, QXSQL_ITEM_COLUMNS), &keysMissing, &count, &positions,
                                            tables.front().Name.c_str(), tables.front().Owner.c_str(), &tables.front().Columns,
                                            state.transaction);
    // Only these two values decide; when both are 0 the person is not asked.
    if (flag == 0 && keysMissing == 0) return true;
    const std::string question = "Not all key columns of " + tables.front().Name +
                                 " are selected: the data can be shown but not updated. Continue?";
    return MessageBoxA(dialog, question.c_str(), "Quick Select", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void Confirm(HWND dialog, DialogState& state) {
    if (state.table == nullptr || SendDlgItemMessageA(dialog, QXSQL_ITEM_COLUMNS, LB_GETSELCOUNT, 0, 0) <= 0) {
        MessageBoxA(dialog, "Choose a table and at least one of its columns.", "Quick Select", MB_OK | MB_ICONINFORMATION);
        return;
    }
    std::vector<QXSQL_SelectTable> tables{ChosenTable(dialog, state)};
    if (!ChoiceAccepted(dialog, state, tables)) return;
    SqlQuery query;
    // The current user's own tables are written without an owner, others keep theirs.
    const std::string owner = state.table->Owner == state.transaction->CurrentUser ? "" : state.table->Owner;
    query.Tables.push_back({state.table->Name, owner});
    for (const QXSQL_SelectColumn& column : tables.front().Columns)
        if (column.Included != 0) query.Columns.push_back({state.table->Name, column.Name});
    // The text is stored before EndDialog, because the caller reads it once DialogBoxParamA
    // answers IDOK.
    state.select = qxvm::WriteSelect(query);
    EndDialog(dialog, IDOK);
}

INT_PTR CALLBACK QuickSelectProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null until WM_INITDIALOG has stored the state, as a dialog receives some messages before
    // that one.
    auto* state = reinterpret_cast<DialogState*>(GetWindowLongPtrA(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        state = reinterpret_cast<DialogState*>(lParam);
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        state->callback->SetCaption(dialog);
        qxsql::FillTables(dialog, QXSQL_ITEM_TABLES, *state->transaction);
        return TRUE;
    // Esc and the close box also arrive here as IDCANCEL, so they need no case of their own.
    case WM_COMMAND:
        if (state == nullptr) return FALSE;
        if (LOWORD(wParam) == QXSQL_ITEM_TABLES && HIWORD(wParam) == LBN_SELCHANGE) ChooseTable(dialog, *state);
        else if (LOWORD(wParam) == IDOK) Confirm(dialog, *state);
        else if (LOWORD(wParam) == IDCANCEL) EndDialog(dialog, IDCANCEL);
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

char* QXSQL_RunSelectDialog(ContextRecord* context, HWND owner, IQXSQL_TableSelectCallback* callback, DWORD group, int) {
    if (context == nullptr || callback == nullptr || context->Database == nullptr) return nullptr;
    DbTransaction* transaction = context->Database;
    // The catalog is loaded on first use and kept in the transaction for later calls.
    if (transaction->Catalog == nullptr && !QXVM_FormOp5337(transaction, &transaction->Catalog)) return nullptr;
    DialogState state{transaction, callback, nullptr, {}, {}};
    if (DialogBoxParamA(SqlInstance(), MAKEINTRESOURCEA(QXSQL_DIALOG_QUICK_SELECT), owner, QuickSelectProc,
                        reinterpret_cast<LPARAM>(&state)) != IDOK)
        return nullptr;
    // The state ends with this function, so the answer has to be a copy.
    return QXVM_HeapStrDup(context->Heap, state.select.c_str(), group);
}
