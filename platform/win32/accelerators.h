// Accelerator tables: LoadAcceleratorsA over the resource registry, the table look-up and
// TranslateAcceleratorA, which turns a key message into the window's WM_COMMAND.
#pragma once

#include "platform/win32/win32_types.h"

#define FVIRTKEY 0x01
#define FNOINVERT 0x02
#define FSHIFT 0x04
#define FCONTROL 0x08
#define FALT 0x10

struct ACCEL {
    BYTE fVirt;
    WORD key;
    WORD cmd;
};
typedef ACCEL* LPACCEL;

struct MSG;

extern "C" {
HACCEL WINAPI LoadAcceleratorsA(HINSTANCE instance, LPCSTR name);
// For WM_KEYDOWN and WM_SYSKEYDOWN (with the Shift, Ctrl and Alt keys held, Alt always with
// WM_SYSKEYDOWN) and WM_CHAR and WM_SYSCHAR: the window gets WM_COMMAND(command, 1) for the
// key's entry in the table, and the result is nonzero. A command of the window's menu bar
// first brings WM_INITMENU; when the item is then grayed or disabled, the key is taken but
// no command is sent. 0 when no entry matches.
int WINAPI TranslateAcceleratorA(HWND window, HACCEL table, MSG* message);
}

#define LoadAccelerators LoadAcceleratorsA
#define TranslateAccelerator TranslateAcceleratorA

namespace qxwin {

// A key as the keyboard messages give it: a virtual key with the modifiers held down
// (FSHIFT, FCONTROL, FALT), or a character (FALT when it came as a system character).
struct AcceleratorKey {
    bool virtualKey;
    WORD key;
    BYTE modifiers;
};

// The command of the first entry of the table that the key matches; false when none does or
// the handle is not a table.
bool FindAcceleratorCommand(HACCEL table, const AcceleratorKey& key, WORD* command);

}  // namespace qxwin
