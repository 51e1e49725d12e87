// Rowsheet syntax generated from a SELECT over the data source: the table part (one column per
// selected column, the SELECT in its painter form, the update table when one table's whole
// primary key is selected) and the objects of a free form (a label and a column per row) or a
// grid (a heading per column above one row), laid out by the style text's `style(…)` settings
// and given the defaults that follow it.
//
// Ownership: the generated text is the caller's, on the heap it names, freed with QXRSE_FreeSyntax.
#pragma once

#include <optional>
#include <string>

#include "platform/qxvm/heap.h"
#include "platform/win32/windows.h"

struct DbTransaction;
struct SqlQuery;

extern "C" {
// The syntax, or null with "Unknown table t." / "Unknown column c of table t." (or the style
// text's fault) in the error buffer (QXRSE_ERROR_BUFFER_SIZE bytes).
char* QXRSE_GenerateSyntax(QXVM_HEAP heap, DWORD reserved, DbTransaction* transaction, const char* select,
                           const SqlQuery* query, const char* style, char* error);
void QXRSE_FreeSyntax(QXVM_HEAP heap, char* syntax);
}

namespace qxrse {
// The same as a text; none with the reason in error.
std::optional<std::string> GenerateSyntax(DbTransaction& transaction, const SqlQuery& query, const std::string& style,
                                          std::string& error);
// "Cust Name" of cust_name.
std::string ColumnLabel(const std::string& name);
}  // namespace qxrse
