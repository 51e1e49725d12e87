// Painter frames: the MDI child frame in the host's MDI client that holds one painter window,
// filling it. The frame owns the menus loaded from the descriptor, keeps its accelerators,
// icon and the painter's command states, hands menu messages to the painter window and gives
// the default processing the painter window's own procedure leaves out. While the frame is the
// active MDI child its menu is on the host frame's bar. Closing the frame destroys it and the
// painter window with it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/host/painter_records.h"
#include "platform/win32/windows.h"

struct ContextRecord;

extern "C" {
// The painter window (its procedure the descriptor's, its id the painter window id), or null.
HWND QXSYS_CreatePainterWindow(ContextRecord* context, const PainterWindowDesc* desc);
// The menu of the frame that holds the painter window, or null.
HMENU QXSYS_GetPainterMenu(ContextRecord* context, HWND painterWindow);
// Nonzero when the window is the active painter frame of its MDI client or its painter window.
BOOL QXSYS_IsPainterActive(HWND window);
}

namespace qxsys {

inline constexpr char kPainterFrameClass[] = "qxpainterframe";
// "qxwork…": a window whose environment object the module looks for among a window's parents.
inline constexpr char kPainterWindowClass[] = "qxworkpainter";
// Sent to a painter window when its frame becomes the active one: wParam the status line's
// width, from which the painter lays out its status panes.
inline constexpr UINT kPainterRequestInitStatusBar = 0x40F;

struct PainterFrame {
    HWND painter = nullptr;
    HMENU menu = nullptr;           // owned
    HMENU shortcutsMenu = nullptr;  // owned
    HACCEL accelerators = nullptr;
    HICON icon = nullptr;
    std::map<UINT, DWORD> commandStates;  // command id -> state bits, as last set
    bool modified = false;                // a caller's painter reported a change (QXSYS_SetModified)
    struct Pane {
        int x = 0;
        int width = 0;
        std::string text;
    };
    // What the style bar shows while the frame is active.
    struct StyleBar {
        std::string text;
        bool textOn = false;
        LOGFONTA font{};
        COLORREF backColor = 0;
        COLORREF textColor = 0;
        std::map<int, LRESULT> values;  // border list -> the command of its chosen entry
    };
    StyleBar styleBar;
    HWND hostFrame = nullptr;
    HWND statusLine = nullptr;  // where the panes show while the frame is active
    int messageWidth = 0;
    std::vector<Pane> panes;
};

// Puts the frame's status panes on its status line (or takes them off for a frame without).
void ShowStatusPanes(const PainterFrame& frame);
// Puts the frame's style-bar state on the host's style bar.
void ShowStyleBar(const PainterFrame& frame);
// The bold, italic and underline commands are the style bar's toggles: a key that gives one
// presses the toggle, as a click on it does (nothing while the command is disabled).
bool IsStyleBarToggle(UINT command);
void PressStyleBarToggle(const PainterFrame& frame, UINT command);

// The frame record of a painter window or of its frame, or null.
PainterFrame* PainterFrameOf(HWND window);

}  // namespace qxsys
