// Where a form object stands, as the painter sees it: where the rowsheet engine draws it. Its
// definition holds its rectangle in pixels (a line's, the box between its ends) from the top of
// its band; the engine lays the bands out one under the other (with their bars in
// show-definition mode) and draws each object that far below its band's top, so the painter
// adds the same top. The hit test, the rubber band, the selection handles, the tab-order boxes,
// a drag's outline and a session's `@NAME` all go by these places; what is written back to the
// rowsheet takes the band's top off again.
#pragma once

#include "platform/win32/windows.h"

class CQXWS_ControlPainter;
class CQXWS_Object;

// The client y in the rowsheet's window where the band (1 header … 4 footer) begins; 0 when
// the engine does not know it.
LONG PF_FormBandTop(HWND rowsheet, DWORD bandCode);
// The same for the band of a form object in its rowsheet control's window (0 for any other object).
LONG PF_FormObjectBandTop(const CQXWS_Object* object);
// In the client area of the rowsheet control's window.
RECT PF_FormObjectWindowRect(const CQXWS_Object* object);
// The surface point that the definition's (0, 0) stands at: its band's top in its rowsheet
// control's window, on the surface.
POINT PF_FormObjectOrigin(CQXWS_ControlPainter* painter, const CQXWS_Object* object);
// In the client area of the painter's surface.
RECT PF_FormObjectSurfaceRect(CQXWS_ControlPainter* painter, const CQXWS_Object* object);
