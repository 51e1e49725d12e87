// qxhost: the command-line host of the designer module.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "framework/module/load_state.h"
#include "platform/host/host.h"
#include "platform/win32/headless.h"
#include "tools/qxhost/library_commands.h"
#include "tools/qxhost/snapshot_frame.h"

namespace {

constexpr const char kVersion[] = "qxhost 0.1";
constexpr const char kSurfaceClass[] = "qxwssurface90";

void PrintUsage(FILE* to) {
    std::fprintf(to,
                 "usage: qxhost --help | --version\n"
                 "       qxhost load [--module PATH] [--ini FILE] [--keys FILE] [--library FILE] [--snapshot FILE.png]\n"
                 "              start the host, load the designer module, report what it set up and the\n"
                 "              window tree, close the host and free the module; --library names the\n"
                 "              current library; --snapshot writes a picture of the host frame as PNG\n");
    qxhost::PrintLibraryUsage(to);
}

bool SurfaceClassRegistered(HINSTANCE module) {
    WNDCLASSA info{};
    return GetClassInfoA(module, kSurfaceClass, &info) != FALSE;
}

// The value after an option, when there is one.
bool TakeValue(const std::vector<std::string>& arguments, size_t* i, std::string* value) {
    if (*i + 1 >= arguments.size()) return false;
    *value = arguments[++*i];
    return true;
}

int Load(const std::vector<std::string>& arguments) {
    std::string path = QXHOST_DEFAULT_MODULE;
    qxhost::SettingsLocation settings = qxhost::DefaultSettingsLocation();
    qxhost::LibrarySettings libraries;
    std::string value;
    std::string snapshot;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (option == "--module" && TakeValue(arguments, &i, &value)) {
            path = value;
        } else if (option == "--ini" && TakeValue(arguments, &i, &value)) {
            settings.iniFile = value;
        } else if (option == "--keys" && TakeValue(arguments, &i, &value)) {
            settings.keysFile = value;
        } else if (option == "--library" && TakeValue(arguments, &i, &value)) {
            libraries.currentLibrary = value;
        } else if (option == "--snapshot" && TakeValue(arguments, &i, &value)) {
            snapshot = value;
        } else {
            std::fprintf(stderr, "qxhost load: unknown argument '%s'\n", option.c_str());
            return 2;
        }
    }
    qxhost::HostEnvironment host(settings);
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
    GetClassInfoA(reinterpret_cast<HINSTANCE>(module), kSurfaceClass, &surface);
    std::printf("window class \"%s\": %s", kSurfaceClass, registered ? "registered" : "missing");
    if (registered)
        std::printf(" (double clicks %s, background colour %ld)", (surface.style & CS_DBLCLKS) ? "on" : "off",
                    static_cast<long>(reinterpret_cast<INT_PTR>(surface.hbrBackground)) - 1);
    std::printf("\n");

    auto query = reinterpret_cast<QXWS_QueryLoadStateProc>(reinterpret_cast<void*>(GetProcAddress(module, "QXWS_QueryLoadState")));
    QXWS_LoadState state{};
    if (query != nullptr) query(&state);
    std::printf("multi-byte code page: %s (code page %u)\n", state.multiByte ? "yes" : "no", GetACP());
    std::printf("selection handles: %d x %d\n", state.handleWidth, state.handleHeight);
    std::printf("window borders: %d x %d, new shell: %s\n", state.borderWidth, state.borderHeight,
                state.newShell ? "yes" : "no");

    std::printf("window tree:\n%s", qxwin::DumpWindowTree().c_str());
    bool pictured = snapshot.empty() || qxhost::WriteWindowSnapshot(host.Context()->FrameWindow, snapshot);

    host.Stop();
    bool gone = !SurfaceClassRegistered(reinterpret_cast<HINSTANCE>(module));
    std::printf("module freed; window class \"%s\": %s\n", kSurfaceClass, gone ? "unregistered" : "still registered");
    return registered && query != nullptr && gone && pictured ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.empty()) {
        PrintUsage(stderr);
        return 2;
    }
    const std::string command = arguments.front();
    arguments.erase(arguments.begin());
    if (command == "--help" || command == "-h") {
        PrintUsage(stdout);
        return 0;
    }
    if (command == "--version") {
        std::printf("%s\n", kVersion);
        return 0;
    }
    if (command == "load") return Load(arguments);
    if (command == "library") return qxhost::RunLibraryCommand(arguments);
    std::fprintf(stderr, "qxhost: unknown command '%s'\n", command.c_str());
    PrintUsage(stderr);
    return 2;
}
