// The window procedure of the standard control "ListBox", which the standard classes register,
// and the choice of an item as a person makes it.
#pragma once

#include "platform/win32/windows.h"

namespace qxwin {

LRESULT CALLBACK ListBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// As a person choosing the item with the mouse: the selection changes and the parent is told
// as the control's styles say. False when the control is not a list box or has no such item.
bool UserChooseListItem(HWND list, int index);

}  // namespace qxwin
