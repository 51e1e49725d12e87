// Listeners told of every focus change, after WM_SETFOCUS has reached the new focus window.
// The platform's own services (the layout manager) use them to follow keyboard focus.
#pragma once

#include <functional>

#include "platform/win32/win32_types.h"

namespace qxwin {

using FocusListener = std::function<void(HWND focus)>;

int AddFocusListener(FocusListener listener);  // returns the cookie RemoveFocusListener takes
void RemoveFocusListener(int cookie);
void NotifyFocusListeners(HWND focus);

}  // namespace qxwin
