// Times code completion, which runs at each pause in typing: the search for local declarations
// in scripts of N = 1,000 and 10,000 lines, and a partial-name and an after-dot query on a
// window class of N members (instance variables and functions). One line per figure, the
// median of five runs:
//
//   bench: quickfill_STEP n=N ms=…
//
// It exits 1 when a step's time grows more than 11 times while N grows 10 times, or when a
// step takes more than 5 ms at N = 1,000. The partial name is one only an event begins with, so
// that the check of the typed word walks every variable and function first.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "painters/script/quickfill_provider.h"
#include "platform/host/context_record.h"
#include "platform/qxdev/undo_manager.h"
#include "platform/qxvm/class_builder.h"

namespace {

constexpr int kRepetitions = 5;
constexpr double kMaxGrowth = 11.0;
constexpr double kTargetMs = 5.0;
constexpr int kTargetSize = 1000;
const int kSizes[] = {1000, 10000};
const char* const kSteps[] = {"parse_locals", "query_partial_name", "query_after_dot"};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double TimeMs(const std::function<void()>& step) {
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A script of that many lines: every third one declares a local, the others use them.
std::string Script(int lines) {
    std::string text;
    for (int line = 0; line < lines; ++line) {
        const std::string n = std::to_string(line);
        text += line % 3 == 0 ? "integer li_" + n + ", lj_" + n + "[2] = 1\r\n"
                              : "li_" + std::to_string(line - line % 3) + " = ii_" + n + " + of_" + n + "(1)\r\n";
    }
    return text;
}

// A painter's services over a class table holding a window of that many members and the event
// ue_last, and the engine bound to it.
class Setting {
public:
    explicit Setting(int members) {
        context_.ClassTable = QXVM_CreateClassTable();
        context_.Heap = QXVM_HeapCreate();
        QXVM_NewServiceContainer(nullptr, &container_);
        IQXWS_UndoManager* undo = nullptr;
        QXDEV_CreateUndoManager(&undo);
        container_->RegisterService(IID_IQXWS_UndoManager, undo);
        undo->Release();
        IQXWS_TypeInfoService* service = nullptr;
        CQXWS_TypeInfoService::Create(container_, &context_, &service);
        container_->RegisterService(IID_IQXWS_TypeInfoService, service);
        service->Release();
        qxvm::ClassBuilder window(context_.ClassTable, "bench.qxl", "w_big", QXVM_CLASS_WINDOW);
        for (int member = 0; member < members; ++member) {
            const std::string n = std::to_string(member);
            if (member % 2 == 0) {
                window.AddInstanceVariable(window.Main(), ("ii_" + n).c_str(), "integer");
            } else {
                window.AddFunction(window.Main(), ("of_" + n).c_str(), "integer", {{"ai_a", "integer"}});
            }
        }
        window.AddEvent(window.Main(), "ue_last");
        CQXWS_QuickfillProvider::Create(container_, nullptr, &context_, window.Main(), 34655, 59335, &engine_);
    }
    ~Setting() {
        engine_->Release();
        container_->Close();
        container_->Release();
        QXVM_DestroyClassTable(context_.ClassTable);
        QXVM_HeapDestroy(context_.Heap);
    }
    IQXWS_QuickfillProvider* Engine() const { return engine_; }

    // A query at the end of the text, the caller holding no lists (so they are made anew).
    void Query(const std::string& text) const {
        IEnumUnknown* lists[3] = {};
        BOOL unchanged = FALSE;
        char word[50];
        engine_->Query(text.c_str(), 0, DWORD(text.size()), &lists[0], &lists[1], &lists[2], &unchanged, sizeof word,
                       word, nullptr, nullptr);
        for (IEnumUnknown* list : lists)
            if (list != nullptr) list->Release();
    }

private:
    ContextRecord context_{};
    IQXWS_ServiceContainer* container_ = nullptr;
    IQXWS_QuickfillProvider* engine_ = nullptr;
};

std::map<std::string, double> Measure(int size) {
    Setting setting(size);
    const std::string script = Script(size);
    std::map<std::string, std::vector<double>> times;
    setting.Engine()->ParseLocals("w_big lw_big\r\n");
    setting.Query("lw_big.");  // the class's members are made before the first timed query
    for (int run = 0; run < kRepetitions; ++run) {
        times["parse_locals"].push_back(TimeMs([&] { setting.Engine()->ParseLocals(script.c_str()); }));
        setting.Engine()->ParseLocals("w_big lw_big\r\n");
        times["query_partial_name"].push_back(TimeMs([&] { setting.Query("x = ue_l"); }));
        times["query_after_dot"].push_back(TimeMs([&] { setting.Query("x = lw_big."); }));
    }
    std::map<std::string, double> medians;
    for (auto& [step, values] : times) medians[step] = Median(values);
    return medians;
}

}  // namespace

int main() {
    std::map<int, std::map<std::string, double>> figures;
    for (int size : kSizes) {
        figures[size] = Measure(size);
        for (const char* step : kSteps) std::printf("bench: quickfill_%s n=%d ms=%.3f\n", step, size, figures[size][step]);
    }
    bool ok = true;
    for (const char* step : kSteps) {
        const double small = figures[kSizes[0]][step];
        const double growth = figures[kSizes[1]][step] / std::max(small, 1e-6);
        if (growth > kMaxGrowth) {
            std::printf("bench: quickfill_%s grows %.1f times from n=%d to n=%d (at most %.1f)\n", step, growth, kSizes[0],
                        kSizes[1], kMaxGrowth);
            ok = false;
        }
        if (figures[kTargetSize][step] > kTargetMs) {
            std::printf("bench: quickfill_%s n=%d takes more than %.0f ms\n", step, kTargetSize, kTargetMs);
            ok = false;
        }
    }
    std::printf("bench: quickfill %s\n", ok ? "meets its targets" : "misses a target");
    return ok ? 0 : 1;
}
