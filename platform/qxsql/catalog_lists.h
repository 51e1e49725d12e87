// The two lists that the SQL services' windows share: "&Tables:" (the catalog's tables, an
// attached database's under "schema.table") and "&Columns:" (the chosen table's columns in table
// order, BLOB columns never offered).
#pragma once

#include <string>
#include <vector>

#include "platform/qxdts/database_catalog.h"
#include "platform/win32/windows.h"

namespace qxsql {

// The table list's text for a table.
std::string ShownTableName(const DbTransaction& transaction, const CatalogTable& table);
void FillTables(HWND window, int list, DbTransaction& transaction);
// The table of the list's selected entry, null for none.
CatalogTable* SelectedTable(HWND window, int list, DbTransaction& transaction);
// Fills the column list with the table's offered columns, which it answers in list order.
std::vector<const CatalogColumn*> FillColumns(HWND window, int list, DbTransaction& transaction, CatalogTable* table);

}  // namespace qxsql
