/*
 * Writes one window's source into a new library file and looks the window up by group name. It
 * shows when a lookup reads the library and when the class table alone answers: the steps depend
 * on their order, since the first successful lookup leaves the group in the table.
 */
#include <gtest/gtest.h>

#include "platform/qxcmp/qxcmp.h"
#include "platform/qxvm/qxvm.h"
#include "tests/platform/qxcmp/expected_sources.h"
#include "tests/support/temporary_directory.h"

#include <string>

namespace {

// A group not yet in the class table is loaded from the library named, once.
TEST(FindGroup, LoadsTheEntryFromTheLibraryNamed) {
    qxtest::TemporaryDirectory directory;
    const std::string library = (directory / "app.qxl").string();
    ASSERT_EQ(QXVM_LibCreate(nullptr, library.c_str(), 0), 0);
    QXVM_LIBRARY file = QXVM_LibOpen(nullptr, library.c_str(), QXVM_LIB_WRITE, 0);
    ASSERT_EQ(QXVM_LibEntryOpen(file, "w_two.srw", QXVM_LIB_WRITE, 0), 0);
    QXVM_LibEntryWrite(file, qxtest::kWTwoSource.data(), DWORD(qxtest::kWTwoSource.size()));
    ASSERT_EQ(QXVM_LibEntryClose(file), 0) << QXVM_LibErrorText();
    QXVM_LibClose(file);

    ClassTableRecord* table = QXVM_CreateClassTable();
    CompilerRecord* compiler = QXCMP_CreateCompiler(table);
    EXPECT_EQ(QXVM_FindGroup(table, nullptr, "w_two", QXVM_CLASS_WINDOW), QXVM_NO_GROUP);  // no library named
    // The name is matched without regard to case, but the group keeps the spelling w_two, as the
    // next check shows.
    WORD loaded = QXVM_FindGroup(table, library.c_str(), "W_TWO", QXVM_CLASS_WINDOW);
    ASSERT_NE(loaded, QXVM_NO_GROUP) << QXVM_LibErrorText();
    EXPECT_STREQ(QXVM_GetGroupName(table, loaded), "w_two");
    EXPECT_EQ(QXVM_FindGroup(table, library.c_str(), "w_two", QXVM_CLASS_WINDOW), loaded);  // now in the table
    // The same call without a library failed before the load; it succeeds now because the group is
    // held.
    EXPECT_EQ(QXVM_FindGroup(table, nullptr, "w_two", QXVM_CLASS_WINDOW), loaded);
    EXPECT_EQ(QXVM_FindGroup(table, library.c_str(), "w_none", QXVM_CLASS_WINDOW), QXVM_NO_GROUP);
    QXCMP_DestroyCompiler(compiler);
    QXVM_DestroyClassTable(table);
}

}  // namespace
