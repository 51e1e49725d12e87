// The item functions of dialogs, the dialog units and the keyboard interface.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/win32/controls.h"
#include "platform/win32/dialog_manager.h"

namespace {

// Hidden and disabled items are passed over, because they cannot take the focus.
bool IsTabStop(HWND item) {
    DWORD style = static_cast<DWORD>(GetWindowLongA(item, GWL_STYLE));
    return (style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

// The direct children in sibling order, which is also the order Tab follows.
std::vector<HWND> Items(HWND dialog) {
    std::vector<HWND> items;
    for (HWND item = GetWindow(dialog, GW_CHILD); item != nullptr; item = GetWindow(item, GW_HWNDNEXT))
        items.push_back(item);
    return items;
}

// The next (or previous) item after the control that passes the test, wrapping around.
template <typename Test>
HWND NextItem(HWND dialog, HWND control, BOOL previous, Test test) {
    std::vector<HWND> items = Items(dialog);
    if (items.empty()) return nullptr;
    size_t count = items.size();
    // With no control, or one that is not a direct child, the search starts from the last item, so
    // that the first step forward lands on item 0. Going backwards without a control starts at
    // item 0 instead, and the first step lands on the last.
    size_t start = count - 1;
    for (size_t i = 0; i < count; ++i)
        if (items[i] == control) start = i;
    if (control == nullptr && previous) start = 0;
    // Runs to `count` inclusive, so the starting item is tested last and is the answer when no
    // other passes.
    for (size_t step = 1; step <= count; ++step) {
        // Adding `count` keeps the unsigned sum from going below zero: of four items, one step
        // back from 0 is (0 + 4 - 1) % 4 = 3.
        size_t index = previous ? (start + count - step % count) % count : (start + step) % count;
        if (test(items[index])) return items[index];
    }
    return nullptr;
}

bool IsAutoRadio(HWND item) {
    return (GetWindowLongA(item, GWL_STYLE) & BS_TYPEMASK) == BS_AUTORADIOBUTTON ||
           (GetWindowLongA(item, GWL_STYLE) & BS_TYPEMASK) == BS_RADIOBUTTON;
}

void ClickDefault(HWND dialog) {
    LRESULT defId = SendMessageA(dialog, DM_GETDEFID, 0, 0);
    // Without a default id from the dialog, Enter means IDOK.
    int id = HIWORD(defId) == DC_HASDEFID ? LOWORD(defId) : IDOK;
    HWND button = GetDlgItem(dialog, id);
    // A disabled button blocks the command. A missing one does not: the dialog still gets the id,
    // with a null control handle.
    if (button != nullptr && !IsWindowEnabled(button)) return;
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

void Cancel(HWND dialog) {
    HWND button = GetDlgItem(dialog, IDCANCEL);
    if (button != nullptr && !IsWindowEnabled(button)) return;
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

}  // namespace

UINT WINAPI GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int capacity) {
    HWND item = GetDlgItem(dialog, id);
    if (item == nullptr) {
        // The buffer is ended even when the item is missing, so the caller can read it without
        // looking at the answer.
        if (buffer != nullptr && capacity > 0) *buffer = '\0';
        return 0;
    }
    return static_cast<UINT>(GetWindowTextA(item, buffer, capacity));
}

BOOL WINAPI SetDlgItemTextA(HWND dialog, int id, LPCSTR text) {
    HWND item = GetDlgItem(dialog, id);
    return item != nullptr && SetWindowTextA(item, text);
}

// Leading and trailing blanks are allowed; anything else that is not a number fails.
UINT WINAPI GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
    // Cleared first, so that each early return reports failure; a plain 0 from the function could
    // also be a real value.
    if (translated != nullptr) *translated = FALSE;
    char text[64];
    if (GetDlgItemTextA(dialog, id, text, sizeof text) == 0) return 0;
    char* end = nullptr;
    long long value = isSigned ? std::strtoll(text, &end, 10) : static_cast<long long>(std::strtoull(text, &end, 10));
    // strtoull accepts a minus sign and wraps the number round, so unsigned input is searched for
    // one. `end` still at the start means no digits were read.
    if (end == text || (!isSigned && std::string(text).find('-') != std::string::npos)) return 0;
    while (*end == ' ') ++end;
    // The range is tested in 64 bits before narrowing: 4294967295 passes as unsigned and fails as
    // signed. An unsigned number too large for long long turns negative in the cast above and is
    // refused here.
    bool fits = isSigned ? value >= INT32_MIN && value <= INT32_MAX : value >= 0 && value <= UINT32_MAX;
    if (*end != '\0' || !fits) return 0;
    if (translated != nullptr) *translated = TRUE;
    return static_cast<UINT>(value);
}

BOOL WINAPI SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    // The same bits read two ways: 0xFFFFFFFF is written as -1 when signed and as 4294967295
    // otherwise.
    std::string text = isSigned ? std::to_string(static_cast<int>(value)) : std::to_string(value);
    return SetDlgItemTextA(dialog, id, text.c_str());
}

BOOL WINAPI CheckDlgButton(HWND dialog, int id, UINT check) {
    HWND item = GetDlgItem(dialog, id);
    if (item == nullptr) return FALSE;
    SendMessageA(item, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT WINAPI IsDlgButtonChecked(HWND dialog, int id) {
    HWND item = GetDlgItem(dialog, id);
    // A missing item answers 0, the same as an unchecked button.
    return item == nullptr ? 0 : static_cast<UINT>(SendMessageA(item, BM_GETCHECK, 0, 0));
}

BOOL WINAPI CheckRadioButton(HWND dialog, int first, int last, int check) {
    // Ids in the range without a control are skipped by CheckDlgButton, so gaps do no harm. If
    // `check` is outside the range, all the buttons end up unchecked.
    for (int id = first; id <= last; ++id) CheckDlgButton(dialog, id, id == check ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

LRESULT WINAPI SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND item = GetDlgItem(dialog, id);
    return item == nullptr ? 0 : SendMessageA(item, message, wParam, lParam);
}

HWND WINAPI GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    return NextItem(dialog, control, previous, IsTabStop);
}

HWND WINAPI GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    return NextItem(dialog, control, previous, IsAutoRadio);
}

BOOL WINAPI MapDialogRect(HWND dialog, LPRECT rect) {
    qxwin::DialogState* state = qxwin::DialogStateOf(dialog);
    if (state == nullptr || rect == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // Four horizontal units make one average character width and eight vertical units its height:
    // with a base of 8 by 16, the point (10, 10) becomes (20, 20).
    SIZE units = state->baseUnits;
    *rect = RECT{MulDiv(rect->left, units.cx, 4), MulDiv(rect->top, units.cy, 8), MulDiv(rect->right, units.cx, 4),
                 MulDiv(rect->bottom, units.cy, 8)};
    return TRUE;
}

LONG WINAPI GetDialogBaseUnits() {
    // Null asks for the units of the system font; a dialog with a font of its own has others,
    // which MapDialogRect uses.
    SIZE units = qxwin::DialogBaseUnitsOf(nullptr);
    return MAKELONG(units.cx, units.cy);
}

// Tab and Shift+Tab move the focus among the tab stops, Enter presses the default button and
// Esc IDCANCEL, unless the focus control wants the key (WM_GETDLGCODE).
BOOL WINAPI IsDialogMessageA(HWND dialog, LPMSG message) {
    // Messages for windows outside the dialog are left to the caller, as is everything but key
    // presses. TRUE means the message is used up and must not be dispatched again.
    if (message == nullptr || (message->hwnd != dialog && !IsChild(dialog, message->hwnd))) return FALSE;
    if (message->message != WM_KEYDOWN) return FALSE;
    // The control is asked before the key is acted on, so that one that needs Enter or Tab for
    // itself can keep it.
    LRESULT wants = SendMessageA(message->hwnd, WM_GETDLGCODE, message->wParam, reinterpret_cast<LPARAM>(message));
    if (wants & DLGC_WANTALLKEYS) return FALSE;
    switch (message->wParam) {
    case VK_TAB:
        if (wants & DLGC_WANTTAB) return FALSE;
        // GetKeyState is negative while the key is down, so holding Shift searches backwards.
        if (HWND next = GetNextDlgTabItem(dialog, GetFocus(), GetKeyState(VK_SHIFT) < 0)) SetFocus(next);
        return TRUE;
    case VK_RETURN:
        ClickDefault(dialog);
        return TRUE;
    case VK_ESCAPE:
        Cancel(dialog);
        return TRUE;
    }
    return FALSE;
}
