/*
 * Joins the tables of the separate resource sources into one ResourceTables object and registers
 * it under a module instance; the same instance handle later removes it.
 */
#include "resources/module_resources.h"

#include "resources/dialog_templates.h"
#include "resources/image_resources.h"
#include "resources/painter_accelerators.h"
#include "resources/painter_menus.h"
#include "resources/string_table.h"

namespace {

const qxwin::ResourceTables& ModuleTables() {
    // Static because its address goes to the registry; a local object would be gone once
    // registration returned.
    static const qxwin::ResourceTables tables{
        .strings = QXWS_StringTable(),
        .menus = QXWS_MenuTable(),
        .accelerators = QXWS_AcceleratorTable(),
        .dialogs = QXWS_DialogTable(),
        .bitmaps = QXWS_BitmapTable(),
        .icons = QXWS_IconTable(),
        .cursors = QXWS_CursorTable(),
    };
    return tables;
}

}  // namespace

std::string QXWS_RegisterModuleResources(HINSTANCE instance) { return qxwin::RegisterResources(instance, &ModuleTables()); }

void QXWS_UnregisterModuleResources(HINSTANCE instance) { qxwin::UnregisterResources(instance); }
