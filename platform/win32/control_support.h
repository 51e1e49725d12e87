// What the standard controls share: their state object in the first window slot (made at
// WM_NCCREATE, freed at WM_NCDESTROY), the font, notifications to the parent, the list of
// items of list and combo boxes. Each control's window procedure is declared in its own header.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/win32/compact_text.h"
#include "platform/win32/windows.h"

namespace qxwin {

struct ControlState {
    virtual ~ControlState() = default;
    HFONT font = nullptr;
};

// The control's state when it is a State (null otherwise). A state of exactly that type, the
// usual answer, is told by its type alone; anything else is asked as a cast asks.
template <typename State>
State* StateOf(HWND control) {
    auto* state = reinterpret_cast<ControlState*>(GetWindowLongPtrA(control, 0));
    if (state == nullptr) return nullptr;
    if (typeid(*state) == typeid(State)) return static_cast<State*>(state);
    return dynamic_cast<State*>(state);
}

// The state's life and the messages every control answers alike (WM_SETFONT, WM_GETFONT);
// true when the message was one of those, with its answer.
template <typename State>
bool HandleCommonMessage(HWND control, UINT message, WPARAM wParam, LRESULT* answer);

void NotifyParent(HWND control, WORD code);
// WM_NOTIFY to the parent with the header filled in (the record begins with it); the parent's answer.
LRESULT SendNotify(HWND control, UINT code, NMHDR* header);
DWORD StyleOf(HWND control);
// True once a point of the client area lies farther from where a button was pressed than the
// system's drag distance (SM_CXDRAG, SM_CYDRAG): the press has become a drag.
bool PassedDragDistance(POINT pressedAt, LPARAM point);
CompactText& TextOf(HWND control);
int ItemHeight(HWND control);  // the height of a line of the control's font
int TextWidth(HWND control, const std::string& text);  // in the control's font
// Copies as much of the text as fits with its terminator; the characters copied.
int CopyTextOut(const std::string& text, LPSTR buffer, int capacity);
// One line of a list or tree: the text at x, on the highlight colour when highlighted.
void DrawTextRow(HDC dc, const RECT& row, int x, const std::string& text, bool highlighted);
// WM_PAINT of a control: the client area in the background's system colour, the control's
// font selected and transparent text, then what `draw` adds.
LRESULT PaintRows(HWND control, const std::function<void(HDC dc, const RECT& client)>& draw, int background = COLOR_WINDOW);
// WM_PAINT of a button, static or edit: the client area on the brush the parent answers `message`
// (WM_CTLCOLORBTN, WM_CTLCOLORSTATIC or WM_CTLCOLOREDIT) with, the button face's when it answers none; the
// control's font selected, transparent text in the button text colour (grayed while the control
// is disabled) unless the parent chose another; then what `draw` adds.
LRESULT PaintOnParentBrush(HWND control, UINT message,
                           const std::function<void(HDC dc, const RECT& client, HBRUSH background)>& draw);
// The record a control message's lParam points to.
template <typename Record>
Record* Arg(LPARAM lParam) {
    return reinterpret_cast<Record*>(lParam);
}
// Puts the image list in its slot (when `which` names one) and answers the one it replaces.
LRESULT SwapImageList(HWND control, HIMAGELIST* slots, WPARAM slotCount, WPARAM which, LPARAM images);
// Asks the parent to draw an owner-drawn control or item (WM_DRAWITEM) into `dc`, a device context
// of the control's own window, so that what the parent draws lands in the control's picture.
void SendDrawItem(HWND control, HDC dc, UINT type, UINT itemId, UINT state, ULONG_PTR data);

// The items of a list box or of a combo box's list.
class ItemList {
public:
    struct Item {
        std::string text;
        ULONG_PTR data = 0;
        bool selected = false;
    };

    int Count() const { return static_cast<int>(items_.size()); }
    bool Valid(WPARAM index) const { return static_cast<int>(index) >= 0 && static_cast<int>(index) < Count(); }
    Item& operator[](WPARAM index) { return items_[index]; }
    // At the index (-1: at the end), or in case-blind order; the index it got.
    int Insert(int index, const std::string& text, ULONG_PTR data);
    int InsertSorted(const std::string& text, ULONG_PTR data);
    void Erase(int index) { items_.erase(items_.begin() + index); }
    void Clear() { items_.clear(); }
    // A case-blind search from after the index (-1: from the start), wrapping around, by
    // prefix or whole text; LB_ERR when nothing matches.
    int Find(int after, const std::string& text, bool exact) const;
    // LB_GETTEXT and LB_GETTEXTLEN over the items; the answer or LB_ERR.
    LRESULT CopyText(WPARAM index, LPARAM buffer) const;
    LRESULT TextLength(WPARAM index) const;

private:
    std::vector<Item> items_;
};

template <typename State>
bool HandleCommonMessage(HWND control, UINT message, WPARAM wParam, LRESULT* answer) {
    switch (message) {
    case WM_NCCREATE:
        SetWindowLongPtrA(control, 0, reinterpret_cast<LONG_PTR>(static_cast<ControlState*>(new State)));
        return false;
    case WM_NCDESTROY:
        delete reinterpret_cast<ControlState*>(SetWindowLongPtrA(control, 0, 0));
        return false;
    case WM_SETFONT:
        if (State* state = StateOf<State>(control)) state->font = reinterpret_cast<HFONT>(wParam);
        *answer = 0;
        return true;
    case WM_GETFONT:
        *answer = StateOf<State>(control) != nullptr ? reinterpret_cast<LRESULT>(StateOf<State>(control)->font) : 0;
        return true;
    }
    return false;
}

}  // namespace qxwin
