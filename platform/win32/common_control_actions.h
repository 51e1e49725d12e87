// For the host and tests: a person using a list or tree view with the mouse, at the middle of
// an item's label as the control lays it out. False when the item is not shown in the window.
#pragma once

#include <string>

#include "platform/win32/synthetic_input.h"
#include "platform/win32/windows.h"

namespace qxwin {

bool ClickListItem(HWND list, int index, MouseButton button = MouseButton::Left);
bool DoubleClickListItem(HWND list, int index);
bool DragListItem(HWND list, int index, POINT to, MouseButton button = MouseButton::Left);
// Starts editing the item's label (LVM_EDITLABEL), types the text over it and presses Enter
// (accept) or Esc. False when the parent refused to start the edit.
bool EditListLabel(HWND list, int index, const std::string& text, bool accept);

// Picks the item of a combo box's list as a person does (CBN_SELCHANGE, CBN_SELENDOK, the list
// closing). False when the combo box has no such item.
bool ChooseComboItem(HWND combo, int index);

bool ClickTreeItem(HWND tree, HTREEITEM item, MouseButton button = MouseButton::Left);
bool DoubleClickTreeItem(HWND tree, HTREEITEM item);
// Starts editing the item's label (TVM_EDITLABEL), types the text over it and presses Enter
// (accept) or Esc. False when the parent refused to start the edit.
bool EditTreeLabel(HWND tree, HTREEITEM item, const std::string& text, bool accept);

}  // namespace qxwin
