// The clipboard functions over the one clipboard of the session. The window that empties the
// clipboard becomes its owner; the next emptying (by any window, or by another program through
// the test hook) sends WM_DESTROYCLIPBOARD to that owner at once, before new data are set.
#pragma once

#include "platform/win32/clipboard_formats.h"

extern "C" {
BOOL WINAPI OpenClipboard(HWND window);
BOOL WINAPI CloseClipboard();
BOOL WINAPI EmptyClipboard();
HANDLE WINAPI SetClipboardData(UINT format, HANDLE data);  // the clipboard then owns the handle
HANDLE WINAPI GetClipboardData(UINT format);
UINT WINAPI EnumClipboardFormats(UINT format);
HWND WINAPI GetClipboardOwner();
HWND WINAPI GetOpenClipboardWindow();
// Both work without the clipboard being open.
BOOL WINAPI IsClipboardFormatAvailable(UINT format);
int WINAPI CountClipboardFormats();
}

namespace qxwin {

// As when another program empties the clipboard (and becomes its owner): the owner gets
// WM_DESTROYCLIPBOARD and the data are freed. The clipboard must not be open.
bool EmptyClipboardFromAnotherProgram();
// Closes and empties the clipboard without messages and forgets the owner, between tests.
void ResetClipboard();

}  // namespace qxwin
