// The session runner's `stylebar` command: the host frame's style bar used as a person uses it
// (a toggle or an alignment button pressed, a face or size picked from its list, a colour
// chosen on a colour button, a border picked from the border list).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/win32/windows.h"

namespace qxhost {

// Whether the item is one of the bar's buttons (bold, italic, underline, left, center, right).
bool IsStyleBarButton(const std::string& item);
// Carries out the item with its value (a size, a face, a colour number or a border name) on the
// style bar of the frame; empty when done, else why it could not be.
std::string UseStyleBar(HWND frame, const std::string& item, const std::vector<int>& numbers,
                        const std::vector<std::string>& words, const std::optional<std::string>& text);

}  // namespace qxhost
