/*
 * Turns an item of a list, tree or combo box into the input a person would give. For the mouse,
 * the control is asked for the label's rectangle and its middle becomes a screen point; if that
 * middle lies outside the client area, no input is sent and the answer is false. A label edit goes
 * by message first and then by keyboard, so it depends on the editor being open before the typing
 * starts.
 */
#include "platform/win32/common_control_actions.h"

#include "platform/win32/combo_box_control.h"
#include "platform/win32/control_support.h"

namespace qxwin {
namespace {

// Only the middle counts, and PtInRect leaves out the right and bottom edges. In a client area 100
// wide, a label from 80 to 118 has its middle at 99 and passes; one from 80 to 120 has it at 100
// and fails.
bool Shown(HWND control, const RECT& rect) {
    RECT client{};
    GetClientRect(control, &client);
    POINT middle{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    return PtInRect(&client, middle) != FALSE;
}

bool ListLabelPoint(HWND list, int index, POINT* screen) {
    // The message reads the wanted part from the left field, then overwrites the whole rectangle
    // with the answer.
    RECT label{LVIR_LABEL, 0, 0, 0};
    if (!SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&label)) ||
        !Shown(list, label))
        return false;
    *screen = ScreenPoint(list, (label.left + label.right) / 2, (label.top + label.bottom) / 2);
    return true;
}

bool TreeLabelPoint(HWND tree, HTREEITEM item, POINT* screen) {
    RECT label{};
    if (!TreeView_GetItemRect(tree, item, &label, TRUE) || !Shown(tree, label)) return false;
    *screen = ScreenPoint(tree, (label.left + label.right) / 2, (label.top + label.bottom) / 2);
    return true;
}

}  // namespace

bool ClickListItem(HWND list, int index, MouseButton button) {
    POINT at{};
    if (!ListLabelPoint(list, index, &at)) return false;
    Click(button, at);
    return true;
}

bool DoubleClickListItem(HWND list, int index) {
    POINT at{};
    if (!ListLabelPoint(list, index, &at)) return false;
    DoubleClick(MouseButton::Left, at);
    return true;
}

bool DragListItem(HWND list, int index, POINT to, MouseButton button) {
    POINT at{};
    if (!ListLabelPoint(list, index, &at)) return false;
    // The start is a screen point, so the destination must be one too; it is not checked against
    // the list.
    Drag(button, at, to);
    return true;
}

bool ChooseComboItem(HWND combo, int index) { return UserChooseComboItem(combo, index); }

bool ClickTreeItem(HWND tree, HTREEITEM item, MouseButton button) {
    POINT at{};
    if (!TreeLabelPoint(tree, item, &at)) return false;
    Click(button, at);
    return true;
}

bool DoubleClickTreeItem(HWND tree, HTREEITEM item) {
    POINT at{};
    if (!TreeLabelPoint(tree, item, &at)) return false;
    DoubleClick(MouseButton::Left, at);
    return true;
}

namespace {

// Types over the text of a label editor that was started (a nonzero answer) and ends it.
bool TypeLabel(LRESULT started, const std::string& text, bool accept) {
    // The typing calls name no window, so without an editor the keys would go elsewhere.
    if (started == 0) return false;
    TypeText(text);
    PressKey(accept ? VK_RETURN : VK_ESCAPE);
    return true;
}

}  // namespace

bool EditTreeLabel(HWND tree, HTREEITEM item, const std::string& text, bool accept) {
    return TypeLabel(SendMessageA(tree, TVM_EDITLABELA, 0, reinterpret_cast<LPARAM>(item)), text, accept);
}

bool EditListLabel(HWND list, int index, const std::string& text, bool accept) {
    return TypeLabel(SendMessageA(list, LVM_EDITLABELA, static_cast<WPARAM>(index), 0), text, accept);
}

}  // namespace qxwin
