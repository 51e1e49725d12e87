/*
 * Keeps what the style bar shows in each painter frame's own record and carries it to the bar's
 * controls. The setters write the record first and touch the bar only when that painter sits in
 * the active MDI child, so a value set for an inactive painter is kept rather than shown.
 * ShowStyleBar then replays a frame's whole record into its bar. Toggle presses run the other way:
 * the painter first refreshes its state, then the bar takes the press.
 */
#include "platform/qxsys/style_bar_services.h"

#include <string>

#include "platform/host/context_record.h"
#include "platform/host/style_bar.h"
#include "platform/qxsys/command_states.h"
#include "platform/qxsys/painter_frames.h"

namespace qxsys {

namespace {

HWND BarOf(const PainterFrame& frame) { return GetDlgItem(frame.hostFrame, qxhost::kStyleBarId); }

// The painter's parent is its MDI child and that child's parent is the MDI client, which answers
// WM_MDIGETACTIVE with the active child. A painter in any other child is therefore not active.
bool IsActive(const PainterFrame& frame) {
    if (frame.painter == nullptr) return false;
    HWND mdiChild = GetParent(frame.painter);
    return reinterpret_cast<HWND>(SendMessageA(GetParent(mdiChild), WM_MDIGETACTIVE, 0, 0)) == mdiChild;
}

// The frame's bar while the frame is active (what it keeps shows now), else null.
HWND ShownBar(const PainterFrame& frame) { return IsActive(frame) ? BarOf(frame) : nullptr; }

// Entries are matched by their item data, not by their text or position, and the first match wins.
// Without a match chosen stays -1, which CB_SETCURSEL takes as clearing the selection.
void ShowValue(HWND bar, int item, LRESULT value) {
    HWND list = GetDlgItem(bar, item);
    int count = static_cast<int>(SendMessageA(list, CB_GETCOUNT, 0, 0));
    int chosen = -1;
    for (int i = 0; i < count && chosen < 0; ++i)
        if (SendMessageA(list, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == value) chosen = i;
    SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
}

// A box that shows the text already is left as it is, so typing in it keeps its caret when the
// painter gives back the text that the typing made.
void ShowText(HWND bar, const PainterFrame::StyleBar& state) {
    HWND box = GetDlgItem(bar, qxhost::kStyleBarText);
    // The extra character is room for the terminating null that GetWindowTextA writes; the resize
    // then cuts to the length copied. For "Arial" the buffer is 6 long and ends up 5, so the
    // comparison with the kept text is exact.
    std::string shown(static_cast<size_t>(GetWindowTextLengthA(box)) + 1, '\0');
    shown.resize(static_cast<size_t>(GetWindowTextA(box, shown.data(), static_cast<int>(shown.size()))));
    if (shown != state.text) SetWindowTextA(box, state.text.c_str());
    EnableWindow(box, state.textOn);
}

}  // namespace

void ShowStyleBar(const PainterFrame& frame) {
    HWND bar = BarOf(frame);
    if (bar == nullptr) return;
    const PainterFrame::StyleBar& state = frame.styleBar;
    qxhost::SetStyleBarFilling(bar, true);  // another frame's state arriving is no person's action
    ShowText(bar, state);
    qxhost::ShowStyleBarFont(bar, state.font);
    qxhost::SetStyleBarButtonColor(bar, qxhost::kStyleBarBackColor, state.backColor);
    qxhost::SetStyleBarButtonColor(bar, qxhost::kStyleBarTextColor, state.textColor);
    // A border value this frame never set is passed as -1, so the choice left by the previous
    // frame does not stay in the list.
    for (int item : {qxhost::kStyleBarBorders, qxhost::kStyleBarFormBorders}) {
        auto value = state.values.find(item);
        ShowValue(bar, item, value != state.values.end() ? value->second : -1);
    }
    // The filling mark must be taken off again, so a return added between the two calls would
    // leave the bar marked as being filled.
    qxhost::SetStyleBarFilling(bar, false);
}

bool IsStyleBarToggle(UINT command) {
    return command == qxhost::kStyleBarBold || command == qxhost::kStyleBarItalic || command == qxhost::kStyleBarUnderline;
}

// The painter brings the bar up to date with its selection first (it does so when its menu is
// about to show), so the toggle turns what the selection has.
void PressStyleBarToggle(const PainterFrame& frame, UINT command) {
    HWND bar = ShownBar(frame);
    auto state = frame.commandStates.find(command);
    // A command with no recorded state counts as enabled; only a recorded state with the disabled
    // bit stops the press.
    if (bar == nullptr || (state != frame.commandStates.end() && (state->second & kCommandDisabled) != 0)) return;
    // SendMessageA returns only after the painter has handled the message, so the refresh is
    // complete before the press below.
    if (frame.menu != nullptr) SendMessageA(frame.painter, WM_INITMENU, reinterpret_cast<WPARAM>(frame.menu), 0);
    qxhost::PressStyleBarToggle(bar, static_cast<int>(command));
}

}  // namespace qxsys

using qxsys::PainterFrame;

void QXSYS_SetStyleBarText(ContextRecord*, HWND painterWindow, LPCSTR text, BOOL enable) {
    PainterFrame* frame = qxsys::PainterFrameOf(painterWindow);
    if (frame == nullptr) return;
    // Null text is kept as the empty string, so the later comparison and SetWindowTextA have a
    // string to work on.
    frame->styleBar.text = text != nullptr ? text : "";
    frame->styleBar.textOn = enable != FALSE;
    if (HWND bar = qxsys::ShownBar(*frame)) qxsys::ShowText(bar, frame->styleBar);
}

// Answered from the record, so it holds for an inactive painter too; a window without a frame
// gives FALSE.
BOOL QXSYS_IsStyleBarTextOn(ContextRecord*, HWND painterWindow) {
    PainterFrame* frame = qxsys::PainterFrameOf(painterWindow);
    return frame != nullptr && frame->styleBar.textOn;
}

HWND QXSYS_GetStyleBarItemWindow(ContextRecord*, HWND painterWindow, int item) {
    PainterFrame* frame = qxsys::PainterFrameOf(painterWindow);
    // The box is looked up whether or not the painter is active, so the window returned may be
    // showing another frame's text.
    if (frame == nullptr || item != qxhost::kStyleBarText) return nullptr;
    return GetDlgItem(qxsys::BarOf(*frame), item);
}

void QXSYS_ActivateStyleBarText(ContextRecord*, HWND painterWindow) {
    PainterFrame* frame = qxsys::PainterFrameOf(painterWindow);
    // When the text is off or the painter is inactive, the focus stays where it is.
    HWND bar = frame != nullptr && frame->styleBar.textOn ? qxsys::ShownBar(*frame) : nullptr;
    if (bar != nullptr) SetFocus(GetDlgItem(bar, qxhost::kStyleBarText));
}

BOOL QXSYS_GetStyleBarFont(ContextRecord*, HWND painterWindow, LOGFONTA* font) {
    PainterFrame* frame = qxsys::PainterFrameOf(painterWindow);
    // On FALSE the caller's font is left unwritten.
    if (frame == nullptr || font == nullptr) return FALSE;
    *font = frame->styleBar.font;
    return TRUE;
}

void QXSYS_SetStyleBarFont(ContextRecord*, HWND painterWindow, const LOGFONTA* font) {
    PainterFrame* frame = qxsys::PainterFrameOf(painterWindow);
    if (frame == nullptr || font == nullptr) return;
    frame->styleBar.font = *font;
    if (HWND bar = qxsys::ShownBar(*frame)) qxhost::ShowStyleBarFont(bar, *font);
}

void QXSYS_SetStyleBarColor(ContextRecord*, HWND painterWindow, int item, COLORREF colour) {
    PainterFrame* frame = qxsys::PainterFrameOf(painterWindow);
    // Other items are refused before the record is touched; otherwise the choice below would store
    // them as the text colour.
    if (frame == nullptr || (item != qxhost::kStyleBarBackColor && item != qxhost::kStyleBarTextColor)) return;
    (item == qxhost::kStyleBarBackColor ? frame->styleBar.backColor : frame->styleBar.textColor) = colour;
    if (HWND bar = qxsys::ShownBar(*frame)) qxhost::SetStyleBarButtonColor(bar, item, colour);
}

void QXSYS_SetStyleBarValue(ContextRecord*, HWND painterWindow, int item, LRESULT value) {
    PainterFrame* frame = qxsys::PainterFrameOf(painterWindow);
    // This check keeps other item numbers out of the map, where the assignment below would create
    // an entry for them.
    if (frame == nullptr || (item != qxhost::kStyleBarBorders && item != qxhost::kStyleBarFormBorders)) return;
    frame->styleBar.values[item] = value;
    if (HWND bar = qxsys::ShownBar(*frame)) qxsys::ShowValue(bar, item, value);
}
