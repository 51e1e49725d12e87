// What the system services showed or were told that leaves no other trace here: status texts,
// help requests, toolbar updates, dialogs set up. One line per event, kept for the host to
// print and for tests to read.
#pragma once

#include <string>
#include <vector>

namespace qxsys {

void LogService(std::string line);
void LogToolbarUpdate(std::string line);  // logged and counted
const std::vector<std::string>& ServiceLog();
void ClearServiceLog();

size_t ToolbarUpdateCount();  // QXSYS_UpdateToolbars calls since the start (or the last clear)

}  // namespace qxsys
