// The window procedure of the standard control "ComboBox", which the standard classes register,
// and the choice of an item as a person makes it.
#pragma once

#include "platform/win32/windows.h"

namespace qxwin {

LRESULT CALLBACK ComboBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// As a person choosing the item with the mouse: the selection changes and the parent is told
// as the control's styles say. False when the control is not a list (or combo) box or has no such item.
bool UserChooseComboItem(HWND combo, int index);

}  // namespace qxwin
