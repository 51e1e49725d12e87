// Report sections: any text printed as an event script, as one of the declaration sections or
// as the elements of a text array, on a job kept in memory, ends without reading outside the
// text (the keyword searches near its start and end, a script without a ";", a very long
// value) and keeps every text run inside the printable area.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/host.h"
#include "platform/qxvm/print_job_testing.h"
#include "platform/qxvm/qxvm.h"
#include "reports/attribute_lines.h"
#include "reports/declaration_sections.h"
#include "reports/report_run.h"
#include "reports/script_section.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

// The elements of a text array: the lines of the text, each in double quotes.
std::vector<std::string> Elements(const std::string& text) {
    std::vector<std::string> elements;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        elements.push_back('"' + text.substr(start, end - start) + '"');
    elements.push_back('"' + text.substr(start) + '"');
    return elements;
}

void Print(uint8_t routine, ContextRecord* context, QXVM_PRINTJOB job, std::string text) {
    ObjectReportRecord record{};
    PW_CopyReportName(record.name, "w_fuzz");
    record.job = job;
    switch (routine % 5) {
    case 0: PW_PrintScript(context, text.data(), job, record.name, REPORT_PAGE_WINDOW); break;
    case 1:
        PW_PrintDeclarationSection(context, DeclarationSection::SharedVariables, text.c_str(), job, record.name, 0,
                                   REPORT_PAGE_WINDOW);
        break;
    case 2:
        PW_PrintDeclarationSection(context, DeclarationSection::InstanceVariables, text.c_str(), job, record.name, 0,
                                   REPORT_PAGE_MENU);
        break;
    case 3:
        PW_PrintDeclarationSection(context, DeclarationSection::TypePrototypes, text.c_str(), job, record.name, 0,
                                   REPORT_PAGE_USER_OBJECT);
        break;
    default: PW_PrintArrayElements(job, record, REPORT_PAGE_WINDOW, "Item", Elements(text)); break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qxfuzz::FuzzInput input(data, size);
    const uint8_t routine = input.Byte();
    const uint8_t start = input.Byte();  // the line of the page the section starts on
    const std::string text = qxfuzz::UpToZero(input.Rest());
    qxvm::KeepPrintJobsInMemory(true);
    QXVM_PRINTJOB job = QXVM_PrintOpen(nullptr, "Fuzz", nullptr);
    QXVM_PrintSetMargin(job, 300);
    g_reportRun.PageWidth = QXVM_PrintGetPageMetric(job, QXVM_PRINT_METRIC_WIDTH);
    g_reportRun.PageHeight = QXVM_PrintGetPageMetric(job, QXVM_PRINT_METRIC_HEIGHT);
    g_reportRun.ColumnMode = FALSE;
    QXVM_PrintTextAt(job, "", 0, (start % 64) * 167, 0);
    ContextRecord context{};
    Print(routine, &context, job, text);
    QXVM_PrintClose(job);

    const qxvm::PrintRecord& record = *qxvm::LastPrintRecord();
    for (const qxvm::PrintedPage& page : record.pages)
        for (const qxvm::PrintedText& run : page.texts) {
            QX_FUZZ_CHECK(run.x >= 0 && run.x + run.face->Width(run.text) <= record.paper.PrintableWidth());
            QX_FUZZ_CHECK(run.y >= 0 && run.y + run.face->LineHeight() <= record.paper.PrintableHeight());
        }
    qxvm::KeepPrintJobsInMemory(false);
    g_reportRun.ColumnMode = FALSE;
    return 0;
}
