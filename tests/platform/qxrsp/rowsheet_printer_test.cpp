/*
 * Prints library entries through QXRSP_PrintEntry and compares the recorded text. The fixture
 * writes a library with one entry and opens a print job; Print runs the job to its end and reads
 * the record back, and Header builds the expected page top. The job is opened once per fixture, so
 * a test can call Print only once.
 */
#include "platform/qxrsp/rowsheet_printer.h"

#include <gtest/gtest.h>

#include "platform/qxvm/library_file.h"
#include "platform/qxvm/print_job_testing.h"
#include "platform/win32/headless.h"
#include "tests/support/printed_output.h"
#include "tests/support/temporary_directory.h"

namespace {

class RowsheetPrinterTest : public ::testing::Test {
protected:
    RowsheetPrinterTest() {
        std::string error;
        auto file = qxvm::LibraryFile::Create(library, error);
        file->Write({{"d_orders.srr", "", "", "release 1;\r\ntable(column=(name=id))\r\ncolumn(id=1)\r\n", 0, 0}}, {}, error);
        job = QXVM_PrintOpen(nullptr, "Report", nullptr);
        QXVM_PrintSetMargin(job, 300);
    }
    std::string Print(const char* entry, HWND cancelWindow) {
        QXRSP_PrintEntry(nullptr, library.c_str(), entry, cancelWindow, job);
        // The job is closed first, so that the record read next is that of a finished job.
        QXVM_PrintClose(job);
        return qxtest::TextOfRecord(*qxvm::LastPrintRecord());
    }
    std::string Header(const std::string& title) const {
        // Blanks fill the title up to column 71: "RowSheet:  d_orders" has 19 characters and gets
        // 52. A title longer than 71 would wrap the unsigned subtraction.
        return title + std::string(71 - title.size(), ' ') + "Page:  1\nLibrary: " + library +
               "\nDate: 03/04/2026    Time: 05:06:07\n\n";
    }

    qxtest::PrintingScope printing;
    qxtest::TemporaryDirectory folder;
    const std::string library = (folder / "r.qxl").string();
    QXVM_PRINTJOB job = nullptr;
};

TEST_F(RowsheetPrinterTest, AnEntryPrintsItsHeaderAndItsSyntaxLines) {
    EXPECT_EQ(Print("d_orders.srr", nullptr),
              Header("RowSheet:  d_orders") + "release 1;\ntable(column=(name=id))\ncolumn(id=1)\n");
}

TEST_F(RowsheetPrinterTest, AMissingEntryPrintsTheHeaderOnly) {
    // With no syntax lines the printed text ends one line break earlier than Header does, so one
    // is added before comparing.
    EXPECT_EQ(Print("d_none.srr", nullptr) + "\n", Header("RowSheet:  d_none"));
}

TEST_F(RowsheetPrinterTest, ItStopsOnceTheCancelWindowIsGone) {
    HWND cancel = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    qxvm::SetPrintLineEndHook([cancel](int) {
        // The first finished line destroys the window; the check keeps later calls of the hook
        // from destroying it again.
        if (IsWindow(cancel)) DestroyWindow(cancel);
    });
    const std::string text = Print("d_orders.srr", cancel);
    EXPECT_EQ(text.find("release"), std::string::npos) << text;
    qxwin::ResetWindowManager();
}

}  // namespace
