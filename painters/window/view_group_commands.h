// The commands of the control-editing views that act on one control or prepare one: picking a
// user object to place and opening the rowsheet painter on a rowsheet control's object; the OLE
// control commands are the surface's (surface/ole_control_commands.h).
#pragma once

#include "framework/controls/controls_painter.h"
#include "surface/ole_control_commands.h"

// Picks a user object (the library entry dialog over the surface) and starts placing it; a
// name equal to a control's of the painted object, in any letter case, is refused with a
// message and the pointer tool comes back.
void QXWS_UtilPlaceUserObject(CQXWS_ControlPainter* painter);
// Opens the rowsheet painter on the current rowsheet control's object, found along the library
// search list (an empty request when no library holds it). No rowsheet painter is built: the
// command then says it is not available yet.
void QXWS_UtilEditRSObject(CQXWS_ControlPainter* painter);

// The name of the rowsheet object a rowsheet control's definition shows, "" when none.
const char* QXWS_RowsheetDataObject(const ControlDefinition* definition);
