// A started host whose print jobs are kept in memory with the wall clock fixed, a library file
// of the test's own to fill with entries, and the text of the last job's pages.
#pragma once

#include <string>
#include <vector>

#include "framework/module/module_startup.h"
#include "platform/host/source_import.h"
#include "platform/qxvm/list.h"
#include "reports/library_reports.h"
#include "platform/qxvm/library_file.h"
#include "platform/qxvm/print_job_testing.h"
#include "platform/qxvm/print_output.h"
#include "platform/qxsys/qxsys.h"
#include "platform/win32/headless.h"
#include "tests/support/host_fixture.h"
#include "tests/support/printed_output.h"

namespace qxtest {

struct StoredEntry {
    std::string name;
    std::string comment;
    std::string data = "x";
};

class ReportTest : public HostTest {
protected:
    static HINSTANCE TestInstance() { return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(0x7A00)); }
    ReportTest() {
        EXPECT_TRUE(DllMain(TestInstance(), DLL_PROCESS_ATTACH, nullptr));
        std::string error;
        qxvm::LibraryFile::Create(library, error);
    }
    ~ReportTest() override {
        qxwin::ClearShownModals();
        DllMain(TestInstance(), DLL_PROCESS_DETACH, nullptr);
    }

    void Store(const std::vector<StoredEntry>& entries) {
        std::string error;
        auto file = qxvm::LibraryFile::Open(library, true, error);
        std::vector<qxvm::LibraryEntry> written;
        for (const StoredEntry& entry : entries) written.push_back({entry.name, "", entry.comment, entry.data, 0, 0});
        ASSERT_TRUE(file && file->Write(written, {}, error)) << error;
    }
    // The entry compiled from its source text into the test's library.
    void Import(const std::string& entry, const std::string& source) {
        std::vector<std::string> faults;
        std::string error;
        ASSERT_TRUE(qxhost::ImportSource(library, entry, source, &faults, &error))
            << error << (faults.empty() ? "" : faults.front());
    }
    // The entries of the test's library printed as one list, and the text of their pages.
    std::string PrintEntries(std::initializer_list<std::string> entries) {
        QXVM_LIST list = QXVM_ListCreate(Context()->Heap, 0);
        std::vector<ReportEntryRecord> records;
        records.reserve(entries.size());
        for (const std::string& entry : entries) records.push_back({library.c_str(), entry.c_str()});
        for (ReportEntryRecord& record : records) QXVM_ListAppend(list, &record);
        PW_Print(Context(), Context()->FrameWindow, list, 1);
        QXVM_ListDestroy(list);
        return PrintedText();
    }
    void Set(const char* section, const char* key, const char* value) { QXSYS_SetProfileString(Context(), section, key, value); }
    static const qxvm::PrintRecord& Printed() { return *qxvm::LastPrintRecord(); }
    static std::string PrintedText() { return TextOfRecord(Printed()); }
    // The text of the modal boxes shown, in order.
    static std::vector<std::string> ShownBoxes() {
        std::vector<std::string> texts;
        for (const auto& modal : qxwin::ShownModals()) texts.push_back(modal.caption + ": " + modal.text);
        return texts;
    }

    PrintingScope printing;
    const std::string library = (directory / "lib.qxl").string();
};

}  // namespace qxtest
