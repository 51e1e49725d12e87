// What the controls painter calls into that is not built yet: the painter Options sheet, whose
// command says that it is not available yet and changes nothing.
#pragma once

#include "platform/ole/ole.h"
#include "platform/qxvm/control_definition.h"
#include "platform/qxvm/shared_blocks.h"

class CQXWS_ControlPainter;
class CQXWS_Object;
struct ContextRecord;

// The context of the controls painter handling the current message (null before any).
ContextRecord* QXWS_CurrentContext();
void QXWS_SetCurrentContext(ContextRecord* context);

void QXWS_ShowPainterOptions(CQXWS_ControlPainter* painter);
