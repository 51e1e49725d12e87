#include "painters/form/form_painter_pending.h"

#include "painters/form/form_painter.h"

// Not built yet: the action dialog (nothing is sent).
void PF_FormRSSetAction(CQXWS_ControlPainter*) {}

// Not built yet: the rowsheet controls of an opened form get no form property collection.
void PF_FormAttachPropertyCollections(CQXWS_ControlPainter*) {}
void PF_FormRSSetStyle(CQXWS_ControlPainter*) {}

// Not built yet: a master/detail form is not asked whether its master or its detail is meant;
// the painter's current form rowsheet control is the target.
BOOL PF_FormSelectTargetRS(CQXWS_FormPainter* painter, UINT) { return painter->CurrentRowsheet != nullptr ? TRUE : FALSE; }
