/*
 * Tests how a routine declaration typed into the prototype pane is checked, compiled into the
 * class and read back. The first tests call the name, reserved word and throws helpers directly.
 * The others fill the pane through Type or a descriptor, then run CheckDeclaration or
 * ApplyDeclaration on it. A check reports through the status line, while an applied declaration is
 * read from the class table under pane->routineIndex. That index is shared state: applying can
 * change it, so it has to be read again after each apply.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "painters/script/declaration_token.h"
#include "platform/qxcmp/compiler.h"
#include "platform/win32/headless.h"
#include "tests/painters/script/prototype_view_fixture.h"

namespace qxtest {
namespace {

// A negative bound is accepted only as part of a range: "a[1 to 5, -3 to 3]" passes but "a[-5]"
// does not. The lower bound may not exceed the upper, and "to" needs blanks around it, so "a[5 to
// 1]" and "a[1to5]" both fail. Empty brackets are valid, with or without a blank inside.
TEST(DeclarationTokenTest, NamesAndArrayBoundsFollowTheLanguage) {
    const std::string sixty(60, 'a');
    const struct {
        std::string text;
        bool valid;
    } kCases[] = {
        {"ai_count", true}, {"ls_text$", true}, {"a[]", true}, {"a[10]", true}, {"a[1 to 5, -3 to 3]", true},
        {"a[ ]", true}, {"a[1 to 5]", true}, {"_x-#%", true}, {sixty, true},
        {"9x", false}, {"a b", false}, {"a[5", false}, {"a[-5]", false}, {"a[5 to 1]", false}, {"a[1to5]", false},
        {"a[1 to 5]x", false}, {"a[1,]", false}, {"a[1 to x]", false}, {"", false}, {"a]", false}, {"a[+]", false},
    };
    for (const auto& c : kCases) {
        // The copy taken before the scan shows that the scanner leaves its input text as it was.
        const std::string before = c.text;
        EXPECT_EQ(QXWS_ScanDeclarationToken(c.text.c_str()) != FALSE, c.valid) << c.text;
        EXPECT_EQ(c.text, before);
    }
}

// "WITHIN" is found in capitals, so the lookup does not depend on lower case.
TEST(DeclarationTokenTest, ReservedWordsLeaveCreateFree) {
    EXPECT_TRUE(QXWS_IsDeclarationReservedWord("event"));
    EXPECT_TRUE(QXWS_IsDeclarationReservedWord("WITHIN"));
    EXPECT_TRUE(QXWS_IsDeclarationReservedWord("_debug"));
    EXPECT_FALSE(QXWS_IsDeclarationReservedWord("create"));
    EXPECT_FALSE(QXWS_IsDeclarationReservedWord("of_count"));
}

// The split drops empty pieces but keeps the blanks around names, so " a , b" gives " a " and " b"
// and trimming is a separate step. A doubled comma leaves no trace in the result, so it has to be
// detected from the typed text.
TEST(DeclarationTokenTest, ThrowsSplitWithoutEmptyNames) {
    EXPECT_EQ(QXWS_SplitThrows("e1,,e2"), (std::vector<std::string>{"e1", "e2"}));
    EXPECT_EQ(QXWS_SplitThrows(" a , b"), (std::vector<std::string>{" a ", " b"}));
    EXPECT_TRUE(QXWS_SplitThrows("").empty());
    EXPECT_EQ(QXWS_TrimBlanks("  e1 "), "e1");
}

// The pane of w_main holding an object function's declaration, checked or applied.
class DeclarationCheckTest : public PrototypeViewTest {
protected:
    // One row of the argument list. A pass of 0 means by value and 1 by reference. The strings are
    // borrowed, so they must outlive the row.
    struct Argument {
        DWORD pass;
        const char* type;
        const char* name;
    };

    DeclarationCheckTest() {
        SizeClient(644, 300);
        script->currentClassId = window.Main();
        script->scriptMode = QXWS_MODE_FUNCTION;
        script->objectKind = QXWS_SCRIPT_OBJECT_FUNCTIONS;
        script->scriptShown = TRUE;
    }

    // A declaration typed into the pane: a new one, or one of the routine shown.
    void Type(const char* returnType, const char* name, std::vector<Argument> rows, const char* throws = "", bool isNew = true) {
        // These are the settings for an object function. Event tests overwrite routineMode and
        // declarationKind after Type returns and before they check or apply.
        pane->routineMode = QXWS_ROUTINE_FUNCTION;
        pane->declarationKind = QXWS_DECL_OBJECT_FUNCTION;
        pane->routineClass = window.Main();
        pane->newDeclaration = isNew ? TRUE : FALSE;
        // When isNew is false the index stays as it is, and the caller decides which routine the
        // pane refers to.
        if (isNew) pane->routineIndex = QXWS_NO_ROUTINE;
        pane->DestroyRows();
        for (const Argument& row : rows) {
            pane->AddParameter({});
            // The row just added is the last one, so its index is argumentCount - 1.
            pane->SetRowValues(pane->argumentCount - 1, row.pass, row.type, row.name);
        }
        // Count is zeroed after the read, so whatever the read leaves there, a new declaration
        // starts with no committed arguments even though rows are on screen.
        if (isNew) {
            pane->ReadArgumentRows(TRUE);
            pane->committedArgumentBlock->Count = 0;
        }
        // An event mapped to an event id leaves the return type disabled, so both fields are
        // enabled again before they are filled.
        EnableWindow(pane->nameField, TRUE);
        EnableWindow(pane->returnTypeBox, TRUE);
        CQXWS_PrototypeView::SetText(pane->returnTypeBox, returnType);
        CQXWS_PrototypeView::SetText(pane->nameField, name);
        CQXWS_PrototypeView::SetText(pane->throwsField, throws);
    }
    std::string Status() {
        char text[512] = {};
        GetWindowTextA(Context()->StatusLine, text, sizeof text);
        return text;
    }
    // Clears the old warning and the values remembered as valid, so that one case cannot affect
    // the next. A check that fails without a warning gives an empty string, which matches none of
    // the expected texts.
    std::string Checked() {
        SetWindowTextA(Context()->StatusLine, "");
        pane->validatedName.clear();
        pane->validatedReturnType.clear();
        pane->validatedThrows.clear();
        return pane->CheckDeclaration() ? "passed" : Status();
    }
};

TEST_F(DeclarationCheckTest, EachBrokenRuleGivesItsWarning) {
    // The overload cases are measured against this of_x(integer a). The same argument type counts
    // as the same function even if the pass style, the return type or the case of the name
    // differs. Only the string argument makes a valid overload.
    window.AddFunction(window.Main(), "of_x", "integer", {{"a", "integer"}});
    // These variables are for the conflict cases. Checked returns the warning only when
    // CheckDeclaration fails, so a conflict stops the check although its text says the argument
    // takes precedence.
    window.AddSharedVariable("is_shared", "integer").AddInstanceVariable(window.Main(), "ii_member", "integer");
    window.AddGlobalVariable("gi_global", "integer");
    // One character over the limit of 80. It is declared before the table because its row keeps
    // only the pointer from c_str().
    const std::string tooLong(81, 'a');
    const struct {
        const char* returnType;
        const char* name;
        std::vector<Argument> rows;
        const char* throws;
        std::string expected;
    } kCases[] = {
        {"integer", "of_y", {{0, "integer", "a"}, {0, "string", "b[]"}}, "", "passed"},
        {"(None)", "of_y", {}, "", "passed"},
        {"integer", "for", {}, "", "Function name is a reserved word."},
        {"integer", "9x", {}, "", "Function name is not a valid name."},
        {"foo", "of_y", {}, "", "Return type is not defined."},
        {"x y", "of_y", {}, "", "Return type is not a valid name."},
        {"integer", "of_y", {{0, "x y", "a"}}, "", "Argument type x y is an invalid name."},
        {"integer", "of_y", {{0, "foo", "a"}}, "", "Argument type foo is not defined."},
        {"integer", "of_y", {{0, "integer", "1a"}}, "", "Argument name 1a is not a valid name."},
        {"integer", "of_y", {{0, "integer", "for"}}, "", "Argument name for is a reserved word."},
        {"integer", "of_y", {{0, "integer", "a"}, {0, "string", "A"}}, "", "Argument name a is a duplicate."},
        {"integer", "of_y", {{0, "integer", "a"}, {0, "string", "a[]"}}, "", "passed"},
        {"integer", "of_y", {{0, "integer", tooLong.c_str()}}, "", "Argument name cannot be greater than 80 character."},
        {"integer", "of_x", {{0, "integer", "a"}}, "", "Function already exists in object"},
        {"integer", "OF_X", {{1, "integer", "a"}}, "",
         "This function already exists, and may not be overloaded by changing the \"pass by\" style"},
        {"long", "of_x", {{0, "integer", "a"}}, "", "This function already exists, and may not be overloaded by return type"},
        {"integer", "of_x", {{0, "string", "a"}}, "", "passed"},
        {"integer", "of_y", {{0, "integer", "is_shared"}}, "",
         "Argument is_shared conflicts with an existing shared variable in this object. The argument value will take precedence in this script."},
        {"integer", "of_y", {{0, "integer", "ii_member"}}, "",
         "Argument ii_member conflicts with an existing property in this object. The argument value will take precedence in this script."},
        {"integer", "of_y", {{0, "integer", "gi_global"}}, "",
         "Argument gi_global conflicts with an existing global variable. The argument value will take precedence in this script."},
        {"integer", "of_y", {}, "exception,,throwable", "Exception name is expected before or after delimiter(,)."},
        {"integer", "of_y", {}, "exception, EXCEPTION", "Exception  EXCEPTION is a duplicate exception."},
        {"integer", "of_y", {}, "throwable, exception", "passed"},
        {"integer", "of_y", {}, "w_main", "Exception w_main is not valid."},
        {"integer", "of_y", {}, "9e", "Exception name 9e is not a valid name."},
    };
    for (const auto& c : kCases) {
        Type(c.returnType, c.name, c.rows, c.throws, false);
        // With no routine selected, of_x is not taken for the function being edited, so declaring
        // it again is reported as already existing.
        pane->routineIndex = QXWS_NO_ROUTINE;
        // Type skips the committed block when isNew is false, so its count is matched to the typed
        // rows here.
        pane->committedArgumentBlock->Count = static_cast<DWORD>(c.rows.size());
        EXPECT_EQ(Checked(), c.expected) << c.name << " " << c.returnType << " " << c.throws;
    }
}

TEST_F(DeclarationCheckTest, AppliedObjectFunctionIsCompiledIntoTheClassWithItsText) {
    // The second row has a type but no name. It is left out of the compiled text, which lists only
    // as_name.
    Type("integer", "of_count", {{0, "string", "as_name"}, {0, "integer", ""}});
    pane->committedAccess = 0;
    // Entry 1 of the access box compiles as private, and entry 2, chosen further down, as
    // protected. The committed access of 0 differs from both.
    SendMessageA(pane->accessBox, CB_SETCURSEL, 1, 0);
    ASSERT_TRUE(pane->ApplyDeclaration());
    const WORD made = pane->routineIndex;
    ASSERT_NE(made, QXWS_NO_ROUTINE);
    EXPECT_STREQ(QXVM_GetRoutineDeclText(Table(), window.Main(), made), "private function integer of_count (string as_name);\r\nend function");
    EXPECT_EQ(script->currentRoutine, made);
    EXPECT_FALSE(pane->newDeclaration);

    // A case-only difference is no change; a changed access is applied again.
    CQXWS_PrototypeView::SetText(pane->nameField, "OF_COUNT");
    EXPECT_TRUE(pane->ApplyDeclaration());
    EXPECT_EQ(pane->routineIndex, made);
    // Compiling again gives the function a new index, so the text below is read through
    // pane->routineIndex and not through made. The new text also picks up the capitals typed
    // earlier.
    SendMessageA(pane->accessBox, CB_SETCURSEL, 2, 0);
    EXPECT_TRUE(pane->ApplyDeclaration());
    EXPECT_NE(pane->routineIndex, made);
    EXPECT_STREQ(QXVM_GetRoutineDeclText(Table(), window.Main(), pane->routineIndex),
                 "protected function integer OF_COUNT (string as_name);\r\nend function");
}

TEST_F(DeclarationCheckTest, ADeclarationThatDoesNotCompileKeepsTheOldFunction) {
    const WORD old = window.AddFunction(window.Main(), "of_bad", "integer");
    // The stored body opens an if block that is never closed, so compiling the function again with
    // this body fails whatever the pane declares.
    QXVM_ClassOp2223(Table(), window.Main(), old, "public function integer of_bad ();if a then\r\nend function", 0);
    script->currentRoutine = old;
    Show(window.Main(), old, QXWS_DECL_OBJECT_FUNCTION);
    CQXWS_PrototypeView::SetText(pane->returnTypeBox, "long");
    EXPECT_FALSE(pane->ApplyDeclaration());
    EXPECT_TRUE(pane->modified);
    // The typed return type stays in the pane after the failure and the pane still counts as
    // modified, so the input is not lost.
    EXPECT_EQ(CQXWS_PrototypeView::TextOf(pane->returnTypeBox), "long");
    EXPECT_GT(QXCMP_MessageCount(Context()->Compiler), 0u);
    DWORD count = 0;
    WORD* functions = QXVM_GetFunctionList(Table(), window.Main(), 0, 0, &count);
    // A count of one shows that the failed attempt left no second function behind. The function is
    // taken from the list and not through old, so the test does not rely on its index staying the
    // same.
    ASSERT_EQ(count, 1u);
    EXPECT_STREQ(QXVM_FindEvent(Table(), window.Main(), functions[0]), "of_bad");
    EXPECT_STREQ(QXVM_GetRoutineDeclText(Table(), window.Main(), functions[0]), "public function integer of_bad ();if a then\r\nend function");
    QXVM_ContextFree(Table(), functions);
}

TEST_F(DeclarationCheckTest, ChangedArgumentsAskOnceAndNoPutsTheRowsBack) {
    const WORD shown = window.AddFunction(window.Main(), "of_two", "integer", {{"a", "integer", 1}});
    script->currentRoutine = shown;
    Show(window.Main(), shown, QXWS_DECL_OBJECT_FUNCTION);
    // Message boxes are answered from the queued replies, and a problem the responder reports
    // fails the test. The responder is a local object, so it is uninstalled before the test ends.
    qxwin::Responder responder(qxwin::ResponderMode::Strict, [](const std::string& problem) { ADD_FAILURE() << problem; });
    qxwin::InstallResponder(&responder);
    qxwin::ClearShownModals();
    responder.AnswerMessageBox(IDNO);
    pane->SetRowValues(0, 0, "string", "a");
    EXPECT_FALSE(pane->ApplyDeclaration());
    // Answering No restores the whole row from the committed argument, both the integer type and
    // the reference style.
    EXPECT_EQ(Row(0), "reference integer a");
    responder.AnswerMessageBox(IDYES);
    pane->SetRowValues(0, 0, "string", "a");
    EXPECT_TRUE(pane->ApplyDeclaration());
    // Yes also clears askRegenerate. The next change, to long, is therefore applied with no reply
    // queued, and the count of shown boxes stays at two.
    EXPECT_FALSE(pane->askRegenerate);
    pane->SetRowValues(0, 0, "long", "a");
    EXPECT_TRUE(pane->ApplyDeclaration());
    qxwin::InstallResponder(nullptr);
    ASSERT_EQ(qxwin::ShownModals().size(), 2u);
    EXPECT_NE(qxwin::ShownModals()[0].text.find("regenerate all objects that call this function"), std::string::npos);
}

TEST_F(DeclarationCheckTest, ANewEventIsFoundAgainByNameAndARenameRewritesItsScriptHeader) {
    Type("(None)", "ue_a", {{0, "integer", "ai_x"}, {0, "integer", ""}});
    pane->routineMode = QXWS_ROUTINE_EVENT;
    pane->declarationKind = QXWS_DECL_WINDOW_EVENT;
    script->scriptMode = QXWS_MODE_EVENT;
    ASSERT_TRUE(pane->ApplyDeclaration());
    const WORD made = pane->routineIndex;
    ASSERT_NE(made, QXWS_NO_ROUTINE);
    EXPECT_STREQ(QXVM_FindEvent(Table(), window.Main(), made), "ue_a");
    EXPECT_FALSE(pane->newDeclaration);

    // A second event of that name is refused; create is a valid event name.
    const WORD other = window.AddEvent(window.Main(), "ue_other");
    // The pane now points at ue_other, so typing ue_a collides with the event made above. With the
    // index still at made, the name would be the event's own.
    pane->routineIndex = other;
    pane->eventNameAccepted = FALSE;  // as showing another event leaves it
    CQXWS_PrototypeView::SetText(pane->nameField, "ue_a");
    EXPECT_EQ(Checked(), "Duplicate event name.");
    CQXWS_PrototypeView::SetText(pane->nameField, "event");
    EXPECT_EQ(Checked(), "Event name is a reserved word.");

    pane->routineIndex = made;
    QXVM_SetEventScript(Table(), window.Main(), made, "event ue_a;beep(1)\r\nend event", 0);
    CQXWS_PrototypeView::SetText(pane->nameField, "ue_b");
    ASSERT_TRUE(pane->ApplyDeclaration());
    // Unlike a function that is compiled again, a renamed event keeps its index. Only the name in
    // the script header changes, and the body with beep(1) is carried over.
    EXPECT_STREQ(QXVM_FindEvent(Table(), window.Main(), made), "ue_b");
    EXPECT_STREQ(QXVM_GetEventScript(Table(), window.Main(), made), "event ue_b;beep(1)\r\nend event");
}

TEST_F(DeclarationCheckTest, ADescriptorFillsThePaneAndDeclaresTheRoutine) {
    // The buffer holds the block header and room for two entries, all zeroed, of which Count uses
    // one. Both descriptors point into it, so it has to live until the last fill.
    std::vector<BYTE> rows(sizeof(ArgumentBlock) + 2 * sizeof(ArgumentDisplayEntry), 0);
    auto* block = reinterpret_cast<ArgumentBlock*>(rows.data());
    block->Count = 1;
    std::strcpy(block->Entries()[0].Name, "as_text");
    std::strcpy(block->Entries()[0].TypeName, "string");
    block->Entries()[0].Mode = ARGUMENT_MODE_READ_ONLY;
    DeclarationDescriptor function;
    function.Name = "of_pasted";
    // "void" is shown in the pane as "(None)" and compiled as a subroutine, not a function.
    function.ReturnType = "void";
    function.Access = 1;
    function.Arguments = block;
    function.RoutineKind = 2;
    // The pane starts as a new declaration with no name yet, and this does not stop the descriptor
    // from being filled in.
    Type("integer", "", {});
    ASSERT_TRUE(pane->FillFromDescriptor(&function));
    EXPECT_EQ(CQXWS_PrototypeView::TextOf(pane->returnTypeBox), "(None)");
    EXPECT_EQ(Row(0), "readonly string as_text");
    // Filling also applies the declaration: the routine is already in the class, with no separate
    // call to ApplyDeclaration.
    ASSERT_NE(pane->routineIndex, QXWS_NO_ROUTINE);
    EXPECT_STREQ(QXVM_GetRoutineDeclText(Table(), window.Main(), pane->routineIndex),
                 "private subroutine of_pasted (readonly string as_text);\r\nend subroutine");

    // An event mapped to an event id shows its rows and return type disabled.
    DeclarationDescriptor event;
    event.Name = "ue_key";
    event.EventId = "qxe_keydown";
    event.Arguments = block;
    pane->routineMode = QXWS_ROUTINE_EVENT;
    pane->declarationKind = QXWS_DECL_WINDOW_EVENT;
    // The pane still refers to of_pasted from the first fill, so it is set back to a new
    // declaration with no routine before the event goes in.
    pane->newDeclaration = TRUE;
    pane->routineIndex = QXWS_NO_ROUTINE;
    script->scriptMode = QXWS_MODE_EVENT;
    script->currentRoutine = QXWS_NO_ROUTINE;
    ASSERT_TRUE(pane->FillFromDescriptor(&event));
    EXPECT_FALSE(IsWindowEnabled(pane->returnTypeBox));
    EXPECT_FALSE(IsWindowEnabled(pane->rows[0].name));

    // The declaration being left does not pass: nothing is filled.
    Type("foo", "of_bad", {});
    // The type foo is not defined, so the check of the current declaration fails. The fill returns
    // false before touching the fields, and of_bad stays in place.
    EXPECT_FALSE(pane->FillFromDescriptor(&function));
    EXPECT_EQ(CQXWS_PrototypeView::TextOf(pane->nameField), "of_bad");
}

}  // namespace
}  // namespace qxtest
