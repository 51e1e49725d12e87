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
// Compiles a source text and stores it as the entry; false with the compiler's faults
// ("(LINE): fault") or the reason, and nothing written, when it cannot.
bool ImportSource(const std::string& library, const std::string& name, const std::string& text,
                  std::vector<std::string>* faults, std::string* error);
void PrintLibraryUsage(FILE* to);
}  // namespace qxhost
