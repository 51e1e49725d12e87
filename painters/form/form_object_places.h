// Where a form object stands, as the painter sees it: its definition's rectangle (pixels; a
// line's, the box between its ends) in its rowsheet control's window. In a grid form each band
// starts below the bands above it, so that a heading and the column under it are told apart;
// a free form's objects keep their definition's place. The hit test, the rubber band, the
// selection handles, the tab-order boxes and a session's `@NAME` all go by these places.
#pragma once

#include "platform/win32/windows.h"

class CQXWS_ControlPainter;
class CQXWS_Object;

// In the client area of the rowsheet control's window.
RECT PF_FormObjectWindowRect(const CQXWS_Object* object);
// In the client area of the painter's surface.
RECT PF_FormObjectSurfaceRect(CQXWS_ControlPainter* painter, const CQXWS_Object* object);
