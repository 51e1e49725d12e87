// Times the directory report of generated libraries of N = 1,000 and 10,000 entries (functions,
// each a source and a compiled entry with a comment, and queries, a source entry alone) through
// the loaded module's PW_PrintLibrary, into a job kept in memory and into a PDF with its text
// file; then the window report with its picture of generated windows of N = 1,000 and 10,000
// controls through PW_DoPrintReport into a job kept in memory, once the window is loaded (a
// first print loads it). One line per figure, the median of three runs (of five for the window
// report, the two sizes' runs alternating, so that both meet the machine in the same state):
//
//   bench: directory-OUTPUT n=N ms=… per_entry_us=… pages=…
//   bench: window-report n=N ms=… per_control_us=… peak_kib_per_control=… pages=…
//
// (peak_kib_per_control: the peak resident memory of a print above the memory before it, the
// code mapped whole and the heap's free pages given back before). It exits 1 when a time grows
// more than 11 times while N grows 10 times.
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/generated_window.h"
#include "bench/support/resident_memory.h"
#include "platform/host/host.h"
#include "platform/host/source_import.h"
#include "platform/qxvm/qxvm.h"
#include "platform/qxvm/library_file.h"
#include "platform/qxvm/print_job_testing.h"
#include "platform/win32/headless.h"
#include "tools/qxhost/report_printing.h"

namespace {

namespace fs = std::filesystem;

using PrintLibraryProc = LONG(WINAPI*)(ContextRecord*, HWND, const char*);
using DoPrintReportProc = void(WINAPI*)(ContextRecord*, const char*, const char*, UINT, UINT);

constexpr UINT kWindowReport = 1;

constexpr int kRepetitions = 3;
constexpr int kAlternatingRepetitions = 5;
constexpr double kMaxGrowth = 11.0;
const int kSizes[] = {1000, 10000};

// A library of that many entries: two thirds functions (source and compiled), a third queries.
bool MakeLibrary(const std::string& path, int entries) {
    std::string error;
    auto file = qxvm::LibraryFile::Create(path, error);
    if (!file) return false;
    std::vector<qxvm::LibraryEntry> written;
    for (int at = 0; at < entries; ++at) {
        const std::string number = std::to_string(at);
        if (at % 3 == 2) {
            written.push_back({"q_" + number + ".srq", "", "query " + number, "select * from t" + number, 0, 0});
            continue;
        }
        written.push_back({"f_" + number + ".srf", "", "the function number " + number + " of the generated library", "src", 0, 0});
        written.push_back({"f_" + number + ".fun", "", "", "compiled", 0, 0});
    }
    return file->Write(written, {}, error);
}

double MedianMs(const std::function<void()>& step) {
    std::vector<double> times;
    for (int run = 0; run < kRepetitions; ++run) {
        const auto start = std::chrono::steady_clock::now();
        step();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The growth from the first size to the second within the limit; false, saying so, when not.
bool GrowthMet(const char* figure, double previous, double ms) {
    if (previous <= 0 || ms <= previous * kMaxGrowth) return true;
    std::printf("bench: %s grows %.2f times from %d to %d (at most %.0f)\n", figure, ms / previous, kSizes[0], kSizes[1], kMaxGrowth);
    return false;
}

// The window report of generated windows of each size; false when a window does not import or
// the time grows too fast.
bool MeasureWindowReports(ContextRecord* context, DoPrintReportProc doPrintReport, const fs::path& folder) {
    qxbench::MapReadOnlyFilePages();
    qxvm::KeepPrintJobsInMemory(true);
    const std::string library = (folder / "windows.qxl").string();
    QXVM_LibCreate(nullptr, library.c_str(), 0);
    struct Run {
        int size;
        std::string window;
        std::vector<double> times;
        double peakKibPerControl = 0;
        size_t pages = 0;
    };
    std::vector<Run> runs;
    for (int size : kSizes) {
        Run& run = runs.emplace_back(Run{size, "w_report_" + std::to_string(size), {}});
        std::vector<std::string> faults;
        std::string error;
        if (!qxhost::ImportSource(library, run.window + ".srw", qxbench::WindowSource(run.window, size), &faults, &error)) {
            std::fprintf(stderr, "report bench: the generated window does not import: %s\n", error.c_str());
            return false;
        }
    }
    auto print = [&](const Run& run) { doPrintReport(context, run.window.c_str(), library.c_str(), kWindowReport, 1); };
    for (Run& run : runs) {
        print(run);
        malloc_trim(0);
        const long before = qxbench::ResidentKib();
        const bool peakReset = qxbench::ResetPeakResident();
        print(run);
        const long peak = peakReset ? qxbench::PeakResidentKib() : qxbench::ResidentKib();
        run.peakKibPerControl = double(peak - before) / run.size;
        run.pages = qxvm::LastPrintRecord() ? qxvm::LastPrintRecord()->pages.size() : 0;
    }
    for (int repetition = 0; repetition < kAlternatingRepetitions; ++repetition)
        for (Run& run : runs) {
            const auto start = std::chrono::steady_clock::now();
            print(run);
            run.times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    bool met = true;
    double previous = 0;
    for (Run& run : runs) {
        std::sort(run.times.begin(), run.times.end());
        const double ms = run.times[run.times.size() / 2];
        std::printf("bench: window-report n=%d ms=%.1f per_control_us=%.2f peak_kib_per_control=%.2f pages=%zu\n", run.size, ms,
                    ms * 1000.0 / run.size, run.peakKibPerControl, run.pages);
        met = GrowthMet("window-report", previous, ms) && met;
        previous = ms;
    }
    return met;
}

}  // namespace

int main() {
    const fs::path folder = fs::temp_directory_path() / ("qx-report-bench-" + std::to_string(getpid()));
    fs::create_directories(folder);
    qxwin::SetWallClock(1781602200);
    qxhost::HostEnvironment host({folder / "qx.ini", folder / "keys.ini"});
    if (!host.Start() || !host.LoadModule(QXHOST_DEFAULT_MODULE)) {
        std::fprintf(stderr, "report bench: cannot start the host with the module\n");
        return 1;
    }
    auto printLibrary = reinterpret_cast<PrintLibraryProc>(reinterpret_cast<void*>(GetProcAddress(host.Module(), "PW_PrintLibrary")));
    ContextRecord* context = host.Context();
    bool met = true;
    for (const bool inMemory : {true, false}) {
        const char* output = inMemory ? "memory" : "files";
        double previous = 0;
        for (int size : kSizes) {
            const std::string library = (folder / ("lib" + std::to_string(size) + ".qxl")).string();
            if (!fs::exists(library) && !MakeLibrary(library, size)) return 1;
            const std::string pdf = (folder / "directory.pdf").string();
            bool printed = true;
            const double ms = MedianMs([&] {
                qxvm::KeepPrintJobsInMemory(inMemory);
                qxvm::SetNextPrintDestination(pdf);
                std::error_code ignored;
                fs::remove(pdf, ignored);
                printed = printLibrary(context, context->FrameWindow, library.c_str()) == 1 && printed;
            });
            // Each print is checked: it answered success, and the last one's pages are counted
            // where it put them (the job kept in memory, or the PDF as pdfinfo reads it).
            const std::optional<int> filePages = inMemory ? std::nullopt : qxhost::PrintedPageCount(pdf);
            const size_t pages = inMemory ? (qxvm::LastPrintRecord() ? qxvm::LastPrintRecord()->pages.size() : 0) : size_t(filePages.value_or(0));
            if (!printed || pages == 0) {
                std::fprintf(stderr, "report bench: the directory of %d entries was not printed (%s)\n", size, output);
                met = false;
            }
            std::printf("bench: directory-%s n=%d ms=%.1f per_entry_us=%.2f pages=%zu\n", output, size, ms, ms * 1000.0 / size, pages);
            met = GrowthMet((std::string("directory-") + output).c_str(), previous, ms) && met;
            previous = ms;
        }
    }
    auto doPrintReport =
        reinterpret_cast<DoPrintReportProc>(reinterpret_cast<void*>(GetProcAddress(host.Module(), "PW_DoPrintReport")));
    met = MeasureWindowReports(context, doPrintReport, folder) && met;
    qxvm::KeepPrintJobsInMemory(false);
    host.Stop();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return met ? 0 : 1;
}
