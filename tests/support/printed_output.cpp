/*
 * Puts the printing settings and the clock into a known state around a test, and turns printed
 * results into text. PDFs are read by running poppler's tools in a shell and capturing their
 * standard output; records kept in memory are read directly.
 */
#include "tests/support/printed_output.h"

#include <cstdio>

#include "platform/qxvm/print_output.h"
#include "platform/win32/headless.h"

namespace qxtest {

namespace {

std::string Quoted(const std::filesystem::path& path) {
    std::string quoted = "'";
    // A single quote can't stand inside single quotes, so it closes, escapes and reopens them:
    // it's becomes 'it'\''s'.
    for (char c : path.string()) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string OutputOf(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return output;
    char buffer[4096];
    size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, read);
    // The exit status is dropped, so a failed command shows only as empty or partial output.
    pclose(pipe);
    return output;
}

void ResetPrinting(bool inMemory) {
    qxvm::KeepPrintJobsInMemory(inMemory);
    qxvm::SetPrinterSettingReader(nullptr);
    qxvm::SetNextPrintDestination("");
    qxvm::SetPrintLineEndHook(nullptr);
}

}  // namespace

PrintingScope::PrintingScope(bool inMemory) {
    ResetPrinting(inMemory);
    qxwin::SetWallClock(kPrintMoment);
}

PrintingScope::~PrintingScope() {
    // Restores fixed defaults, not the earlier settings, so an inner scope's end also undoes an
    // outer one.
    ResetPrinting(false);
    qxwin::UseRealWallClock();
}

std::string PdfInfo(const std::filesystem::path& pdf) { return OutputOf("TZ=UTC pdfinfo " + Quoted(pdf) + " 2>/dev/null"); }

int PdfPageCount(const std::filesystem::path& pdf) {
    const std::string info = PdfInfo(pdf);
    const size_t at = info.find("Pages:");
    // Skips the 6 characters of "Pages:"; atoi passes over the padding before the number.
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

std::string PdfText(const std::filesystem::path& pdf) { return OutputOf("pdftotext -layout " + Quoted(pdf) + " - 2>/dev/null"); }

std::string TextOfRecord(const qxvm::PrintRecord& record) {
    std::string text;
    for (size_t page = 0; page < record.pages.size(); ++page) {
        if (page > 0) text += '\f';
        text += qxvm::TextOfPage(record.pages[page]);
    }
    return text;
}

}  // namespace qxtest
