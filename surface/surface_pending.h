// The surface's operations that the design-time objects call, gathered from their headers.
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
