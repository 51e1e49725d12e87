// Whole process against whole process: `qxhost run` doing what a person does against the tool
// the person would compare it with, each pair run by turns (seven pairs, the median of each
// side), judged by the ratio of their processor times (user plus system) within the run, which
// holds on a loaded machine where the times themselves do not:
//
//   bench: compare-STEP n=N ours_ms=… theirs_ms=… ratio=… ours_peak_mib=… theirs_peak_mib=…
//
// - open-save: opening a generated window of N = 100, 1,000 and 10,000 controls and saving it
//   as a new entry, against Qt's uic compiling a form of the same N controls (skipped, saying
//   so, when uic is not installed): a ratio under 1.5 at 100 and under 1.0 at 1,000 and 10,000,
//   and a peak memory at or under uic's;
// - run: Run of a form of 50 columns over N = 1,000, 10,000 and 100,000 rows, against `sqlite3
//   -csv` exporting the same rows: a ratio under 3 at every size, and a peak memory that does
//   not grow with the rows (within 4 MiB of the smallest size's);
// - library-open: opening a one-button window in a library of about 50 MB against opening it in
//   a library that holds it alone: a ratio under 1.25 (the same cost, within the spread of
//   seven pairs).
//
// Each step first runs once with its result checked (the copy saved, the rows shown, the window
// open). It exits 1 when a step fails or misses its target. `--max-n=N` leaves out larger sizes,
// `--only=STEP` runs that step alone.
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>


#include "bench/support/generated_window.h"
#include "platform/qxvm/library_file.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPairs = 7;
constexpr int kRunColumns = 50;
// How far a run's peak memory may lie over the one of its smallest size (allocator and cache).
constexpr double kRunPeakSlackMib = 4.0;

// What one process cost: processor time and peak resident memory.
struct Cost {
    double ms = 0;
    double peakMib = 0;
    bool ok = false;
};

// Runs the command (no shell) with its output in `output` (or nowhere); its cost from wait4.
Cost RunProcess(const std::vector<std::string>& command, const std::string& output = "/dev/null") {
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(out, 2);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    Cost cost;
    if (child < 0 || wait4(child, &status, 0, &usage) != child) return cost;
    auto ms = [](const timeval& t) { return double(t.tv_sec) * 1000.0 + double(t.tv_usec) / 1000.0; };
    cost.ms = ms(usage.ru_utime) + ms(usage.ru_stime);
    cost.peakMib = double(usage.ru_maxrss) / 1024.0;
    cost.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return cost;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The two sides of a comparison, each made ready (a file copied back, say) before it runs.
struct Side {
    std::function<void()> prepare;
    std::vector<std::string> command;
};

// Seven pairs by turns; false when a run failed. Prints the step's line.
// oursPeakMib, when given, takes the median of our side's peak memory.
bool Compare(const char* step, int n, const Side& ours, const Side& theirs, double maxRatio, bool memoryToo,
             double* oursPeakMib = nullptr) {
    std::vector<double> oursMs, theirsMs, oursMib, theirsMib;
    for (int pair = 0; pair < kPairs; ++pair)
        for (const Side* side : {&ours, &theirs}) {
            if (side->prepare) side->prepare();
            const Cost cost = RunProcess(side->command);
            if (!cost.ok) {
                std::fprintf(stderr, "compare-%s n=%d: %s failed\n", step, n, side->command.front().c_str());
                return false;
            }
            (side == &ours ? oursMs : theirsMs).push_back(cost.ms);
            (side == &ours ? oursMib : theirsMib).push_back(cost.peakMib);
        }
    if (oursPeakMib != nullptr) *oursPeakMib = Median(oursMib);
    const double ratio = Median(oursMs) / std::max(Median(theirsMs), 0.001);
    std::printf("bench: compare-%s n=%d ours_ms=%.1f theirs_ms=%.1f ratio=%.2f ours_peak_mib=%.1f theirs_peak_mib=%.1f\n", step, n,
                Median(oursMs), Median(theirsMs), ratio, Median(oursMib), Median(theirsMib));
    bool met = ratio < maxRatio;
    if (!met) std::fprintf(stderr, "compare-%s n=%d: the ratio %.2f is not under %.2f\n", step, n, ratio, maxRatio);
    if (memoryToo && Median(oursMib) > Median(theirsMib)) {
        std::fprintf(stderr, "compare-%s n=%d: the peak memory is over the other tool's\n", step, n);
        met = false;
    }
    std::fflush(stdout);
    return met;
}

class Bench {
public:
    Bench(std::string host, std::string module, fs::path folder, int maxN)
        : host_(std::move(host)), module_(std::move(module)), folder_(std::move(folder)), maxN_(maxN) {}

    bool OpenSave();
    bool Run();
    bool LibraryOpen();

private:
    fs::path At(const std::string& name) const { return folder_ / name; }
    std::vector<std::string> Session(const std::string& file) const { return {host_, "run", At(file).string(), "--module", module_}; }
    // Runs a session once, its output answered; false (saying why) when it fails.
    bool RunOnce(const std::string& name, const std::string& text, std::string* output = nullptr) const {
        WriteFile(At(name), text);
        const Cost cost = RunProcess(Session(name), At(name + ".out").string());
        if (output != nullptr) *output = ReadFile(At(name + ".out"));
        if (!cost.ok) std::fprintf(stderr, "compare: the session %s failed:\n%s\n", name.c_str(), ReadFile(At(name + ".out")).c_str());
        return cost.ok;
    }
    bool Import(const std::string& library, const std::string& window, const std::string& source) const {
        WriteFile(At(window + ".srw"), source);
        if (!fs::exists(library) && !RunProcess({host_, "library", "create", library}).ok) return false;
        const Cost made = RunProcess({host_, "library", "import", library, window + ".srw", At(window + ".srw").string()});
        if (!made.ok) std::fprintf(stderr, "compare: %s does not import into %s\n", window.c_str(), library.c_str());
        return made.ok;
    }
    // Runs the SQL on the database in a process of its own (the sqlite3 shell): the bench stays
    // small, so that the processes it starts begin without its memory (a forked child's peak
    // counts what it held before its exec).
    bool Exec(const std::string& sql, const fs::path& database) const {
        const fs::path output = At("sqlite3.out");
        const bool done = RunProcess({"sqlite3", "-bail", database.string(), sql}, output.string()).ok;
        if (!done) std::fprintf(stderr, "compare: %s: %s\n", database.string().c_str(), ReadFile(output).c_str());
        return done;
    }

    std::string host_, module_;
    fs::path folder_;
    int maxN_;
};

// The uic of the machine, or "" when it has none.
std::string FindUic() {
    for (const char* path : {"/usr/lib/qt5/bin/uic", "/usr/lib/x86_64-linux-gnu/qt5/bin/uic", "/usr/bin/uic"})
        if (fs::exists(path)) return path;
    return {};
}

// A form of Qt's with the same controls as the generated window, at the same places.
std::string UiForm(int controls) {
    static const char* const kClasses[] = {"QPushButton", "QLineEdit", "QLabel"};
    std::string ui = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui version=\"4.0\">\n <class>Generated</class>\n"
                     " <widget class=\"QWidget\" name=\"Generated\">\n";
    for (int i = 0; i < controls; ++i) {
        const std::string name = qxbench::ControlName(i);
        const int x = 20 + (i % qxbench::kColumns) * 100, y = 20 + (i / qxbench::kColumns) * 44;
        ui += "  <widget class=\"" + std::string(kClasses[i % 3]) + "\" name=\"" + name + "\">\n   <property name=\"geometry\">\n"
              "    <rect><x>" + std::to_string(x) + "</x><y>" + std::to_string(y) +
              "</y><width>80</width><height>24</height></rect>\n   </property>\n   <property name=\"text\">\n    <string>" +
              qxbench::kKinds[i % 3].text + "</string>\n   </property>\n  </widget>\n";
    }
    return ui + " </widget>\n <resources/>\n <connections/>\n</ui>\n";
}

bool Bench::OpenSave() {
    const std::string uic = FindUic();
    if (uic.empty()) {
        std::printf("bench: compare-open-save skipped: uic is not installed (Debian's qtbase5-dev-tools)\n");
        return true;
    }
    bool met = true;
    for (int n : {100, 1000, 10000}) {
        if (n > maxN_) break;
        const std::string window = "w_gen_" + std::to_string(n);
        const fs::path made = At(window + ".qxl"), work = At("work.qxl");
        if (!Import(made.string(), window, qxbench::WindowSource(window, n))) return false;
        WriteFile(At(window + ".ui"), UiForm(n));
        const std::string session = "library " + work.string() + "\nopen window " + window + "\nsaveas w_copy \"copy\"\nclose\n";
        auto fresh = [&] { fs::copy_file(made, work, fs::copy_options::overwrite_existing); };
        fresh();
        if (!RunOnce("open_save.qxs", session)) return false;
        std::string error;
        auto library = qxvm::LibraryFile::Open(work.string(), false, error);
        if (!library || !library->Find("w_copy.srw", error, false)) {
            std::fprintf(stderr, "compare-open-save n=%d: the copy was not saved %s\n", n, error.c_str());
            return false;
        }
        library.reset();
        met = Compare("open-save", n, Side{fresh, Session("open_save.qxs")},
                      Side{nullptr, {uic, "-o", "/dev/null", At(window + ".ui").string()}}, n == 100 ? 1.5 : 1.0, true) &&
              met;
    }
    return met;
}

bool Bench::Run() {
    std::string columns, values, picks;
    for (int c = 1; c <= kRunColumns; ++c) {
        const std::string name = std::string("c").append(std::to_string(c)), separator = c > 1 ? ", " : "";
        columns.append(separator).append(name).append(" VARCHAR(20)");
        values.append(separator).append("'v").append(std::to_string(c)).append("_' || i");
        picks.append(" \"").append(name).append("\"");
    }
    auto makeDatabase = [&](int rows, const fs::path& path) {
        fs::remove(path);
        return Exec("CREATE TABLE t (" + columns + ");", path) &&
               Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(rows) +
                        ") INSERT INTO t SELECT " + values + " FROM n;",
                    path);
    };
    const fs::path library = At("forms.qxl");
    if (!makeDatabase(1, At("rows_1.db"))) return false;
    if (!RunOnce("form.qxs", "database " + At("rows_1.db").string() + "\nlibrary " + library.string() +
                                 "\nanswer dialog \"New Form\" click \"Quick Select\" click \"Free Form\" press ok\n"
                                 "answer dialog \"Quick Select\" pick \"Tables:\" \"t\" pick \"Columns:\"" + picks +
                                 " press ok\nnew form\nsaveas w_rows \"rows\"\nclose\n"))
        return false;
    bool met = true;
    double smallestPeak = 0;
    for (int n : {1000, 10000, 100000}) {
        if (n > maxN_) break;
        const fs::path database = At("rows_" + std::to_string(n) + ".db");
        if (!makeDatabase(n, database)) return false;
        const std::string run = "database " + database.string() + "\nlibrary " + library.string() + "\nopen form w_rows\ncommand 1428\n";
        {
            // Freed before the pairs run: a forked child's peak counts what the bench holds.
            std::string shown;
            if (!RunOnce("run_check.qxs", run + "dump run\n", &shown)) return false;
            if (shown.find(" " + std::to_string(n) + " rows") == std::string::npos) {
                std::fprintf(stderr, "compare-run n=%d: the run shows no %d rows:\n%.2000s\n", n, n, shown.c_str());
                return false;
            }
        }
        WriteFile(At("run.qxs"), run);
        double peak = 0;
        met = Compare("run", n, Side{nullptr, Session("run.qxs")},
                      Side{nullptr, {"sqlite3", "-csv", database.string(), "SELECT * FROM t"}}, 3.0, false, &peak) &&
              met;
        // The window keeps what it shows: the peak stays that of the smallest size.
        if (smallestPeak == 0) smallestPeak = peak;
        if (peak > smallestPeak + kRunPeakSlackMib) {
            std::fprintf(stderr, "compare-run n=%d: the peak memory %.1f MiB grew past %.1f MiB with the rows\n", n, peak, smallestPeak);
            met = false;
        }
    }
    return met;
}

bool Bench::LibraryOpen() {
    const fs::path small = At("small.qxl"), large = At("large.qxl");
    const std::string window = "w_one";
    if (!Import(small.string(), window, qxbench::WindowSource(window, 1))) return false;
    fs::copy_file(small, large, fs::copy_options::overwrite_existing);
    {
        std::string error;
        auto file = qxvm::LibraryFile::Open(large.string(), true, error);
        std::vector<qxvm::LibraryEntry> blocks;
        for (int i = 0; i < 1000; ++i) blocks.push_back({"b_" + std::to_string(i) + ".bin", "", "", std::string(50000, char('a' + i % 26)), 0, 0});
        if (!file || !file->Write(blocks, {}, error)) {
            std::fprintf(stderr, "compare-library-open: the large library cannot be made: %s\n", error.c_str());
            return false;
        }
    }
    auto session = [&](const fs::path& library, const std::string& name) {
        WriteFile(At(name), "library " + library.string() + "\nopen window " + window + "\ndump windows\nclose\n");
        return Session(name);
    };
    for (const fs::path& library : {small, large}) {
        std::string shown;
        if (!RunOnce("open_check.qxs", "library " + library.string() + "\nopen window " + window + "\ndump windows\nclose\n", &shown))
            return false;
        if (shown.find(window) == std::string::npos) {
            std::fprintf(stderr, "compare-library-open: %s did not open from %s\n", window.c_str(), library.string().c_str());
            return false;
        }
    }
    const int megabytes = int(fs::file_size(large) / 1000000);
    return Compare("library-open", megabytes, Side{nullptr, session(large, "open_large.qxs")},
                   Side{nullptr, session(small, "open_small.qxs")}, 1.25, false);
}

}  // namespace

int main(int argc, char** argv) {
    int maxN = 1 << 30;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]).rfind("--max-n=", 0) == 0) maxN = std::atoi(argv[i] + 8);
        if (std::string(argv[i]).rfind("--only=", 0) == 0) only = argv[i] + 7;
    }
    auto chosen = [&](const char* step) { return only.empty() || only == step; };
    const fs::path folder = fs::temp_directory_path() / ("qx-compare-bench-" + std::to_string(getpid()));
    fs::create_directories(folder);
    Bench bench(QXHOST_PROGRAM, QXHOST_DEFAULT_MODULE, folder, maxN);
    bool met = !chosen("open-save") || bench.OpenSave();
    met = (!chosen("run") || bench.Run()) && met;
    met = (!chosen("library-open") || bench.LibraryOpen()) && met;
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return met ? 0 : 1;
}
