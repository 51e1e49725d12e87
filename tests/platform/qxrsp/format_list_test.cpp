/*
 * Checks the format menus that the exported shGetFormats hands out and the mapping in
 * FormatKindOfValueType. The first test takes a client's path: load the library, look up the
 * function, call it, compare, free the answer, unload. The second calls the mapping directly and
 * needs no running host.
 */
#include "platform/qxrsp/format_list.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/qxvm/qxvm.h"
#include "tests/support/host_fixture.h"

namespace {

using FormatListTest = qxtest::HostTest;
using GetFormats = char* (*)(HWND window, const char* title, LONG dataType);

// The library loads by its file name while the host runs and answers the connection's formats
// of the data type's kind (the built-in list without a database) on the host's heap.
TEST_F(FormatListTest, TheLibraryAnswersTheFormatsOfTheDataTypesKind) {
    HMODULE library = LoadLibraryA("qxrsp90.dll");
    ASSERT_NE(library, nullptr);
    auto getFormats = reinterpret_cast<GetFormats>(reinterpret_cast<void*>(GetProcAddress(library, "shGetFormats")));
    ASSERT_NE(getFormats, nullptr);
    struct Case {
        LONG dataType;
        const char* menu;
    };
    // Types 6 and 0 share the plain [General] menu; 2 and 4 have lists of their own.
    const Case cases[] = {
        {2, "Style=EditMenu\tItems=#,##0|#,##0.00|$#,##0.00;($#,##0.00)|0%\tValues=#,##0|#,##0.00|$#,##0.00;($#,##0.00)|0%"},
        {4, "Style=EditMenu\tItems=mm/dd/yy|dd/mm/yyyy|[SHORTDATE]|mmm d, yyyy\tValues=mm/dd/yy|dd/mm/yyyy|[SHORTDATE]|mmm d, yyyy"},
        {6, "Style=EditMenu\tItems=[General]\tValues=[General]"},
        {0, "Style=EditMenu\tItems=[General]\tValues=[General]"},
    };
    for (const Case& row : cases) {
        char* menu = getFormats(nullptr, "Graph", row.dataType);
        ASSERT_NE(menu, nullptr) << row.dataType;
        EXPECT_EQ(std::string(menu), row.menu) << row.dataType;
        // The answer is the caller's to free, and it goes back to the context's heap before the
        // library is unloaded.
        QXVM_HeapFree(Context()->Heap, menu);
    }
    EXPECT_TRUE(FreeLibrary(library));
}

TEST(FormatKinds, ValueTypesGiveTheirFormatKinds) {
    const LONG types[] = {0, 1, 2, 3, 4, 5, 6, 10, 11, 12, 13, 99};
    const DWORD kinds[] = {0, 80, 81, 84, 82, 83, 80, 81, 81, 81, 81, 0};
    // The arrays pair by index and must stay equally long: index 2 says type 2 gives 81, and the
    // last pair says 99 gives 0, as type 0 does.
    for (size_t i = 0; i < std::size(types); ++i) EXPECT_EQ(qxrsp::FormatKindOfValueType(types[i]), kinds[i]) << types[i];
}

}  // namespace
