// Menus on windows: popup menus tracked for their owner and menu bars opened, which never
// block here: the installed responder picks the command (or none) of each menu shown.
#pragma once

#include "platform/win32/menus.h"
#include "platform/win32/window_messages.h"

#define TPM_LEFTBUTTON 0x0000L
#define TPM_RIGHTBUTTON 0x0002L
#define TPM_LEFTALIGN 0x0000L
#define TPM_CENTERALIGN 0x0004L
#define TPM_RIGHTALIGN 0x0008L
#define TPM_TOPALIGN 0x0000L
#define TPM_VCENTERALIGN 0x0010L
#define TPM_BOTTOMALIGN 0x0020L
#define TPM_NONOTIFY 0x0080L
#define TPM_RETURNCMD 0x0100L

#define SC_MOUSEMENU 0xF090

struct TPMPARAMS {
    UINT cbSize;
    RECT rcExclude;
};
typedef TPMPARAMS* LPTPMPARAMS;

extern "C" {
// The owner gets WM_INITMENUPOPUP, then the responder picks. With TPM_RETURNCMD the result
// is the command picked (0 for none) and nothing is posted; otherwise a picked command is
// posted to the owner as WM_COMMAND(command, 0) and the result is TRUE. TPM_NONOTIFY sends
// and posts nothing.
BOOL WINAPI TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* rect);
BOOL WINAPI TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, LPTPMPARAMS params);
}
