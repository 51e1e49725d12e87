// The view group's commands on single controls that the control-editing views run: choosing a
// user object or an OLE object to place, the OLE control commands on the current control, and
// opening the rowsheet painter on the current rowsheet control.
#pragma once

#include "framework/module/exports.h"

class CQXWS_ControlPainter;

void QXWS_UtilPlaceUserObject(CQXWS_ControlPainter* painter);
QXWS_EXPORT void QXWS_UtilSelectOLE(CQXWS_ControlPainter* painter);
void QXWS_UtilOleOpen(CQXWS_ControlPainter* painter);
void QXWS_UtilOleClear(CQXWS_ControlPainter* painter);
void QXWS_UtilOleInsert(CQXWS_ControlPainter* painter);
void QXWS_UtilOlePasteSpecial(CQXWS_ControlPainter* painter);
void QXWS_UtilEditRSObject(CQXWS_ControlPainter* painter);
