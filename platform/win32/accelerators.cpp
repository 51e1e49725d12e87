/*
 * Loads accelerator tables and turns key messages into window commands. Loading copies a module's
 * entries into one shared store and hands out a number as the handle, which look-ups resolve
 * through the same store. Translation goes in steps, each of which can end it: the message becomes
 * a key, the key is matched against the entries in order, and the window's menu bar is consulted
 * before WM_COMMAND is sent.
 */
#include "platform/win32/accelerators.h"

#include <map>
#include <utility>
#include <vector>

#include "platform/win32/input_state.h"
#include "platform/win32/kernel.h"
#include "platform/win32/menus.h"
#include "platform/win32/resource_registry.h"
#include "platform/win32/window_manager.h"
#include "platform/win32/window_messages.h"

namespace {

constexpr BYTE kModifiers = FSHIFT | FCONTROL | FALT;

// A loaded table is shared: the same resource gives the same handle every time. It keeps its
// own copy of the entries, which outlives the module's image.
struct LoadedTables {
    std::map<std::pair<HINSTANCE, UINT>, HACCEL> byResource;
    std::map<HACCEL, std::vector<ACCEL>> byHandle;
    // Handles are numbers counted up by 8, not pointers: the first table gets 0x30000, the second
    // 0x30008.
    uintptr_t nextHandle = 0x30000;
};
LoadedTables& Tables() {
    static LoadedTables tables;
    return tables;
}

bool Matches(const ACCEL& entry, const qxwin::AcceleratorKey& key) {
    if (entry.key != key.key || ((entry.fVirt & FVIRTKEY) != 0) != key.virtualKey) return false;
    // Virtual keys compare all three modifiers exactly, so a Ctrl+S entry does not match
    // Ctrl+Shift+S; FNOINVERT is masked out.
    BYTE wanted = key.virtualKey ? kModifiers : FALT;  // a character carries Shift and Ctrl in itself
    return (entry.fVirt & wanted) == (key.modifiers & wanted);
}

BYTE HeldModifiers() {
    static const std::pair<int, BYTE> kKeys[] = {{VK_SHIFT, FSHIFT}, {VK_CONTROL, FCONTROL}, {VK_MENU, FALT}};
    BYTE modifiers = 0;
    for (const auto& [key, flag] : kKeys)
        if (GetKeyState(key) < 0) modifiers |= flag;
    return modifiers;
}

// The key a keyboard message gives; false for any other message.
bool KeyOf(const MSG& message, qxwin::AcceleratorKey* key) {
    WORD code = static_cast<WORD>(message.wParam);
    switch (message.message) {
    case WM_KEYDOWN:
        *key = {true, code, HeldModifiers()};
        return true;
    case WM_SYSKEYDOWN:
        *key = {true, code, static_cast<BYTE>(HeldModifiers() | FALT)};
        return true;
    case WM_CHAR:
        *key = {false, code, 0};
        return true;
    case WM_SYSCHAR:
        *key = {false, code, FALT};
        return true;
    }
    return false;
}

// WM_INITMENU for a command of the window's menu bar; false when the item is then unavailable.
bool MenuLetsCommand(HWND window, WORD command) {
    HMENU bar = GetMenu(window);
    // An answer of -1 means the bar has no such item, so the menu has no say and the command goes
    // ahead.
    if (bar == nullptr || GetMenuState(bar, command, MF_BYCOMMAND) == static_cast<UINT>(-1)) return true;
    SendMessageA(window, WM_INITMENU, reinterpret_cast<WPARAM>(bar), 0);
    // The state is read again after WM_INITMENU, because its handler may just have grayed or
    // enabled the item.
    return !(GetMenuState(bar, command, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED));
}

}  // namespace

HACCEL WINAPI LoadAcceleratorsA(HINSTANCE instance, LPCSTR name) {
    const qxwin::AcceleratorResource* resource = qxwin::FindResourceEntry(instance, &qxwin::ResourceTables::accelerators, name);
    if (resource == nullptr) return nullptr;
    LoadedTables& tables = Tables();
    // The first load of a resource inserts a null handle here, which the branch below fills in
    // through the reference.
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
        // An unknown handle sets the last error; a key that no entry matches answers false and
        // leaves it alone.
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

int WINAPI TranslateAcceleratorA(HWND window, HACCEL table, MSG* message) {
    qxwin::AcceleratorKey key{};
    WORD command = 0;
    if (message == nullptr || !IsWindow(window) || !KeyOf(*message, &key)) return 0;
    if (!qxwin::FindAcceleratorCommand(table, key, &command)) return 0;
    if (MenuLetsCommand(window, command)) SendMessageA(window, WM_COMMAND, MAKEWPARAM(command, 1), 0);
    return 1;
}
