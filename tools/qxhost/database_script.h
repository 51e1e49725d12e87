// Making a session's database: a SQLite file made anew from an SQL script, so that a session
// starts from known tables and rows. The script is the session's own and is run whole.
#pragma once

#include <string>

namespace qxhost {

// Removes the file, then runs the script into a new database there; false with the reason
// (the file removed again) when the script cannot be read or fails.
bool MakeDatabaseFromScript(const std::string& path, const std::string& scriptPath, std::string& reason);

}  // namespace qxhost
