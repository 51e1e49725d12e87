// What the undo units call on the selection that is not built yet. Each changes nothing.
#pragma once

#include "platform/win32/windows.h"

class CQXWS_ControlPainter;

// Deselects every selected control.
void QXWS_UtilDeselectAll(CQXWS_ControlPainter* painter, BOOL updateStatus);
