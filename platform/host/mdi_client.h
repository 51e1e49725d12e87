// The frame's MDI client: the window painter frames are children of. It keeps which child is
// active: a new child becomes active, and when the active one goes the next child (in z-order)
// takes its place. It answers WM_MDIACTIVATE (sending WM_MDIACTIVATE to the child losing and
// the child gaining activation, wParam losing, lParam gaining), WM_MDIGETACTIVE and
// WM_MDIDESTROY. WM_MDISETMENU (wParam the frame menu) puts a menu on the frame's bar and
// answers the one it replaces; a null menu brings the frame's own bar back, as does the last
// child going, so the frame shows its own bar whenever no child has put one up.
#pragma once

#include "platform/win32/windows.h"

namespace qxhost {

inline constexpr char kMdiClientClass[] = "qxmdiclient";
inline constexpr int kMdiClientId = 0xCAC;

HWND CreateMdiClient(HWND frame);

}  // namespace qxhost
