// Times the window painter on generated windows of N = 100, 1,000 and 10,000 controls (command
// buttons, single-line edits and static texts on a grid, at absolute positions): the import of
// the source into a library (compiled, then stored), opening it in the painter, saving it, and
// opening it again after closing. One line per figure, the median of five runs:
//
//   bench: STEP n=N ms=… per_control_us=… rss_mib=…
//
// (rss_mib: the resident memory above the host with the module loaded and no painter, after the
// step). It exits 1 when a step's time grows more than 11 times while N grows 10 times. The
// steps on an open window (selecting, dragging, a property change, undo) are listed as not
// measured while the painter has no layout view to do them in.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/host/host.h"
#include "platform/qxvm/qxvm.h"
#include "platform/win32/headless.h"
#include "tools/qxhost/library_commands.h"
#include "tools/qxhost/session_input.h"

namespace {

namespace fs = std::filesystem;

using CreatePainterProc = HWND (*)(DWORD, WORD, DWORD, PainterRequest*, ContextRecord*);

constexpr int kRepetitions = 5;
constexpr double kMaxGrowth = 11.0;
constexpr WORD kWindowPainter = 1013;
constexpr WORD kWindowEntry = 1002;
const int kSizes[] = {100, 1000, 10000};
const char* const kSteps[] = {"import", "open", "save", "reopen"};

struct ControlKind {
    const char* prefix;
    const char* type;
    const char* text;
};
constexpr ControlKind kKinds[] = {{"cb_", "commandbutton", "OK"}, {"sle_", "singlelineedit", "text"}, {"st_", "statictext", "label"}};

// The source text of a window with that many controls, 40 to a row.
std::string WindowSource(int controls) {
    std::string forward = "global type w_bench from window\r\nend type\r\n";
    std::string members, creates, list, destroys, types;
    for (int i = 0; i < controls; ++i) {
        const ControlKind& kind = kKinds[i % 3];
        const std::string name = kind.prefix + std::to_string(i + 1);
        forward += "type " + name + " from " + kind.type + " within w_bench\r\nend type\r\n";
        members += name + " " + name + "\r\n";
        creates += "this." + name + "=create " + name + "\r\n";
        if (i > 0) list += ",";
        list += "this." + name;
        destroys += "destroy(this." + name + ")\r\n";
        types += "type " + name + " from " + kind.type + " within w_bench\r\ninteger X = " + std::to_string(20 + (i % 40) * 90) +
                 "\r\ninteger Y = " + std::to_string(20 + (i / 40) * 30) + "\r\ninteger Width = 80\r\ninteger Height = 24\r\nstring Text = \"" +
                 kind.text + "\"\r\nend type\r\n";
    }
    return forward + "global type w_bench from window\r\ninteger Width = 4000\r\ninteger Height = 3000\r\n" + members +
           "end type\r\nglobal w_bench w_bench\r\non w_bench.create\r\n" + creates + "this.Control[]={" + list +
           "}\r\nend on\r\non w_bench.destroy\r\n" + destroys + "end on\r\n" + types;
}

long ResidentKib() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

double Milliseconds(const std::function<void()>& step) {
    auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

struct Figure {
    double ms = 0;
    double rssMib = 0;
};

class PainterBench {
public:
    PainterBench(qxhost::HostEnvironment& host, CreatePainterProc create, fs::path library)
        : host_(host), create_(create), library_(std::move(library)) {}

    bool Open() {
        PainterRequest* request = qxhost::NewPainterRequest(host_.Context(), "w_bench", library_.c_str(), 0, kWindowEntry);
        HWND frame = create_(0, kWindowPainter, 0, request, host_.Context());
        qxwin::Pump();
        return frame != nullptr;
    }
    bool Save() {
        bool chosen = !qxhost::ChooseMenuPath(host_.Context()->FrameWindow, "File>Save");
        qxwin::Pump();
        return chosen;
    }
    void Close() {
        HWND client = GetDlgItem(host_.Context()->FrameWindow, qxhost::kMdiClientId);
        HWND frame = reinterpret_cast<HWND>(SendMessageA(client, WM_MDIGETACTIVE, 0, 0));
        if (frame != nullptr) PostMessageA(frame, WM_CLOSE, 0, 0);
        qxwin::Pump();
    }
    bool Import(const std::string& text) {
        std::vector<std::string> faults;
        std::string error;
        if (qxhost::ImportSource(library_.string(), "w_bench.srw", text, &faults, &error)) return true;
        std::fprintf(stderr, "bench: the generated window does not import: %s %s\n", error.c_str(), faults.empty() ? "" : faults[0].c_str());
        return false;
    }

    // Each step five times; the median time and the memory after it.
    bool Measure(int controls, std::map<std::string, Figure>* figures) {
        const std::string text = WindowSource(controls);
        const long baseline = ResidentKib();
        std::map<std::string, std::vector<double>> times;
        bool ok = true;
        for (int run = 0; run < kRepetitions && ok; ++run) {
            fs::remove(library_);
            QXVM_LibCreate(nullptr, library_.c_str(), 0);
            auto timed = [&](const char* step, const std::function<bool()>& action) {
                times[step].push_back(Milliseconds([&] { ok = ok && action(); }));
                (*figures)[step].rssMib = (ResidentKib() - baseline) / 1024.0;
            };
            timed("import", [&] { return Import(text); });
            timed("open", [&] { return Open(); });
            timed("save", [&] { return Save(); });
            Close();
            timed("reopen", [&] { return Open(); });
            Close();
        }
        for (auto& [step, values] : times) {
            std::sort(values.begin(), values.end());
            (*figures)[step].ms = values[values.size() / 2];
        }
        return ok;
    }

private:
    qxhost::HostEnvironment& host_;
    CreatePainterProc create_;
    fs::path library_;
};

}  // namespace

int main() {
    const fs::path folder = fs::temp_directory_path() / ("qx-painter-bench-" + std::to_string(getpid()));
    fs::create_directories(folder);
    qxhost::HostEnvironment host({folder / qxhost::kIniFileName, folder / qxhost::kKeysFileName});
    if (!host.Start() || !host.LoadModule(QXHOST_DEFAULT_MODULE)) {
        std::fprintf(stderr, "bench: cannot start the host with the module\n");
        return 1;
    }
    qxwin::Responder lenient(qxwin::ResponderMode::Lenient);
    qxwin::InstallResponder(&lenient);
    auto create = reinterpret_cast<CreatePainterProc>(reinterpret_cast<void*>(GetProcAddress(host.Module(), "QXWS_Create")));
    PainterBench bench(host, create, folder / "bench.qxl");
    std::map<int, std::map<std::string, Figure>> results;
    bool ok = create != nullptr;
    for (int controls : kSizes) {
        if (!ok) break;
        ok = bench.Measure(controls, &results[controls]);
        for (const char* step : kSteps) {
            const Figure& figure = results[controls][step];
            std::printf("bench: %s n=%d ms=%.2f per_control_us=%.2f rss_mib=%.1f\n", step, controls, figure.ms,
                        figure.ms * 1000.0 / controls, figure.rssMib);
        }
        std::fflush(stdout);
    }
    for (const char* step : {"select", "drag", "property", "undo"})
        std::printf("bench: %s n=1000 not measured: the window painter has no layout view yet\n", step);
    int grown = 0;
    for (size_t i = 1; ok && i < std::size(kSizes); ++i)
        for (const char* step : kSteps) {
            const double growth = results[kSizes[i]][step].ms / std::max(0.001, results[kSizes[i - 1]][step].ms);
            if (growth <= kMaxGrowth) continue;
            std::printf("bench: %s grows %.1f times from n=%d to n=%d (at most %.0f)\n", step, growth, kSizes[i - 1], kSizes[i], kMaxGrowth);
            ++grown;
        }
    const double openSave = (results[1000]["open"].ms + results[1000]["save"].ms) * 1000.0 / 1000;
    std::printf("bench: open+save n=1000 per_control_us=%.2f (target 20)\n", openSave);
    qxwin::InstallResponder(nullptr);
    host.Stop();
    fs::remove_all(folder);
    std::printf("bench: %s\n", !ok ? "a step failed" : grown == 0 ? "every step grows at most 11 times per 10 times N" : "a step grows too fast");
    return ok && grown == 0 ? 0 : 1;
}
