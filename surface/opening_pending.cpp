#include "surface/opening_pending.h"

// Not built yet: a new control keeps the font its class gives it.
void QXWS_ObjectInitFonts(CQXWS_ControlPainter*, CQXWS_Object*, ControlDefinition*, BOOL) {}

// Not built yet: no script view is opened.
void QXWS_ScriptInvoke(CQXWS_ControlPainter*, const TypeId*) {}

// Not built yet: the surface keeps the background it has.
void QXWS_SetMainBackColor(CQXWS_ControlPainter*, DWORD) {}

// Not built yet: duplicate control names are neither found nor repaired.
void QXWS_UtilCheckControlNames(CQXWS_ControlPainter*, BOOL) {}

// Not built yet: nothing is selected.
void QXWS_UtilSelectInRect(CQXWS_ControlPainter*, const RECT*) {}

// Not built yet: no property collection is published.
void QXWS_UtilShowSelectionProperties(CQXWS_ControlPainter*) {}

// Not built yet: the style bar keeps what it shows.
void QXWS_UtilResetStyleBar(CQXWS_ControlPainter*) {}

// Not built yet: the Script command keeps its state.
void QXWS_UtilUpdateScriptCommand(CQXWS_ControlPainter*) {}

// Not built yet: a new graph keeps the settings its class gives.
void QXWS_UtilReadGraphSettings(CQXWS_ControlPainter*, ControlDefinition*) {}

// Not built yet: the form's rowsheet controls get no form property collection.
void PF_FormAttachPropertyCollections(CQXWS_ControlPainter*) {}
