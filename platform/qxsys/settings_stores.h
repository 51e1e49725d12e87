// Where a context's settings live: the initialization file and the key store (one section per
// key path, one key per value name), each a SettingsFile.
//
// A context resolves through its host: the stores are opened on the host's settings location
// the first time they are asked for, and kept for that location. A context without a host
// (or no context) gets the process-wide pair set by UseSettingsFiles; until one is set, reads
// answer their defaults and writes fail.
#pragma once

#include <filesystem>

#include "platform/qxsys/settings_file.h"

struct ContextRecord;

namespace qxsys {

struct SettingsStores {
    SettingsFile profile;  // the initialization file
    SettingsFile keys;     // the key store
};

// Opens the process-wide pair on these files, replacing any earlier pair.
void UseSettingsFiles(const std::filesystem::path& iniPath, const std::filesystem::path& keysPath);
void ForgetSettingsFiles();

SettingsStores* SettingsFor(const ContextRecord* context);  // null when no pair is found

}  // namespace qxsys
