// The context of the controls painter at work.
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

