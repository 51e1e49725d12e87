/*
 * Builds a SQLite file from a script. The script is read whole before the old file is removed, so
 * an unreadable script leaves the old database in place.
 */
#include "tools/qxhost/database_script.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace qxhost {

bool MakeDatabaseFromScript(const std::string& path, const std::string& scriptPath, std::string& reason) {
    std::ifstream in(scriptPath, std::ios::binary);
    if (!in) {
        reason = "the script " + scriptPath + " cannot be read";
        return false;
    }
    std::ostringstream script;
    script << in.rdbuf();
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    sqlite3* database = nullptr;
    int status = sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    char* error = nullptr;
    if (status == SQLITE_OK) status = sqlite3_exec(database, script.str().c_str(), nullptr, nullptr, &error);
    if (status != SQLITE_OK) {
        // The error text is null when the open itself failed; the handle then gives the message.
        reason = "the script " + scriptPath + " fails: " + (error ? error : sqlite3_errmsg(database));
    }
    // Both calls accept null, and a failed open can still leave a handle to close.
    sqlite3_free(error);
    sqlite3_close(database);
    if (status != SQLITE_OK) std::filesystem::remove(path, ignored);
    return status == SQLITE_OK;
}

}  // namespace qxhost
