// qxhost: the command-line host of the designer module.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "framework/module/load_state.h"
#include "platform/host/host.h"
#include "platform/win32/headless.h"
#include "tools/qxhost/library_commands.h"
#include "tools/qxhost/picture_command.h"
#include "tools/qxhost/session_runner.h"
#include "tools/qxhost/snapshot_frame.h"

namespace {

constexpr const char kVersion[] = "qxhost 0.1";
// The window class expected from the module. Load looks for it after loading and again after the
// host has stopped, when it should be gone.
constexpr const char kSurfaceClass[] = "qxwssurface90";

// Goes to standard output when help is asked for, and to standard error, with exit code 2, when
// the command is missing or unknown.
void PrintUsage(FILE* to) {
    std::fprintf(to,
                 "usage: qxhost --help | --version\n"
                 "       qxhost load [--module PATH] [--ini FILE] [--keys FILE] [--library FILE] [--snapshot FILE.png]\n"
                 "              start the host, load the designer module, report what it set up and the\n"
                 "              window tree, close the host and free the module; --library names the\n"
                 "              current library; --snapshot writes a picture of the host frame as PNG\n");
    qxhost::PrintLibraryUsage(to);
    qxhost::PrintRunUsage(to);
    qxhost::PrintPictureUsage(to);
}

bool SurfaceClassRegistered(HINSTANCE module) {
    WNDCLASSA info{};
    return GetClassInfoA(module, kSurfaceClass, &info) != FALSE;
}

// What the load command's options set.
struct LoadOptions {
    std::string path = QXHOST_DEFAULT_MODULE;
    qxhost::SettingsLocation settings = qxhost::DefaultSettingsLocation();
    qxhost::LibrarySettings libraries;
    std::string snapshot;
};

// An option that takes the value after it, and where the value goes.
struct ValueOption {
    const char* name;
    void (*set)(LoadOptions& options, const std::string& value);
};
// The lambdas capture nothing and so convert to plain function pointers. A new option needs a row
// here and a field in LoadOptions to write to.
constexpr ValueOption kLoadOptions[] = {
    {"--module", [](LoadOptions& o, const std::string& value) { o.path = value; }},
    {"--ini", [](LoadOptions& o, const std::string& value) { o.settings.iniFile = value; }},
    {"--keys", [](LoadOptions& o, const std::string& value) { o.settings.keysFile = value; }},
    {"--library", [](LoadOptions& o, const std::string& value) { o.libraries.currentLibrary = value; }},
    {"--snapshot", [](LoadOptions& o, const std::string& value) { o.snapshot = value; }},
};

// False, after saying which, for an unknown option or one without its value.
bool ParseLoadOptions(const std::vector<std::string>& arguments, LoadOptions* options) {
    // Options are read in pairs: the loop steps over the name and the ++i in the body over its
    // value. When an option is repeated, the last value wins.
    for (size_t i = 0; i < arguments.size(); ++i) {
        const ValueOption* known = nullptr;
        for (const ValueOption& option : kLoadOptions)
            if (arguments[i] == option.name) known = &option;
        // The second test catches a known option at the end of the line with no value after it;
        // both cases give the same message.
        if (known == nullptr || i + 1 >= arguments.size()) {
            std::fprintf(stderr, "qxhost load: unknown argument '%s'\n", arguments[i].c_str());
            return false;
        }
        known->set(*options, arguments[++i]);
    }
    return true;
}

// Answers 2 for wrong arguments, 1 when a step fails and 0 when all checks hold. Once the module
// is loaded, a failed check does not end the report, so the rest is still printed.
int Load(const std::vector<std::string>& arguments) {
    LoadOptions options;
    if (!ParseLoadOptions(arguments, &options)) return 2;
    const std::string& path = options.path;
    const qxhost::SettingsLocation& settings = options.settings;
    const qxhost::LibrarySettings& libraries = options.libraries;
    const std::string& snapshot = options.snapshot;
    qxhost::HostEnvironment host(settings);
    // The libraries are handed over before Start, so the host has them when it starts.
    host.SetLibraries(libraries);
    if (!host.Start()) {
        std::fprintf(stderr, "qxhost: cannot start the host\n");
        return 1;
    }
    std::printf("settings: initialization file %s, key store %s\n", settings.iniFile.c_str(),
                settings.keysFile.c_str());
    std::printf("current library: %s\n", libraries.currentLibrary.empty() ? "none" : libraries.currentLibrary.c_str());
    if (!host.LoadModule(path)) {
        std::fprintf(stderr, "qxhost: cannot load the module '%s' (error %u)\n", path.c_str(), GetLastError());
        return 1;
    }
    HMODULE module = host.Module();
    std::printf("loaded module: %s\n", path.c_str());

    bool registered = SurfaceClassRegistered(reinterpret_cast<HINSTANCE>(module));
    WNDCLASSA surface{};
    // Fetched again because SurfaceClassRegistered only answers yes or no. The fields are printed
    // only if the class was found.
    GetClassInfoA(reinterpret_cast<HINSTANCE>(module), kSurfaceClass, &surface);
    std::printf("window class \"%s\": %s", kSurfaceClass, registered ? "registered" : "missing");
    // Win32 lets a class give its background as a system colour index plus one in place of a
    // brush, hence the 1 taken off: a stored 6 prints as 5.
    if (registered)
        std::printf(" (double clicks %s, background colour %ld)", (surface.style & CS_DBLCLKS) ? "on" : "off",
                    static_cast<long>(reinterpret_cast<INT_PTR>(surface.hbrBackground)) - 1);
    std::printf("\n");

    auto query = reinterpret_cast<QXWS_QueryLoadStateProc>(reinterpret_cast<void*>(GetProcAddress(module, "QXWS_QueryLoadState")));
    QXWS_LoadState state{};
    // Without the export the state stays zero, so the lines below print "no" and 0 x 0, and the
    // exit code becomes 1.
    if (query != nullptr) query(&state);
    std::printf("multi-byte code page: %s (code page %u)\n", state.multiByte ? "yes" : "no", GetACP());
    std::printf("selection handles: %d x %d\n", state.handleWidth, state.handleHeight);
    std::printf("window borders: %d x %d, new shell: %s\n", state.borderWidth, state.borderHeight,
                state.newShell ? "yes" : "no");

    std::printf("window tree:\n%s", qxwin::DumpWindowTree().c_str());
    // No snapshot asked for counts as done. The picture has to be taken before Stop, while the
    // frame window still exists.
    bool pictured = snapshot.empty() || qxhost::WriteWindowSnapshot(host.Context()->FrameWindow, snapshot);

    host.Stop();
    // The module handle now serves only as a key to look the class up.
    bool gone = !SurfaceClassRegistered(reinterpret_cast<HINSTANCE>(module));
    std::printf("module freed; window class \"%s\": %s\n", kSurfaceClass, gone ? "unregistered" : "still registered");
    return registered && query != nullptr && gone && pictured ? 0 : 1;
}

// The arguments go unused; the parameter is there to fit Command's run pointer, as in Version.
int Help(const std::vector<std::string>&) {
    PrintUsage(stdout);
    return 0;
}

int Version(const std::vector<std::string>&) {
    std::printf("%s\n", kVersion);
    return 0;
}

// A command gets the arguments after its own name and answers the process exit code.
struct Command {
    const char* name;
    int (*run)(const std::vector<std::string>& arguments);
};
constexpr Command kCommands[] = {
    {"--help", Help}, {"-h", Help}, {"--version", Version}, {"load", Load}, {"library", qxhost::RunLibraryCommand},
    {"run", qxhost::RunSessionCommand}, {"picture", qxhost::RunPictureCommand},
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.empty()) {
        PrintUsage(stderr);
        return 2;
    }
    // A copy, because a reference to the front would name the next argument after the erase below.
    const std::string command = arguments.front();
    arguments.erase(arguments.begin());
    for (const Command& known : kCommands)
        if (command == known.name) return known.run(arguments);
    std::fprintf(stderr, "qxhost: unknown command '%s'\n", command.c_str());
    PrintUsage(stderr);
    return 2;
}
