// The painter's control records: finding a control by its window or its name, the window that
// holds a control about to be placed (a tab page under the point, nested pages included),
// telling non-visual classes from visual ones, and the walks over the tree of controls that
// create their windows and rebind their classes.
//
// The control list keeps every control after the controls nested in it and the painted object
// last. The list has one cursor shared by all its walkers: the walks that run while a caller may
// be walking the list (the window look-up without a start record, the window creation and the
// rebinding) put the cursor back where they found it; the other look-ups leave it where their
// walk ended.
//
// Ownership: every control answered is borrowed from the painter's control list, which holds it.
#pragma once

#include "framework/controls/controls_painter.h"
#include "framework/module/exports.h"
#include "platform/qxvm/qxvm.h"

class CQXWS_Object;

// The control whose definition (or a definition nested in a user object or tab control) has the
// window. Without a start definition the control list is walked: the control found is the listed
// one and the definition the nested one that matched; nothing found gives both null. With a
// start definition only that definition's child chain is searched and the control is not touched.
void QXWS_FindControlByWindow(CQXWS_ControlPainter* painter, HWND window, ControlDefinition* start,
                              CQXWS_Object** control, ControlDefinition** definition);
// The control whose window is the window or its nearest ancestor window; null for none.
CQXWS_Object* QXWS_FindControlOfWindow(CQXWS_ControlPainter* painter, HWND window);
// The first control whose Name equals the text exactly (letter case counts); null for none.
CQXWS_Object* QXWS_FindControlByName(CQXWS_ControlPainter* painter, const char* name);

// The window that is to hold a control placed at the point (surface client coordinates): the
// current page of the innermost tab under the point, the point then converted to the page's
// client coordinates and *parentClass set to the page's class; else the surface window when the
// point lies on the painted window (parentClass untouched); else null. A page that is a user
// object of its own refuses with a message and puts the pointer tool back.
HWND QXWS_FindPlacingParent(CQXWS_ControlPainter* painter, LONG* x, LONG* y, TypeId* parentClass);

// Nonzero when the class comes from nonvisualobject; a class id that names no class is visual.
BOOL QXWS_IsNonVisualClass(ContextRecord* context, TypeId classId);

// Creates the control's window inside the parent and then, in list order, the windows of its
// children inside its own; stops at a control whose window cannot be made.
void QXWS_CreateControlWindows(CQXWS_ControlPainter* painter, CQXWS_Object* control, HWND parent);
// After the class was saved under another name: binds the control and its children (children
// first) that come from the given class's group to the class again.
void QXWS_RebindClassObjects(CQXWS_ControlPainter* painter, CQXWS_Object* control, TypeId classId, WORD group);
