// Deleting the shown function: the class loses it, the view is left untitled, another view of the
// class finds its own function again, and the "Function Delete" unit brings the function back.
#include <gtest/gtest.h>

#include "platform/qxvm/class_builder.h"
#include "platform/qxvm/type_codes.h"
#include "tests/painters/script/holding_layout.h"
#include "tests/painters/script/script_view_fixture.h"

namespace {

// Shows two functions of one class in two views, so that deleting the one in the first view can be
// seen to affect the second. The views refer to functions by number, and numbers shift when a
// function goes; the checks therefore look up names.
class RoutineDeletionTest : public qxtest::ScriptViewTest {
protected:
    RoutineDeletionTest() {
        // The undo manager is in the container before a view is made, so the views can record into
        // it.
        undo = qxtest::ServeUndoAndLayout(container.Get(), &layout);
        // of_go is added ahead of of_two, so deleting it gives of_two a new number.
        go = main.AddFunction(main.Main(), "of_go", "integer", {{"ai_a", "integer"}});
        two = main.AddFunction(main.Main(), "of_two", "", {});
        // Gives of_go a body, which the undo must bring back in full and not just the declaration.
        QXVM_ClassOp2223(Context()->ClassTable, main.Main(), go, "public function integer of_go (integer ai_a);return ai_a\r\nend function\r\n", 0);
        deleting = Show(go);
        other = Show(two);
    }
    // The body of a destructor runs before the members are destroyed, so the container closes
    // while layout and undo still exist.
    ~RoutineDeletionTest() override { container->Close(); }
    CQXWS_ScriptView* Show(WORD routine) {
        CQXWS_ScriptView* view = Make();
        view->editor->Enable(TRUE);
        EXPECT_TRUE(view->ShowFunctionScript(main.Main(), routine, QXWS_ENTRY_OBJECT_FUNCTION));
        return view;
    }
    // Reads the list from the class table on each call and compares by name, because a number kept
    // from earlier may mean another function after a deletion.
    bool ClassHas(const char* name) {
        DWORD count = 0;
        WORD* functions = QXVM_GetFunctionList(Context()->ClassTable, main.Main(), 1, 1, &count);
        bool found = false;
        for (DWORD i = 0; i < count; ++i)
            found = found || std::string(QXVM_FindEvent(Context()->ClassTable, main.Main(), functions[i])) == name;
        // The list is the caller's to free, in the class table's own context.
        if (functions != nullptr) QXVM_ContextFree(Context()->ClassTable, functions);
        return found;
    }

    qxvm::ClassBuilder main{Context()->ClassTable, "a.qxl", "w_main", QXVM_CLASS_WINDOW};
    qxtest::HoldingLayout layout;
    CQX_IfacePtr<IQXWS_UndoManager> undo;
    WORD go = 0, two = 0;
    CQXWS_ScriptView* deleting = nullptr;
    CQXWS_ScriptView* other = nullptr;
};

}  // namespace

TEST_F(RoutineDeletionTest, TheShownFunctionGoesAndItsUndoBringsItBack) {
    const std::string otherPrototype = other->prototypeText;
    deleting->DeleteCurrentRoutine(TRUE);
    EXPECT_FALSE(ClassHas("of_go"));
    // The view lets go of both the routine and its class, so nothing in it refers to the number
    // that no longer exists.
    EXPECT_EQ(deleting->currentRoutine, QXWS_NO_ROUTINE);
    EXPECT_TRUE(QXVM_IsNoneClass(deleting->currentClassId));
    EXPECT_EQ(deleting->EditorText(), "");
    EXPECT_TRUE(deleting->IsEditorModified());
    EXPECT_EQ(pane.caption, "(Untitled)");
    // The other view shows of_two still, under its new number.
    EXPECT_NE(other->currentRoutine, QXWS_NO_ROUTINE);
    EXPECT_STREQ(QXVM_FindEvent(Context()->ClassTable, main.Main(), other->currentRoutine), "of_two");
    IQXVM_String* description = nullptr;
    ASSERT_EQ(undo->GetUndoDescription(&description), S_OK);
    EXPECT_EQ(QX_TextOf(description), "Function Delete");
    description->Release();
    EXPECT_EQ(undo->Undo(), S_OK);
    EXPECT_TRUE(ClassHas("of_go"));
    // An assertion that stops the test, since the number is used for a lookup on the next line. It
    // is read from the view because the restored function need not have its old number.
    ASSERT_NE(deleting->currentRoutine, QXWS_NO_ROUTINE);
    EXPECT_STREQ(QXVM_FindEvent(Context()->ClassTable, main.Main(), deleting->currentRoutine), "of_go");
    EXPECT_EQ(deleting->EditorText(), "return ai_a");
    EXPECT_TRUE(deleting->IsEditorModified());
    // Redo repeats the deletion on the restored function, and the view has to end up without a
    // routine as it did the first time.
    EXPECT_EQ(undo->Redo(), S_OK);
    EXPECT_FALSE(ClassHas("of_go"));
    EXPECT_EQ(deleting->currentRoutine, QXWS_NO_ROUTINE);
}

TEST_F(RoutineDeletionTest, WithoutTheRecordFlagNoUnitIsAdded) {
    deleting->DeleteCurrentRoutine(FALSE);
    EXPECT_FALSE(ClassHas("of_go"));
    // Starts as TRUE, so an answer that is never written fails the check.
    BOOL can = TRUE;
    undo->CanUndo(&can);
    EXPECT_FALSE(can);
}
