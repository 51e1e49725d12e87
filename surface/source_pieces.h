// The pieces of object source text that the per-type writers of other object kinds supply: the
// application's globals and scripts, and the storage key of an OLE
// control. Each appends to the text and answers FALSE when it could not write its piece. The
// user object's and the tab's pieces come from container_source.h.
#pragma once

#include "framework/controls/controls_painter.h"
#include "surface/graph_source.h"

#include <string>

class CQXWS_Object;

BOOL QXWS_WriteApplicationGlobals(CQXWS_ControlPainter* painter, std::string& text);
BOOL QXWS_WriteApplicationCreateScript(CQXWS_ControlPainter* painter, std::string& text);
BOOL QXWS_WriteApplicationDestroyScript(CQXWS_ControlPainter* painter, std::string& text);
// Names the library entry of the control's OLE data (object name and kind suffix) and gives the
// control its index among the painted object's OLE controls with data.
void QXWS_MakeOleStorageKey(CQXWS_ControlPainter* painter, CQXWS_Object* control);
