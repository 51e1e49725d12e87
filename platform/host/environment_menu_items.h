// The environment's own items in a painter's menu, put there when the painter's frame takes the
// menu: a "Code &Assistants" menu (Add, Remove) for the painters of windows, user objects and the
// application, whose painter carries the commands out on its object's code assistants, and
// "St&yle..." in the Design menu of a visual user object's painter, which the host carries out
// with the module's style dialog on that painter, and "User &Events..." in the Design menu of
// each of those painters, carried out with the module's user event dialog on the painted object.
#pragma once

#include "platform/host/host_commands.h"
#include "platform/win32/windows.h"

namespace qxhost {


// The painter window ids of the painters that get the items.
inline constexpr WORD kVisualUserObjectPainterId = 1036;

void AddEnvironmentItems(HMENU menu, WORD painterWindowId);

// Style... on the painter window: the module's style dialog (template 6155, PU_MainStyleProc)
// with the painter as its parameter; false when the window is no visual user object's painter
// or the module has no such dialog.
bool RunUserObjectStyle(HMODULE module, HWND painterWindow);

// User Events... on the painter window: the module's user event dialog on the painted object
// (PU_EventEditPaintedClass); false when the module has no such dialog or the window is no
// controls painter's.
bool RunUserEvents(HMODULE module, HWND painterWindow);

}  // namespace qxhost
