#include "platform/win32/accelerators.h"

#include <map>
#include <utility>
#include <vector>

#include "platform/win32/kernel.h"
#include "platform/win32/resource_registry.h"

namespace {

constexpr BYTE kModifiers = FSHIFT | FCONTROL | FALT;

// A loaded table is shared: the same resource gives the same handle every time. It keeps its
// own copy of the entries, which outlives the module's image.
struct LoadedTables {
    std::map<std::pair<HINSTANCE, UINT>, HACCEL> byResource;
    std::map<HACCEL, std::vector<ACCEL>> byHandle;
    uintptr_t nextHandle = 0x30000;
};
LoadedTables& Tables() {
    static LoadedTables tables;
    return tables;
}

bool Matches(const ACCEL& entry, const qxwin::AcceleratorKey& key) {
    if (entry.key != key.key || ((entry.fVirt & FVIRTKEY) != 0) != key.virtualKey) return false;
    BYTE wanted = key.virtualKey ? kModifiers : FALT;  // a character carries Shift and Ctrl in itself
    return (entry.fVirt & wanted) == (key.modifiers & wanted);
}

}  // namespace

HACCEL WINAPI LoadAcceleratorsA(HINSTANCE instance, LPCSTR name) {
    const qxwin::AcceleratorResource* resource = qxwin::FindResourceEntry(instance, &qxwin::ResourceTables::accelerators, name);
    if (resource == nullptr) return nullptr;
    LoadedTables& tables = Tables();
    HACCEL& handle = tables.byResource[{instance, resource->id}];
    if (handle == nullptr) {
        handle = reinterpret_cast<HACCEL>(tables.nextHandle);
        tables.nextHandle += 8;
        tables.byHandle[handle].assign(resource->entries.begin(), resource->entries.end());
    }
    return handle;
}

namespace qxwin {

bool FindAcceleratorCommand(HACCEL table, const AcceleratorKey& key, WORD* command) {
    auto found = Tables().byHandle.find(table);
    if (found == Tables().byHandle.end()) {
        SetLastError(ERROR_INVALID_ACCEL_HANDLE);
        return false;
    }
    for (const ACCEL& entry : found->second) {
        if (!Matches(entry, key)) continue;
        *command = entry.cmd;
        return true;
    }
    return false;
}

}  // namespace qxwin
