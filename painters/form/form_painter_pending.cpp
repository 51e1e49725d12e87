#include "painters/form/form_painter_pending.h"

// Not built yet: the form painter's hand-over to the rowsheet control (nothing is sent).
void PF_FormRSObjDelete(CQXWS_ControlPainter*, CQXWS_Object*) {}
void PF_FormRSObjMove(CQXWS_ControlPainter*, CQXWS_Object*) {}
void PF_FormRSObjResize(CQXWS_ControlPainter*, CQXWS_Object*) {}
void PF_FormRSObjSetText(CQXWS_ControlPainter*, CQXWS_Object*, ControlDefinition*) {}
void PF_FormRSSetPointer(CQXWS_ControlPainter*, CQXWS_Object*, ControlDefinition*) {}
void PF_FormRSBringToTop(CQXWS_ControlPainter*, CQXWS_Object*) {}
void PF_FormRSSendToBack(CQXWS_ControlPainter*, CQXWS_Object*) {}
void PF_FormRSControlCreate(CQXWS_ControlPainter*, UINT, LPARAM) {}
void PF_FormRSSetAction(CQXWS_ControlPainter*) {}

// Not built yet: the rowsheet controls of an opened form get no form property collection.
void PF_FormAttachPropertyCollections(CQXWS_ControlPainter*) {}
void PF_FormRSSetStyle(CQXWS_ControlPainter*) {}
