/*
 * Runs the save, open, inherit and select dialogs for library entries without a screen: a queued
 * handler plays the user, and the returned record or request is compared with what that user did.
 * The fixture makes two real library files and a class table whose search list names both, which
 * is where the dialogs find their entries. Handlers and box answers have to be queued before the
 * call that shows them. The list of shown modals grows with each dialog or box, so tests read it
 * by position or clear it between cases.
 */
#include <gtest/gtest.h>

#include "platform/host/context_record.h"
#include "platform/qxlib/qxlib.h"
#include "platform/qxvm/qxvm.h"
#include "platform/win32/headless.h"
#include "tests/support/strict_responder.h"
#include "tests/support/temporary_directory.h"

#include <string>
#include <vector>

namespace {

// Two libraries, the first holding two windows (with comments) and a menu.
class LibraryDialogs : public ::testing::Test {
protected:
    // Uses first and second, which are built from directory; this works because members are
    // initialised in the order of their declaration, before this body runs.
    LibraryDialogs() {
        for (const std::string& path : {first, second}) QXVM_LibCreate(nullptr, path.c_str(), 0);
        QXVM_LIBRARY library = QXVM_LibOpen(nullptr, first.c_str(), QXVM_LIB_WRITE, 0);
        for (const char* name : {"w_orders.srw", "w_main.srw", "m_main.srm"}) {
            // Opening a name for writing creates the entry and closing it at once leaves it
            // without content. The dialogs list names and comments, so that is enough.
            QXVM_LibEntryOpen(library, name, QXVM_LIB_WRITE, 0);
            QXVM_LibEntryClose(library);
        }
        QXVM_LibSetEntryComment(library, "w_main.srw", "The main window");
        QXVM_LibClose(library);
        context.ClassTable = QXVM_CreateClassTable();
        // The order matters: the dialog's library list follows it, so index 0 is app.qxl and index
        // 1 is shared.qxl.
        const char* list[] = {first.c_str(), second.c_str()};
        QXVM_SetLibraryList(context.ClassTable, list, 2);
    }
    ~LibraryDialogs() override { QXVM_DestroyClassTable(context.ClassTable); }

    static std::vector<std::string> Listed(qxwin::DialogDriver& dialog) {
        std::vector<std::string> names;
        HWND list = dialog.Item(QXLIB_ITEM_ENTRIES);
        LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            // LB_GETTEXT takes no buffer size, so the entry names used in these tests have to stay
            // below 64 characters.
            char text[64] = {};
            SendMessageA(list, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text));
            names.emplace_back(text);
        }
        return names;
    }

    qxtest::TemporaryDirectory directory;
    std::string first = (directory / "app.qxl").string();
    std::string second = (directory / "shared.qxl").string();
    qxtest::StrictResponder responder;
    ContextRecord context{};
};

TEST_F(LibraryDialogs, SaveAsListsTheKindsEntriesAndAnswersTheChoice) {
    SaveAsRecord plain = QXLIB_SaveAsDialog(&context, 0x10, nullptr, "w_main", first.c_str(), 1);
    EXPECT_TRUE(qxwin::ShownModals().empty());  // a plain save of a named object asks nothing
    EXPECT_STREQ(plain.EntryName, "w_main");
    EXPECT_STREQ(plain.LibraryPath, first.c_str());
    EXPECT_EQ(plain.Cancelled, 0u);

    responder.HandleDialog([&](qxwin::DialogDriver& dialog) {
        char caption[64] = {};
        GetWindowTextA(dialog.Dialog(), caption, sizeof caption);
        EXPECT_STREQ(caption, "Save Window");
        // The names come sorted and without their suffix, though w_orders was created first. The
        // menu m_main is missing because it is of another kind.
        EXPECT_EQ(Listed(dialog), (std::vector<std::string>{"w_main", "w_orders"}));
        EXPECT_EQ(dialog.Text(QXLIB_ITEM_NAME), "w_new");
        // Choosing an entry copies its name and comment into the fields, over the proposed w_new.
        dialog.Select(QXLIB_ITEM_ENTRIES, 0);
        EXPECT_EQ(dialog.Text(QXLIB_ITEM_NAME), "w_main");
        EXPECT_EQ(dialog.Text(QXLIB_ITEM_COMMENT), "The main window");
        // Changing the library fills the list anew; shared.qxl holds no windows, so it becomes
        // empty. The text typed afterwards is what the record must return.
        dialog.Select(QXLIB_ITEM_LIBRARY, 1);
        EXPECT_TRUE(Listed(dialog).empty());
        dialog.Type(QXLIB_ITEM_NAME, "w_copy");
        dialog.Type(QXLIB_ITEM_COMMENT, "A copy");
        dialog.Click(IDOK);
    });
    // The last argument is 0 here and 1 in the plain save above; with 0 the dialog is shown even
    // though a name is given.
    SaveAsRecord chosen = QXLIB_SaveAsDialog(&context, 0x10, nullptr, "w_new", first.c_str(), 0);
    EXPECT_EQ(chosen.Cancelled, 0u);
    EXPECT_STREQ(chosen.EntryName, "w_copy");
    EXPECT_STREQ(chosen.Text, "A copy");
    EXPECT_STREQ(chosen.LibraryPath, second.c_str());

    // A name the name check refuses is said so and the dialog stays; Cancel then cancels.
    responder.HandleDialog([&](qxwin::DialogDriver& dialog) {
        dialog.Type(QXLIB_ITEM_NAME, "1st window");
        dialog.Click(IDOK);
        // The refused name keeps the dialog open, so the handler has to end it with Cancel.
        EXPECT_FALSE(dialog.Ended());
        dialog.Click(IDCANCEL);
    });
    responder.AnswerMessageBox(IDOK);
    SaveAsRecord cancelled = QXLIB_SaveAsDialog(&context, 0x10, nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(cancelled.Cancelled, 1u);
    EXPECT_STREQ(cancelled.EntryName, "");
    bool refused = false;
    // Searches the whole list, since it also holds the dialogs this test showed before.
    for (const auto& modal : qxwin::ShownModals()) refused |= modal.text == "'1st window' is an invalid object name.";
    EXPECT_TRUE(refused);
}

// A name an entry holds: of the same kind it is replaced only on Yes (No is the default); of
// another kind, in the chosen library or one of the search list, it is refused naming the entry;
// the object's own entry asks nothing.
TEST_F(LibraryDialogs, SaveAsAsksBeforeReplacingAndRefusesAnotherKindsName) {
    // Puts a function into the second library while the cases save into the first, so that a name
    // can be taken elsewhere on the search list.
    QXVM_LIBRARY library = QXVM_LibOpen(nullptr, second.c_str(), QXVM_LIB_WRITE, 0);
    QXVM_LibEntryOpen(library, "f_calc.srf", QXVM_LIB_WRITE, 0);
    QXVM_LibEntryClose(library);
    QXVM_LibClose(library);
    struct Case {
        UINT entryType;
        const char* proposed;  // the object's own name
        const char* typed;
        int answer;  // of the message box; 0: none is shown
        const char* shown;
        DWORD cancelled;
    };
    // W_MAIN finds w_main, so names are compared without regard to case, and the question repeats
    // the name as typed. The third case saves w_main over itself and is not asked. The last finds
    // f_calc in the other library and is refused all the same.
    const Case cases[] = {
        {0x10, "w_new", "w_main", IDYES, "Replace existing Window w_main?", 0},
        {0x10, "w_new", "W_MAIN", IDNO, "Replace existing Window W_MAIN?", 1},
        {0x10, "w_main", "w_main", 0, nullptr, 0},
        {0x10, "w_new", "w_free", 0, nullptr, 0},
        {0xF, "u_new", "w_main", IDOK, "The name w_main is taken by the Window w_main.srw in library ", 1},
        {9, nullptr, "m_main", IDOK, "The name m_main is taken by the Menu m_main.srm in library ", 1},
        {9, nullptr, "f_calc", IDOK, "The name f_calc is taken by the Function f_calc.srf in library ", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Lets the count below start from zero for each case.
        qxwin::ClearShownModals();
        responder.HandleDialog([&](qxwin::DialogDriver& dialog) {
            dialog.Type(QXLIB_ITEM_NAME, c.typed);
            dialog.Click(IDOK);
        });
        // Queued just for the cases that expect a box, so no unused answer is left for the next
        // one.
        if (c.answer != 0) responder.AnswerMessageBox(c.answer);
        SaveAsRecord record = QXLIB_SaveAsDialog(&context, c.entryType, nullptr, c.proposed, first.c_str(), 0);
        EXPECT_EQ(record.Cancelled, c.cancelled);
        const auto& shown = qxwin::ShownModals();
        // The dialog counts as one modal and the message box, where there is one, as the second.
        ASSERT_EQ(shown.size(), c.answer != 0 ? 2u : 1u);
        if (c.answer != 0) {
            // A search limited to position 0 tests whether the text starts with the expected
            // words. The refusals go on with a library path that differs from run to run.
            EXPECT_EQ(shown.back().text.rfind(c.shown, 0), 0u) << shown.back().text;
        }
    }
}

// OK opens in the Open dialog and inherits in the Inherit From dialog.
TEST_F(LibraryDialogs, EntryDialogsAnswerTheActionInARequest) {
    using Dialog = PainterRequest (*)(ContextRecord*, UINT, HWND);
    struct ActionCase {
        Dialog dialog;
        int button;
        WORD action;
        const char* name;
    };
    // The same OK button gives a different action in each dialog. Cancel returns empty names
    // although the handler selected an entry first.
    const ActionCase cases[] = {
        {QXLIB_OpenEntryDialog, IDOK, QXLIB_ACTION_OPEN, "m_main"},
        {QXLIB_OpenEntryDialog, QXLIB_ITEM_INHERIT, QXLIB_ACTION_INHERIT, "m_main"},
        {QXLIB_OpenEntryDialog, QXLIB_ITEM_NEW, QXLIB_ACTION_NEW, "m_main"},
        {QXLIB_OpenEntryDialog, IDCANCEL, QXLIB_ACTION_CANCEL, ""},
        {QXLIB_SelectEntryDialog, IDOK, QXLIB_ACTION_INHERIT, "m_main"},
        {QXLIB_SelectEntryDialog, IDCANCEL, QXLIB_ACTION_CANCEL, ""},
    };
    for (const ActionCase& c : cases) {
        SCOPED_TRACE(c.button);
        responder.HandleDialog([&](qxwin::DialogDriver& dialog) {
            // Of the three entries only the menu is listed, because the call below asks for its
            // kind.
            EXPECT_EQ(Listed(dialog), std::vector<std::string>{"m_main"});
            dialog.Select(QXLIB_ITEM_ENTRIES, 0);
            dialog.Click(c.button);
        });
        PainterRequest request = c.dialog(&context, 7, nullptr);
        EXPECT_EQ(request.Mode, c.action);
        EXPECT_STREQ(request.EntryName, c.name);
        EXPECT_STREQ(request.LibraryPath, c.action == QXLIB_ACTION_CANCEL ? "" : first.c_str());
    }
    responder.HandleDialog([&](qxwin::DialogDriver& dialog) {
        EXPECT_EQ(dialog.Text(QXLIB_ITEM_NAME), "u_pick");
        // Enter accepts the proposed name as it stands. No library holds u_pick, so this dialog
        // also answers a name without an entry.
        dialog.PressEnter();
    });
    PainterRequest picked = QXLIB_SelectObjectDialog(&context, 0x16, nullptr, "u_pick", 0, 1);
    EXPECT_EQ(picked.Mode, QXLIB_ACTION_OPEN);
    EXPECT_STREQ(picked.EntryName, "u_pick");
}

TEST_F(LibraryDialogs, ReportsNameTheEntryAndWhy) {
    responder.AnswerMessageBox(IDOK);
    // This open is meant to fail. The report below is given no reason as an argument, yet its text
    // must say that the library does not exist, so it relies on the error left here.
    QXVM_LibOpen(nullptr, (directory / "gone.qxl").string().c_str(), QXVM_LIB_READ, 0);
    QXLIB_ReportLoadError(&context, 7, nullptr, "m_main", "gone.qxl");
    ASSERT_EQ(qxwin::ShownModals().size(), 1u);
    EXPECT_NE(qxwin::ShownModals()[0].text.find("Menu m_main could not be loaded from library gone.qxl."),
              std::string::npos);
    EXPECT_NE(qxwin::ShownModals()[0].text.find("does not exist"), std::string::npos);

    responder.AnswerMessageBox(IDOK);
    QXLIB_ReportEntryTypeMismatch(&context, 0xF, nullptr, "w_main");
    // The list is not cleared in this test, so the boxes are found at positions 0, 1 and 2.
    EXPECT_EQ(qxwin::ShownModals()[1].text, "w_main is not a User Object.");

    // A proper library passes without a box, which is why no answer is queued for it.
    EXPECT_TRUE(QXLIB_CheckEntryModifiable(&context, nullptr, "w_main", first.c_str()));
    // The file has the suffix of a library but plain text inside, so the check has to look at the
    // content.
    qxtest::WriteFile(directory / "notes.qxl", "text");
    responder.AnswerMessageBox(IDOK);
    EXPECT_FALSE(QXLIB_CheckEntryModifiable(&context, nullptr, "w_main", (directory / "notes.qxl").string().c_str()));
    EXPECT_NE(qxwin::ShownModals()[2].text.find("is not a library file"), std::string::npos);
}

}  // namespace
