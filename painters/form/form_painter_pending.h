// What the design-time objects and the surface call on the form painter: handing a form
// object's place, size and text, and a rowsheet control's pointer, to the rowsheet control that
// holds them; bringing a form object to the front; placing a form object with a form tool; the
// form attributes popup and the form property collections (form_attributes.cpp).
#pragma once

#include "painters/form/form_rowsheets.h"
#include "platform/qxvm/control_definition.h"
#include "platform/win32/windows.h"

class CQXWS_ControlPainter;
class CQXWS_Object;

// Takes a form object out of its rowsheet and its form's object list.
void PF_FormRSObjDelete(CQXWS_ControlPainter* painter, CQXWS_Object* formObject);
void PF_FormRSObjMove(CQXWS_ControlPainter* painter, CQXWS_Object* formObject);
void PF_FormRSObjResize(CQXWS_ControlPainter* painter, CQXWS_Object* formObject);
void PF_FormRSObjSetText(CQXWS_ControlPainter* painter, CQXWS_Object* formObject, ControlDefinition* definition);
// Hands the definition's font to the rowsheet (the face escaped as every quoted value is).
void PF_FormRSObjSetFont(CQXWS_ControlPainter* painter, CQXWS_Object* formObject, ControlDefinition* definition);
void PF_FormRSSetPointer(CQXWS_ControlPainter* painter, CQXWS_Object* control, ControlDefinition* definition);
void PF_FormRSBringToTop(CQXWS_ControlPainter* painter, CQXWS_Object* object);
// Moves a form object to the back of its rowsheet and the head of its form's object list.
void PF_FormRSSendToBack(CQXWS_ControlPainter* painter, CQXWS_Object* object);
void PF_FormRSControlCreate(CQXWS_ControlPainter* painter, UINT keyFlags, LPARAM point);
// Select Action for the current button (action_scripts.cpp).
void PF_FormRSSetAction(CQXWS_ControlPainter* painter);
// Gives each form rowsheet control, and a free form's window, the form property collection
// (form_attributes.cpp); the detach gives them back their own.
void PF_FormAttachPropertyCollections(CQXWS_ControlPainter* painter);
void PF_FormDetachPropertyCollections(CQXWS_ControlPainter* painter);
// The popup of the current rowsheet control's form attributes.
void PF_FormRSSetStyle(CQXWS_ControlPainter* painter);
