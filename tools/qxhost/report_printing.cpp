/*
 * Drives the module's report functions so that their print job lands in a named file.
 * RunLibraryReport starts a host on throwaway settings, connects the reader of printer settings,
 * stores the options and then prints either the directory or the given entries. Both ways of
 * printing pass through PrintInto, which names the destination for the next job and judges success
 * by the files found afterwards. The settings must be stored before the print begins, and the host
 * must stay started until it has returned.
 */
#include "tools/qxhost/report_printing.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/qxsys/qxsys.h"
#include "platform/qxvm/print_job_testing.h"
#include "platform/qxvm/qxvm.h"
#include "reports/library_reports.h"
#include "tools/qxhost/scratch_folder.h"

namespace qxhost {

namespace {

using PrintLibraryProc = LONG(WINAPI*)(ContextRecord*, HWND, const char*);
using PrintProc = LONG(WINAPI*)(ContextRecord*, HWND, QXVM_LIST, UINT);

constexpr char kPrinterSection[] = "printer";

// The settings a person may set for printing, with the values each takes (none: any text).
struct PrintSetting {
    const char* key;
    const char* section;
    std::vector<std::string> values;
};
const std::vector<PrintSetting>& PrintSettings() {
    // Built before kSettings, which copies it into each on/off setting.
    static const std::vector<std::string> kFlag = {"0", "1"};
    static const std::vector<PrintSetting> kSettings = {
        {"WindowPicture", "library", kFlag},       {"WindowAttributes", "library", kFlag},
        {"WindowScripts", "library", kFlag},       {"WindowObjects", "library", kFlag},
        {"WindowObjectsAttributes", "library", kFlag}, {"WindowObjectsScripts", "library", kFlag},
        {"MenuAttributes", "library", kFlag},      {"MenuScripts", "library", kFlag},
        {"ApplicationScripts", "library", kFlag},  {"ApplicationExplosion", "library", kFlag},
        {"NormalFont", "library", {}},             {"CondensedFont", "library", {}},
        {"Paper", kPrinterSection, {"letter", "a4"}},
    };
    return kSettings;
}

template <typename Proc>
Proc ModuleProc(HostEnvironment& host, const char* name) {
    // A name the module does not export gives null, so callers test the result before they call
    // it.
    return reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(host.Module(), name)));
}

bool Exists(const std::filesystem::path& path) {
    std::error_code ignored;
    // With the error code overload a path that cannot be examined counts as absent instead of
    // throwing.
    return std::filesystem::exists(path, ignored);
}

// Runs the print with the output as the next job's destination; whether the output was
// written by it (an earlier file of that name is taken away first, so that a cancelled or
// failed run shows).
template <typename Print>
PrintOutcome PrintInto(const std::string& output, Print print) {
    std::error_code ignored;
    std::filesystem::remove(output, ignored);
    std::filesystem::remove(PrintedTextFile(output), ignored);
    qxvm::SetNextPrintDestination(output);
    print();
    qxvm::SetNextPrintDestination("");
    // What the module's function returns is not looked at: the run counts as written only when
    // both the output and its text file exist.
    return Exists(output) && Exists(PrintedTextFile(output)) ? PrintOutcome::Written : PrintOutcome::NotWritten;
}

std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    // Nothing is special to the shell within single quotes except the quote itself, so each one
    // closes the quoting, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

void ConnectPrinterSettings(HostEnvironment& host) {
    ContextRecord* context = host.Context();
    // The reader keeps the bare context pointer, so it may be called only while that context
    // lives. RunLibraryReport puts null in its place once the print is over and the host has
    // stopped.
    qxvm::SetPrinterSettingReader([context](const std::string& key) {
        char value[1024] = {};
        QXSYS_GetProfileString(context, kPrinterSection, key.c_str(), "", value, sizeof value);
        return std::string(value);
    });
}

std::optional<std::string> ApplyPrintOption(HostEnvironment& host, const std::string& setting) {
    // The split is at the first '=', so a value may hold further ones: "NormalFont=A=B" sets
    // NormalFont to "A=B". Without '=' the whole text becomes the key, and the missing value is
    // reported only if that key is known.
    const size_t equals = setting.find('=');
    const std::string key = setting.substr(0, equals);
    const std::string value = equals == std::string::npos ? "" : setting.substr(equals + 1);
    for (const PrintSetting& known : PrintSettings()) {
        if (key != known.key) continue;
        if (equals == std::string::npos) return "'" + setting + "' is not KEY=VALUE";
        // An empty list of values lets any text through. Otherwise the match is exact: "Paper=a3"
        // is answered with "Paper takes letter or a4, not 'a3'", and nothing is stored.
        if (!known.values.empty() && std::find(known.values.begin(), known.values.end(), value) == known.values.end())
            return key + " takes " + (known.values.size() == 2 ? known.values[0] + " or " + known.values[1] : "another value") +
                   ", not '" + value + "'";
        QXSYS_SetProfileString(host.Context(), known.section, key.c_str(), value.c_str());
        return std::nullopt;
    }
    return "unknown print setting '" + key + "'";
}

PrintOutcome PrintLibraryReport(HostEnvironment& host, const std::string& library, const std::string& output) {
    auto printLibrary = ModuleProc<PrintLibraryProc>(host, "PW_PrintLibrary");
    // Tested ahead of PrintInto, which removes an earlier output: with a module that lacks the
    // function, the old files stay as they were.
    if (printLibrary == nullptr) return PrintOutcome::NoModule;
    ContextRecord* context = host.Context();
    return PrintInto(output, [&] { printLibrary(context, context->FrameWindow, library.c_str()); });
}

PrintOutcome PrintEntryReports(HostEnvironment& host, const std::string& library, const std::string& output,
                               const std::vector<std::string>& entries) {
    auto print = ModuleProc<PrintProc>(host, "PW_Print");
    if (print == nullptr) return PrintOutcome::NoModule;
    ContextRecord* context = host.Context();
    std::vector<ReportEntryRecord> records;
    // Each record points into the caller's strings, which therefore have to stay unchanged until
    // the print has returned.
    for (const std::string& entry : entries) records.push_back({library.c_str(), entry.c_str()});
    QXVM_LIST list = QXVM_ListCreate(context->Heap, 0);
    if (list == nullptr) return PrintOutcome::NotWritten;
    // The list is given the addresses of the vector's elements, so this needs a loop of its own
    // after the vector is full: a push_back that made it grow would move the records and leave
    // those addresses dangling.
    for (ReportEntryRecord& record : records) QXVM_ListAppend(list, &record);
    const PrintOutcome outcome = PrintInto(output, [&] { print(context, context->FrameWindow, list, 1); });
    QXVM_ListDestroy(list);
    return outcome;
}

int RunLibraryReport(const std::vector<std::string>& arguments) {
    std::vector<std::string> plain;
    std::vector<std::string> settings;
    std::string module = QXHOST_DEFAULT_MODULE;
    for (size_t at = 0; at < arguments.size(); ++at) {
        // An option counts as valued only when another argument follows. A trailing "--option"
        // therefore falls to the next test and is reported as an unknown argument.
        const bool valued = (arguments[at] == "--option" || arguments[at] == "--module") && at + 1 < arguments.size();
        if (!valued && arguments[at].rfind("--", 0) == 0) {
            std::fprintf(stderr, "qxhost library report: unknown argument '%s'\n", arguments[at].c_str());
            return 2;
        }
        // For a valued option the comparison below also steps the index on to its value, so both
        // remaining branches read the value and the loop then continues after it. If --module is
        // repeated the last one holds, while --option values add up in order.
        if (!valued) plain.push_back(arguments[at]);
        else if (arguments[at++] == "--option") settings.push_back(arguments[at]);
        else module = arguments[at];
    }
    if (plain.size() < 2) {
        std::fprintf(stderr, "qxhost library report: give FILE OUTPUT.pdf [ENTRY.EXT ...]\n");
        return 2;
    }
    // Declared before the host so that it is destroyed after it: the folder with the settings
    // files is still there while the host is torn down. Options stored for this run go into that
    // folder's files.
    ScratchFolder scratch;
    HostEnvironment host(SettingsLocation{scratch.Path() / kIniFileName, scratch.Path() / kKeysFileName});
    if (!host.Start() || !host.LoadModule(module)) {
        std::fprintf(stderr, "qxhost library report: cannot start the host with the module '%s'\n", module.c_str());
        return 1;
    }
    ConnectPrinterSettings(host);
    // Options are applied in the order given, and the first refused one ends the run before
    // anything is printed.
    for (const std::string& setting : settings)
        if (std::optional<std::string> refused = ApplyPrintOption(host, setting)) {
            std::fprintf(stderr, "qxhost library report: %s\n", refused->c_str());
            host.Stop();
            return 2;
        }
    // The first two plain arguments are the library and the output; whatever follows names
    // entries, and with none the directory is printed.
    const std::vector<std::string> entries(plain.begin() + 2, plain.end());
    const PrintOutcome outcome = entries.empty() ? PrintLibraryReport(host, plain[0], plain[1])
                                                 : PrintEntryReports(host, plain[0], plain[1], entries);
    host.Stop();
    qxvm::SetPrinterSettingReader(nullptr);
    if (outcome == PrintOutcome::Written) {
        std::printf("printed %s and %s\n", plain[1].c_str(), PrintedTextFile(plain[1]).c_str());
        return 0;
    }
    std::fprintf(stderr, "qxhost library report: %s was not written\n", plain[1].c_str());
    return 1;
}

std::filesystem::path PrintedTextFile(const std::string& output) { return qxvm::PrintTextFileBeside(output); }

std::optional<int> PrintedPageCount(const std::string& output) {
    FILE* pipe = popen(("pdfinfo " + ShellQuoted(output) + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) return std::nullopt;
    std::string info;
    char buffer[1024];
    // Reads until the pipe is at its end, so pdfinfo can finish writing before pclose collects its
    // exit status.
    for (size_t read = 0; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) info.append(buffer, read);
    const bool succeeded = pclose(pipe) == 0;
    const size_t at = info.find("Pages:");
    // A failed pdfinfo, such as one that is not installed or that refuses the file, gives no count
    // rather than zero.
    if (!succeeded || at == std::string::npos) return std::nullopt;
    // Six is the length of "Pages:"; atoi skips the blanks after it, so "Pages:   3" gives 3.
    return std::atoi(info.c_str() + at + 6);
}

}  // namespace qxhost
