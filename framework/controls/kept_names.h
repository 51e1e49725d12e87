// The names the controls painter keeps for the rowsheet control and picture button objects
// (copies of object and picture names on the context heap), and their release.
#pragma once

#include "framework/controls/controls_painter.h"
#include "framework/module/exports.h"

// Frees the painter's kept names and clears their fields.
QXWS_EXPORT void QXWS_FreeCachedStrings(CQXWS_ControlPainter* painter);
