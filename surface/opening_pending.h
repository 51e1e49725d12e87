// What opening a painted object and the window object call that is not built yet: opening a
// class's script, the painted object's background colour and the graph settings of a new graph.
// Each changes nothing.
#pragma once

#include "framework/module/exports.h"
#include "platform/qxvm/control_definition.h"

class CQXWS_ControlPainter;

QXWS_EXPORT void QXWS_ScriptInvoke(CQXWS_ControlPainter* painter, const TypeId* classId);
void QXWS_SetMainBackColor(CQXWS_ControlPainter* painter, DWORD colour);
void QXWS_UtilReadGraphSettings(CQXWS_ControlPainter* painter, ControlDefinition* definition);
