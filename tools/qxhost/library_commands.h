// qxhost's library commands: make a library file, list, export, import (compiled first) and
// delete its entries. Each answers the process exit code: 0 done, 1 refused (the message on
// standard error), 2 wrong arguments.
//
// Ownership: each command opens the library file for itself and closes it before answering;
// an import makes its own class table and compiler and frees both before answering.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace qxhost {
int RunLibraryCommand(const std::vector<std::string>& arguments);
void PrintLibraryUsage(FILE* to);
}  // namespace qxhost
