// What tests see of the rowsheet engine stand-in: the objects each rowsheet window holds,
// every text handed to Modify, in call order, and the syntax a rowsheet window's definition has.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/windows.h"

namespace qxrse {

void AddObject(HWND rowsheet, const std::string& name);
std::vector<std::string> Objects(HWND rowsheet);  // in the order they were added
std::vector<std::string> ModifyTexts(HWND rowsheet);
void SetSyntax(HWND rowsheet, const std::string& syntax);
// Forgets every rowsheet's objects, texts and syntax.
void Reset();

}  // namespace qxrse
