/*
 * Runs the rowsheet chooser over two real library files and plays the user in its dialog. The
 * fixture writes the libraries, puts them on the context's search list and offers Choose, which
 * calls the chooser and turns its outcome into a string. The call returns only after the dialog is
 * answered, so a test registers its dialog handler before each Choose.
 */
#include "platform/qxrsp/rowsheet_chooser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/qxvm/qxvm.h"
#include "platform/win32/headless.h"
#include "tests/support/strict_responder.h"
#include "tests/support/temporary_directory.h"

namespace {

constexpr int kNamesItem = 101;

// Two libraries on the search list, the second repeating a rowsheet object of the first.
class RowsheetChooser : public ::testing::Test {
protected:
    RowsheetChooser() {
        Store(first, {"d_orders@1.rso", "w_orders.srw", "d_cities.rso"});
        Store(second, {"d_orders@1.rso", "d_all.rso"});
        context.ClassTable = QXVM_CreateClassTable();
        const char* list[] = {first.c_str(), second.c_str()};
        QXVM_SetLibraryList(context.ClassTable, list, 2);
    }
    ~RowsheetChooser() override {
        QXVM_DestroyClassTable(context.ClassTable);
        QXVM_HeapDestroy(heap);
    }
    static void Store(const std::string& path, std::vector<const char*> names) {
        QXVM_LibCreate(nullptr, path.c_str(), 0);
        QXVM_LIBRARY library = QXVM_LibOpen(nullptr, path.c_str(), QXVM_LIB_WRITE, 0);
        for (const char* name : names) {
            // Opening an entry for writing and closing it again is enough here: the tests look at
            // names, not at contents.
            QXVM_LibEntryOpen(library, name, QXVM_LIB_WRITE, 0);
            QXVM_LibEntryClose(library);
        }
        QXVM_LibClose(library);
    }
    static std::vector<std::string> Listed(qxwin::DialogDriver& dialog) {
        std::vector<std::string> names;
        HWND list = dialog.Item(kNamesItem);
        for (LRESULT i = 0, count = SendMessageA(list, LB_GETCOUNT, 0, 0); i < count; ++i) {
            // LB_GETTEXT takes no buffer size, so the names stored by the fixture must stay
            // shorter than 64 characters.
            char text[64] = {};
            SendMessageA(list, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text));
            names.emplace_back(text);
        }
        return names;
    }
    // The chooser started on the name; what it leaves there ("<cancelled>" when it says so).
    std::string Choose(const char* start) {
        char* name = start != nullptr ? QXVM_HeapStrDup(heap, start, 0) : nullptr;
        char* const given = name;
        const BOOL chosen = QXRSP_SelectDdrsObject(nullptr, heap, 0, &context, &name);
        // A choice must put a new string in name, even when the text is the same; a cancel must
        // leave the caller's pointer as it was.
        EXPECT_EQ(chosen == FALSE, name == given);
        return chosen ? name : "<cancelled>";
    }

    // The paths below are built from the directory, so it must be declared before them.
    qxtest::TemporaryDirectory directory;
    std::string first = (directory / "app.qxl").string();
    std::string second = (directory / "shared.qxl").string();
    qxtest::StrictResponder responder;
    ContextRecord context{};
    QXVM_HEAP heap = QXVM_HeapCreate();
};

TEST_F(RowsheetChooser, ListsTheStoredRowsheetsOnceSortedAndAnswersTheChoice) {
    responder.HandleDialog([](qxwin::DialogDriver& dialog) {
        EXPECT_EQ(Listed(dialog), (std::vector<std::string>{"d_all", "d_cities", "d_orders@1"}));
        EXPECT_EQ(SendMessageA(dialog.Item(kNamesItem), LB_GETCURSEL, 0, 0), 1);  // the name it started with
        // Index 2 of the sorted list is d_orders@1, the name Choose must then return.
        dialog.Select(kNamesItem, 2);
        dialog.Click(IDOK);
    });
    EXPECT_EQ(Choose("d_cities"), "d_orders@1");

    responder.HandleDialog([](qxwin::DialogDriver& dialog) { dialog.Click(IDOK); });  // nothing chosen
    EXPECT_EQ(Choose("d_gone"), "d_gone");
    responder.HandleDialog([](qxwin::DialogDriver& dialog) { dialog.Click(IDCANCEL); });
    EXPECT_EQ(Choose(nullptr), "<cancelled>");
}

}  // namespace
