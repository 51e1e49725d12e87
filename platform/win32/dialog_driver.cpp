/*
 * Plays the user of a dialog: it finds controls by id and sends them the messages that typing,
 * clicking and choosing would cause, so that the dialog's own handlers run. Actions are sent and
 * take effect before the call returns, while Pump handles what they left in the queue. Text,
 * IsChecked and Ended read back the outcome.
 */
#include "platform/win32/combo_box_control.h"
#include "platform/win32/common_controls.h"
#include "platform/win32/control_support.h"
#include "platform/win32/dialog_manager.h"
#include "platform/win32/list_box_control.h"
#include "platform/win32/message_pump.h"

namespace qxwin {
namespace {

bool IsOfClass(HWND window, const char* className) {
    // Longer class names are cut to 15 characters, which is enough for those compared here;
    // SysListView32 has 13.
    char name[16] = "";
    GetClassNameA(window, name, sizeof name);
    return lstrcmpiA(name, className) == 0;
}

// A combo box is typed into through its edit child.
HWND TypingTarget(HWND item) {
    HWND child = GetWindow(item, GW_CHILD);
    return IsOfClass(item, "ComboBox") && child != nullptr ? child : item;
}

// A list view's item is chosen with a click on its middle, brought into view first.
void ClickListViewItem(HWND list, int index) {
    SendMessageA(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), FALSE);
    // LVM_GETITEMRECT reads from `left` which part of the item is wanted, then overwrites the
    // whole rectangle.
    RECT bounds{LVIR_BOUNDS, 0, 0, 0};
    if (!SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&bounds))) return;
    const LPARAM middle = MAKELPARAM((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
    SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, middle);
    SendMessageA(list, WM_LBUTTONUP, 0, middle);
}

void PressKey(HWND dialog, UINT key) {
    HWND focus = GetFocus();
    // The focus control gets the key if it is inside the dialog, because it may claim it through
    // WM_GETDLGCODE.
    MSG message{focus != nullptr && IsChild(dialog, focus) ? focus : dialog, WM_KEYDOWN, key, 0, GetTickCount(), {}};
    IsDialogMessageA(dialog, &message);
}

}  // namespace

HWND DialogDriver::Item(int id) const { return GetDlgItem(dialog_, id); }

std::string DialogDriver::Text(int id) const {
    HWND item = Item(id);
    // The extra byte is for the terminator, and the resize after the copy removes it again.
    std::string text(static_cast<size_t>(GetWindowTextLengthA(item)) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowTextA(item, text.data(), static_cast<int>(text.size()))));
    return text;
}

void DialogDriver::Type(int id, const std::string& text) {
    HWND target = TypingTarget(Item(id));
    SetFocus(target);
    // Selecting everything first makes the new text replace the old; an empty text clears the
    // field.
    SendMessageA(target, EM_SETSEL, 0, -1);
    SendMessageA(target, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

void DialogDriver::Click(int id) { SendMessageA(Item(id), BM_CLICK, 0, 0); }

void DialogDriver::Check(int id, bool checked) {
    // Clicks only on a difference, since a click would toggle a box that is already right.
    if (IsChecked(id) != checked) Click(id);
}

bool DialogDriver::IsChecked(int id) const { return IsDlgButtonChecked(dialog_, id) == BST_CHECKED; }

void DialogDriver::Select(int id, int index) {
    HWND item = Item(id);
    if (IsOfClass(item, "ListBox")) UserChooseListItem(item, index);
    else if (IsOfClass(item, "ComboBox")) UserChooseComboItem(item, index);
    else if (IsOfClass(item, WC_LISTVIEWA)) ClickListViewItem(item, index);
}

void DialogDriver::PressEnter() { PressKey(dialog_, VK_RETURN); }
void DialogDriver::PressEscape() { PressKey(dialog_, VK_ESCAPE); }

bool DialogDriver::Ended() const {
    DialogState* state = DialogStateOf(dialog_);
    // No state means that the window has been destroyed, which counts as ended.
    return state == nullptr || state->ended;
}

bool DialogDriver::Pump() {
    Responder* responder = InstalledResponder();
    // Answers whether the messages settled within the step limit, which is 10000 when no responder
    // is installed.
    return qxwin::Pump(responder != nullptr ? responder->StepLimit() : 10000).settled;
}

}  // namespace qxwin
