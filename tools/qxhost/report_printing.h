// What the host offers of the library reports: the printer and report settings a person sets,
// the directory report or the reports of entries printed into a named PDF (with its text file
// beside it), and what a printed file holds. The module's report entry points are reached by
// name in the loaded module.
//
// Ownership: the host environment is borrowed; an entry list handed to the module is made on
// the context's heap and freed before answering.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/host.h"

namespace qxhost {

// Lets the print jobs read section "printer" of the host's settings.
void ConnectPrinterSettings(HostEnvironment& host);
// Writes KEY=VALUE to the settings: a report option key of section "library" (0 or 1),
// NormalFont or CondensedFont, or Paper (letter or a4) of section "printer". The reason when it
// is not one of those.
std::optional<std::string> ApplyPrintOption(HostEnvironment& host, const std::string& setting);

// How a print run ended.
enum class PrintOutcome { Written, NotWritten, NoModule };

// The directory report of the library into the output; Written when the output was written.
PrintOutcome PrintLibraryReport(HostEnvironment& host, const std::string& library, const std::string& output);
// The reports of the entries (NAME.EXT) of the library into the output.
PrintOutcome PrintEntryReports(HostEnvironment& host, const std::string& library, const std::string& output,
                               const std::vector<std::string>& entries);

// `qxhost library report FILE OUTPUT.pdf [ENTRY.EXT …] [--option KEY=VALUE …] [--module PATH]`:
// the host started without a session prints the directory of FILE (or, with entries, their
// reports); 0 when the job was written, 1 when it could not be, 2 for wrong arguments.
int RunLibraryReport(const std::vector<std::string>& arguments);

// The text file the print job writes beside a PDF.
std::filesystem::path PrintedTextFile(const std::string& output);
// The PDF's page count as pdfinfo reads it; none when it cannot be read.
std::optional<int> PrintedPageCount(const std::string& output);

}  // namespace qxhost
