#include "painters/form/column_properties.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "framework/module/com_helpers.h"
#include "framework/painter/command_ids.h"
#include "painters/form/display_format_entries.h"
#include "painters/form/form_painter_pending.h"
#include "platform/qxdev/qxdev.h"
#include "platform/qxrse/qxrse.h"
#include "tests/painters/form/free_form_fixture.h"

namespace {

using qxtest::StrictResponder;

constexpr char kShop[] =
    "CREATE TABLE customers (cust_id INTEGER PRIMARY KEY, cust_name VARCHAR(40), since DATE, paid_at TIME);";

// A free form over customers; each test describes one of its columns into a property list
// that holds a Format entry of its own, as the column's collection gives one.
class ColumnPropertiesTest : public qxtest::FreeFormTest {
protected:
    const char* Schema() const override { return kShop; }
    // More statements on the session database, before the form connects to it.
    void Execute(const char* statements) {
        sqlite3* db = nullptr;
        sqlite3_open((directory / "shop.db").string().c_str(), &db);
        ASSERT_EQ(sqlite3_exec(db, statements, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }

    void Open() {
        frame_ = NewFreeForm(responder_);
        responder_.AnswerMessageBox(IDNO);  // the close prompt
        ASSERT_TRUE(IsWindow(frame_));
    }
    void TearDown() override {
        if (frame_ != nullptr) Close(frame_);
        qxtest::FreeFormTest::TearDown();
    }
    CQXWS_FormColumnObject* Column(const char* name) { return static_cast<CQXWS_FormColumnObject*>(Named(frame_, name)); }
    // The collection's entries the column finds are stood in for by entries of the list.
    CQXDEV_PropertyList* Describe(CQXWS_FormObject* column, BOOL several = FALSE) {
        list_.Attach(new CQXDEV_PropertyList());
        for (const char* name : {"Format", "Expression", "Edit.CodeTable", "Edit.ValidateCode", "Values", "ddrs.AllowEdit", "ddrs.AutoHScroll",
                                 "ddrs.Limit", "ddrs.Case", "Editmask.Codetable", "Editmask.ReadOnly", "Editmask.SpinRange",
                                 "Editmask.SpinIncr", "Editmask.Spin"}) {
            IQXWS_PropertyEntry* entry = nullptr;
            const char* description = std::string_view(name) == "Format" ? "DataType=string\tStyle=EditMenu" : "DataType=string";
            list_->AddProperty(QX_MakeString(name).Get(), QX_MakeString(description).Get(), &entry);
            entry->Release();
        }
        column->DescribeProperties(list_.Get(), several);
        return list_.Get();
    }
    void Set(CQXWS_FormObject* column, const char* name, const char* value) {
        CQXDEV_PropertyEntry* entry = list_->Find(name);
        ASSERT_NE(entry, nullptr) << name;
        entry->SetValue(value);
        column->ApplyProperty(list_.Get(), entry, FALSE);
    }
    std::string Value(const char* name) const {
        const CQXDEV_PropertyEntry* entry = list_->Find(name);
        return entry != nullptr ? entry->Value() : "<none>";
    }
    std::string Choices(const char* name) const {
        std::string texts, values;
        for (const QXDEV_PropertyChoice& choice : list_->Find(name)->Choices()) {
            texts += (texts.empty() ? "" : "|") + choice.text;
            values += (values.empty() ? "" : "|") + choice.value;
        }
        return texts + " = " + values;
    }
    std::string Attribute(const std::string& expression) {
        char* answer = QXRSE_Describe(RowsheetOf(frame_)->Definition->Window, expression.c_str());
        std::string text = answer != nullptr ? answer : "<none>";
        QXRSE_FreeText(RowsheetOf(frame_)->Definition->Window, answer);
        return text;
    }

    StrictResponder responder_;
    HWND frame_ = nullptr;
    CQX_IfacePtr<CQXDEV_PropertyList> list_;
};

TEST(FormatKinds, TheRowsheetTypeGivesTheKind) {
    const struct {
        const char* coltype;
        DWORD column;
        DWORD compute;
    } cases[] = {
        {"char(20)", 80, 80}, {"charx", 80, 80},  {"timestamp", 80, 80}, {"datetime", 84, 84}, {"date", 82, 82},
        {"time", 83, 83},     {"number", 81, 81}, {"long", 81, 81},      {"decimal(2)", 81, 81}, {"real", 81, 0},
        {"Date", 0, 0},       {"ulong", 0, 0},    {"", 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PF_FormatKindOfType(c.coltype, true), c.column) << c.coltype;
        EXPECT_EQ(PF_FormatKindOfType(c.coltype, false), c.compute) << c.coltype;
    }
}

// A computed field's Format menu and Sample follow the type of its expression at each describe:
// a number expression the number formats, a text one and a "real" one (which a computed field,
// unlike a column, does not count as a number) the text sample; an expression with quotes is
// read back as typed.
TEST_F(ColumnPropertiesTest, AComputedFieldsFormatsFollowItsExpressionsType) {
    Open();
    CQXWS_FormPainter* painter = FormOf(frame_);
    painter->CurrentTool = QXWS_CMD_TOOL_COMPUTED_FIELD;
    PF_FormRSControlCreate(painter, 0, MAKELPARAM(40, 60));
    CQXWS_FormObject* computed = Named(frame_, "cc_1");
    ASSERT_NE(computed, nullptr);
    // The new field's format, "[GENERAL]", is not among the connection's: it is listed last,
    // or first in the fallback menu of kind 0.
    struct Case {
        const char* expression;
        const char* menu;
        const char* sample;
    };
    const Case cases[] = {
        {"cust_id * 2", "#,##0|#,##0.00|$#,##0.00;($#,##0.00)|0%|[GENERAL] = #,##0|#,##0.00|$#,##0.00;($#,##0.00)|0%|[GENERAL]",
         "1234.5678"},
        {"cust_name + ' of \"x\"'", "[General]|[GENERAL] = [General]|[GENERAL]", "ABCDEFG"},
        {"real(cust_id)", "[GENERAL]|[General] = [GENERAL]|[General]", "ABCDEFG"},
        {"since", "mm/dd/yy|dd/mm/yyyy|[SHORTDATE]|mmm d, yyyy|[GENERAL] = mm/dd/yy|dd/mm/yyyy|[SHORTDATE]|mmm d, yyyy|[GENERAL]",
         "01/02/34"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.expression);
        Describe(computed);
        Set(computed, "Expression", row.expression);
        EXPECT_EQ(Attribute("cc_1.expression"), row.expression);
        Describe(computed);
        EXPECT_EQ(Value("Expression"), row.expression);
        EXPECT_EQ(Choices("Format"), row.menu);
        EXPECT_EQ(Value("SampleFormat"), row.sample);
    }
}

// A numeric column offers the connection's number formats in their order, each item with its
// format; a format chosen is written into the rowsheet and its sample shown; reopened, a format
// the connection lacks is listed last.
TEST_F(ColumnPropertiesTest, ANumericColumnOffersTheNumberFormatsAndShowsItsSample) {
    Open();
    CQXWS_FormColumnObject* column = Column("cust_id");
    ASSERT_NE(column, nullptr);
    Describe(column);
    const std::string numbers = "#,##0|#,##0.00|$#,##0.00;($#,##0.00)|0%";
    EXPECT_EQ(Choices("Format"), numbers + " = " + numbers);
    EXPECT_EQ(Value("Format"), "");
    EXPECT_EQ(Value("SampleFormat"), "1234.5678");
    EXPECT_EQ(list_->Find("SampleFormat")->Description().Text(),
              "DataType=string\tGroup=Format\tOrder=0\tStyle=StaticText\tLabel=Sample\thelp=");

    Set(column, "Format", "#,##0.00");
    EXPECT_EQ(Value("SampleFormat"), "1,234.57");
    EXPECT_EQ(Attribute("cust_id.format"), "#,##0.00");
    Describe(column);
    EXPECT_EQ(Choices("Format"), numbers + " = " + numbers);
    EXPECT_EQ(Value("Format"), "#,##0.00");

    Set(column, "Format", "0.0 \"pts\"");
    EXPECT_EQ(Value("SampleFormat"), "1234.6 pts");
    Describe(column);
    EXPECT_EQ(Choices("Format"), numbers + "|0.0 \"pts\" = " + numbers + "|0.0 \"pts\"");

    Set(column, "Format", "mm/dd");  // no number format: the bare sample
    EXPECT_EQ(Value("SampleFormat"), "1234567890");
}

// Text, date and time columns: their kinds' formats and samples, the default format for none.
TEST_F(ColumnPropertiesTest, EachKindHasItsFormatsAndSample) {
    Open();
    const struct {
        const char* column;
        const char* choices;
        const char* sample;
    } cases[] = {
        {"cust_name", "[General] = [General]", "ABCDEFG"},
        {"since", "mm/dd/yy|dd/mm/yyyy|[SHORTDATE]|mmm d, yyyy = mm/dd/yy|dd/mm/yyyy|[SHORTDATE]|mmm d, yyyy", "1/2/34"},
        {"paid_at", "hh:mm|[TIME] = hh:mm|[TIME]", "1:02:34"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        Describe(Column(c.column));
        EXPECT_EQ(Choices("Format"), c.choices);
        EXPECT_EQ(Value("SampleFormat"), c.sample);
    }
    Describe(Column("since"));
    Set(Column("since"), "Format", "mmm d, yyyy");
    EXPECT_EQ(Value("SampleFormat"), "Jan 2, 2034");
}

// The validation rule and message show the rowsheet's values and are written back whole, a
// quote in them included; several selected columns add no entry.
TEST_F(ColumnPropertiesTest, ValidationEntriesReadAndWriteTheRowsheet) {
    Open();
    CQXWS_FormColumnObject* column = Column("cust_name");
    Describe(column);
    EXPECT_EQ(Value("Validation"), "");
    EXPECT_EQ(Value("ValidationMsg"), "");
    EXPECT_EQ(list_->Find("ValidationMsg")->Description().Style(), "Edit");
    const char* rule = "len(cust_name) > 0 and cust_name <> 'it''s ~ \"x\"'";
    Set(column, "Validation", rule);
    Set(column, "ValidationMsg", "Say who's there");
    Describe(column);
    EXPECT_EQ(Value("Validation"), rule);
    EXPECT_EQ(Value("ValidationMsg"), "Say who's there");

    Describe(column, TRUE);
    for (const char* name : {"Validation", "ValidationMsg", "SampleFormat"}) EXPECT_EQ(list_->Find(name), nullptr) << name;
}

// The style type: a CheckBox keeps its display text and data values in the column's code table;
// the same style again changes nothing unless the block holds more than the style; leaving an
// edit mask and entering a drop-down rowsheet set what those styles need.
TEST_F(ColumnPropertiesTest, TheStyleTypeAndTheCheckBoxEntriesWriteTheColumn) {
    Open();
    CQXWS_FormColumnObject* column = Column("cust_name");
    Describe(column);
    EXPECT_EQ(Value("EditStyle"), "1");
    EXPECT_EQ(Value("Edit.Name"), "");
    EXPECT_EQ(list_->Find("Checkbox.text"), nullptr);
    EXPECT_FALSE(list_->Find("Values")->IsEnabled());  // no code table
    Set(column, "Edit.CodeTable", "yes");
    EXPECT_TRUE(list_->Find("Values")->IsEnabled());
    EXPECT_TRUE(list_->Find("Edit.ValidateCode")->IsEnabled());
    Set(column, "EditStyle", "4");
    EXPECT_EQ(Attribute("cust_name.edit.style"), "checkbox");
    Describe(column);
    EXPECT_EQ(Value("Checkbox.3states"), "no");
    EXPECT_FALSE(list_->Find("Checkbox.other")->IsEnabled());
    Set(column, "Checkbox.text", "A/B");
    Set(column, "Checkbox.on", "1");
    Set(column, "Checkbox.off", "0");
    EXPECT_EQ(Attribute("cust_name.values"), "A//B\t1/A//B\t0");
    Describe(column);
    EXPECT_EQ(Value("Checkbox.text") + "|" + Value("Checkbox.on") + "|" + Value("Checkbox.off"), "A/B|1|0");

    Set(column, "EditStyle", "4");  // the style it has: nothing
    EXPECT_EQ(Attribute("cust_name.values"), "A//B\t1/A//B\t0");
    Set(column, "Checkbox.3states", "yes");
    EXPECT_TRUE(list_->Find("Checkbox.other")->IsEnabled());
    Set(column, "Checkbox.other", "?");
    EXPECT_EQ(Attribute("cust_name.values"), "A//B\t1/A//B\t0/A//B\t?");
    EXPECT_EQ(Attribute("cust_name.checkbox.threestates"), "yes");
    Set(column, "EditStyle", "4");  // three states besides the style: rebuilt as a plain CheckBox
    EXPECT_EQ(Attribute("cust_name.checkbox.threestates"), "no");
    EXPECT_EQ(Attribute("cust_name.values"), "");
    Set(column, "EditStyle", "99");
    EXPECT_EQ(Attribute("cust_name.edit.style"), "checkbox");

    Set(column, "EditStyle", "32");
    EXPECT_EQ(Attribute("cust_name.edit.style"), "editmask");
    EXPECT_EQ(Attribute("cust_name.editmask.spin"), "no");
    Set(column, "EditStyle", "2");
    EXPECT_EQ(Attribute("cust_name.ddlb.showlist"), "no");
    Set(column, "EditStyle", "16");
    EXPECT_EQ(Attribute("cust_name.ddrs.displaycolumn") + " " + Attribute("cust_name.ddrs.datacolumn"), "none none");
}

// An edit mask's menu and default mask follow the column's type; the spin range is kept as
// "MIN~~MAX" and read back; a code table and spinning enable the entries each takes.
TEST_F(ColumnPropertiesTest, TheEditMaskEntriesFollowTheTypeAndKeepTheSpinRange) {
    Open();
    const struct {
        const char* column;
        const char* mask;
        const char* firstChoice;
        const char* spinMin;
    } cases[] = {
        {"cust_name", "XXXXXXXXXXXXXXXXXXXX", "! - Upper case", nullptr},
        {"cust_id", "###,###.00", "# - Number", "DataType=Long\tGroup=Edit\tOrder=0\tStyle=Number\tLabel=Spin Min"},
        {"since", "mm/dd/yy", "dd - Day of Month", "DataType=Long\tGroup=Edit\tOrder=0\tStyle=DateTime\tUI=Date\tLabel=Spin Min"},
        {"paid_at", "hh:mm:ss:fff", "hh:mm:ss:fff - Hour:Minute:Second:Fraction",
         "DataType=Long\tGroup=Edit\tOrder=0\tStyle=DateTime\tUI=Time\tLabel=Spin Min"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        CQXWS_FormColumnObject* column = Column(c.column);
        Describe(column);
        Set(column, "EditStyle", "32");
        Describe(column);
        EXPECT_EQ(Value("Editmask.Mask"), c.mask);
        EXPECT_EQ(Attribute(std::string(c.column) + ".editmask.mask"), c.mask);  // written with the default
        EXPECT_EQ(list_->Find("Editmask.Mask")->Choices().front().text, c.firstChoice);
        EXPECT_FALSE(list_->Find("Editmask.SpinRange")->IsEnabled());
        const CQXDEV_PropertyEntry* spinMin = list_->Find("SpinMin");
        if (c.spinMin == nullptr) {
            EXPECT_EQ(spinMin, nullptr);
            continue;
        }
        ASSERT_NE(spinMin, nullptr);
        EXPECT_EQ(spinMin->Description().Text().rfind(c.spinMin, 0), 0u) << spinMin->Description().Text();
    }

    CQXWS_FormColumnObject* column = Column("cust_id");
    Describe(column);
    EXPECT_FALSE(list_->Find("SpinMin")->IsEnabled());  // not spinning
    Set(column, "Editmask.Spin", "yes");
    EXPECT_TRUE(list_->Find("SpinMin")->IsEnabled());
    EXPECT_TRUE(list_->Find("Editmask.Codetable")->IsEnabled());
    Set(column, "SpinMin", "1");
    Set(column, "SpinMax", "10");
    EXPECT_EQ(Attribute("cust_id.editmask.spinrange"), "1~~10");
    Set(column, "Editmask.Codetable", "yes");
    EXPECT_TRUE(list_->Find("Values")->IsEnabled());
    EXPECT_FALSE(list_->Find("SpinMax")->IsEnabled());
    EXPECT_EQ(Attribute("cust_id.editmask.codetable"), "yes");
    Set(column, "Editmask.Mask", "##0");
    EXPECT_EQ(Attribute("cust_id.editmask.mask"), "##0");
    Describe(column);
    EXPECT_EQ(Value("SpinMin") + " " + Value("SpinMax") + " " + Value("Editmask.Mask"), "1 10 ##0");
}

// A drop-down rowsheet's columns wait for its rowsheet: without a name they are grayed; the
// block is written only once both columns are named; the switches follow Allow Edit.
TEST_F(ColumnPropertiesTest, TheDropDownRowsheetEntriesWaitForTheirRowsheet) {
    Open();
    CQXWS_FormColumnObject* column = Column("cust_name");
    Describe(column);
    Set(column, "EditStyle", "16");
    Describe(column);
    EXPECT_EQ(Value("ddrs.Name"), "");
    EXPECT_FALSE(list_->Find("ddrs.DisplayColumn")->IsEnabled());
    EXPECT_FALSE(list_->Find("ddrs.Limit")->IsEnabled());  // Allow Edit is off
    Set(column, "ddrs.AllowEdit", "yes");
    EXPECT_TRUE(list_->Find("ddrs.Limit")->IsEnabled());

    Set(column, "ddrs.Name", "d_missing");  // an object that cannot be loaded: the current choices only
    EXPECT_TRUE(list_->Find("ddrs.DisplayColumn")->IsEnabled());
    EXPECT_EQ(Choices("ddrs.DisplayColumn"), "none = none");
    EXPECT_EQ(Attribute("cust_name.ddrs.name"), "d_missing");
    Set(column, "ddrs.DataColumn", "");
    Set(column, "ddrs.DisplayColumn", "code");  // the data column is empty: nothing written
    EXPECT_EQ(Attribute("cust_name.ddrs.displaycolumn"), "none");
    Set(column, "ddrs.DataColumn", "id");
    EXPECT_EQ(Attribute("cust_name.ddrs.displaycolumn") + " " + Attribute("cust_name.ddrs.datacolumn"), "code id");
    Set(column, "ddrs.Name", "");
    EXPECT_FALSE(list_->Find("ddrs.DataColumn")->IsEnabled());
}

// The connection's own formats come from its table qx_formats; a table that cannot be read
// leaves the current format and "[General]".
TEST_F(ColumnPropertiesTest, TheDatabasesFormatTableIsOffered) {
    Execute("CREATE TABLE qx_formats (name TEXT, format TEXT, kind INTEGER);"
            "INSERT INTO qx_formats VALUES ('Whole', '0', 81), ('Money', '$0.00', 81), ('Upper', '@', 80),"
            " ('Whole', '#,##0', 81);");
    Open();
    Describe(Column("cust_id"));
    EXPECT_EQ(Choices("Format"), "Whole|Money = #,##0|$0.00");
    Set(Column("cust_id"), "Format", "$0.00");
    EXPECT_EQ(Value("SampleFormat"), "$1234.57");
}

// The connection's named styles are offered by the column's data class; one chosen fills the
// block and the column keeps its name.
TEST_F(ColumnPropertiesTest, NamedStylesAreOfferedByDataClassAndApplied) {
    Execute("CREATE TABLE qx_editstyles (name TEXT, kind INTEGER, value INTEGER, type TEXT, style INTEGER, codetable TEXT);"
            "INSERT INTO qx_editstyles VALUES ('plain', 1, 0, NULL, 1, NULL), ('yesno', 1, 0, '', 4, 'Yes	Y/Yes	N'),"
            " ('money', 1, 90, '1', 32, NULL), ('day', 1, 90, '2', 32, NULL), ('texty', 1, 90, '', 1, NULL),"
            " ('datetime', 1, 90, '4', 1, NULL), ('odd', 1, 90, '7', 1, NULL), ('other', 2, 0, '', 1, NULL);");
    Open();
    const struct {
        const char* column;
        const char* choices;
    } cases[] = {
        {"cust_id", "plain|yesno|money = plain|yesno|money"},
        {"cust_name", "plain|yesno|texty = plain|yesno|texty"},
        {"since", "plain|yesno|day = plain|yesno|day"},
    };
    for (const auto& c : cases) {
        Describe(Column(c.column));
        EXPECT_EQ(Choices("Edit.Name"), c.choices) << c.column;
    }
    CQXWS_FormColumnObject* column = Column("cust_name");
    Describe(column);
    Set(column, "Edit.Name", "yesno");
    EXPECT_EQ(Attribute("cust_name.edit.style"), "checkbox");
    EXPECT_EQ(Attribute("cust_name.edit.name"), "yesno");
    Describe(column);
    EXPECT_EQ(Value("Edit.Name"), "yesno");
    EXPECT_EQ(Value("Checkbox.text") + "|" + Value("Checkbox.on") + "|" + Value("Checkbox.off"), "Yes|Y|N");
    Set(column, "Edit.Name", "");  // no style: the block is written as it is
    EXPECT_EQ(Attribute("cust_name.edit.style"), "checkbox");
}

TEST_F(ColumnPropertiesTest, AnUnreadableFormatTableGivesTheFallbackMenu) {
    Execute("CREATE TABLE qx_formats (label TEXT);");
    Open();
    CQXWS_FormColumnObject* column = Column("cust_id");
    Describe(column);
    EXPECT_EQ(Choices("Format"), "[General] = [General]");
    Set(column, "Format", "0.0");
    Describe(column);
    EXPECT_EQ(Choices("Format"), "0.0|[General] = 0.0|[General]");
}

}  // namespace
