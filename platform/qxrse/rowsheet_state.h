// What the rowsheet engine stand-in keeps of each rowsheet control window: the names of the
// objects its definition holds, the texts handed to Modify and the definition's syntax.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/windows.h"

namespace qxrse {

struct Rowsheet {
    std::vector<std::string> objects;
    std::vector<std::string> modifyTexts;
    std::optional<std::string> syntax;  // none: the engine knows no syntax for the window
};

// Every rowsheet the engine knows, by window.
std::map<HWND, Rowsheet>& Rowsheets();

}  // namespace qxrse
