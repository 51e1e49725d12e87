/*
 * Selects a script while its library entry reports a given source-control state, and checks which
 * question appears and whether the script opens. The state is set through qxlib::SetEntryState,
 * and a responder answers the message box in place of a person. Both must be in place before
 * SelectScript runs; the recorded modals and the view's mode are read afterwards.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/qxlib/source_control.h"
#include "platform/qxvm/class_builder.h"
#include "platform/qxvm/type_codes.h"
#include "platform/win32/responder.h"
#include "tests/painters/script/script_view_fixture.h"

namespace {

// The global external functions of the application a_shop, opened in the script view while the
// library reports the entry's source-control state.
class LibraryEntryCheckTest : public qxtest::ScriptViewTest {
protected:
    LibraryEntryCheckTest() { std::strcpy(Context()->Application->Name, "a_shop"); }
    // The state is not part of the fixture, so it is put back for the tests that follow.
    ~LibraryEntryCheckTest() override { qxlib::SetEntryState(QXLIB_ENTRY_MODIFIABLE); }

    qxvm::ClassBuilder application{Context()->ClassTable, "a.qxl", "a_shop", QXVM_CLASS_APPLICATION};
    CQXWS_ScriptView* scripts = Make();
};

TEST_F(LibraryEntryCheckTest, AnEntryThatMayNotBeChangedOpensOnlyOnYes) {
    struct Case {
        const char* what;
        LONG state;
        int answer;  // 0: no question
        const char* question;
        bool opened;
    } cases[] = {
        {"modifiable", QXLIB_ENTRY_MODIFIABLE, 0, nullptr, true},
        {"not checked out, No", QXLIB_ENTRY_NOT_CHECKED_OUT, IDNO,
         "'a_shop' is not checked out and cannot be modified. Proceed anyway?", false},
        {"checked out elsewhere, Yes", QXLIB_ENTRY_CHECKED_OUT_ELSEWHERE, IDYES,
         "'a_shop' is checked out by another user and cannot be modified. Proceed anyway?", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this reset the mode left by the modifiable case would make the refused one look
        // opened.
        scripts->scriptMode = QXWS_MODE_NONE;
        qxlib::SetEntryState(c.state);
        qxwin::Responder responder(qxwin::ResponderMode::Strict, [](const std::string& problem) { ADD_FAILURE() << problem; });
        if (c.answer != 0) responder.AnswerMessageBox(c.answer);
        qxwin::InstallResponder(&responder);
        // Emptied so that the count below belongs to this case alone.
        qxwin::ClearShownModals();
        EntryLocation locator{};
        locator.ClassId = application.Main();
        locator.RoutineNumber = QXWS_NO_ROUTINE;
        locator.RoutineKind = QXWS_ENTRY_GLOBAL_EXTERNALS;
        scripts->SelectScript(&locator);
        // Removed before the assertion, which may leave the test at once while the responder is a
        // local about to end.
        qxwin::InstallResponder(nullptr);
        ASSERT_EQ(qxwin::ShownModals().size(), c.answer != 0 ? 1u : 0u);
        if (c.answer != 0) {
            EXPECT_EQ(qxwin::ShownModals()[0].text, c.question);
        }
        EXPECT_EQ(scripts->scriptMode == QXWS_MODE_EXTERNAL_FUNCTIONS, c.opened);
        if (c.answer == 0) {
            // With no question to ask, the check answers as Yes would: IDYES in the high word and
            // 0 in the low word.
            EXPECT_EQ(scripts->CheckEntryModifiable(nullptr, "Script"), static_cast<DWORD>(MAKELONG(0, IDYES)));
        }
    }
}

}  // namespace
