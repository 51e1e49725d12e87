// The OLE commands on the painter's current control, and picking an OLE object to place. The
// commands do nothing unless the current control is an OLE control (Open also takes an OLE
// custom control); each works on the OLE object of the control's second extension record with
// the hourglass shown.
#pragma once

#include "framework/controls/controls_painter.h"
#include "framework/module/exports.h"

// Runs the Insert Object dialog and starts placing: an OLE custom control (tool 40072) when one
// was chosen, else an OLE control (tool 1442), with no pending object when cancelled.
QXWS_EXPORT void QXWS_UtilSelectOLE(CQXWS_ControlPainter* painter);
void QXWS_UtilOleOpen(CQXWS_ControlPainter* painter);
void QXWS_UtilOleClear(CQXWS_ControlPainter* painter);
void QXWS_UtilOleInsert(CQXWS_ControlPainter* painter);
void QXWS_UtilOlePasteSpecial(CQXWS_ControlPainter* painter);
