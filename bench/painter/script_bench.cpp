// Times the script view on a command button's clicked script of N = 1,000 and 10,000 lines, in
// a layout of the script view alone as a painter makes it: loading the script (`SelectScript`
// from another event), 100 characters typed at the end of its first line (each keystroke with
// the editor's key report to the view), the arrow key that ends the typing change, the painter's
// Undo and Redo of it (what Ctrl+Z and Ctrl+Y do), and the commit that compiles and stores the
// script in the class. One line per figure, the median of five runs:
//
//   bench: script_STEP n=N ms=… per_line_us=…
//
// ("first_key" is the first keystroke, which opens the typing change and runs just after the
// load; "type" the slowest of the 99 keystrokes after it, each the median of its five runs, so
// that the machine's other work does not pass for the editor's). Each step is checked to have
// done its work. It exits 1 when a keystroke after the first takes 10 µs or more, the first
// keystroke, the arrow key, Undo or Redo 1 ms or more, or when loading or the commit grows more
// than 11 times while N grows 10 times.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/module/com_helpers.h"
#include "framework/module/module_startup.h"
#include "framework/painter/view_factory.h"
#include "painters/script/script_view.h"
#include "platform/host/host.h"
#include "platform/qxdev/layout_manager.h"
#include "platform/qxdev/notify_bus.h"
#include "platform/qxdev/undo_manager.h"
#include "platform/qxvm/class_builder.h"
#include "platform/qxvm/event_text.h"
#include "platform/qxvm/service_container.h"
#include "platform/win32/headless.h"
#include "platform/win32/synthetic_input.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRepetitions = 5;
constexpr int kTypedCharacters = 100;
constexpr double kMaxGrowth = 11.0;
constexpr double kTypingTargetMs = 0.010;  // a keystroke of a typing change under way
constexpr double kKeystrokeTargetMs = 1.0;
const int kSizes[] = {1000, 10000};
const char* const kSteps[] = {"load", "first_key", "type", "arrow", "undo", "redo", "commit"};
const char* const kGrowingSteps[] = {"load", "commit"};
const char* const kKeystrokeSteps[] = {"first_key", "arrow", "undo", "redo"};
constexpr char kFirstLine[] = "// counts";

double Milliseconds(const std::function<void()>& step) {
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

bool Fail(const std::string& why) {
    std::fprintf(stderr, "bench: %s\n", why.c_str());
    return false;
}

// A body of that many lines that compiles: a comment, a declaration, then additions.
std::string Body(int lines) {
    std::string body = std::string(kFirstLine) + "\r\ninteger li_count\r\n";
    for (int line = 2; line < lines; ++line) body += "li_count = li_count + " + std::to_string(line) + "\r\n";
    return body;
}

// The script view of a painter's layout over a window w_big with the button cb_1.
class ScriptBench {
public:
    explicit ScriptBench(ContextRecord* context) : context_(context) {
        QXVM_NewServiceContainer(context->ServiceProvider, &container_);
        IQXWS_NotifyBus* bus = nullptr;
        QXDEV_CreateNotifyBus(&bus);
        container_->RegisterService(IID_IQXWS_NotifyBus, bus);
        bus->Release();
        QXDEV_CreateUndoManager(&undo_);
        container_->RegisterService(IID_IQXWS_UndoManager, undo_);
        parent_ = CreateWindowExA(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
        QXDEV_CreateLayoutManager(container_, parent_, &layout_);
        container_->RegisterService(IID_IQXWS_LayoutManager, layout_);
        auto factory = CQX_IfacePtr<IQXWS_ViewFactory>::Adopt(new CQXWS_ViewFactory(container_));
        layout_->SetViewFactory(factory.Get());
        CQX_StringPtr code = QX_MakeString("WSS");
        IQXWS_ViewPane* pane = nullptr;
        IQXWS_View* shown = nullptr;
        if (SUCCEEDED(layout_->ShowView(code.Get(), 3, &pane)) && pane != nullptr && SUCCEEDED(pane->GetView(&shown))) {
            view_ = static_cast<CQXWS_ScriptView*>(shown);
            view_->Release();  // the pane holds it
        }
        if (pane != nullptr) pane->Release();
        qxwin::Pump();
    }
    ~ScriptBench() {
        layout_->Release();
        undo_->Release();
        container_->Close();
        container_->Release();
        DestroyWindow(parent_);
    }

    // Each step five times on a fresh window of that many script lines.
    bool Measure(int lines, std::map<std::string, double>* figures) {
        std::map<std::string, std::vector<double>> times;
        std::vector<std::vector<double>> keystrokes(kTypedCharacters);
        for (int run = 0; run < kRepetitions; ++run)
            if (!Run(lines, "w_big_" + std::to_string(lines) + "_" + std::to_string(run), &times, &keystrokes)) return false;
        for (auto& [step, values] : times) (*figures)[step] = Median(values);
        (*figures)["first_key"] = Median(keystrokes.front());
        for (size_t key = 1; key < keystrokes.size(); ++key) (*figures)["type"] = std::max((*figures)["type"], Median(keystrokes[key]));
        return true;
    }

private:
    ClassTableRecord* Table() const { return context_->ClassTable; }
    WORD Event(TypeId classId, const char* name) const {
        DWORD count = 0;
        EventTableEntry* events = QXVM_ClassOp2161(Table(), classId, &count);
        WORD routine = QXWS_NO_ROUTINE;
        for (DWORD index = 0; index < count; ++index)
            if (std::string(events[index].Name) == name) routine = events[index].RoutineNumber;
        if (events != nullptr) QXVM_ContextFree(Table(), events);
        return routine;
    }
    static EntryLocation Locator(TypeId classId, WORD routine) {
        EntryLocation locator{};
        locator.ClassId = classId;
        locator.RoutineNumber = routine;
        locator.RoutineKind = QXWS_ENTRY_EVENT;
        locator.ViewCode = "WSS";
        return locator;
    }
    std::string FirstLine() {
        char* text = nullptr;
        LONG line = 0, column = 0;
        view_->editor->SetCaretLine(1, 1);
        view_->editor->GetCaretLine(&text, &line, &column);
        std::string first = text != nullptr ? text : "";
        if (text != nullptr) QXVM_HeapFree(context_->Heap, text);
        return first;
    }

    ULONG RecordedUnits() const {
        ULONG count = 0;
        for (IQXWS_UndoUnit* unit = nullptr; SUCCEEDED(undo_->GetUndoUnit(count, &unit)) && unit != nullptr; unit = nullptr) {
            unit->Release();
            ++count;
        }
        return count;
    }

    bool Run(int lines, const std::string& name, std::map<std::string, std::vector<double>>* times,
             std::vector<std::vector<double>>* keystrokes) {
        qxvm::ClassBuilder window(Table(), "bench.qxl", name.c_str(), QXVM_CLASS_WINDOW);
        const TypeId button = window.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
        const WORD clicked = Event(button, "clicked"), other = Event(button, "rbuttondown");
        if (clicked == QXWS_NO_ROUTINE || other == QXWS_NO_ROUTINE) return Fail("the button has no clicked or rbuttondown event");
        const std::string whole = qxvm::WholeEventText("clicked", Body(lines));
        if (!QXVM_SetEventScript(Table(), button, clicked, whole.c_str(), DWORD(whole.size()))) return Fail("the script is not stored");
        undo_->Clear();
        const EntryLocation away = Locator(button, other), shown = Locator(button, clicked);
        view_->SelectScript(&away);

        (*times)["load"].push_back(Milliseconds([&] { view_->SelectScript(&shown); }));
        LONG count = 0;
        view_->editor->GetLineCount(&count);
        if (count < lines) return Fail("load shows " + std::to_string(count) + " of " + std::to_string(lines) + " lines");

        view_->editor->SetCaretLine(1, LONG(sizeof kFirstLine));
        view_->editor->Activate();
        qxwin::Pump();
        for (std::vector<double>& keystroke : *keystrokes)
            keystroke.push_back(Milliseconds([] {
                qxwin::TypeText("a");
                qxwin::Pump();
            }));
        const std::string typedLine = std::string(kFirstLine) + std::string(kTypedCharacters, 'a');
        if (FirstLine() != typedLine) return Fail("typing leaves the first line \"" + FirstLine() + "\"");
        view_->editor->SetCaretLine(1, LONG(typedLine.size() + 1));

        (*times)["arrow"].push_back(Milliseconds([] {
            qxwin::PressKey(VK_LEFT);
            qxwin::Pump();
        }));
        if (RecordedUnits() != 1) return Fail("the typing is recorded as " + std::to_string(RecordedUnits()) + " units, not one");

        (*times)["undo"].push_back(Milliseconds([&] { undo_->Undo(); }));
        if (FirstLine() != kFirstLine) return Fail("undo leaves the first line \"" + FirstLine() + "\"");
        (*times)["redo"].push_back(Milliseconds([&] { undo_->Redo(); }));
        if (FirstLine() != typedLine) return Fail("redo leaves the first line \"" + FirstLine() + "\"");

        BOOL committed = FALSE;
        (*times)["commit"].push_back(Milliseconds([&] { committed = view_->CommitScript(); }));
        const char* stored = QXVM_GetEventScript(Table(), button, clicked);
        if (!committed || stored == nullptr || std::string(stored).find(typedLine) == std::string::npos)
            return Fail("the commit does not store the typed script");
        return true;
    }

    ContextRecord* context_;
    IQXWS_ServiceContainer* container_ = nullptr;
    IQXWS_UndoManager* undo_ = nullptr;
    IQXWS_LayoutManager* layout_ = nullptr;
    HWND parent_ = nullptr;
    CQXWS_ScriptView* view_ = nullptr;
};

HINSTANCE ModuleInstance() { return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(0x7A00)); }

}  // namespace

int main() {
    const fs::path folder = fs::temp_directory_path() / ("qx-script-bench-" + std::to_string(getpid()));
    fs::create_directories(folder);
    qxhost::HostEnvironment host({folder / qxhost::kIniFileName, folder / qxhost::kKeysFileName});
    if (!host.Start() || !DllMain(ModuleInstance(), DLL_PROCESS_ATTACH, nullptr)) return Fail("cannot start the host"), 1;
    qxwin::Responder lenient(qxwin::ResponderMode::Lenient);
    qxwin::InstallResponder(&lenient);
    std::map<int, std::map<std::string, double>> figures;
    bool ok = true;
    {
        ScriptBench bench(host.Context());
        for (int lines : kSizes) {
            if (!(ok = bench.Measure(lines, &figures[lines]))) break;
            for (const char* step : kSteps)
                std::printf("bench: script_%s n=%d ms=%.3f per_line_us=%.3f\n", step, lines, figures[lines][step],
                            figures[lines][step] * 1000.0 / lines);
            std::fflush(stdout);
        }
    }
    int missed = 0;
    auto judge = [&](int lines, const char* step, double targetMs) {
        if (!ok || figures[lines][step] < targetMs) return;
        std::printf("bench: script_%s n=%d takes %.3f ms or more\n", step, lines, targetMs);
        ++missed;
    };
    for (int lines : kSizes) {
        judge(lines, "type", kTypingTargetMs);
        for (const char* step : kKeystrokeSteps) judge(lines, step, kKeystrokeTargetMs);
    }
    for (const char* step : kGrowingSteps) {
        const double growth = figures[kSizes[1]][step] / std::max(0.001, figures[kSizes[0]][step]);
        if (!ok || growth <= kMaxGrowth) continue;
        std::printf("bench: script_%s grows %.1f times from n=%d to n=%d (at most %.1f)\n", step, growth, kSizes[0], kSizes[1], kMaxGrowth);
        ++missed;
    }
    qxwin::InstallResponder(nullptr);
    DllMain(ModuleInstance(), DLL_PROCESS_DETACH, nullptr);
    host.Stop();
    fs::remove_all(folder);
    std::printf("bench: script %s\n", !ok ? "a step failed" : missed == 0 ? "meets its targets" : "misses a target");
    return ok && missed == 0 ? 0 : 1;
}
