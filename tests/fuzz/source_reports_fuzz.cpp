// Source reports: any entry text printed as a query, as a data pipeline, as a function's
// declaration or as an application's declaration blocks and function declaration, on a job kept
// in memory, ends (unbalanced parentheses and brackets, quotes with and without "~", clauses
// without their end, missing semicolons, very long tokens, items and lines, deep COLUMN nesting)
// and keeps every text run inside the printable area; the names the reference tree reads from
// any source part (comments and texts without their end) are no longer than the part.
#include <cstdint>
#include <string>

#include "platform/host/host.h"
#include "platform/qxvm/print_job_testing.h"
#include "platform/qxvm/qxvm.h"
#include "reports/application_report.h"
#include "reports/function_report.h"
#include "reports/pipeline_report.h"
#include "reports/report_layout.h"
#include "reports/report_run.h"
#include "reports/source_reports.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qxfuzz::FuzzInput input(data, size);
    const uint8_t routine = input.Byte();
    const uint8_t start = input.Byte();  // the line of the page the report starts on
    const std::string text = qxfuzz::UpToZero(input.Rest());
    qxvm::KeepPrintJobsInMemory(true);
    QXVM_PRINTJOB job = QXVM_PrintOpen(nullptr, "Fuzz", nullptr);
    QXVM_PrintSetMargin(job, 300);
    QXVM_PrintTextAt(job, "", 0, (start % 64) * 167, 0);
    ContextRecord context{};
    switch (routine % 5) {
    case 0: PW_PrintQueryText(job, text); break;
    case 1: PW_PrintPipelineText(job, text); break;
    case 2: PW_PrintFunctionEntryDecl(&context, text, job, "f_fuzz"); break;
    case 3:
        PW_PrintVariablesBlock(&context, text.c_str(), job, "a_fuzz", REPORT_PAGE_APPLICATION);
        PW_PrintPrototypesBlock(&context, text.c_str(), job, "a_fuzz", REPORT_PAGE_APPLICATION);
        PW_PrintFunctionDeclaration(job, text, "a_fuzz");
        break;
    default:
        for (const qxvm::SourceReference& reference :
             qxvm::ReferencesInPart(text, start % 2 == 1, [](std::string_view name) { return !name.empty() && name.size() % 2 == 0; }))
            QX_FUZZ_CHECK(!reference.name.empty() && reference.name.size() <= text.size());
        break;
    }
    QXVM_PrintClose(job);

    const qxvm::PrintRecord& record = *qxvm::LastPrintRecord();
    for (const qxvm::PrintedPage& page : record.pages)
        for (const qxvm::PrintedText& run : page.texts) {
            QX_FUZZ_CHECK(run.x >= 0 && run.x + run.face->Width(run.text) <= record.paper.PrintableWidth());
            QX_FUZZ_CHECK(run.y >= 0 && run.y + run.face->LineHeight() <= record.paper.PrintableHeight());
        }
    qxvm::KeepPrintJobsInMemory(false);
    return 0;
}
