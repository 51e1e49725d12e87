#include <gtest/gtest.h>

#include "platform/qxvm/class_builder.h"
#include "platform/qxvm/type_codes.h"
#include "tests/painters/script/script_view_fixture.h"

namespace {

// A window w_main and its script view with the script commands, on the painter's bus.
class ScriptBusRowsTest : public qxtest::ScriptViewTest {
protected:
    ScriptBusRowsTest() {
        scripts->mainClassId = main.Main();
        scripts->editor->Enable(TRUE);
        scripts->scriptViewFlag = TRUE;
        scripts->ownsViewGroup = TRUE;
    }
    BOOL Send(UINT message, const void* record, LPARAM answer = 0) {
        BOOL handled = FALSE;
        bus->Broadcast(nullptr, message, reinterpret_cast<WPARAM>(record), answer != 0 ? answer : reinterpret_cast<LPARAM>(&handled));
        return handled;
    }

    qxvm::ClassBuilder main{Context()->ClassTable, "a.qxl", "w_main", QXVM_CLASS_WINDOW};
    CQXWS_ScriptView* scripts = Make();
};

// A function painter's new layout hands its script view the text the closed view held: only a
// view writing the global function takes it, as a change to apply.
TEST_F(ScriptBusRowsTest, TheHandedOverFunctionTextIsTakenByTheFunctionsView) {
    struct Case {
        const char* what;
        DWORD objectKind;
        DWORD scriptMode;
        const char* shown;
        bool taken;
        bool modified;
    } cases[] = {
        {"a changed text", QXWS_SCRIPT_GLOBAL_FUNCTION, QXWS_MODE_FUNCTION, "return 1", true, true},
        {"the text shown", QXWS_SCRIPT_GLOBAL_FUNCTION, QXWS_MODE_FUNCTION, "return 2", true, false},
        {"an event shown", QXWS_SCRIPT_WINDOW, QXWS_MODE_EVENT, "beep(1)", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scripts->objectKind = c.objectKind;
        scripts->scriptMode = c.scriptMode;
        scripts->currentRoutine = QXWS_NO_ROUTINE;
        scripts->editor->SetText(c.shown);
        scripts->editor->SetModified(FALSE);
        const HandOverRecord record{main.Main(), 4, "return 2"};
        Send(QXWSN_LOADFUNCTIONSCRIPT, &record);
        EXPECT_EQ(scripts->EditorText(), c.taken ? "return 2" : c.shown);
        EXPECT_EQ(scripts->currentRoutine, c.taken ? 4 : QXWS_NO_ROUTINE);
        EXPECT_EQ(scripts->IsEditorModified(), c.modified);
    }
}

// The SQL painter's questions reach only a view that started one: another painter's answer is
// not overwritten, and its text is pasted nowhere else.
TEST_F(ScriptBusRowsTest, TheSqlPaintersNoticesReachOnlyTheViewThatStartedOne) {
    scripts->editor->SetText("x = ");
    scripts->editor->SetCaretLine(1, 5);
    for (HWND started : {static_cast<HWND>(nullptr), scripts->window}) {
        SCOPED_TRACE(started != nullptr ? "started" : "none");
        scripts->sqlPainterWindow = started;
        HWND answer = reinterpret_cast<HWND>(0x1234);
        BOOL handled = FALSE;
        bus->Broadcast(nullptr, QXWSN_QUERYSQLPAINTER, reinterpret_cast<WPARAM>(&answer), reinterpret_cast<LPARAM>(&handled));
        EXPECT_EQ(answer, started != nullptr ? started : reinterpret_cast<HWND>(0x1234));
        EXPECT_EQ(handled, started != nullptr);
        EXPECT_EQ(Send(QXWSN_PASTESQLTEXT, "SELECT 1"), started != nullptr);
    }
    EXPECT_EQ(scripts->EditorText(), "x = SELECT 1");
    scripts->sqlPainterWindow = nullptr;
}

TEST_F(ScriptBusRowsTest, FieldCommitsAreSuspendedInThePane) {
    ASSERT_NE(scripts->prototypeView, nullptr);
    for (DWORD flag : {1u, 0u}) {
        Send(QXWSN_SUSPENDFIELDCOMMIT, &flag);
        EXPECT_EQ(scripts->prototypeView->commitSuspended, flag);
    }
}

}  // namespace
