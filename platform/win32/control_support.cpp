/*
 * Shared groundwork for the window procedures of the controls: reporting to the parent, painting,
 * and keeping a list of items. Reports are sent, not posted, so the parent's handler has finished
 * when the helper returns. The two paint helpers own the whole paint cycle and call the given
 * function in the middle, with the control's font selected and a transparent text background.
 */
#include "platform/win32/control_support.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/win32/crt_strings.h"
#include "platform/win32/device_context.h"
#include "platform/win32/dialog_manager.h"
#include "platform/win32/window_internals.h"

namespace qxwin {

void NotifyParent(HWND control, WORD code) {
    HWND parent = GetParent(control);
    if (parent == nullptr) return;
    SendMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code), reinterpret_cast<LPARAM>(control));
}

// The parent gets only the header's address, so a caller with a larger record passes the NMHDR at
// its start. The parent's answer is returned, or 0 without a parent.
LRESULT SendNotify(HWND control, UINT code, NMHDR* header) {
    *header = NMHDR{control, static_cast<UINT_PTR>(GetDlgCtrlID(control)), code};
    HWND parent = GetParent(control);
    return parent == nullptr ? 0 : SendMessageA(parent, WM_NOTIFY, header->idFrom, reinterpret_cast<LPARAM>(header));
}

bool PassedDragDistance(POINT pressedAt, LPARAM point) {
    // Either axis is enough, but the distance must be exceeded: with a limit of 4, a move of 4 is
    // still a click and 5 is a drag. Both points must be in the same coordinates.
    return std::abs(GET_X_LPARAM(point) - pressedAt.x) > GetSystemMetrics(SM_CXDRAG) ||
           std::abs(GET_Y_LPARAM(point) - pressedAt.y) > GetSystemMetrics(SM_CYDRAG);
}

DWORD StyleOf(HWND control) { return static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE)); }

// Refers to the window's own text, not a copy, so the control must exist and the reference must
// not outlive it.
CompactText& TextOf(HWND control) { return LookUp(control)->text; }

int ItemHeight(HWND control) {
    return DialogBaseUnitsOf(reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0))).cy;
}

int TextWidth(HWND control, const std::string& text) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(control, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    // The font goes back out before the context is deleted, since it belongs to the control.
    SelectObject(dc, previous);
    DeleteDC(dc);
    return size.cx;
}

int CopyTextOut(const std::string& text, LPSTR buffer, int capacity) {
    if (buffer == nullptr || capacity <= 0) return 0;
    // One place is kept for the NUL: "hello" with a capacity of 4 gives "hel" and the answer 3.
    int copied = std::min(static_cast<int>(text.size()), capacity - 1);
    std::memcpy(buffer, text.data(), static_cast<size_t>(copied));
    buffer[copied] = '\0';
    return copied;
}

void DrawTextRow(HDC dc, const RECT& row, int x, const std::string& text, bool highlighted) {
    // Other rows are not filled, so the caller must have painted the background already.
    if (highlighted) FillRect(dc, &row, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    TextOutA(dc, x, row.top, text.c_str(), static_cast<int>(text.size()));
}

LRESULT PaintRows(HWND control, const std::function<void(HDC dc, const RECT& client)>& draw, int background) {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(control, &paint);
    RECT client{};
    GetClientRect(control, &client);
    FillRect(dc, &client, GetSysColorBrush(background));
    HGDIOBJ previousFont = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(control, WM_GETFONT, 0, 0)));
    SetBkMode(dc, TRANSPARENT);
    draw(dc, client);
    SelectObject(dc, previousFont);
    EndPaint(control, &paint);
    return 0;
}

LRESULT PaintOnParentBrush(HWND control, UINT message,
                           const std::function<void(HDC dc, const RECT& client, HBRUSH background)>& draw) {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(control, &paint);
    RECT client{};
    GetClientRect(control, &client);
    HGDIOBJ previousFont = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(control, WM_GETFONT, 0, 0)));
    SetBkMode(dc, TRANSPARENT);
    // Set before the parent is asked, so that its handler can replace the colour through the same
    // context.
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    HWND parent = GetParent(control);
    auto brush = reinterpret_cast<HBRUSH>(
        parent != nullptr ? SendMessageA(parent, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)) : 0);
    if (brush == nullptr) brush = GetSysColorBrush(COLOR_BTNFACE);
    // Comes after the parent's answer, so a disabled control is grey whatever colour the parent
    // chose.
    if (!IsWindowEnabled(control)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    FillRect(dc, &client, brush);
    draw(dc, client, brush);
    SelectObject(dc, previousFont);
    EndPaint(control, &paint);
    return 0;
}

LRESULT SwapImageList(HWND control, HIMAGELIST* slots, WPARAM slotCount, WPARAM which, LPARAM images) {
    // The index is unsigned, so this one test also turns away negative values. The replaced list
    // is handed back, not destroyed.
    if (which >= slotCount) return 0;
    HIMAGELIST previous = slots[which];
    slots[which] = reinterpret_cast<HIMAGELIST>(images);
    InvalidateRect(control, nullptr, TRUE);
    return reinterpret_cast<LRESULT>(previous);
}

void SendDrawItem(HWND control, HDC dc, UINT type, UINT itemId, UINT state, ULONG_PTR data) {
    DRAWITEMSTRUCT draw{type, static_cast<UINT>(GetDlgCtrlID(control)), itemId, ODA_DRAWENTIRE, state, control, dc, {},
                        data};
    // The item is the whole client area, so this suits controls that draw a single item.
    GetClientRect(control, &draw.rcItem);
    if (!IsWindowEnabled(control)) draw.itemState |= ODS_DISABLED;
    if (GetFocus() == control) draw.itemState |= ODS_FOCUS;
    SendMessageA(GetParent(control), WM_DRAWITEM, draw.CtlID, reinterpret_cast<LPARAM>(&draw));
}

int ItemList::Insert(int index, const std::string& text, ULONG_PTR data) {
    // An index out of range appends: with three items, -1 gives 3, and the caller learns the real
    // place from the result.
    if (index < 0 || index > Count()) index = Count();
    items_.insert(items_.begin() + index, Item{text, data, false});
    return index;
}

int ItemList::InsertSorted(const std::string& text, ULONG_PTR data) {
    int index = 0;
    while (index < Count() && _stricmp(items_[index].text.c_str(), text.c_str()) <= 0) ++index;
    return Insert(index, text, data);
}

int ItemList::Find(int after, const std::string& text, bool exact) const {
    int count = Count();
    // The search starts after the given item, wraps round and tries that item last: with four
    // items and after 2, the order is 3, 0, 1, 2. An index out of range starts from 0, and an
    // empty list skips the loop, so the remainder never divides by zero.
    int start = after < 0 || after >= count ? -1 : after;
    for (int step = 1; step <= count; ++step) {
        int index = (start + step) % count;
        const std::string& candidate = items_[index].text;
        bool matches = exact ? _stricmp(candidate.c_str(), text.c_str()) == 0
                             : _strnicmp(candidate.c_str(), text.c_str(), text.size()) == 0;
        if (matches) return index;
    }
    return LB_ERR;
}

LRESULT ItemList::CopyText(WPARAM index, LPARAM buffer) const {
    if (!Valid(index) || buffer == 0) return LB_ERR;
    const std::string& text = items_[index].text;
    // No capacity is passed, so the buffer must hold TextLength plus one for the NUL.
    std::memcpy(reinterpret_cast<char*>(buffer), text.c_str(), text.size() + 1);
    return static_cast<LRESULT>(text.size());
}

LRESULT ItemList::TextLength(WPARAM index) const {
    return Valid(index) ? static_cast<LRESULT>(items_[index].text.size()) : LB_ERR;
}

}  // namespace qxwin
