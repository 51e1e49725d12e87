// Texts of the reports: formatted whole, however long the names in them (the module's own
// formats only), and loaded from the module's string table.
#pragma once

#include <string>
#include <string_view>

#include "platform/win32/windows.h"

std::string PW_FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The module's text of that id ("" when it has none).
std::string PW_LoadText(UINT id);
// The text with each lone line feed made a CR LF, the line end the report's text layout reads.
std::string PW_WithCrLf(std::string_view text);
