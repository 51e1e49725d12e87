// What the parts of the window manager ask of each other.
#pragma once

#include <vector>

#include "platform/win32/window_table.h"

namespace qxwin {

// The bands of a window's non-client area, from the outside in.
struct NonClientLayout {
    RECT inside;         // within the border or frame
    RECT caption;
    RECT menuBar;
    RECT verticalBar;
    RECT horizontalBar;
    RECT client;
};

// The caption's buttons, laid out from its right end: Close with the system menu, then Maximize
// and Minimize when the style has their boxes; textEnd is where the caption's text must end.
enum class CaptionButton { Close, Maximize, Minimize };
struct CaptionButtonPlace {
    CaptionButton kind;
    RECT box;
};
std::vector<CaptionButtonPlace> LayOutCaptionButtons(DWORD style, const RECT& caption, LONG* textEnd);

// The non-client model: the bands of a window rectangle for these styles.
NonClientLayout LayOutNonClient(const RECT& window, DWORD style, DWORD exStyle, bool menuBar);
// The client rectangle of a window rectangle for these styles.
RECT ClientAreaOf(const RECT& windowRect, DWORD style, DWORD exStyle, bool menuBar);
bool HasMenuBar(const Window& window);
// The WM_NCHITTEST answer of the non-client model for a screen point.
LRESULT NonClientHitTest(HWND handle, POINT screen);
// The client area's origin in screen coordinates.
POINT ClientOrigin(HWND handle);
// The window's rectangle in screen coordinates.
RECT ScreenRectOf(HWND handle);
// WM_SIZE with the client size (and the kind: restored, minimized, maximized) and WM_MOVE
// with the client origin in the parent's client coordinates.
void SendClientSize(HWND handle);
void SendClientMove(HWND handle);
// WM_GETMINMAXINFO for a top-level window: the track sizes the window must keep to.
MINMAXINFO QueryMinMaxInfo(HWND handle);

// Called when a window is about to go: focus, capture, activation, timers, queued messages
// and properties let go of it.
void ForgetFocusAndCapture(HWND handle);
void ForgetActivation(HWND handle);
void KillWindowTimers(HWND handle);
void DropQueuedMessages(HWND handle);
void ReleaseProperties(Window& window);

// The next due timer as a WM_TIMER message, if any (and makes it due one period later).
bool TakeDueTimer(HWND filter, UINT first, UINT last, bool remove, MSG* message);
// The next window that needs painting, as a WM_PAINT message, if any.
bool TakePaintMessage(HWND filter, UINT first, UINT last, MSG* message);
bool NextTimerDue(DWORD* due);

// Mouse activation and the default WM_ACTIVATE focus move, shared with the input layer.
void ActivateTopLevel(HWND handle, WORD how);
// The part of the window that needs painting, with every rectangle added to it merged in.
const Region& UpdateOf(Window& window);
// Drops what was added to the window's update and not merged yet (the update is being emptied).
void ForgetUnmergedUpdate(HWND handle);
// Nothing of the window needs painting any more (it is painted, or it goes).
void EmptyUpdate(Window& window);
// Marks the window and its visible descendants as needing a full repaint, frames included.
void InvalidateTree(HWND handle);
// What a top-level window leaves uncovered when it goes from a place (screen coordinates): the
// part of each visible top-level window under that place, frames and descendants included.
void InvalidateUncovered(const RECT& place);
// WM_NCPAINT when the window's non-client area needs painting.
void PaintPendingFrame(HWND handle);
// The window's non-client area is to be painted at the next paint.
void MarkFramePending(Window& window);
// Paints the pending frame and erases the pending background at once, without WM_PAINT.
void EraseNow(HWND handle);
// The deepest visible window under a screen point whose ancestors are all enabled; a disabled
// child hands the point to its parent, a disabled top-level window takes nothing.
HWND DeepestWindowAt(POINT screen);
// Input state kept for the input layer: pressed keys and buttons, and the cursor position
// (kept inside the ClipCursor rectangle) without the mouse move a program's SetCursorPos gives.
void SetKeyPressed(UINT key, bool pressed);
void PlaceCursor(POINT screen);
// A mouse move left by SetCursorPos, taken by the queue as input; false when there is none.
bool TakeMouseMoveRequest();
// Routes a mouse event at the cursor as Windows does (hit test, WM_SETCURSOR, activation on a
// press, double clicks) and fills the message to deliver; false when no window takes it.
bool RouteMouseEvent(UINT clientMessage, WPARAM extra, MSG* message);

// Back to the state of a fresh run, once every window is gone.
void ResetTimers();
void ResetMessageQueue();
void ResetInputState();
void ForgetLastPress();

}  // namespace qxwin
