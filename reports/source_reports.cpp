/*
 * Reads a library entry whole into memory and prints it, either as one query text broken into
 * lines or section by section as a structure. The run-time does the splitting and owns the section
 * memory, so EntrySource keeps the class table beside the pointer to give it back. A failed read
 * ends a report before its page header is printed.
 */
#include "reports/source_reports.h"

#include <algorithm>
#include <cstring>

#include "reports/object_reports.h"
#include "reports/report_layout.h"
#include "reports/report_run.h"
#include "reports/report_text.h"

namespace {

constexpr size_t kQueryBlankBreak = 55;
constexpr size_t kQueryAnyBreak = 75;

}  // namespace

std::optional<std::string> PW_ReadEntryText(const char* libraryPath, const char* entryName) {
    QXVM_LIBRARY library = QXVM_LibOpen(nullptr, libraryPath, QXVM_LIB_READ, 0);
    if (library == nullptr) return std::nullopt;
    std::optional<std::string> text;
    LibEntryInfoRecord info{};
    if (QXVM_LibEntryOpen(library, entryName, QXVM_LIB_READ, 0) == 0) {
        if (QXVM_LibEntryInfo(library, entryName, &info) == 0) {
            // A read that returns another count than the size asked for leaves text empty, so the
            // caller gets no text instead of a cut one.
            std::string read(info.Size, '\0');
            if (QXVM_LibEntryRead(library, read.data(), info.Size) == int(info.Size)) text = std::move(read);
        }
        QXVM_LibEntryClose(library);
    }
    QXVM_LibClose(library);
    return text;
}

EntrySource::~EntrySource() {
    if (sections_ != nullptr) QXVM_ContextFree(table_, sections_);
}

bool PW_LoadEntrySource(ContextRecord* context, const char* libraryPath, const char* entryName, EntrySource& source) {
    const std::optional<std::string> text = PW_ReadEntryText(libraryPath, entryName);
    if (!text) return false;
    source.table_ = context->ClassTable;
    // The length passed includes the closing zero. The source must be a fresh one, because the
    // pointer is overwritten here without freeing earlier sections.
    source.sections_ = QXVM_ClassOp2254(source.table_, text->c_str(), DWORD(text->size() + 1), &source.count_, 0);
    return true;
}

int PW_FindSection(const EntrySource& source, int start, DWORD kind) {
    const std::span<const SourceSectionRecord> sections = source.Sections();
    // A negative start searches from section 0; a start behind the last section finds nothing and
    // gives -1.
    for (size_t n = size_t(std::max(start, 0)); n < sections.size(); ++n)
        if (sections[n].Kind == kind) return int(n);
    return -1;
}

std::string PW_EntryDisplayName(const char* entryName) {
    const char* period = std::strchr(entryName, '.');
    return period != nullptr ? std::string(entryName, period) : std::string(entryName);
}

void PW_PrintQueryText(QXVM_PRINTJOB job, const std::string& text) {
    std::string line;
    size_t count = 0;  // the first line's count starts at 0, every later line's at 1
    for (const char c : text) {
        const size_t before = count++;
        line += c;
        if ((c == ' ' && before >= kQueryBlankBreak) || before >= kQueryAnyBreak) {
            QXVM_PrintTextLine(job, (line + "\r\n").c_str());
            line.clear();
            count = 1;
        }
    }
    // The rest is printed even when empty, so a text that ends exactly at a break is followed by a
    // blank line.
    QXVM_PrintTextLine(job, (line + "\r\n").c_str());
}

void PW_WriteQueryReport(ContextRecord*, HWND, const char* libraryPath, const char* entryName, QXVM_PRINTJOB job) {
    const std::optional<std::string> text = PW_ReadEntryText(libraryPath, entryName);
    if (!text || text->empty()) return;
    PW_PrintPageHeader(job, PW_FormatText("Query:  %s", PW_EntryDisplayName(entryName).c_str()).c_str());
    PW_PrintQueryText(job, *text);
}

void PW_WriteStructureReport(ContextRecord* context, HWND, const char* libraryPath, const char* entryName,
                             QXVM_PRINTJOB job) {
    EntrySource source;
    if (!PW_LoadEntrySource(context, libraryPath, entryName, source)) return;
    const std::string name = PW_EntryDisplayName(entryName);
    PW_PrintStructureHeader(job, name.c_str());
    // The abort flag is read before each section, so a section already begun goes to PW_PrintText
    // in full.
    for (size_t n = 0; n < source.Sections().size() && g_reportRun.AbortFlag == 0; ++n) {
        std::string section = source.Text(n);
        QXVM_PrintTextLine(job, "\r\n");
        PW_PrintText(context->FrameWindow, job, section.data(), REPORT_PAGE_STRUCTURE, name.c_str(), 0);
        QXVM_PrintTextLine(job, "\r\n");
    }
}
