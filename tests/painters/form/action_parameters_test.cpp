/*
 * Checks how an action's arguments travel from typed text to a button's clicked script and back.
 * The label, scan and quoting functions are run over tables of texts; the other tests open the
 * real dialogs on a free form with a CommandButton as its current control. Dialog handlers are
 * queued on the responder before the modal call that needs them, the action dialog's before that
 * of the parameters dialog it opens. The dialogs and the tests share the painter's CurrentAction
 * and FunctionActions, so a test that changes the ancestor frees and reloads the function list.
 */
#include "painters/form/action_parameters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/painter/command_ids.h"
#include "painters/form/action_scripts.h"
#include "painters/form/form_painter_pending.h"
#include "platform/qxvm/class_builder.h"
#include "platform/qxvm/qxvm.h"
#include "platform/win32/synthetic_input.h"
#include "resources/resource_ids.h"
#include "tests/painters/form/free_form_fixture.h"

namespace {

TEST(ParameterLabel, UpperCasesEachWordAndEndsWithAColon) {
    struct Case {
        const char* argument;
        const char* label;
    };
    // Each underscore becomes one space and none is merged or trimmed: "a__b" keeps two spaces,
    // "_tail_" keeps one at either end. An empty name still gets its colon.
    for (const Case& c : {Case{"as_table_name", "As Table Name:"}, Case{"al_row", "Al Row:"}, Case{"x", "X:"}, Case{"a__b", "A  B:"},
                          Case{"_tail_", " Tail :"}, Case{"", ":"}})
        EXPECT_EQ(PF_ParmLabel(c.argument), c.label) << c.argument;
}

TEST(ParameterScan, ReadsEachArgumentOfACallWithItsQuotesAndWithoutComments) {
    struct Case {
        const char* call;
        std::vector<std::string> arguments;
    };
    // Blanks divide arguments as commas do, so "8 / 2" gives three. A comma with nothing before it
    // gives an empty argument, while empty parentheses give none. Quotes stay part of the
    // argument, and neither a doubled quote nor ~" ends a string. Only the first call's
    // parentheses are read, and a text that ends early yields what was read up to there.
    const Case cases[] = {
        {"Of_Filter( \"abc\", 5 )", {"\"abc\"", "5"}},
        {"Of_Filter(\"a b, c)\",5)", {"\"a b, c)\"", "5"}},
        {"F( 'it''s' , x )", {"'it''s'", "x"}},
        {"F( \"a~\" b\", 2 )", {"\"a~\" b\"", "2"}},
        {"F( a b )", {"a", "b"}},
        {"F( , 5 )", {"", "5"}},
        {"F()", {}},
        {"F( )", {}},
        {"F", {}},
        {"F( \"open", {"\"open"}},
        {"F( 1, 2", {"1", "2"}},
        {"F( 1 ) ( 2 )", {"1"}},
        // Comments are passed over; no parenthesis in them or in strings counts.
        {"F( a /* ) */, b )", {"a", "b"}},
        {"F( a, // )\n b )", {"a", "b"}},
        {"/* ( */ F( 1 )", {"1"}},
        {"// F( 9 )\nG( 2 )", {"2"}},
        {"\"(\" F( 3 )", {"3"}},
        {"F( \"(\" , ')' )", {"\"(\"", "')'"}},
        {"F( a/* , */b )", {"a", "b"}},
        {"F( /* a /* nested ) */ ) */ 7 )", {"7"}},
        {"F( 'x' // no line end )", {"'x'"}},
        {"F( /* never closed ) 5", {}},
        {"F( 8 / 2 )", {"8", "/", "2"}},
    };
    for (const Case& c : cases) EXPECT_EQ(PF_ParmScanCall(c.call), c.arguments) << c.call;
}

TEST(ParameterQuoting, MakesAStringLiteralOfWhatIsTyped) {
    struct Case {
        const char* typed;
        const char* value;
    };
    // Trailing blanks go, leading ones stay. A quote typed first is taken as the delimiter and is
    // closed if its partner is absent; double quotes inside get a tilde. A tilde at the end is
    // doubled, or it would escape the closing quote: end~ becomes "end~~". In "x~" the last quote
    // counts as escaped text, so one more is added to close the literal.
    const Case cases[] = {
        {"abc", "\"abc\""},
        {"'abc'", "'abc'"},
        {"\"abc", "\"abc\""},
        {"\"abc\"", "\"abc\""},
        {"abc   ", "\"abc\""},
        {"  abc", "\"  abc\""},
        {"", "\"\""},
        {"   ", "\"\""},
        {"\"", "\"\""},
        {"'", "''"},
        {"say \"hi\"", "\"say ~\"hi~\"\""},
        {"\"a\"b\"", "\"a~\"b\""},
        {"it's", "\"it's\""},
        {"a~tb", "\"a~tb\""},
        {"end~", "\"end~~\""},
        {"\"x~\"", "\"x~\"\""},
    };
    for (const Case& c : cases) {
        const std::string value = PF_ParmQuoteString(c.typed);
        EXPECT_EQ(value, c.value) << c.typed;
        // What the scan reads back is the one argument written.
        EXPECT_EQ(PF_ParmScanCall("F( " + value + " )"), std::vector<std::string>{value}) << c.typed;
    }
}

// A free form whose style window defines of_retrieve(), of_filter(string as_text, long al_row),
// of_three with three arguments and of_ten with ten, with a CommandButton placed beside its
// rowsheet.
class ActionDialogsTest : public qxtest::FreeFormTest {
protected:
    const char* Schema() const override { return "CREATE TABLE customers (cust_id INTEGER PRIMARY KEY, cust_name VARCHAR(40));"; }
    void SetUp() override {
        qxtest::FreeFormTest::SetUp();
        frame_ = NewFreeForm(responder_);
        ASSERT_TRUE(IsWindow(frame_));
        ClassTableRecord* table = ClassTable();
        WORD group = 0;
        // Looks up the form's ancestor by name and also fills in its group, which the builder
        // below needs to open the same class again.
        const TypeId style = QXVM_ClassOp2313(table, Painter()->PaintedObject->AncestorName.Text(), &group, QXVM_CLASS_WINDOW);
        ASSERT_FALSE(QXVM_IsNoneClass(style));
        qxvm::ClassBuilder builder(table, QXVM_GetGroupText(table, group), QXVM_GetClassName(table, style), QXVM_CLASS_WINDOW);
        // The functions must land on the class the form inherits from. If the builder had made
        // another class, the dialogs would not offer them.
        ASSERT_TRUE(QXVM_SameTypeId(builder.Main(), style));
        builder.AddFunction(style, "of_retrieve", "long");
        builder.AddFunction(style, "of_filter", "long", {{"as_text", "string"}, {"al_row", "long"}});
        builder.AddFunction(style, "of_three", "long", {{"al_first", "long"}, {"al_second", "long"}, {"al_third", "long"}});
        // Ten arguments use every row of the parameters dialog, the largest case it can show.
        builder.AddFunction(style, "of_ten", "long",
                            {{"a_1", "long"}, {"a_2", "long"}, {"a_3", "long"}, {"a_4", "long"}, {"a_5", "long"}, {"a_6", "long"},
                             {"a_7", "long"}, {"a_8", "long"}, {"a_9", "long"}, {"a_10", "long"}});
        HWND painterWindow = PainterWindow(frame_);
        // The command picks the CommandButton tool and the click places the control. The messages
        // are pumped before CurrentControl is read, since the placing happens while they are
        // handled.
        SendMessageA(painterWindow, WM_COMMAND, QXWS_CMD_TOOL_COMMANDBUTTON, 0);
        qxwin::Click(qxwin::MouseButton::Left, qxwin::ScreenPoint(Painter()->SurfaceWindow, 500, 400));
        qxwin::Pump();
        ASSERT_NE(Painter()->CurrentControl, nullptr);
        ASSERT_EQ(Painter()->CurrentControl->TypeCode, QXVM_CLASS_COMMANDBUTTON);
    }
    void TearDown() override {
        // TearDown also runs when SetUp stopped at a failed assertion, so there may be no frame
        // yet. Painter() is found through frame_, so Modified is cleared while the window still
        // exists.
        if (frame_ != nullptr) {
            Painter()->Modified = 0;
            Close(frame_);
        }
        qxtest::FreeFormTest::TearDown();
    }
    CQXWS_FormPainter* Painter() const { return FormOf(frame_); }
    ClassTableRecord* ClassTable() const { return Painter()->Context->ClassTable; }
    std::string ClickedScript() const {
        const char* script = QXWS_EventScriptText(PainterWindow(frame_), Painter()->CurrentControl->Name(), "clicked");
        // A missing script reads as "(none)", which keeps it apart from an empty one.
        return script != nullptr ? script : "(none)";
    }
    static std::vector<std::string> ListTexts(HWND list) {
        std::vector<std::string> texts;
        for (LRESULT i = 0; i < SendMessageA(list, LB_GETCOUNT, 0, 0); ++i) {
            // LB_GETTEXT is given no buffer size, so an item's text must fit in 63 characters and
            // the terminator.
            char text[64] = {};
            SendMessageA(list, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text));
            texts.emplace_back(text);
        }
        return texts;
    }
    static void Choose(qxwin::DialogDriver& dialog, const char* action) {
        HWND list = dialog.Item(QXWS_ITEM_ACTION_LIST);
        // Starting at -1 searches the whole list from the top, and the entire text must match,
        // though case is ignored. The pump afterwards lets the dialog react to the selection
        // before a test reads which buttons are enabled.
        dialog.Select(QXWS_ITEM_ACTION_LIST, int(SendMessageA(list, LB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(action))));
        dialog.Pump();
    }
    static bool Enabled(qxwin::DialogDriver& dialog, int id) { return IsWindowEnabled(dialog.Item(id)) != FALSE; }
    static RECT ItemRect(HWND dialog, int id) {
        RECT rect{};
        GetWindowRect(GetDlgItem(dialog, id), &rect);
        // The rectangle is passed as two points, its corners, and goes from screen to dialog
        // client coordinates, the ones GetClientRect uses.
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }

    qxtest::StrictResponder responder_;
    HWND frame_ = nullptr;
};

TEST_F(ActionDialogsTest, AFunctionsParametersMakeTheCallTheButtonsScriptHoldsAndReopenShowsThem) {
    // This handler serves the action dialog. Its click on the parameters button runs the second
    // handler to its end before it returns, which is why OK can be checked as enabled right after
    // it.
    responder_.HandleDialog([](qxwin::DialogDriver& dialog) {
        dialog.Pump();
        // The fixture's functions appear in alphabetical order among the actions Close and
        // Print_Setup, not in the order they were added.
        EXPECT_EQ(ListTexts(dialog.Item(QXWS_ITEM_ACTION_LIST)),
                  (std::vector<std::string>{"Close", "Of_Filter", "Of_Retrieve", "Of_Ten", "Of_Three", "Print_Setup"}));
        Choose(dialog, "Of_Retrieve");
        EXPECT_TRUE(Enabled(dialog, IDOK));
        EXPECT_FALSE(Enabled(dialog, QXWS_ITEM_ACTION_PARAMETERS));
        Choose(dialog, "Of_Filter");
        // A function with arguments cannot be accepted until its parameters have been given; one
        // without arguments can be at once.
        EXPECT_FALSE(Enabled(dialog, IDOK));
        EXPECT_TRUE(Enabled(dialog, QXWS_ITEM_ACTION_PARAMETERS));
        dialog.Click(QXWS_ITEM_ACTION_PARAMETERS);
        EXPECT_TRUE(Enabled(dialog, IDOK));
        dialog.Click(IDOK);
    });
    responder_.HandleDialog([](qxwin::DialogDriver& dialog) {
        EXPECT_EQ(dialog.Text(QXWS_ITEM_PARAMETER_FIRST_LABEL), "As Text:");
        EXPECT_EQ(dialog.Text(QXWS_ITEM_PARAMETER_FIRST_LABEL + 1), "Al Row:");
        // Label and edit ids run on by one per row, so row N is the first id plus N. Rows beyond
        // the function's two arguments must be hidden.
        for (int row = 0; row < QXWS_PARAMETER_ROWS; ++row) {
            EXPECT_EQ(IsWindowVisible(dialog.Item(QXWS_ITEM_PARAMETER_FIRST_LABEL + row)) != FALSE, row < 2) << row;
            EXPECT_EQ(IsWindowVisible(dialog.Item(QXWS_ITEM_PARAMETER_FIRST_EDIT + row)) != FALSE, row < 2) << row;
        }
        // The text is typed without quotes: the string argument gets them on OK, while the long is
        // written as typed.
        dialog.Type(QXWS_ITEM_PARAMETER_FIRST_EDIT, "abc");
        dialog.Type(QXWS_ITEM_PARAMETER_FIRST_EDIT + 1, "5");
        dialog.Click(IDOK);
    });
    PF_FormRSSetAction(Painter());
    EXPECT_EQ(ClickedScript(), "Of_Filter( \"abc\", 5 )");
    EXPECT_EQ(Painter()->Modified, 1);

    // Opened again, the call is read back into the edits; Cancel of both changes nothing.
    responder_.HandleDialog([](qxwin::DialogDriver& dialog) {
        dialog.Pump();
        HWND list = dialog.Item(QXWS_ITEM_ACTION_LIST);
        // The selection comes from the name in the script's call, and OK is enabled at once
        // because the script already supplies the arguments.
        EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), SendMessageA(list, LB_FINDSTRINGEXACT, WPARAM(-1), LPARAM("Of_Filter")));
        EXPECT_TRUE(Enabled(dialog, IDOK));
        dialog.Click(QXWS_ITEM_ACTION_PARAMETERS);
        dialog.Click(IDCANCEL);
    });
    responder_.HandleDialog([](qxwin::DialogDriver& dialog) {
        // The edit shows the argument as the script holds it, quotes included. Quoting leaves an
        // already quoted text as it is, so opening and accepting again adds no second pair.
        EXPECT_EQ(dialog.Text(QXWS_ITEM_PARAMETER_FIRST_EDIT), "\"abc\"");
        EXPECT_EQ(dialog.Text(QXWS_ITEM_PARAMETER_FIRST_EDIT + 1), "5");
        dialog.Type(QXWS_ITEM_PARAMETER_FIRST_EDIT + 1, "6");
        // The parameters dialog itself is accepted here, so it is the action dialog's Cancel that
        // discards the 6.
        dialog.Click(IDOK);
    });
    PF_FormRSSetAction(Painter());
    EXPECT_EQ(ClickedScript(), "Of_Filter( \"abc\", 5 )");
}

// A double click on an action presses OK: a function without arguments is called as it is.
TEST_F(ActionDialogsTest, ADoubleClickOnAnActionPressesOk) {
    responder_.HandleDialog([](qxwin::DialogDriver& dialog) {
        dialog.Pump();
        Choose(dialog, "Of_Retrieve");
        HWND list = dialog.Item(QXWS_ITEM_ACTION_LIST);
        // Sends the notification a list box gives its parent on a double click: the item id in the
        // low word, the code in the high word, the list's handle in the other parameter.
        SendMessageA(dialog.Dialog(), WM_COMMAND, MAKEWPARAM(QXWS_ITEM_ACTION_LIST, LBN_DBLCLK), reinterpret_cast<LPARAM>(list));
        dialog.Pump();
        EXPECT_TRUE(dialog.Ended());
    });
    PF_FormRSSetAction(Painter());
    EXPECT_EQ(ClickedScript(), "Of_Retrieve()");
}

// Values that do not compile are refused with the message and the dialog stays open.
TEST_F(ActionDialogsTest, ParametersThatDoNotCompileAreRefused) {
    // Each text breaks the call in its own way: no second argument, a parenthesis that closes the
    // call early, and one that is left open.
    for (const char* row : {"", "5 )", "("}) {
        SCOPED_TRACE(row);
        responder_.HandleDialog([](qxwin::DialogDriver& dialog) {
            dialog.Pump();
            Choose(dialog, "Of_Filter");
            dialog.Click(QXWS_ITEM_ACTION_PARAMETERS);
            // Cancelling the parameters dialog leaves the function without arguments, so OK stays
            // disabled.
            EXPECT_FALSE(Enabled(dialog, IDOK));
            dialog.Click(IDCANCEL);
        });
        responder_.HandleDialog([row](qxwin::DialogDriver& dialog) {
            dialog.Type(QXWS_ITEM_PARAMETER_FIRST_EDIT, "abc");
            dialog.Type(QXWS_ITEM_PARAMETER_FIRST_EDIT + 1, row);
            dialog.Click(IDOK);
            EXPECT_FALSE(dialog.Ended());
            EXPECT_EQ(qxwin::ShownModals().back().caption, "Form");
            EXPECT_EQ(qxwin::ShownModals().back().text, "Error in parameter specification. Please make sure you have entered valid values.");
            // The refused text stays in the edit so that it can be corrected.
            EXPECT_EQ(dialog.Text(QXWS_ITEM_PARAMETER_FIRST_EDIT + 1), row);
            dialog.Click(IDCANCEL);
        });
        // The error message appears while the second handler's OK click is running, so its answer
        // has to be queued before the action dialog opens.
        responder_.AnswerMessageBox(IDOK);
        PF_FormRSSetAction(Painter());
        EXPECT_EQ(ClickedScript(), "(none)");
    }
}

// One or two rows end the dialog below Help, three to nine below the last edit, ten keep the
// template's size; the labels are narrowed to the widest and the edits follow.
TEST_F(ActionDialogsTest, TheParametersDialogFitsItsRows) {
    struct Case {
        const char* action;
        int rows;
    };
    for (const Case& c : {Case{"Of_Filter", 2}, Case{"Of_Three", 3}, Case{"Of_Ten", 10}}) {
        SCOPED_TRACE(c.action);
        // The parameters dialog is opened below without the action dialog, so the test itself
        // loads the functions and sets the current action it works on.
        Painter()->CurrentAction = nullptr;
        PF_ActionLoadFunctions(Painter());
        Painter()->CurrentAction = PF_ActionFind(Painter(), c.action);
        ASSERT_NE(Painter()->CurrentAction, nullptr);
        responder_.HandleDialog([c](qxwin::DialogDriver& dialog) {
            HWND window = dialog.Dialog();
            RECT client{};
            GetClientRect(window, &client);
            // The template's size in dialog units, turned into pixels for the dialog's own font.
            RECT full{0, 0, 362, 207};
            MapDialogRect(window, &full);
            // With one or two rows the Help button reaches lower than the last edit and sets the
            // height. From three on it is the last edit: for three rows, the first edit's id plus
            // 2.
            const int reference = c.rows <= 2 ? QXWS_ITEM_ACTION_HELP : QXWS_ITEM_PARAMETER_FIRST_EDIT + c.rows - 1;
            if (c.rows == QXWS_PARAMETER_ROWS) {
                EXPECT_EQ(client.bottom, full.bottom);
                EXPECT_EQ(client.right, full.right);
            } else {
                // The margin is computed in whole numbers with the division first: a menu height
                // of 20 gives 20 / 3 * 2 = 12, not 13.
                EXPECT_EQ(client.bottom, ItemRect(window, reference).bottom + GetSystemMetrics(SM_CYMENU) / 3 * 2);
                EXPECT_LT(client.right, full.right);
            }
            for (int row = 0; row < QXWS_PARAMETER_ROWS; ++row)
                EXPECT_EQ(IsWindowVisible(dialog.Item(QXWS_ITEM_PARAMETER_FIRST_EDIT + row)) != FALSE, row < c.rows) << row;
            // The edits and the buttons keep the template's gaps to the narrowed labels.
            const RECT label = ItemRect(window, QXWS_ITEM_PARAMETER_FIRST_LABEL), edit = ItemRect(window, QXWS_ITEM_PARAMETER_FIRST_EDIT);
            // Gaps in the template's units: a label starts at 7 and is 195 wide, so it ends at
            // 202, 3 before the edit at 205. The edit is 100 wide and ends at 305, 7 before the
            // buttons at 312. Both edges are mapped before subtracting, so the rounding follows
            // real positions.
            RECT labelGap{7 + 195, 0, 205, 0}, buttonGap{205 + 100, 0, 312, 0};
            MapDialogRect(window, &labelGap);
            MapDialogRect(window, &buttonGap);
            EXPECT_EQ(edit.left - label.right, labelGap.right - labelGap.left);
            EXPECT_EQ(ItemRect(window, IDOK).left - edit.right, buttonGap.right - buttonGap.left);
            dialog.Click(IDCANCEL);
        });
        EXPECT_EQ(DialogBoxParamA(g_qxwsProcess.workspaceInstance, MAKEINTRESOURCEA(QXWS_DIALOG_ACTION_PARAMETERS), Painter()->Window(),
                                  PF_DlgParmProc, reinterpret_cast<LPARAM>(Painter())),
                  IDCANCEL);
    }
}

// The functions offered are those of the form's ancestor window and of its ancestors, the
// nearest first; a private function and one of more than ten arguments are left out, and an
// ancestor that is no window offers none.
TEST_F(ActionDialogsTest, TheFunctionsOfEveryAncestorWindowAreOffered) {
    ClassTableRecord* table = ClassTable();
    // The test classes are added to the library that holds the form's own class.
    const std::string library = QXVM_GetGroupText(table, QXVM_GroupWord(Painter()->PaintedObject->ClassId));
    qxvm::ClassBuilder base(table, library.c_str(), "w_walk_base", QXVM_CLASS_WINDOW);
    base.AddFunction(base.Main(), "of_base", "long", {{"as_name", "string"}});
    // The last argument, 1, makes the function private.
    base.AddFunction(base.Main(), "of_private", "long", {}, 1);
    base.AddFunction(base.Main(), "of_eleven", "long",
                     {{"a_1", "long"}, {"a_2", "long"}, {"a_3", "long"}, {"a_4", "long"}, {"a_5", "long"}, {"a_6", "long"},
                      {"a_7", "long"}, {"a_8", "long"}, {"a_9", "long"}, {"a_10", "long"}, {"a_11", "long"}});
    auto mid = qxvm::ClassBuilder::Inheriting(table, library.c_str(), "w_walk_mid", base.Main());
    mid.AddFunction(mid.Main(), "of_mid_one", "long");
    qxvm::ClassBuilder other(table, library.c_str(), "u_walk_other", QXVM_CLASS_USEROBJECT);
    other.AddFunction(other.Main(), "of_other", "long");
    struct Case {
        const char* ancestor;
        std::vector<std::string> actions;
    };
    // The order is by nearness, not by alphabet: Of_Mid_One comes before Of_Base. A name that no
    // class has gives an empty list, not a failure.
    const Case cases[] = {
        {"w_walk_mid", {"Of_Mid_One", "Of_Base"}},
        {"w_walk_base", {"Of_Base"}},
        {"u_walk_other", {}},
        {"w_no_such_window", {}},
    };
    // Kept as a copy, because the loop overwrites the ancestor name and the form needs its own
    // back afterwards.
    const std::string kept = Painter()->PaintedObject->AncestorName.Text();
    for (const Case& c : cases) {
        Painter()->PaintedObject->AncestorName = c.ancestor;
        // The list still holds the functions of the previous ancestor, so it is freed before it is
        // loaded for the new one.
        PF_ActionFreeFunctions(Painter());
        PF_ActionLoadFunctions(Painter());
        std::vector<std::string> names;
        // The next item is asked of the list and not of the current item, so the list keeps the
        // place; a second walk of it inside this loop would disturb the first.
        for (void* item = QXVM_ListFirst(Painter()->FunctionActions); item != nullptr; item = QXVM_ListNext(Painter()->FunctionActions))
            names.emplace_back(static_cast<FormAction*>(item)->name);
        EXPECT_EQ(names, c.actions) << c.ancestor;
    }
    Painter()->PaintedObject->AncestorName = kept.c_str();
    // Drops the functions of the last case, so that none remain once the form has its own ancestor
    // again.
    PF_ActionFreeFunctions(Painter());
}

}  // namespace
