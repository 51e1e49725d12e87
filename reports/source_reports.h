// The reports printed from an entry's source text: the query and structure reports here, the
// pipeline report in pipeline_report.h. Each reads the entry whole from its library and prints it under its own
// page header, named by the entry's name up to its first period.
#pragma once

#include <optional>
#include <string>

#include "platform/qxvm/qxvm.h"

// The whole text of the entry; none when the library or the entry cannot be opened or read whole.
std::optional<std::string> PW_ReadEntryText(const char* libraryPath, const char* entryName);
// The entry's name up to its first period.
std::string PW_EntryDisplayName(const char* entryName);

// A query's text in lines: a line ends behind a blank once it holds 55 characters (56 the
// first) or behind any character once it holds 75 (76 the first).
void PW_PrintQueryText(QXVM_PRINTJOB job, const std::string& text);
