/*
 * Prints entries of a small stored library through PW_Print, PW_PrintLibrary and PW_DoPrintReport,
 * then checks the pages, the boxes shown and the state left in g_reportRun. A test names entries,
 * PrintList hands them to the run as a list, and PageTitles reduces the outcome to one title per
 * page. The cancel window tests act from a hook at the end of a printed line, because that window
 * is gone once the run returns. The options test prints nothing: it changes the profile and has
 * the option word read again.
 */
#include "reports/report_run.h"

#include <gtest/gtest.h>

#include "reports/library_reports.h"
#include "tests/reports/report_fixture.h"

namespace {

using qxtest::StoredEntry;

// The runs are shown with rowsheet entries, which print their stored lines under a header, so
// the pages show where each entry begins; the other kinds' reports have tests of their own.
class ReportRunTest : public qxtest::ReportTest {
protected:
    ReportRunTest() { Store({{"d_a.srr", "", "a1\na2\n"}, {"d_b.srr", "", "b1\n"}, {"d_c.srr", "", "c1\nc2\nc3\n"}}); }

    LONG PrintList(const std::vector<std::string>& names, UINT copies) {
        QXVM_LIST list = QXVM_ListCreate(Context()->Heap, 0);
        std::vector<ReportEntryRecord> records;
        for (const std::string& name : names) records.push_back({library.c_str(), name.c_str()});
        // Appended in a second loop because a push_back may move the records, and the list keeps
        // their addresses. The records in turn point into names and library, so these must stay
        // unchanged until PW_Print returns.
        for (ReportEntryRecord& record : records) QXVM_ListAppend(list, &record);
        const LONG result = PW_Print(Context(), Context()->FrameWindow, list, copies);
        QXVM_ListDestroy(list);
        return result;
    }
    // The first line of each printed page.
    static std::vector<std::string> PageTitles() {
        std::vector<std::string> titles;
        for (const qxvm::PrintedPage& page : Printed().pages) {
            const std::string text = qxvm::TextOfPage(page);
            // The title ends at "Page:" or at the line end, whichever comes first, and loses the
            // blanks that pad it. With neither present both finds give npos and the whole text is
            // taken, so a page without text gives "".
            std::string title = text.substr(0, std::min(text.find("Page:"), text.find('\n')));
            while (!title.empty() && title.back() == ' ') title.pop_back();
            titles.push_back(title);
        }
        return titles;
    }
};

TEST_F(ReportRunTest, ListsPrintEachEntryFromAPageOfItsOwnCopiesTimes) {
    struct Case {
        std::vector<std::string> names;
        UINT copies;
        std::vector<std::string> titles;
    };
    // Copies repeat the whole list (a, b, a, b), and zero copies still leave one page without
    // text. In the fifth case both walks stop at d_b: the second copy's d_a fills the page the
    // first walk left blank, so a single blank page remains at the end and d_c is not printed.
    const Case cases[] = {
        {{"d_a.srr", "d_b.srr"}, 0, {""}},
        {{"d_a.srr", "d_b.srr"}, 1, {"RowSheet:  d_a", "RowSheet:  d_b"}},
        {{"d_a.srr", "d_b.srr"}, 2, {"RowSheet:  d_a", "RowSheet:  d_b", "RowSheet:  d_a", "RowSheet:  d_b"}},
        // A name without a period ends the walk (on the new page its entry would have begun).
        {{"d_a.srr", "d_b"}, 1, {"RowSheet:  d_a", ""}},
        {{"d_a.srr", "d_b", "d_c.srr"}, 2, {"RowSheet:  d_a", "RowSheet:  d_a", ""}},
        {{"d_a.zzz", "d_b.srr"}, 1, {"RowSheet:  d_b"}},  // an unknown kind prints nothing
        {{"d_a.SRR"}, 1, {"RowSheet:  d_a"}},             // extensions ignore case
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PrintList(c.names, c.copies), 0);
        EXPECT_TRUE(Printed().closed);
        EXPECT_EQ(PageTitles(), c.titles) << c.names.size() << " entries, copies " << c.copies;
    }
    EXPECT_TRUE(ShownBoxes().empty());
}

TEST_F(ReportRunTest, AnObjectWhoseClassCannotBeLoadedEndsTheWalkWithABox) {
    PrintList({"w_missing.SRW", "d_b.srr"}, 1);
    EXPECT_EQ(ShownBoxes(), std::vector<std::string>{"Print error: Print failed report terminated"});
    // The entry d_b is stored and could print, but the walk ended before it, so one page without
    // text is left.
    EXPECT_EQ(PageTitles(), std::vector<std::string>{""});
}

TEST_F(ReportRunTest, DoPrintReportAppendsTheExtensionOfItsKind) {
    struct Case {
        const char* name;
        UINT kind;
        std::vector<std::string> boxes;
    };
    const Case cases[] = {
        {"w_missing", PW_REPORT_WINDOW, {"Print error: Print failed report terminated"}},
        {"m_missing", PW_REPORT_MENU, {"Print error: Print failed report terminated"}},
        {"f_missing", PW_REPORT_FUNCTION, {}},
        {"d_a", 6, {}},  // no extension: the name has no period, nothing is printed
    };
    for (const Case& c : cases) {
        // Emptied for each case, so that ShownBoxes holds the boxes of this call alone.
        qxwin::ClearShownModals();
        PW_DoPrintReport(Context(), c.name, library.c_str(), c.kind, 1);
        EXPECT_EQ(ShownBoxes(), c.boxes) << c.name;
        EXPECT_TRUE(Printed().closed) << c.name;
        EXPECT_EQ(PageTitles(), std::vector<std::string>{""}) << c.name;
    }
}

TEST_F(ReportRunTest, OnlyAZeroSwitchesAnOptionOff) {
    struct Case {
        const char* value;  // null: the key is absent
        bool on;
    };
    // The value counts as a number, not as text: "00" is zero and switches the option off, while
    // "-5" is not zero and leaves it on.
    for (const Case& c : {Case{nullptr, true}, Case{"0", false}, Case{"-5", true}, Case{"1", true}, Case{"00", false}}) {
        Set("library", "MenuScripts", c.value != nullptr ? c.value : "");
        // A null value removes the key, which an empty string would leave in place.
        if (c.value == nullptr) QXSYS_SetProfileString(Context(), "library", "MenuScripts", nullptr);
        PW_ReadReportOptions(Context());
        EXPECT_EQ((g_reportRun.Options & REPORT_MENU_SCRIPTS) != 0, c.on) << (c.value != nullptr ? c.value : "absent");
        // With the tested bit added the word must equal the full set, so the other options stay on
        // whatever this key holds.
        EXPECT_EQ(g_reportRun.Options | REPORT_MENU_SCRIPTS, REPORT_ALL_OPTIONS);
    }
}

TEST_F(ReportRunTest, TheCancelWindowIsTitledByWhatPrints) {
    std::vector<std::string> titles;
    qxvm::SetPrintLineEndHook([&](int) {
        char title[256] = {};
        GetWindowTextA(g_reportRun.CancelWindow, title, sizeof title);
        // The hook runs at many line ends under one title, so a title is kept when it differs from
        // the last one kept.
        if (titles.empty() || titles.back() != title) titles.push_back(title);
    });
    // The name has 72 characters, which makes a title of 98 and fits the buffer of 256. It is not
    // among the stored entries, so its title has to come from the list.
    const std::string longName = "d_" + std::string(70, 'n');  // kept whole, however long
    PrintList({"d_a.srr", longName + ".srr"}, 1);
    PW_PrintLibrary(Context(), Context()->FrameWindow, library.c_str());
    EXPECT_EQ(titles, (std::vector<std::string>{"Printing RowSheet:  d_a . . .", "Printing RowSheet:  " + longName + " . . .",
                                                "Printing Directory:  " + library + " . . ."}));
    EXPECT_EQ(g_reportRun.CancelWindow, nullptr);
}

TEST_F(ReportRunTest, CancelDuringTheFirstEntryStopsTheRunAndDiscardsTheJob) {
    struct Case {
        const char* how;
        void (*cancel)(HWND window);
    };
    const Case cases[] = {
        {"the Cancel button", [](HWND window) { SendMessageA(window, WM_COMMAND, IDCANCEL, 0); }},
        {"closing the window", [](HWND window) { SendMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"a click on Cancel", [](HWND window) {
             // The click goes to the middle of the button in screen coordinates, so it takes the
             // path of real mouse input instead of a message sent straight to the window.
             RECT place{};
             GetWindowRect(GetDlgItem(window, IDCANCEL), &place);
             qxwin::Click(qxwin::MouseButton::Left, POINT{(place.left + place.right) / 2, (place.top + place.bottom) / 2});
         }},
    };
    for (const Case& c : cases) {
        HWND owner = Context()->FrameWindow;
        EnableWindow(owner, FALSE);
        qxvm::SetPrintLineEndHook([&](int) {
            // Lines can also end while no cancel window exists, so the handle is checked first.
            if (g_reportRun.CancelWindow != nullptr) c.cancel(g_reportRun.CancelWindow);
        });
        // The cancel arrives at the first line end, inside d_c, so neither d_a nor d_b may get a
        // page.
        PrintList({"d_c.srr", "d_a.srr", "d_b.srr"}, 1);
        EXPECT_TRUE(Printed().cancelled) << c.how;
        EXPECT_EQ(PageTitles(), std::vector<std::string>{"RowSheet:  d_c"}) << c.how;
        const std::string text = PrintedText();
        EXPECT_EQ(text.find("c2"), std::string::npos) << c.how;  // the entry stopped at its next check
        EXPECT_EQ(g_reportRun.AbortFlag, 1) << c.how;
        EnableWindow(owner, TRUE);
    }
}

TEST_F(ReportRunTest, AJobThatCannotOpenShowsOneBoxAndNoCancelWindow) {
    qxvm::KeepPrintJobsInMemory(false);
    // The folder does not exist, so opening the job fails once jobs are no longer kept in memory.
    qxvm::SetNextPrintDestination((directory / "no such folder" / "x.pdf").string());
    qxwin::StartMessageTrace();
    // The result is 0 here as well, as for the runs that print, so the box is what tells the
    // failure.
    EXPECT_EQ(PW_PrintLibrary(Context(), Context()->FrameWindow, library.c_str()), 0);
    qxwin::StopMessageTrace();
    EXPECT_EQ(ShownBoxes(), std::vector<std::string>{"Print error: Start print failed - check the printer"});
    size_t created = 0;
    // Each comparison adds 0 or 1. The trace covers the whole call, so a count of zero means that
    // no window was created, not even for a moment.
    for (const qxwin::TracedMessage& message : qxwin::MessageTrace()) created += message.message == WM_CREATE;
    EXPECT_EQ(created, 0u);
}

}  // namespace
