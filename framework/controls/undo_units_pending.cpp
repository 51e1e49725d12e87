#include "framework/controls/undo_units_pending.h"

// Not built yet: deselecting every selected control.
void QXWS_UtilDeselectAll(CQXWS_ControlPainter*, BOOL) {}
