// The menu painter's Script command: the event scripts of the current item, else of the root
// item, are asked for in a script view.
#include "painters/menu/menu_painter_script.h"

#include "painters/menu/menu_painter.h"

#include "framework/painter/bus_messages.h"
#include "framework/painter/navigation_records.h"
#include "platform/qxsys/qxsys.h"

void QXWS_OpenMenuItemScript(CQXWS_MenuPainter* painter) {
    CQXWS_MenuItem* item = painter->CurrentItem();
    if (item == nullptr && painter->Model() != nullptr) item = painter->Model()->RootItem.get();
    if (item != nullptr && painter->bus != nullptr) {
        ScriptLocator locator = QXWS_MenuScriptLocator(item->ClassId);
        QXWS_SendNavigationRequest(painter->bus.Get(), painter->layoutManager.Get(), QXWSN_OPENOBJECT,
                                   reinterpret_cast<WPARAM>(&locator), locator.ViewCode);
    }
    QXSYS_UpdateToolbars(painter->Context, painter->Window());
}
