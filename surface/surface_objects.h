// What the surface, the mouse and the context menus ask of a design-time object: the bits that
// say what kind of thing it is on the surface, named once here.
#pragma once

#include "framework/controls/control_traits.h"
#include "framework/controls/controls_painter.h"
#include "framework/controls/sub_objects.h"
#include "framework/types/name_atoms.h"
#include "surface/objects/form_object.h"
#include "platform/qxvm/type_codes.h"

class CQXWS_Object;

// AttributeFlags: a handle drag is resizing the object (its handles are not drawn meanwhile).
inline constexpr DWORD QXWS_ATTR_RESIZING = QXWS_ATTR_NO_HANDLES;
// AttributeFlags: drawn by the surface (line, oval, rectangles), without a window of its own.
inline constexpr DWORD QXWS_ATTR_WINDOWLESS = QXWS_ATTR_EMBEDDED;

// The painted object's kinds that are themselves one control or class (user objects, custom
// classes, non-visual objects): nothing new is placed on their surface, their controls are all
// selected on opening, their layout is locked and they have no tab order or frame commands.
inline constexpr DWORD QXWS_KIND_ONE_CLASS =
    QXWS_FRAME_STANDARD_VISUAL | QXWS_FRAME_EXTERNAL_VISUAL | QXWS_FRAME_CUSTOM_CLASS | QXWS_FRAME_NON_VISUAL;

WORD QXWS_TypeCodeOf(const CQXWS_Object* object);  // the definition's type code, 0 without one
bool QXWS_IsDrawingObject(const CQXWS_Object* object);
// An object a control holds (framework/controls/sub_objects.h), and a control that holds them.
bool QXWS_IsSubObject(const CQXWS_Object* object);
bool QXWS_HoldsSubObjects(const CQXWS_Object* object);
bool QXWS_IsTabPage(const CQXWS_Object* object);
bool QXWS_IsInherited(const CQXWS_Object* object);
// A line control or a form line.
bool QXWS_IsLine(const CQXWS_Object* object);
bool QXWS_IsFormComputedField(const CQXWS_Object* object);
// A holder whose sub-objects stand in a grid's bands (pressed and moved like a control).
bool QXWS_IsGridHolder(const CQXWS_ControlPainter* painter, const CQXWS_Object* object);
// None, or a painted object of a kind that holds no placed controls.
bool QXWS_HoldsNoPlacedControls(const CQXWS_Object* main);
CQXWS_Object* QXWS_FirstSelected(const CQXWS_ControlPainter* painter);
DWORD QXWS_SelectedCount(const CQXWS_ControlPainter* painter);
// Class ids are equal when their class words are and, unless that word is 0xC000, their groups.
bool QXWS_SameClass(DWORD first, DWORD second);
// The form object kind of a form's sub-object; -1 for every other object.
LONG QXWS_FormKindOf(const CQXWS_Object* object);
// The same, for an object known to be a form object or none (-1).
LONG QXWS_FormObjectKindOf(const CQXWS_Object* object);

