#include "painters/form/master_detail.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "painters/form/form_object_places.h"
#include "painters/form/form_utilities.h"
#include "platform/qxrse/qxrse.h"
#include "platform/qxsql/sql_painter.h"
#include "platform/qxvm/event_text.h"
#include "platform/qxvm/qxvm.h"
#include "resources/master_detail_dialog.h"
#include "tests/painters/form/free_form_fixture.h"
#include "tests/support/design_object_fixture.h"

namespace {

using qxtest::StrictResponder;

// The script and SELECT texts come from the module's string table.
class MasterDetailText : public qxtest::ObjectTest {};

MasterDetailPair Pair(const std::string& master, const std::string& detail, DWORD masterType) {
    MasterDetailPair pair{};
    pair.masterColumn = master;
    pair.detailColumn = detail;
    pair.masterType = masterType;
    return pair;
}

// A Tag restores whole entries only, stopping at the first that lacks its fields, and at most
// as many as asked.
TEST(MasterDetailTag, ReadsWholeEntriesOnly) {
    using Entries = std::vector<std::vector<std::string>>;
    const struct {
        const char* tag;
        size_t limit;
        Entries entries;
    } kCases[] = {
        {"dept_id,number,dept_id,number;region,string,region,string;", 4,
         {{"dept_id", "number", "dept_id", "number"}, {"region", "string", "region", "string"}}},
        {"a,n,a,n;b,n,b,n;c,n,c,n;d,n,d,n;e,n,e,n;", 4, {{"a", "n", "a", "n"}, {"b", "n", "b", "n"}, {"c", "n", "c", "n"}, {"d", "n", "d", "n"}}},
        {"a,n,a,n;b,n,b,n;c,n,c,n;d,n,d,n;e,n,e,n;", 9,
         {{"a", "n", "a", "n"}, {"b", "n", "b", "n"}, {"c", "n", "c", "n"}, {"d", "n", "d", "n"}, {"e", "n", "e", "n"}}},
        {"typed by the user", 4, {}},
        {"a,n,,n;b,n,b,n;", 4, {}},                             // an empty detail column ends it
        {"a,n,orders.a,n;b,n,b", 4, {{"a", "n", "orders.a", "n"}}},  // the second has no third comma
        {"a,n,a,number", 4, {{"a", "n", "a", "number"}}},        // no ";" closes the last
        {"", 4, {}},
    };
    for (const auto& c : kCases) {
        Entries read;
        for (const MasterDetailTagEntry& entry : PF_StyleJoinReadTag(c.tag, c.limit))
            read.push_back({entry.masterColumn, entry.typeText, entry.detailColumn, entry.argumentTypeText});
        EXPECT_EQ(read, c.entries) << c.tag;
    }
}

TEST_F(MasterDetailText, OneNumericPairWhole) {
    std::vector<MasterDetailPair> pairs{Pair("dept_id", "dept_id", 5)};
    const std::string script = PF_StyleJoinScriptText(QXWS_FORM_CODE_MASTER_12MANY, QXWS_FORM_CODE_DETAIL_12MANY, pairs);
    EXPECT_EQ(script,
              "on rowfocuschanged;long lRow\r\n"
              "if rs_master_12many.Describe(\"rowsheet.queryMode\")<>\"yes\" then\r\n"
              "   lRow = rs_master_12many.GetRow()\r\n"
              "   if lRow <> 0 then\r\n"
              "      rs_detail_12many.Retrieve(&\r\n"
              "                rs_master_12many.GetItemNumber( lRow, \"dept_id\" ) )\r\n"
              "   end if\r\n"
              "end if\r\n"
              "\r\n"
              "end on");
    EXPECT_EQ(pairs[0].kind, 2u);
    EXPECT_STREQ(pairs[0].typeText, "number");
}

// Getters by the master type, joined by ", & " line ends; the many-to-one style's names.
TEST_F(MasterDetailText, ThreePairsOfManyToOne) {
    std::vector<MasterDetailPair> pairs{Pair("a", "a", 3), Pair("b", "b", 9), Pair("c", "c", 2)};
    const std::string script = PF_StyleJoinScriptText(QXWS_FORM_CODE_MASTER_MANY21, QXWS_FORM_CODE_DETAIL_MANY21, pairs);
    EXPECT_NE(script.find("      rs_detail_many21.Retrieve(&\r\n"
                          "                rs_master_many21.GetItemDecimal( lRow, \"a\" ), & \r\n"
                          "                rs_master_many21.GetItemDateTime( lRow, \"b\" ), & \r\n"
                          "                rs_master_many21.GetItemString( lRow, \"c\" ) )\r\n"),
              std::string::npos)
        << script;
    EXPECT_STREQ(pairs[1].typeText, "datetime");
    EXPECT_EQ(pairs[2].kind, 1u);
}

TEST_F(MasterDetailText, ClausesAndArgumentsReplaceAnyWherePart) {
    const std::string columns = "SELECT( TABLE(NAME=\"orders\" ) COLUMN(NAME=\"orders.order_id\") COLUMN(NAME=\"orders.cust_id\")";
    const struct {
        std::string select;
        std::vector<std::pair<std::string, DWORD>> pairs;  // detail column, kind
        std::string made;
    } kCases[] = {
        {columns + " )", {{"orders.cust_id", 2}},
         columns + "  where(EXP1 = \"orders.cust_id\" OP=\"=\" EXP2 = \":cust_id\" ))  ARG(NAME = \"cust_id\" TYPE = number )"},
        // An old WHERE part goes with everything after it, its arguments too.
        {columns + " where(EXP1 =\"orders.total\" OP =\">\" EXP2 =\":t\" ) ) ARG(NAME = \"t\" TYPE = number )",
         {{"cust_id", 1}, {"order_id", 4}},
         columns + "  where(EXP1 = \"cust_id\" OP=\"=\" EXP2 = \":cust_id\" logic=\"and\" ) where(EXP1 = \"order_id\" OP=\"=\" EXP2 = "
                   "\":order_id\" ))  ARG(NAME = \"cust_id\" TYPE = string ) ARG(NAME = \"order_id\" TYPE = date )"},
        // Without ") )" the text before the clauses is the whole SELECT less its last ")".
        {"SELECT( COLUMN(NAME=\"t.a\") )x", {{"a", 3}},
         "SELECT( COLUMN(NAME=\"t.a\")  where(EXP1 = \"a\" OP=\"=\" EXP2 = \":a\" )) x ARG(NAME = \"a\" TYPE = datetime )"},
    };
    for (const auto& c : kCases) {
        std::vector<MasterDetailPair> pairs;
        for (const auto& [detail, kind] : c.pairs) {
            pairs.push_back(Pair("m", detail, 2));
            pairs.back().kind = kind;
        }
        EXPECT_EQ(PF_StyleJoinDetailSelectText(c.select, pairs), c.made) << c.select;
    }
}

TEST_F(MasterDetailText, SplitsAfterTheFirstClosingPair) {
    std::string head, rest;
    PF_StyleJoinSplitSelect("a) ) b) ) c", head, rest);
    EXPECT_EQ(head, "a) )");
    EXPECT_EQ(rest, " b) ) c");
    PF_StyleJoinSplitSelect("no pair)", head, rest);
    EXPECT_EQ(head, "no pair)");
    EXPECT_EQ(rest, "");
}

constexpr char kShop[] =
    "CREATE TABLE customers (cust_id INTEGER PRIMARY KEY, cust_name VARCHAR(40));"
    "CREATE TABLE orders (order_id INTEGER PRIMARY KEY, cust_id INTEGER REFERENCES customers(cust_id), total REAL);";

// A new one-to-many form: customers as the master, orders as the detail; the relationship
// dialog that follows is answered by each test.
class MasterDetailForm : public qxtest::FreeFormTest {
protected:
    const char* Schema() const override { return kShop; }
    UINT StyleButton() const override { return QXWS_FORM_FIRST_STYLE + 2; }

    void TearDown() override {
        if (frame_ != nullptr) {
            Painter()->Modified = 0;
            for (CQXWS_Object* control : PF_FormRowsheetControls(Painter())) control->FormRecord()->modified = 0;
            Close(frame_);
        }
        qxtest::FreeFormTest::TearDown();
    }
    // Makes the form, the relationship dialog answered by the handler.
    void MakeForm(std::function<void(qxwin::DialogDriver&)> relationship) {
        AnswerNewForm(responder_);
        AnswerTable(responder_, "customers");
        AnswerTable(responder_, "orders");
        responder_.HandleDialog(std::move(relationship));
        frame_ = CreateForm();
        ASSERT_TRUE(IsWindow(frame_));
    }
    CQXWS_FormPainter* Painter() const { return FormOf(frame_); }
    CQXWS_Object* Control(DWORD mask) const {
        for (CQXWS_Object* control : PF_FormRowsheetControls(Painter()))
            if ((control->FormRecord()->styleCode & mask) != 0) return control;
        return nullptr;
    }
    std::string Script() {
        CQXWS_Object* master = Control(QXWS_FORM_MASK_MASTER);
        const WORD routine = PF_UtilEventRoutine(Context()->ClassTable, master->ClassId, "rowfocuschanged");
        const char* script = QXVM_GetEventScript(Context()->ClassTable, master->ClassId, routine);
        return script != nullptr ? script : "(none)";
    }
    std::string Tag() const {
        const char* tag = Control(QXWS_FORM_MASK_MASTER)->Tag();
        return tag != nullptr ? tag : "";
    }
    std::string DetailSelect() const {
        return Described(Control(QXWS_FORM_MASK_DETAIL)->Definition->Window, "rowsheet.table.select.attribute");
    }
    // Opens the dialog, answered by the handler (and the message box it shows, when given).
    void OpenDialog(std::function<void(qxwin::DialogDriver&)> answer, int messageBoxAnswer = 0) {
        responder_.HandleDialog(std::move(answer));
        if (messageBoxAnswer != 0) responder_.AnswerMessageBox(messageBoxAnswer);
        SendMessageA(PainterWindow(frame_), WM_COMMAND, QXWS_CMD_FORM_MASTER_DETAIL, 0);
        qxwin::Pump();
    }
    static std::string Selected(qxwin::DialogDriver& dialog, int id) {
        HWND item = dialog.Item(id);
        const bool combo = id != QXWS_ITEM_JOIN_KEYS;
        const LRESULT at = SendMessageA(item, combo ? CB_GETCURSEL : LB_GETCURSEL, 0, 0);
        if (at < 0) return "-";
        char text[128] = {};
        SendMessageA(item, combo ? CB_GETLBTEXT : LB_GETTEXT, WPARAM(at), reinterpret_cast<LPARAM>(text));
        return text;
    }

    StrictResponder responder_;
    HWND frame_ = nullptr;
};

// Kept as its body, as every event script is.
constexpr char kCustomerScript[] =
    "long lRow\r\nif rs_master_12many.Describe(\"rowsheet.queryMode\")<>\"yes\" then\r\n"
    "   lRow = rs_master_12many.GetRow()\r\n   if lRow <> 0 then\r\n      rs_detail_12many.Retrieve(&\r\n"
    "                rs_master_12many.GetItemNumber( lRow, \"cust_id\" ) )\r\n   end if\r\nend if\r\n";

// The one key entry is selected on the first opening; OK makes the script, the detail's
// WHERE part and the Tag; opened again, the dialog shows the key chosen, not the pairs.
TEST_F(MasterDetailForm, TheKeyOfTheFirstOpeningRelatesTheTwo) {
    MakeForm([](qxwin::DialogDriver& dialog) {
        dialog.Pump();
        EXPECT_EQ(SendMessageA(dialog.Item(QXWS_ITEM_JOIN_KEYS), LB_GETCOUNT, 0, 0), 1);
        EXPECT_EQ(Selected(dialog, QXWS_ITEM_JOIN_KEYS), "customers -> orders");
        EXPECT_TRUE(IsWindowEnabled(dialog.Item(IDOK)));
        dialog.Click(IDOK);
        EXPECT_TRUE(dialog.Ended());
    });
    EXPECT_EQ(Script(), kCustomerScript);
    EXPECT_EQ(Tag(), "cust_id,number,cust_id,number;");
    EXPECT_NE(DetailSelect().find("where(EXP1 =\"cust_id\" OP =\"=\" EXP2 =\":cust_id\" ) ) ARG(NAME = \"cust_id\" TYPE = number )"),
              std::string::npos)
        << DetailSelect();
    OpenDialog([](qxwin::DialogDriver& dialog) {
        dialog.Pump();
        EXPECT_EQ(Selected(dialog, QXWS_ITEM_JOIN_KEYS), "customers -> orders");
        EXPECT_TRUE(IsWindowEnabled(dialog.Item(IDOK)));
        EXPECT_EQ(SendMessageA(dialog.Item(QXWS_ITEM_JOIN_FROM_FIRST), CB_GETCOUNT, 0, 0), 0);
        dialog.PressEscape();
    });
}

TEST_F(MasterDetailForm, CancelChangesNothing) {
    MakeForm([](qxwin::DialogDriver& dialog) { dialog.PressEscape(); });
    EXPECT_EQ(Script(), "(none)");
    EXPECT_EQ(Tag(), "");
    EXPECT_EQ(DetailSelect().find("where("), std::string::npos);
}

// A Tag the relationship did not write restores nothing: the pairs show "(None)"; a From column
// then takes the To list to the detail column it begins, and OK relates that pair.
TEST_F(MasterDetailForm, ColumnPairsAfterAUserTag) {
    MakeForm([](qxwin::DialogDriver& dialog) { dialog.PressEscape(); });
    Control(QXWS_FORM_MASK_MASTER)->SetTagText(&CQXWS_TagTexts::Texts::tag, "typed by the user");
    OpenDialog([](qxwin::DialogDriver& dialog) {
        dialog.Pump();
        EXPECT_EQ(Selected(dialog, QXWS_ITEM_JOIN_KEYS), "-");
        EXPECT_EQ(Selected(dialog, QXWS_ITEM_JOIN_FROM_FIRST), "(None)");
        EXPECT_FALSE(IsWindowEnabled(dialog.Item(IDOK)));
        HWND from = dialog.Item(QXWS_ITEM_JOIN_FROM_FIRST);
        dialog.Select(QXWS_ITEM_JOIN_FROM_FIRST, int(SendMessageA(from, CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM("cust_id"))));
        EXPECT_EQ(Selected(dialog, QXWS_ITEM_JOIN_TO_FIRST), "cust_id");
        EXPECT_TRUE(IsWindowEnabled(dialog.Item(IDOK)));
        dialog.Click(IDOK);
        EXPECT_TRUE(dialog.Ended());
    });
    EXPECT_EQ(Tag(), "cust_id,number,cust_id,number;");
    EXPECT_EQ(Script(), kCustomerScript);
}

// Choosing a key while the pairs show puts every list back to "(None)"; the To list of the only
// set row put back to "(None)" takes its From list along, and OK then relates nothing.
TEST_F(MasterDetailForm, KeyAndPairsExcludeEachOther) {
    MakeForm([](qxwin::DialogDriver& dialog) { dialog.PressEscape(); });
    OpenDialog([](qxwin::DialogDriver& dialog) {
        dialog.Pump();
        dialog.Click(QXWS_ITEM_JOIN_MORE);
        EXPECT_FALSE(IsWindowEnabled(dialog.Item(QXWS_ITEM_JOIN_MORE)));
        auto choose = [&](int id, const char* text) {
            dialog.Select(id, int(SendMessageA(dialog.Item(id), CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(text))));
        };
        choose(QXWS_ITEM_JOIN_FROM_FIRST + 1, "cust_name");
        EXPECT_EQ(Selected(dialog, QXWS_ITEM_JOIN_KEYS), "-");
        EXPECT_EQ(Selected(dialog, QXWS_ITEM_JOIN_TO_FIRST + 1), "cust_id");  // no "cust_name": the first column
        dialog.Select(QXWS_ITEM_JOIN_KEYS, 0);
        for (int row = 0; row < QXWS_JOIN_ROWS; ++row) {
            EXPECT_EQ(Selected(dialog, QXWS_ITEM_JOIN_FROM_FIRST + row), "(None)");
            EXPECT_EQ(Selected(dialog, QXWS_ITEM_JOIN_TO_FIRST + row), "(None)");
        }
        choose(QXWS_ITEM_JOIN_FROM_FIRST, "cust_id");
        choose(QXWS_ITEM_JOIN_TO_FIRST, "(None)");
        EXPECT_EQ(Selected(dialog, QXWS_ITEM_JOIN_FROM_FIRST), "(None)");
        EXPECT_TRUE(IsWindowEnabled(dialog.Item(IDOK)));
        dialog.Click(IDOK);
        EXPECT_FALSE(dialog.Ended());
        dialog.PressEscape();
    }, IDOK);
    const std::vector<qxwin::ModalRecord> shown = qxwin::ShownModals();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().text.rfind("Master/Detail Relationship could not be resolved", 0), 0u) << shown.back().text;
    EXPECT_EQ(Script(), "(none)");
}

// A new data source: the master's script beeps, the detail's SELECT has no WHERE part, the
// Tag stays and the dialog opens again.
TEST_F(MasterDetailForm, ResetAfterANewDataSource) {
    MakeForm([](qxwin::DialogDriver& dialog) {
        dialog.Pump();
        dialog.Click(IDOK);
    });
    bool reopened = false;
    responder_.HandleDialog([&](qxwin::DialogDriver& dialog) {
        reopened = true;
        dialog.PressEscape();
    });
    PF_StyleJoinReset(Painter());
    qxwin::Pump();
    EXPECT_TRUE(reopened);
    EXPECT_EQ(Script(), "beep(1)");
    EXPECT_EQ(DetailSelect().find("where("), std::string::npos) << DetailSelect();
    EXPECT_EQ(DetailSelect().find("ARG("), std::string::npos) << DetailSelect();
    EXPECT_EQ(Tag(), "cust_id,number,cust_id,number;");
}

// A detail SELECT that generates no syntax leaves the relationship as it was: the generator's
// reason under "Set Detail Error", the master's script put back, no Tag, the dialog open.
TEST_F(MasterDetailForm, ADetailThatCannotTakeTheSelectKeepsTheOldRelationship) {
    MakeForm([](qxwin::DialogDriver& dialog) { dialog.PressEscape(); });
    HWND detail = Control(QXWS_FORM_MASK_DETAIL)->Definition->Window;
    const char* broken = "rowsheet.table.select='SELECT( TABLE(NAME=~\"orders~\" ) COLUMN(NAME=~\"orders.gone~\") )'";
    ASSERT_EQ(QXRSE_Modify(detail, broken), nullptr);
    bool stayed = false;
    OpenDialog([&](qxwin::DialogDriver& dialog) {
        dialog.Pump();
        dialog.Click(IDOK);
        stayed = !dialog.Ended();
        dialog.PressEscape();
    }, IDOK);
    EXPECT_TRUE(stayed);
    const qxwin::ModalRecord& box = qxwin::ShownModals().back();
    EXPECT_EQ(box.caption, "Set Detail Error");
    EXPECT_NE(box.text.find("gone"), std::string::npos) << box.text;
    EXPECT_EQ(Script(), "(none)");
    EXPECT_EQ(Tag(), "");
}

// A Tag of column pairs that is not the key's relationship comes back row by row, four at most.
TEST_F(MasterDetailForm, ColumnPairsComeBackFromTheTag) {
    MakeForm([](qxwin::DialogDriver& dialog) { dialog.PressEscape(); });
    std::string tag = "cust_name,string,cust_id,number;cust_id,number,orders.order_id,number;";
    for (int i = 0; i < 3; ++i) tag += "cust_id,number,total,number;";
    Control(QXWS_FORM_MASK_MASTER)->SetTagText(&CQXWS_TagTexts::Texts::tag, tag.c_str());
    OpenDialog([](qxwin::DialogDriver& dialog) {
        dialog.Pump();
        EXPECT_EQ(Selected(dialog, QXWS_ITEM_JOIN_KEYS), "-");
        const std::vector<std::pair<std::string, std::string>> rows = {
            {"cust_name", "cust_id"}, {"cust_id", "order_id"}, {"cust_id", "total"}, {"cust_id", "total"}};
        for (int row = 0; row < QXWS_JOIN_ROWS; ++row) {
            EXPECT_EQ(Selected(dialog, QXWS_ITEM_JOIN_FROM_FIRST + row), rows[size_t(row)].first) << row;
            EXPECT_EQ(Selected(dialog, QXWS_ITEM_JOIN_TO_FIRST + row), rows[size_t(row)].second) << row;
        }
        EXPECT_TRUE(IsWindowEnabled(dialog.Item(IDOK)));
        dialog.PressEscape();
    });
}

// A master without a detail has nothing to relate: the command says so and opens no dialog.
TEST_F(MasterDetailForm, NoDetailNoDialog) {
    MakeForm([](qxwin::DialogDriver& dialog) { dialog.PressEscape(); });
    FormRecord* detail = Control(QXWS_FORM_MASK_DETAIL)->FormRecord();
    const DWORD style = std::exchange(detail->styleCode, QXWS_FORM_CODE_GRID);
    responder_.AnswerMessageBox(IDOK);
    SendMessageA(PainterWindow(frame_), WM_COMMAND, QXWS_CMD_FORM_MASTER_DETAIL, 0);
    qxwin::Pump();
    detail->styleCode = style;
    EXPECT_EQ(qxwin::ShownModals().back().text, "The form has no detail rowsheet to relate.");
}

// The two rowsheets of a pair stand apart on the surface, and the free form's objects all lie
// within its window, for both master/detail styles (the free form is the one-to-many master and
// the many-to-one detail).
class ManyToOneForm : public MasterDetailForm {
protected:
    UINT StyleButton() const override { return QXWS_FORM_FIRST_STYLE + 3; }
};

void ExpectApartAndWhole(CQXWS_FormPainter* painter) {
    std::vector<RECT> windows;
    for (CQXWS_Object* control : PF_FormRowsheetControls(painter)) {
        RECT window{};
        GetWindowRect(control->Definition->Window, &window);
        MapWindowPoints(nullptr, painter->SurfaceWindow, reinterpret_cast<POINT*>(&window), 2);
        windows.push_back(window);
        const FormRecord* record = control->FormRecord();
        if ((record->styleCode & QXWS_FORM_STYLE_FREE) == 0 || record->objects == nullptr) continue;
        for (QXVM_ListNode* node = record->objects->first; node != nullptr; node = node == record->objects->last ? nullptr : node->next) {
            const RECT object = PF_FormObjectSurfaceRect(painter, static_cast<CQXWS_Object*>(node->item));
            RECT inside{};
            IntersectRect(&inside, &object, &window);
            EXPECT_TRUE(EqualRect(&inside, &object)) << static_cast<CQXWS_Object*>(node->item)->Name() << " is cut off at "
                                                     << window.bottom << ": " << object.top << "-" << object.bottom;
        }
    }
    ASSERT_EQ(windows.size(), 2u);
    RECT common{};
    EXPECT_FALSE(IntersectRect(&common, &windows[0], &windows[1])) << "the rowsheets overlap from " << common.top << " to " << common.bottom;
}

TEST_F(MasterDetailForm, TheRowsheetsStandApartAndWhole) {
    MakeForm([](qxwin::DialogDriver& dialog) { dialog.PressEscape(); });
    ExpectApartAndWhole(Painter());
}

TEST_F(ManyToOneForm, TheRowsheetsStandApartAndWhole) {
    MakeForm([](qxwin::DialogDriver& dialog) { dialog.PressEscape(); });
    ExpectApartAndWhole(Painter());
}

// Without a foreign key the dialog opens in the pair view, its key list and OK disabled.
class UnrelatedTablesForm : public MasterDetailForm {
protected:
    const char* Schema() const override {
        return "CREATE TABLE customers (cust_id INTEGER PRIMARY KEY, cust_name VARCHAR(40));"
               "CREATE TABLE orders (order_id INTEGER PRIMARY KEY, cust_id INTEGER, total REAL);";
    }
};

TEST_F(UnrelatedTablesForm, AnEmptyKeyListOpensThePairs) {
    MakeForm([](qxwin::DialogDriver& dialog) {
        dialog.Pump();
        EXPECT_FALSE(IsWindowEnabled(dialog.Item(QXWS_ITEM_JOIN_KEYS)));
        EXPECT_FALSE(IsWindowEnabled(dialog.Item(IDOK)));
        EXPECT_FALSE(IsWindowEnabled(dialog.Item(QXWS_ITEM_JOIN_MORE)));
        EXPECT_EQ(Selected(dialog, QXWS_ITEM_JOIN_TO_FIRST + 3), "(None)");
        // The detail's own columns, bare: one table.
        EXPECT_GE(SendMessageA(dialog.Item(QXWS_ITEM_JOIN_TO_FIRST), CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM("total")), 0);
        dialog.PressEscape();
    });
}

}  // namespace
