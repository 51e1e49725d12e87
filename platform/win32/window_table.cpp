#include "platform/win32/window_table.h"

#include <algorithm>
#include <map>
#include <memory>

#include "platform/win32/kernel.h"
#include "platform/win32/system_metrics.h"

namespace {

constexpr uintptr_t kDesktopHandle = 0x10010;

std::map<HWND, std::unique_ptr<qxwin::Window>>& Table() {
    static std::map<HWND, std::unique_ptr<qxwin::Window>> table;
    return table;
}
uintptr_t g_nextHandle = kDesktopHandle + 0x10;

void CollectSubtree(HWND handle, std::vector<HWND>& found) {
    qxwin::Window* window = qxwin::LookUp(handle);
    if (window == nullptr) return;
    found.push_back(handle);
    for (HWND child : window->children) CollectSubtree(child, found);
}

}  // namespace

namespace qxwin {

Window* LookUp(HWND handle) {
    auto& table = Table();
    auto it = table.find(handle);
    if (it != table.end()) return it->second.get();
    return handle == reinterpret_cast<HWND>(kDesktopHandle) ? &Desktop() : nullptr;
}

Window* LookUpOrFail(HWND handle) {
    Window* window = LookUp(handle);
    if (window == nullptr) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return window;
}

// The screen size is read when the desktop is first needed; tests that change it later
// change the metrics only.
Window& Desktop() {
    static Window desktop = [] {
        Window made;
        made.handle = reinterpret_cast<HWND>(kDesktopHandle);
        made.style = WS_VISIBLE | WS_CLIPCHILDREN;
        made.rect = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        made.client = made.rect;
        made.procedure = DefWindowProcA;
        made.text = "";
        return made;
    }();
    return desktop;
}

Window& AddWindow(WindowClass* windowClass, HWND parent) {
    auto made = std::make_unique<Window>();
    made->handle = reinterpret_cast<HWND>(g_nextHandle);
    g_nextHandle += 0x10;
    made->windowClass = windowClass;
    made->procedure = windowClass->info.lpfnWndProc;
    made->parent = parent;
    made->extraBytes.assign(static_cast<size_t>(std::max(0, windowClass->info.cbWndExtra)), 0);
    ++windowClass->liveWindows;
    Window& window = *made;
    Table().emplace(window.handle, std::move(made));
    LookUp(parent)->children.push_back(window.handle);
    return window;
}

void RemoveWindow(HWND handle) {
    auto& table = Table();
    auto it = table.find(handle);
    if (it == table.end()) return;
    if (Window* parent = LookUp(it->second->parent)) std::erase(parent->children, handle);
    --it->second->windowClass->liveWindows;
    table.erase(it);
}

std::vector<HWND> AllWindows() {
    std::vector<HWND> all = Subtree(Desktop().handle);
    all.erase(all.begin());
    return all;
}

bool IsChildWindow(const Window& window) {
    return (window.style & WS_CHILD) != 0 && window.parent != Desktop().handle;
}

HWND TopLevelOf(HWND handle) {
    Window* window = LookUp(handle);
    while (window != nullptr && IsChildWindow(*window)) window = LookUp(window->parent);
    return window == nullptr ? nullptr : window->handle;
}

bool IsDescendant(HWND ancestor, HWND handle) {
    for (Window* window = LookUp(handle); window != nullptr && window != &Desktop();
         window = LookUp(window->parent))
        if (window->parent == ancestor) return true;
    return false;
}

std::vector<HWND> Subtree(HWND handle) {
    std::vector<HWND> found;
    CollectSubtree(handle, found);
    return found;
}

}  // namespace qxwin
