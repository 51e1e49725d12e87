// Times the rowsheet engine at scale. For 1,000 and 10,000 objects it prints one line per step,
//
//   bench: STEP n=N ms=… per_op_us=…        the median of five runs
//
// (reading and writing the syntax, N Modify assignments and N Describe calls by object name,
// each the mean of as many passes as make 100,000 calls, so that the smaller run is not mostly
// noise)
// and a last line saying whether every figure met its targets: the 10,000-object run of each
// step at most 11 times the 1,000-object one, and each assignment or Describe under 5 µs. It
// exits 1 when a target is missed.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/qxrse/qxrse.h"
#include "platform/qxrse/rowsheet_object.h"
#include "platform/qxrse/rowsheet_testing.h"

namespace {

constexpr int kSizes[] = {1000, 10000};
constexpr int kRepetitions = 5;
constexpr double kMaxGrowth = 11.0;
constexpr double kMaxMicroseconds = 5.0;
constexpr int kCallsTimed = 100000;  // the calls of a step are timed over passes adding up to this many

std::string SyntaxOf(int objects) {
    std::string syntax = "table(column=(type=char(10) name=id) column=(type=long name=qty))\r\n";
    for (int i = 0; i < objects; ++i)
        syntax += "text(name=t_" + std::to_string(i) + " band=header x=" + std::to_string(i % 500) + " y=2 width=40 height=14 text='T" +
                  std::to_string(i) + "' font.face='Arial' font.height=-10)\r\n";
    return syntax;
}

double MedianMilliseconds(const std::function<void()>& prepare, const std::function<void()>& step) {
    std::vector<double> runs;
    for (int run = 0; run < kRepetitions; ++run) {
        prepare();
        auto start = std::chrono::steady_clock::now();
        step();
        runs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

struct Figure {
    std::string step;
    int n;
    double ms;
    bool perOpTarget;
};

}  // namespace

int main() {
    std::vector<Figure> figures;
    HWND rowsheet = reinterpret_cast<HWND>(INT_PTR{0xBE0C});
    for (int n : kSizes) {
        const std::string syntax = SyntaxOf(n);
        std::string written;
        std::string error;
        qxrse::RowsheetObject* object = nullptr;
        figures.push_back({"rowsheet.read", n, MedianMilliseconds([&] { if (object) object->Release(), object = nullptr; },
                                                                   [&] { object = qxrse::RowsheetObject::FromSyntax(syntax, error); }),
                           false});
        figures.push_back({"rowsheet.write", n, MedianMilliseconds([] {}, [&] { written = object->Syntax(); }), false});
        object->Release();
        std::vector<std::string> assignments, expressions;
        for (int i = 0; i < n; ++i) {
            assignments.push_back("t_" + std::to_string(i) + ".x=" + std::to_string(i % 300));
            expressions.push_back("t_" + std::to_string(i) + ".text");
        }
        auto attach = [&] { qxrse::SetSyntax(rowsheet, syntax); };
        const int passes = kCallsTimed / n;
        figures.push_back({"rowsheet.modify", n, MedianMilliseconds(attach, [&] {
                               for (int pass = 0; pass < passes; ++pass)
                                   for (const std::string& text : assignments) QXRSE_FreeText(rowsheet, QXRSE_Modify(rowsheet, text.c_str()));
                           }) / passes, true});
        figures.push_back({"rowsheet.describe", n, MedianMilliseconds(attach, [&] {
                               for (int pass = 0; pass < passes; ++pass)
                                   for (const std::string& text : expressions) QXRSE_FreeText(rowsheet, QXRSE_Describe(rowsheet, text.c_str()));
                           }) / passes, true});
        qxrse::Reset();
    }
    bool met = true;
    for (const Figure& figure : figures) {
        const double perOp = figure.ms * 1000.0 / figure.n;
        std::printf("bench: %s n=%d ms=%.3f per_op_us=%.3f\n", figure.step.c_str(), figure.n, figure.ms, perOp);
        if (figure.perOpTarget && perOp >= kMaxMicroseconds) met = false;
    }
    const size_t steps = figures.size() / std::size(kSizes);  // the smaller size's figures come first
    for (size_t i = 0; i < steps; ++i) {
        const double growth = figures[i + steps].ms / std::max(figures[i].ms, 1e-6);
        std::printf("bench: %s growth=%.2f\n", figures[i].step.c_str(), growth);
        if (growth > kMaxGrowth) met = false;
    }
    std::printf("bench: rowsheet targets %s\n", met ? "met" : "missed");
    return met ? 0 : 1;
}
