// The STRUCTURECLIP90 rows: one line "\tTYPE\t\tNAME\r\n" per member, and the reader of those
// lines (and of any text pasted as rows). A line is read only within its block.
#pragma once

#include <string>
#include <string_view>

#include "platform/win32/windows.h"

// One parsed line: the decimal places in braces after a "decimal" type (read, not applied).
struct ClipLineRecord {
    DWORD DecimalPlaces = 0;
    DWORD DecimalFlag = 0;
    std::string Type;
    std::string Name;
};

// Reads the next line of the rest of the block into the record and moves past it; false when
// the paste ends there (an empty rest, a line feed at its first or second place, or no line
// feed at all: a last line without one is not pasted).
bool QXWS_ParseClipLine(std::string_view* rest, ClipLineRecord* record);
// A member's line as the rows are copied.
std::string QXWS_ClipLine(const std::string& type, const std::string& name);
