#include <gtest/gtest.h>

#include <string>

#include "platform/qxvm/class_builder.h"
#include "platform/qxvm/type_codes.h"
#include "tests/painters/script/script_view_fixture.h"

namespace {

constexpr char kStale[] = "global function long f_add ();return ai_a + ai_b\r\nend function\r\n";
constexpr char kWhole[] = "global function long f_add (integer ai_a, integer ai_b);return ai_a + ai_b\r\nend function\r\n";

// A global function f_add of f.qxl, whose class keeps a text that lost its arguments, and a
// function painter's two script views on one bus: "WSS" with the view commands and "WSV".
class FunctionPainterRowsTest : public qxtest::ScriptViewTest {
protected:
    FunctionPainterRowsTest() {
        QXVM_ClassOp2223(Table(), function.Main(), routine, kStale, sizeof kStale);
        scripts->ownsViewGroup = TRUE;
        for (CQXWS_ScriptView* view : {scripts, declarations}) {
            view->objectKind = QXWS_SCRIPT_GLOBAL_FUNCTION;
            view->editor->Enable(TRUE);
        }
    }
    ClassTableRecord* Table() { return Context()->ClassTable; }
    DWORD Send(UINT message, const void* record) {
        DWORD handled = 0;
        bus->Broadcast(nullptr, message, reinterpret_cast<WPARAM>(record), reinterpret_cast<LPARAM>(&handled));
        return handled;
    }
    std::string StoredText() {
        const char* text = QXVM_GetRoutineDeclText(Table(), function.Main(), routine);
        return text != nullptr ? text : "<none>";
    }
    // The view shows the function's global variables, as the "WSV" view of the painter does.
    void ShowSection(CQXWS_ScriptView* view) {
        view->scriptMode = QXWS_MODE_VARIABLES;
        view->sectionKind = QXWS_ENTRY_GLOBAL_VARIABLES;
    }

    qxvm::ClassBuilder function{Context()->ClassTable, "f.qxl", "f_add", QXVM_CLASS_FUNCTION_OBJECT};
    WORD routine = function.AddFunction(function.Main(), "f_add", "long", {{"ai_a", "integer"}, {"ai_b", "integer"}});
    CQXWS_ScriptView* scripts = Make();
    CQXWS_ScriptView* declarations = Make(true);
};

// The save's compile class and a class renewed by a compile reach every script view; after a
// save the compile class is the class shown.
TEST_F(FunctionPainterRowsTest, TheCompileAndScriptClassesReachEveryView) {
    const TypeId value = 1;
    Send(QXWSN_SETCOMPILECLASS, &value);
    const TypeId renewed = function.Main();
    Send(QXWSN_SETSCRIPTCLASS, &renewed);
    for (CQXWS_ScriptView* view : {scripts, declarations}) {
        EXPECT_EQ(view->compileClassId, value);
        EXPECT_EQ(view->currentClassId, renewed);
    }
    Send(QXWSN_AFTERSAVE, nullptr);
    EXPECT_EQ(scripts->compileClassId, renewed);
}

// A view whose text is unchanged stores the function's text again, the declaration read from
// the class when the view holds none (its return type too: no subroutine is made of it); a
// changed text is left to its compile.
TEST_F(FunctionPainterRowsTest, AnUnchangedViewStoresTheFunctionAsItsClassDeclaresIt) {
    for (bool modified : {true, false}) {
        SCOPED_TRACE(modified ? "modified" : "unchanged");
        QXVM_ClassOp2223(Table(), function.Main(), routine, kStale, sizeof kStale);
        ShowSection(declarations);
        declarations->currentClassId = function.Main();
        declarations->currentRoutine = routine;
        declarations->editor->SetText("integer gi_count");
        declarations->editor->SetModified(modified);
        scripts->editor->SetModified(TRUE);
        Send(QXWSN_UPDATEPROTOTYPE, nullptr);
        EXPECT_EQ(StoredText(), modified ? kStale : kWhole);
        EXPECT_FALSE(declarations->rebuildMissingArguments);
    }
}

// A view showing a declare section follows the function the other view declared; an event's
// declaration (no class), the class it has already and a view showing the function do not move it.
TEST_F(FunctionPainterRowsTest, ASectionViewFollowsTheDeclaredFunction) {
    const TypeId other = qxvm::ClassBuilder(Table(), "f.qxl", "f_other", QXVM_CLASS_FUNCTION_OBJECT).Main();
    struct Case {
        const char* what;
        TypeId declared;
        DWORD mode;
        bool follows;
    } cases[] = {
        {"an event's declaration", QXVM_NONE_ID, QXWS_MODE_VARIABLES, false},
        {"a function shown", function.Main(), QXWS_MODE_FUNCTION, false},
        {"the function declared", function.Main(), QXWS_MODE_EXTERNAL_FUNCTIONS, true},
        {"its class already", function.Main(), QXWS_MODE_VARIABLES, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        declarations->scriptMode = c.mode;
        declarations->currentClassId = c.follows ? other : function.Main();
        declarations->currentRoutine = QXWS_NO_ROUTINE;
        const DeclarationChange change{routine, QXWS_NO_ROUTINE, c.declared, "f_add", "long", "f.qxl",
                                       QXWS_ROUTINE_FUNCTION, QXWS_DECL_GLOBAL_FUNCTION};
        Send(QXWSN_DECLARATIONAPPLIED, &change);
        EXPECT_EQ(declarations->currentRoutine, c.follows ? routine : QXWS_NO_ROUTINE);
        EXPECT_EQ(declarations->currentClassId, function.Main());
        if (c.follows) {
            EXPECT_EQ(declarations->mainClassId, function.Main());
            EXPECT_EQ(declarations->functionName, "f.qxl");
            EXPECT_EQ(declarations->prototypeText, "f_add");
        }
    }
}

// A Save As's name and library go to the pane of the view with the view commands, which shows
// it and marks its script changed so that the save compiles it again.
TEST_F(FunctionPainterRowsTest, TheSaveAsNamesReachThePaneOfTheViewWithTheViewCommands) {
    ASSERT_NE(scripts->prototypeView, nullptr);
    scripts->prototypeView->SetText(scripts->prototypeView->nameField, "f_add");
    scripts->prototypeView->validatedName = "f_add";
    scripts->prototypeView->libraryPath = "f.qxl";
    scripts->editor->SetModified(FALSE);
    const PrototypeTextsRecord record{"F_ADD", "F.QXL", 1};
    EXPECT_EQ(Send(QXWSN_SETPROTOTYPETEXTS, &record), 1u);
    EXPECT_TRUE(scripts->IsEditorModified());
    EXPECT_EQ(scripts->prototypePaneShown, 1u);
    EXPECT_EQ(scripts->prototypeView->libraryPath, "F.QXL");
    EXPECT_EQ(CQXWS_PrototypeView::TextOf(scripts->prototypeView->nameField), "F_ADD");
    EXPECT_FALSE(declarations->IsEditorModified());

    scripts->ownsViewGroup = FALSE;
    EXPECT_EQ(Send(QXWSN_SETPROTOTYPETEXTS, &record), 0u);
}

// A Save As declares the function under the new name with the shown body; the names a Save As
// that did not save gives back bring the view to the function again, which keeps its one routine
// and its body.
TEST_F(FunctionPainterRowsTest, ASaveAsDeclaresTheFunctionAnewAndItsGiveBackReturnsToIt) {
    QXVM_ClassOp2223(Table(), function.Main(), routine, kWhole, sizeof kWhole);
    scripts->ShowFunctionScript(function.Main(), routine, QXWS_ENTRY_GLOBAL_FUNCTION);
    const PrototypeTextsRecord saveAs{"f_sum", "f.qxl", 0};
    Send(QXWSN_SETPROTOTYPETEXTS, &saveAs);
    const TypeId renamed = scripts->currentClassId;
    ASSERT_FALSE(QXVM_SameTypeId(renamed, function.Main()));
    EXPECT_STREQ(QXVM_GetClassName(Table(), renamed), "f_sum");
    EXPECT_STREQ(QXVM_GetRoutineDeclText(Table(), renamed, scripts->currentRoutine),
                 "global function long f_sum (integer ai_a, integer ai_b);return ai_a + ai_b\r\nend function");

    const PrototypeTextsRecord back{"f_add", "f.qxl", 0};
    Send(QXWSN_SETPROTOTYPETEXTS, &back);
    EXPECT_EQ(scripts->currentClassId, function.Main());
    DWORD count = 0;
    WORD* functions = QXVM_GetFunctionList(Table(), function.Main(), 1, 0, &count);
    EXPECT_EQ(count, 1u);
    if (functions != nullptr) QXVM_ContextFree(Table(), functions);
    EXPECT_EQ(StoredText(), "global function long f_add (integer ai_a, integer ai_b);return ai_a + ai_b\r\nend function");
}

// Around a Save As the view with the view commands shows the function's script and afterwards the
// declare section it showed before; a view showing the function stays as it is both ways.
TEST_F(FunctionPainterRowsTest, ASaveAsSwitchesADeclareSectionToTheFunctionAndBack) {
    QXVM_ClassOp2223(Table(), function.Main(), routine, kWhole, sizeof kWhole);
    scripts->ShowFunctionScript(function.Main(), routine, QXWS_ENTRY_GLOBAL_FUNCTION);
    const std::string functionText = scripts->EditorText();
    const DWORD on = 1, off = 0;
    Send(QXWSN_SWITCHFUNCTIONSCRIPT, &on);
    Send(QXWSN_SWITCHFUNCTIONSCRIPT, &off);
    EXPECT_EQ(scripts->scriptMode, QXWS_MODE_FUNCTION);
    EXPECT_EQ(scripts->currentRoutine, routine);

    EntryLocation section{};
    section.ClassId = function.Main();
    section.RoutineNumber = QXWS_NO_ROUTINE;
    section.RoutineKind = QXWS_ENTRY_GLOBAL_VARIABLES;
    section.DeclarationKind = QXWS_SCRIPT_GLOBAL_FUNCTION;
    scripts->SelectScript(&section);
    ASSERT_EQ(scripts->scriptMode, QXWS_MODE_VARIABLES);
    scripts->currentClassId = function.Main();
    scripts->currentRoutine = routine;
    Send(QXWSN_SWITCHFUNCTIONSCRIPT, &on);
    EXPECT_EQ(scripts->scriptMode, QXWS_MODE_FUNCTION);
    EXPECT_EQ(scripts->EditorText(), functionText);
    Send(QXWSN_SWITCHFUNCTIONSCRIPT, &off);
    EXPECT_EQ(scripts->scriptMode, QXWS_MODE_VARIABLES);
    EXPECT_EQ(scripts->sectionKind, QXWS_ENTRY_GLOBAL_VARIABLES);
}

}  // namespace
