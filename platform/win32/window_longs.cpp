/*
 * Reads and writes values kept with a window or its class by numeric index: negative indices name
 * fixed fields, and indices from zero up are byte offsets into extra bytes. The exported functions
 * look up the window or class first, then pass on to a slot helper, which uses bounds-checked
 * templates for the extra bytes. A successful write returns the previous value. Style changes and
 * window text travel as messages, so a window procedure can run in the middle of a call and
 * destroy the window; a Window pointer taken before a message must be looked up again after it.
 */
#include "platform/win32/window_longs.h"

#include <cstring>
#include <span>
#include <string>

#include "platform/win32/child_ids.h"
#include "platform/win32/kernel.h"
#include "platform/win32/window_class_registry.h"
#include "platform/win32/window_internals.h"

using qxwin::LookUp;
using qxwin::LookUpOrFail;
using qxwin::Window;

namespace {

// A slot of `size` bytes at `offset` of a block of extra bytes, or null (ERROR_INVALID_INDEX).
unsigned char* ExtraSlot(std::span<unsigned char> bytes, int offset, size_t size) {
    // The sign is tested first because a negative offset cast to size_t would become huge and
    // could wrap in the sum. The whole value must fit: with 8 extra bytes, a 4-byte value fits at
    // offset 4 (4 + 4 = 8) but not at offset 5 (9 > 8).
    if (offset < 0 || static_cast<size_t>(offset) + size > bytes.size()) {
        SetLastError(ERROR_INVALID_INDEX);
        return nullptr;
    }
    return bytes.data() + offset;
}

template <typename Value>
Value ReadSlot(std::span<unsigned char> bytes, int offset) {
    // Stays zero when the slot is out of range, so a caller tells a stored 0 from a failure only
    // by the last error.
    Value value{};
    // Copied bytewise because an offset need not be a multiple of the value's size.
    if (unsigned char* slot = ExtraSlot(bytes, offset, sizeof value)) std::memcpy(&value, slot, sizeof value);
    return value;
}

// Swaps in the new value and returns the old one. An out-of-range slot leaves the block untouched
// and returns zero, with the error set by ExtraSlot.
template <typename Value>
Value WriteSlot(std::span<unsigned char> bytes, int offset, Value value) {
    Value old{};
    unsigned char* slot = ExtraSlot(bytes, offset, sizeof value);
    if (slot == nullptr) return old;
    std::memcpy(&old, slot, sizeof old);
    std::memcpy(slot, &value, sizeof value);
    return old;
}

// A style change is announced before and after, as WM_STYLECHANGING and WM_STYLECHANGED; it
// changes nothing visible until SWP_FRAMECHANGED.
DWORD ChangeStyle(HWND handle, int index, DWORD value) {
    Window* window = LookUp(handle);
    DWORD& field = index == GWL_STYLE ? window->style : window->exStyle;
    // The handler gets the address of this struct, so it can replace styleNew before the value is
    // stored.
    STYLESTRUCT change{field, value};
    SendMessageA(handle, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
    // The handler may have destroyed the window, so the earlier pointer and field reference are
    // not used past this point.
    if ((window = LookUp(handle)) == nullptr) return 0;
    DWORD& again = index == GWL_STYLE ? window->style : window->exStyle;
    // Read again after the message, since the handler may itself have changed the style; this is
    // the value reported as old and returned.
    DWORD old = again;
    // Setting the same value again does not count as a layout change, though both messages are
    // still sent.
    if (change.styleNew != old) qxwin::NoteLayoutChange();
    again = change.styleNew;
    change.styleOld = old;
    SendMessageA(handle, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
    return old;
}

// The size matters only for the extra bytes; named fields come back at full width and the 32-bit
// callers cut them down. An unlisted negative index also reaches the default case, where the
// bounds check refuses it and the result is 0.
LONG_PTR ReadWindowSlot(Window& window, int index, size_t size) {
    switch (index) {
    case GWL_STYLE: return window.style;
    case GWL_EXSTYLE: return window.exStyle;
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(window.procedure);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(window.Instance());
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(qxwin::IsChildWindow(window) ? HWND(window.parent) : window.Owner());
    // One index serves two purposes: a child window answers its id, any other window its menu
    // handle.
    case GWLP_ID: return qxwin::IsChildWindow(window) ? window.Id() : reinterpret_cast<LONG_PTR>(window.Menu());
    case GWLP_USERDATA: return window.UserData();
    default:
        return size == sizeof(LONG) ? ReadSlot<LONG>(window.ExtraBytesOfClass(), index)
                                    : ReadSlot<LONG_PTR>(window.ExtraBytesOfClass(), index);
    }
}

// The handle must already have been checked by the caller, as the look-up here is dereferenced
// directly.
LONG_PTR WriteWindowSlot(HWND handle, int index, LONG_PTR value, size_t size) {
    Window& window = *LookUp(handle);
    // Named fields are read before they are overwritten; for extra bytes WriteSlot fetches the old
    // value itself.
    LONG_PTR old = index < 0 ? ReadWindowSlot(window, index, size) : 0;
    switch (index) {
    case GWL_STYLE:
    // The cast keeps the low 32 bits, which undoes the sign extension of a LONG: style 0x80000000
    // arrives as a negative value and is stored as 0x80000000 again.
    case GWL_EXSTYLE: return ChangeStyle(handle, index, static_cast<DWORD>(value));
    case GWLP_WNDPROC: window.procedure = reinterpret_cast<WNDPROC>(value); return old;
    case GWLP_HINSTANCE: window.SetRare(&qxwin::WindowRarePart::instance, reinterpret_cast<HINSTANCE>(value)); return old;
    case GWLP_HWNDPARENT:
        if (!qxwin::IsChildWindow(window)) window.SetRare(&qxwin::WindowRarePart::owner, reinterpret_cast<HWND>(value));
        return old;
    case GWLP_ID:
        if (qxwin::IsChildWindow(window)) qxwin::SetWindowId(window, value);
        else window.SetRare(&qxwin::WindowRarePart::menu, reinterpret_cast<HMENU>(value));
        return old;
    case GWLP_USERDATA: window.SetRare(&qxwin::WindowRarePart::userData, value); return old;
    default:
        return size == sizeof(LONG) ? WriteSlot<LONG>(window.ExtraBytesOfClass(), index, static_cast<LONG>(value))
                                    : WriteSlot<LONG_PTR>(window.ExtraBytesOfClass(), index, value);
    }
}

// Only the 32-bit slots can be read with the 32-bit functions, as on 64-bit Windows.
bool IsPointerSlot(int index) {
    // GWLP_ID is not in the list, so the 32-bit functions accept it along with the styles and the
    // extra bytes.
    return index == GWLP_WNDPROC || index == GWLP_HINSTANCE || index == GWLP_HWNDPARENT || index == GWLP_USERDATA;
}

// Fails both for an unknown window and for a window without a class, so callers need only one null
// test.
qxwin::WindowClass* ClassOf(HWND handle) {
    Window* window = LookUpOrFail(handle);
    if (window == nullptr) return nullptr;
    qxwin::WindowClass* windowClass = window->Class();
    if (windowClass == nullptr) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return windowClass;
}

// Named fields come from the registered class data; other indices are taken as offsets into the
// class's own extra bytes, not those of the window.
ULONG_PTR ReadClassSlot(qxwin::WindowClass& windowClass, int index) {
    const WNDCLASSEXA& info = windowClass.info;
    switch (index) {
    case GCLP_MENUNAME: return reinterpret_cast<ULONG_PTR>(info.lpszMenuName);
    case GCLP_HBRBACKGROUND: return reinterpret_cast<ULONG_PTR>(info.hbrBackground);
    case GCLP_HCURSOR: return reinterpret_cast<ULONG_PTR>(info.hCursor);
    case GCLP_HICON: return reinterpret_cast<ULONG_PTR>(info.hIcon);
    case GCLP_HICONSM: return reinterpret_cast<ULONG_PTR>(info.hIconSm);
    case GCLP_HMODULE: return reinterpret_cast<ULONG_PTR>(info.hInstance);
    case GCL_CBWNDEXTRA: return static_cast<ULONG_PTR>(info.cbWndExtra);
    case GCL_CBCLSEXTRA: return static_cast<ULONG_PTR>(info.cbClsExtra);
    case GCLP_WNDPROC: return reinterpret_cast<ULONG_PTR>(info.lpfnWndProc);
    case GCL_STYLE: return info.style;
    case GCW_ATOM: return windowClass.atom;
    default: return ReadSlot<ULONG_PTR>(windowClass.extraBytes, index);
    }
}

// The class cursor, background, icons, procedure and style can change at run time; the
// change holds for every window of the class at once.
ULONG_PTR WriteClassSlot(qxwin::WindowClass& windowClass, int index, LONG_PTR value) {
    WNDCLASSEXA& info = windowClass.info;
    ULONG_PTR old = index < 0 ? ReadClassSlot(windowClass, index) : 0;
    switch (index) {
    case GCLP_HBRBACKGROUND: info.hbrBackground = reinterpret_cast<HBRUSH>(value); return old;
    case GCLP_HCURSOR: info.hCursor = reinterpret_cast<HCURSOR>(value); return old;
    case GCLP_HICON: info.hIcon = reinterpret_cast<HICON>(value); return old;
    case GCLP_HICONSM: info.hIconSm = reinterpret_cast<HICON>(value); return old;
    case GCLP_WNDPROC: info.lpfnWndProc = reinterpret_cast<WNDPROC>(value); return old;
    case GCL_STYLE:
        info.style = static_cast<UINT>(value);
        // Comes after the new style is stored, so that answers worked out from the old one are not
        // kept.
        qxwin::ForgetClassAnswers();
        return old;
    default:
        // Negative indices that get here, such as GCW_ATOM or GCL_CBWNDEXTRA, can be read but not
        // written and end in the error below.
        if (index >= 0) return WriteSlot<ULONG_PTR>(windowClass.extraBytes, index, static_cast<ULONG_PTR>(value));
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
}

int CopyText(const std::string& text, LPSTR buffer, int capacity) {
    if (buffer == nullptr || capacity <= 0) return 0;
    // One byte is kept for the terminator: "Button" into a buffer of 4 becomes "But" and returns
    // 3.
    int copied = std::min<int>(static_cast<int>(text.size()), capacity - 1);
    std::memcpy(buffer, text.data(), static_cast<size_t>(copied));
    buffer[copied] = '\0';
    return copied;
}

}  // namespace

LONG WINAPI GetWindowLongA(HWND handle, int index) {
    Window* window = LookUpOrFail(handle);
    if (window == nullptr) return 0;
    // Refused before any read, so a pointer is not returned cut to 32 bits.
    if (IsPointerSlot(index)) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    return static_cast<LONG>(ReadWindowSlot(*window, index, sizeof(LONG)));
}

LONG WINAPI SetWindowLongA(HWND handle, int index, LONG value) {
    if (LookUpOrFail(handle) == nullptr) return 0;
    if (IsPointerSlot(index)) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    return static_cast<LONG>(WriteWindowSlot(handle, index, value, sizeof(LONG)));
}

LONG_PTR WINAPI GetWindowLongPtrA(HWND handle, int index) {
    Window* window = LookUpOrFail(handle);
    return window == nullptr ? 0 : ReadWindowSlot(*window, index, sizeof(LONG_PTR));
}

LONG_PTR WINAPI SetWindowLongPtrA(HWND handle, int index, LONG_PTR value) {
    if (LookUpOrFail(handle) == nullptr) return 0;
    return WriteWindowSlot(handle, index, value, sizeof(LONG_PTR));
}

ULONG_PTR WINAPI GetClassLongPtrA(HWND handle, int index) {
    qxwin::WindowClass* windowClass = ClassOf(handle);
    return windowClass == nullptr ? 0 : ReadClassSlot(*windowClass, index);
}

ULONG_PTR WINAPI SetClassLongPtrA(HWND handle, int index, LONG_PTR value) {
    qxwin::WindowClass* windowClass = ClassOf(handle);
    return windowClass == nullptr ? 0 : WriteClassSlot(*windowClass, index, value);
}

DWORD WINAPI GetClassLongA(HWND handle, int index) {
    qxwin::WindowClass* windowClass = ClassOf(handle);
    if (windowClass == nullptr) return 0;
    // Extra bytes are read here as 4 bytes, because ReadClassSlot reads a full ULONG_PTR: on
    // 64-bit, a class with only 4 extra bytes would fail its check at offset 0 (8 > 4).
    if (index >= 0) return ReadSlot<DWORD>(windowClass->extraBytes, index);
    return static_cast<DWORD>(ReadClassSlot(*windowClass, index));
}

DWORD WINAPI SetClassLongA(HWND handle, int index, LONG value) {
    qxwin::WindowClass* windowClass = ClassOf(handle);
    if (windowClass == nullptr) return 0;
    // Writing 4 bytes leaves the neighbouring value alone, where WriteClassSlot would overwrite a
    // pointer-sized slot.
    if (index >= 0) return WriteSlot<DWORD>(windowClass->extraBytes, index, static_cast<DWORD>(value));
    return static_cast<DWORD>(WriteClassSlot(*windowClass, index, value));
}

BOOL WINAPI SetWindowTextA(HWND handle, LPCSTR text) {
    if (LookUpOrFail(handle) == nullptr) return FALSE;
    // The text is handed to the window procedure, whose answer decides the result; nothing is
    // stored here.
    return SendMessageA(handle, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0;
}

int WINAPI GetWindowTextA(HWND handle, LPSTR buffer, int capacity) {
    // Emptied before the handle is checked, so the caller has a terminated string even when the
    // look-up fails.
    if (buffer != nullptr && capacity > 0) buffer[0] = '\0';
    if (LookUpOrFail(handle) == nullptr || buffer == nullptr || capacity <= 0) return 0;
    return static_cast<int>(SendMessageA(handle, WM_GETTEXT, static_cast<WPARAM>(capacity), reinterpret_cast<LPARAM>(buffer)));
}

int WINAPI GetWindowTextLengthA(HWND handle) {
    if (LookUpOrFail(handle) == nullptr) return 0;
    return static_cast<int>(SendMessageA(handle, WM_GETTEXTLENGTH, 0, 0));
}

int WINAPI GetClassNameA(HWND handle, LPSTR buffer, int capacity) {
    Window* window = LookUpOrFail(handle);
    if (window == nullptr) return 0;
    const qxwin::WindowClass* windowClass = window->Class();
    // A window without a class answers a fixed name instead of failing.
    return CopyText(windowClass == nullptr ? "#32769" : windowClass->name, buffer, capacity);
}

// Only the dialog's own children are searched; of several with the id, the highest in z-order.
HWND WINAPI GetDlgItem(HWND dialog, int id) {
    Window* window = LookUpOrFail(dialog);
    if (window == nullptr) return nullptr;
    return window->IndexOfChildren().TopWithId(id);
}

int qxwin::LowestFreeChildId(HWND parent, int from) {
    Window* window = LookUpOrFail(parent);
    // Without a parent window there are no ids to avoid, so the starting id is returned as it is.
    return window == nullptr ? from : window->IndexOfChildren().LowestFreeId(from);
}

int WINAPI GetDlgCtrlID(HWND handle) {
    Window* window = LookUpOrFail(handle);
    // A window that is not a child answers 0, since its GWLP_ID slot holds a menu rather than an
    // id.
    return window == nullptr || !qxwin::IsChildWindow(*window) ? 0 : static_cast<int>(window->shortId);
}
