// What opening a painted object and the window object call that is not built yet: the default
// font of a new control, the painted object's background colour, opening a class's script, the
// check of duplicate control names, selecting every control, publishing the selection's
// properties, the style bar's reset, the Script command's state, the graph settings of a new
// graph and the form painter's property collections. Each changes nothing.
#pragma once

#include "framework/module/exports.h"
#include "platform/qxvm/control_definition.h"

class CQXWS_ControlPainter;
class CQXWS_Object;

QXWS_EXPORT void QXWS_ObjectInitFonts(CQXWS_ControlPainter* painter, CQXWS_Object* control,
                                      ControlDefinition* definition, BOOL checkSystemFont);
QXWS_EXPORT void QXWS_ScriptInvoke(CQXWS_ControlPainter* painter, const TypeId* classId);
void QXWS_SetMainBackColor(CQXWS_ControlPainter* painter, DWORD colour);
void QXWS_UtilCheckControlNames(CQXWS_ControlPainter* painter, BOOL interactive);
void QXWS_UtilSelectInRect(CQXWS_ControlPainter* painter, const RECT* rect);
void QXWS_UtilShowSelectionProperties(CQXWS_ControlPainter* painter);
void QXWS_UtilResetStyleBar(CQXWS_ControlPainter* painter);
void QXWS_UtilUpdateScriptCommand(CQXWS_ControlPainter* painter);
void QXWS_UtilReadGraphSettings(CQXWS_ControlPainter* painter, ControlDefinition* definition);
void PF_FormAttachPropertyCollections(CQXWS_ControlPainter* painter);
