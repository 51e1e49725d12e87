// Attaching the design-time window procedure to the live windows of a control: the control's
// type decides whether its window is bound at all, whether its nested controls are bound first
// (user objects and tabs) and whether the child windows of its window are disabled, so that the
// surface gets the mouse (lists, edits, rowsheets). A definition whose NoDesignSubclass word is
// set keeps its own window procedure.
#pragma once

#include "framework/module/exports.h"

class CQXWS_ControlPainter;
class CQXWS_Object;

QXWS_EXPORT void QXWS_ObjectSubClass(CQXWS_ControlPainter* painter, CQXWS_Object* control);
