/*
 * Decides which pair of settings files serves a context: the pair its host names, or else the one
 * set by UseSettingsFiles, which may be absent.
 */
#include "platform/qxsys/settings_stores.h"

#include <map>
#include <memory>
#include <utility>

#include "platform/host/host_environment.h"

namespace qxsys {

namespace {

std::unique_ptr<SettingsStores> g_stores;

using Location = std::pair<std::filesystem::path, std::filesystem::path>;
// Contexts whose hosts name the same two paths share one pair. Entries are not removed here, so
// pointers to them stay valid.
std::map<Location, std::unique_ptr<SettingsStores>> g_hostStores;

SettingsStores* StoresAt(const qxhost::SettingsLocation& location) {
    auto& stores = g_hostStores[{location.iniFile, location.keysFile}];
    if (stores == nullptr)
        stores = std::make_unique<SettingsStores>(
            SettingsStores{SettingsFile(location.iniFile), SettingsFile(location.keysFile)});
    return stores.get();
}

}  // namespace

void UseSettingsFiles(const std::filesystem::path& iniPath, const std::filesystem::path& keysPath) {
    // Replacing the pair destroys the old one, and with it every pointer SettingsFor gave out to
    // it.
    g_stores = std::make_unique<SettingsStores>(SettingsStores{SettingsFile(iniPath), SettingsFile(keysPath)});
}

void ForgetSettingsFiles() { g_stores.reset(); }

SettingsStores* SettingsFor(const ContextRecord* context) {
    if (context != nullptr && context->Host != nullptr) return StoresAt(context->Host->Settings());
    return g_stores.get();
}

}  // namespace qxsys
