// What the design-time objects and the surface call that is not built yet: the painted window's
// menu flag, showing a tab page, the names of non-visual objects and form rowsheet objects and
// the form records. Each changes
// nothing and answers "nothing found" or failure where it has a result. The surface's own
// operations come from its headers, included here for the objects that call them.
#pragma once

#include "framework/controls/controls_painter.h"
#include "framework/module/exports.h"
#include "painters/form/form_painter_pending.h"
#include "platform/qxvm/control_definition.h"
#include "platform/win32/windows.h"
#include "surface/control_records.h"
#include "surface/opening_pending.h"
#include "surface/paint_surface.h"
#include "surface/painted_object_services.h"
#include "surface/surface_mouse.h"
#include "surface/surface_window.h"

class CQXWS_ControlPainter;
class CQXWS_Object;
struct FormRecord;

// Nonzero when the painted window names a menu.
bool QXWS_PaintedWindowHasMenu(const CQXWS_Object* main);
// Whether a non-visual object of the painter's container, or an object of a form control's
// rowsheet, has the name (ignoring case).
bool QXWS_NonVisualNameTaken(CQXWS_ControlPainter* painter, const char* name);
bool QXWS_FormObjectNameTaken(CQXWS_ControlPainter* painter, const char* name);

// Form sub-objects and the form record of a form's rowsheet control.
LONG QXWS_FormObjectKindOf(const CQXWS_Object* object);  // -1 for an object that is no form sub-object
DWORD QXWS_FormStyleCode(const FormRecord* record);
void QXWS_MarkFormRecordModified(FormRecord* record);
