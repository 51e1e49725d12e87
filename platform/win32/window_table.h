// The window manager's table of windows, for the platform's own use. A window is looked up
// by handle whenever it is needed: a message can destroy any window, so no code keeps a
// Window pointer across a call that sends one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/win32/draw_surface.h"
#include "platform/win32/window_class_registry.h"
#include "platform/win32/window_manager.h"

namespace qxwin {

struct WindowProperty {
    ATOM atom = 0;
    HANDLE data = nullptr;
    bool holdsAtom = false;  // set by name: the property holds a reference on the global atom
};

struct Window {
    HWND handle = nullptr;
    WindowClass* windowClass = nullptr;
    WNDPROC procedure = nullptr;
    HINSTANCE instance = nullptr;
    HWND parent = nullptr;       // the desktop for top-level windows
    HWND owner = nullptr;        // top-level windows only
    std::vector<HWND> children;  // in z-order, the top first
    DWORD style = 0;
    DWORD exStyle = 0;
    LONG_PTR id = 0;             // child windows
    HMENU menu = nullptr;        // the menu bar of a top-level window
    std::string text;
    RECT rect{};                 // in the parent's client coordinates (the screen's for top-level windows)
    RECT client{};               // relative to the window's top-left corner
    RECT restoredRect{};         // where a minimized or maximized window returns to
    LONG_PTR userData = 0;
    std::vector<unsigned char> extraBytes;
    std::vector<WindowProperty> properties;
    RECT update{};               // client coordinates; empty when nothing needs painting
    bool erasePending = false;
    bool framePending = false;   // the non-client area needs WM_NCPAINT
    std::shared_ptr<DrawSurface> surface;  // what the window's device contexts draw on; made on first use
    bool destroying = false;
};

// The window of that handle, or null for a dead or unknown one.
Window* LookUp(HWND handle);
// The same, setting ERROR_INVALID_WINDOW_HANDLE when there is none.
Window* LookUpOrFail(HWND handle);
// The desktop: the parent of every top-level window, covering the screen.
Window& Desktop();
// Makes a window of the class under the parent and puts it at the bottom of the siblings.
Window& AddWindow(WindowClass* windowClass, HWND parent);
// Takes a window out of the tree and the table; its handle is never given out again.
void RemoveWindow(HWND handle);
// Every live window except the desktop, parents before children.
std::vector<HWND> AllWindows();

bool IsChildWindow(const Window& window);  // WS_CHILD below a real parent
HWND TopLevelOf(HWND handle);              // the window itself when it is top-level
bool IsDescendant(HWND ancestor, HWND handle);
// The window and every descendant, parents before children.
std::vector<HWND> Subtree(HWND handle);

}  // namespace qxwin
