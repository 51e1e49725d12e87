// Connecting the context's transaction block to the session's database: the file the session
// or the command line names, else the setting "DataSource" of section "database", else the one
// the user gives in the "Connect to Database" dialog. The block (the host's) owns the
// connection; a connection already made is answered again.
#pragma once

#include "platform/host/context_record.h"

// The transaction block connected, or null after the box "Cannot open the database FILE:
// REASON." (owned by no window), or when no database is named.
DbTransaction* QXDTS_ConnectDatabase(ContextRecord* context, const char* title, HWND owner, DWORD reserved);

// A display format prepared for a sample of the given kind (80 text, 81 number, 82 to 84 date and
// time), a block of the context's heap that the caller frees, or 0 when it cannot be.
void* QXDTS_FormatSample(ContextRecord* context, const char* format, int kind, HWND owner, const char* painter);

// The "Connect to Database" dialog: the database file the user gives, or "" when cancelled.
std::string QXDTS_ConnectDialog(ContextRecord* context, HWND owner);
