// The SQL services as the designer module calls them: the table selection of a form's data
// source, the SQL painter and the database's stored procedures. Umbrella header of the module.
#pragma once

#include "platform/qxsql/select_dialog.h"
#include "platform/qxsql/sql_painter.h"
