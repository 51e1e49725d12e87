#include "platform/qxvm/print_libraries.h"

#include <dlfcn.h>

namespace qxvm {

namespace {

// The library files by their interface names, as the program would have linked them.
constexpr const char* kLibraryFiles[] = {"libcairo.so.2", "libfontconfig.so.1"};

struct LoadedLibraries {
    PrintLibraries calls;
    bool loaded = false;
    std::string error;
};

// Resolves one call among the loaded libraries; false (with why) when none holds it.
template <typename Call>
bool Resolve(Call& call, const char* name, void* const (&handles)[std::size(kLibraryFiles)], std::string& error) {
    for (void* handle : handles)
        if (void* found = dlsym(handle, name)) {
            call = reinterpret_cast<Call>(found);
            return true;
        }
    error = std::string("the call ").append(name).append(" is not in the font and PDF libraries");
    return false;
}

LoadedLibraries Load() {
    LoadedLibraries result;
    void* handles[std::size(kLibraryFiles)] = {};
    for (size_t i = 0; i < std::size(kLibraryFiles); ++i) {
        // Kept loaded for the life of the process: their fonts and caches outlive any one job.
        handles[i] = dlopen(kLibraryFiles[i], RTLD_NOW | RTLD_LOCAL);
        if (handles[i] == nullptr) {
            const char* why = dlerror();
            result.error = std::string(kLibraryFiles[i]).append(" cannot be loaded: ").append(why != nullptr ? why : "");
            return result;
        }
    }
#define QXVM_RESOLVE_PRINT_CALL(name) \
    if (!Resolve(result.calls.name, #name, handles, result.error)) return result;
    QXVM_PRINT_LIBRARY_CALLS(QXVM_RESOLVE_PRINT_CALL)
#undef QXVM_RESOLVE_PRINT_CALL
    result.loaded = true;
    return result;
}

const LoadedLibraries& Loaded() {
    static const LoadedLibraries libraries = Load();
    return libraries;
}

}  // namespace

bool LoadPrintLibraries(std::string& error) {
    if (!Loaded().loaded) error = Loaded().error;
    return Loaded().loaded;
}

const PrintLibraries& PrintCalls() { return Loaded().calls; }

}  // namespace qxvm
