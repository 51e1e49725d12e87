// The script view's change recording: the editor's key reports become "Script Change" units on
// the painter's undo manager, whose Undo and Redo take the change out of the editor and put it in.
#include <gtest/gtest.h>

#include "framework/commands/edit_commands.h"
#include "painters/script/script_undo_unit.h"
#include "platform/win32/headless.h"
#include "tests/painters/script/holding_layout.h"
#include "tests/painters/script/script_view_fixture.h"

namespace {

class ScriptChangesTest : public qxtest::ScriptViewTest {
protected:
    ScriptChangesTest() {
        undo = qxtest::ServeUndoAndLayout(container.Get(), &layout);
        view = Make();
        view->editor->Enable(TRUE);
        view->editor->SetText("one\ntwo\nthree\nfour\nfive");
        view->editor->Activate();
        qxwin::Pump();
    }
    // The container lets the test's layout go before the test object does.
    ~ScriptChangesTest() override { container->Close(); }
    std::string Text() { return view->EditorText(); }
    std::string UndoDescription() {
        IQXVM_String* text = nullptr;
        if (FAILED(undo->GetUndoDescription(&text))) return "(none)";
        std::string description = QX_TextOf(text);
        text->Release();
        return description;
    }
    void Type(const char* text) {
        qxwin::TypeText(text);
        qxwin::Pump();
    }
    void Press(UINT key) {
        qxwin::PressKey(key);
        qxwin::Pump();
    }
    void Undo() {
        view->CommitScriptChange(TRUE);
        EXPECT_EQ(undo->Undo(), S_OK);
    }

    qxtest::HoldingLayout layout;
    CQX_IfacePtr<IQXWS_UndoManager> undo;
    CQXWS_ScriptView* view = nullptr;
};

}  // namespace

TEST_F(ScriptChangesTest, TypingOnOneLineIsOneUnitWhoseUndoDeletesWhatWasTyped) {
    Type("abc");
    Press(VK_LEFT);
    EXPECT_EQ(UndoDescription(), "Script Change");
    IQXWS_UndoUnit* unit = nullptr;
    ASSERT_EQ(undo->GetUndoUnit(0, &unit), S_OK);
    auto* change = static_cast<CQXWS_ScriptUndoUnit*>(unit)->context.get();
    EXPECT_EQ(change->after.value_or(""), "abc");
    unit->Release();
    EXPECT_EQ(undo->GetUndoUnit(1, &unit), E_FAIL);
    EXPECT_EQ(Text(), "abcone\r\ntwo\r\nthree\r\nfour\r\nfive");
    Undo();
    EXPECT_EQ(Text(), "one\r\ntwo\r\nthree\r\nfour\r\nfive");
    EXPECT_EQ(undo->Redo(), S_OK);
    EXPECT_EQ(Text(), "abcone\r\ntwo\r\nthree\r\nfour\r\nfive");
}

TEST_F(ScriptChangesTest, ABackspaceTakesBackTheLastTypedCharacter) {
    Type("ab");
    Press(VK_BACK);
    Type("c");
    Press(VK_RIGHT);
    IQXWS_UndoUnit* unit = nullptr;
    ASSERT_EQ(undo->GetUndoUnit(0, &unit), S_OK);
    EXPECT_EQ(static_cast<CQXWS_ScriptUndoUnit*>(unit)->context->after.value_or(""), "ac");
    unit->Release();
    Undo();
    EXPECT_EQ(Text(), "one\r\ntwo\r\nthree\r\nfour\r\nfive");
}

// Typing on line 3 and then on line 5 without a navigation key: two units, one step.
TEST_F(ScriptChangesTest, TypingOnTwoLinesIsTwoUnitsOfOneStep) {
    view->editor->SetCaretLine(3, 1);
    Type("x");
    view->editor->SetCaretLine(5, 1);
    Type("y");
    view->CommitScriptChange(TRUE);
    IQXWS_UndoUnit* unit = nullptr;
    ASSERT_EQ(undo->GetUndoUnit(1, &unit), S_OK);
    unit->Release();
    EXPECT_EQ(Text(), "one\r\ntwo\r\nxthree\r\nfour\r\nyfive");
    Undo();
    EXPECT_EQ(Text(), "one\r\ntwo\r\nthree\r\nfour\r\nfive");
}

// Delete and Backspace keep the whole script; Ctrl+C records nothing; a paste is one unit.
TEST_F(ScriptChangesTest, DeletionsAndPastesRestoreTheWholeText) {
    const std::string original = Text();
    Press(VK_DELETE);
    Press(VK_DOWN);
    EXPECT_EQ(Text(), "ne\r\ntwo\r\nthree\r\nfour\r\nfive");
    Undo();
    EXPECT_EQ(Text(), original);
    view->editor->SetSelection(0, 3);
    qxwin::KeyDown(VK_CONTROL);
    qxwin::PressKey('C');
    qxwin::KeyUp(VK_CONTROL);
    qxwin::Pump();
    BOOL canUndo = TRUE;
    undo->CanUndo(&canUndo);
    EXPECT_FALSE(canUndo);
    view->ExecEditCommand(QXWS_CMD_PASTE);  // Paste, over the selection
    EXPECT_EQ(Text(), original);
    EXPECT_EQ(UndoDescription(), "Script Change");
    view->editor->SetSelection(0, 0);
    view->ExecEditCommand(QXWS_CMD_PASTE);
    EXPECT_EQ(Text(), "one" + original);
    Undo();
    EXPECT_EQ(Text(), original);
}

// A unit of another script, or of a view the layout no longer holds, edits nothing.
TEST_F(ScriptChangesTest, AUnitOfAScriptNoLongerShownClearsTheHistoryAndAGoneViewFails) {
    Type("z");
    view->CommitScriptChange(TRUE);
    view->currentRoutine = 5;
    EXPECT_EQ(undo->Undo(), S_OK);
    EXPECT_EQ(Text(), "zone\r\ntwo\r\nthree\r\nfour\r\nfive");
    BOOL can = TRUE;
    undo->CanUndo(&can);
    EXPECT_FALSE(can);
    undo->CanRedo(&can);
    EXPECT_FALSE(can);
    Type("y");
    view->CommitScriptChange(TRUE);
    layout.holding = false;
    EXPECT_EQ(undo->Undo(), E_FAIL);
}
