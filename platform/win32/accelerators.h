// Accelerator tables: LoadAcceleratorsA over the resource registry and the table look-up that
// TranslateAcceleratorA makes.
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

extern "C" {
HACCEL WINAPI LoadAcceleratorsA(HINSTANCE instance, LPCSTR name);
}

#define LoadAccelerators LoadAcceleratorsA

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
