// What the controls painter calls into that is not built yet: the form painter's hand-over of
// SQL text and the painter Options sheet. The hand-over changes nothing; the sheet's command
// says that it is not available yet and changes nothing.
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

void PF_FormDDEPoke(CQXWS_ControlPainter* painter, QXVM_SharedTextData* data);

void QXWS_ShowPainterOptions(CQXWS_ControlPainter* painter);
