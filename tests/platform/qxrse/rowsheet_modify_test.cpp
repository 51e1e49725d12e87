#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/qxrse/qxrse.h"
#include "platform/qxrse/rowsheet_testing.h"

namespace {

using Names = std::vector<std::string>;

HWND Rowsheet(INT_PTR id) { return reinterpret_cast<HWND>(id); }

struct RowsheetModify : ::testing::Test {
    RowsheetModify() {
        qxrse::Reset();
        EXPECT_TRUE(qxrse::SetSyntax(rowsheet, "table(column=(type=char(10) name=id) column=(type=long name=qty))"));
    }
    ~RowsheetModify() override { qxrse::Reset(); }

    std::string Answer(const char* text) {
        char* error = QXRSE_Modify(rowsheet, text);
        std::string answer = error != nullptr ? error : "";
        QXRSE_FreeText(rowsheet, error);
        return answer;
    }
    std::string Describe(const char* expressions) {
        char* text = QXRSE_Describe(rowsheet, expressions);
        std::string answer = text != nullptr ? text : "(none)";
        QXRSE_FreeText(rowsheet, text);
        return answer;
    }

    HWND rowsheet = Rowsheet(0x51);
};

// Each text runs against what the rowsheet holds after the cases before it; a refused
// statement names itself, the ones before it stay done and none after it runs.
TEST_F(RowsheetModify, StatementsRunInOrderUntilTheFirstRefusedOne) {
    qxrse::AddObject(rowsheet, "name_t");
    const struct {
        const char* text;
        const char* error;  // "" when done
        Names after;
    } kCases[] = {
        {"destroy NAME_T", "", {}},
        {"destroy name_t\tcreate text(band=header name=never)", "Unknown object: name_t", {}},
        {"create text(band=header name=st_1 text='it~'s~ta~~b' x=10)", "", {"st_1"}},
        {"create column(band=detail name=id id=1 x=2)\tid.color='255'\t", "", {"st_1", "id"}},
        {"create text(band=detail x=3)", "Create without a name: create text(band=detail x=3)", {"st_1", "id"}},
        {"create text(band=nowhere name=st_2)", "Create without a band: create text(band=nowhere name=st_2)", {"st_1", "id"}},
        {"create text(band=detail name=ST_1)", "Object already exists: ST_1", {"st_1", "id"}},
        {"create text(band=header name=st_3)\tst_9.x=1\tcreate text(band=header name=st_4)", "Unknown object: st_9",
         {"st_1", "id", "st_3"}},
        {"st_1.x='a'", "Bad value for x: 'a'", {"st_1", "id", "st_3"}},
        {"st_1.name=ST_3", "Object already exists: ST_3", {"st_1", "id", "st_3"}},
        {"st_1.name=st_5", "", {"st_5", "id", "st_3"}},  // a new name keeps the object's place
        {"ST_5.name=st_1", "", {"st_1", "id", "st_3"}},
        {"table(column=)", "Syntax error at column 14 of: table(column=)", {"st_1", "id", "st_3"}},
        {"st_1.x=5 st_1.y=(", "Syntax error at column 18 of: st_1.x=5 st_1.y=(", {"st_1", "id", "st_3"}},
        {"\t destroy id \tdestroy st_3", "", {"st_1"}},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(Answer(c.text), c.error) << c.text;
        EXPECT_EQ(qxrse::Objects(rowsheet), c.after) << c.text;
    }
    EXPECT_EQ(Describe("st_1.x\tst_1.y\tst_1.text\tst_1.nothing\tst_9.x"), "10\n?\nit's\ta~b\n?\n?");
    EXPECT_EQ(qxrse::ModifyTexts(rowsheet).front(), "destroy NAME_T");
}

// A table column that no object shows takes and answers its table attributes by its name (the
// update set-up marks every column of the update table); its other attributes name no object.
TEST_F(RowsheetModify, TableColumnsWithoutObjectsTakeTheirTableAttributes) {
    const struct {
        const char* text;
        const char* error;
    } kCases[] = {
        {"qty.update=yes qty.key=yes", ""},
        {"QTY.values='one~t1/two~t2/'", ""},
        {"qty.x=5", "Unknown object: qty"},
        {"qty.name=amount", "Unknown object: qty"},
        {"price.update=yes", "Unknown object: price"},
    };
    for (const auto& c : kCases) EXPECT_EQ(Answer(c.text), c.error) << c.text;
    EXPECT_EQ(Describe("qty.update\tqty.key\tqty.coltype\tqty.x\tprice.update"), "yes\nyes\nlong\n?\n?");
    EXPECT_TRUE(qxrse::Objects(rowsheet).empty());
}

// Settings bare and quoted, the SELECT with its escapes, band heights; the modified flag is
// set by every accepted change but the one that clears it.
TEST_F(RowsheetModify, SettingsAndTheModifiedFlag) {
    const struct {
        const char* text;
        const char* describe;
        const char* answer;
    } kCases[] = {
        {"rowsheet.syntax.modified=no", "rowsheet.syntax.modified", "no"},
        {"rowsheet.color=255", "rowsheet.color\trowsheet.syntax.modified", "255\nyes"},
        {"rowsheet.syntax.modified=no", "rowsheet.syntax.modified", "no"},
        {"rowsheet.color='65280'", "rowsheet.color\trowsheet.syntax.modified", "65280\nyes"},
        {"rowsheet.table.select=\"SELECT ~\"a~\" FROM t\"", "rowsheet.table.select.attribute", "SELECT \"a\" FROM t"},
        {"rowsheet.table.updatetable=t", "rowsheet.table.updatetable", "t"},
        {"rowsheet.detail.height=44", "rowsheet.detail.height\trowsheet.header.height", "44\n16"},
        {"rowsheet.grid.lines=1", "rowsheet.grid.lines\trowsheet.pointer", "1\nArrow!"},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(Answer(c.text), "") << c.text;
        EXPECT_EQ(Describe(c.describe), c.answer) << c.text;
    }
}

// A column object answers its table column's attributes; a table without a column removes
// that column's object, and the others follow their column by name.
TEST_F(RowsheetModify, ColumnObjectsFollowTheirTableColumn) {
    ASSERT_EQ(Answer("create column(band=detail name=id id=1)\tcreate column(band=detail name=qty id=2)"), "");
    EXPECT_EQ(Describe("id.coltype\tqty.coltype\trowsheet.column.count"), "char(10)\nlong\n2");
    EXPECT_EQ(Answer("qty.values='a~t1/b~t2'"), "");
    EXPECT_EQ(Describe("qty.values"), "a\t1/b\t2");
    EXPECT_EQ(Answer("table(column=(type=long name=qty))"), "");
    EXPECT_EQ(qxrse::Objects(rowsheet), Names{"qty"});
    EXPECT_EQ(Describe("qty.id\tqty.coltype\trowsheet.column.count"), "1\nlong\n1");
    EXPECT_EQ(QXRSE_GetColumnNumber(rowsheet, "QTY"), 1);
    EXPECT_EQ(QXRSE_GetColumnDataType(rowsheet, 1), 12);
    EXPECT_EQ(QXRSE_GetColumnNumber(rowsheet, "id"), 0);
}

// Quoted values keep tabs, blanks and both quotes; a text set through the quoting rule of
// every tilde doubled reads back unchanged.
TEST_F(RowsheetModify, QuotedValuesReadBackUnchanged) {
    ASSERT_EQ(Answer("create text(band=header name=st_1)"), "");
    const char* kTexts[][2] = {{"it's", "'it~'s'"},   {"a~'b", "'a~~~'b'"}, {"x~", "'x~~'"},
                               {"x~~", "'x~~~~'"},  {"~~~", "'~~~~~~'"}, {"a\tb c\"d", "\"a\tb c~\"d\""}};
    for (const auto& text : kTexts) {
        EXPECT_EQ(Answer(("st_1.text=" + std::string(text[1])).c_str()), "") << text[1];
        EXPECT_EQ(Describe("st_1.text"), text[0]);
    }
}

TEST_F(RowsheetModify, AWindowTheEngineDoesNotKnowIsRefused) {
    char* error = QXRSE_Modify(Rowsheet(0x99), "rowsheet.color=1");
    ASSERT_NE(error, nullptr);
    EXPECT_STREQ(error, "Unknown rowsheet window");
    QXRSE_FreeText(nullptr, error);
    EXPECT_EQ(QXRSE_Describe(Rowsheet(0x99), "rowsheet.color"), nullptr);
}

}  // namespace
