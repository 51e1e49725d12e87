// What the design-time objects and the surface call that is not built yet: the control records
// of the painted object (finding controls by window, the placing container, building objects
// from a class, creating control windows, the non-visual class test, ancestor links), the size
// of the painted object's client area and its menu flag, the custom class's AutoInstantiate,
// the graph settings and the form painter's rowsheet operations and records. Each changes
// nothing and answers "nothing found" or failure where it has a result. The surface's own
// operations come from its headers, included here for the objects that call them.
#pragma once

#include "framework/module/exports.h"
#include "platform/qxvm/control_definition.h"
#include "platform/win32/windows.h"
#include "platform/qxvm/qxvm.h"
#include "framework/controls/controls_painter.h"
#include "painters/form/form_painter_pending.h"
#include "surface/painted_object_services.h"
#include "surface/surface_mouse.h"
#include "surface/surface_window.h"

class CQXWS_ControlPainter;
class CQXWS_Object;

// The control whose definition (or a definition nested in a user object or tab) has the window;
// with a start definition only that definition's child chain is searched.
void QXWS_FindControlByWindow(CQXWS_ControlPainter* painter, HWND window, ControlDefinition* start,
                              CQXWS_Object** control, ControlDefinition** definition);
// The client size of the painted object's frame (height first).
QXWS_EXPORT void QXWS_GetMainObjectSize(CQXWS_Object* mainObject, LONG* height, LONG* width);

struct FormRecord;

// Control records of the painted object.
CQXWS_Object* QXWS_FindControlOfWindow(CQXWS_ControlPainter* painter, HWND window);
HWND QXWS_FindPlacingParent(CQXWS_ControlPainter* painter, LONG* x, LONG* y, TypeId* parentClass);
BOOL QXWS_IsNonVisualClass(ContextRecord* context, TypeId classId);
void QXWS_CreateControlWindows(CQXWS_ControlPainter* painter, CQXWS_Object* control, HWND parent);
HRESULT QXWS_BuildObjectFromClass(CQXWS_ControlPainter* painter, QXVM_LIST target, TypeId classId, BOOL inherit,
                                  BOOL open, BOOL isNew, UINT reserved, CQXWS_Object** object,
                                  RuntimeInstance** instance);
void QXWS_LinkAncestorControls(CQXWS_ControlPainter* painter, QXVM_LIST ancestors, QXVM_LIST controls);
// The counterpart of a control in the ancestor class, or none.
CQXWS_Object* QXWS_LinkedControlOf(const CQXWS_Object* control);
// Whether a non-visual object of the painter's container, or an object of a form control's
// rowsheet, has the name (ignoring case).
bool QXWS_NonVisualNameTaken(CQXWS_ControlPainter* painter, const char* name);
bool QXWS_FormObjectNameTaken(CQXWS_ControlPainter* painter, const char* name);
// Copies the graph settings into a graph definition's record.
void QXWS_UtilReadGraphSettings(CQXWS_ControlPainter* painter, ControlDefinition* definition);
// A custom class's AutoInstantiate value and whether it may be edited.
DWORD QXWS_AutoInstantiate(const CQXWS_Object* main);
DWORD QXWS_AutoInstantiateEditable(const CQXWS_Object* main);
// Nonzero when the painted window names a menu.
bool QXWS_PaintedWindowHasMenu(const CQXWS_Object* main);

// Form sub-objects and the form record of a form's rowsheet control.
LONG QXWS_FormObjectKindOf(const CQXWS_Object* object);  // -1 for an object that is no form sub-object
DWORD QXWS_FormStyleCode(const FormRecord* record);
void QXWS_MarkFormRecordModified(FormRecord* record);
