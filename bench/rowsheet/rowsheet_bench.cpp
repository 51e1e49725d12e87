// Times the rowsheet engine at scale. For 1,000 and 10,000 objects it prints one line per step,
//
//   bench: STEP n=N ms=… per_op_us=…        the median of five runs, the sizes' runs alternating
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
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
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

// The object's number with as many digits at every size, so that both sizes' names and texts are
// as long and a call hashes and compares as many characters: the growth is then the number of
// objects' alone, not that of the names' length.
std::string Numbered(std::string_view prefix, int i) {
    const size_t width = std::to_string(kSizes[std::size(kSizes) - 1] - 1).size();
    std::string digits = std::to_string(i);
    return std::string(prefix) + std::string(width - digits.size(), '0') + digits;
}

std::string SyntaxOf(int objects) {
    std::string syntax = "table(column=(type=char(10) name=id) column=(type=long name=qty))\r\n";
    for (int i = 0; i < objects; ++i)
        syntax += "text(name=" + Numbered("t_", i) + " band=header x=" + std::to_string(i % 500) + " y=2 width=40 height=14 text='" +
                  Numbered("T", i) + "' font.face='Arial' font.height=-10)\r\n";
    return syntax;
}

// The data of one size: its syntax, the object the read step made last (which the write step
// writes) and the texts the calls take, each ended by a NUL, one after the other in one buffer:
// the loop then reads about as many bytes of its own as a caller handing over one text at a
// time does (a vector of strings would add a string object a call, more than the text itself,
// to what the larger size keeps in the cache).
struct Size {
    int n = 0;
    std::string syntax;
    qxrse::RowsheetObject* object = nullptr;
    std::string assignments, expressions;
    int passes = 1;
};

void Append(std::string& texts, const std::string& text) {
    texts += text;
    texts += '\0';
}

template <typename Call>
void ForEachText(const std::string& texts, Call call) {
    for (const char* text = texts.data(); text < texts.data() + texts.size(); text += std::strlen(text) + 1) call(text);
}

// A timed step: what is done before each run (untimed) and the run itself, which makes the given
// number of calls of the step.
struct Step {
    const char* name;
    bool perOpTarget;
    std::function<void(Size&)> prepare;
    std::function<void(Size&)> run;
    std::function<int(const Size&)> passes;  // the run's calls are this many times n
};

double Milliseconds(const std::function<void()>& run) {
    auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> runs) {
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

}  // namespace

int main() {
    HWND rowsheet = reinterpret_cast<HWND>(INT_PTR{0xBE0C});
    std::vector<Size> sizes;
    for (int n : kSizes) {
        Size size;
        size.n = n;
        size.syntax = SyntaxOf(n);
        for (int i = 0; i < n; ++i) {
            Append(size.assignments, Numbered("t_", i) + ".x=" + std::to_string(i % 300));
            Append(size.expressions, Numbered("t_", i) + ".text");
        }
        size.passes = kCallsTimed / n;
        sizes.push_back(std::move(size));
    }
    std::string error, written;
    auto release = [](Size& size) {
        if (size.object != nullptr) size.object->Release();
        size.object = nullptr;
    };
    auto attach = [&](Size& size) { qxrse::SetSyntax(rowsheet, size.syntax); };
    auto once = [](const Size&) { return 1; };
    auto passes = [](const Size& size) { return size.passes; };
    const Step steps[] = {
        {"rowsheet.read", false, release, [&](Size& size) { size.object = qxrse::RowsheetObject::FromSyntax(size.syntax, error); }, once},
        {"rowsheet.write", false, [](Size&) {}, [&](Size& size) { written = size.object->Syntax(); }, once},
        {"rowsheet.modify", true, attach,
         [&](Size& size) {
             for (int pass = 0; pass < size.passes; ++pass)
                 ForEachText(size.assignments, [&](const char* text) { QXRSE_FreeText(rowsheet, QXRSE_Modify(rowsheet, text)); });
         },
         passes},
        {"rowsheet.describe", true, attach,
         [&](Size& size) {
             for (int pass = 0; pass < size.passes; ++pass)
                 ForEachText(size.expressions, [&](const char* text) { QXRSE_FreeText(rowsheet, QXRSE_Describe(rowsheet, text)); });
         },
         passes},
    };
    // The sizes' runs alternate, so that both see the machine as it is at the time.
    bool met = true;
    for (const Step& step : steps) {
        std::vector<double> medians;
        std::vector<std::vector<double>> runs(sizes.size());
        for (int repetition = 0; repetition < kRepetitions; ++repetition)
            for (size_t i = 0; i < sizes.size(); ++i) {
                step.prepare(sizes[i]);
                runs[i].push_back(Milliseconds([&] { step.run(sizes[i]); }) / step.passes(sizes[i]));
            }
        for (size_t i = 0; i < sizes.size(); ++i) {
            medians.push_back(Median(runs[i]));
            const double perOp = medians.back() * 1000.0 / sizes[i].n;
            std::printf("bench: %s n=%d ms=%.3f per_op_us=%.3f\n", step.name, sizes[i].n, medians.back(), perOp);
            if (step.perOpTarget && perOp >= kMaxMicroseconds) met = false;
        }
        const double growth = medians.back() / std::max(medians.front(), 1e-6);
        std::printf("bench: %s growth=%.2f\n", step.name, growth);
        if (growth > kMaxGrowth) met = false;
    }
    for (Size& size : sizes) release(size);
    qxrse::Reset();
    std::printf("bench: rowsheet targets %s\n", met ? "met" : "missed");
    return met ? 0 : 1;
}
