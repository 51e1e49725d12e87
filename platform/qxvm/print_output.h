// Where a print job's finished pages go. A file output writes into a temporary file beside its
// destination and puts it in the destination's place only when it finishes, so a discarded run
// leaves neither a partial file nor a changed earlier file of that name.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/qxvm/print_page.h"

namespace qxvm {

class PrintOutput {
public:
    virtual ~PrintOutput() = default;
    // False when the page could not be written (the output is then broken).
    virtual bool WritePage(const PrintedPage& page) = 0;
    // Completes the destination; false when it could not be.
    virtual bool Finish() = 0;
    // Removes what was written; the destination is left as it was.
    virtual void Discard() = 0;
};

// A temporary file beside a destination, renamed to it by Commit and removed otherwise.
class PendingFile {
public:
    explicit PendingFile(std::filesystem::path destination);
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    bool Made() const { return !temporary_.empty(); }
    const std::filesystem::path& Temporary() const { return temporary_; }
    bool Commit();
    void Remove();

private:
    std::filesystem::path destination_;
    std::filesystem::path temporary_;
};

// Column and row of the text file's cell a run starts in, and the page's text: each run at the
// column x / 100 of the row y / 167 (rounded to the nearest), a blank kept between it and
// any run of the row beside it (it moves past them); trailing blanks cut, every row ended by a line feed, up to the last row used.
constexpr LONG kPrintTextColumnWidth = 100;
constexpr LONG kPrintTextRowHeight = 167;
std::string TextOfPage(const PrintedPage& page);

// The PDF of the pages at the destination (through cairo), with its metadata dates taken from
// the wall clock; null when the temporary file cannot be made. The paper is the job's, which
// outlives the output: each page is placed within the margin the paper has when it is written.
std::unique_ptr<PrintOutput> MakePdfOutput(const std::filesystem::path& destination, const std::string& title,
                                           const PrintPaper& paper);
// The text of the pages at the destination: each run at its column and row, pages separated by
// form feeds; null when the temporary file cannot be made.
std::unique_ptr<PrintOutput> MakeTextOutput(const std::filesystem::path& destination);

}  // namespace qxvm
