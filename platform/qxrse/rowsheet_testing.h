// What tests see of the rowsheet engine stand-in: the objects each rowsheet window holds and
// every text handed to Modify, in call order.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/windows.h"

namespace qxrse {

void AddObject(HWND rowsheet, const std::string& name);
std::vector<std::string> Objects(HWND rowsheet);  // in the order they were added
std::vector<std::string> ModifyTexts(HWND rowsheet);
// Forgets every rowsheet's objects and texts.
void Reset();

}  // namespace qxrse
