// The host's frame window: a menu bar, the MDI client that holds the painter frames and the
// status line below it. The frame hands the commands it does not take itself to the active
// painter frame, answers the painters' requests below, and closing it destroys everything
// inside. A painter window is the first child of its painter frame. Closing the frame (Exit, or
// WM_CLOSE) first closes every painter that agrees, and stops at the first that refuses.
#pragma once

#include "platform/host/host_commands.h"
#include "platform/win32/windows.h"

namespace qxhost {

inline constexpr char kFrameClass[] = "qxhostframe";
inline constexpr char kStatusLineClass[] = "qxstatusline";
inline constexpr int kStatusLineId = 0xCAD;
inline constexpr int kStatusLineHeight = 20;

inline constexpr WORD kWindowPainterKind = 1013;
inline constexpr WORD kWindowPainterWindowId = 1037;

// Requests painters send the frame, and what the frame sends every painter window.
inline constexpr UINT kRequestFindPainterFrame = 0x40D;  // wParam: a painter window id -> its frame, or 0
inline constexpr UINT kRequestGlobalsChanged = 0x430;    // passed on to every painter window
inline constexpr UINT kRequestRelayToBus = 0x439;        // passed on to every painter window
inline constexpr UINT kRequestSaveBefore = 0x43A;        // Save All asks each painter window to save
// A painter asks the frame to open a painter for the context record's request (wParam
// kOpenContextRequest): a copy of the request goes to the painter of its entry kind; the answer
// is that painter's frame, or 0 when none was opened (no request, an entry kind without a
// painter, or the painter refused).
inline constexpr UINT kRequestOpenPainter = 0x409;
inline constexpr WPARAM kOpenContextRequest = 3;
// Exit asks each painter window whether it may close (lParam: where it stores the context
// record): 1 yes, 0 the user cancelled. A painter that said yes is then sent WM_CLOSE with
// kCloseUnasked as wParam, which closes it without asking again.
inline constexpr UINT kRequestMayClose = 0x447;
inline constexpr WPARAM kCloseUnasked = 1;

// The host's own accelerator table, kept as this property of its frame window (none: no table);
// keys are offered to it after the active painter frame's.
inline constexpr char kHostAcceleratorsProperty[] = "qxhostaccelerators";

struct HostWindows {
    HWND frame = nullptr;
    HWND mdiClient = nullptr;
    HWND statusLine = nullptr;
};

// The frame at its default size, shown, with its menu bar, MDI client and status line; all
// null when any of them cannot be made.
HostWindows CreateHostFrame(LPCSTR title);

}  // namespace qxhost
