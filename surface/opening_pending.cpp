#include "surface/opening_pending.h"

// Not built yet: no script view is opened.
void QXWS_ScriptInvoke(CQXWS_ControlPainter*, const TypeId*) {}

// Not built yet: the surface keeps the background it has.
void QXWS_SetMainBackColor(CQXWS_ControlPainter*, DWORD) {}

// Not built yet: a new graph keeps the settings its class gives.
void QXWS_UtilReadGraphSettings(CQXWS_ControlPainter*, ControlDefinition*) {}
