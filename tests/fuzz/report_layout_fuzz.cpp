// Report layout: any text printed through the layout routines (a text of many lines, a wrapped
// line, a line with column mode off or on) on a job kept in memory loses nothing and stays on
// the page: on the single-byte page every printable input character appears, in order, in the
// job's texts, and every text run lies inside the printable area.
#include <cstdint>
#include <string>

#include "platform/qxvm/print_job_testing.h"
#include "platform/qxvm/qxvm.h"
#include "reports/report_layout.h"
#include "reports/report_run.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

// The printable ASCII characters of a text but '?', which the job also draws for a byte that is
// no character of the code page.
std::string PrintableAscii(const std::string& text) {
    std::string kept;
    for (char c : text)
        if (c >= 0x20 && c < 0x7F && c != '?') kept.push_back(c);
    return kept;
}

void Print(uint8_t routine, QXVM_PRINTJOB job, std::string text) {
    switch (routine % 4) {
    case 0: PW_PrintText(nullptr, job, text.data(), 0, "", 0); break;
    case 1: PW_PrintWrapped(job, text.c_str()); break;
    default:
        g_reportRun.ColumnMode = routine % 4 == 3;
        PW_PrintLine(job, text.data());
        break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qxfuzz::FuzzInput input(data, size);
    const uint8_t codePage = input.Byte();
    const uint8_t routine = input.Byte();
    const uint8_t start = input.Byte();  // where on the line the text begins, in hundreds of units
    const std::string text = qxfuzz::UpToZero(input.Rest());
    qxfuzz::UseCodePageOf(codePage);
    qxvm::KeepPrintJobsInMemory(true);
    QXVM_PRINTJOB job = QXVM_PrintOpen(nullptr, "Fuzz", nullptr);
    QXVM_PrintSetMargin(job, 300);
    g_reportRun.PageWidth = QXVM_PrintGetPageMetric(job, QXVM_PRINT_METRIC_WIDTH);
    g_reportRun.PageHeight = QXVM_PrintGetPageMetric(job, QXVM_PRINT_METRIC_HEIGHT);
    QXVM_PrintTextOnLine(job, (start % 80) * 100, "", 0);
    Print(routine, job, text);
    QXVM_PrintClose(job);

    std::string printed;
    const qxvm::PrintRecord& record = *qxvm::LastPrintRecord();
    for (const qxvm::PrintedPage& page : record.pages)
        for (const qxvm::PrintedText& run : page.texts) {
            QX_FUZZ_CHECK(run.x >= 0 && run.x + run.face->Width(run.text) <= record.paper.PrintableWidth());
            QX_FUZZ_CHECK(run.y >= 0 && run.y + run.face->LineHeight() <= record.paper.PrintableHeight());
            printed += run.text;
        }
    if (codePage % 2 == 0) QX_FUZZ_CHECK(PrintableAscii(printed) == PrintableAscii(text));
    qxvm::KeepPrintJobsInMemory(false);
    g_reportRun.ColumnMode = FALSE;
    return 0;
}
