// Set Form attributes (command 40064): the shortcut menu of the current rowsheet control,
// opened at the centre of the painter window as a right click there would open it.
#include "framework/controls/controls_painter.h"
#include "painters/form/form_painter.h"
#include "painters/form/form_painter_pending.h"
#include "surface/painted_object_services.h"

void PF_FormRSSetStyle(CQXWS_ControlPainter* base) {
    CQXWS_FormPainter* painter = QXWS_AsFormPainter(base);
    if (painter == nullptr || painter->CurrentRowsheet == nullptr) return;
    RECT window{};
    GetWindowRect(painter->Window(), &window);
    const POINT centre{window.left + (window.right - window.left) / 2, window.top + (window.bottom - window.top) / 2};
    QXWS_RightMouse(painter, painter->CurrentRowsheet, centre);
}
