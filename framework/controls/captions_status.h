// How a controls painter shows its state outside the surface: the grid and 3D settings of the
// "Window" section, the painter's title and its frame caption, the message box with that
// title, the two status panes (selection name and place), the alignment buttons' states, the
// Script command's two ids and the bitmaps of the Format commands.
#pragma once

#include "framework/controls/controls_painter.h"
#include "framework/module/exports.h"

void QXWS_UtilLoadDefault3D(CQXWS_ControlPainter* painter);
void QXWS_UtilLoadGridOptions(CQXWS_ControlPainter* painter);
void QXWS_UtilSaveDefault3D(CQXWS_ControlPainter* painter);
void QXWS_UtilSaveGridOptions(CQXWS_ControlPainter* painter);

// The painter's name: "Window", "User Object", "Form", "Application" or "Menu" (size >= 256).
void QXWS_UtilPainterTitle(CQXWS_ControlPainter* painter, char* title, size_t size);
int QXWS_UtilMessageBox(CQXWS_ControlPainter* painter, HWND owner, UINT stringId, UINT style);

// Sets the frame caption from the object name ("" untitled), the environment's caption text,
// the library, the modified mark and the ancestor ("" none).
QXWS_EXPORT void QXWS_UtilSetCaption(CQXWS_ControlPainter* painter, const char* name, const char* ancestor);
void QXWS_UtilFormatCaption(CQXWS_ControlPainter* painter, const char* caption, const char* ancestor);

// Pane 1 names the selection, pane 2 gives the place and size of a single selected control.
QXWS_EXPORT void QXWS_UtilStatusReset(CQXWS_ControlPainter* painter);
// Lays out the status panes for a status line of the width and fills them.
void QXWS_UtilInitStatusBar(CQXWS_ControlPainter* painter, UINT width);

// Checks the alignment button of CurrentAlign and clears the others.
QXWS_EXPORT void QXWS_UtilSetCurrentAlign(CQXWS_ControlPainter* painter);
// The Script item and button carry 1416 when the object has a script, 1414 when not.
void QXWS_UtilSetScriptCommandId(CQXWS_ControlPainter* painter, BOOL hasScript);
// The Script command for the painted object's class (whether it has event scripts).
void QXWS_UtilUpdateScriptCommand(CQXWS_ControlPainter* painter);
// Keeps the colour pair of the kind (0 input controls, 1 drawing objects, 2 statics and boxes,
// 3 hyperlinks, 4 windows and tabs) and shows it on the style bar's colour items.
void QXWS_UtilSetStyleBarColors(CQXWS_ControlPainter* painter, UINT kind, DWORD first, DWORD second);
// Checks or unchecks an item of the context menu being shown.
void QXWS_UtilCheckMenuItem(CQXWS_ControlPainter* painter, UINT item, BOOL checked);
