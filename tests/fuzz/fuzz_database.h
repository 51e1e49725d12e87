// A database file of the harness's own, made afresh for each input from the statements given
// and connected as a session's data source is; gone with the process.
#pragma once

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/qxdts/database_catalog.h"

namespace qxfuzz {

class FuzzDatabase {
public:
    FuzzDatabase() : path_(std::filesystem::temp_directory_path() / ("qx-fuzz-" + std::to_string(getpid()) + ".db")) {}
    ~FuzzDatabase() {
        Disconnect();
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }

    // A new file whose content the filler writes (false: it refused, and nothing is connected);
    // then connected. True when connected.
    bool Make(const std::function<bool(sqlite3*)>& fill) {
        Disconnect();
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
        sqlite3* db = nullptr;
        bool filled = sqlite3_open(path_.c_str(), &db) == SQLITE_OK && fill(db);
        sqlite3_close(db);
        std::string reason;
        connected_ = filled && QXVM_DbConnect(&transaction, path_.c_str(), reason);
        return connected_;
    }

    DbTransaction transaction;

private:
    void Disconnect() {
        if (connected_) QXVM_DbDisconnect(&transaction);
        connected_ = false;
    }

    std::filesystem::path path_;
    bool connected_ = false;
};

// A name in double quotes, a quote in it doubled: SQLite takes any text so.
inline std::string QuotedName(const std::string& name) {
    std::string out = "\"";
    for (char c : name) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

}  // namespace qxfuzz
