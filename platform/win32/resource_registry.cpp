#include "platform/win32/resource_registry.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

namespace qxwin {
namespace {

std::map<HINSTANCE, std::vector<const ResourceTables*>>& Modules() {
    static std::map<HINSTANCE, std::vector<const ResourceTables*>> modules;
    return modules;
}

}  // namespace

void RegisterResources(HINSTANCE instance, const ResourceTables* tables) {
    std::vector<const ResourceTables*>& sets = Modules()[instance];
    if (std::find(sets.begin(), sets.end(), tables) == sets.end()) sets.push_back(tables);
}

void UnregisterResources(HINSTANCE instance) {
    Modules().erase(instance);
}

std::span<const ResourceTables* const> ResourceTablesOf(HINSTANCE instance) {
    auto found = Modules().find(instance);
    if (found == Modules().end()) return {};
    return found->second;
}

bool ResourceNumber(LPCSTR name, UINT* number) {
    if (IS_INTRESOURCE(name)) {
        *number = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name));
        return true;
    }
    if (name[0] != '#' || name[1] < '0' || name[1] > '9') return false;
    char* end = nullptr;
    unsigned long value = std::strtoul(name + 1, &end, 10);
    if (*end != '\0' || value > 0xFFFF) return false;
    *number = static_cast<UINT>(value);
    return true;
}

}  // namespace qxwin
