// For the host and tests: the mouse and keyboard as a person uses them. Each action delivers
// at once the messages Windows would give for it (hit test, WM_SETCURSOR, activation, the
// button or key messages); what they post stays queued until the caller pumps. The clock
// does not move: two clicks in a row at one place are a double click unless the caller lets
// the double-click time pass between them.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/windows.h"

namespace qxwin {

enum class MouseButton { Left, Right, Middle };

// The screen point of a point in a window's client area.
POINT ScreenPoint(HWND window, int x, int y);

void MouseMove(POINT screen);
void MouseDown(MouseButton button, POINT screen);
void MouseUp(MouseButton button, POINT screen);
void Click(MouseButton button, POINT screen);
void DoubleClick(MouseButton button, POINT screen);
// Press at one point, move there in even steps, release.
void Drag(MouseButton button, POINT from, POINT to, int steps = 4);
// Turns the wheel by whole notches (positive: away from the user); the focus window gets it.
void Wheel(int notches, POINT screen);

// Keys go to the focus window (as WM_SYSKEYDOWN/UP to the active window when nothing has the focus).
void KeyDown(UINT key);
void KeyUp(UINT key);
// Down, the character it types, up.
void PressKey(UINT key);
// Each character as the key that types it, with Shift where needed; characters no key types
// arrive as WM_CHAR alone.
void TypeText(const std::string& text);

// A person opens the window's menu bar on the item at the position: WM_INITMENU with the bar,
// then for an item that opens a popup WM_INITMENUPOPUP and the responder's pick; a command
// picked (or an enabled command item of the bar itself) is posted as WM_COMMAND(command, 0).
// False when the window has no menu bar or the bar no item there.
bool OpenMenuBar(HWND window, int position);

// The MessageBeep calls so far, by type.
const std::vector<UINT>& Beeps();
void ClearBeeps();

}  // namespace qxwin
