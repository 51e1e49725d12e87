// What the controls painter calls into that is not built yet: the form painter's hand-over of
// SQL text and the control clipboard. They change nothing.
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

// Copies the selected controls (selectedOnly) or CurrentControl to the control clipboard; the
// result is the clipboard's closing.
int QXWS_ClipCopyControls(CQXWS_ControlPainter* painter, BOOL selectedOnly);
// Rebuilds the clip's controls inside the target (null: the painted object); (x, y) a screen
// point for the first control, a negative coordinate keeps the copied positions.
void QXWS_ClipPasteControls(CQXWS_ControlPainter* painter, CQXWS_Object* target, int x, int y);
