#include "surface/surface_pending.h"

// Not built yet: the objects of form rowsheets (no name of theirs is taken).
bool QXWS_FormObjectNameTaken(CQXWS_ControlPainter*, const char*) { return false; }

// Not built yet: the form sub-objects' kinds (no form sub-object exists without the form painter).
LONG QXWS_FormObjectKindOf(const CQXWS_Object*) { return -1; }
