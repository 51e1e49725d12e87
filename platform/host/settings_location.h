// Where the host keeps the settings files: the initialization file and the key store. The
// command line may name either (--ini FILE, --keys FILE); otherwise both live in the user's
// configuration folder, $XDG_CONFIG_HOME/qx/ or ~/.config/qx/, which is made when the first
// setting is written.
#pragma once

#include <filesystem>

namespace qxhost {

struct SettingsLocation {
    std::filesystem::path iniFile;
    std::filesystem::path keysFile;
};

inline constexpr char kIniFileName[] = "qx.ini";
inline constexpr char kKeysFileName[] = "qxkeys.ini";

// The folder from the environment variables; "qx" in the current folder when neither is set.
std::filesystem::path DefaultSettingsFolder();
SettingsLocation DefaultSettingsLocation();

}  // namespace qxhost
