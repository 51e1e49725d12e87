/*
 * Connects the context's transaction block to a database file, taking the path from the host
 * first, then from the setting, and asking the user only when both are empty.
 */
#include "platform/qxdts/database_connection.h"

#include "platform/host/host_environment.h"
#include "platform/qxsys/settings.h"

#include <string>

namespace {

constexpr DWORD kPathSize = 1024;

// The database the environment names, before any dialog: the host's, else the setting.
std::string NamedDatabase(ContextRecord* context) {
    if (context->Host && !context->Host->DatabasePath().empty()) return context->Host->DatabasePath();
    char path[kPathSize] = "";
    QXSYS_GetProfileString(context, "database", "DataSource", "", path, kPathSize);
    return path;
}

}  // namespace

DbTransaction* QXDTS_ConnectDatabase(ContextRecord* context, const char* title, HWND owner, DWORD /*reserved*/) {
    if (!context || !context->Database) return nullptr;
    DbTransaction* transaction = context->Database;
    // Testing this first keeps a later call from asking again or replacing the open connection.
    if (transaction->Connection) return transaction;
    std::string path = NamedDatabase(context);
    if (path.empty()) path = QXDTS_ConnectDialog(context, owner);
    // Nothing was named and the user gave nothing, so null is answered without an error box.
    if (path.empty()) return nullptr;
    std::string reason;
    if (QXVM_DbConnect(transaction, path.c_str(), reason)) return transaction;
    const std::string message = "Cannot open the database " + path + ": " + reason + ".";
    MessageBoxA(nullptr, message.c_str(), title ? title : "", MB_OK | MB_ICONSTOP);
    return nullptr;
}
