/*
 * Fills the table and column list boxes from the transaction's catalog and maps a selected entry
 * back to its catalog record. Tables are found again by their shown text, columns by their
 * position in the vector that FillColumns answers.
 */
#include "platform/qxsql/catalog_lists.h"

namespace qxsql {

std::string ShownTableName(const DbTransaction& transaction, const CatalogTable& table) {
    return table.Owner == transaction.CurrentUser ? table.Name : table.Owner + "." + table.Name;
}

void FillTables(HWND window, int list, DbTransaction& transaction) {
    for (const CatalogTable& table : transaction.Catalog->Tables)
        if (table.Excluded == 0)
            SendDlgItemMessageA(window, list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ShownTableName(transaction, table).c_str()));
}

CatalogTable* SelectedTable(HWND window, int list, DbTransaction& transaction) {
    // The index cannot be used on the catalog: the list may be sorted and excluded tables have no
    // entry.
    const LRESULT entry = SendDlgItemMessageA(window, list, LB_GETCURSEL, 0, 0);
    if (entry < 0) return nullptr;
    char shown[300] = {};
    // The length excludes the NUL, so 299 characters still fit and 300 are refused.
    if (SendDlgItemMessageA(window, list, LB_GETTEXTLEN, static_cast<WPARAM>(entry), 0) >= LRESULT(sizeof shown)) return nullptr;
    SendDlgItemMessageA(window, list, LB_GETTEXT, static_cast<WPARAM>(entry), reinterpret_cast<LPARAM>(shown));
    for (CatalogTable& table : transaction.Catalog->Tables)
        if (table.Excluded == 0 && ShownTableName(transaction, table) == shown) return &table;
    return nullptr;
}

std::vector<const CatalogColumn*> FillColumns(HWND window, int list, DbTransaction& transaction, CatalogTable* table) {
    std::vector<const CatalogColumn*> offered;
    SendDlgItemMessageA(window, list, LB_RESETCONTENT, 0, 0);
    if (table == nullptr || !QXVM_DbDescribeTable(&transaction, table, 0)) return offered;
    for (const CatalogColumn& column : table->Columns) {
        if (column.Type.ValueType == 0) continue;
        // Entry and vector grow together: with id, a skipped column and name, entry 1 and
        // offered[1] are both name.
        offered.push_back(&column);
        SendDlgItemMessageA(window, list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(column.Name.c_str()));
    }
    return offered;
}

}  // namespace qxsql
