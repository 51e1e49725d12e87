// The look a control gets when the user places it: the style bar's current font and the style
// bar's current border choice for its kind of control. The design-time classes call these from
// their PushInitialValues; the values go through the control's property collection, so the
// control's SetProperty applies them as if the user had typed them.
#pragma once

#include "framework/module/exports.h"
#include "platform/qxvm/control_definition.h"

class CQXWS_ControlPainter;
class CQXWS_Object;

// Fills the definition's font from the style bar's font with the underline kept for the kind of
// control (hyperlinks keep their own), and sets the control's font properties from it. With
// checkSystemFont, the style bar's "System" font at the painter window's own system size is
// taken as the system font: the font record is cleared and its height set to -1.
QXWS_EXPORT void QXWS_ObjectInitFonts(CQXWS_ControlPainter* painter, CQXWS_Object* control,
                                      ControlDefinition* definition, BOOL checkSystemFont);

// Sets Border, Resizable and BorderStyle (those the control's kind has) from the style bar's
// border choice of its category: containers, edit-like controls or static controls. A choice
// the kind cannot take becomes its default. Kinds without a border do nothing.
void QXWS_ObjectInitBorder(CQXWS_ControlPainter* painter, CQXWS_Object* control);
