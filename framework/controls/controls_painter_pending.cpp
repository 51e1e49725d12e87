#include "framework/controls/controls_painter_pending.h"

#include "framework/controls/captions_status.h"
#include "framework/controls/controls_painter.h"
#include "resources/string_ids.h"

namespace {

void NotAvailable(CQXWS_ControlPainter* painter) {
    QXWS_UtilMessageBox(painter, painter->PainterWindow, QXWS_IDS_NOT_AVAILABLE_YET, MB_ICONINFORMATION);
}

}  // namespace

// Not built yet: the Options property sheet and its pages.
void QXWS_ShowPainterOptions(CQXWS_ControlPainter* painter) { NotAvailable(painter); }

