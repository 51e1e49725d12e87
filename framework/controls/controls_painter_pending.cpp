#include "framework/controls/controls_painter_pending.h"


// Not built yet: the form painter's use of the SQL text (the text is not taken).
void PF_FormDDEPoke(CQXWS_ControlPainter*, QXVM_SharedTextData*) {}
