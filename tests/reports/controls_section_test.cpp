/*
 * Checks how the controls of a window or user object are turned into print records and then
 * printed with headings, attribute lines and scripts. A test adds controls to a class, opens a run
 * for it and either reads the record that Control(n) builds or prints a job and compares its texts
 * through Runs. The options passed to PrintedBy or OpenFor choose which parts appear. The
 * fixture's record is shared state: it holds the origin, the title offset and the instance being
 * printed, and some tests change it between calls. The last test compares the table of attribute
 * rows with the run-time's system classes.
 */
#include "reports/controls_section.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/qxvm/catalog/system_classes.h"
#include "platform/qxvm/type_codes.h"
#include "reports/type_printers.h"
#include "tests/reports/report_sections_fixture.h"

namespace {

using qxtest::ReportSectionsTest;
using Lines = std::vector<std::string>;

// The texts the last job printed, run by run, without the empty ones.
Lines Runs() {
    // Dropping empty texts also hides the ones that tests print just to move the position on the
    // page.
    Lines runs;
    for (const qxvm::PrintedPage& page : qxvm::LastPrintRecord()->pages)
        for (const qxvm::PrintedText& run : page.texts)
            if (!run.text.empty()) runs.push_back(run.text);
    return runs;
}

// A control's type and values, with the type name and the style bits its print record should get.
struct RecordCase {
    const char* label;
    WORD typeCode;
    std::initializer_list<std::pair<const char*, const char*>> values;
    const char* typeName;
    WORD style;
};

TEST_F(ReportSectionsTest, ControlRecordsTakeTheirTypeNameTextsAndStyleFromTheBuilderOfTheirType) {
    // Several types share a builder, so a hyperlink's record says "StaticText" or "Picture" while
    // its typeCode stays its own. Border and alignment values become style bits that are or-ed
    // together. "justify!" has no bit and gives 0. The progress bar has no builder: its type name
    // stays empty.
    const RecordCase cases[] = {
        {"static hyperlink", QXVM_CLASS_STATICHYPERLINK, {{"Border", "true"}, {"Alignment", "center!"}}, "StaticText",
         CONTROL_STYLE_BORDER | CONTROL_STYLE_CENTRE},
        {"static text, justified", QXVM_CLASS_STATICTEXT, {{"Alignment", "justify!"}}, "StaticText", 0},
        {"picture hyperlink", QXVM_CLASS_PICTUREHYPERLINK, {{"PictureName", "a.bmp"}}, "Picture", 0},
        {"picture button", QXVM_CLASS_PICTUREBUTTON, {{"HTextAlign", "right!"}, {"VTextAlign", "vcenter!"}},
         "PictureButton", CONTROL_STYLE_RIGHT | CONTROL_STYLE_VMIDDLE},
        {"check box", QXVM_CLASS_CHECKBOX, {{"LeftText", "true"}}, "CheckBox", CONTROL_STYLE_LEFT},
        {"no builder", QXVM_CLASS_HPROGRESSBAR, {{"X", "90"}}, "", 0},
    };
    for (const RecordCase& c : cases) Add((std::string("c_") + std::to_string(&c - cases)).c_str(), c.typeCode, c.values);
    // Opened once, after all controls have been added; the records are then built one by one from
    // the same run.
    Open();
    for (size_t n = 0; n < std::size(cases); ++n) {
        const ControlPrintRecord control = Control(n);
        EXPECT_STREQ(control.typeName, cases[n].typeName) << cases[n].label;
        EXPECT_EQ(control.style, cases[n].style) << cases[n].label;
        EXPECT_EQ(control.typeCode, cases[n].typeCode) << cases[n].label;
    }
    // A picture control's record carries the picture's name and leaves the text pointer null.
    EXPECT_STREQ(Control(2).pictureName, "a.bmp");
    EXPECT_EQ(Control(2).text, nullptr);
    const ControlPrintRecord none = Control(5);
    EXPECT_STREQ(none.className, "c_5");
    // The or of the four sides is 0 just when each of them is 0. The control has X = 90, so this
    // shows that its position was never read.
    EXPECT_EQ(none.left | none.top | none.right | none.bottom, 0);
}

// The numbers below rest on one conversion: 90 units of the control become 208 print units. The
// record's left and top and the title offset are added after that.
TEST_F(ReportSectionsTest, TheRectangleIsInPrintUnitsBelowTheTitleOffsetAndALineKeepsItsDirection) {
    Add("cb_1", QXVM_CLASS_COMMANDBUTTON, {{"X", "90"}, {"Y", "0"}, {"Width", "90"}, {"Height", "0"}});
    Add("ln_1", QXVM_CLASS_LINE, {{"BeginX", "90"}, {"BeginY", "90"}, {"EndX", "0"}, {"EndY", "0"}});
    Add("rr_1", QXVM_CLASS_ROUNDRECTANGLE, {{"CornerWidth", "90"}, {"CornerHeight", "0"}});
    Open();
    record.left = 100;
    record.top = 50;
    record.titleOffset = 400;
    const ControlPrintRecord button = Control(0);
    // X = 90 gives 208, and X + Width = 180 gives 416, each moved right by the record's left of
    // 100. Y = 0 ends up at 50 + 400 = 450.
    EXPECT_EQ(button.left, 100 + 208);
    EXPECT_EQ(button.top, 450);
    EXPECT_EQ(button.right, 100 + 416);
    const ControlPrintRecord line = Control(1);
    // The line runs from (90, 90) back to (0, 0), so its right and bottom are the smaller values.
    // Sorting the sides as for a box would turn the line round.
    EXPECT_LT(line.right, line.left);
    EXPECT_LT(line.bottom, line.top);
    EXPECT_EQ(line.right, 100);
    EXPECT_EQ(line.bottom, 450);
    // A corner is a size, not a position, so it is converted but not moved by the record's left.
    EXPECT_EQ(Control(2).cornerWidth, 208);
    record.titleOffset = 0;  // a user object's controls are not moved
    EXPECT_EQ(Control(0).top, 50);
}

TEST_F(ReportSectionsTest, AWindowWithoutControlsPrintsNoControlsSection) {
    PrintedBy([&] { PW_PrintControls(Context(), &record, job); });
    // The page stays empty altogether, without even a heading for the section.
    EXPECT_TRUE(Runs().empty());
}

TEST_F(ReportSectionsTest, TheOptionsChooseHeadingsLinesAndScripts) {
    // Just the first button has a script and a text, so the second shows what a plain control adds
    // under each option.
    window.SetScript(Add("cb_1", QXVM_CLASS_COMMANDBUTTON, {{"Text", "OK"}}), "clicked", "close(parent)");
    Add("cb_2", QXVM_CLASS_COMMANDBUTTON);
    auto print = [&] { PW_PrintControls(Context(), &record, job); };
    // With scripts alone there are no control headings, and cb_2, which has no script, leaves no
    // trace.
    PrintedBy(print, REPORT_WINDOW_OBJECTS_SCRIPTS);
    EXPECT_EQ(Runs(), (Lines{"Script for: clicked  event", "close(parent)", "End of Script"}));
    PrintedBy(print, REPORT_WINDOW_OBJECTS);
    EXPECT_EQ(Runs(), (Lines{"CommandButton: cb_1", "CommandButton: cb_2"}));
    // Four lines above the bottom: the heading alone keeps 3, a button's block 7.
    auto nearTheBottom = [&] {
        // Printing an empty text puts the job's position there, with 167 units to a line. Runs
        // leaves the empty text out of its result.
        QXVM_PrintTextAt(job, "", 0, g_reportRun.PageHeight - 4 * 167, 0);
        print();
    };
    PrintedBy(nearTheBottom, REPORT_WINDOW_OBJECTS);
    // Three lines fit into the four that remain, so the heading stays on this page and comes
    // first.
    EXPECT_EQ(Runs().front(), "CommandButton: cb_1");
    PrintedBy(nearTheBottom, REPORT_WINDOW_OBJECTS | REPORT_WINDOW_OBJECTS_ATTRIBUTES);
    // With attributes the button asks for 7 lines and 4 remain, so a new page starts and its
    // header is printed before the heading.
    EXPECT_EQ(Runs().front(), "Window: w_test");
    PrintedBy(print, REPORT_WINDOW_OBJECTS | REPORT_WINDOW_OBJECTS_ATTRIBUTES);
    const Lines runs = Runs();
    ASSERT_GE(runs.size(), 3u);
    EXPECT_EQ(Lines(runs.begin(), runs.begin() + 3), (Lines{"CommandButton: cb_1", "X = 0", "Y = 0"}));
}

TEST_F(ReportSectionsTest, ATabIsFollowedByEachPageAndItsControls) {
    // The last argument of Add is the parent. The pages belong to the tab, each button to its
    // page, and cb_3 to the window again.
    const TypeId tab = Add("tab_1", QXVM_CLASS_TAB);
    const TypeId first = Add("tabpage_1", QXVM_CLASS_USEROBJECT, {}, tab);
    Add("cb_1", QXVM_CLASS_COMMANDBUTTON, {}, first);
    const TypeId second = Add("tabpage_2", QXVM_CLASS_USEROBJECT, {}, tab);
    Add("cb_2", QXVM_CLASS_COMMANDBUTTON, {}, second);
    Add("cb_3", QXVM_CLASS_COMMANDBUTTON);
    PrintedBy([&] { PW_PrintControls(Context(), &record, job); }, REPORT_WINDOW_OBJECTS);
    // The walk goes depth first: each page is followed at once by its own controls, and the
    // window's next control comes after the whole tab.
    EXPECT_EQ(Runs(), (Lines{"Tab: tab_1", "UserObject: tabpage_1", "CommandButton: cb_1", "UserObject: tabpage_2",
                             "CommandButton: cb_2", "CommandButton: cb_3"}));
    // Printing the pages must leave the shared record at the window's instance, or the controls
    // after the tab would be printed against the wrong one.
    EXPECT_EQ(record.instance, instance);
}

TEST_F(ReportSectionsTest, InheritedAndUserObjectControlsAreHeadedByWhereTheyComeFrom) {
    // Three classes take part: a window with a button, a user object, and a window derived from
    // the first that holds both.
    qxvm::ClassBuilder base(Table(), library.c_str(), "w_base", QXVM_CLASS_WINDOW);
    const TypeId baseButton = base.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
    qxvm::ClassBuilder panel(Table(), library.c_str(), "u_panel", QXVM_CLASS_USEROBJECT);
    qxvm::ClassBuilder child = qxvm::ClassBuilder::Inheriting(Table(), library.c_str(), "w_child", base.Main());
    child.AddInheritedControl("cb_1", baseButton, child.Main());
    child.AddInheritedControl("uo_1", panel.Main(), child.Main());
    // The report is about w_child and not the fixture's window, so the run is opened and finished
    // by hand instead of through PrintedBy.
    OpenFor(child.Main(), "w_child", REPORT_WINDOW_OBJECTS);
    PW_PrintControls(Context(), &record, job);
    Finish();
    // The inherited button is headed by the class it comes from, "w_base::". A control whose type
    // is a user object class gets the heading "User Object" with its own name.
    EXPECT_EQ(Runs(), (Lines{"CommandButton: w_base::cb_1", "User Object: uo_1"}));
}

TEST_F(ReportSectionsTest, AControlWithoutATypePrinterGetsAPlainHeadingAndItsScripts) {
    window.SetScript(Add("hpb_1", QXVM_CLASS_HPROGRESSBAR, {{"Position", "40"}}), "constructor", "beep(1)");
    PrintedBy([&] { PW_PrintControls(Context(), &record, job); });
    // The heading uses the class name in lower case. Position was set to 40 but is not printed,
    // because no row describes this type's attributes; the script does not depend on that and
    // follows as usual.
    EXPECT_EQ(Runs(), (Lines{"hprogressbar: hpb_1", "Script for: constructor  event", "beep(1)", "End of Script"}));
}

TEST_F(ReportSectionsTest, APageBreakBeforeAHeadingInAUserObjectReportGetsTheUserObjectHeader) {
    qxvm::ClassBuilder panel(Table(), library.c_str(), "u_panel", QXVM_CLASS_USEROBJECT);
    panel.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
    OpenFor(panel.Main(), "u_panel", REPORT_WINDOW_OBJECTS);
    // One line remains above the bottom, too little for a heading, so the next print call has to
    // start a new page.
    QXVM_PrintTextAt(job, "", 0, g_reportRun.PageHeight - 167, 0);
    const std::vector<RuntimeInstance*> controls = PW_ArrayInstances(Table(), instance, 17);
    ASSERT_EQ(controls.size(), 1u);
    // Cleared first, so that fields the builder does not fill are zero and not leftovers from the
    // stack.
    ControlPrintRecord control{};
    PW_BuildControlRecord(Context(), &record, controls[0], &control);
    PW_PrintControlAttributes(Context(), &control, &record, 1, 0);
    Finish();
    const Lines runs = Runs();
    ASSERT_FALSE(runs.empty());
    // The header follows the kind of object being reported, so a break inside a user object's
    // report does not print "Window:". The heading that caused the break comes last.
    EXPECT_EQ(runs.front(), "User Object: u_panel");
    EXPECT_EQ(runs.back(), "CommandButton: cb_1");
}

// Here the full list of printed texts is compared, so a line too many fails as well as a line too
// few.
struct TypeCase {
    const char* label;
    WORD typeCode;
    std::initializer_list<std::pair<const char*, const char*>> values;
    Lines expected;  // from the heading on, in order
};

TEST_F(ReportSectionsTest, TypePrintersPrintTheirRowsUnderTheirConditions) {
    // The check box has ThirdState set but is not three-state, so that line is left out, as are
    // the empty pointer and the font group with size 0. On the resizable rowsheet the Border line
    // is left out although Border is true, while BorderStyle still prints. Visible is false there,
    // and false flags print nothing.
    const TypeCase cases[] = {
        {"check box, not three-state", QXVM_CLASS_CHECKBOX,
         {{"ThirdState", "true"}, {"Text", "Hi"}, {"Pointer", ""}, {"TextSize", "0"}},
         {"CheckBox: c_0", "X = 0", "Y = 0", "Width = 0", "Height = 0", "TabOrder = 0", "Visible = true",
          "Enabled = true", "TextColor = 0", "BackColor = 12632256", "Text = \"Hi\"", "Automatic = true",
          "BorderStyle = flat!"}},
        {"resizable rowsheet", QXVM_CLASS_ROWSHEET, {{"Resizable", "true"}, {"Border", "true"}, {"Visible", "false"}},
         {"RowSheet: c_1", "X = 0", "Y = 0", "Width = 0", "Height = 0", "TabOrder = 0", "Enabled = true",
          "Resizable = true", "Icon = \"Application!\"", "BorderStyle = flat!"}},
    };
    for (const TypeCase& c : cases) Add((std::string("c_") + std::to_string(&c - cases)).c_str(), c.typeCode, c.values);
    for (size_t n = 0; n < std::size(cases); ++n) {
        PrintedBy([&] {
            ControlPrintRecord control = Control(n);
            // Called directly, past the report options, so the whole block of the type is printed.
            PW_PrintControlType(Context(), &control, &record, 0);
        });
        EXPECT_EQ(Runs(), cases[n].expected) << cases[n].label;
    }
}

// Unlike TypeCase this checks a few chosen lines, for types whose full list would hide the point
// of the case.
struct RowCase {
    const char* label;
    WORD typeCode;
    std::initializer_list<std::pair<const char*, const char*>> values;
    Lines present;  // in this order, among the lines
    Lines absent;   // lines, or the start of lines, that are not printed
};

// A line shorter than start compares as different, so it gives false and nothing is read past its
// end.
bool StartsWith(const std::string& line, const std::string& start) { return line.compare(0, start.size(), start) == 0; }

TEST_F(ReportSectionsTest, TypePrintersKeepTheEdgesOfTheirRows) {
    // Each case sits on a condition. Without a border, BorderColor and BorderStyle go as well. The
    // plain drop-down list has no picture lines, while the picture one prints even a picture width
    // of 0. A user object's Style of 0 is skipped and -1 prints unsigned as 4294967295. In the
    // tree view the same value prints unsigned for PictureMaskColor but as -1 for
    // StatePictureMaskColor. An array is printed as separate texts, so "Item = { " and its element
    // are two entries.
    const RowCase cases[] = {
        {"static text without a border", QXVM_CLASS_STATICTEXT, {{"Border", "false"}}, {"BackColor = 12632256", "Alignment = left!"},
         {"BorderColor", "BorderStyle"}},
        {"static text with a border", QXVM_CLASS_STATICTEXT, {{"Border", "true"}, {"BorderColor", "0"}},
         {"Border = true", "BorderColor = 0", "BorderStyle = flat!", "Alignment = left!", "FillPattern = solid!"}, {}},
        {"graph", QXVM_CLASS_GRAPH, {{"OverlapPercent", "0"}, {"Spacing", "0"}, {"Elevation", "0"}, {"Rotation", "0"},
                                     {"Perspective", "0"}, {"ShadeColor", "8421504"}},
         {"BackColor = 16777215", "ShadeColor = 8421504", "FocusRectangle = true"}, {"OverLapPercent", "Spacing", "Elevation", "Rotation", "Perspective"}},
        {"drop-down list box", QXVM_CLASS_DROPDOWNLISTBOX, {{"Item", "{\"a\"}"}}, {"Item = { ", "\"a\" }"},
         {"PictureWidth", "PictureHeight", "PictureMaskColor", "ItemPictureIndex", "PictureName"}},
        {"drop-down picture list box", QXVM_CLASS_DROPDOWNPICTURELISTBOX,
         {{"Item", "{\"a\"}"}, {"ItemPictureIndex", "{1}"}, {"PictureName", "{\"p.bmp\"}"}},
         {"BorderStyle = lowered!", "PictureWidth = 0", "PictureHeight = 0", "PictureMaskColor = 12632256", "Item = { ",
          "\"a\" }", "ItemPictureIndex = { ", "1 }", "PictureName = { ", "\"p.bmp\" }"},
         {}},
        {"rich text edit", QXVM_CLASS_RICHTEXTEDIT, {{"LeftMargin", "-5"}}, {"LeftMargin = -5"}, {"TextSize", "FaceName"}},
        {"user object, style 0", QXVM_CLASS_USEROBJECT, {{"Style", "0"}}, {"BackColor = 12632256"}, {"Style"}},
        {"user object, style -1", QXVM_CLASS_USEROBJECT, {{"Style", "-1"}}, {"Style = 4294967295"}, {}},
        {"tree view", QXVM_CLASS_TREEVIEW, {{"PictureMaskColor", "4294967295"}, {"StatePictureMaskColor", "4294967295"}},
         {"PictureMaskColor = 4294967295", "StatePictureMaskColor = -1"}, {}},
    };
    for (const RowCase& c : cases) Add((std::string("c_") + std::to_string(&c - cases)).c_str(), c.typeCode, c.values);
    for (size_t n = 0; n < std::size(cases); ++n) {
        PrintedBy([&] {
            ControlPrintRecord control = Control(n);
            PW_PrintControlType(Context(), &control, &record, 0);
        });
        const Lines runs = Runs();
        auto at = runs.begin();
        for (const std::string& line : cases[n].present) {
            // The search goes on from the last hit, which is what checks the order. Once a line is
            // not found, at stays at the end and the lines after it are reported too.
            at = std::find(at, runs.end(), line);
            EXPECT_NE(at, runs.end()) << cases[n].label << ": " << line;
        }
        // Just the start of a line is compared, so "Style" rules out "Style = 0" but not
        // "BorderStyle = flat!".
        for (const std::string& start : cases[n].absent)
            for (const std::string& line : runs) EXPECT_FALSE(StartsWith(line, start)) << cases[n].label << ": " << line;
    }
}

// The rows read the run-time's attributes by index: each entry's attribute at that index of its
// type's system class has the entry's name.
TEST_F(ReportSectionsTest, EveryRowEntryNamesTheAttributeAtItsIndex) {
    ClassTableRecord* table = Table();
    // A row can serve several type codes, and its entries are checked against each of them, since
    // the same index may mean another attribute in another class.
    for (const TypePrinterRow& row : PW_TypePrinterRows())
        for (WORD code : row.typeCodes) {
            RuntimeInstance* system = QXVM_ClassOp2501(table, code);
            ASSERT_NE(system, nullptr) << code;
            DWORD count = 0;
            VariableRecord* records = QXVM_GetAttrTable(table, system, &count, 1);
            for (const AttributeEntry& entry : row.entries) {
                // onlyFor limits an entry to one type code of its row; 0 means that it holds for
                // all of them.
                if (entry.onlyFor != 0 && entry.onlyFor != code) continue;
                // One entry can stand for a group, so it is first spread out into its pairs of
                // index and name.
                for (const auto& [index, name] : PW_EntryAttributes(entry)) {
                    // An index past the count, or a record without a name, becomes an empty text.
                    // The comparison then fails with a message instead of reading beyond the
                    // records.
                    const char* found = index < count && records[index].Name != nullptr ? records[index].Name : "";
                    // Case is ignored, so a printed label may be capitalised differently from the
                    // attribute's name in the class.
                    EXPECT_EQ(strcasecmp(found, name), 0) << code << " attribute " << index << ": " << name
                                                          << " is " << found << " in the catalogue";
                }
            }
            // The records and the instance are released for every code, the records first because
            // they were taken from that instance.
            QXVM_ContextFree(table, records);
            QXVM_DestroyInstance(table, system);
        }
}

}  // namespace
