#include "platform/win32/kernel.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/win32/crt_strings.h"
#include "platform/win32/headless.h"
#include "platform/win32/stand_in_modules.h"

namespace {

// One value per thread, so a failure on one thread does not disturb what another reads.
thread_local DWORD t_lastError = ERROR_SUCCESS;
// Moves only through AdvanceClock and SetClock; real time has no effect on it.
DWORD g_clock = 0;
// Zero means no override: the real process id is reported.
DWORD g_processIdOverride = 0;
// In the layout of GetVersion: major 4 in the lowest byte, minor 0 in the next, build 1381 in the
// high word.
DWORD g_version = MAKELONG(MAKEWORD(4, 0), 1381);

// Global memory blocks. Handles are numbers that are never reused, so a freed handle stays
// recognisably stale.
struct GlobalBlock {
    std::vector<unsigned char> bytes;
    UINT flags = 0;
    // Counted for GlobalUnlock's result only: GlobalReAlloc and GlobalFree go ahead on a locked
    // block, and pointers from earlier locks may then be stale.
    int locks = 0;
};
std::map<HGLOBAL, GlobalBlock>& GlobalBlocks() {
    static std::map<HGLOBAL, GlobalBlock> blocks;
    return blocks;
}
uintptr_t g_nextGlobalHandle = 0x40000;

// Sets the last error itself, so callers just return. The pointer stays good while other blocks
// are added or freed, because std::map does not move its nodes.
GlobalBlock* FindGlobal(HGLOBAL memory) {
    auto& blocks = GlobalBlocks();
    auto it = blocks.find(memory);
    if (it == blocks.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return &it->second;
}

// Loaded modules, counted by FreeLibrary.
struct LoadedModule {
    void* library = nullptr;  // null for a stand-in module
    std::string path;
    int references = 0;
    qxwin::StandInEntryLookup lookup = nullptr;
};
std::map<HMODULE, LoadedModule>& LoadedModules() {
    static std::map<HMODULE, LoadedModule> modules;
    return modules;
}

// The stand-in modules by lower-case file name; a module's handle is its node's address.
std::map<std::string, qxwin::StandInEntryLookup>& StandInModules() {
    static std::map<std::string, qxwin::StandInEntryLookup> modules;
    return modules;
}

// Both kinds of slash end the folder part, so "C:\Lib\Foo.DLL" gives "foo.dll". The lambda takes
// unsigned char because tolower is undefined for negative values.
std::string LowerFileName(const std::string& name) {
    const size_t slash = name.find_last_of("/\\");
    std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    std::transform(base.begin(), base.end(), base.begin(), [](unsigned char c) { return std::tolower(c); });
    return base;
}

HMODULE LoadStandIn(const std::string& name) {
    auto found = StandInModules().find(LowerFileName(name));
    if (found == StandInModules().end()) return nullptr;
    auto* module = reinterpret_cast<HMODULE>(&*found);
    LoadedModule& loaded = LoadedModules()[module];
    ++loaded.references;
    loaded.path = found->first;
    loaded.lookup = found->second;
    return module;
}

// "name.dll" is looked for as "libname.so" as well.
std::vector<std::string> ModuleCandidates(const std::string& name) {
    std::vector<std::string> candidates{name};
    const std::string dll = ".dll";
    // "/opt/x/Foo.DLL" yields itself and then "/opt/x/libfoo.so": the folder keeps its case and
    // the file name is lowered. A bare ".dll" has no stem and gets no second candidate.
    if (name.size() > dll.size() && _stricmp(name.c_str() + name.size() - dll.size(), dll.c_str()) == 0) {
        std::string stem = name.substr(0, name.size() - dll.size());
        size_t slash = stem.find_last_of('/');
        std::string folder = slash == std::string::npos ? "" : stem.substr(0, slash + 1);
        std::string base = slash == std::string::npos ? stem : stem.substr(slash + 1);
        std::transform(base.begin(), base.end(), base.begin(), [](unsigned char c) { return std::tolower(c); });
        candidates.push_back(folder + "lib" + base + ".so");
    }
    return candidates;
}

// Null when the library exports no DllMain; loading and freeing then go on without a notification.
DLLMAIN_PROC EntryOf(void* library) {
    return reinterpret_cast<DLLMAIN_PROC>(dlsym(library, "DllMain"));
}

}  // namespace

namespace qxwin {
void RegisterStandInModule(const char* fileName, StandInEntryLookup lookup) {
    // Registering a name again replaces its lookup but keeps the node, and so the handle. A module
    // already loaded goes on with the old lookup until its next LoadLibraryA.
    if (fileName != nullptr && lookup != nullptr) StandInModules()[LowerFileName(fileName)] = lookup;
}

void UnregisterStandInModule(const char* fileName, StandInEntryLookup lookup) {
    if (fileName == nullptr) return;
    auto found = StandInModules().find(LowerFileName(fileName));
    // The lookup must match, so whoever registered first cannot remove an entry that someone else
    // has since replaced.
    if (found != StandInModules().end() && found->second == lookup) StandInModules().erase(found);
}

void AdvanceClock(DWORD milliseconds) { g_clock += milliseconds; }
void SetClock(DWORD milliseconds) { g_clock = milliseconds; }
void SetProcessIdOverride(DWORD processId) { g_processIdOverride = processId; }
void SetVersion(DWORD version) { g_version = version; }
}  // namespace qxwin

DWORD WINAPI GetVersion() { return g_version; }
DWORD WINAPI GetCurrentProcessId() {
    return g_processIdOverride != 0 ? g_processIdOverride : static_cast<DWORD>(getpid());
}
DWORD WINAPI GetTickCount() { return g_clock; }

LONG WINAPI InterlockedIncrement(LONG volatile* addend) {
    // fetch_add returns the value before the addition, so 1 is added to report the new one: a
    // counter at 1 returns 2.
    return std::atomic_ref<LONG>(*const_cast<LONG*>(addend)).fetch_add(1) + 1;
}
LONG WINAPI InterlockedDecrement(LONG volatile* addend) {
    return std::atomic_ref<LONG>(*const_cast<LONG*>(addend)).fetch_sub(1) - 1;
}
LONG WINAPI InterlockedExchange(LONG volatile* target, LONG value) {
    return std::atomic_ref<LONG>(*const_cast<LONG*>(target)).exchange(value);
}

HGLOBAL WINAPI GlobalAlloc(UINT flags, SIZE_T bytes) {
    // The handle is a number, not an address, even for GMEM_FIXED; the bytes are reached through
    // GlobalLock.
    HGLOBAL handle = reinterpret_cast<HGLOBAL>(g_nextGlobalHandle);
    g_nextGlobalHandle += 8;
    GlobalBlock& block = GlobalBlocks()[handle];
    block.bytes.assign(bytes, 0);  // zeroed whether or not GMEM_ZEROINIT asks for it
    block.flags = flags;
    return handle;
}

HGLOBAL WINAPI GlobalReAlloc(HGLOBAL memory, SIZE_T bytes, UINT flags) {
    GlobalBlock* block = FindGlobal(memory);
    if (block == nullptr) return nullptr;
    block->bytes.resize(bytes, 0);  // the block keeps its handle; new bytes are zero
    // Whether the block is moveable stays as allocated; the other flags come from this call. A
    // GHND block (0x42) reallocated with flags 0 ends as 0x02.
    block->flags = (block->flags & GMEM_MOVEABLE) | (flags & ~GMEM_MOVEABLE);
    return memory;
}

LPVOID WINAPI GlobalLock(HGLOBAL memory) {
    GlobalBlock* block = FindGlobal(memory);
    if (block == nullptr) return nullptr;
    // Counted even for a zero-byte block, where the caller gets null but the block stays locked
    // until GlobalUnlock.
    ++block->locks;
    // A zero-byte block has no memory to lock.
    return block->bytes.empty() ? nullptr : block->bytes.data();
}

BOOL WINAPI GlobalUnlock(HGLOBAL memory) {
    GlobalBlock* block = FindGlobal(memory);
    if (block == nullptr || block->locks == 0) return FALSE;
    --block->locks;
    if (block->locks == 0) SetLastError(ERROR_SUCCESS);
    // FALSE covers both the last unlock and a failure. After two locks, the first unlock returns
    // TRUE and the second FALSE with ERROR_SUCCESS. Unlocking a block that is not locked returns
    // FALSE and leaves the last error as it was.
    return block->locks > 0;
}

SIZE_T WINAPI GlobalSize(HGLOBAL memory) {
    GlobalBlock* block = FindGlobal(memory);
    return block == nullptr ? 0 : block->bytes.size();
}

HGLOBAL WINAPI GlobalFree(HGLOBAL memory) {
    if (memory == nullptr) return nullptr;
    // Success is reported as null and failure by handing the handle back; the erase also catches a
    // second free of the same handle.
    if (GlobalBlocks().erase(memory) == 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return memory;
    }
    return nullptr;
}

int WINAPI lstrlenA(LPCSTR text) { return text == nullptr ? 0 : static_cast<int>(std::strlen(text)); }

LPSTR WINAPI lstrcpyA(LPSTR destination, LPCSTR source) {
    if (destination == nullptr || source == nullptr) return nullptr;
    // The destination must have room for the source and its terminator, as no size is passed.
    return std::strcpy(destination, source);
}

LPSTR WINAPI lstrcpynA(LPSTR destination, LPCSTR source, int capacity) {
    if (destination == nullptr || capacity <= 0) return destination;
    int count = 0;
    if (source != nullptr) {
        // One place is kept for the terminator: capacity 4 turns "hello" into "hel". A null source
        // gives an empty string.
        while (count < capacity - 1 && source[count] != '\0') {
            destination[count] = source[count];
            ++count;
        }
    }
    destination[count] = '\0';
    return destination;
}

LPSTR WINAPI lstrcatA(LPSTR destination, LPCSTR source) {
    if (destination == nullptr || source == nullptr) return nullptr;
    return std::strcat(destination, source);
}

// strcmp promises only the sign of its result; this narrows it to -1, 0 or 1.
static int Sign(int value) { return (value > 0) - (value < 0); }
int WINAPI lstrcmpA(LPCSTR a, LPCSTR b) { return Sign(std::strcmp(a ? a : "", b ? b : "")); }
int WINAPI lstrcmpiA(LPCSTR a, LPCSTR b) { return Sign(_stricmp(a ? a : "", b ? b : "")); }

// number * numerator / denominator in 64 bits, rounded half away from zero; -1 on overflow
// or a zero denominator.
int WINAPI MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0) return -1;
    long long product = static_cast<long long>(number) * numerator;
    // Adding half the divisor before the truncating division does the rounding. For 7 * 1 / 2 this
    // is (7 + 1) / 2 = 4. The sign is set aside until afterwards, so -7 gives -4.
    long long half = std::llabs(static_cast<long long>(denominator)) / 2;
    bool negative = (product < 0) != (denominator < 0);
    long long magnitude = (std::llabs(product) + half) / std::llabs(static_cast<long long>(denominator));
    long long result = negative ? -magnitude : magnitude;
    // A true result of -1 looks the same to the caller as this failure.
    if (result > INT32_MAX || result < INT32_MIN) return -1;
    return static_cast<int>(result);
}

DWORD WINAPI GetLastError() { return t_lastError; }
void WINAPI SetLastError(DWORD error) { t_lastError = error; }

DWORD WINAPI GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD capacity) {
    std::string path;
    if (module == nullptr) {
        char self[4096];
        ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
        // readlink writes no terminator, so the returned length sets the end of the string.
        if (length > 0) path.assign(self, static_cast<size_t>(length));
    } else {
        auto it = LoadedModules().find(module);
        if (it == LoadedModules().end()) {
            SetLastError(ERROR_MOD_NOT_FOUND);
            return 0;
        }
        path = it->second.path;
    }
    if (buffer == nullptr || capacity == 0) return 0;
    // Room is kept for the terminator: "/a/bcd" with capacity 5 is cut to "/a/b", returning 4 with
    // ERROR_INSUFFICIENT_BUFFER.
    DWORD copied = std::min<DWORD>(static_cast<DWORD>(path.size()), capacity - 1);
    std::memcpy(buffer, path.data(), copied);
    buffer[copied] = '\0';
    SetLastError(copied < path.size() ? ERROR_INSUFFICIENT_BUFFER : ERROR_SUCCESS);
    return copied;
}

HMODULE WINAPI LoadLibraryA(LPCSTR name) {
    if (name == nullptr || *name == '\0') {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (HMODULE standIn = LoadStandIn(name)) return standIn;
    for (const std::string& candidate : ModuleCandidates(name)) {
        // A module stays mapped once its last reference is freed (its detach still runs): what
        // its statics hold stays theirs until the process ends, and a later load finds it.
        void* library = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (library == nullptr) continue;
        // dlopen returns the same handle for a library that is already open, so the handle can
        // serve as the table key.
        HMODULE module = reinterpret_cast<HMODULE>(library);
        LoadedModule& loaded = LoadedModules()[module];
        // The count before the increment tells a first load from a repeat; DllMain gets its attach
        // call on the first one only.
        if (loaded.references++ > 0) {
            dlclose(library);  // dlopen counted it again; our count is the one that matters
            return module;
        }
        loaded.library = library;
        loaded.path = candidate;
        // The module is already in the table with one reference, so DllMain can look up its own
        // handle while it attaches.
        DLLMAIN_PROC entry = EntryOf(library);
        if (entry != nullptr && !entry(reinterpret_cast<HINSTANCE>(module), DLL_PROCESS_ATTACH, nullptr)) {
            // A refused attach undoes the entry and ends the search; the next candidate is not
            // tried.
            LoadedModules().erase(module);
            dlclose(library);
            SetLastError(ERROR_DLL_INIT_FAILED);
            return nullptr;
        }
        return module;
    }
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}

FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR name) {
    auto it = LoadedModules().find(module);
    if (it == LoadedModules().end() || name == nullptr || IS_INTRESOURCE(name)) {
        // An unknown module and an unusable name give different errors; a null name or an ordinal
        // counts as a procedure that was not found.
        SetLastError(it == LoadedModules().end() ? ERROR_MOD_NOT_FOUND : ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    void* symbol = it->second.lookup != nullptr ? reinterpret_cast<void*>(it->second.lookup(name)) : dlsym(it->second.library, name);
    if (symbol == nullptr) SetLastError(ERROR_PROC_NOT_FOUND);
    return reinterpret_cast<FARPROC>(symbol);
}

BOOL WINAPI FreeLibrary(HMODULE module) {
    auto it = LoadedModules().find(module);
    if (it == LoadedModules().end()) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return FALSE;
    }
    if (--it->second.references > 0) return TRUE;
    // Copied out because the erase below ends the iterator's life. The entry goes before DllMain
    // runs, so during detach the module no longer counts as loaded.
    void* library = it->second.library;
    LoadedModules().erase(it);
    if (library == nullptr) return TRUE;
    // Has to come before dlclose, which gives up the handle that dlsym needs.
    if (DLLMAIN_PROC entry = EntryOf(library)) entry(reinterpret_cast<HINSTANCE>(module), DLL_PROCESS_DETACH, nullptr);
    dlclose(library);
    return TRUE;
}
