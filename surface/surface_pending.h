// What the design-time objects and the surface call that is not built yet: showing a tab page
// (declared with the surface window). It changes nothing. The surface's own operations come from its headers, included here for the objects that call them.
#pragma once

#include "framework/controls/controls_painter.h"
#include "platform/qxvm/control_definition.h"
#include "platform/win32/windows.h"
#include "surface/control_records.h"
#include "surface/painted_object_services.h"
#include "surface/surface_mouse.h"
#include "surface/surface_objects.h"
#include "surface/surface_window.h"

class CQXWS_ControlPainter;
class CQXWS_Object;
