// What the surface calls of the painted object's control records and of the form painter that
// is not built yet: finding controls by window, the container a new control is placed in,
// building design-time objects from a class, creating control windows, the non-visual class
// test, the painted window's menu flag and the form painter's rowsheet operations. Each
// answers failure or changes nothing until its owner builds it.
#pragma once

#include "framework/controls/controls_painter.h"
#include "platform/qxvm/qxvm.h"

class CQXWS_Object;
struct FormRecord;

// Control records of the painted object.
void QXWS_FindControlByWindow(CQXWS_ControlPainter* painter, HWND window, ControlDefinition* start,
                              CQXWS_Object** control, ControlDefinition** definition);
CQXWS_Object* QXWS_FindControlOfWindow(CQXWS_ControlPainter* painter, HWND window);
HWND QXWS_FindPlacingParent(CQXWS_ControlPainter* painter, LONG* x, LONG* y, TypeId* parentClass);
BOOL QXWS_IsNonVisualClass(ContextRecord* context, TypeId classId);
void QXWS_CreateControlWindows(CQXWS_ControlPainter* painter, CQXWS_Object* control, HWND parent);
HRESULT QXWS_BuildObjectFromClass(CQXWS_ControlPainter* painter, QXVM_LIST target, TypeId classId, BOOL inherit,
                                  BOOL open, BOOL isNew, UINT reserved, CQXWS_Object** object,
                                  RuntimeInstance** instance);
void QXWS_LinkAncestorControls(CQXWS_ControlPainter* painter, QXVM_LIST ancestors, QXVM_LIST controls);
// The tab page at the index of the tab window is shown.
void QXWS_SelectTabPage(CQXWS_ControlPainter* painter, HWND tab, int index);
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
void PF_FormRSResize(CQXWS_ControlPainter* painter, CQXWS_Object* control, UINT flag);
void PF_FormRSBringToTop(CQXWS_ControlPainter* painter, CQXWS_Object* object);
void PF_FormRSSetCurrent(CQXWS_ControlPainter* painter, CQXWS_Object* object);
void PF_FormRSControlCreate(CQXWS_ControlPainter* painter, UINT keyFlags, LPARAM point);
void PF_FormRSSetAction(CQXWS_ControlPainter* painter);
