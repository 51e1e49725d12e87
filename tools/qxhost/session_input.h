// Input as a person gives it: the mouse and the keyboard through the window system's
// synthetic input, and menu commands as the menu sends them. Every input event moves the
// virtual clock by 10 ms; the caller pumps the queue after each command.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/headless.h"
#include "tools/qxhost/session_vocabulary.h"

namespace qxhost {

inline constexpr DWORD kInputEventMilliseconds = 10;
// Long enough for the views to publish what a burst of changes made current (they wait 100 ms).
inline constexpr DWORD kSettleMilliseconds = 200;

// The virtual clock moves on by that much in steps of 10 ms, the queue pumped after each, so
// that the timers due meanwhile fire.
void LetTimePass(DWORD milliseconds);

struct PointerAction {
    qxwin::MouseButton button = qxwin::MouseButton::Left;
    bool doubleClick = false;
    bool shift = false;
    bool ctrl = false;
};

// A click at a point of the window's client area. A new click never joins the one before it
// into a double click: the clock first moves past the double-click time.
void ClickAt(HWND window, POINT client, const PointerAction& action);
// Press, moves of at most 4 pixels a step, release (client points of the window), with the
// action's modifier keys held throughout. Once stopped answers true after a move, the rest of
// the moves are left out (the drag was taken over and dropped).
void DragBetween(HWND window, POINT from, POINT to, const PointerAction& action = {}, const std::function<bool()>& stopped = {});
void PressKeys(const std::vector<KeyChord>& keys);
void TypeCharacters(const std::string& text);

// The command of a menu path ("File>Save": item texts without '&' and without the shortcut
// after a tab) on the window's menu bar, or a command id. As a person opening the menu: the
// window gets WM_INITMENU and WM_INITMENUPOPUP for each menu on the way, then WM_COMMAND is
// posted. The reason, when the path names no command or a grayed one.
std::optional<std::string> ChooseMenuPath(HWND window, const std::string& path);
std::optional<std::string> ChooseMenuCommand(HWND window, UINT command);

// A menu item as a person reads it with its menu open: the plain text and whether it is grayed.
struct ShownMenuItem {
    std::string text;
    bool grayed = false;
    bool checked = false;
};
// The item of a command on the window's menu bar, each menu on the way opened as a person
// opens it (WM_INITMENU, WM_INITMENUPOPUP); none when no menu holds the command.
std::optional<ShownMenuItem> ShowMenuCommand(HWND window, UINT command);
// The item of a menu path, grayed or not, read the same way; none when the path names no command.
std::optional<ShownMenuItem> ShowMenuPath(HWND window, const std::string& path);

}  // namespace qxhost
