// qxhost: the command-line host of the designer module.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "framework/load_state.h"
#include "platform/win32/headless.h"

namespace {

constexpr const char kVersion[] = "qxhost 0.1";
constexpr const char kSurfaceClass[] = "qxwssurface90";

void PrintUsage(FILE* to) {
    std::fprintf(to,
                 "usage: qxhost --help | --version\n"
                 "       qxhost load [--module PATH] [--dump]\n"
                 "                                     load the designer module, report what it set up, free it;\n"
                 "                                     --dump prints the window tree while the module is loaded\n");
}

bool SurfaceClassRegistered(HINSTANCE module) {
    WNDCLASSA info{};
    return GetClassInfoA(module, kSurfaceClass, &info) != FALSE;
}

void PrintWindowTree() {
    std::string tree = qxwin::DumpWindowTree();
    std::printf("window tree:\n%s", tree.empty() ? "  (no windows)\n" : tree.c_str());
}

int Load(const std::vector<std::string>& arguments) {
    std::string path = QXHOST_DEFAULT_MODULE;
    bool dump = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--module" && i + 1 < arguments.size()) {
            path = arguments[++i];
        } else if (arguments[i] == "--dump") {
            dump = true;
        } else {
            std::fprintf(stderr, "qxhost load: unknown argument '%s'\n", arguments[i].c_str());
            return 2;
        }
    }
    HMODULE module = LoadLibraryA(path.c_str());
    if (module == nullptr) {
        std::fprintf(stderr, "qxhost: cannot load the module '%s' (error %u)\n", path.c_str(), GetLastError());
        return 1;
    }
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

    if (dump) PrintWindowTree();

    FreeLibrary(module);
    bool gone = !SurfaceClassRegistered(reinterpret_cast<HINSTANCE>(module));
    std::printf("module freed; window class \"%s\": %s\n", kSurfaceClass, gone ? "unregistered" : "still registered");
    return registered && query != nullptr && gone ? 0 : 1;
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
    std::fprintf(stderr, "qxhost: unknown command '%s'\n", command.c_str());
    PrintUsage(stderr);
    return 2;
}
