// The display formats a database connection offers: the rows of the database's table
// qx_formats(name, format, kind) when it has one, else a built-in list. Kinds: 80 text, 81
// number, 82 date, 83 time, 84 date and time.
#pragma once

#include "platform/win32/windows.h"

#include <string>

struct DbTransaction;  // the data source's transaction block (platform/qxdts/database_catalog.h)

// A value of the connection's display-format table, keyed by its name.
struct QXVM_DisplayFormat {
    std::string Name;
    std::string Format;
    LONG Kind = 0;
};

extern "C" {
// Fills the block's display-format table (in the order of the rows, a name given again taking
// the later row's format and kind). When qx_formats cannot be read the table stays empty and
// the block's status is set.
void QXVM_LoadFormatList(DbTransaction* transaction);
}
