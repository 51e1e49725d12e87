#include "painters/form/form_painter_pending.h"

// Not built yet: the master/detail relationship is kept as it was.
void PF_StyleJoinReset(CQXWS_ControlPainter*) {}
