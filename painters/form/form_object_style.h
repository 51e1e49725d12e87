// The look of a form object handed to the rowsheet that holds it (form_object_edits.cpp): its
// alignment, border, colours, fill pattern, pen, picture file and inversion, the rowsheet's own
// colour, and the edit style of a column read back. In a grid form a border or a colour given
// to one object goes to every object of its kind (one repaint), and a colour to the band too.
#pragma once

#include "platform/qxvm/control_definition.h"
#include "platform/win32/windows.h"

class CQXWS_ControlPainter;
class CQXWS_Object;

// 1 when the object is right-aligned, 2 centred, else 0.
void PF_FormRSObjSetAlignment(CQXWS_ControlPainter* painter, CQXWS_Object* object);
void PF_FormRSObjSetBorder(CQXWS_ControlPainter* painter, CQXWS_Object* object, int code);
// A column's, computed field's or text's colours from the definition (a transparent background
// as mode 1); a line's pen and a shape's pen and brush from its attribute record.
void PF_FormRSObjSetColor(CQXWS_ControlPainter* painter, CQXWS_Object* object, ControlDefinition* definition);
// Fill patterns 0 to 6 of a shape as brush hatches; another value is the hatch itself.
void PF_FormRSObjSetFill(CQXWS_ControlPainter* painter, CQXWS_Object* object, ControlDefinition* definition, int pattern);
void PF_FormRSObjSetInvert(CQXWS_ControlPainter* painter, CQXWS_Object* object, ControlDefinition* definition, int invert);
// The pen width in pixels.
void PF_FormRSObjSetLineStyle(CQXWS_ControlPainter* painter, CQXWS_Object* object, ControlDefinition* definition, int style,
                              int width);
// A picture's file (none: no file), escaped as every quoted value is.
void PF_FormRSObjSetPicture(CQXWS_ControlPainter* painter, CQXWS_Object* object, ControlDefinition* definition,
                            const char* fileName);
// The rowsheet's background from the rowsheet control's definition.
void PF_FormRSSetColor(CQXWS_ControlPainter* painter, CQXWS_Object* control, ControlDefinition* definition);
// The column's edit style code (1 edit, 2 ddlb, 4 checkbox, 8 radiobuttons, 16 ddrs, 32
// editmask; 0 for none the rowsheet gives or knows) and, when asked, its criteria switches.
DWORD PF_FormRSObjGetEdit(CQXWS_ControlPainter* painter, CQXWS_Object* column, DWORD* overrideEdit, DWORD* required);
