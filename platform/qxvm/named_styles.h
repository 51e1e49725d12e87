// The named edit styles a database connection offers: the rows of the database's table
// qx_editstyles(name, kind, value, type, style[, codetable][, mask]) when it has one, none
// without. A style of kind 1 is an edit style; one whose value is 90 fits only the columns of
// the data class its type text starts with (0 or none string, 1 number, 2 date, 3 time, 4
// datetime). Its style is the edit style's flags word; its code table and mask go with it.
#pragma once

#include "platform/qxrsp/edit_style_info.h"

#include <string>

struct DbTransaction;  // the data source's transaction block (platform/qxdts/database_catalog.h)

struct QXVM_NamedStyle {
    std::string Name;
    WORD Kind = 0;
    LONG Value = 0;
    std::string Type;
    DWORD Style = 0;
    std::string CodeTable;
    std::string Mask;
};

extern "C" {
// Fills the block's table of named styles (empty without qx_editstyles or when it cannot be read).
void QXVM_FormOp5433(DbTransaction* transaction);
// The context's StyleBlock becomes a copy of its block with the named style's flags, code table,
// mask and name; FALSE (nothing changed) for a name the connection does not know.
BOOL QXVM_FormOp5435(DbTransaction* transaction, ColumnEditInfo* info, const char* name);
}
