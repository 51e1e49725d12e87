/*
 * Joins the dialogs of two tables into one list and registers it under the run-time's module
 * instance.
 */
#include "platform/qxvm/runtime_resources.h"

#include <vector>

#include "platform/qxvm/ole_objects.h"

void qxvm::RegisterRuntimeResources() {
    // Built on the first call; later calls reuse the list.
    static const std::vector<qxwin::DialogResource> kDialogs = [] {
        std::vector<qxwin::DialogResource> all;
        for (auto table : {OleChoiceDialogs(), PropertyPageTemplates()}) all.insert(all.end(), table.begin(), table.end());
        return all;
    }();
    static const qxwin::ResourceTables kResources{.dialogs = kDialogs};
    qxwin::RegisterResources(QXVM_GetModuleInstance(), &kResources);
}
