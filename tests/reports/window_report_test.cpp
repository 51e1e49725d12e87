/*
 * Imports object sources into the test library, prints them and checks both the text and the
 * figures drawn on the pages. WindowSource builds most of the windows and user objects from a few
 * properties; Import must come before PrintEntries, which prints entries by name and extension.
 * Body gives the text below the page header, while Figures and Boxes turn the latest print into
 * rectangles that can be compared. The query and pipeline tests use no entry: they open a job
 * themselves and pass the text straight to its printer.
 */
#include "reports/window_report.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/qxvm/print_job_testing.h"
#include "reports/pipeline_report.h"
#include "reports/report_run.h"
#include "reports/source_reports.h"
#include "tests/reports/report_fixture.h"
#include "tests/reports/window_report_sources.h"

namespace {

using qxtest::SourceControl;
using qxtest::WindowSource;
using qxvm::PrintedFigure;
using qxvm::PrintedFigureKind;

class WindowReportTest : public qxtest::ReportTest {
protected:
    // The report's text after its page header (its first three lines).
    std::string Body(const std::string& entry) {
        const std::string text = PrintEntries({entry});
        size_t start = 0;
        // Each pass moves start just past the next line end, so after three it stands on the first
        // character of the fourth line.
        for (int line = 0; line < 3 && start != std::string::npos; ++line) start = text.find('\n', start) + 1;
        return text.substr(start);
    }
    // These are the figures of the latest print. A page that was not printed makes at() throw,
    // which fails the test.
    static const std::vector<PrintedFigure>& Figures(size_t page = 0) { return Printed().pages.at(page).figures; }
    static bool HasLine(const std::string& text, const std::string& line) {
        // The added line ends let the first and last lines match too. The whole line must be
        // equal, blanks included, so "end" does not match "end type".
        return ("\n" + text + "\n").find("\n" + line + "\n") != std::string::npos;
    }
    // Finds the part inside longer lines as well, so expecting its absence is stricter here than
    // with HasLine.
    static bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
};

const std::string kButton = "integer X = 100\r\ninteger Y = 100\r\ninteger Width = 400\r\ninteger Height = 100\r\n"
                            "string Text = \"OK\"\r\n";

// The properties are source lines ended by CR LF; present and absent are parts looked for with
// Holds in the printed body.
struct StyleCase {
    const char* label;
    const char* properties;
    std::vector<const char*> present;
    std::vector<const char*> absent;
};

TEST_F(WindowReportTest, TheWindowAttributesFollowTheirConditions) {
    // Each pair sets the same property twice and changes the one it depends on: Title prints only
    // under a title bar, and Border = true is left out when the window is resizable, though the
    // source sets it.
    const StyleCase cases[] = {
        {"no title bar", "boolean TitleBar = false\r\nstring Title = \"Orders\"\r\n", {"X = 0"}, {"Title = \"Orders\"", "TitleBar = true"}},
        {"title bar", "boolean TitleBar = true\r\nstring Title = \"Orders\"\r\n", {"Title = \"Orders\"", "TitleBar = true"}, {}},
        {"resizable", "boolean Resizable = true\r\nboolean Border = true\r\n", {"Resizable = true"}, {"Border = true"}},
        {"fixed with a border", "boolean Resizable = false\r\nboolean Border = true\r\n", {"Border = true"}, {"Resizable = true"}},
    };
    Set("library", "WindowPicture", "0");
    for (const StyleCase& c : cases) {
        // The address difference is the index of the case, so the windows are w_0 to w_3 and no
        // import replaces another.
        const std::string name = "w_" + std::to_string(&c - cases);
        Import(name + ".srw", WindowSource(name, c.properties));
        const std::string body = Body(name + ".srw");
        for (const char* line : c.present) EXPECT_TRUE(Holds(body, line)) << c.label << ": " << line << "\n" << body;
        for (const char* line : c.absent) EXPECT_FALSE(Holds(body, line)) << c.label << ": " << line << "\n" << body;
    }
}

TEST_F(WindowReportTest, AllOptionsOffPrintOnlyThePageHeader) {
    Import("w_orders.srw", qxtest::ReportSource("w_orders.srw"));
    for (const char* key : {"WindowPicture", "WindowAttributes", "WindowScripts", "WindowObjects", "WindowObjectsAttributes",
                            "WindowObjectsScripts"})
        Set("library", key, "0");
    const std::string body = Body("w_orders.srw");
    // Blank lines may follow the header, but no other character.
    EXPECT_EQ(body.find_first_not_of('\n'), std::string::npos) << body;
    EXPECT_TRUE(Figures().empty());
}

TEST_F(WindowReportTest, UserObjectsPrintByTheirCategory) {
    Import("n_calc.sru", WindowSource("n_calc", "", {}, "nonvisualobject") +
                             "shared variables\r\ninteger si_runs\r\nend variables\r\n");
    Import("u_sle.sru", WindowSource("u_sle", "integer Width = 400\r\ninteger Height = 80\r\nstring Text = \"abc\"\r\n", {},
                                     "singlelineedit"));
    Import("u_panel.sru", WindowSource("u_panel", "integer Width = 900\r\ninteger Height = 500\r\nboolean VScrollBar = true\r\n",
                                       {{"cb_ok", "commandbutton", kButton}}, "userobject"));
    Import("w_after.srw", WindowSource("w_after", "", {{"cb_ok", "commandbutton", kButton}}));

    // A non-visual object: its heading and declarations, no picture, attributes or controls;
    // the window after it in the same job still gets its picture.
    const std::string both = PrintEntries({"n_calc.sru", "w_after.srw"});
    // The first object's part runs up to the heading of the second, so that the attributes of
    // w_after cannot upset the check for "X = ".
    const std::string calc = both.substr(0, both.find("Window: w_after"));
    EXPECT_TRUE(HasLine(calc, "User Object: n_calc")) << calc;
    EXPECT_TRUE(HasLine(calc, "integer si_runs")) << calc;
    EXPECT_FALSE(Holds(calc, "X = ")) << calc;
    // One page for each entry: page 0 belongs to n_calc and page 1 to w_after.
    ASSERT_EQ(Printed().pages.size(), 2u);
    EXPECT_TRUE(Figures(0).empty());
    EXPECT_FALSE(Figures(1).empty());
    EXPECT_EQ(g_reportRun.Options & REPORT_WINDOW_PICTURE, REPORT_WINDOW_PICTURE);

    // A standard visual one: its heading and lines come from the control printer, without the
    // control scripts, and the option word is whole again after it.
    const std::string sle = Body("u_sle.sru");
    // Counted rather than looked for, because a heading from the object's own report next to the
    // one from the control printer would show up as two.
    size_t headings = 0;
    for (size_t at = sle.find("User Object: u_sle"); at != std::string::npos; at = sle.find("User Object: u_sle", at + 1))
        ++headings;
    EXPECT_EQ(headings, 1u) << sle;
    // The source sets only Width, Height and Text, so this line shows that a value inherited from
    // singlelineedit is printed too.
    EXPECT_TRUE(Holds(sle, "AutoHScroll = true")) << sle;
    EXPECT_TRUE(Holds(sle, "Text = \"abc\"")) << sle;
    EXPECT_EQ(g_reportRun.Options & REPORT_WINDOW_OBJECTS_SCRIPTS, REPORT_WINDOW_OBJECTS_SCRIPTS);

    // A custom visual one: its own table and its controls.
    const std::string panel = Body("u_panel.sru");
    EXPECT_TRUE(HasLine(panel, "User Object: u_panel")) << panel;
    EXPECT_TRUE(Holds(panel, "VScrollBar = true")) << panel;
    EXPECT_TRUE(HasLine(panel, "CommandButton: cb_ok")) << panel;
}

// The figures' bounding boxes as {left, top, right, bottom}.
std::vector<RECT> Boxes(const std::vector<PrintedFigure>& figures, PrintedFigureKind kind) {
    std::vector<RECT> boxes;
    // Keeps the drawing order, on which the at(0) calls rely, and passes over figures that do not
    // have exactly two points. For a line the points are its two ends.
    for (const PrintedFigure& figure : figures)
        if (figure.kind == kind && figure.points.size() == 2)
            boxes.push_back({figure.points[0].x, figure.points[0].y, figure.points[1].x, figure.points[1].y});
    return boxes;
}

TEST_F(WindowReportTest, TheTitleAndMenuBandsMoveTheControlsDown) {
    const std::string button = "integer X = 0\r\ninteger Y = 0\r\ninteger Width = 400\r\ninteger Height = 100\r\n";
    // The menu name is set but the title bar is off, and then no menu band is drawn either.
    Import("w_bare.srw", WindowSource("w_bare", "boolean TitleBar = false\r\nstring MenuName = \"m_main\"\r\n",
                                      {{"cb_1", "commandbutton", button}}));
    Import("w_bands.srw", WindowSource("w_bands", "boolean TitleBar = true\r\nstring MenuName = \"m_main\"\r\n"
                                                  "boolean VScrollBar = true\r\n",
                                       {{"cb_1", "commandbutton", button}}));
    PrintEntries({"w_bare.srw"});
    const RECT bareFrame = Boxes(Figures(), PrintedFigureKind::Rectangle).at(0);
    const RECT bareButton = Boxes(Figures(), PrintedFigureKind::RoundRectangle).at(0);
    // The button has Y = 0, so without bands its top edge falls on the frame's.
    EXPECT_EQ(bareButton.top, bareFrame.top);
    EXPECT_EQ(Boxes(Figures(), PrintedFigureKind::Line).size(), 0u);  // no title or menu band

    PrintEntries({"w_bands.srw"});
    const RECT frame = Boxes(Figures(), PrintedFigureKind::Rectangle).at(0);
    const RECT moved = Boxes(Figures(), PrintedFigureKind::RoundRectangle).at(0);
    const LONG f = 100;  // the picture font's line height
    // The bands add up to 100 + 150 + 50 = 300 units, and the button with Y = 0 moves down by that
    // much.
    EXPECT_EQ(moved.top, frame.top + f + (f + f / 2) + f / 2);
    // The vertical scroll band starts below both bands.
    const std::vector<RECT> lines = Boxes(Figures(), PrintedFigureKind::Line);
    const LONG s = f + f / 2;
    // Looks for a vertical line, with left and right equal, 150 units inside the frame's right
    // edge and starting level with the moved button.
    EXPECT_NE(std::find_if(lines.begin(), lines.end(), [&](const RECT& l) {
                  return l.left == frame.right - s && l.right == frame.right - s && l.top == moved.top;
              }),
              lines.end());
}

TEST_F(WindowReportTest, DrawingObjectsComeFirstAndATypeWithoutABuilderDrawsNothing) {
    Import("w_draw.srw", WindowSource("w_draw", "",
                                      {{"cb_1", "commandbutton", kButton},
                                       {"hpb_1", "hprogressbar", "integer X = 50\r\ninteger Width = 300\r\n"},
                                       {"r_1", "rectangle", "integer X = 10\r\ninteger Width = 100\r\ninteger Height = 50\r\n"}}));
    PrintEntries({"w_draw.srw"});
    std::vector<PrintedFigureKind> kinds;
    for (const PrintedFigure& figure : Figures())
        if (figure.kind != PrintedFigureKind::Line) kinds.push_back(figure.kind);  // the title band's
    // The first rectangle is the window's frame and the second is r_1, which precedes cb_1
    // although the source names it last. The progress bar adds no entry.
    EXPECT_EQ(kinds, (std::vector<PrintedFigureKind>{PrintedFigureKind::Rectangle, PrintedFigureKind::Rectangle,
                                                      PrintedFigureKind::RoundRectangle}));
}

TEST_F(WindowReportTest, APictureTooLargeForThePageIsScaledAndOneTooLongForTheRoomStartsANewPage) {
    Import("w_wide.srw", WindowSource("w_wide", "integer Width = 5200\r\ninteger Height = 400\r\n"));
    PrintEntries({"w_wide.srw"});
    const RECT wide = Boxes(Figures(), PrintedFigureKind::Rectangle).at(0);
    EXPECT_EQ(wide.left, 0);
    EXPECT_LE(wide.right, g_reportRun.PageWidth);
    // The scaled frame must fill the page's width; one unit less is allowed for rounding.
    EXPECT_GE(wide.right, g_reportRun.PageWidth - 1);

    Import("w_tall.srw", WindowSource("w_tall", "integer Width = 800\r\ninteger Height = 9000\r\n"));
    PrintEntries({"w_tall.srw"});
    // The picture may land on a later page than the header, so the frames of all pages are checked
    // against the page size.
    for (size_t page = 0; page < Printed().pages.size(); ++page)
        for (const RECT& box : Boxes(Figures(page), PrintedFigureKind::Rectangle)) {
            EXPECT_LE(box.bottom, g_reportRun.PageHeight) << page;
            EXPECT_LE(box.right, g_reportRun.PageWidth) << page;
        }
}

TEST_F(WindowReportTest, AQueryIsPrintedInLinesOf76And75Characters) {
    // The job is opened here and not by PrintEntries, so the test itself asks for it to be kept in
    // memory, and closes it before reading the text.
    qxvm::KeepPrintJobsInMemory(true);
    QXVM_PRINTJOB job = QXVM_PrintOpen(nullptr, "Query", Context()->ClassTable);
    PW_PrintQueryText(job, std::string(200, 'x'));
    QXVM_PrintClose(job);
    // Only the first line takes 76 characters, the following ones 75 at most: 200 = 76 + 75 + 49.
    EXPECT_EQ(PrintedText(), std::string(76, 'x') + "\n" + std::string(75, 'x') + "\n" + std::string(49, 'x') + "\n");
}

TEST_F(WindowReportTest, APipelinePrintsItsClausesAndItemsInPiecesOf61) {
    qxvm::KeepPrintJobsInMemory(true);
    QXVM_PRINTJOB job = QXVM_PrintOpen(nullptr, "Pipeline", Context()->ClassTable);
    const std::string item(150, 'a');
    // The source holds the awkward cases: a summary clause that must not be printed, a comma and
    // an escaped quote (~") inside a quoted value that must not split it, a COLUMN nested in
    // SOURCE, and a RETRIEVE with nothing after its parenthesis, which still gets its heading.
    PW_PrintPipelineText(job, "PIPELINE(commit=100)\r\nsummary(rows=(1))\r\nSOURCE(name=\"o,~\"x\",COLUMN(type=long," + item +
                                  "))\r\nRETRIEVE(");
    QXVM_PrintClose(job);
    // Each nesting level indents by four more blanks. The item of 150 characters comes out as 61 +
    // 61 + 28, each piece with the same indent.
    EXPECT_EQ(PrintedText(), "Pipeline:\n    commit=100\nSource:\n    name=\"o,~\"x\"\n    Column:\n        type=long\n"
                             "        " + item.substr(0, 61) + "\n        " + item.substr(61, 61) + "\n        " +
                                 item.substr(122) + "\nRetrieve:\n");
}

TEST_F(WindowReportTest, AStructurePrintsItsSourceUnderItsHeader) {
    Import("s_point.srs", "global type s_point from structure\r\n\tlong x\r\n\tlong y\r\nend type\r\n");
    const std::string text = PrintEntries({"s_point.srs"});
    // Uses the whole text, since Body would cut off the header under test. The 22 characters are
    // the title and three of its padding blanks; the rest of the line is left open.
    EXPECT_EQ(text.substr(0, text.find('\n')).substr(0, 22), "Structure:  s_point   ") << text;
    EXPECT_TRUE(Holds(text, "\nglobal type s_point from structure\n")) << text;
    EXPECT_TRUE(HasLine(text, "end type")) << text;
}

TEST_F(WindowReportTest, AFunctionPrintsItsDeclarationInColumnsAndItsBody) {
    // The two sources differ where the printer has to choose: f_total has a return type, a plain
    // and a ref argument and no line end after its last line, while f_go is a subroutine with
    // empty parentheses.
    Import("f_total.srf", "global type f_total from function_object\r\nend type\r\n"
                          "global function integer f_total (integer a, ref string b);return a\r\nend function");
    Import("f_go.srf", "global type f_go from function_object\r\nend type\r\n"
                       "global subroutine f_go ();beep(1)\r\nend subroutine\r\n");
    const std::string total = Body("f_total.srf");
    EXPECT_TRUE(HasLine(total, "Function    :  f_total")) << total;
    EXPECT_TRUE(HasLine(total, "Return Type :  integer")) << total;
    // Counted from 0, the passing mode stands at column 5, the type at 20 and the name at 40. An
    // argument without a mode leaves the first column blank, so types and names stay aligned.
    EXPECT_TRUE(HasLine(total, "                    integer             a")) << total;
    EXPECT_TRUE(HasLine(total, "     ref            string              b")) << total;
    // The body starts right after the semicolon that ends the declaration, so its first statement
    // gets a line of its own.
    EXPECT_TRUE(HasLine(total, "return a")) << total;
    EXPECT_TRUE(HasLine(total, "end function")) << total;  // the last line, without a line end
    const std::string go = Body("f_go.srf");
    // A subroutine has no type to show and its parentheses are empty, so both places say none
    // instead of staying blank.
    EXPECT_TRUE(HasLine(go, "Return Type :  none")) << go;
    EXPECT_TRUE(HasLine(go, "Arguments   :  none")) << go;
    EXPECT_TRUE(HasLine(go, "beep(1)")) << go;
}

}  // namespace
