// Where a context's settings live: the initialization file and the key store (one section per
// key path, one key per value name), each a SettingsFile.
//
// For now every context resolves to one process-wide pair of stores, set by UseSettingsFiles
// (tests point it at temporary files). The host library will own the paths (its options for
// the two files and a per-user default folder) and set them when it starts; until a pair is
// set, reads answer their defaults and writes fail.
#pragma once

#include <filesystem>

#include "platform/qxsys/settings_file.h"

struct ContextRecord;  // the host's record; only passed through here

namespace qxsys {

struct SettingsStores {
    SettingsFile profile;  // the initialization file
    SettingsFile keys;     // the key store
};

// Opens the process-wide pair on these files, replacing any earlier pair.
void UseSettingsFiles(const std::filesystem::path& iniPath, const std::filesystem::path& keysPath);
void ForgetSettingsFiles();

SettingsStores* SettingsFor(const ContextRecord* context);  // null while no pair is set

}  // namespace qxsys
