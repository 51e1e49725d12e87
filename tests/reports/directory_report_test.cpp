/*
 * Fills the test's own library with entries, prints its directory into a print job kept in memory
 * and compares the recorded pages with text built by the fixture's helpers. Tests that need
 * entries call Store before PrintDirectory and read the last job afterwards through Printed or
 * PrintedText. The expected text is a page header followed by one block per kind of entry, in the
 * report's order of kinds and not in the order of storing. The last test calls the name sort
 * directly and prints nothing.
 */
#include "reports/directory_report.h"

#include <gtest/gtest.h>

#include "reports/library_reports.h"
#include "reports/report_run.h"
#include "tests/reports/report_fixture.h"

namespace {

using qxtest::StoredEntry;

class DirectoryReportTest : public qxtest::ReportTest {
protected:
    // Gives 1 when the report runs to its end, even for a library without entries, and 0 when it
    // is cancelled.
    LONG PrintDirectory() { return PW_PrintLibrary(Context(), Context()->FrameWindow, library.c_str()); }
    // The title's 17 characters and 54 blanks put "Page:" at column 71, counted from 0. From page
    // 10 on there is one blank less, so the last digit of the number keeps its column.
    std::string Header(int page = 1) const {
        return "Directory Report." + std::string(page < 10 ? 54 : 53, ' ') + "Page:  " + std::to_string(page) +
               "\nLibrary: " + library + "\nDate:  03/04/2026    Time:  05:06:07\n\n";
    }
    // "Name" and 36 blanks put "Date" at column 40, the width to which Line pads a name.
    static std::string Group(const std::string& title) {
        return "\n\n*----------------------------------*\n" + title +
               " entries.\n*----------------------------------*\nName" + std::string(36, ' ') + "Date      Time      Size\n";
    }
    // A name may have at most 40 characters, as the unsigned difference would wrap for a longer
    // one.
    static std::string Line(const std::string& name, const std::string& size) {
        return name + std::string(40 - name.size(), ' ') + "03/04/26  05:06:07  (" + size + ")\n";
    }
};

TEST_F(DirectoryReportTest, AnEmptyLibraryPrintsTheHeaderOnly) {
    EXPECT_EQ(PrintDirectory(), 1);
    EXPECT_EQ(PrintedText() + "\n", Header());  // the text ends at its last row that holds text
    EXPECT_TRUE(Printed().closed);
}

TEST_F(DirectoryReportTest, AMissingLibraryPrintsOneEmptyPage) {
    // A missing file still gives 1, but its single page lacks even the header that an empty
    // library gets.
    EXPECT_EQ(PW_PrintLibrary(Context(), Context()->FrameWindow, (directory / "missing.qxl").c_str()), 1);
    ASSERT_EQ(Printed().pages.size(), 1u);
    EXPECT_EQ(PrintedText(), "");
}

TEST_F(DirectoryReportTest, ALibraryOfSeveralKindsPrintsItsGroupsInOrder) {
    // The comment comes from the source entry and the size from the compiled one: w_b shows
    // "second window" of w_b.srw and 6 for the "123456" of w_b.win. q_orders and p_build have a
    // single entry, so its own data is measured. w_b is stored before W_a but printed after it,
    // since 'W' (0x57) sorts before 'w' (0x77).
    Store({{"w_b.srw", "second window"}, {"w_b.win", "", "123456"}, {"W_a.srw", "first window"}, {"W_a.win", "", "12"},
           {"m_main.srm", "the menu"}, {"m_main.men", "", "1234"}, {"q_orders.srq", "orders query", "select"},
           {"p_build.srt", "", "project"}});
    PrintDirectory();
    EXPECT_EQ(PrintedText(), Header() + Group("Menu") + Line("m_main", "4") + "    Comments: the menu\n" + Group("Window") +
                                 Line("W_a", "2") + "    Comments: first window\n" + Line("w_b", "6") +
                                 "    Comments: second window\n" + Group("Project") + Line("p_build", "7") + Group("Query") +
                                 Line("q_orders", "6") + "    Comments: orders query\n");
}

TEST_F(DirectoryReportTest, CommentsAreTrimmedAndSetInPiecesOfSixty) {
    const std::string sixty(60, 'c');
    struct Case {
        const char* what;
        std::string comment;
        std::string shown;
    };
    // A continuation row is indented by 14 blanks, the length of "    Comments: ", so its text
    // lines up with the piece above.
    const Case cases[] = {
        {"sixty characters", sixty, "    Comments: " + sixty + "\n"},
        {"sixty-one characters", sixty + "d", "    Comments: " + sixty + "\n" + std::string(14, ' ') + "d\n"},
        {"blanks around", "   short   ", "    Comments: short\n"},
        {"blanks only", "     ", ""},
    };
    for (const Case& c : cases) {
        // The names are the same in each pass, and the single f_one line expected shows that the
        // new entries replace the old.
        Store({{"f_one.srf", c.comment}, {"f_one.fun", ""}});
        PrintDirectory();
        EXPECT_EQ(PrintedText(), Header() + Group("Function") + Line("f_one", "1") + c.shown) << c.what;
    }
}

TEST_F(DirectoryReportTest, EachEntryIsListedUnderItsOwnKindOnly) {
    // u_a.udo and d_a.rso supply the size 1 of their default data "x" and get no line of their
    // own; x_a.srx has no such partner and shows no size.
    Store({{"u_a.sru", ""}, {"u_a.udo", ""}, {"d_a.srr", ""}, {"d_a.rso", ""}, {"x_a.srx", ""}});
    PrintDirectory();
    EXPECT_EQ(PrintedText(), Header() + Group("RowSheet") + Line("d_a", "1") + Group("UserObject") + Line("u_a", "1") +
                                 Group("Proxy") + "x_a\n");
}

TEST_F(DirectoryReportTest, AnEntryWithoutItsCompiledEntryShowsItsNameAlone) {
    // Without a compiled entry the comment is left out too, not just date, time and size.
    Store({{"s_point.srs", "a structure"}});
    PrintDirectory();
    EXPECT_EQ(PrintedText(), Header() + Group("Structure") + "s_point\n");
}

TEST_F(DirectoryReportTest, PagesOfALongDirectoryCountFromOne) {
    std::vector<StoredEntry> entries;
    for (char letter = 'a'; letter <= 'z'; ++letter) entries.push_back({std::string("q_") + letter + ".srq", ""});
    for (char letter = 'a'; letter <= 'z'; ++letter) entries.push_back({std::string("q_z") + letter + ".srq", ""});
    Store(entries);
    g_reportRun.PageNumber = 7;  // the object reports' page number is not the directory's
    PrintDirectory();
    ASSERT_EQ(Printed().pages.size(), 2u);
    const std::string second = qxvm::TextOfPage(Printed().pages[1]);
    // Just the start of each page is compared, so the test does not depend on which entry opens
    // page 2.
    EXPECT_EQ(second.substr(0, Header(2).size()), Header(2));
    EXPECT_EQ(qxvm::TextOfPage(Printed().pages[0]).substr(0, Header().size()), Header());
}

TEST_F(DirectoryReportTest, ACancelOnTheSecondPageStopsTheReportThere) {
    std::vector<StoredEntry> entries;
    for (int number = 100; number < 200; ++number) entries.push_back({"p_" + std::to_string(number) + ".srp", ""});
    entries.push_back({"q_last.srq", ""});  // a later group: not even its heading after the cancel
    Store(entries);
    // SendMessageA returns after the window has handled the command, so the cancel is known before
    // printing goes on from this line end.
    qxvm::SetPrintLineEndHook([&](int page) {
        if (page == 2 && g_reportRun.CancelWindow != nullptr) SendMessageA(g_reportRun.CancelWindow, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(PrintDirectory(), 0);
    EXPECT_TRUE(Printed().cancelled);
    ASSERT_EQ(Printed().pages.size(), 2u);
    // The cancel came at the page header's first line end: the entry in hand ends, no other starts.
    size_t entriesOnPageTwo = 0;
    // rfind from position 0 can match at the start of the text alone, and the comparison adds 1
    // for each match.
    for (const qxvm::PrintedText& text : Printed().pages[1].texts) entriesOnPageTwo += text.text.rfind("p_", 0) == 0;
    EXPECT_EQ(entriesOnPageTwo, 1u);
    EXPECT_EQ(PrintedText().find("Query entries."), std::string::npos);
}

TEST_F(DirectoryReportTest, NamesSortByTheirBytesKeepingEqualNamesInOrder) {
    const char* names[] = {"w_b", "W_b", "w_a", "_x", "W_b", "a"};
    const char* const first = names[1];
    PW_SortNames(names, 6);
    // The underscore (0x5F) lies between the upper case letters and the lower case ones, so "_x"
    // follows "W_b" and precedes "a".
    EXPECT_EQ(std::vector<std::string>(names, names + 6), (std::vector<std::string>{"W_b", "W_b", "_x", "a", "w_a", "w_b"}));
    EXPECT_EQ(names[0], first);
}

}  // namespace
