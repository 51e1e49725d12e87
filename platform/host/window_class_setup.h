// Registers the host's and the system services' own window classes on first use.
#pragma once

#include "platform/win32/windows.h"

namespace qxhost {

// The instance the host's own classes are registered with.
HINSTANCE HostInstance();

// Registers the class with this procedure and background (a COLOR_ index) unless a class of that name is there already;
// false when it cannot be registered.
bool EnsureWindowClass(LPCSTR name, WNDPROC procedure, int backgroundColour, int windowExtra = 0);

}  // namespace qxhost
