#include "framework/controls/controls_painter_pending.h"


// Not built yet: the form painter's use of the SQL text (the text is not taken).
void PF_FormDDEPoke(CQXWS_ControlPainter*, QXVM_SharedTextData*) {}

// Not built yet: the control clipboard (nothing is copied or pasted).
int QXWS_ClipCopyControls(CQXWS_ControlPainter*, BOOL) { return FALSE; }
void QXWS_ClipPasteControls(CQXWS_ControlPainter*, CQXWS_Object*, int, int) {}
