// Times the window painter on generated windows of N = 100, 1,000 and 10,000 controls (command
// buttons, single-line edits and static texts on a grid, at absolute positions, each kind named
// with its prefix and the numbers from 1 up): the import of the source into a library (compiled,
// then stored), opening it in the painter, placing one more command button on it (which takes
// the first number after the buttons'), saving it, and opening it again after closing; then, on an open window of 1,000 controls, the steps a person
// takes: selecting 100 controls with a rubber band, dragging them by one mouse move, changing one
// property in the property list and undoing it. One line per figure, the median of five runs,
// the sizes by turns within each run:
//
//   bench: STEP n=N ms=… per_control_us=… rss_mib=…
//
// (rss_mib: the resident memory after the step above the memory before that run's import; the
// code is mapped whole before, see MapReadOnlyFilePages). Each run opens a window of its own
// name, so that no open is answered from the class table by a window an earlier run loaded. The peak memory of the open 1,000-control window is
// given per control above an empty painter. It exits 1 when a step's time grows more than 11
// times while N grows 10 times (placing a control: 1.5 times), or when a figure misses its target.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/generated_window.h"
#include "bench/support/resident_memory.h"
#include "platform/host/host.h"
#include "platform/qxdev/layout_manager.h"
#include "platform/qxdev/properties_view.h"
#include "platform/qxdev/property_rows.h"
#include "platform/qxvm/qxvm.h"
#include "platform/win32/common_controls.h"
#include "platform/win32/headless.h"
#include "platform/host/source_import.h"
#include "tools/qxhost/library_commands.h"
#include "tools/qxhost/session_input.h"

namespace {

namespace fs = std::filesystem;
using qxbench::kColumns;
using qxbench::kKinds;
using qxbench::MapReadOnlyFilePages;
using qxbench::PeakResidentKib;
using qxbench::ResetPeakResident;
using qxbench::ResidentKib;
using qxbench::WindowSource;

using CreatePainterProc = HWND (*)(DWORD, WORD, DWORD, PainterRequest*, ContextRecord*);

constexpr int kRepetitions = 5;
constexpr double kMaxGrowth = 11.0;
constexpr double kOpenSaveTargetUs = 20.0;    // open plus save of 1,000 controls, per control
constexpr double kInteractiveTargetMs = 1.0;  // each step on the open 1,000-control window
constexpr double kPlaceTargetMs = 1.0;        // placing a control, on 1,000 and 10,000 controls
constexpr double kPlaceMaxGrowth = 1.5;       // from 1,000 to 10,000 controls
constexpr double kMemoryTargetKib = 2.0;      // peak per control above the empty painter
constexpr WORD kWindowPainter = 1013;
constexpr WORD kWindowEntry = 1002;
constexpr WORD kOpenEntry = 0, kNewEntry = 1;
const int kSizes[] = {100, 1000, 10000};
const char* const kSteps[] = {"import", "open", "place", "save", "reopen"};
const char* const kInteractiveSteps[] = {"select", "drag", "property", "undo"};
constexpr int kInteractiveControls = 1000;
constexpr int kBandColumns = 20, kBandRows = 5;  // the rubber band takes 100 controls
constexpr int kDragPixels = 8;
constexpr int kFirstControlId = 1000;  // the layout surface gives controls ids in control order

// The name a command button placed on a window of that many controls takes.
std::string PlacedName(int controls) { return kKinds[0].prefix + std::to_string((controls + 2) / 3 + 1); }

double Milliseconds(const std::function<void()>& step) {
    auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

struct Figure {
    double ms = 0;
    double rssMib = 0;
};

void Tick() { qxwin::AdvanceClock(qxhost::kInputEventMilliseconds); }

// One press, one move and one release of the left button, as a person's drag arrives.
void PressMoveRelease(POINT from, POINT to) {
    Tick();
    qxwin::MouseDown(qxwin::MouseButton::Left, from);
    Tick();
    qxwin::MouseMove(to);
    Tick();
    qxwin::MouseUp(qxwin::MouseButton::Left, to);
    qxwin::Pump();
}

RECT WindowRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

POINT Centre(const RECT& rect) { return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }

class PainterBench {
public:
    PainterBench(qxhost::HostEnvironment& host, CreatePainterProc create, fs::path library)
        : host_(host), create_(create), library_(std::move(library)) {}

    bool Open(const std::string& window, WORD mode = kOpenEntry) {
        PainterRequest* request = qxhost::NewPainterRequest(host_.Context(), window.c_str(), library_.c_str(), mode, kWindowEntry);
        HWND frame = create_(0, kWindowPainter, 0, request, host_.Context());
        qxwin::Pump();
        return frame != nullptr && ActiveFrame() != nullptr;
    }
    bool Save() {
        std::optional<std::string> refused = qxhost::ChooseMenuPath(host_.Context()->FrameWindow, "File>Save");
        qxwin::Pump();
        return !refused || Fail("File>Save: " + *refused);
    }
    void Close() {
        if (HWND frame = ActiveFrame()) PostMessageA(frame, WM_CLOSE, 0, 0);
        qxwin::Pump();
    }
    // A change to save, as a person makes one (Save is grayed while nothing changed): the
    // first control clicked and moved by the right arrow key.
    void Touch() {
        const RECT first = WindowRect(ControlWindow(0));
        Tick();
        qxhost::ClickAt(ControlWindow(0), POINT{(first.right - first.left) / 2, (first.bottom - first.top) / 2}, qxhost::PointerAction{});
        qxwin::Pump();
        qxhost::PressKeys({*qxhost::ParseKeyChord("right")});
        qxwin::Pump();
    }
    // The command button tool, from the Insert menu.
    bool ChooseButtonTool() {
        std::optional<std::string> refused = qxhost::ChooseMenuPath(host_.Context()->FrameWindow, "Insert>Control>CommandButton");
        qxwin::Pump();
        return !refused || Fail("Insert>Control>CommandButton: " + *refused);
    }
    // A click with the tool in the gap between the first two controls places a button there.
    bool Place() {
        listedBefore_ = ListedControls();
        const RECT first = WindowRect(ControlWindow(0)), second = WindowRect(ControlWindow(1)), surface = WindowRect(Surface());
        Tick();
        qxhost::ClickAt(Surface(), POINT{(first.right + second.left) / 2 - surface.left, (first.top + first.bottom) / 2 - surface.top},
                        qxhost::PointerAction{});
        qxwin::Pump();
        return true;
    }
    // The placed button has the first free name and is listed; undoing the placing takes it away
    // again, so that the window saved is the one opened (not timed).
    bool CheckPlaced(int controls) {
        if (ListedControls() != listedBefore_ + 1) return Fail("place: the control list did not grow by one");
        if (ShownName() != PlacedName(controls)) return Fail("place: the new button is named " + ShownName() + ", not " + PlacedName(controls));
        qxhost::PressKeys({*qxhost::ParseKeyChord("ctrl+z")});
        qxwin::Pump();
        return ListedControls() == listedBefore_ || Fail("place: undo leaves " + std::to_string(ListedControls()) + " controls listed");
    }
    bool Import(const std::string& window, const std::string& text) {
        std::vector<std::string> faults;
        std::string error;
        if (qxhost::ImportSource(library_.string(), window + ".srw", text, &faults, &error)) return true;
        std::fprintf(stderr, "bench: the generated window does not import: %s %s\n", error.c_str(), faults.empty() ? "" : faults[0].c_str());
        return false;
    }
    void FreshLibrary() {
        fs::remove(library_);
        QXVM_LibCreate(nullptr, library_.c_str(), 0);
    }

    // Each step five times on a window of each size, the sizes by turns within each of the five
    // runs (smallest first, then largest first), so that a change of the machine's load meets
    // every size alike and the growth from one size to the next is a ratio within the one run;
    // the median time of each step and the memory after it, above the memory before the run of
    // that size.
    bool Measure(const std::vector<int>& sizes, std::map<int, std::map<std::string, Figure>>* figures) {
        std::map<int, std::map<std::string, std::vector<double>>> times;
        bool ok = true;
        for (int run = 0; run < kRepetitions && ok; ++run) {
            std::vector<int> order = sizes;
            if (run % 2 != 0) std::reverse(order.begin(), order.end());
            for (int controls : order)
                if (ok) ok = MeasureOnce(controls, run, &times[controls], &(*figures)[controls]);
        }
        for (auto& [controls, steps] : times)
            for (auto& [step, values] : steps) (*figures)[controls][step].ms = Median(values);
        return ok;
    }

    // The steps once on a new window of that many controls.
    bool MeasureOnce(int controls, int run, std::map<std::string, std::vector<double>>* times, std::map<std::string, Figure>* figures) {
        const long baseline = ResidentKib();
        const std::string window = "w_bench_" + std::to_string(controls) + "_" + std::to_string(run);
        const std::string text = WindowSource(window, controls);
        FreshLibrary();
        bool ok = true;
        auto timed = [&](const char* step, const std::function<bool()>& action) {
            (*times)[step].push_back(Milliseconds([&] { ok = ok && action(); }));
            (*figures)[step].rssMib = (ResidentKib() - baseline) / 1024.0;
        };
        timed("import", [&] { return Import(window, text); });
        timed("open", [&] { return Open(window) && SurfaceHolds(controls); });
        ok = ok && ChooseButtonTool();
        timed("place", [&] { return Place(); });
        ok = ok && CheckPlaced(controls);
        Touch();
        timed("save", [&] { return Save(); });
        Close();
        timed("reopen", [&] { return Open(window) && SurfaceHolds(controls); });
        Close();
        return ok;
    }

    // The steps on an open window of 1,000 controls, and its peak memory per control above an
    // empty painter; false, saying why, when a step did not do what it should.
    bool MeasureInteractive(std::map<std::string, Figure>* figures, double* peakKibPerControl) {
        MapReadOnlyFilePages();
        FreshLibrary();
        if (!Open("", kNewEntry)) return Fail("an empty painter does not open");
        const long empty = ResidentKib();
        Close();
        const std::string window = "w_bench_steps";
        if (!Import(window, WindowSource(window, kInteractiveControls))) return false;
        const bool peakReset = ResetPeakResident();
        if (!Open(window) || !SurfaceHolds(kInteractiveControls)) return Fail("the 1,000-control window does not open");
        std::map<std::string, std::vector<double>> times;
        for (int run = 0; run < kRepetitions; ++run) {
            for (const char* step : kInteractiveSteps) {
                std::optional<std::string> fault;
                times[step].push_back(Milliseconds([&] { fault = RunStep(step, run); }));
                if (!fault) fault = CheckStep(step, run);
                if (fault) return Fail(std::string(step) + ": " + *fault);
                (*figures)[step].rssMib = (ResidentKib() - empty) / 1024.0;
            }
        }
        for (auto& [step, values] : times) (*figures)[step].ms = Median(values);
        const long peak = peakReset ? PeakResidentKib() : ResidentKib();
        *peakKibPerControl = double(peak - empty) / kInteractiveControls;
        Close();
        return true;
    }

private:
    static bool Fail(const std::string& why) {
        std::fprintf(stderr, "bench: %s\n", why.c_str());
        return false;
    }

    HWND ActiveFrame() const {
        HWND client = GetDlgItem(host_.Context()->FrameWindow, qxhost::kMdiClientId);
        return client == nullptr ? nullptr : reinterpret_cast<HWND>(SendMessageA(client, WM_MDIGETACTIVE, 0, 0));
    }
    HWND View(const char* code) const {
        for (const QXDEV_ShownView& view : qxdev::ShownViews(GetWindow(ActiveFrame(), GW_CHILD)))
            if (_stricmp(view.code.c_str(), code) == 0) return view.window;
        return nullptr;
    }
    HWND Surface() const {
        HWND layout = View("WSL");
        return layout == nullptr ? nullptr : GetWindow(layout, GW_CHILD);
    }
    HWND ControlWindow(int index) const { return GetDlgItem(Surface(), kFirstControlId + index); }
    bool SurfaceHolds(int controls) const { return ControlWindow(0) != nullptr && ControlWindow(controls - 1) != nullptr; }
    HWND ControlList() const {
        HWND view = View("WSCL");
        return view == nullptr ? nullptr : GetWindow(view, GW_CHILD);
    }
    int SelectedInList() const { return int(SendMessageA(ControlList(), LVM_GETSELECTEDCOUNT, 0, 0)); }
    int ListedControls() const { return int(SendMessageA(ControlList(), LVM_GETITEMCOUNT, 0, 0)); }
    CQXDEV_PropertiesView* PropertyList() const {
        HWND view = View("QXPL");
        return view == nullptr ? nullptr : CQXDEV_PropertiesView::FromWindow(view);
    }
    std::optional<size_t> NameRow() const {
        std::vector<QXDEV_PropertyRow> rows = PropertyList()->Rows();
        for (size_t row = 0; row < rows.size(); ++row)
            if (rows[row].entry != nullptr && rows[row].entry->Name() == "Name") return row;
        return std::nullopt;
    }
    std::string ShownName() const {
        std::optional<size_t> row = PropertyList() == nullptr ? std::nullopt : NameRow();
        return row ? qxdev::ShownValue(*PropertyList()->Rows()[*row].entry) : "";
    }
    // The band's first and last control; the drag takes hold of the first.
    static int BandFirst() { return (kInteractiveControls / kColumns - kBandRows) * kColumns; }
    static int BandLast() { return kInteractiveControls - kColumns + kBandColumns - 1; }
    std::string RenamedTo(int run) const { return "cb_bench_" + std::to_string(run); }

    // One input step as a person gives it, the queue pumped after it; a fault when it cannot
    // even be given.
    std::optional<std::string> RunStep(const std::string& step, int run) {
        if (step == "select") {
            // The band takes the first 20 controls of the last 5 rows: from the empty part of
            // the painted window below them (where a band starts) to above and left of the
            // first: one press, one move, one release.
            const RECT first = WindowRect(ControlWindow(BandFirst())), last = WindowRect(ControlWindow(BandLast()));
            const POINT from{last.right + 2, last.bottom + 10}, to{first.left - 2, first.top - 2};
            PressMoveRelease(from, to);
            return std::nullopt;
        }
        if (step == "drag") {
            dragFrom_ = WindowRect(ControlWindow(BandFirst()));
            const POINT from = Centre(dragFrom_);
            const POINT to{from.x + kDragPixels, from.y};
            PressMoveRelease(from, to);
            return std::nullopt;
        }
        if (step == "property") {
            CQXDEV_PropertiesView* list = PropertyList();
            std::optional<size_t> row = list == nullptr ? std::nullopt : NameRow();
            RECT cell{};
            if (!row || !list->ValueCell(*row, &cell)) return "the property list shows no Name";
            qxhost::ClickAt(list->Window(), POINT{cell.left + 4, (cell.top + cell.bottom) / 2}, qxhost::PointerAction{});
            qxwin::Pump();
            if (list->Editor() == nullptr) return "no editor opened over Name";
            qxhost::PressKeys({*qxhost::ParseKeyChord("delete")});
            qxhost::TypeCharacters(RenamedTo(run));
            qxhost::PressKeys({*qxhost::ParseKeyChord("enter")});
            qxwin::Pump();
            return std::nullopt;
        }
        qxhost::PressKeys({*qxhost::ParseKeyChord("ctrl+z")});
        qxwin::Pump();
        return std::nullopt;
    }

    // Whether the step did what it should (not timed). Before the property step the first
    // control alone is selected with a click on empty surface and one on it.
    std::optional<std::string> CheckStep(const std::string& step, int run) {
        if (step == "select") {
            const int selected = SelectedInList();
            return selected == kBandColumns * kBandRows ? std::nullopt
                                                        : std::optional<std::string>(std::to_string(selected) + " controls selected, not 100");
        }
        if (step == "drag") {
            const LONG moved = WindowRect(ControlWindow(BandFirst())).left - dragFrom_.left;
            if (moved <= 0) return "the first control did not move (" + std::to_string(moved) + " pixels)";
            if (SelectedInList() != kBandColumns * kBandRows) return "the drag lost the selection";
            Tick();
            qxhost::ClickAt(Surface(), POINT{4, WindowRect(ControlWindow(kInteractiveControls - 1)).bottom - WindowRect(Surface()).top + 20},
                            qxhost::PointerAction{});
            qxwin::Pump();
            Tick();
            const RECT first = WindowRect(ControlWindow(0));
            qxhost::ClickAt(ControlWindow(0), POINT{(first.right - first.left) / 2, (first.bottom - first.top) / 2}, qxhost::PointerAction{});
            qxwin::Pump();
            if (SelectedInList() != 1) return std::to_string(SelectedInList()) + " controls selected after a click on one";
            nameBefore_ = ShownName();
            return nameBefore_.empty() ? std::optional<std::string>("the property list shows no Name of the control") : std::nullopt;
        }
        if (step == "property")
            return ShownName() == RenamedTo(run) ? std::nullopt : std::optional<std::string>("the Name shows " + ShownName());
        if (ShownName() != nameBefore_) return "the Name shows " + ShownName() + " after undo";
        // The drag is undone too, so that the next run's band finds the controls in place.
        qxhost::PressKeys({*qxhost::ParseKeyChord("ctrl+z")});
        qxwin::Pump();
        const RECT back = WindowRect(ControlWindow(BandFirst()));
        if (back.left != dragFrom_.left || back.top != dragFrom_.top) return std::string("a second undo does not put the drag back");
        return std::nullopt;
    }

    qxhost::HostEnvironment& host_;
    CreatePainterProc create_;
    fs::path library_;
    RECT dragFrom_{};
    std::string nameBefore_;
    int listedBefore_ = 0;
};

void PrintFigure(const char* step, int controls, const Figure& figure) {
    std::printf("bench: %s n=%d ms=%.3f per_control_us=%.2f rss_mib=%.1f\n", step, controls, figure.ms, figure.ms * 1000.0 / controls,
                figure.rssMib);
}

}  // namespace

int main(int argc, char** argv) {
    int maxControls = kSizes[std::size(kSizes) - 1];  // --max-n=N leaves out the larger windows
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]).rfind("--max-n=", 0) == 0) maxControls = std::atoi(argv[i] + 8);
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
    bool ok = create != nullptr;
    int missed = 0;

    // The steps on the open window first, while the process has not yet grown for the largest.
    std::map<std::string, Figure> interactive;
    double peakKib = 0;
    ok = ok && bench.MeasureInteractive(&interactive, &peakKib);
    std::map<int, std::map<std::string, Figure>> results;
    std::vector<int> sizes;
    for (int controls : kSizes)
        if (controls <= maxControls) sizes.push_back(controls);
    ok = ok && bench.Measure(sizes, &results);
    for (int controls : sizes) {
        if (!ok) break;
        for (const char* step : kSteps) PrintFigure(step, controls, results[controls][step]);
    }
    std::fflush(stdout);
    for (const char* step : kInteractiveSteps) {
        if (!ok) break;
        PrintFigure(step, kInteractiveControls, interactive[step]);
        if (interactive[step].ms > kInteractiveTargetMs) {
            std::printf("bench: %s n=%d takes more than %.0f ms\n", step, kInteractiveControls, kInteractiveTargetMs);
            ++missed;
        }
    }
    for (size_t i = 1; ok && i < sizes.size(); ++i)
        for (const char* step : kSteps) {
            const double growth = results[sizes[i]][step].ms / std::max(0.001, results[sizes[i - 1]][step].ms);
            const bool placing = std::string(step) == "place";
            if (placing && sizes[i - 1] < kInteractiveControls) continue;  // placing counts from 1,000 controls up
            const double allowed = placing ? kPlaceMaxGrowth : kMaxGrowth;
            if (growth <= allowed) continue;
            std::printf("bench: %s grows %.1f times from n=%d to n=%d (at most %.1f)\n", step, growth, sizes[i - 1], sizes[i], allowed);
            ++missed;
        }
    for (int controls : sizes) {
        if (!ok || controls < kInteractiveControls || results[controls]["place"].ms <= kPlaceTargetMs) continue;
        std::printf("bench: place n=%d takes more than %.0f ms\n", controls, kPlaceTargetMs);
        ++missed;
    }
    if (ok && results.count(1000)) {
        const double openSave = (results[1000]["open"].ms + results[1000]["save"].ms) * 1000.0 / 1000;
        std::printf("bench: open+save n=1000 per_control_us=%.2f (target %.0f)\n", openSave, kOpenSaveTargetUs);
        std::printf("bench: memory n=%d peak_kib_per_control=%.2f above the empty painter (target %.0f)\n", kInteractiveControls, peakKib,
                    kMemoryTargetKib);
        missed += (openSave > kOpenSaveTargetUs) + (peakKib > kMemoryTargetKib);
    }
    qxwin::InstallResponder(nullptr);
    host.Stop();
    fs::remove_all(folder);
    std::printf("bench: %s\n", !ok ? "a step failed" : missed == 0 ? "every figure meets its target" : "a figure misses its target");
    return ok && missed == 0 ? 0 : 1;
}
