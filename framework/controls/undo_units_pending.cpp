#include "framework/controls/undo_units_pending.h"

// Not built yet: deselecting every selected control.
void QXWS_UtilDeselectAll(CQXWS_ControlPainter*, BOOL) {}

// Not built yet: repainting an object on the surface (nothing is redrawn).
void QXWS_InvalidateObject(CQXWS_ControlPainter*, CQXWS_Object*, BOOL, BOOL, BOOL, BOOL) {}
