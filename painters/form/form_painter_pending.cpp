#include "painters/form/form_painter_pending.h"

// Not built yet: the action dialog (nothing is sent).
void PF_FormRSSetAction(CQXWS_ControlPainter*) {}

// Not built yet: the rowsheet controls of an opened form get no form property collection.
void PF_FormAttachPropertyCollections(CQXWS_ControlPainter*) {}
void PF_FormRSSetStyle(CQXWS_ControlPainter*) {}

// Not built yet: no table's key columns can be marked, so no update table is set.
BOOL PF_FormSetKeyColumns(CQXWS_FormPainter*, const SqlQueryTable*, FormRecord*, HWND) { return FALSE; }
