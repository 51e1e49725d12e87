// The painted window's own pieces of object source text: its property lines, its create script
// (the menu and the creates of its controls) and the type block of its MDI client "mdi_1".
#pragma once

#include "framework/controls/controls_painter.h"

#include <string>

class CQXWS_Object;

// The create script: "on NAME.create"; a descendant's "int iCurrent" (when it adds controls or
// an MDI client of its own) and "call super::create"; the menu statement when the window names
// a menu (a descendant only when its menu differs from its ancestor's, destroying the
// ancestor's first when that had one); then the control part.
std::string QXWS_WriteWindowCreateScript(CQXWS_ControlPainter* painter);
// The property lines of the window in declaration form.
void QXWS_WriteWindowPropertyValues(CQXWS_ControlPainter* painter, CQXWS_Object* window, std::string& text);
// The type block of "mdi_1" with its background colour (left out when the colour has bit 30
// set), handed to its class (made when the group has none) with an empty create script.
void QXWS_WriteMdiClientSource(CQXWS_ControlPainter* painter);
// The menu the window's class names ("" for none).
std::string QXWS_WindowMenuName(CQXWS_Object* window);
