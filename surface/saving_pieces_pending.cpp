// The saving pieces of painters not built yet.
#include "surface/saving_pieces.h"

// Not built yet: the form painter's rowsheet objects cannot be stored.
BOOL PF_FormRSSave(CQXWS_ControlPainter*) { return FALSE; }
