/*
 * Works out the settings paths from environment variables alone, without creating or checking
 * anything on disk.
 */
#include "platform/host/settings_location.h"

#include <cstdlib>

namespace qxhost {

namespace {
// An empty variable counts as unset, so an empty XDG_CONFIG_HOME falls through to HOME instead of
// giving a relative path.
const char* NonEmptyVariable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}
}  // namespace

std::filesystem::path DefaultSettingsFolder() {
    if (const char* config = NonEmptyVariable("XDG_CONFIG_HOME")) return std::filesystem::path(config) / "qx";
    if (const char* home = NonEmptyVariable("HOME")) return std::filesystem::path(home) / ".config" / "qx";
    return std::filesystem::path("qx");
}

SettingsLocation DefaultSettingsLocation() {
    std::filesystem::path folder = DefaultSettingsFolder();
    return {folder / kIniFileName, folder / kKeysFileName};
}

}  // namespace qxhost
