// A test's SQLite database made from a schema in a temporary folder, connected read-only as a
// session's data source is.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "platform/qxdts/database_catalog.h"
#include "tests/support/temporary_directory.h"

namespace qxtest {

class ConnectedDatabase : public ::testing::Test {
protected:
    explicit ConnectedDatabase(const char* schema) : schema_(schema) {}
    void SetUp() override {
        const std::string path = (directory / "shop.db").string();
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        ASSERT_EQ(sqlite3_exec(db, schema_, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
        std::string reason;
        ASSERT_TRUE(QXVM_DbConnect(&transaction, path.c_str(), reason)) << reason;
    }
    void TearDown() override { QXVM_DbDisconnect(&transaction); }

    TemporaryDirectory directory;
    DbTransaction transaction;

private:
    const char* schema_;
};

}  // namespace qxtest
