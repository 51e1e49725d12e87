// How a controls painter shows its state outside the surface: the grid and 3D settings of the
// "Window" section, the painter's title and its frame caption, the message box with that
// title, the two status panes (selection name and place), the alignment buttons' states, the
// Script command's two ids and the bitmaps of the Format commands.
#pragma once

#include "framework/controls/controls_painter.h"
#include "framework/module/exports.h"

#include <string>

void QXWS_UtilLoadDefault3D(CQXWS_ControlPainter* painter);
void QXWS_UtilLoadGridOptions(CQXWS_ControlPainter* painter);
void QXWS_UtilSaveDefault3D(CQXWS_ControlPainter* painter);
void QXWS_UtilSaveGridOptions(CQXWS_ControlPainter* painter);

// The painter's name: "Window", "User Object", "Form", "Application" or "Menu" (size >= 256).
void QXWS_UtilPainterTitle(CQXWS_ControlPainter* painter, char* title, size_t size);
int QXWS_UtilMessageBox(CQXWS_ControlPainter* painter, HWND owner, UINT stringId, UINT style);

// The environment's caption text, then ") (" and the library when one is given; false when the
// environment offers no caption service.
bool QXWS_EnvironmentCaption(ContextRecord* context, const char* library, std::string* text);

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
// The same for the painted object's class, as the run-time knows its scripts.
void QXWS_UtilUpdateScriptCommand(CQXWS_ControlPainter* painter);
// Checks or unchecks an item of the context menu being shown.
void QXWS_UtilCheckMenuItem(CQXWS_ControlPainter* painter, UINT command, BOOL checked);

// The style bar's colour kinds: 0 edit-like controls, 1 drawn shapes, 2 static texts and other
// plain controls, 3 static hyperlinks (sharing kind 2's first colour), 4 windows, user objects
// and tabs. StyleBarColors holds the (first, second) pairs of kinds 0, 1, 2 and 4, then kind 3's
// second colour; new controls take their default colours from there.
enum QXWS_StyleBarColorKind : UINT {
    QXWS_COLORS_EDIT = 0,
    QXWS_COLORS_SHAPE = 1,
    QXWS_COLORS_PLAIN = 2,
    QXWS_COLORS_HYPERLINK = 3,
    QXWS_COLORS_CONTAINER = 4,
};
// Shows the colours (first: background or fill, second: text or line) and keeps them by kind.
void QXWS_UtilSetStyleBarColors(CQXWS_ControlPainter* painter, UINT kind, DWORD first, DWORD second);
// Shows a form object's border code (0..6) on both border items and keeps it for kinds 0..2.
void QXWS_UtilShowFormBorder(CQXWS_ControlPainter* painter, UINT kind, UINT code);
// The same for a control's BorderStyle code (the underline code 4 has no item of its own).
void QXWS_UtilShowControlBorder(CQXWS_ControlPainter* painter, UINT kind, BOOL border, UINT code, BOOL thickFrame);
// Window and visual user object painters: the style bar back to the application's default font,
// left alignment, the default colours and borders.
void QXWS_UtilResetStyleBar(CQXWS_ControlPainter* painter);
// Loads the Format commands' bitmaps from the host's resource module (not in a menu painter).
void QXWS_UtilLoadFormatBitmaps(CQXWS_ControlPainter* painter);
