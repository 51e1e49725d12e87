// What the design-time objects and the surface call that is not built yet: showing a tab page
// (declared with the surface window), the names of form rowsheet objects and the kind of a form
// sub-object. Each changes nothing and answers "nothing found" where it has a result. The
// surface's own operations come from its headers, included here for the objects that call them.
#pragma once

#include "framework/controls/controls_painter.h"
#include "painters/form/form_painter_pending.h"
#include "platform/qxvm/control_definition.h"
#include "platform/win32/windows.h"
#include "surface/control_records.h"
#include "surface/painted_object_services.h"
#include "surface/surface_mouse.h"
#include "surface/surface_window.h"

class CQXWS_ControlPainter;
class CQXWS_Object;

// Whether an object of a form control's rowsheet has the name (ignoring case).
bool QXWS_FormObjectNameTaken(CQXWS_ControlPainter* painter, const char* name);
// The kind of a form sub-object (2 computed field, 4 line); -1 for any other object.
LONG QXWS_FormObjectKindOf(const CQXWS_Object* object);
