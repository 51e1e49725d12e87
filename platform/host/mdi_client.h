// The frame's MDI client: the window painter frames are children of. It keeps which child is
// active: a new child becomes active, and when the active one goes the next child (in z-order)
// takes its place. It answers WM_MDIACTIVATE (sending WM_MDIACTIVATE to the child losing and
// the child gaining activation, wParam losing, lParam gaining), WM_MDIGETACTIVE and
// WM_MDIDESTROY. WM_MDISETMENU (wParam the frame menu) puts a menu on the frame's bar and
// answers the one it replaces; a null menu brings the frame's own bar back, as does the last
// child going, so the frame shows its own bar whenever no child has put one up. The Window menu
// (given at creation, or by WM_MDISETMENU's lParam) lists the children, numbered in z-order with
// the active one checked; the list follows every child's coming and going, and WM_MDIREFRESHMENU
// rebuilds it (after a caption changed) and answers the frame's menu.
#pragma once

#include "platform/win32/windows.h"

namespace qxhost {

inline constexpr char kMdiClientClass[] = "qxmdiclient";
inline constexpr int kMdiClientId = 0xCAC;

// The commands of the Window menu's list: the first for the first child in z-order.
inline constexpr UINT kFirstFrameCommand = 0xFF00;

HWND CreateMdiClient(HWND frame, HMENU windowMenu);
// Activates the child a Window menu command names; false for any other command.
bool ActivateListedFrame(HWND client, UINT command);

}  // namespace qxhost
