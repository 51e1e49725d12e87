// Storing a source text as a library entry the way the environment does: compiled first in a
// class table of its own, stored only when it compiles; and the environment's New Application,
// which makes an application entry (and its library when missing) from the default record.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qxhost {

// The text with every line end a CR LF, the line end of stored source texts: a lone line feed
// or a lone carriage return becomes one, a CR LF stays as it is.
std::string WithCrLfLineEnds(std::string_view text);

// Compiles a source text (its line ends made CR LF) and stores it as the entry; false with the compiler's faults
// ("(LINE): fault") or the reason, and nothing written, when it cannot.
bool ImportSource(const std::string& library, const std::string& name, const std::string& text,
                  std::vector<std::string>* faults, std::string* error);

// The source of a new application: its type, the five globals of the default record, its
// global instance and its create and destroy scripts.
std::string NewApplicationSource(const std::string& name);
// Makes the library when it is missing and stores a new application entry in it unless one of
// that name is there; false with the reason when either cannot be done.
bool NewApplication(const std::string& library, const std::string& name, bool* created, std::string* error);

}  // namespace qxhost
