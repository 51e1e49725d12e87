// What tests see of the rowsheet engine: windows the engine knows without their being made
// (any handle value), the names of the objects each shows in z-order and the latest texts handed
// to Modify (up to 64), in call order.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/windows.h"

namespace qxrse {

// Adds a text object of the name to the header band (the window is known from then on).
void AddObject(HWND rowsheet, const std::string& name);
std::vector<std::string> Objects(HWND rowsheet);  // back to front
std::vector<std::string> ModifyTexts(HWND rowsheet);
// The window shows the object read from the syntax; false (nothing changed) when it is refused.
bool SetSyntax(HWND rowsheet, const std::string& syntax);
// Forgets every window the engine knows and releases their objects.
void Reset();

}  // namespace qxrse
