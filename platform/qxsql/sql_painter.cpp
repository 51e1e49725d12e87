/*
 * Runs a modeless window in which a person composes a SELECT, or a script statement, and reports
 * the result to another window in a shared block. Opening takes over an optional request, and
 * initialisation shows its SELECT in the lists. Return reads the controls through ChosenSelect,
 * reports, and destroys the window. The SqlPainter hangs on the dialog's user data from
 * WM_INITDIALOG until WM_NCDESTROY deletes it. The receiver announces itself by QXSQL_REPORT_TO
 * after the window is open, and QXSQL_CLOSED passes in either direction when one side goes.
 */
#include "platform/qxsql/sql_painter.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/context_record.h"
#include "platform/qxsql/catalog_lists.h"
#include "platform/qxsql/script_statement.h"
#include "platform/qxsql/select_dialog.h"
#include "platform/qxdts/database_catalog.h"
#include "platform/qxvm/select_text.h"
#include "platform/win32/resource_registry.h"

namespace {

constexpr UINT kSqlPainterDialog = 110;
constexpr char kCaption[] = "SQL Select";

constexpr DWORD kItemStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
// The columns are left unsorted because their entries share indexes with SqlPainter::offered.
// Return is the default button, so Enter triggers it; Esc arrives as IDCANCEL although there is no
// Cancel button.
constexpr qxwin::DialogItemTemplate kSqlPainterItems[] = {
    {"Static", "&Tables:", 0xFFFF, WS_CHILD | WS_VISIBLE, 0, 7, 7, 100, 8},
    {"ListBox", "", QXSQL_ITEM_TABLES, kItemStyle | WS_BORDER | WS_VSCROLL | LBS_SORT | LBS_NOTIFY, 0, 7, 18, 100, 90},
    {"Static", "&Columns:", 0xFFFF, WS_CHILD | WS_VISIBLE, 0, 115, 7, 100, 8},
    {"ListBox", "", QXSQL_ITEM_COLUMNS, kItemStyle | WS_BORDER | WS_VSCROLL | LBS_EXTENDEDSEL | LBS_NOTIFY, 0, 115, 18, 100, 90},
    {"Static", "&Where:", 0xFFFF, WS_CHILD | WS_VISIBLE, 0, 7, 113, 40, 8},
    {"Edit", "", QXSQL_ITEM_WHERE, kItemStyle | WS_BORDER | ES_AUTOHSCROLL, 0, 50, 111, 165, 12},
    {"Button", "&Return", QXSQL_ITEM_RETURN, kItemStyle | BS_DEFPUSHBUTTON, 0, 223, 18, 50, 14},
};
// WS_VISIBLE is needed here, since CreateDialogParamA shows a modeless dialog only when its
// template has that style.
constexpr qxwin::DialogResource kDialogs[] = {
    {kSqlPainterDialog, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 0, 0, 0, 280, 130, kCaption, 8, "MS Sans Serif",
     kSqlPainterItems},
};
constexpr qxwin::ResourceTables kResources = {.dialogs = kDialogs};

// One SQL painter window's state, owned by the window.
struct SqlPainter {
    DbTransaction* transaction = nullptr;
    DWORD mode = 0;  // a script statement mode, or the SELECT of a painter
    // Null until QXSQL_REPORT_TO names a window, and null again after QXSQL_CLOSED.
    HWND reportTo = nullptr;
    // The context's heap unless the request brings its own. The reported query and text are
    // allocated from it, so the result carries the heap along for freeing them.
    QXVM_HEAP heap = nullptr;
    DWORD group = 0;
    SqlQuery given;          // the SELECT it was opened with (empty for none)
    std::string givenText;   // that SELECT in the painter form, "" for none
    // Points into the transaction's catalog, and offered points to columns of this table; the two
    // are always replaced together.
    CatalogTable* table = nullptr;
    std::vector<const CatalogColumn*> offered;
};

// Null before WM_INITDIALOG, so handlers that messages can reach earlier must test it.
SqlPainter* PainterOf(HWND window) { return reinterpret_cast<SqlPainter*>(GetWindowLongPtrA(window, DWLP_USER)); }

std::string ItemText(HWND window, int id) {
    const int length = GetWindowTextLengthA(GetDlgItem(window, id));
    std::string text(static_cast<size_t>(std::max(length, 0)) + 1, '\0');
    GetDlgItemTextA(window, id, text.data(), static_cast<int>(text.size()));
    // The length Windows reports may exceed the real one, so the text is cut at its NUL. For "a =
    // 1" the buffer has 6 bytes and the result 5 characters.
    text.resize(std::strlen(text.c_str()));
    return text;
}

// The WHERE part of a SELECT as a person types it: the plain text after " WHERE ".
std::string WhereTextOf(const SqlQuery& query) {
    if (query.Conditions.empty()) return {};
    // Only columns, tables and conditions are copied: an order left in the query could be written
    // behind the condition and end up in the edit.
    SqlQuery conditions;
    conditions.Columns = query.Columns;
    conditions.Tables = query.Tables;
    conditions.Conditions = query.Conditions;
    const std::string plain = qxvm::WritePlainSelect(conditions);
    const size_t where = plain.find(" WHERE ");
    // The marker has 7 characters, so "t WHERE a = 1" leaves "a = 1".
    return where == std::string::npos ? std::string() : plain.substr(where + 7);
}

// The given SELECT's table and columns chosen in the lists, its WHERE part in the edit.
void ShowGiven(HWND window, SqlPainter& painter) {
    // The table list takes a single selection, so a SELECT over several tables, or none, leaves
    // the controls untouched.
    if (painter.given.Tables.size() != 1) return;
    const SqlQueryTable& table = painter.given.Tables.front();
    const std::string shown = table.Owner.empty() ? table.Name : table.Owner + "." + table.Name;
    // The start index -1 searches the whole list, and the match ignores case.
    const LRESULT entry = SendDlgItemMessageA(window, QXSQL_ITEM_TABLES, LB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(shown.c_str()));
    if (entry < 0) return;
    SendDlgItemMessageA(window, QXSQL_ITEM_TABLES, LB_SETCURSEL, static_cast<WPARAM>(entry), 0);
    // LB_SETCURSEL sends no LBN_SELCHANGE, so the table and its columns have to be set here as the
    // WM_COMMAND handler does. The columns must be filled before they can be selected below.
    painter.table = qxsql::SelectedTable(window, QXSQL_ITEM_TABLES, *painter.transaction);
    painter.offered = qxsql::FillColumns(window, QXSQL_ITEM_COLUMNS, *painter.transaction, painter.table);
    for (size_t i = 0; i < painter.offered.size(); ++i)
        for (const SqlQueryColumn& column : painter.given.Columns)
            if (lstrcmpiA(column.Name.c_str(), painter.offered[i]->Name.c_str()) == 0)
                SendDlgItemMessageA(window, QXSQL_ITEM_COLUMNS, LB_SETSEL, TRUE, static_cast<LPARAM>(i));
    SetDlgItemTextA(window, QXSQL_ITEM_WHERE, WhereTextOf(painter.given).c_str());
}

// The WHERE part is read behind this head; the faults it finds are told by their column in it.
const std::string kWherePrefix = "SELECT a FROM t WHERE ";

// Moves the column number in a parser's message from the prefixed text to the text the person
// typed. A message without the marker, or without digits behind it, is answered unchanged.
std::string WhereColumns(const std::string& reason) {
    const std::string marker = " at column ";
    const size_t at = reason.find(marker);
    if (at == std::string::npos) return reason;
    const size_t digits = at + marker.size();
    size_t end = digits;
    while (end < reason.size() && reason[end] >= '0' && reason[end] <= '9') ++end;
    if (end == digits) return reason;
    // The prefix is 22 characters long, so column 27 becomes 5. A fault placed inside the prefix
    // would give 0 or less and is shown as column 1.
    const long column = std::stol(reason.substr(digits, end - digits)) - long(kWherePrefix.size());
    return reason.substr(0, digits) + std::to_string(std::max(column, 1L)) + reason.substr(end);
}

// The SELECT the lists and the edit give, in a query; false with the reason. The WHERE part
// is read as a condition of the SELECT, never run here.
bool ChosenSelect(HWND window, const SqlPainter& painter, SqlQuery& query, std::string& reason) {
    // Also covers a table whose columns could not be listed, as nothing can be selected then.
    if (painter.table == nullptr || SendDlgItemMessageA(window, QXSQL_ITEM_COLUMNS, LB_GETSELCOUNT, 0, 0) <= 0) {
        reason = "Choose a table and at least one of its columns.";
        return false;
    }
    SqlQuery chosen;
    const std::string owner = painter.table->Owner == painter.transaction->CurrentUser ? "" : painter.table->Owner;
    // The owner is left empty for the current user's tables, the same form ShowGiven expects when
    // it looks a table up.
    chosen.Tables.push_back({painter.table->Name, owner});
    // The columns come out in table order, whatever the order in which they were clicked.
    for (size_t i = 0; i < painter.offered.size(); ++i)
        if (SendDlgItemMessageA(window, QXSQL_ITEM_COLUMNS, LB_GETSEL, i, 0) > 0) chosen.Columns.push_back({painter.table->Name, painter.offered[i]->Name});
    const std::string where = ItemText(window, QXSQL_ITEM_WHERE);
    // An edit that is empty or holds just spaces and tabs means no condition, and is not given to
    // the parser.
    if (where.find_first_not_of(" \t") != std::string::npos) {
        SqlQuery read;
        if (!qxvm::ParseSelect(kWherePrefix + where, read, reason)) {
            reason = "The WHERE part cannot be read: " + WhereColumns(reason);
            return false;
        }
        // Only the conditions are taken over; the column and table of the prefix merely make the
        // text a complete SELECT.
        chosen.Conditions = read.Conditions;
    }
    // The given order is kept for the columns that stay.
    for (const SqlQueryOrder& order : painter.given.Orders)
        if (std::ranges::any_of(chosen.Columns, [&](const SqlQueryColumn& c) { return lstrcmpiA((c.Table + "." + c.Name).c_str(), order.Name.c_str()) == 0; }))
            chosen.Orders.push_back(order);
    // The caller's query is first touched here, so it keeps its value whenever the answer is
    // false. An order survived the loop above only if its name equals a chosen "table.column",
    // regardless of case.
    query = std::move(chosen);
    return true;
}

// Compares table and column names position by position, ignoring case: a, b and b, a differ.
// Conditions and orders are left out, because Return reports a change in those as TextOnly.
bool SameColumns(const SqlQuery& a, const SqlQuery& b) {
    auto same = [](const auto& x, const auto& y) { return lstrcmpiA(x.c_str(), y.c_str()) == 0; };
    if (a.Tables.size() != b.Tables.size() || a.Columns.size() != b.Columns.size()) return false;
    for (size_t i = 0; i < a.Tables.size(); ++i)
        if (!same(a.Tables[i].Name, b.Tables[i].Name)) return false;
    for (size_t i = 0; i < a.Columns.size(); ++i)
        if (!same(a.Columns[i].Name, b.Columns[i].Name)) return false;
    return true;
}

// The block goes to the frame, which frees it; without a frame it is freed here.
void Report(const SqlPainter& painter, HWND window, QXVM_SHAREDBLOCK block) {
    // The block must be unlocked before this call and not used after it, since either branch gives
    // it up. SendMessageA returns only when the receiver has handled the result.
    if (painter.reportTo == nullptr || !IsWindow(painter.reportTo)) QXVM_SharedBlockFree(block);
    else SendMessageA(painter.reportTo, QXSQL_RESULT, reinterpret_cast<WPARAM>(window), reinterpret_cast<LPARAM>(block));
}

// A script's statement, as a text that lives inside its block.
void ReportStatement(HWND window, const SqlPainter& painter, const SqlQuery& chosen) {
    const std::string statement = qxsql::ScriptStatement(painter.mode, chosen);
    // Header and text share one allocation: a statement of 14 characters takes the header's size
    // plus 15 bytes, the last for the NUL.
    QXVM_SHAREDBLOCK block = QXVM_SharedBlockAlloc(sizeof(QXVM_SharedTextData) + statement.size() + 1);
    auto* data = static_cast<QXVM_SharedTextData*>(QXVM_SharedBlockLock(block));
    if (data == nullptr) return;
    data->Flags = QXVM_SHARED_FREE_AFTER_USE;
    data->Type = QXVM_SHARED_TEXT;
    // The first byte behind the header, so the text goes with the block and needs no freeing of
    // its own.
    data->Text = reinterpret_cast<char*>(data + 1);
    std::memcpy(data->Text, statement.c_str(), statement.size() + 1);
    QXVM_SharedBlockUnlock(block);
    Report(painter, window, block);
}

// Return: the chosen SELECT (or a script's statement) reported to the frame in a block of its
// own, then the window goes.
void Return(HWND window, SqlPainter& painter) {
    SqlQuery chosen;
    std::string reason;
    // On a refusal the window stays open with its choices, so the person can correct them.
    if (!ChosenSelect(window, painter, chosen, reason)) {
        MessageBoxA(window, reason.c_str(), kCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (qxsql::IsScriptStatementMode(painter.mode)) {
        ReportStatement(window, painter, chosen);
        // Reporting comes first: destroying the window sends QXSQL_CLOSED, which the receiver thus
        // gets after the statement.
        DestroyWindow(window);
        return;
    }
    const std::string text = qxvm::WriteSelect(chosen);
    QXVM_SHAREDBLOCK block = QXVM_SharedBlockAlloc(sizeof(QXSQL_SelectResult));
    auto* result = static_cast<QXSQL_SelectResult*>(QXVM_SharedBlockLock(block));
    SqlQuery* parsed = nullptr;
    // The written text is parsed again to get a query allocated in the painter's heap and group,
    // which can outlive the local one and be handed over.
    if (result == nullptr || !QXVM_SqlParseSelect(text.c_str(), painter.heap, painter.group, &parsed)) {
        QXVM_SharedBlockFree(block);
        return;
    }
    result->Header.Flags = QXVM_SHARED_FREE_AFTER_USE;
    result->Header.Type = QXSQL_SHARED_SELECT;
    DataSourcePoke& poke = result->Poke;
    poke.Query = parsed;
    poke.Select = QXVM_HeapStrDup(painter.heap, text.c_str(), painter.group);
    poke.Heap = painter.heap;
    poke.Group = painter.group;
    // Without a given SELECT there is nothing to compare with, so the columns count as changed.
    const bool columnsChanged = painter.givenText.empty() || !SameColumns(chosen, painter.given);
    poke.ColumnsChanged = columnsChanged ? 1 : 0;
    // At most one of the two flags is set. Editing just the condition gives ColumnsChanged 0 and
    // TextOnly 1, adding a column gives 1 and 0, and returning the given SELECT unaltered gives 0
    // and 0.
    poke.TextOnly = !columnsChanged && text != painter.givenText ? 1 : 0;
    QXVM_SharedBlockUnlock(block);
    // The receiver frees the query and the text; without one they are freed here.
    if (painter.reportTo == nullptr || !IsWindow(painter.reportTo)) {
        QXVM_SqlFreeQuery(painter.heap, parsed);
        QXVM_HeapFree(painter.heap, poke.Select);
    }
    Report(painter, window, block);
    // This deletes the painter through WM_NCDESTROY, so the reference must not be used afterwards.
    DestroyWindow(window);
}

INT_PTR CALLBACK SqlPainterProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    SqlPainter* painter = PainterOf(window);
    switch (message) {
    case WM_INITDIALOG:
        // Stored before the lists are filled, so that messages sent meanwhile already find the
        // painter.
        SetWindowLongPtrA(window, DWLP_USER, lParam);
        painter = reinterpret_cast<SqlPainter*>(lParam);
        qxsql::FillTables(window, QXSQL_ITEM_TABLES, *painter->transaction);
        ShowGiven(window, *painter);
        return TRUE;
    case QXSQL_REPORT_TO:
        if (painter != nullptr) painter->reportTo = reinterpret_cast<HWND>(wParam);
        return TRUE;
    case QXSQL_CLOSED:
        // The painter it reports to is gone: so is the SQL painter, telling no one.
        if (painter != nullptr) painter->reportTo = nullptr;
        DestroyWindow(window);
        return TRUE;
    case WM_COMMAND:
        if (painter == nullptr) return FALSE;
        // A selection made by the person; one made by ShowGiven does not pass through here.
        if (LOWORD(wParam) == QXSQL_ITEM_TABLES && HIWORD(wParam) == LBN_SELCHANGE) {
            painter->table = qxsql::SelectedTable(window, QXSQL_ITEM_TABLES, *painter->transaction);
            painter->offered = qxsql::FillColumns(window, QXSQL_ITEM_COLUMNS, *painter->transaction, painter->table);
        } else if (LOWORD(wParam) == QXSQL_ITEM_RETURN && HIWORD(wParam) == BN_CLICKED) {
            Return(window, *painter);
        } else if (LOWORD(wParam) == IDCANCEL) {
            // The dialog is modeless, so it is ended by DestroyWindow and not by EndDialog.
            DestroyWindow(window);
        }
        return TRUE;
    case WM_CLOSE:
        DestroyWindow(window);
        return TRUE;
    case WM_DESTROY:
        // Runs for each way of closing, after Return as well as after a cancel. The window handle
        // in wParam tells the receiver which painter is going.
        if (painter != nullptr && painter->reportTo != nullptr && IsWindow(painter->reportTo))
            SendMessageA(painter->reportTo, QXSQL_CLOSED, reinterpret_cast<WPARAM>(window), 0);
        return TRUE;
    case WM_NCDESTROY:
        // The last message a window gets, so WM_DESTROY could still read the painter. Clearing the
        // user data keeps PainterOf from answering the deleted object.
        delete painter;
        SetWindowLongPtrA(window, DWLP_USER, 0);
        return FALSE;
    default:
        return FALSE;
    }
}

// The request's SELECT and heap taken over; the block is freed when its flag says so.
void TakeRequest(HANDLE handle, SqlPainter& painter) {
    auto block = reinterpret_cast<QXVM_SHAREDBLOCK>(handle);
    const auto* request = static_cast<const QXSQL_SelectRequest*>(QXVM_SharedBlockLock(block));
    // A block that cannot be locked counts as no request: the context's heap stays and nothing is
    // preselected.
    if (request == nullptr) return;
    // The mode tells how the block is laid out, so painter.mode must be set before this call. A
    // script's request contributes just a heap, and a null one keeps the context's.
    if (qxsql::IsScriptStatementMode(painter.mode)) {
        if (QXVM_HEAP heap = reinterpret_cast<const QXSQL_StatementRequest*>(request)->Heap) painter.heap = heap;
    } else if (request->Header.Type == QXSQL_SHARED_SELECT) {
        painter.heap = request->Heap;
        painter.group = request->Group;
        // A copy, so the painter does not depend on the request's query once the block is gone.
        if (request->Query != nullptr) painter.given = *request->Query;
        // Written anew by WriteSelect instead of copying the request's text: Return compares it
        // with text from the same writer, so a mere difference in layout is not taken for a
        // change.
        if (request->Select != nullptr && request->Query != nullptr) painter.givenText = qxvm::WriteSelect(painter.given);
    }
    // The flag lies inside the block, so it is read before the unlock.
    const bool free = (request->Header.Flags & QXVM_SHARED_FREE_AFTER_USE) != 0;
    QXVM_SharedBlockUnlock(block);
    if (free) QXVM_SharedBlockFree(block);
}

}  // namespace

HWND QXSQL_OpenSqlPainter(HWND owner, DWORD painterId, DWORD, DWORD, ContextRecord* context, HANDLE block, DWORD) {
    if (context == nullptr || context->Database == nullptr || context->Database->Connection == nullptr) return nullptr;
    if (painterId == QXSQL_MODE_PROCEDURE_DECLARE || painterId == QXSQL_MODE_PROCEDURE_FETCH) return nullptr;
    DbTransaction* transaction = context->Database;
    // ShowGiven and FillTables read the catalog while the window is being created, so it has to be
    // loaded by now.
    if (transaction->Catalog == nullptr && !QXVM_FormOp5337(transaction, &transaction->Catalog)) return nullptr;
    auto painter = std::make_unique<SqlPainter>();
    painter->transaction = transaction;
    painter->heap = context->Heap;
    painter->mode = painterId;
    if (block != nullptr) TakeRequest(block, *painter);
    // The context's frame window is preferred as owner; the caller's window is the fallback.
    HWND frame = context->FrameWindow != nullptr ? context->FrameWindow : owner;
    // WM_INITDIALOG runs inside this call, so the painter must be complete beforehand. The
    // receiver is not known yet and follows by message.
    HWND window = CreateDialogParamA(qxwin::InstanceOfTables(kResources), MAKEINTRESOURCEA(kSqlPainterDialog), frame,
                                     SqlPainterProc, reinterpret_cast<LPARAM>(painter.get()));
    if (window == nullptr) return nullptr;
    // From here the window owns the painter, and WM_NCDESTROY deletes it.
    painter.release();
    return window;
}
