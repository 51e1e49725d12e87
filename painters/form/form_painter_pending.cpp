#include "painters/form/form_painter_pending.h"

// Not built yet: the form painter's hand-over to the rowsheet control (nothing is sent).
void PF_FormRSObjDelete(CQXWS_ControlPainter*, CQXWS_Object*) {}
void PF_FormRSObjMove(CQXWS_ControlPainter*, CQXWS_Object*) {}
void PF_FormRSObjResize(CQXWS_ControlPainter*, CQXWS_Object*) {}
void PF_FormRSObjSetText(CQXWS_ControlPainter*, CQXWS_Object*, ControlDefinition*) {}
void PF_FormRSSetPointer(CQXWS_ControlPainter*, CQXWS_Object*, ControlDefinition*) {}
void PF_FormRSResize(CQXWS_ControlPainter*, CQXWS_Object*, UINT) {}
void PF_FormRSBringToTop(CQXWS_ControlPainter*, CQXWS_Object*) {}
void PF_FormRSSendToBack(CQXWS_ControlPainter*, CQXWS_Object*) {}
void PF_FormRSSetCurrent(CQXWS_ControlPainter*, CQXWS_Object*) {}
// Not built yet: no form painter attaches a form record, so there is none to free.
void PF_FormRSLoad(CQXWS_ControlPainter*, CQXWS_Object*, UINT) {}
void PF_FormRSFree(CQXWS_ControlPainter*, FormRecord*) {}
void PF_FormRSControlCreate(CQXWS_ControlPainter*, UINT, LPARAM) {}
void PF_FormRSSetAction(CQXWS_ControlPainter*) {}

// Not built yet: the rowsheet controls of an opened form get no form property collection.
void PF_FormAttachPropertyCollections(CQXWS_ControlPainter*) {}
void PF_FormRSSetStyle(CQXWS_ControlPainter*) {}
