/*
 * Tests the structure view and the structure list as bare views, made by their creators over a
 * test container. The fixtures build on one another: the first gives global structures in a grid,
 * the next serves a function painter so that structures are declared in the group of a window's
 * class, the last adds the list. Tests act through the views' own methods or simulated keys and
 * check the grid, the class table, the logged error messages, the clipboard and the undo manager.
 * Views of one test share its undo manager, so several tests clear it before they judge a step.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "framework/painter/command_groups.h"
#include "framework/painter/command_ids.h"
#include "painters/script/prototype_view.h"
#include "painters/structure/structure_list_view.h"
#include "painters/structure/structure_snapshot.h"
#include "painters/structure/structure_view.h"
#include "framework/painter/navigation_records.h"
#include "platform/qxcmp/compiler.h"
#include "platform/qxdev/undo_manager.h"
#include "platform/qxsys/services_log.h"
#include "platform/win32/headless.h"
#include "tests/painters/script/holding_layout.h"
#include "tests/painters/script/script_view_fixture.h"

namespace {

// Structure views made by the view factory's creator over the test container: kind 1022 (no
// painter service), or kind 1023 when the test serves a function painter.
class StructureView : public qxtest::ScriptViewTest {
protected:
    // The undo manager and the layout are served before a view is made, as the views get their
    // services from this container.
    StructureView() {
        undo = qxtest::ServeUndoAndLayout(container.Get(), &layout);
    }
    // The services the test holds go before the container's own close would release them.
    ~StructureView() override {
        while (!made_.empty()) DiscardView(made_.back());
        container->Close();
    }
    CQXWS_StructureView* MakeView(int width = 400, int height = 300) {
        IQXWS_View* made = nullptr;
        EXPECT_EQ(QXWS_CreateStructureView(container.Get(), &pane, parent, &made), S_OK);
        if (made == nullptr) return nullptr;
        made_.push_back(made);
        RECT place{0, 0, width, height};
        made->SetRect(&place);
        qxwin::Pump();  // the view's first paint shows the grid
        return static_cast<CQXWS_StructureView*>(made);
    }
    void DiscardView(IQXWS_View* view) {
        // Off the list first, so that teardown does not close the view a second time. Close comes
        // before Release, which gives up the reference the creator handed out; the pointer is not
        // to be used afterwards.
        std::erase(made_, view);
        view->Close();
        view->Release();
    }
    // Rows of "TYPE NAME" before the new-member row.
    static void Fill(CQXWS_StructureView* view, const std::vector<std::pair<std::string, std::string>>& members) {
        for (const auto& [type, name] : members) {
            // Inserting before lastRow keeps the new-member row at the end: two members take it
            // from row 1 to row 3. Nothing here sets the modified flag, so a test that depends on
            // the flag sets it itself.
            const LONG row = LONG(SendMessageA(view->gridWindow, QXRSE_GRID_INSERT_ROW, 0, view->lastRow));
            ++view->lastRow;
            QXRSE_SetItemString(view->gridWindow, row, QXWS_STRUCTURE_TYPE_COLUMN, type.c_str());
            QXRSE_SetItemString(view->gridWindow, row, QXWS_STRUCTURE_NAME_COLUMN, name.c_str());
        }
    }
    static std::string Source(CQXWS_StructureView* view, const char* name) {
        // BuildSource hands over a text on the context's heap, so it is copied into the string and
        // then freed on that same heap. Null means that the build was refused, which shows as
        // (failed).
        char* text = view->BuildSource(name);
        std::string source = text != nullptr ? text : "(failed)";
        if (text != nullptr) QXVM_HeapFree(view->context->Heap, text);
        return source;
    }
    static std::string Cell(CQXWS_StructureView* view, LONG row, LONG column) {
        char text[64] = {};
        QXRSE_GetItemString(view->gridWindow, row, column, text, sizeof text, 0, 0);
        return text;
    }
    // The error messages shown on the status line since the log was cleared.
    std::vector<IQXWS_View*> made_;
    CQX_IfacePtr<IQXWS_UndoManager> undo;
    qxtest::HoldingLayout layout;

    std::string UndoText() const {
        IQXVM_String* text = nullptr;
        undo->GetUndoDescription(&text);
        std::string description = QX_TextOf(text);
        if (text != nullptr) text->Release();
        return description;
    }
    static std::vector<std::string> Names(CQXWS_StructureView* view) {
        std::vector<std::string> names;
        // Runs to the row count inclusive, so the new-member row's empty name is part of the
        // result; the expected lists end with it where that row is last.
        for (LONG row = 1; row <= view->RowCount(); ++row) names.push_back(Cell(view, row, QXWS_STRUCTURE_NAME_COLUMN));
        return names;
    }
    static void Select(CQXWS_StructureView* view, std::initializer_list<LONG> rows) {
        view->ClearRowSelection();
        // The rows are selected by messages straight to the grid, so the view has to work out its
        // selection range again afterwards.
        for (LONG row : rows) SendMessageA(view->gridWindow, QXRSE_GRID_SELECT_ROW, 1, row);
        view->UpdateSelectionRange();
    }
    // The edit group's states the view reports, in their order.
    static std::vector<std::pair<LONG, LONG>> EditStates(CQXWS_View* view) {
        // The view fills two parallel arrays, command ids and their states. In the tests state 1
        // is an available command and 2 a disabled one.
        CommandStateList list{};
        view->GetEditCommandStates(&list);
        std::vector<std::pair<LONG, LONG>> shown;
        for (LONG i = 0; i < list.count; ++i) shown.emplace_back(list.id[i], list.state[i]);
        return shown;
    }
    static HGLOBAL Block(const std::string& bytes) {
        // The clipboard takes movable memory, hence the flag. The bytes go in as they are, with no
        // terminating zero added. A block that SetClipboardData accepts belongs to the system; one
        // passed to PasteRows stays with the test, which frees it.
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
        std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
        GlobalUnlock(block);
        return block;
    }

    static std::vector<std::string> Errors() {
        std::vector<std::string> errors;
        // rfind with position 0 tests whether the line starts with the prefix, and the prefix is
        // 16 characters long, so substr(16) leaves the bare message. The log keeps its lines until
        // it is cleared, so tests clear it just before the call they judge.
        for (const std::string& line : qxsys::ServiceLog())
            if (line.rfind("status (error): ", 0) == 0) errors.push_back(line.substr(16));
        return errors;
    }
};

TEST_F(StructureView, ANewViewHasOneNewMemberRowWithTheCurrentCellOnItsName) {
    CQXWS_StructureView* view = MakeView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->kind, QXWS_STRUCTURE_GLOBAL);
    EXPECT_EQ(SendMessageA(view->gridWindow, QXRSE_GRID_ROW_COUNT, 0, 0), 1);
    EXPECT_EQ(view->lastRow, 1);
    EXPECT_EQ(Cell(view, 1, QXWS_STRUCTURE_MARKER_COLUMN), QXWS_STRUCTURE_MARKER);
    LONG row = 0, column = 0;
    QXRSE_GetCurrentCell(view->gridWindow, &row, &column);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, QXWS_STRUCTURE_NAME_COLUMN);
    EXPECT_EQ(pane.caption, "(Untitled)");
    EXPECT_EQ(view->modified, 0u);
}

TEST_F(StructureView, ColumnWidthsFollowTheClientWidth) {
    CQXWS_StructureView* view = MakeView();
    const int h = view->gridMetrics.tmHeight;
    struct Case {
        int extra;
        int type, name;
    };
    RECT outer{}, client{};
    GetWindowRect(view->gridWindow, &outer);
    GetClientRect(view->gridWindow, &client);
    const int frame = (outer.right - outer.left) - client.right;  // the vertical scroll bar
    // With h as the text height, a client width of 14 * h gives the type 4 * h - 3 and the name 8
    // * h - 3. With 5 pixels less the widths stay the same, and of 4 pixels more the type gets 1
    // and the name 3. The frame is added because the width passed in is the outer one.
    for (Case c : {Case{-5, 4 * h - 3, 8 * h - 3}, Case{0, 4 * h - 3, 8 * h - 3}, Case{4, 4 * h - 2, 8 * h}}) {
        view->SetColumnWidths(14 * h + c.extra + frame, 200);
        char* text = QXRSE_Describe(view->gridWindow, "var_row.width\tvar_type.width\tvar_name.width");
        EXPECT_EQ(std::string(text), std::to_string(2 * h - 3) + "\n" + std::to_string(c.type) + "\n" + std::to_string(c.name)) << c.extra;
        QXRSE_FreeText(view->gridWindow, text);
    }
}

TEST_F(StructureView, SourceTextsOfBothKinds) {
    CQXWS_StructureView* view = MakeView();
    Fill(view, {{"long", "x"}, {"decimal{2}", "price"}});
    EXPECT_EQ(Source(view, "s_point"), "global type s_point from structure\r\n\tlong\t\tx\r\n\tdecimal{2}\t\tprice\r\nend type\r\n");
    // BuildSource looks at the kind when it is called, so the same rows now start with type
    // instead of global type.
    view->kind = QXWS_STRUCTURE_OBJECT;
    EXPECT_EQ(Source(view, "s_point"), "type s_point from structure\r\n\tlong\t\tx\r\n\tdecimal{2}\t\tprice\r\nend type\r\n");
}

TEST_F(StructureView, OnlyTheNewMemberRowGivesHeaderAndFooterAndFailsValidation) {
    CQXWS_StructureView* view = MakeView();
    EXPECT_EQ(Source(view, "s"), "global type s from structure\r\nend type\r\n");
    // Without a structure name ValidateMembers shows no message, so the name is needed for the
    // error to appear.
    view->structName = "s";
    qxsys::ClearServiceLog();
    EXPECT_FALSE(view->ValidateMembers());
    EXPECT_EQ(Errors(), (std::vector<std::string>{"All structures require at least one variable."}));
}

TEST_F(StructureView, MemberTypesByTheDecimalRuleAndAbbreviations) {
    struct Case {
        const char* type;
        const char* written;  // null: the build fails with 51075
    };
    // A bare abbreviation gets its full name and, for a decimal, 0 places: DEC becomes decimal{0},
    // int becomes integer. An accepted type with braces keeps its letters and spacing. Refused are
    // 19 and -1, which lie outside 0 to 18, but also 05, 123, empty braces and unclosed ones;
    // decimal{x} is passed on as written.
    const Case cases[] = {
        {"DEC", "decimal{0}"},       {"Decimal{12}", "Decimal{12}"}, {"decimal {2}", "decimal {2}"},
        {"decimal{x}", "decimal{x}"}, {"decimalx", "decimalx"},       {"int", "integer"},
        {"decimal{19}", nullptr},    {"decimal{-1}", nullptr},       {"decimal{}", nullptr},
        {"decimal{123}", nullptr},   {"decimal{05}", nullptr},       {"decimal{", nullptr},
        {"decimal{ ", nullptr},
    };
    for (const Case& c : cases) {
        CQXWS_StructureView* view = MakeView();
        Fill(view, {{c.type, "m"}});
        qxsys::ClearServiceLog();
        const std::string source = Source(view, "s");
        if (c.written == nullptr) {
            EXPECT_EQ(source, "(failed)") << c.type;
            EXPECT_EQ(Errors(), (std::vector<std::string>{"Decimal positions must be between 0 and 18."})) << c.type;
        } else {
            EXPECT_EQ(source, std::string("global type s from structure\r\n\t") + c.written + "\t\tm\r\nend type\r\n") << c.type;
        }
        DiscardView(view);
    }
}

TEST_F(StructureView, MemberNamesByTheCharacterTable) {
    struct Case {
        const char* name;
        bool valid;
    };
    const Case cases[] = {{"a-b", true},  {"x1", true},   {"_x", true},   {"$x", true},   {"arr[1,2]", true},
                          {"arr[1, a]", true}, {"x  ", true}, {"1x", false}, {"-x", false}, {"@x", false},
                          {"a.b", false}, {"a b", false}, {"arr[1", false}};
    for (const Case& c : cases) {
        LONG brackets = 0, bad = 0;
        // The call gets the whole name and an index, since the verdict on a character depends on
        // its place: spaces may end a name or stand within brackets, but not split it, as in "a
        // b". The bracket count is carried from call to call and must be back at 0 after the last
        // one, which is how a bracket left open, as in arr[1, can be told.
        for (int i = 0; c.name[i] != '\0'; ++i) bad |= QXWS_CheckNameChar(c.name, i, i == 0, &brackets);
        EXPECT_EQ(bad == 0 && brackets == 0, c.valid) << c.name;
    }
}

TEST_F(StructureView, ValidationFailuresInTheirOrder) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> members;
        const char* message;  // null: valid
        LONG currentRow;
    };
    // Two names that differ in letter case, x and X, are separate members, but a member's name is
    // compared with the structure's in any case, so S_POINT clashes with s_point. Rows without a
    // type or without a name are passed over: in the last case z alone counts. A currentRow of 0
    // means that the row is not checked.
    const Case cases[] = {
        {{{"long", "x"}, {"long", "X"}}, nullptr, 0},
        {{{"long", "x"}, {"string", "x"}}, "Duplicate variable name.", 2},
        {{{"long", "S_POINT"}}, "The variable name cannot be the same as the structure name.", 0},
        {{{"s_point", "y"}}, "The variable type cannot be that of the structure.", 0},
        {{{"", "y"}, {"long", ""}, {"long", "z"}}, nullptr, 0},
    };
    for (const Case& c : cases) {
        CQXWS_StructureView* view = MakeView();
        Fill(view, c.members);
        view->structName = "s_point";
        qxsys::ClearServiceLog();
        EXPECT_EQ(view->ValidateMembers() != FALSE, c.message == nullptr) << (c.message ? c.message : "valid");
        EXPECT_EQ(Errors(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
        if (c.currentRow != 0) {
            LONG row = 0, column = 0;
            QXRSE_GetCurrentCell(view->gridWindow, &row, &column);
            EXPECT_EQ(row, c.currentRow);
        }
        // Without a structure name nothing is shown.
        view->structName.clear();
        qxsys::ClearServiceLog();
        view->ValidateMembers();
        EXPECT_TRUE(Errors().empty());
        DiscardView(view);
    }
}

TEST_F(StructureView, TypingANameIntoTheNewMemberRowMakesTheNextOne) {
    CQXWS_StructureView* view = MakeView();
    // Keys go to the focused window, so the grid needs the focus first; Tab then leaves the cell
    // and so commits the typed name.
    SetFocus(view->gridWindow);
    QXRSE_SetCurrentCell(view->gridWindow, 1, QXWS_STRUCTURE_NAME_COLUMN);
    qxwin::TypeText("count");
    qxwin::PressKey(VK_TAB);
    qxwin::Pump();
    // The row typed into becomes a member with the default type string and loses its marker, and a
    // fresh new-member row follows it as row 2.
    EXPECT_EQ(view->lastRow, 2);
    EXPECT_EQ(Cell(view, 1, QXWS_STRUCTURE_TYPE_COLUMN), "string");
    EXPECT_EQ(Cell(view, 1, QXWS_STRUCTURE_MARKER_COLUMN), "");
    EXPECT_EQ(Cell(view, 2, QXWS_STRUCTURE_TYPE_COLUMN), "string");
    EXPECT_EQ(Cell(view, 2, QXWS_STRUCTURE_MARKER_COLUMN), QXWS_STRUCTURE_MARKER);
    EXPECT_EQ(view->modified, 1u);
}

}  // namespace

namespace {

TEST_F(StructureView, AnItemChangeIsOneUndoableStepAndAChangeBackIsNone) {
    CQXWS_StructureView* view = MakeView();
    Fill(view, {{"long", "a"}});
    SetFocus(view->gridWindow);
    QXRSE_SetCurrentCell(view->gridWindow, 1, QXWS_STRUCTURE_NAME_COLUMN);
    // The typing replaces the cell's text: a becomes z, then nothing, then a again. Since the
    // value on leaving the cell is the value it began with, no step is recorded.
    qxwin::TypeText("z");
    qxwin::PressKey(VK_BACK);
    qxwin::TypeText("a");
    qxwin::PressKey(VK_DOWN);
    qxwin::Pump();
    BOOL canUndo = TRUE;
    undo->CanUndo(&canUndo);
    EXPECT_FALSE(canUndo);
    QXRSE_SetCurrentCell(view->gridWindow, 1, QXWS_STRUCTURE_NAME_COLUMN);
    qxwin::TypeText("b");
    qxwin::PressKey(VK_DOWN);
    qxwin::Pump();
    EXPECT_EQ(UndoText(), "Data Item Change");
    EXPECT_EQ(undo->Undo(), S_OK);
    EXPECT_EQ(Cell(view, 1, QXWS_STRUCTURE_NAME_COLUMN), "a");
    EXPECT_EQ(undo->Redo(), S_OK);
    EXPECT_EQ(Cell(view, 1, QXWS_STRUCTURE_NAME_COLUMN), "b");
    // Once the layout no longer holds the view, the unit fails and changes nothing.
    layout.holding = false;
    EXPECT_EQ(undo->Undo(), E_FAIL);
    EXPECT_EQ(Cell(view, 1, QXWS_STRUCTURE_NAME_COLUMN), "b");
}

TEST_F(StructureView, SelectedRowsAreCopiedAsMemberLines) {
    CQXWS_StructureView* view = MakeView();
    Fill(view, {{"string", "name"}, {"int", ""}, {"long", "count"}});
    EXPECT_EQ(view->CopySelectedRows(), nullptr);
    Select(view, {1, 2, 3});
    HGLOBAL block = view->CopySelectedRows();
    ASSERT_NE(block, nullptr);
    const std::string expected = "\tstring\t\tname\r\n\tlong\t\tcount\r\n";
    // Two lines remain, 15 and 14 characters long, as the row without a name is left out; the
    // block holds those 29 and a terminating zero.
    EXPECT_EQ(GlobalSize(block), expected.size() + 1);
    EXPECT_EQ(std::string(static_cast<const char*>(GlobalLock(block))), expected);
    GlobalUnlock(block);
    GlobalFree(block);
}

TEST_F(StructureView, PastedLinesBecomeRowsBeforeTheGivenOne) {
    struct Case {
        const char* text;
        std::vector<std::string> names;  // then the new-member row's empty name
    };
    // A line counts once it is ended by CR LF, so the y of the first text is dropped; in the
    // second, nothing from q on becomes a row. The third text has no leading tab: its first field
    // is the type and its last the name, and the {2} between them does not reach the type cell.
    const Case cases[] = {
        {"\tlong\t\tx\r\n\tlong\t\ty", {"x", ""}},
        {"\tlong\t\tx\r\nq\n\tlong\t\ty\r\n", {"x", ""}},
        {"decimal\t{2}\tprice\r\n", {"price", ""}},
        {"\tlong\t\tx\r\n\tstring\t\ty\r\n", {"x", "y", ""}},
    };
    for (const Case& c : cases) {
        CQXWS_StructureView* view = MakeView();
        HGLOBAL block = Block(c.text);
        // The result is the number of rows inserted before row 1, the new-member row of an empty
        // view. The names list also holds that row's empty name, hence the 1 taken off.
        EXPECT_EQ(view->PasteRows(block, 1), LONG(c.names.size() - 1)) << c.text;
        GlobalFree(block);
        EXPECT_EQ(Names(view), c.names) << c.text;
        EXPECT_EQ(view->lastRow, view->RowCount()) << c.text;
        if (std::string(c.text).rfind("decimal", 0) == 0) {
            EXPECT_EQ(Cell(view, 1, QXWS_STRUCTURE_TYPE_COLUMN), "decimal");
        }
        DiscardView(view);
    }
}

TEST_F(StructureView, DraggedRowsMoveBeforeTheDropRowAndOneUndoPutsThemBack) {
    CQXWS_StructureView* view = MakeView();
    Fill(view, {{"long", "a"}, {"long", "b"}, {"long", "c"}, {"long", "d"}});
    const std::vector<std::string> before = Names(view);
    // Dropped strictly inside the selection: nothing moves.
    Select(view, {1, 2, 3});
    // mouseMode 2 and dragRow put the view in the middle of a drag without mouse messages;
    // releasing the button then carries out the drop. Row 2 lies within rows 1 to 3.
    view->mouseMode = 2;
    view->dragRow = 2;
    view->OnButtonReleased();
    EXPECT_EQ(Names(view), before);
    // Dropped below it: the rows go before the drop row, the new-member row with them.
    Select(view, {1, 2});
    // Rows 1 and 2 go before row 4: a b c d becomes c a b d, and the row dropped on keeps its
    // place.
    view->mouseMode = 2;
    view->dragRow = 4;
    view->OnButtonReleased();
    EXPECT_EQ(Names(view), (std::vector<std::string>{"c", "a", "b", "d", ""}));
    EXPECT_EQ(UndoText(), "Data Drag");
    EXPECT_EQ(undo->Undo(), S_OK);
    EXPECT_EQ(Names(view), before);
    // Rows 4 and 5 are d and the new-member row. Moved before row 1 they become rows 1 and 2, so
    // lastRow must follow to 2 although members now come after it: the new-member row need not be
    // the last row.
    Select(view, {4, 5});
    view->mouseMode = 2;
    view->dragRow = 1;
    view->OnButtonReleased();
    EXPECT_EQ(Names(view), (std::vector<std::string>{"d", "", "a", "b", "c"}));
    EXPECT_EQ(view->lastRow, 2);
    EXPECT_EQ(Cell(view, 2, QXWS_STRUCTURE_MARKER_COLUMN), QXWS_STRUCTURE_MARKER);
}

TEST_F(StructureView, ShiftClickWithoutAPlainClickSelectsNothingAndCtrlClickToggles) {
    CQXWS_StructureView* view = MakeView();
    Fill(view, {{"long", "a"}, {"long", "b"}, {"long", "c"}});
    auto pressMarker = [&](LONG row, UINT key) {
        // PressMarker goes by the state of the modifier keys, so the key is held down around the
        // call; 0 stands for no key.
        if (key != 0) qxwin::KeyDown(key);
        view->PressMarker(row);
        if (key != 0) qxwin::KeyUp(key);
    };
    auto selected = [&] {
        std::vector<LONG> rows;
        // Asks for the next selected row after the one given, from 0 at the start until the answer
        // is 0; rows count from 1, so 0 cannot be a row.
        for (LONG row = 0; (row = LONG(SendMessageA(view->gridWindow, QXRSE_GRID_NEXT_SELECTED, 0, row))) != 0;) rows.push_back(row);
        return rows;
    };
    // Shift extends from the row of an earlier plain click. There has been none yet, so nothing is
    // selected; after a plain click on row 1 the same press gives rows 1 to 3.
    pressMarker(3, VK_SHIFT);
    EXPECT_TRUE(selected().empty());
    pressMarker(1, 0);
    pressMarker(3, VK_SHIFT);
    EXPECT_EQ(selected(), (std::vector<LONG>{1, 2, 3}));
    pressMarker(2, VK_CONTROL);
    EXPECT_EQ(selected(), (std::vector<LONG>{1, 3}));
    pressMarker(2, VK_CONTROL);
    EXPECT_EQ(selected(), (std::vector<LONG>{1, 2, 3}));
}

}  // namespace

namespace {

// A structure of the class table compiled from its text, then opened into the view.
TEST_F(StructureView, AStoredStructureOpensByTheTypeTextRule) {
    ClassTableRecord* table = Context()->ClassTable;
    const WORD group = QXVM_ClassOp2067(table, "s.qxl", "s_shown", QXVM_CLASS_STRUCTURE);
    const TypeId id = QXVM_ClassOp2024(table, group, "s_shown", QXVM_CLASS_STRUCTURE, QXVM_CLASS_NONE);
    // The compiler reads through a callback that gets no argument, and the lambda captures
    // nothing, so the text pointer has to be static. Each call returns the next character, and the
    // terminating zero marks the end.
    static const char* g_text = nullptr;
    g_text = "global type s_shown from structure\r\n\tBlob\t\tplain\r\n\tblob{20}\t\tsized\r\n"
             "\tDECIMAL{4}\t\tamount\r\n\tlong\t\tcounts[]\r\n\tinteger\t\tdays[7]\r\n\tstring\t\tnames[1 to 5]\r\nend type\r\n";
    ASSERT_NE(QXCMP_CompileText(Context()->Compiler, id, [] { return *g_text++; }), 0);
    QXCMP_ResetErrors(Context()->Compiler);
    CQXWS_StructureView* view = MakeView();
    EXPECT_EQ(view->OpenStructure(id, "s.qxl"), 1);
    // Array bounds belong to the name column as they were written, while the type column holds the
    // element's type.
    EXPECT_EQ(Names(view), (std::vector<std::string>{"plain", "sized", "amount", "counts[]", "days[7]", "names[1 to 5]", ""}));
    std::vector<std::string> types;
    for (LONG row = 1; row < view->RowCount(); ++row) types.push_back(Cell(view, row, QXWS_STRUCTURE_TYPE_COLUMN));
    // Blob and DECIMAL keep their letters, and a decimal's places are set off by spaces, whereas
    // the size in blob{20} is not.
    EXPECT_EQ(types, (std::vector<std::string>{"Blob", "blob{20}", "DECIMAL { 4 }", "long", "integer", "string"}));
    EXPECT_EQ(view->structName, "s_shown");
    EXPECT_EQ(pane.caption, "s_shown");
    EXPECT_EQ(view->lastRow, 7);
}

TEST_F(StructureView, AClassWithoutMembersOpensWithTheNewMemberRow) {
    ClassTableRecord* table = Context()->ClassTable;
    // Nothing is compiled into this class, so it has no members. OpenStructure answers 0 for it,
    // yet leaves the view ready for a first member, with the current cell on its name.
    const WORD group = QXVM_ClassOp2067(table, "s.qxl", "s_empty", QXVM_CLASS_STRUCTURE);
    const TypeId id = QXVM_ClassOp2024(table, group, "s_empty", QXVM_CLASS_STRUCTURE, QXVM_CLASS_NONE);
    CQXWS_StructureView* view = MakeView();
    EXPECT_EQ(view->OpenStructure(id, "s.qxl"), 0);
    EXPECT_EQ(view->RowCount(), 1);
    EXPECT_EQ(Cell(view, 1, QXWS_STRUCTURE_MARKER_COLUMN), QXWS_STRUCTURE_MARKER);
    LONG row = 0, column = 0;
    QXRSE_GetCurrentCell(view->gridWindow, &row, &column);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, QXWS_STRUCTURE_NAME_COLUMN);
}

}  // namespace

namespace {

// Views of kind 1023 in the function painter of a window w_main's group.
class ObjectStructureView : public StructureView {
protected:
    // The base fixture has already served the undo manager and the layout. The owner class has to
    // exist and be set in the function painter before a view is made, because the view's kind and
    // owner come from that painter.
    ObjectStructureView() {
        ClassTableRecord* table = Context()->ClassTable;
        group = QXVM_ClassOp2067(table, "w.qxl", "w_main", QXVM_CLASS_WINDOW);
        owner = QXVM_ClassOp2024(table, group, "w_main", QXVM_CLASS_WINDOW, QXVM_CLASS_NONE);
        functionPainter.classId = owner;
        ServeFunctionPainter();
    }
    // A view whose grid holds the members and whose name field the name.
    CQXWS_StructureView* Named(const std::string& name, const std::vector<std::pair<std::string, std::string>>& members) {
        CQXWS_StructureView* view = MakeView();
        Fill(view, members);
        // This only fills the field. Nothing is declared until a test commits the name or calls
        // DeclareObjectStructure.
        view->SetNameField(name);
        return view;
    }
    // Searches the window's group afresh at each call, so a test sees a class appear or go; a name
    // without a class gives the none class.
    TypeId Declared(const char* name) { return QXVM_FindClassInGroup(Context()->ClassTable, group, name); }

    WORD group = 0;
    TypeId owner = 0;
};

TEST_F(ObjectStructureView, NamesTheDeclarationRefuses) {
    struct Case {
        const char* name;
        const char* message;
    };
    // The three names fail at different checks: the owner's own name, a name that begins with a
    // digit, and no name at all. The member is valid, so it is the name that is refused.
    for (Case c : {Case{"w_main", "Structure name cannot be the same as its parent object."},
                   Case{"1abc", "Structure name is not a valid name."}, Case{"", "The structure requires a name."}}) {
        CQXWS_StructureView* view = Named(c.name, {{"long", "x"}});
        ASSERT_EQ(view->kind, QXWS_STRUCTURE_OBJECT);
        view->ApplyNameField();
        view->structName = c.name;
        qxsys::ClearServiceLog();
        EXPECT_EQ(view->DeclareObjectStructure(1), 0) << c.name;
        EXPECT_EQ(Errors(), std::vector<std::string>{c.message}) << c.name;
        DiscardView(view);
    }
}

TEST_F(ObjectStructureView, ADeclaredStructureCompilesIntoTheWindowsGroup) {
    CQXWS_StructureView* view = Named("s_point", {{"long", "x"}, {"decimal{2}", "price"}});
    view->CommitNameField();
    const TypeId id = Declared("s_point");
    ASSERT_FALSE(QXVM_IsNoneClass(id));
    EXPECT_EQ(view->isNew, 0u);
    DWORD count = 0;
    // The table hands out an array of the members, which the caller gives back with
    // QXVM_ContextFree.
    VariableRecord* members = QXVM_GetStructMembers(Context()->ClassTable, id, &count);
    ASSERT_EQ(count, 2u);
    EXPECT_STREQ(members[1].TypeName, "decimal");
    // The places of a decimal are held in five bits above bit 0 of Flags: for 2 those bits
    // contribute 4, and 4 >> 1 is 2. The type name itself is plain decimal.
    EXPECT_EQ((members[1].Flags >> 1) & 31, 2);
    QXVM_ContextFree(Context()->ClassTable, members);
    EXPECT_EQ(pane.caption, "s_point");
}

TEST_F(ObjectStructureView, ASecondStructureOfTheNameAsksToReplaceAndNoIsRemembered) {
    Named("s_point", {{"long", "x"}})->CommitNameField();
    CQXWS_StructureView* second = Named("s_point", {{"string", "y"}});
    qxwin::Responder responder(qxwin::ResponderMode::Strict, [](const std::string& problem) { ADD_FAILURE() << problem; });
    responder.AnswerMessageBox(IDNO);
    qxwin::InstallResponder(&responder);
    qxwin::ClearShownModals();
    second->CommitNameField();
    EXPECT_EQ(second->replaceDeclined, 1u);
    // The No is kept in replaceDeclined, so this second attempt is refused without asking; one
    // answer was queued and one modal is counted below.
    EXPECT_EQ(second->DeclareObjectStructure(1), 0);
    qxwin::InstallResponder(nullptr);
    ASSERT_EQ(qxwin::ShownModals().size(), 1u);
    EXPECT_EQ(qxwin::ShownModals()[0].text, "Replace existing s_point?");
    EXPECT_EQ(qxwin::ShownModals()[0].style, UINT(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
    DWORD count = 0;
    VariableRecord* members = QXVM_GetStructMembers(Context()->ClassTable, Declared("s_point"), &count);
    ASSERT_EQ(count, 1u);
    EXPECT_STREQ(members[0].Name, "x");
    QXVM_ContextFree(Context()->ClassTable, members);
}

// A rename is a declaration of the new name followed by the removal of the old class. In that
// order a refused name, here the owner's w_main, costs nothing: s_a is still declared.
TEST_F(ObjectStructureView, ARenameDeclaresTheNewNameBeforeTheOldGoes) {
    CQXWS_StructureView* view = Named("s_a", {{"long", "x"}});
    view->CommitNameField();
    ASSERT_FALSE(QXVM_IsNoneClass(Declared("s_a")));
    // A name the declaration refuses keeps the declared structure.
    view->SetNameField("w_main");
    view->CommitNameField();
    EXPECT_FALSE(QXVM_IsNoneClass(Declared("s_a")));
    view->SetNameField("s_b");
    view->CommitNameField();
    EXPECT_FALSE(QXVM_IsNoneClass(Declared("s_b")));
    EXPECT_TRUE(QXVM_IsNoneClass(Declared("s_a")));
    EXPECT_EQ(UndoText(), "Structure Name Change");
}

TEST_F(ObjectStructureView, TabInTheNameFieldGoesToTheFirstTypeAndShiftTabNowhere) {
    CQXWS_StructureView* view = Named("", {{"long", "x"}});
    SetFocus(view->nameEdit);
    // The field comes first, so Shift+Tab has nothing to go back to and the focus stays; Tab goes
    // on to the type of row 1, not to the name cell, where a new view's current cell is.
    qxwin::KeyDown(VK_SHIFT);
    qxwin::PressKey(VK_TAB);
    qxwin::KeyUp(VK_SHIFT);
    EXPECT_EQ(GetFocus(), view->nameEdit);
    qxwin::PressKey(VK_TAB);
    LONG row = 0, column = 0;
    QXRSE_GetCurrentCell(view->gridWindow, &row, &column);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, QXWS_STRUCTURE_TYPE_COLUMN);
    EXPECT_NE(GetFocus(), view->nameEdit);
}

// The name field's own notifications are not the grid's: taking the focus (whose EN_SETFOCUS has
// the code of the grid's first change) leaves an untitled view unmodified, so that opening a
// structure from the list is not held up by a declaration of nothing.
TEST_F(ObjectStructureView, FocusingTheNameFieldChangesNothing) {
    CQXWS_StructureView* view = MakeView();
    view->modified = 0;
    // The focus goes to the grid first, so that the next call really moves it and the name field
    // gets its EN_SETFOCUS.
    SetFocus(view->gridWindow);
    SetFocus(view->nameEdit);
    qxwin::Pump();
    EXPECT_EQ(view->modified, 0u);
    EXPECT_TRUE(view->SaveShownBeforeLeaving());
}

}  // namespace

namespace {

void EmptyTheClipboard(HWND owner) {
    // EmptyClipboard needs the clipboard open and makes the window that opened it the owner. It
    // has to be closed again, or the view's own copy and paste could not open it.
    OpenClipboard(owner);
    EmptyClipboard();
    CloseClipboard();
}

// Insert Row moves the new-member row to the current row as one "Data Insert Row" step; on the
// new-member row itself, or the row after it, no row is inserted and nothing is recorded.
TEST_F(StructureView, InsertRowMovesTheNewMemberRowToTheCurrentRow) {
    struct Case {
        const char* name;
        LONG current;
        bool extraRow;
        std::vector<std::string> names;
        LONG newMemberRow;
        const char* undo;
    };
    // Five members put the new-member row at 6. On row 3 it is moved, not added to, so there are
    // still six rows; in the other two cases the rows stay as they were and the empty undo text
    // shows that no step was recorded.
    const Case cases[] = {
        {"on the new-member row", 6, false, {"a", "b", "c", "d", "e", ""}, 6, ""},
        {"on row 3", 3, false, {"a", "b", "", "c", "d", "e"}, 3, "Data Insert Row"},
        {"on the row after the new-member row", 7, true, {"a", "b", "c", "d", "e", "", ""}, 6, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The undo manager outlives the view of the case before, whose step could otherwise be
        // found here.
        undo->Clear();
        CQXWS_StructureView* view = MakeView();
        Fill(view, {{"long", "a"}, {"long", "b"}, {"long", "c"}, {"long", "d"}, {"long", "e"}});
        // Row 0 appends after the last row, which gives an empty row 7 beyond the new-member row
        // at 6.
        if (c.extraRow) SendMessageA(view->gridWindow, QXRSE_GRID_INSERT_ROW, 0, 0);
        view->modified = 0;
        QXRSE_SetCurrentCell(view->gridWindow, c.current, QXWS_STRUCTURE_NAME_COLUMN);
        EXPECT_TRUE(view->ExecEditCommand(QXWS_CMD_INSERT_ROW));
        EXPECT_EQ(Names(view), c.names);
        EXPECT_EQ(view->lastRow, c.newMemberRow);
        for (LONG row = 1; row <= view->RowCount(); ++row)
            EXPECT_EQ(Cell(view, row, QXWS_STRUCTURE_MARKER_COLUMN), row == c.newMemberRow ? QXWS_STRUCTURE_MARKER : "") << row;
        EXPECT_EQ(view->modified, 1u);
        EXPECT_EQ(UndoText(), c.undo);
        DiscardView(view);
    }
}

// Deleting selected rows that include the new-member row leaves a fresh one at the end; the
// rows go onto the clipboard.
TEST_F(StructureView, DeletingTheNewMemberRowWithOthersLeavesAFreshOne) {
    CQXWS_StructureView* view = MakeView();
    Fill(view, {{"long", "a"}, {"long", "b"}, {"long", "c"}});
    // Row 4 is the new-member row behind a, b and c. It is deleted along with b, so the view has
    // to make another as row 3 and set lastRow to it.
    Select(view, {2, 4});
    EXPECT_TRUE(view->ExecEditCommand(QXWS_CMD_DELETE));
    EXPECT_EQ(Names(view), (std::vector<std::string>{"a", "c", ""}));
    EXPECT_EQ(view->lastRow, 3);
    EXPECT_EQ(Cell(view, 3, QXWS_STRUCTURE_MARKER_COLUMN), QXWS_STRUCTURE_MARKER);
    EXPECT_TRUE(IsClipboardFormatAvailable(QXWS_StructureClipFormat));
}

// After Copy of cell text, Paste pastes text even when the clipboard then holds several lines.
TEST_F(StructureView, PasteAfterACopyOfCellTextPastesText) {
    CQXWS_StructureView* view = MakeView();
    Fill(view, {{"long", "a"}, {"long", "b"}});
    QXRSE_SetCurrentCell(view->gridWindow, 1, QXWS_STRUCTURE_NAME_COLUMN);
    HWND edit = reinterpret_cast<HWND>(SendMessageA(view->gridWindow, QXRSE_GRID_EDIT_WINDOW, 0, 0));
    ASSERT_NE(edit, nullptr);
    // Selecting the text in the cell's edit window is what makes Copy take text, as no row is
    // selected.
    SendMessageA(edit, EM_SETSEL, 0, -1);
    EXPECT_TRUE(view->ExecEditCommand(QXWS_CMD_COPY));
    OpenClipboard(view->window);
    EmptyClipboard();
    // Two whole member lines, which could be pasted as rows in another state. sizeof counts the
    // terminating zero, which CF_TEXT needs.
    const char lines[] = "\tlong\t\tx\r\n\tlong\t\ty\r\n";
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof lines);
    std::memcpy(GlobalLock(block), lines, sizeof lines);
    GlobalUnlock(block);
    SetClipboardData(CF_TEXT, block);
    CloseClipboard();
    EXPECT_TRUE(view->ExecEditCommand(QXWS_CMD_PASTE));
    EXPECT_EQ(view->RowCount(), 3);
    EXPECT_EQ(view->lastAction, 9u);
}

// The edit group's states in their order, without and with a selected row; Delete Structure is
// disabled for a global structure.
TEST_F(StructureView, EditCommandStatesInTheirOrder) {
    CQXWS_StructureView* view = MakeView();
    Fill(view, {{"long", "a"}});
    // Paste depends on the clipboard, which other tests may have filled; emptied, it keeps Paste
    // at 2 in both lists.
    EmptyTheClipboard(view->window);
    auto states = [&]() { return EditStates(view); };
    using States = std::vector<std::pair<LONG, LONG>>;
    EXPECT_EQ(states(),
              (States{{QXWS_CMD_INSERT_ROW, 1}, {QXWS_CMD_PRINT_STRUCTURE, 1}, {QXWS_CMD_PASTE, 2}, {40244, 2},
                      {QXWS_CMD_CUT, 2}, {40236, 2}, {QXWS_CMD_COPY, 2}, {40235, 2}, {QXWS_CMD_DELETE, 2},
                      {40233, 2}, {QXWS_CMD_DELETE_STRUCTURE, 2}}));
    Select(view, {1});
    EXPECT_EQ(states(),
              (States{{QXWS_CMD_INSERT_ROW, 1}, {QXWS_CMD_PRINT_STRUCTURE, 1}, {QXWS_CMD_PASTE, 2}, {40244, 2},
                      {QXWS_CMD_CUT, 1}, {40236, 1}, {QXWS_CMD_COPY, 1}, {40235, 1}, {QXWS_CMD_DELETE, 1},
                      {40233, 1}, {QXWS_CMD_DELETE_STRUCTURE, 2}}));
}

// A structure not yet declared in its object cannot be deleted as a structure.
TEST_F(ObjectStructureView, DeleteStructureWaitsForADeclaredStructure) {
    CQXWS_StructureView* view = Named("s_a", {{"long", "x"}});
    CommandStateList list{};
    view->GetEditCommandStates(&list);
    ASSERT_EQ(list.count, 11);
    EXPECT_EQ(list.id[10], QXWS_CMD_DELETE_STRUCTURE);
    EXPECT_EQ(list.state[10], 2);
}

// Undo of a rename shows the old name, and the next declaration declares it and drops the
// class of the name undone.
TEST_F(ObjectStructureView, UndoOfARenameDeclaresTheRestoredName) {
    CQXWS_StructureView* view = Named("s_a", {{"long", "x"}});
    view->CommitNameField();
    view->SetNameField("s_b");
    view->CommitNameField();
    ASSERT_FALSE(QXVM_IsNoneClass(Declared("s_b")));
    ASSERT_EQ(undo->Undo(), S_OK);
    EXPECT_EQ(view->NameFieldText(), "s_a");
    EXPECT_EQ(view->structName, "s_a");
    EXPECT_NE(view->DeclareObjectStructure(1), 0);
    EXPECT_FALSE(QXVM_IsNoneClass(Declared("s_a")));
    EXPECT_TRUE(QXVM_IsNoneClass(Declared("s_b")));
}

// Delete Structure drops the declared structure and leaves an untitled one, as one "Structure
// Delete" step with every member; its Undo declares the structure again, its Redo deletes it,
// and neither records a step of its own.
TEST_F(ObjectStructureView, DeleteStructureIsUndoneByDeclaringItAgain) {
    CQXWS_StructureView* view = Named("s_a", {{"long", "x"}, {"string", "label"}});
    view->CommitNameField();
    ASSERT_FALSE(QXVM_IsNoneClass(Declared("s_a")));
    undo->Clear();
    EXPECT_TRUE(view->ExecEditCommand(QXWS_CMD_DELETE_STRUCTURE));
    EXPECT_TRUE(QXVM_IsNoneClass(Declared("s_a")));
    EXPECT_EQ(view->isNew, 1u);
    EXPECT_EQ(view->RowCount(), 1);
    EXPECT_EQ(UndoText(), "Structure Delete");
    // After Undo, Redo and Undo the manager has nothing left to undo, so the replays recorded no
    // step: one of their own would show up in the last UndoText.
    ASSERT_EQ(undo->Undo(), S_OK);
    ASSERT_FALSE(QXVM_IsNoneClass(Declared("s_a")));
    EXPECT_EQ(Names(view), (std::vector<std::string>{"x", "label", ""}));
    ASSERT_EQ(undo->Redo(), S_OK);
    EXPECT_TRUE(QXVM_IsNoneClass(Declared("s_a")));
    ASSERT_EQ(undo->Undo(), S_OK);
    EXPECT_FALSE(QXVM_IsNoneClass(Declared("s_a")));
    EXPECT_EQ(UndoText(), "");
}

// The view's bus: an open of the structure it shows brings it forward and reloads nothing; an
// open for another view is ignored; an open while the shown structure cannot be declared keeps
// it; 506 changes no structure; after its object's save a nameless structure stays new.
TEST_F(ObjectStructureView, ItsBusKeepsWhatItShows) {
    CQXWS_StructureView* view = Named("s_a", {{"long", "x"}});
    view->CommitNameField();
    const TypeId shown = Declared("s_a");
    ASSERT_EQ(view->structClassId, shown);
    // The grid now differs from the declared member x. A reload would bring x back, so a y that
    // stays proves that nothing was read again.
    QXRSE_SetItemString(view->gridWindow, 1, QXWS_STRUCTURE_NAME_COLUMN, "y");
    auto open = [&](TypeId id, const char* code) {
        EntryLocation location;
        location.ClassId = id;
        location.ViewCode = code;
        DWORD answer = 0;
        // The view answers through the DWORD behind lParam: 1 when it has dealt with the request,
        // 0 when the request was for another view. The code is compared in any letter case, as wsx
        // and WSX are both taken.
        view->OnNotify(QXWSN_OPENOBJECT, reinterpret_cast<WPARAM>(&location), reinterpret_cast<LPARAM>(&answer));
        return answer;
    };
    qxsys::ClearServiceLog();
    EXPECT_EQ(open(shown, "wsx"), 1u);
    EXPECT_EQ(Errors(), std::vector<std::string>{"Structure already opened in another structure view."});
    EXPECT_EQ(Names(view), (std::vector<std::string>{"y", ""})) << "nothing was reloaded";
    EXPECT_EQ(open(owner, "WSS"), 0u);
    EXPECT_EQ(view->structClassId, shown);

    // A duplicate member refuses the declaration: the view keeps its rows.
    Fill(view, {{"long", "y"}});
    // The flag makes the view declare its rows before it leaves the structure, and the second y
    // makes that declaration fail. The request is answered with 1 all the same.
    view->modified = 1;
    ClassTableRecord* table = Context()->ClassTable;
    const TypeId other = QXVM_ClassOp2024(table, group, "s_other", QXVM_CLASS_STRUCTURE, QXVM_CLASS_NONE);
    EXPECT_EQ(open(other, "WSX"), 1u);
    EXPECT_EQ(view->structClassId, shown);
    EXPECT_EQ(Names(view), (std::vector<std::string>{"y", "y", ""}));

    for (DWORD mode : {QXWS_ROUTINE_EVENT, QXWS_ROUTINE_FUNCTION}) {
        DeclarationChange declaration{0, QXWS_NO_ROUTINE, 0x12345678, "f", "long", nullptr, mode, QXWS_DECL_GLOBAL_FUNCTION};
        view->OnNotify(QXWSN_DECLARATIONAPPLIED, reinterpret_cast<WPARAM>(&declaration), 0);
        EXPECT_EQ(view->structClassId, shown) << mode;
    }

    CQXWS_StructureView* nameless = Named("", {{"long", "x"}});
    SaveNotice saved;
    saved.ClassId = owner;
    nameless->OnNotify(QXWSN_AFTERSAVE, reinterpret_cast<WPARAM>(&saved), 0);
    EXPECT_EQ(nameless->isNew, 1u);
}

// Paste right after Delete Structure takes a structure the structure list copied in this
// process: it comes in declared, unless its name is taken in any letter case; a block of
// another process is refused with its message.
TEST_F(ObjectStructureView, PasteAfterDeleteStructureTakesACopiedStructure) {
    CQXWS_StructureView* view = Named("s_a", {{"long", "x"}});
    view->CommitNameField();
    const UINT format = RegisterClipboardFormatA("STRUCTURELISTCLIP90");
    auto put = [&](const StructureRecord& record, DWORD process) {
        // The process id is written into the block, so the test can pose as another process by
        // giving a different number.
        const std::string bytes = QXWS_StructureListBlockBytes(record, process);
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
        std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
        GlobalUnlock(block);
        OpenClipboard(view->window);
        EmptyClipboard();
        SetClipboardData(format, block);
        CloseClipboard();
    };
    auto pasteAfterDelete = [&]() {
        // Puts the view in the state it has right after Delete Structure without deleting
        // anything; Paste goes by lastAction.
        view->lastAction = 0x15;
        EXPECT_TRUE(view->ExecEditCommand(QXWS_CMD_PASTE));
    };
    put({"s_b", {{"string", "label"}}}, GetCurrentProcessId());
    pasteAfterDelete();
    EXPECT_FALSE(QXVM_IsNoneClass(Declared("s_b")));
    EXPECT_EQ(Names(view), (std::vector<std::string>{"label", ""}));

    put({"S_B", {{"long", "y"}}}, GetCurrentProcessId());
    pasteAfterDelete();
    // Holds whether the lookup minds letter case or not: either S_B is not found or it is the same
    // class as s_b.
    EXPECT_TRUE(QXVM_IsNoneClass(Declared("S_B")) || Declared("S_B") == Declared("s_b"));
    EXPECT_EQ(Names(view), (std::vector<std::string>{"label", ""}));

    put({"s_c", {{"long", "y"}}}, GetCurrentProcessId() + 1);
    qxwin::Responder responder(qxwin::ResponderMode::Strict, [](const std::string& problem) { ADD_FAILURE() << problem; });
    responder.AnswerMessageBox(IDOK);
    qxwin::InstallResponder(&responder);
    qxwin::ClearShownModals();
    pasteAfterDelete();
    qxwin::InstallResponder(nullptr);
    ASSERT_EQ(qxwin::ShownModals().size(), 1u);
    EXPECT_EQ(qxwin::ShownModals()[0].caption, "Structure");
    EXPECT_EQ(qxwin::ShownModals()[0].text, "You can only paste objects into the same process that they were cut or copied from.");
    EXPECT_TRUE(QXVM_IsNoneClass(Declared("s_c")));
}

// The structure list of a window w_main's structures, in the function painter of its group,
// beside a structure view that owns the view group.
class StructureList : public ObjectStructureView {
protected:
    CQXWS_StructureListView* MakeList() {
        IQXWS_View* made = nullptr;
        EXPECT_EQ(QXWS_CreateStructureListView(container.Get(), &listPane, parent, &made), S_OK);
        if (made == nullptr) return nullptr;
        made_.push_back(made);
        RECT place{0, 0, 200, 300};
        made->SetRect(&place);
        qxwin::Pump();
        return static_cast<CQXWS_StructureListView*>(made);
    }
    // A declared structure of the window.
    void Declare(const std::string& name, const std::vector<std::pair<std::string, std::string>>& members) {
        CQXWS_StructureView* view = Named(name, members);
        view->CommitNameField();
        ASSERT_FALSE(QXVM_IsNoneClass(Declared(name.c_str()))) << name;
        DiscardView(view);
        undo->Clear();
    }
    static std::vector<std::string> Items(CQXWS_StructureListView* list) {
        std::vector<std::string> items;
        const int count = int(SendMessageA(list->listWindow, LVM_GETITEMCOUNT, 0, 0));
        for (int index = 0; index < count; ++index) {
            char text[64] = {};
            LVITEMA item{};
            item.pszText = text;
            item.cchTextMax = sizeof text;
            SendMessageA(list->listWindow, LVM_GETITEMTEXTA, WPARAM(index), reinterpret_cast<LPARAM>(&item));
            items.emplace_back(text);
        }
        return items;
    }
    // What the clipboard holds as a structure list's block of this process.
    static std::optional<StructureRecord> ClipboardRecord(HWND owner) {
        // Whatever does not read as a whole block of this process comes back as no record.
        StructureRecord read;
        if (QXWS_ReadClipboardStructure(owner, &read) != StructureBlockReading::Read) return std::nullopt;
        return read;
    }
    // The views go while the list's pane is still there.
    ~StructureList() override {
        while (!made_.empty()) DiscardView(made_.back());
    }
    qxtest::CaptionPane listPane;
};

TEST_F(StructureList, ListsTheObjectsStructuresSortedWithTheColumnAsWideAsTheWidest) {
    Declare("s_b", {{"long", "x"}});
    Declare("s_averylongname", {{"long", "x"}});
    CQXWS_StructureListView* list = MakeList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(listPane.caption, "Structure List");
    EXPECT_EQ(GetWindowLongA(list->listWindow, GWL_STYLE), LONG(0x5600401D));
    EXPECT_EQ(Items(list), (std::vector<std::string>{"s_averylongname", "s_b"}));
    const LRESULT widest = SendMessageA(list->listWindow, LVM_GETSTRINGWIDTHA, 0, reinterpret_cast<LPARAM>("s_averylongname"));
    // The column is the widest name's text width plus 24 pixels: a width of 90 would give 114.
    EXPECT_EQ(SendMessageA(list->listWindow, LVM_GETCOLUMNWIDTH, 0, 0), widest + 24);
}

// Without an owner from its painter the list asks the bus (505); nobody answering leaves it empty.
TEST_F(StructureList, AListWhoseFunctionPainterDoesNotAnswerStaysEmpty) {
    Declare("s_a", {{"long", "x"}});
    functionPainter.classId = QXVM_NONE_ID;
    CQXWS_StructureListView* list = MakeList();
    EXPECT_TRUE(Items(list).empty());
    EXPECT_TRUE(QXVM_IsNoneClass(list->ownerClassId));
    PainterInfoRecord info{QXWS_STRUCTURE_OBJECT, owner};
    list->OnNotify(QXWSN_PAINTERINFO, reinterpret_cast<WPARAM>(&info), 0);
    EXPECT_EQ(Items(list), std::vector<std::string>{"s_a"});
}

TEST_F(StructureList, ReportsItsCommandsByTheSelection) {
    Declare("s_a", {{"long", "x"}});
    CQXWS_StructureListView* list = MakeList();
    auto states = [&]() { return EditStates(list); };
    // The six commands share one state, set by whether a structure is selected; Paste is reported
    // this way too, whatever the clipboard holds.
    auto all = [](LONG state) {
        return std::vector<std::pair<LONG, LONG>>{{QXWS_CMD_LIST_OPEN, state}, {QXWS_CMD_DUPLICATE, state},
                                                  {QXWS_CMD_CUT, state},       {QXWS_CMD_COPY, state},
                                                  {QXWS_CMD_PASTE, state},     {QXWS_CMD_LIST_DELETE, state}};
    };
    EXPECT_EQ(states(), all(2));
    ASSERT_TRUE(list->SelectByName("S_A"));
    EXPECT_EQ(states(), all(1));
}

// Delete leaves one "Structure Delete" with the name and every member (Cut also puts the block
// on the clipboard, Delete does not); its Undo creates the structure again through the structure
// view, which declares it, its Redo deletes it again, and neither records a step.
TEST_F(StructureList, DeleteIsUndoneThroughTheStructureView) {
    Declare("s_a", {{"long", "x"}, {"decimal{2}", "price"}});
    // Needed though the list does the deleting: Undo creates the structure through a structure
    // view, which then shows its rows.
    CQXWS_StructureView* view = MakeView();
    CQXWS_StructureListView* list = MakeList();
    // The first round deletes and the second cuts. Each round ends with an Undo, so s_a is there
    // again for the next.
    for (bool cut : {false, true}) {
        undo->Clear();
        EmptyTheClipboard(list->window);
        ASSERT_TRUE(list->SelectByName("s_a"));
        EXPECT_TRUE(list->ExecEditCommand(cut ? QXWS_CMD_CUT : QXWS_CMD_DELETE_STRUCTURE));
        EXPECT_TRUE(QXVM_IsNoneClass(Declared("s_a")));
        EXPECT_TRUE(Items(list).empty());
        EXPECT_EQ(UndoText(), "Structure Delete");
        std::optional<StructureRecord> copied = ClipboardRecord(list->window);
        EXPECT_EQ(copied.has_value(), cut);
        if (copied) {
            EXPECT_EQ(copied->Name, "s_a");
            ASSERT_EQ(copied->Members.size(), 2u);
            EXPECT_EQ(copied->Members[1].Type, "decimal { 2 }");
        }
        ASSERT_EQ(undo->Undo(), S_OK);
        EXPECT_FALSE(QXVM_IsNoneClass(Declared("s_a")));
        EXPECT_EQ(Items(list), std::vector<std::string>{"s_a"});
        EXPECT_EQ(Names(view), (std::vector<std::string>{"x", "price", ""}));
        ASSERT_EQ(undo->Redo(), S_OK);
        EXPECT_TRUE(QXVM_IsNoneClass(Declared("s_a")));
        ASSERT_EQ(undo->Undo(), S_OK);
        EXPECT_FALSE(QXVM_IsNoneClass(Declared("s_a")));
        EXPECT_EQ(UndoText(), "");
    }
    // The last Undo left a step to redo. With the view no longer held by the layout, Redo fails
    // and s_a stays declared.
    layout.holding = false;
    EXPECT_EQ(undo->Redo(), E_FAIL);
    EXPECT_FALSE(QXVM_IsNoneClass(Declared("s_a")));
}

// Paste takes a block copied in this process as a new structure ("Structure Create"), ignores
// one whose name the list shows in any letter case, and refuses another process's; the Undo of
// the paste deletes nothing once no item has the name.
TEST_F(StructureList, PasteCreatesACopiedStructureUnlessItsNameIsTaken) {
    Declare("s_a", {{"long", "x"}});
    CQXWS_StructureView* view = MakeView();
    CQXWS_StructureListView* list = MakeList();
    ASSERT_TRUE(list->SelectByName("s_a"));
    EXPECT_TRUE(list->ExecEditCommand(QXWS_CMD_COPY));
    EXPECT_EQ(UndoText(), "");
    ASSERT_TRUE(ClipboardRecord(list->window).has_value());
    auto put = [&](const StructureRecord& record, DWORD process) {
        const std::string bytes = QXWS_StructureListBlockBytes(record, process);
        OpenClipboard(list->window);
        EmptyClipboard();
        SetClipboardData(RegisterClipboardFormatA("STRUCTURELISTCLIP90"), Block(bytes));
        CloseClipboard();
    };
    undo->Clear();
    EXPECT_TRUE(list->ExecEditCommand(QXWS_CMD_PASTE));
    EXPECT_EQ(Items(list), std::vector<std::string>{"s_a"}) << "the name is taken";
    EXPECT_EQ(UndoText(), "");

    put({"s_b", {{"string", "label"}}}, GetCurrentProcessId());
    EXPECT_TRUE(list->ExecEditCommand(QXWS_CMD_PASTE));
    EXPECT_EQ(Items(list), (std::vector<std::string>{"s_a", "s_b"}));
    EXPECT_EQ(Names(view), (std::vector<std::string>{"label", ""}));
    EXPECT_EQ(UndoText(), "Structure Create");
    put({"S_B", {{"long", "y"}}}, GetCurrentProcessId());
    EXPECT_TRUE(list->ExecEditCommand(QXWS_CMD_PASTE));
    EXPECT_EQ(Items(list), (std::vector<std::string>{"s_a", "s_b"}));

    ASSERT_TRUE(list->SelectByName("s_b"));
    // The second false deletes without recording a step, so the next Undo is that of the paste. It
    // looks for s_b, finds no such item and must leave s_a alone.
    list->DeleteSelected(false, false);
    ASSERT_EQ(undo->Undo(), S_OK) << "Structure Create";
    EXPECT_EQ(Items(list), std::vector<std::string>{"s_a"});

    put({"s_c", {{"long", "y"}}}, GetCurrentProcessId() + 1);
    qxwin::Responder responder(qxwin::ResponderMode::Strict, [](const std::string& problem) { ADD_FAILURE() << problem; });
    responder.AnswerMessageBox(IDOK);
    qxwin::InstallResponder(&responder);
    qxwin::ClearShownModals();
    EXPECT_TRUE(list->ExecEditCommand(QXWS_CMD_PASTE));
    qxwin::InstallResponder(nullptr);
    ASSERT_EQ(qxwin::ShownModals().size(), 1u);
    EXPECT_EQ(qxwin::ShownModals()[0].caption, "Structure List");
    EXPECT_EQ(qxwin::ShownModals()[0].text, "You can only paste objects into the same process that they were cut or copied from.");
    EXPECT_EQ(Items(list), std::vector<std::string>{"s_a"});
}

// The popup's Paste follows the clipboard while the reported Paste follows the selection.
TEST_F(StructureList, ThePopupsPasteFollowsTheClipboard) {
    Declare("s_a", {{"long", "x"}});
    CQXWS_StructureListView* list = MakeList();
    EmptyTheClipboard(list->window);
    auto popupStates = [&]() {
        // Command 0 closes the popup without a choice; what counts is the menu as it was shown,
        // with its grayed items. ShownModals is cleared before the popup, so entry 0 is this one,
        // and at() throws if there was none.
        qxwin::Responder responder(qxwin::ResponderMode::Lenient);
        responder.PickMenuCommand(0);
        qxwin::InstallResponder(&responder);
        qxwin::ClearShownModals();
        list->ShowContextMenu();
        qxwin::InstallResponder(nullptr);
        std::vector<std::string> grayed;
        for (const qxwin::ModalMenuItem& item : qxwin::ShownModals().at(0).menuItems)
            if (item.state & MF_GRAYED) grayed.push_back(item.text);
        return grayed;
    };
    // With nothing selected and the clipboard empty, these six are gray. After a copy there is
    // both a selection and a block to paste, and none is.
    EXPECT_EQ(popupStates(), (std::vector<std::string>{"Structure", "Cu&t", "&Copy", "&Paste", "&Delete", "Duplicate"}));
    ASSERT_TRUE(list->SelectByName("s_a"));
    EXPECT_TRUE(list->ExecEditCommand(QXWS_CMD_COPY));
    EXPECT_TRUE(popupStates().empty());
}

// A deletion reaches every structure view showing the structure; a duplicate makes the shown
// structure an unnamed new one with its rows; a structure dragged from the list opens on the drop.
TEST_F(StructureList, TheStructureViewFollowsDeletionsDuplicatesAndDrops) {
    Declare("s_a", {{"long", "x"}});
    CQXWS_StructureView* view = MakeView();
    CQXWS_StructureView* other = MakeView();
    CQXWS_StructureListView* list = MakeList();
    EntryLocation dragged = QXWS_StructurePainterLocation(Declared("s_a"), nullptr);
    DWORD effect = 0;
    // The same record is turned down with 1 as the first argument and taken with 3. With Shift
    // held and a move offered the effect is a move, while the plain drops below give a link.
    EXPECT_EQ(view->DragOver(1, &dragged, 0, 0, 0, QXDEV_DROPEFFECT_LINK, &effect), S_FALSE);
    EXPECT_EQ(view->DragOver(3, &dragged, MK_SHIFT, 0, 0, QXDEV_DROPEFFECT_LINK | QXDEV_DROPEFFECT_MOVE, &effect), S_OK);
    EXPECT_EQ(effect, QXDEV_DROPEFFECT_MOVE);
    for (CQXWS_StructureView* dropOn : {view, other}) {
        EXPECT_EQ(dropOn->Drop(3, &dragged, 0, 0, 0, QXDEV_DROPEFFECT_LINK, &effect), S_OK);
        EXPECT_EQ(effect, QXDEV_DROPEFFECT_LINK);
        EXPECT_EQ(dropOn->structClassId, Declared("s_a"));
        EXPECT_EQ(Names(dropOn), (std::vector<std::string>{"x", ""}));
    }
    ASSERT_TRUE(list->SelectByName("s_a"));
    list->DeleteSelected(false);
    for (CQXWS_StructureView* shown : {view, other}) {
        EXPECT_EQ(shown->isNew, 1u);
        EXPECT_EQ(shown->RowCount(), 1);
    }

    Declare("s_b", {{"long", "y"}});
    ASSERT_TRUE(list->SelectByName("s_b"));
    list->Duplicate();
    // The duplicate goes to the view that owns the view group, so the test asks which one that is
    // instead of relying on the order in which they were made.
    CQXWS_StructureView* owning = view->ownsViewGroup ? view : other;
    EXPECT_EQ(owning->isNew, 1u);
    EXPECT_EQ(owning->modified, 1u);
    EXPECT_EQ(owning->structName, "");
    EXPECT_EQ(QXVM_ClassWord(owning->structClassId), QXVM_CLASS_NONE);
    EXPECT_EQ(Names(owning), (std::vector<std::string>{"y", ""}));
}

// A layout manager that shows a structure view when asked for one, as the painter's does.
class ShowingLayout final : public qxtest::TestObject<IQXWS_LayoutManager> {
public:
    HRESULT SetViewFactory(IQXWS_ViewFactory*) override { return S_OK; }
    HRESULT Reserved4() override { return E_NOTIMPL; }
    HRESULT ShowView(IQXVM_String* code, LONG, IQXWS_ViewPane**) override {
        // Answers the structure view's code alone. No pane is handed back: the view itself is made
        // by show, which the test sets.
        if (QX_TextOf(code) != "WSX") return E_FAIL;
        show();
        return S_OK;
    }
    HRESULT ApplyLayout(IQXVM_String*) override { return E_NOTIMPL; }
    HRESULT GetLayout(IQXVM_String**) override { return E_NOTIMPL; }
    BOOL PreTranslateMessage(UINT, WPARAM, LPARAM, LRESULT*) override { return FALSE; }
    HRESULT Reserved9() override { return E_NOTIMPL; }
    HRESULT Reserved10() override { return E_NOTIMPL; }
    HRESULT HoldsView(IQXWS_View*, BOOL* holds) override {
        *holds = TRUE;
        return S_OK;
    }
    HRESULT SetDefaultLayout(IQXVM_String*, IQXVM_String*) override { return E_NOTIMPL; }
    // An empty std::function throws when called, so this must be set before the list asks for a
    // view.
    std::function<void()> show;
};

TEST_F(StructureList, NewWithoutAStructureViewShowsOneWithAnUntitledStructure) {
    Declare("s_a", {{"long", "x"}});
    CQXWS_StructureListView* list = MakeList();
    ShowingLayout showing;
    CQXWS_StructureView* shown = nullptr;
    showing.show = [&]() { shown = MakeView(); };
    container->RevokeService(IID_IQXWS_LayoutManager);
    container->RegisterService(IID_IQXWS_LayoutManager, &showing);
    EXPECT_EQ(list->OnCommand(QXWS_CMD_NEW_STRUCTURE, nullptr, 0), 1);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->isNew, 1u);
    EXPECT_EQ(shown->structName, "");
    EXPECT_EQ(shown->RowCount(), 1);
    // showing lives on this function's stack, so the container must let go of it before the test
    // returns; the fixture's layout goes back for the teardown.
    container->RevokeService(IID_IQXWS_LayoutManager);
    container->RegisterService(IID_IQXWS_LayoutManager, &layout);
}

}  // namespace
