/*
 * Checks how a form gets its database: from the DataSource setting if there is one, otherwise from
 * a dialog, and from the existing connection once there is one. The fixture points the settings at
 * temporary files and hands its own transaction block to the context, so a test can look at the
 * result directly. Answers to boxes and dialogs are queued on the responder before the call that
 * shows them, because that call returns only after they are closed.
 */
#include <gtest/gtest.h>

#include "platform/qxdts/qxdts.h"
#include "platform/qxsys/qxsys.h"
#include "tests/support/strict_responder.h"
#include "tests/support/temporary_directory.h"

#include <sqlite3.h>

#include <string>

namespace {

// A context whose transaction block is the test's, with settings on a temporary file and no
// host (so only the setting names a database).
class DatabaseConnection : public ::testing::Test {
protected:
    DatabaseConnection() {
        // Comes before any setting is read or written, so the tests do not depend on the settings
        // of the machine.
        qxsys::UseSettingsFiles(directory / "qx.ini", directory / "keys.ini");
        context.Database = &transaction;
        // The list of shown boxes is shared by the whole process, so what earlier tests left is
        // dropped.
        qxwin::ClearShownModals();
    }
    ~DatabaseConnection() override {
        QXVM_DbDisconnect(&transaction);
        qxsys::ForgetSettingsFiles();
    }

    std::string MakeDatabase(const char* name) {
        const std::string path = (directory / name).string();
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(db, "CREATE TABLE t (id INTEGER PRIMARY KEY)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return path;
    }

    qxtest::TemporaryDirectory directory;
    qxtest::StrictResponder responder;
    DbTransaction transaction;
    ContextRecord context{};
};

TEST_F(DatabaseConnection, TheSettingNamesTheDatabaseAndAConnectionIsKept) {
    const std::string path = MakeDatabase("shop.db");
    QXSYS_SetProfileString(&context, "database", "DataSource", path.c_str());
    EXPECT_EQ(QXDTS_ConnectDatabase(&context, "Form", nullptr, 0), &transaction);
    EXPECT_EQ(transaction.Path, path);
    sqlite3* connection = transaction.Connection;
    // This file does not exist. Were the setting read again, the second call would fail with a box
    // instead of keeping the connection.
    QXSYS_SetProfileString(&context, "database", "DataSource", "elsewhere.db");
    EXPECT_EQ(QXDTS_ConnectDatabase(&context, "Form", nullptr, 0), &transaction);
    EXPECT_EQ(transaction.Connection, connection);
    EXPECT_TRUE(qxwin::ShownModals().empty());
}

TEST_F(DatabaseConnection, AFileThatCannotBeOpenedIsNamedInABoxWithoutOwner) {
    const std::string path = (directory / "missing.db").string();
    QXSYS_SetProfileString(&context, "database", "DataSource", path.c_str());
    responder.AnswerMessageBox(IDOK);
    EXPECT_EQ(QXDTS_ConnectDatabase(&context, "Form", nullptr, 0), nullptr);
    ASSERT_EQ(qxwin::ShownModals().size(), 1u);
    // The box joins the full path with the reason SQLite gives.
    EXPECT_EQ(qxwin::ShownModals()[0].text, "Cannot open the database " + path + ": unable to open database file.");
    EXPECT_EQ(qxwin::ShownModals()[0].caption, "Form");
    EXPECT_EQ(qxwin::ShownModals()[0].owner, nullptr);
    EXPECT_EQ(transaction.Connection, nullptr);
}

// Without a named database the user is asked for one: Cancel connects nothing, a file given
// is connected.
TEST_F(DatabaseConnection, TheConnectDialogAsksForTheFileWhenNoneIsNamed) {
    responder.HandleDialog([](qxwin::DialogDriver& dialog) { dialog.Click(IDCANCEL); });
    EXPECT_EQ(QXDTS_ConnectDatabase(&context, "Form", nullptr, 0), nullptr);
    // The dialog is the one thing shown: Cancel is not followed by an error box.
    ASSERT_EQ(qxwin::ShownModals().size(), 1u);
    EXPECT_EQ(qxwin::ShownModals()[0].caption, "Connect to Database");
    const std::string path = MakeDatabase("chosen.db");
    // Takes path by copy, so the handler does not depend on the local variable.
    responder.HandleDialog([path](qxwin::DialogDriver& dialog) {
        dialog.Type(101, path);
        dialog.Click(IDOK);
    });
    EXPECT_EQ(QXDTS_ConnectDatabase(&context, "Form", nullptr, 0), &transaction);
    EXPECT_EQ(transaction.Path, path);
    // Without a context the answer is null, although the block is connected by now.
    EXPECT_EQ(QXDTS_ConnectDatabase(nullptr, "Form", nullptr, 0), nullptr);
}

}  // namespace
