// What only the host and tests use of the print job: where the next job goes, the reader of
// the printer settings, jobs kept in memory with their pages read back, and a hook called at
// every line end.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/qxvm/print_job.h"
#include "platform/qxvm/print_page.h"

namespace qxvm {

// A job kept in memory: its pages as they were finished, and how it ended.
struct PrintRecord {
    std::string title;
    PrintPaper paper;
    std::vector<PrintedPage> pages;  // a cancelled job's last page is there too, as far as it got
    bool closed = false;
    bool cancelled = false;
};

// The text file a job writes beside its PDF: the same path with ".txt" for its extension.
std::filesystem::path PrintTextFileBeside(const std::filesystem::path& destination);
// The destination of the next job that opens (taken by it); "" lets the settings decide.
void SetNextPrintDestination(const std::string& path);
// Reads a key of the settings' section "printer" ("Paper", "Output"): "" when it is not set.
// None installed: nothing is set.
void SetPrinterSettingReader(std::function<std::string(const std::string& key)> reader);
// While on, the jobs that open keep their pages in memory and write no file; either way the
// record of an earlier job is dropped.
void KeepPrintJobsInMemory(bool keep);
// The record of the last job kept in memory (its finished pages while it runs); null before one.
std::shared_ptr<const PrintRecord> LastPrintRecord();
// Called at every line end with the number of the page the line is on (1 first); null: none.
void SetPrintLineEndHook(std::function<void(int page)> hook);

}  // namespace qxvm
