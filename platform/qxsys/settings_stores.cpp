#include "platform/qxsys/settings_stores.h"

#include <memory>

namespace qxsys {

namespace {
std::unique_ptr<SettingsStores> g_stores;
}

void UseSettingsFiles(const std::filesystem::path& iniPath, const std::filesystem::path& keysPath) {
    g_stores = std::make_unique<SettingsStores>(SettingsStores{SettingsFile(iniPath), SettingsFile(keysPath)});
}

void ForgetSettingsFiles() { g_stores.reset(); }

SettingsStores* SettingsFor(const ContextRecord*) { return g_stores.get(); }

}  // namespace qxsys
