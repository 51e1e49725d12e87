/*
 * Keeps the clipboard's open state and owner, and lets calls through to the store that holds the
 * data. A task opens the clipboard, empties it to become its owner, sets or reads data and closes
 * it again. Setting, getting and enumerating data need it open, while presence, count and owner
 * can be asked at any time.
 */
#include "platform/win32/clipboard.h"

#include "platform/win32/clipboard_store.h"
#include "platform/win32/kernel.h"
#include "platform/win32/window_messages.h"

namespace {

// Who has the clipboard open (a null window counts: the task opened it), and its owner.
struct ClipboardSession {
    bool open = false;
    HWND openedBy = nullptr;
    HWND owner = nullptr;
};

ClipboardSession& Session() {
    static ClipboardSession session;
    return session;
}

// Answers true on failure, so that a caller returns at once; the last error is set only then.
bool FailUnlessOpen() {
    if (Session().open) return false;
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return true;
}

void TakeOwnership(HWND newOwner) {
    HWND previous = Session().owner;
    // The new owner is recorded before the message goes out, so a handler asking GetClipboardOwner
    // already sees it. The old data are freed only after the handler returns.
    Session().owner = newOwner;
    if (previous != nullptr) SendMessageA(previous, WM_DESTROYCLIPBOARD, 0, 0);
    qxwin::TheClipboardStore().Empty();
}

}  // namespace

BOOL WINAPI OpenClipboard(HWND window) {
    if (Session().open) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    Session().open = true;
    Session().openedBy = window;
    return TRUE;
}

BOOL WINAPI CloseClipboard() {
    if (FailUnlessOpen()) return FALSE;
    Session().open = false;
    Session().openedBy = nullptr;
    return TRUE;
}

BOOL WINAPI EmptyClipboard() {
    if (FailUnlessOpen()) return FALSE;
    TakeOwnership(Session().openedBy);
    return TRUE;
}

HANDLE WINAPI SetClipboardData(UINT format, HANDLE data) {
    if (FailUnlessOpen()) return nullptr;
    qxwin::TheClipboardStore().Set(format, data);
    return data;
}

HANDLE WINAPI GetClipboardData(UINT format) {
    if (FailUnlessOpen()) return nullptr;
    return qxwin::TheClipboardStore().Get(format);
}

UINT WINAPI EnumClipboardFormats(UINT format) {
    if (FailUnlessOpen()) return 0;
    // 0 means both the end of the list and a failure; clearing the last error lets the caller tell
    // them apart.
    SetLastError(ERROR_SUCCESS);
    return qxwin::TheClipboardStore().Next(format);
}

HWND WINAPI GetClipboardOwner() { return Session().owner; }

HWND WINAPI GetOpenClipboardWindow() { return Session().open ? Session().openedBy : nullptr; }

BOOL WINAPI IsClipboardFormatAvailable(UINT format) {
    return qxwin::TheClipboardStore().Has(format) ? TRUE : FALSE;
}

int WINAPI CountClipboardFormats() {
    return qxwin::TheClipboardStore().Count();
}

namespace qxwin {

bool EmptyClipboardFromAnotherProgram() {
    if (Session().open) return false;
    TakeOwnership(nullptr);
    return true;
}

void ResetClipboard() {
    Session() = ClipboardSession{};
    TheClipboardStore().Empty();
}

}  // namespace qxwin
