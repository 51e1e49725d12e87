// Times the window manager and the run-time class table at scale. For N = 1,000, 10,000 and
// 100,000 sibling windows (or classes in one group) it prints one line per figure,
//
//   bench: STEP n=N ms=… per_op_us=…        the median of five runs
//   bench: window.memory n=N peak_kib=… per_window_bytes=…
//
// and a last line saying whether every figure met its target: each operation under 5 µs at
// every N and growing at most 1.5 times from the smallest N to the largest, and at most 2 KiB
// of peak memory per window. It exits 1 when a target is missed. `--max-n=N` leaves out the
// larger sizes. A group holds at most 16,384 classes (user class words run from 0x8000 to
// 0xBFFF and are never reused), so the class steps take 15,000 for the largest size.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/module/invalidate_arguments.h"
#include "platform/qxvm/class_builder.h"
#include "platform/qxvm/class_queries.h"
#include "platform/qxvm/type_codes.h"
#include "platform/win32/headless.h"
#include "platform/win32/windows.h"

namespace {

constexpr double kMaxMicroseconds = 5.0;
constexpr double kMaxGrowth = 1.5;
constexpr double kMaxBytesPerWindow = 2048.0;
constexpr int kRepetitions = 5;
constexpr int kClassSample = 1000;  // classes added or found at each size
constexpr int kMostClasses = 15000;  // leaves room in the group for the added sample
const char kParentClass[] = "BenchParent";

// A parent window with N push buttons laid out on a grid of 100 columns, ids from 1000 up.
// The parent does not clip its children, so what changes under it reaches the siblings there.
struct Siblings {
    HWND parent = nullptr;
    std::vector<HWND> children;

    explicit Siblings(int count, bool makeChildren = true) {
        parent = CreateWindowExA(0, kParentClass, "bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1000, 800, nullptr,
                                 nullptr, nullptr, nullptr);
        if (makeChildren)
            for (int i = 0; i < count; ++i) Add(i);
    }
    ~Siblings() {
        if (IsWindow(parent)) DestroyWindow(parent);
    }
    static RECT Place(int i) {
        int x = (i % 100) * 90, y = (i / 100) * 30;
        return RECT{x, y, x + 80, y + 24};
    }
    void Add(int i) {
        RECT r = Place(i);
        children.push_back(CreateWindowExA(0, "Button", "OK", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, r.left, r.top,
                                           r.right - r.left, r.bottom - r.top, parent,
                                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(1000 + i)), nullptr, nullptr));
    }
};

// One timed step: prepares untimed, then times `operations` calls; answers the seconds.
using Step = std::function<double(int n)>;

double Seconds(const std::function<void()>& work) {
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Operations per step for N: most steps do one call per window, show/hide two.
struct StepDef {
    const char* name;
    Step run;
    int opsPerWindow;
    bool fixedSample;  // the step does kClassSample operations whatever N is
};

const std::vector<StepDef>& Steps() {
    static const std::vector<StepDef> steps = {
        {"window.create", [](int n) {
             Siblings set(n, false);
             return Seconds([&] { for (int i = 0; i < n; ++i) set.Add(i); });
         }, 1, false},
        {"window.move", [](int n) {
             Siblings set(n);
             return Seconds([&] {
                 for (int i = 0; i < n; ++i) {
                     RECT r = Siblings::Place(i);
                     MoveWindow(set.children[i], r.left + 3, r.top + 2, r.right - r.left, r.bottom - r.top, TRUE);
                 }
             });
         }, 1, false},
        {"window.show_hide", [](int n) {
             Siblings set(n);
             return Seconds([&] {
                 for (HWND child : set.children) {
                     ShowWindow(child, SW_HIDE);
                     ShowWindow(child, SW_SHOW);
                 }
             });
         }, 2, false},
        {"window.invalidate_paint", [](int n) {
             Siblings set(n);
             return Seconds([&] {
                 for (HWND child : set.children) {
                     InvalidateRect(child, kWholeClientArea, kEraseBackground);
                     UpdateWindow(child);
                 }
             });
         }, 1, false},
        {"window.get_dlg_item", [](int n) {
             Siblings set(n);
             HWND found = nullptr;
             double seconds = Seconds([&] { for (int i = 0; i < n; ++i) found = GetDlgItem(set.parent, 1000 + i); });
             benchmark::DoNotOptimize(found);
             return seconds;
         }, 1, false},
        {"window.z_order", [](int n) {
             Siblings set(n);
             return Seconds([&] {
                 for (HWND child : set.children)
                     SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
             });
         }, 1, false},
        {"window.destroy", [](int n) {
             Siblings set(n);
             return Seconds([&] { DestroyWindow(set.parent); });
         }, 1, false},
        {"class.add", [](int n) {
             ClassTableRecord* table = QXVM_CreateClassTable();
             qxvm::ClassBuilder window(table, "bench.qxl", "w_bench", QXVM_CLASS_WINDOW);
             auto add = [&](int i) {
                 std::string name = "cb_" + std::to_string(i);
                 TypeId made = window.AddControl(name.c_str(), QXVM_CLASS_COMMANDBUTTON);
                 if (made == QXVM_NONE_ID) std::fprintf(stderr, "bench: class %s not added\n", name.c_str()), std::exit(2);
                 window.Set(made, "Text", "OK");
             };
             for (int i = 0; i < n; ++i) add(i);
             double seconds = Seconds([&] { for (int i = n; i < n + kClassSample; ++i) add(i); });
             QXVM_DestroyClassTable(table);
             return seconds;
         }, 1, true},
        {"class.find", [](int n) {
             ClassTableRecord* table = QXVM_CreateClassTable();
             qxvm::ClassBuilder window(table, "bench.qxl", "w_bench", QXVM_CLASS_WINDOW);
             for (int i = 0; i < n; ++i) window.AddControl(("cb_" + std::to_string(i)).c_str(),
                                                           QXVM_CLASS_COMMANDBUTTON);
             // The names looked up, spread over the group, in the order they are looked up.
             std::vector<std::string> sample;
             for (int i = 0; i < kClassSample; ++i) sample.push_back("cb_" + std::to_string(size_t(i) * 7919 % n));
             int missed = 0;
             double seconds = Seconds([&] {
                 for (const std::string& name : sample)
                     missed += QXVM_IsNoneClass(QXVM_FindClassInGroup(table, window.Group(), name.c_str()));
             });
             if (missed != 0) std::fprintf(stderr, "bench: %d classes not found\n", missed), std::exit(2);
             QXVM_DestroyClassTable(table);
             return seconds;
         }, 1, true},
    };
    return steps;
}

long StatusKib(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::strlen(field));
    return 0;
}

void PaintEach(const Siblings& set) {
    for (HWND window : set.children) {
        InvalidateRect(window, kWholeClientArea, kEraseBackground);
        UpdateWindow(window);
    }
}

// Peak memory of N windows, each painted once, measured in a child process so that what
// earlier steps left in the allocator does not hide it. One window made and painted first
// brings in what the first window of a run needs once (code pages, fonts, class tables), which
// is no window's own cost.
double PeakBytesPerWindow(int n) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return -1;
    pid_t child = fork();
    if (child == 0) {
        PaintEach(Siblings(1));
        long before = StatusKib("VmHWM:");
        {
            Siblings set(n);
            PaintEach(set);
            long after = StatusKib("VmHWM:");
            long grown = after - before;
            if (write(pipeEnds[1], &grown, sizeof grown) != sizeof grown) _exit(1);
        }
        _exit(0);
    }
    long grown = -1;
    if (read(pipeEnds[0], &grown, sizeof grown) != sizeof grown) grown = -1;
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    waitpid(child, nullptr, 0);
    return grown < 0 ? -1 : grown * 1024.0 / n;
}

// Collects the medians that Google Benchmark computes and prints them in the line format.
class LineReporter : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
            int n = static_cast<int>(run.counters.at("n").value);
            double ops = run.counters.at("ops").value;
            double seconds = run.GetAdjustedRealTime() / 1e3;  // the time unit is the millisecond
            double perOp = seconds * 1e6 / ops;
            std::string step = run.run_name.function_name;
            std::printf("bench: %s n=%d ms=%.3f per_op_us=%.3f\n", step.c_str(), n, seconds * 1e3, perOp);
            std::fflush(stdout);
            perOp_[step][n] = perOp;
        }
    }
    const std::map<std::string, std::map<int, double>>& PerOp() const { return perOp_; }

private:
    std::map<std::string, std::map<int, double>> perOp_;
};

void RegisterSteps(const std::vector<int>& sizes) {
    for (const StepDef& step : Steps())
        for (int n : sizes) {
            double ops = step.fixedSample ? kClassSample : double(n) * step.opsPerWindow;
            int size = step.fixedSample ? std::min(n, kMostClasses) : n;
            benchmark::RegisterBenchmark(step.name, [&step, size, ops](benchmark::State& state) {
                for (auto _ : state) state.SetIterationTime(step.run(size));
                state.counters["n"] = size;
                state.counters["ops"] = ops;
            })->Iterations(1)->Repetitions(kRepetitions)->UseManualTime()->Unit(benchmark::kMillisecond)
              ->ReportAggregatesOnly(true);
        }
}

// The targets over what was measured; prints each miss.
bool TargetsMet(const std::map<std::string, std::map<int, double>>& perOp, const std::map<int, double>& memory) {
    bool met = true;
    for (const auto& [step, byN] : perOp) {
        for (const auto& [n, us] : byN)
            if (us > kMaxMicroseconds) met = false, std::printf("bench: over: %s n=%d per_op_us=%.3f\n", step.c_str(), n, us);
        double growth = byN.rbegin()->second / byN.begin()->second;
        if (byN.size() > 1 && growth > kMaxGrowth)
            met = false, std::printf("bench: over: %s grows %.2f times\n", step.c_str(), growth);
    }
    for (const auto& [n, bytes] : memory)
        if (bytes > kMaxBytesPerWindow) met = false, std::printf("bench: over: window.memory n=%d\n", n);
    return met;
}

LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int main(int argc, char** argv) {
    int maxN = 100000;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i)
        if (std::strncmp(argv[i], "--max-n=", 8) == 0) maxN = std::atoi(argv[i] + 8);
        else rest.push_back(argv[i]);
    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());

    WNDCLASSA parentClass{0, ParentProc, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, kParentClass};
    RegisterClassA(&parentClass);
    std::vector<int> sizes;
    for (int n : {1000, 10000, 100000})
        if (n <= maxN) sizes.push_back(n);

    std::map<int, double> memory;
    for (int n : sizes) {
        memory[n] = PeakBytesPerWindow(n);
        std::printf("bench: window.memory n=%d peak_kib=%.0f per_window_bytes=%.0f\n", n, memory[n] * n / 1024,
                    memory[n]);
    }
    RegisterSteps(sizes);
    LineReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bool met = TargetsMet(reporter.PerOp(), memory);
    std::printf("bench: targets %s\n", met ? "met" : "missed");
    return met ? 0 : 1;
}
