#include "painters/form/form_painter_pending.h"

// Not built yet: the rowsheet controls of an opened form get no form property collection.
void PF_FormAttachPropertyCollections(CQXWS_ControlPainter*) {}
void PF_FormRSSetStyle(CQXWS_ControlPainter*) {}
