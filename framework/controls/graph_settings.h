// Reading a graph control's settings back from the rowsheet engine's graph into its
// definition: the graph record, its texts and the definition's colours and title.
#pragma once

#include "platform/qxvm/control_definition.h"

class CQXWS_ControlPainter;

// Copies the engine graph's settings (but FocusRectangle) into the definition's graph record
// and the definition; enumerations only for their known codes, the six numbers sign-extended
// from 16 bits. Texts are replaced by painter-heap copies. Nothing for a definition without
// a record or graph.
void QXWS_UtilReadGraphSettings(CQXWS_ControlPainter* painter, ControlDefinition* definition);
