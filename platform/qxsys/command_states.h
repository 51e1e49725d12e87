// The painters' command states: the items of the painter's menu are enabled, grayed or
// checked to match, and the states are kept per painter for the toolbars, which are redrawn
// from them when a painter asks (counted and logged: there are no toolbar windows yet).
#pragma once

#include "platform/win32/windows.h"

struct ContextRecord;

// State bits (no bit set: enabled).
inline constexpr DWORD kCommandEnabled = 0;
inline constexpr DWORD kCommandDisabled = 2;
inline constexpr DWORD kCommandChecked = 4;

extern "C" {
void QXSYS_SetCommandState(ContextRecord* context, HWND painterWindow, UINT commandId, DWORD state);
DWORD QXSYS_GetCommandState(ContextRecord* context, HWND painterWindow, UINT commandId);  // 0 when never set
// The menu item and the kept state of the old id move to the new id.
void QXSYS_ReplaceCommandId(ContextRecord* context, HWND painterWindow, UINT oldId, UINT newId);
void QXSYS_UpdateToolbars(ContextRecord* context, HWND window);
}
