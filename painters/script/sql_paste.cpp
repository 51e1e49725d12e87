// Paste Special > SQL: the SQL painter starts over a request block for the statement of the
// command and later sends the statement back as text, which replaces the selection. The text is
// only put into the script; nothing here runs it against the database.
#include "framework/commands/script_commands.h"
#include "painters/script/script_undo_unit.h"
#include "painters/script/script_view.h"
#include "platform/qxsql/sql_painter.h"
#include "platform/qxsys/qxsys.h"

namespace {

struct SqlStatementCommand {
    UINT command;
    DWORD mode;
};
constexpr SqlStatementCommand kSqlStatements[] = {
    {QXWS_CMD_PASTE_SQL_FIRST, 1000}, {6230, 1001}, {6231, 1002}, {6232, 1003}, {6233, 1004},
    {6234, 1005}, {6235, 1006}, {6236, 1007}, {6237, 1020}, {QXWS_CMD_PASTE_SQL_LAST, 1021},
};

DWORD SqlPainterMode(UINT command) {
    for (const SqlStatementCommand& statement : kSqlStatements)
        if (statement.command == command) return statement.mode;
    return command;
}

}  // namespace

HANDLE CQXWS_ScriptView::NewSqlRequestBlock() {
    QXVM_SHAREDBLOCK block = QXVM_SharedBlockAlloc(QXSQL_STATEMENT_REQUEST_SIZE);
    auto* request = static_cast<QXSQL_StatementRequest*>(QXVM_SharedBlockLock(block));
    if (request == nullptr) return nullptr;
    request->Header.Flags = QXVM_SHARED_FREE_AFTER_USE;
    request->Heap = context->Heap;
    return reinterpret_cast<HANDLE>(QXVM_SharedBlockHandle(request));
}

LONG CQXWS_ScriptView::PasteSqlStatement(UINT commandId) {
    BeginScriptChange(QXWS_CHANGE_WHOLE_TEXT);
    HANDLE block = NewSqlRequestBlock();
    if (block != nullptr) QXVM_SharedBlockUnlock(reinterpret_cast<QXVM_SHAREDBLOCK>(block));
    sqlPainterWindow = QXSQL_OpenSqlPainter(window, SqlPainterMode(commandId), 0, 0, context, block, QXVM_GroupWord(currentClassId));
    if (sqlPainterWindow != nullptr) {
        SendMessageA(sqlPainterWindow, QXSQL_REPORT_TO, reinterpret_cast<WPARAM>(painterFrameWindow), 0);
    } else {
        // The block is the receiver's to free; with no SQL painter nobody took it.
        if (block != nullptr) QXVM_SharedBlockFree(reinterpret_cast<QXVM_SHAREDBLOCK>(block));
        QXSYS_ActivatePainterWindow(context, painterFrameWindow);
    }
    CommitScriptChange(TRUE);
    return 1;
}
