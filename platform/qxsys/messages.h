// The frame's messages to the user: message boxes filled from a module's string table, the
// status line, help and the set-up of the painters' dialogs.
#pragma once

#include "platform/win32/windows.h"

struct ContextRecord;

// Status message flags.
inline constexpr DWORD kStatusError = 0x20000000;
inline constexpr DWORD kStatusClosing = 0x40000000;
// The host's own string that the status line shows when idle ("Ready").
inline constexpr UINT kStatusIdleText = 150;

extern "C" {
// Shows the string of the module's table, filled like wsprintfA with the inserts, in a message
// box (MessageBoxA: the responder answers); the button pressed is answered. A string the module
// lacks shows an empty text.
int QXSYS_MessageBoxFmt(ContextRecord* context, HWND owner, LPCSTR title, UINT style, HINSTANCE instance,
                        UINT stringId, ...);
// Shows the string of the module's table, filled like wsprintfA with the one insert the format
// may take, on the frame's status line; the text stays there until the next one.
void QXSYS_StatusMessage(ContextRecord* context, HINSTANCE instance, UINT stringId, DWORD flags, ...);
void QXSYS_ShowHelp(ContextRecord* context, DWORD helpContextId);
// At WM_INITDIALOG of a painter dialog: the dialog is centred over its owner (or the frame).
void QXSYS_InitDialog(ContextRecord* context, HWND dialog);
}
