#include "painters/window/view_group_commands.h"

// Not built yet: choosing a user object or an OLE object to place, the OLE control commands and
// the rowsheet painter's hand-over. Each command leaves the painter as it is.
void QXWS_UtilPlaceUserObject(CQXWS_ControlPainter*) {}
void QXWS_UtilSelectOLE(CQXWS_ControlPainter*) {}
void QXWS_UtilOleOpen(CQXWS_ControlPainter*) {}
void QXWS_UtilOleClear(CQXWS_ControlPainter*) {}
void QXWS_UtilOleInsert(CQXWS_ControlPainter*) {}
void QXWS_UtilOlePasteSpecial(CQXWS_ControlPainter*) {}
void QXWS_UtilEditRSObject(CQXWS_ControlPainter*) {}
