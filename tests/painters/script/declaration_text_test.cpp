/*
 * Builds declaration texts from a prototype pane and takes them apart again: the argument list,
 * the whole declaration, the body cut from a stored text, and the search for a routine by its
 * prototype. Rows fills the pane's argument block and Declare its committed header fields; Text
 * then builds from that state, so both come before it. Tests that take a stored body or look for a
 * routine also need the pane's routineClass. Texts handed back as char* lie on the context's heap,
 * and the caller frees them there.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "painters/script/declaration_text.h"
#include "tests/painters/script/prototype_view_fixture.h"

namespace {

using qxtest::PrototypeViewTest;

// One argument as a test writes it. In the expected texts pass 0 adds no keyword, 1 adds ref and 2
// adds readonly.
struct DeclaredRow {
    DWORD pass;
    const char* type;
    const char* name;
};

class DeclarationTextTest : public PrototypeViewTest {
protected:
    // Replaces the rows: Count returns to 0 and grows with each row, so an empty vector leaves no
    // arguments. Names and types must fit the entry's arrays, since strcpy is given no size.
    void Rows(const std::vector<DeclaredRow>& rows) {
        ArgumentBlock* block = pane->argumentBlock;
        block->Count = 0;
        for (const DeclaredRow& row : rows) {
            ArgumentDisplayEntry& entry = block->Entries()[block->Count++];
            // Clears what an earlier set of rows left in this slot.
            entry = {};
            std::strcpy(entry.Name, row.name);
            std::strcpy(entry.TypeName, row.type);
            entry.Mode = row.pass;
        }
    }
    // Sets the header only; the rows and routineIndex keep their earlier values.
    void Declare(DWORD kind, DWORD access, const char* returnType, const char* name, const char* throws = "") {
        pane->declarationKind = kind;
        pane->committedAccess = access;
        pane->committedReturnType = returnType;
        pane->committedName = name;
        pane->committedThrows = throws;
    }
    std::string Text(BOOL fromEditor) {
        char* text = QXWS_BuildDeclarationText(pane, fromEditor);
        // Copied before the block is freed. A null result becomes a readable marker, as a
        // std::string must not be built from null.
        std::string copy = text != nullptr ? text : "<null>";
        QXVM_HeapFree(Context()->Heap, text);
        return copy;
    }
};

TEST_F(DeclarationTextTest, TheArgumentListWritesPassTypeAndName) {
    Rows({{0, "integer", "ai_count"}, {1, "string", "as_text"}, {2, "long", "al_id"}});
    EXPECT_EQ(QXWS_ArgumentListText(pane->argumentBlock, false), "integer ai_count, ref string as_text, readonly long al_id");
    // An added row without a name is left out, unless the view fills itself.
    Rows({{0, "integer", "ai_count"}, {0, "long", ""}});
    EXPECT_EQ(QXWS_ArgumentListText(pane->argumentBlock, false), "integer ai_count");
    // The nameless row stays here: its type and the blank before the empty name give the trailing
    // "long ".
    EXPECT_EQ(QXWS_ArgumentListText(pane->argumentBlock, true), "integer ai_count, long ");
    char* text = QXVM_HeapStrDup(Context()->Heap, "f (", 0);
    // The returned pointer replaces the one passed in, and only it is freed. The append writes no
    // closing parenthesis and leaves the nameless row out.
    text = QXWS_AppendArgumentList(pane, text);
    EXPECT_STREQ(text, "f (integer ai_count");
    QXVM_HeapFree(Context()->Heap, text);
}

// Whole declaration texts of object and global functions, with and without a stored body.
TEST_F(DeclarationTextTest, TheDeclarationTextIsHeaderBodyAndEndLine) {
    const WORD count = window.AddFunction(window.Main(), "of_count", "integer", {{"as_name", "string"}}, 1);
    // The stored header says public while the first case declares private, so the expected text
    // proves that the header comes from the pane and only the body from the class.
    ASSERT_TRUE(QXVM_ClassOp2223(Table(), window.Main(), count,
                                 "public function integer of_count (string as_name);return len(as_name)\r\nend function", 0));
    pane->routineClass = window.Main();
    struct Case {
        DWORD kind;
        DWORD access;
        const char* returnType;
        const char* name;
        std::vector<DeclaredRow> rows;
        const char* throws;
        WORD routine;
        const char* text;
    };
    // Access 1 gives private, 2 protected and 7 public. The return type "(NONE)" makes a
    // subroutine with its own end line. Without a routine the body is empty, so the line break
    // follows the semicolon directly.
    const Case cases[] = {
        {QXWS_DECL_OBJECT_FUNCTION, 1, "integer", "of_count", {{0, "string", "as_name"}}, "", count,
         "private function integer of_count (string as_name);return len(as_name)\r\nend function"},
        {QXWS_DECL_GLOBAL_FUNCTION, 0, "(NONE)", "f_log", {{1, "long", "al_x"}}, "ue_error", QXWS_NO_ROUTINE,
         "global subroutine f_log (ref long al_x) throws ue_error;\r\nend subroutine"},
        {QXWS_DECL_GLOBAL_FUNCTION, 0, "long", "f_x", {}, "", QXWS_NO_ROUTINE, "global function long f_x ();\r\nend function"},
        {QXWS_DECL_OBJECT_FUNCTION, 7, "long", "of_y", {}, "ue_a,ue_b", QXWS_NO_ROUTINE,
         "public function long of_y () throws ue_a,ue_b;\r\nend function"},
        {QXWS_DECL_OBJECT_FUNCTION, 2, "string", "of_z", {{2, "blob", "ab_x"}, {0, "integer", ""}}, "", QXWS_NO_ROUTINE,
         "protected function string of_z (readonly blob ab_x);\r\nend function"},
    };
    for (const Case& test : cases) {
        Declare(test.kind, test.access, test.returnType, test.name, test.throws);
        Rows(test.rows);
        pane->routineIndex = test.routine;
        EXPECT_EQ(Text(FALSE), test.text) << test.name;
    }
    // From the editor, the body is the editor's text.
    Declare(QXWS_DECL_GLOBAL_FUNCTION, 0, "long", "f_x");
    Rows({});
    // routineIndex is still QXWS_NO_ROUTINE from the last case, so the body can only come from the
    // editor.
    script->editor->SetText("return 1");
    EXPECT_EQ(Text(TRUE), "global function long f_x ();return 1\r\nend function");
}

// The one body rule of the script view: never outside the text.
TEST_F(DeclarationTextTest, TheBodyOfAStoredRoutineText) {
    struct Case {
        const char* stored;
        const char* body;
    };
    // The first text is cut twice: through the semicolon, and from the line break before the end
    // line.
    const Case cases[] = {
        {"public function integer of_count (string as_name);return len(as_name)\r\nend function", "return len(as_name)"},
        {"", ""},
        {"nonewline", "nonewline"},     // no blank, no header end: the text is its own body
        {"a b;c", "c"},                 // a blank on no closing line cuts nothing
        {"one two three", "one two three"},
        {"f ();\r\nend function", ""},
    };
    for (const Case& test : cases) {
        char* body = QXWS_ExtractRoutineBody(pane, test.stored);
        EXPECT_STREQ(body, test.body) << test.stored;
        QXVM_HeapFree(Context()->Heap, body);
    }
    // A null text still gives an empty string on the heap, freed like the others.
    char* none = QXWS_ExtractRoutineBody(pane, nullptr);
    EXPECT_STREQ(none, "");
    QXVM_HeapFree(Context()->Heap, none);
}

// After a recompile the routine is found again by its formatted prototype; without a match the
// index stays.
TEST_F(DeclarationTextTest, TheRoutineIsFoundAgainByItsPrototype) {
    const WORD first = window.AddFunction(window.Main(), "of_a", "integer", {{"as_x", "string"}});
    const WORD second = window.AddFunction(window.Main(), "of_b", "");
    pane->routineClass = window.Main();
    pane->routineMode = QXWS_ROUTINE_FUNCTION;
    EntryLocation record{};
    record.RoutineNumber = first;
    pane->routineIndex = 0x7000;
    // The record names of_a, yet of_b must be found: the text decides, whatever its case, and an
    // empty return type is spelled (None).
    pane->routinePrototypeText = "OF_B() returns (None)";
    pane->FindRoutineByPrototype(&record);
    EXPECT_EQ(pane->routineIndex, second);
    pane->routinePrototypeText = "of_a(string as_x) returns integer";
    pane->FindRoutineByPrototype(&record);
    EXPECT_EQ(pane->routineIndex, first);
    // Set to a value neither routine has, so that a leftover of the match before cannot pass for
    // an unchanged index.
    pane->routineIndex = 0x7000;
    pane->routinePrototypeText = "of_gone()";
    pane->FindRoutineByPrototype(&record);
    EXPECT_EQ(pane->routineIndex, 0x7000);
}

}  // namespace
