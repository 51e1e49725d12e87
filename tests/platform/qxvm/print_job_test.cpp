#include "platform/qxvm/print_job.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/qxvm/library_entries.h"
#include "platform/qxvm/print_job_testing.h"
#include "platform/qxvm/print_output.h"
#include "platform/win32/headless.h"
#include "tests/support/code_page_scope.h"
#include "tests/support/picture_fixtures.h"
#include "tests/support/printed_output.h"
#include "tests/support/temporary_directory.h"

namespace {

// A job kept in memory, on the paper the setting names, with the reports' margin of 300.
class PrintJobTest : public ::testing::Test {
protected:
    // The reader holds its own copy of the paper name, so it stays valid after this call has
    // returned and the caller's string is gone. Keys other than "Paper" get an empty answer. The
    // margin has to be set before a test measures or prints, because it shrinks the printable
    // page.
    QXVM_PRINTJOB Open(const std::string& paper = "") {
        qxvm::SetPrinterSettingReader([paper](const std::string& key) { return key == "Paper" ? paper : std::string(); });
        QXVM_PRINTJOB job = QXVM_PrintOpen(nullptr, "Report", nullptr);
        QXVM_PrintSetMargin(job, 300);
        return job;
    }
    // Ends the job first, because the record is read once the job is closed. The caller cannot
    // print to the job afterwards: an ended job answers -1.
    static std::string TextOf(QXVM_PRINTJOB job) {
        QXVM_PrintClose(job);
        return qxtest::TextOfRecord(*qxvm::LastPrintRecord());
    }

    // Googletest builds a fixture object for each test, so the scope surrounds one test at a time.
    // Built without an argument it keeps jobs in memory; PrintFileTest passes false instead.
    qxtest::PrintingScope printing;
};

// The margin of 300 comes off both sides. Letter is 8500 by 11000, which leaves 7900 by 10400; A4
// is 210 by 297 mm, or 8268 by 11693, which leaves 7668 by 11093.
TEST_F(PrintJobTest, PageMetricsFollowThePaperAndTheMargin) {
    struct Case {
        const char* paper;
        LONG width;
        LONG height;
    };
    // An empty setting counts as letter, and the paper's name is matched in either letter case.
    for (const Case& c : {Case{"", 7900, 10400}, Case{"letter", 7900, 10400}, Case{"a4", 7668, 11093}, Case{"A4", 7668, 11093}}) {
        QXVM_PRINTJOB job = Open(c.paper);
        EXPECT_EQ(QXVM_PrintGetPageMetric(job, 0), c.width) << c.paper;
        EXPECT_EQ(QXVM_PrintGetPageMetric(job, 1), c.height) << c.paper;
        EXPECT_EQ(QXVM_PrintGetPageMetric(job, 2), 10) << c.paper;
        QXVM_PrintClose(job);
    }
}

// Twelve points are 12/72 of an inch, hence a line height of 167. Forty characters measure 4000,
// so each is 100 wide.
TEST_F(PrintJobTest, TheDefaultFontIsTwelvePointMonospace) {
    QXVM_PRINTJOB job = Open();
    EXPECT_EQ(QXVM_PrintTextWidth(job, std::string(40, 'W').c_str()), 4000);
    // A tab moves on by 300 from where it stands: "a" ends at 100, the tab leads to 400 and "b"
    // ends at 500.
    EXPECT_EQ(QXVM_PrintTextWidth(job, "a\tb"), 500);
    EXPECT_EQ(QXVM_PrintLineHeight(job), 167);
    EXPECT_EQ(QXVM_PrintSetFont(job, 0), 167);
    EXPECT_EQ(QXVM_PrintSetFont(job, 4), -1);  // never defined
    QXVM_PrintDefineFont(job, 2, "Courier 17cpi", 100, 400, 0, 0, 0, 0);
    // Setting a font answers its line height, here the 100 it was defined with, and later
    // measurements follow the new font.
    EXPECT_EQ(QXVM_PrintSetFont(job, 2), 100);
    EXPECT_EQ(QXVM_PrintGetPageMetric(job, 3), 2);
    EXPECT_EQ(QXVM_PrintLineHeight(job), 100);
    QXVM_PrintClose(job);
}

// Bold begins at weight 600: the case with 599 stays regular, as do 0 and 400. An empty face gives
// the monospace family, and a face that is not installed gets a monospace or a proportional
// substitute.
TEST_F(PrintJobTest, FacesMatchInstalledFontsOrFallBackByPitch) {
    struct Case {
        const char* face;
        LONG weight;
        const char* family;
        bool bold;
    };
    const Case cases[] = {
        {"Courier 17cpi", 400, "DejaVu Sans Mono", false}, {"Arial", 0, "DejaVu Sans", false},
        {"", 700, "DejaVu Sans Mono", true},                {"DejaVu Serif", 600, "DejaVu Serif", true},
        {"Lucida Console", 599, "DejaVu Sans", false},      {"Fixed Mono Thing", 0, "DejaVu Sans Mono", false},
    };
    QXVM_PRINTJOB job = Open();
    for (const Case& c : cases) {
        // Font 1 is defined anew for each case while the job stays open, so a text already printed
        // has to keep the face it was printed with.
        QXVM_PrintDefineFont(job, 1, c.face, 167, c.weight, 0, 0, 0, 0);
        QXVM_PrintSetFont(job, 1);
        QXVM_PrintTextLine(job, "x\r\n");
    }
    QXVM_PrintClose(job);
    const std::vector<qxvm::PrintedText>& texts = qxvm::LastPrintRecord()->pages.at(0).texts;
    // Each case prints one line and so makes one text. The count must agree before the loop below
    // may use a text's index on the cases.
    ASSERT_EQ(texts.size(), std::size(cases));
    for (size_t at = 0; at < texts.size(); ++at) {
        EXPECT_EQ(texts[at].face->Family(), cases[at].family) << cases[at].face;
        EXPECT_EQ(texts[at].face->Bold(), cases[at].bold) << cases[at].face;
    }
}

// Expected positions come from 100 a character and 167 a line. A lone carriage return is passed
// over, so "ab\rcd" ends at 400 on the first line. For the placed texts a last argument of 0
// leaves the position after the text and -1 leaves it where it was.
TEST_F(PrintJobTest, TextMovesThePositionAsItsLineEndsAndTabsSay) {
    struct Case {
        const char* what;
        void (*print)(QXVM_PRINTJOB job);
        LONG x;
        LONG y;
    };
    const Case cases[] = {
        {"a line end", [](QXVM_PRINTJOB job) { QXVM_PrintTextLine(job, "ab\r\ncd"); }, 200, 167},
        {"a lone line feed", [](QXVM_PRINTJOB job) { QXVM_PrintTextLine(job, "ab\ncd"); }, 200, 167},
        {"an empty line", [](QXVM_PRINTJOB job) { QXVM_PrintTextLine(job, "ab\r\n\n"); }, 0, 334},
        {"a lone carriage return", [](QXVM_PRINTJOB job) { QXVM_PrintTextLine(job, "ab\rcd"); }, 400, 0},
        {"a tab", [](QXVM_PRINTJOB job) { QXVM_PrintTextLine(job, "a\tb"); }, 500, 0},
        {"text at, moved", [](QXVM_PRINTJOB job) { QXVM_PrintTextAt(job, "abc", 1000, 500, 0); }, 1300, 500},
        {"text at, kept", [](QXVM_PRINTJOB job) {
             // Moves the position to 200 first, so that a kept position can be told from one reset
             // to 0.
             QXVM_PrintTextLine(job, "ab");
             QXVM_PrintTextAt(job, "abc", 1000, 500, -1);
         }, 200, 0},
        {"text on the line, moved", [](QXVM_PRINTJOB job) {
             // Goes down to the second line, to show that the text takes its height from the
             // current line: y stays 167 and x becomes 2000 + 200.
             QXVM_PrintTextLine(job, "\r\n");
             QXVM_PrintTextOnLine(job, 2000, "ab", 0);
         }, 2200, 167},
        {"text on the line, kept", [](QXVM_PRINTJOB job) { QXVM_PrintTextOnLine(job, 2000, "ab", -1); }, 0, 0},
        {"a new page", [](QXVM_PRINTJOB job) {
             QXVM_PrintTextLine(job, "ab\r\ncd");
             QXVM_PrintNewPage(job);
         }, 0, 0},
    };
    for (const Case& c : cases) {
        QXVM_PRINTJOB job = Open();
        c.print(job);
        EXPECT_EQ(QXVM_PrintGetX(job), c.x) << c.what;
        EXPECT_EQ(QXVM_PrintGetY(job), c.y) << c.what;
        QXVM_PrintClose(job);
    }
}

TEST_F(PrintJobTest, NoTextLeavesThePage) {
    QXVM_PRINTJOB job = Open();
    for (int line = 0; line < 63; ++line) QXVM_PrintTextLine(job, "line\r\n");
    // The 79 characters fill the width of 7900 exactly and still fit; "bc" is carried to a line of
    // its own.
    QXVM_PrintTextLine(job, (std::string(79, 'a') + "bc").c_str());
    QXVM_PrintClose(job);
    const qxvm::PrintRecord& record = *qxvm::LastPrintRecord();
    ASSERT_EQ(record.pages.size(), 2u);
    EXPECT_EQ(record.pages[0].texts.size(), 62u);  // 62 lines of 167 fit into 10400
    EXPECT_EQ(qxvm::TextOfPage(record.pages[1]), "line\n" + std::string(79, 'a') + "\nbc\n");
    for (const qxvm::PrintedPage& page : record.pages)
        for (const qxvm::PrintedText& text : page.texts) {
            EXPECT_LE(text.x + text.face->Width(text.text), 7900);
            EXPECT_LE(text.y + 167, 10400);
        }
}

// At 20000 a line cannot fit even at the top of a page. It must be printed there all the same:
// starting a new page until it fits would never end, and the count of 2 also rules out a blank
// page before "A".
TEST_F(PrintJobTest, AFontTallerThanThePageStillPrintsOnePagePerLine) {
    QXVM_PRINTJOB job = Open();
    QXVM_PrintDefineFont(job, 1, "", 20000, 0, 0, 0, 0, 0);
    QXVM_PrintSetFont(job, 1);
    QXVM_PrintTextLine(job, "A\r\nB");
    QXVM_PrintClose(job);
    EXPECT_EQ(qxvm::LastPrintRecord()->pages.size(), 2u);
}

// In the text file a run's column is its x divided by 100 and its row is its y divided by 167,
// moved right where it would run into the text before it.
TEST_F(PrintJobTest, TheTextFilePutsRunsOnTheirColumnsWithoutOverwriting) {
    QXVM_PRINTJOB job = Open();
    QXVM_PrintTextLine(job, "Title");
    // The text is 800 wide, so it starts at 7100, column 71; "Title" takes 5 columns and 66 blanks
    // fill the gap.
    QXVM_PrintTextAt(job, "Page:  1", 7900 - QXVM_PrintTextWidth(job, "Page:  1"), 0, 0);
    // The tab gives three blanks at 300, and the blanks that end the line are dropped from the
    // file.
    QXVM_PrintTextLine(job, "\r\n\tindented   \r\n");
    QXVM_PrintTextAt(job, "later", 1000, 334, -1);
    QXVM_PrintTextAt(job, "over", 1200, 334, -1);  // would overwrite "later": one blank after it
    // 668 is the fifth row; nothing was printed at 501, so the fourth comes out as an empty line.
    QXVM_PrintTextAt(job, "ab", 3000, 668, -1);
    QXVM_PrintTextAt(job, "cd", 3200, 668, -1);  // would touch "ab": one blank between them
    QXVM_PrintTextAt(job, "ef", 3600, 668, -1);  // a blank before it already
    EXPECT_EQ(TextOf(job), "Title" + std::string(66, ' ') + "Page:  1\n   indented\n          later over\n\n" +
                               std::string(30, ' ') + "ab cd ef\n");
}

// The hook is called once for each line end, with a page number that counts from 1. Starting a new
// page by hand is no line end and adds no entry.
TEST_F(PrintJobTest, TheLineEndHookTellsThePage) {
    std::vector<int> pages;
    qxvm::SetPrintLineEndHook([&](int page) { pages.push_back(page); });
    QXVM_PRINTJOB job = Open();
    QXVM_PrintTextLine(job, "a\r\nb\r\n");
    QXVM_PrintNewPage(job);
    QXVM_PrintTextLine(job, "c\n");
    QXVM_PrintClose(job);
    EXPECT_EQ(pages, (std::vector<int>{1, 1, 2}));
}

// Figures are kept in the order they were drawn, so the indexes below follow the calls: the
// rounded rectangle is 2 and the figure of three points is 4.
TEST_F(PrintJobTest, FiguresAndPicturesAreKeptOnTheirPage) {
    qxtest::TemporaryDirectory folder;
    qxtest::WriteFile(folder / "blue.png", qxtest::PngBytes(4, 2));
    QXVM_PRINTJOB job = Open();
    // The last two numbers are a width and a height, not a far corner: the recorded corner is 100
    // + 300 = 400 and 200 + 400 = 600.
    const QXVM_PrintBox box{100, 200, 300, 400};
    const QXVM_PrintPoint points[] = {{0, 0}, {10, 20}, {30, 5}};
    EXPECT_EQ(QXVM_PrintRect(job, &box, 1), 0);
    EXPECT_EQ(QXVM_PrintOval(job, &box, 1), 0);
    EXPECT_EQ(QXVM_PrintRoundRect(job, &box, 20, 30, 1), 0);
    EXPECT_EQ(QXVM_PrintLine(job, &points[0], &points[1], 1), 0);
    EXPECT_EQ(QXVM_PrintOp5657(job, points, 3, 0), 0);
    EXPECT_EQ(QXVM_PrintOp5644(nullptr, job, (folder / "blue.png").c_str(), 10, 20, 400, 200), 0);
    // A picture that cannot be read answers -1 and leaves nothing on the page, so one picture is
    // counted below.
    EXPECT_EQ(QXVM_PrintOp5644(nullptr, job, (folder / "missing.png").c_str(), 10, 20, 400, 200), -1);
    QXVM_PrintClose(job);
    const qxvm::PrintedPage& page = qxvm::LastPrintRecord()->pages.at(0);
    ASSERT_EQ(page.figures.size(), 5u);
    ASSERT_EQ(page.figures[0].points.size(), 2u);
    EXPECT_EQ(page.figures[0].points[1].x, 400);
    EXPECT_EQ(page.figures[0].points[1].y, 600);
    EXPECT_EQ(page.figures[2].cornerHeight, 30);
    EXPECT_EQ(page.figures[4].points.size(), 3u);
    ASSERT_EQ(page.pictures.size(), 1u);
    // The pixels keep the image's own size of 4 by 2, while the box has the printed size: 10 + 400
    // = 410 at its right.
    EXPECT_EQ(page.pictures[0].pixels->width, 4);
    EXPECT_EQ(page.pictures[0].box.right, 410);
}

// The job gets the class table at its opening, and through the table's library list it learns the
// folder to search. The library file itself is not written; its path is enough.
TEST_F(PrintJobTest, ARelativePictureIsFoundBesideTheCurrentLibrary) {
    qxtest::TemporaryDirectory folder;
    qxtest::WriteFile(folder / "logo.bmp", qxtest::BmpBytes(3, 2));
    ClassTableRecord* table = QXVM_CreateClassTable();
    const std::string library = (folder / "a.qxl").string();
    const char* libraries[] = {library.c_str()};
    QXVM_SetLibraryList(table, libraries, 1);
    QXVM_PRINTJOB job = QXVM_PrintOpen(nullptr, "Report", table);
    EXPECT_EQ(QXVM_PrintOp5644(nullptr, job, "logo.bmp", 0, 0, 300, 200), 0);
    EXPECT_EQ(QXVM_PrintOp5644(nullptr, job, "other.bmp", 0, 0, 300, 200), -1);
    QXVM_PrintClose(job);
    // The table goes after the job that was opened with it, and the record can still be read once
    // both are gone.
    QXVM_DestroyClassTable(table);
    EXPECT_EQ(qxvm::LastPrintRecord()->pages.at(0).pictures.at(0).pixels->height, 2);
}

// The third argument picks the axis, 1 across and 2 down. Across, 432 * 2 / 9 are 96 pixels; down,
// 384 / 4 are 96 pixels as well; that is one inch, so both answer 1000.
TEST_F(PrintJobTest, ScaleUnitsGoesThroughPixelsAtNinetySixToTheInch) {
    QXVM_PRINTJOB job = Open();
    EXPECT_EQ(QXVM_PrintScaleUnits(job, 9 * 48, 1), 1000 * 96 / 96);  // 9 units are 2 pixels across
    EXPECT_EQ(QXVM_PrintScaleUnits(job, 4 * 96, 2), 1000);            // 4 units are 1 pixel down
    QXVM_PrintClose(job);
}

TEST_F(PrintJobTest, DateAndTimeComeFromTheWallClock) {
    char date[16] = {};
    char time[16] = {};
    QXVM_GetDateTimeText(date, time);
    EXPECT_STREQ(date, "03/04/2026");
    EXPECT_STREQ(time, "05:06:07");
    // The offset is in minutes. Six hours before 05:06:07 is 23:06:07 on the day before, so the
    // date has to move along with the time.
    qxwin::SetTimeZoneOffset(-6 * 60);
    QXVM_GetDateTimeText(date, time);
    qxwin::SetTimeZoneOffset(0);
    EXPECT_STREQ(date, "03/03/2026");
    EXPECT_STREQ(time, "23:06:07");
}

// The bytes are read in the code page in force while the job prints, and a byte that makes no
// character is drawn as "?".
TEST_F(PrintJobTest, TextsAreDrawnFromTheCodePageAsUtf8) {
    struct Case {
        UINT codePage;
        const char* text;
        const char* drawn;
        LONG width;  // in font 0: 100 units a character (DejaVu Sans Mono draws CJK from another face)
    };
    const Case cases[] = {
        {1252, "caf\xe9 \x80", "caf\xc3\xa9 \xe2\x82\xac", 600},
        {1252, "\x81", "?", 100},                   // no character of the page
        {932, "\x82\xa0x", "\xe3\x81\x82x", -1},  // a double-byte character and an ASCII one
        {932, "ab\x82", "ab?", 300},                // a lead byte at the end
    };
    for (const Case& c : cases) {
        qxtest::CodePageScope codePage(c.codePage);
        QXVM_PRINTJOB job = Open();
        QXVM_PrintTextLine(job, c.text);
        // Printing must advance by the width that measuring the same bytes answers, or text
        // aligned by its measured width would land in the wrong place.
        EXPECT_EQ(QXVM_PrintGetX(job), QXVM_PrintTextWidth(job, c.text)) << c.drawn;
        QXVM_PrintClose(job);
        const std::vector<qxvm::PrintedText>& texts = qxvm::LastPrintRecord()->pages.at(0).texts;
        ASSERT_EQ(texts.size(), 1u) << c.drawn;
        EXPECT_EQ(texts[0].text, c.drawn);
        // A width of -1 marks the case whose width is not checked, because another face supplies
        // its glyph.
        if (c.width >= 0) {
            EXPECT_EQ(texts[0].face->Width(texts[0].text), c.width) << c.drawn;
        }
    }
}

// The handle can still be passed in after the close: printing and a second close answer -1.
TEST_F(PrintJobTest, AnEndedJobAnswersFailure) {
    QXVM_PRINTJOB job = Open();
    QXVM_PrintClose(job);
    EXPECT_EQ(QXVM_PrintTextLine(job, "x"), -1);
    EXPECT_EQ(QXVM_PrintClose(job), -1);
    EXPECT_EQ(QXVM_FileOp5888(job), job);
}

// Jobs written to files.
class PrintFileTest : public ::testing::Test {
protected:
    qxtest::PrintingScope printing{false};
    qxtest::TemporaryDirectory folder;
};

// The text file takes the PDF's name with another extension. A form feed separates its pages, and
// its text is UTF-8.
TEST_F(PrintFileTest, CloseWritesThePdfAndItsText) {
    qxvm::SetNextPrintDestination((folder / "out.pdf").string());
    QXVM_PRINTJOB job = QXVM_PrintOpen(nullptr, "Report", nullptr);
    ASSERT_NE(job, nullptr);
    QXVM_PrintSetMargin(job, 300);
    QXVM_PrintTextLine(job, "First page\r\n");
    QXVM_PrintNewPage(job);
    QXVM_PrintTextLine(job, "Second \xe9t\xe9\r\n");
    EXPECT_EQ(QXVM_PrintClose(job), 0);
    EXPECT_EQ(qxtest::PdfPageCount(folder / "out.pdf"), 2);
    const std::string info = qxtest::PdfInfo(folder / "out.pdf");
    EXPECT_NE(info.find("Title:           Report\n"), std::string::npos) << info;
    EXPECT_NE(info.find("CreationDate:    Wed Mar  4 05:06:07 2026"), std::string::npos) << info;  // the wall clock
    const std::string shown = qxtest::PdfText(folder / "out.pdf");
    EXPECT_NE(shown.find("First page"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Second \xc3\xa9t\xc3\xa9"), std::string::npos) << shown;
    EXPECT_EQ(qxtest::ReadFile(folder / "out.txt"), "First page\n\fSecond \xc3\xa9t\xc3\xa9\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2);  // no temporary left
}

// A PDF gets a page even when nothing was printed, while the text stays empty.
TEST_F(PrintFileTest, AJobThatPrintedNothingLeavesOneEmptyPage) {
    qxvm::SetNextPrintDestination((folder / "empty.pdf").string());
    QXVM_PrintClose(QXVM_PrintOpen(nullptr, "Report", nullptr));
    EXPECT_EQ(qxtest::PdfPageCount(folder / "empty.pdf"), 1);
    EXPECT_EQ(qxtest::ReadFile(folder / "empty.txt"), "");
}

// The "Output" setting names the file first; without a setting, the job's title does, in the
// current directory.
TEST_F(PrintFileTest, WithoutADestinationTheSettingOrTheTitleNamesTheFile) {
    qxvm::SetPrinterSettingReader([&](const std::string& key) { return key == "Output" ? (folder / "set.pdf").string() : ""; });
    QXVM_PrintClose(QXVM_PrintOpen(nullptr, "Report", nullptr));
    EXPECT_TRUE(std::filesystem::exists(folder / "set.pdf"));
    qxvm::SetPrinterSettingReader(nullptr);
    // The current directory belongs to the whole process, so it is put back before the checks and
    // before the temporary folder is removed.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    QXVM_PrintClose(QXVM_PrintOpen(nullptr, "Vellumark Report", nullptr));
    std::filesystem::current_path(before);
    EXPECT_TRUE(std::filesystem::exists(folder / "Vellumark Report.pdf"));
    EXPECT_TRUE(std::filesystem::exists(folder / "Vellumark Report.txt"));
}

// The failure shows at the opening, before anything is printed; the absent folder is not created.
TEST_F(PrintFileTest, ADestinationThatCannotBeMadeAnswersNull) {
    qxvm::SetNextPrintDestination((folder / "no such folder" / "out.pdf").string());
    EXPECT_EQ(QXVM_PrintOpen(nullptr, "Report", nullptr), nullptr);
}

// Whole pages are finished before the cancel, so output already produced must not have reached the
// destination. The count of 2 shows that no partial file stays beside the earlier ones.
TEST_F(PrintFileTest, CancelLeavesNoFileAndTheEarlierOneAsItWas) {
    qxtest::WriteFile(folder / "out.pdf", "earlier pdf");
    qxtest::WriteFile(folder / "out.txt", "earlier text");
    qxvm::SetNextPrintDestination((folder / "out.pdf").string());
    QXVM_PRINTJOB job = QXVM_PrintOpen(nullptr, "Report", nullptr);
    QXVM_PrintTextLine(job, "one\r\n");
    QXVM_PrintNewPage(job);
    QXVM_PrintTextLine(job, "two\r\n");
    QXVM_PrintNewPage(job);
    QXVM_PrintCancel(job);
    EXPECT_EQ(qxtest::ReadFile(folder / "out.pdf"), "earlier pdf");
    EXPECT_EQ(qxtest::ReadFile(folder / "out.txt"), "earlier text");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2);

    // The same for a destination that did not exist: cancelling must not leave an empty file
    // behind.
    qxvm::SetNextPrintDestination((folder / "new.pdf").string());
    QXVM_PrintCancel(QXVM_PrintOpen(nullptr, "Report", nullptr));
    EXPECT_FALSE(std::filesystem::exists(folder / "new.pdf"));
    EXPECT_FALSE(std::filesystem::exists(folder / "new.txt"));
}

}  // namespace
