/*
 * Window classes are registered on demand under one private instance handle, the address of a
 * static byte, so lookup and registration agree on the owner.
 */
#include "platform/host/window_class_setup.h"

namespace qxhost {

namespace {
const char g_instanceTag = 0;
}

HINSTANCE HostInstance() { return reinterpret_cast<HINSTANCE>(const_cast<char*>(&g_instanceTag)); }

bool EnsureWindowClass(LPCSTR name, WNDPROC procedure, int backgroundColour, int windowExtra) {
    WNDCLASSA info{};
    if (GetClassInfoA(HostInstance(), name, &info)) return true;
    info.lpfnWndProc = procedure;
    info.cbWndExtra = windowExtra;
    info.hInstance = HostInstance();
    // The background brush field takes a colour index plus one, so index 0 becomes 1 and differs
    // from a null brush.
    info.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(backgroundColour + 1));
    info.lpszClassName = name;
    return RegisterClassA(&info) != 0;
}

}  // namespace qxhost
