// The commands of the control-editing views that act on one control or prepare one: picking a
// user object or an OLE object to place, the OLE control commands on the painter's current
// control and opening the rowsheet painter on a rowsheet control's object.
//
// The OLE commands do nothing unless the current control is an OLE control (Open and
// Properties also take an OLE custom control); each works on the OLE object of the control's
// second extension record with the hourglass shown.
#pragma once

#include "framework/controls/controls_painter.h"
#include "framework/module/exports.h"

// Picks a user object (the library entry dialog over the surface) and starts placing it; a
// name equal to a control's of the painted object, in any letter case, is refused with a
// message and the pointer tool comes back.
void QXWS_UtilPlaceUserObject(CQXWS_ControlPainter* painter);
// Runs the Insert Object dialog and starts placing: an OLE custom control (tool 40072) when one
// was chosen, else an OLE control (tool 1442), with no pending object when cancelled.
QXWS_EXPORT void QXWS_UtilSelectOLE(CQXWS_ControlPainter* painter);
void QXWS_UtilOleOpen(CQXWS_ControlPainter* painter);
void QXWS_UtilOleClear(CQXWS_ControlPainter* painter);
void QXWS_UtilOleInsert(CQXWS_ControlPainter* painter);
void QXWS_UtilOlePasteSpecial(CQXWS_ControlPainter* painter);
// Opens the rowsheet painter on the current rowsheet control's object, found along the library
// search list (an empty request when no library holds it). No rowsheet painter is built: the
// command then says it is not available yet.
void QXWS_UtilEditRSObject(CQXWS_ControlPainter* painter);

// The name of the rowsheet object a rowsheet control's definition shows, "" when none.
const char* QXWS_RowsheetDataObject(const ControlDefinition* definition);
