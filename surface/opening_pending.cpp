#include "surface/opening_pending.h"

// Not built yet: a new graph keeps the settings its class gives.
void QXWS_UtilReadGraphSettings(CQXWS_ControlPainter*, ControlDefinition*) {}
