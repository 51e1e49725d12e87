// For the tests of printing: a scope in which print jobs are kept in memory (or written to the
// files the test names) with the wall clock fixed, and what poppler's tools read from a PDF.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/qxvm/print_job_testing.h"

namespace qxtest {

// 2026-03-04 05:06:07 UTC, the moment the printing tests print at.
constexpr int64_t kPrintMoment = 1772600767;

// While it lives: jobs in memory (unless told otherwise), the wall clock at kPrintMoment, no
// settings reader, destination or line-end hook; all put back when it ends.
class PrintingScope {
public:
    explicit PrintingScope(bool inMemory = true);
    ~PrintingScope();
    PrintingScope(const PrintingScope&) = delete;
    PrintingScope& operator=(const PrintingScope&) = delete;
};

// What pdfinfo reads of the PDF (dates in UTC), the page count it reads (-1 when it cannot read
// the file) and the text pdftotext reads with its layout kept.
std::string PdfInfo(const std::filesystem::path& pdf);
int PdfPageCount(const std::filesystem::path& pdf);
std::string PdfText(const std::filesystem::path& pdf);

// The text of every page of the record, pages separated by form feeds (as the text file is).
std::string TextOfRecord(const qxvm::PrintRecord& record);

}  // namespace qxtest
