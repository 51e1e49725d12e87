#include "reports/report_layout.h"

#include <gtest/gtest.h>

#include "reports/report_run.h"
#include "tests/reports/report_fixture.h"

namespace {

// A job of the reports' page (7900 by 10400 after the margin) with the run state a run sets.
class ReportLayoutTest : public qxtest::ReportTest {
protected:
    ReportLayoutTest() {
        job = QXVM_PrintOpen(nullptr, "Report", nullptr);
        QXVM_PrintSetMargin(job, 300);
        g_reportRun.PageWidth = QXVM_PrintGetPageMetric(job, 0);
        g_reportRun.PageHeight = QXVM_PrintGetPageMetric(job, 1);
        g_reportRun.PageNumber = 1;
        g_reportRun.ColumnMode = FALSE;
        g_reportRun.CurrentLibrary = "lib.qxl";
        std::strcpy(g_reportRun.DateText, "03/04/2026");
        std::strcpy(g_reportRun.TimeText, "05:06:07");
    }
    ~ReportLayoutTest() override {
        if (job != nullptr) QXVM_PrintClose(job);
    }
    std::string Finish() {
        QXVM_PrintClose(job);
        job = nullptr;
        return PrintedText();
    }
    static std::string Header(const std::string& title, int page) {
        return title + std::string(71 - title.size(), ' ') + "Page:  " + std::to_string(page) +
               "\nLibrary: lib.qxl\nDate: 03/04/2026    Time: 05:06:07\n";
    }
    // Moves the position to that line of the page.
    void GoToLine(int line) { QXVM_PrintTextAt(job, "", 0, line * 167, 0); }
    void Line(const char* text) {
        std::string owned = text;
        PW_PrintLine(job, owned.data());
    }

    QXVM_PRINTJOB job = nullptr;
};

TEST_F(ReportLayoutTest, AHeaderAtTheTopKeepsThePageAndBelowItStartsOne) {
    PW_PrintMenuHeader(job, "m_main");
    QXVM_PrintTextLine(job, "body\r\n");
    PW_PrintFunctionHeader(job, "f_long");
    EXPECT_EQ(g_reportRun.PageNumber, 2);
    EXPECT_EQ(Finish(), Header("Menu: m_main", 1) + "\nbody\n\f" + Header("Function:  f_long", 2));
}

TEST_F(ReportLayoutTest, EachPageKindHasItsTitle) {
    struct Case {
        int kind;
        const char* title;
    };
    const Case cases[] = {{1, "Window: w"}, {2, "Menu: w"}, {3, "Application: w"}, {4, "Function:  w"}, {5, "User Object: w"}, {6, "Structure:  w"}};
    QXVM_PrintDefineFont(job, 3, "", 167, 700, 0, 0, 0, 0);
    for (const Case& c : cases) {
        GoToLine(70);  // two lines do not fit any more
        EXPECT_EQ(PW_CheckPageBreak(job, c.kind, 2, "w", 3), 1);
        EXPECT_EQ(QXVM_PrintGetPageMetric(job, 3), 0) << c.title;  // the font switched back
    }
    const std::string text = Finish();
    for (const Case& c : cases) EXPECT_NE(text.find(std::string(c.title) + " "), std::string::npos) << c.title;
    // The window and user object headers print in the font given.
    EXPECT_EQ(Printed().pages[1].texts[0].font, 3);
    EXPECT_EQ(Printed().pages[2].texts[0].font, 0);
}

TEST_F(ReportLayoutTest, APageBreakCheckAnswersWhetherTheLinesFit) {
    struct Case {
        int line;
        int lines;
        int kind;
        int answer;
        size_t pages;
    };
    const Case cases[] = {
        {0, 62, 2, 0, 1},    // 62 lines of 167 fill 10354 of 10400
        {1, 62, 2, 1, 2},    // a page with its header
        {60, 3, 0, 1, 1},    // kind 0: the answer only, no page
        {60, 3, 9, 1, 1},    // no header for another kind either
        {0, 63, 2, 1, 1},    // at the top the header starts no page
        {1, 400, 2, 1, 2},   // 66,800 units: more than a page, though 16 bits would wrap it to fit
    };
    for (const Case& c : cases) {
        job = QXVM_PrintOpen(nullptr, "Report", nullptr);
        QXVM_PrintSetMargin(job, 300);
        GoToLine(c.line);
        QXVM_PrintTextLine(job, "x");
        EXPECT_EQ(PW_CheckPageBreak(job, c.kind, c.lines, "m", 0), c.answer) << c.line << " " << c.lines;
        Finish();
        EXPECT_EQ(Printed().pages.size(), c.pages) << c.line << " " << c.lines;
    }
}

TEST_F(ReportLayoutTest, ColumnModeSetsShortLinesAtTheTabStops) {
    g_reportRun.ColumnMode = TRUE;
    Line("X = 10\r\n");
    Line("Y = 20\r\n");   // at 2000, without its line end
    Line("Width = 300");  // at 4000
    Line(std::string(25, 'a').c_str());  // at 6000 it would pass the page: a new line
    Line("Height = 5\n");  // at 2000 behind it
    Line("Visible = true");
    QXVM_PrintTextOnLine(job, 7500, "end", 0);
    Line("Next");          // beyond 6000: a new line
    EXPECT_EQ(Finish(), "X = 10              Y = 20              Width = 300\n" + std::string(25, 'a') +
                            "               Height = 5          Visible = true end\nNext\n");
}

TEST_F(ReportLayoutTest, ColumnModeCutsOnlyALineEndAtTheEnd) {
    g_reportRun.ColumnMode = TRUE;
    Line("ab\nX");  // the line feed is not at the end: the X stays
    Line("cd\r\n");
    EXPECT_EQ(Finish(), "ab\nX                   cd\n");
}

TEST_F(ReportLayoutTest, WithoutColumnModeALineStartsAtTheLeft) {
    QXVM_PrintTextLine(job, "half");
    Line("whole\r\n");
    Line("next");
    EXPECT_EQ(Finish(), "half\nwhole\nnext\n");
}

TEST_F(ReportLayoutTest, AWrappedLineBreaksOnceAtThePageWidthWithoutItsTabs) {
    const std::string words(100, 'w');
    PW_PrintWrapped(job, ("\t\t" + words + "\r\n").c_str());
    // 600 units of tabs and 73 characters reach 7900; the rest goes on as it stands.
    EXPECT_EQ(Finish(), std::string(73, 'w') + "\n" + std::string(27, 'w') + "\n");
}

TEST_F(ReportLayoutTest, ATextPrintsLineByLineWithAPageCheckAfterEach) {
    GoToLine(58);
    std::string text = "first\r\nsecond\r\n\nthird";
    EXPECT_EQ(PW_PrintText(nullptr, job, text.data(), 2, "m_main", 0), 0);
    EXPECT_EQ(QXVM_PrintGetX(job), 500);  // the last line has no line end
    // After "second" three lines no longer fit: the rest goes on under the header of page 2.
    EXPECT_EQ(Finish(), std::string(58, '\n') + "first\nsecond\n\f" + Header("Menu: m_main", 2) + "\n\nthird\n");
    std::string empty;
    job = QXVM_PrintOpen(nullptr, "Report", nullptr);
    EXPECT_EQ(PW_PrintText(nullptr, job, empty.data(), 2, "m", 0), 0);
    EXPECT_EQ(Finish(), "");
}

TEST_F(ReportLayoutTest, KeywordsMatchAfterLeadingBlanksWithoutRegardToCase) {
    struct Case {
        const char* text;
        const char* keyword;
        int answer;
    };
    const Case cases[] = {
        {"global type w_main", "global ", 0}, {"   GLOBAL type", "global ", 3}, {"  end variables", "end variables", 2},
        {"type x", "global ", -1},            {"  global", " global", -1},    {"", "type ", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PW_MatchKeyword(c.text, c.keyword, static_cast<int>(std::strlen(c.keyword))), c.answer) << c.text;
}

}  // namespace
