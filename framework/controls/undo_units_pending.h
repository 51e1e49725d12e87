// What the undo units call on the selection and the layout surface that is not built yet.
// Each changes nothing.
#pragma once

#include "framework/module/exports.h"
#include "platform/win32/windows.h"

class CQXWS_ControlPainter;
class CQXWS_Object;

// Deselects every selected control.
void QXWS_UtilDeselectAll(CQXWS_ControlPainter* painter, BOOL updateStatus);
// Repaints the object with its selection handles.
QXWS_EXPORT void QXWS_InvalidateObject(CQXWS_ControlPainter* painter, CQXWS_Object* object, BOOL erase,
                                       BOOL handlesOnly, BOOL hideSelection, BOOL updateNow);
