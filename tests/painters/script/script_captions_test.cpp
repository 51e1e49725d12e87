/*
 * Checks the texts a script view puts in its pane's long and short captions, which untitled names
 * it recognises, and the titles of its messages. The tests build small classes in the context's
 * class table, write the view's class, routine and kind fields directly, call one refresh or query
 * method and read the result from the pane or the return value. The class and its event or
 * function must exist before the view is pointed at them, because the caption is built from their
 * names and types. Several tests run a table of cases through a single view, so state left by one
 * case is still there for the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/qxvm/class_builder.h"
#include "tests/painters/script/script_view_fixture.h"
#include "tests/support/code_page_scope.h"

namespace {

using qxtest::EventNamed;
using qxtest::ScriptViewTest;

class ScriptCaptionsTest : public ScriptViewTest {
protected:
    // The view shows the event of the class with these flags.
    void ShowEvent(CQXWS_ScriptView* view, TypeId classId, const char* event, BYTE flags, DWORD kind = QXWS_SCRIPT_WINDOW) {
        view->objectKind = kind;
        view->noScript = FALSE;
        view->currentClassId = classId;
        view->classFlags = flags;
        // The routine is looked up by name in the class table, so the class has to be built before
        // this call.
        view->currentRoutine = EventNamed(Context()->ClassTable, classId, event);
        // A failed ASSERT leaves only this helper; the calling test goes on and compares the
        // caption of the case before.
        ASSERT_NE(view->currentRoutine, QXWS_NO_ROUTINE) << event;
        view->RefreshEventCaption();
    }
};

TEST_F(ScriptCaptionsTest, EventCaptionsNameTheObjectAsItStands) {
    ClassTableRecord* table = Context()->ClassTable;
    qxvm::ClassBuilder main(table, "a.qxl", "w_main", QXVM_CLASS_WINDOW);
    const TypeId okButton = main.AddControl("cb_ok", QXVM_CLASS_COMMANDBUTTON);
    qxvm::ClassBuilder untitled(table, "b.qxl", "w1", QXVM_CLASS_WINDOW);
    const TypeId untitledButton = untitled.AddControl("cb_ok", QXVM_CLASS_COMMANDBUTTON);
    qxvm::ClassBuilder base(table, "c.qxl", "w_base", QXVM_CLASS_WINDOW);
    qxvm::ClassBuilder child = qxvm::ClassBuilder::Inheriting(table, "c.qxl", "w_child", base.Main());
    qxvm::ClassBuilder application(table, "d.qxl", "app_orders", QXVM_CLASS_APPLICATION);
    struct Case {
        const char* name;
        TypeId classId;
        const char* event;
        BYTE flags;
        DWORD kind;
        const char* caption;
        const char* shortCaption;
    };
    // The flags alone do not decide the text: 3 adds "inherited from w_base" for w_child but
    // nothing for the application. A window named w1 reads "(Untitled)", both for its own event
    // and as the owner of a control.
    const Case cases[] = {
        {"a control nested in an inherited window", okButton, "clicked", 7, QXWS_SCRIPT_WINDOW,
         "Script - clicked for w_main::cb_ok returns (None)", "clicked"},
        {"the same in an untitled window", untitledButton, "clicked", 7, QXWS_SCRIPT_WINDOW,
         "Script - clicked for (Untitled)::cb_ok returns (None)", "clicked"},
        {"an untitled window's own event", untitled.Main(), "open", 0, QXWS_SCRIPT_WINDOW,
         "Script - open for (Untitled) returns (None)", "open"},
        {"an inherited window", child.Main(), "open", 3, QXWS_SCRIPT_WINDOW,
         "Script - open for w_child inherited from w_base returns (None)", "open"},
        {"the application whatever its flags", application.Main(), "open", 3, QXWS_SCRIPT_APPLICATION,
         "Script - open for app_orders returns (None)", "open"},
    };
    CQXWS_ScriptView* view = Make();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ShowEvent(view, test.classId, test.event, test.flags, test.kind);
        EXPECT_EQ(pane.caption, test.caption);
        EXPECT_EQ(pane.shortCaption, test.shortCaption);
        // The view keeps the full caption for itself as well, not the short one.
        EXPECT_EQ(view->titleText, test.caption);
    }
}

TEST_F(ScriptCaptionsTest, WithNoClassBothCaptionsReadScriptAndTheEditorIsDisabled) {
    CQXWS_ScriptView* view = Make();
    view->editor->Enable(TRUE);
    // Emptied first, so "Script" in both can only come from the call under test. The editor is
    // enabled and the routine set to 3 for the same reason: each must be seen to change.
    pane.caption = pane.shortCaption = "";
    view->objectKind = QXWS_SCRIPT_WINDOW;
    view->noScript = FALSE;
    view->currentRoutine = 3;
    view->currentClassId = QXVM_NONE_ID;
    view->BuildEventCaption();
    EXPECT_EQ(pane.caption, "Script");
    EXPECT_EQ(pane.shortCaption, "Script");
    EXPECT_FALSE(IsWindowEnabled(EditorOf(view)->Window()));
    EXPECT_EQ(view->currentRoutine, QXWS_NO_ROUTINE);
    EXPECT_TRUE(view->noScript);
}

TEST_F(ScriptCaptionsTest, AFunctionCaptionIsItsPrototypeAndTheShortOneItsName) {
    ClassTableRecord* table = Context()->ClassTable;
    qxvm::ClassBuilder window(table, "a.qxl", "w_main", QXVM_CLASS_WINDOW);
    CQXWS_ScriptView* view = Make();
    view->currentClassId = window.Main();
    // The caption puts a parameter's type before its name, so {"rows", "integer"} reads "integer
    // rows".
    view->currentRoutine = window.AddFunction(window.Main(), "f_total", "long", {{"rows", "integer"}});
    ASSERT_NE(view->currentRoutine, QXWS_NO_ROUTINE);
    view->RefreshFunctionCaption();
    EXPECT_EQ(pane.caption, "Script - f_total(integer rows) returns long");
    EXPECT_EQ(pane.shortCaption, "f_total");
    // An empty return type reads "(none)" in a function's caption, while the event captions above
    // write "(None)".
    view->currentRoutine = window.AddFunction(window.Main(), "f_none", "");
    view->RefreshFunctionCaption();
    EXPECT_EQ(pane.caption, "Script - f_none() returns (none)");
}

TEST_F(ScriptCaptionsTest, ALongCaptionIsCutAtItsLimitNeverInsideADoubleByteCharacter) {
    // Under code page 932 the byte 0x82 starts a two-byte character; the scope has to outlive the
    // SetCaptions calls for the cut to see it that way.
    qxtest::CodePageScope doubleByte(932);
    CQXWS_ScriptView* view = Make();
    // The limit is 1,023 bytes. In the last case, 1,022 letters are followed by a two-byte
    // character, so cutting at 1,023 would keep only its first half; the cut moves back to 1,022.
    const struct {
        const char* name;
        std::string caption;
        std::string shown;
    } cases[] = {
        {"1,030 characters", std::string(1030, 'a'), std::string(1023, 'a')},
        {"exactly the limit", std::string(1023, 'a'), std::string(1023, 'a')},
        {"a double-byte character across the limit", std::string(1022, 'a') + "\x82\xA0" + "bbb", std::string(1022, 'a')},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        view->SetCaptions(test.caption, "f_short");
        EXPECT_EQ(pane.caption, test.shown);
        EXPECT_EQ(pane.shortCaption, "f_short");
    }
}

TEST_F(ScriptCaptionsTest, UntitledNamesAreTheLetterOfTheTypeAndDigits) {
    ClassTableRecord* table = Context()->ClassTable;
    qxvm::ClassBuilder window(table, "a.qxl", "w_a", QXVM_CLASS_WINDOW);
    qxvm::ClassBuilder menu(table, "b.qxl", "m_a", QXVM_CLASS_MENU);
    qxvm::ClassBuilder user(table, "c.qxl", "u_a", QXVM_CLASS_USEROBJECT);
    // The letter must fit the class's type, and at least one digit and nothing else must follow:
    // "w" has no digit, "w1a" ends in a letter, and "m3" fits a menu but not a window. In the last
    // name a byte that is no digit stands before the '0'.
    const struct {
        TypeId classId;
        const char* name;
        BOOL untitled;
    } cases[] = {
        {window.Main(), "w12", TRUE}, {window.Main(), "w", FALSE},  {window.Main(), "w1a", FALSE}, {window.Main(), "m3", FALSE},
        {menu.Main(), "m3", TRUE},    {user.Main(), "u7", TRUE},    {user.Main(), "w7", FALSE},   {window.Main(), "w\x82\x30", FALSE},
    };
    CQXWS_ScriptView* view = Make();
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(view->IsUntitledName(test.classId, test.name), test.untitled);
    }
}

TEST_F(ScriptCaptionsTest, MessageTitlesFollowTheObjectKindAndOtherKindsKeepTheLastOne) {
    CQXWS_ScriptView* view = Make();
    // The order of the rows matters. The global function expects the title of the row before it,
    // and so does the object functions row, so moving a row or making a new view for each would
    // change what is expected.
    const struct {
        DWORD kind;
        const char* title;
    } cases[] = {
        {QXWS_SCRIPT_EVENT_DECLARATION, "Event Declaration"}, {QXWS_SCRIPT_GLOBAL_FUNCTION, "Event Declaration"},
        {QXWS_SCRIPT_MENU, "Script"}, {QXWS_SCRIPT_OBJECT_FUNCTIONS, "Script"}, {QXWS_SCRIPT_FILE_EDITOR, "File Editor"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.kind);
        view->objectKind = test.kind;
        EXPECT_STREQ(view->GetMessageTitle(), test.title);
    }
}

}  // namespace
