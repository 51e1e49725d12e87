// The source pieces of the user object and of the tab control, written from within their own
// block: the painted custom user object's create script and property lines, a tab page defined
// inside its tab, and the tab control itself. Each appends to the text and answers FALSE when it
// could not write its piece.
#pragma once

#include "framework/controls/controls_painter.h"

#include <string>

class CQXWS_Object;

BOOL QXWS_WriteUserObjectPropertyValues(CQXWS_ControlPainter* painter, CQXWS_Object* userObject, std::string& text);
BOOL QXWS_WriteUserObjectCreateScript(CQXWS_ControlPainter* painter, std::string& text);
BOOL QXWS_WriteUserObjectControlSource(CQXWS_ControlPainter* painter, CQXWS_Object* control,
                                       ControlDefinition* definition, std::string& text);
BOOL QXWS_WriteTabControlSource(CQXWS_ControlPainter* painter, CQXWS_Object* tab, ControlDefinition* definition,
                                std::string& text, BOOL flag);
