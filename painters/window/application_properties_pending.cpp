#include "painters/window/application_painter.h"

// The Additional Properties sheet is not built yet: it shows nothing and changes nothing.
void QXWS_ShowApplicationProperties(CQXWS_ApplicationPainter*, LPARAM, int) {}
