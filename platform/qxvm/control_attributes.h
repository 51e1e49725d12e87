// Refreshing one part of a live control window from its record, and the run-time's handlers of
// the messages the painters pass on to it (list view items, a static's box border, tab pages).
#pragma once

#include "platform/qxvm/control_definition.h"

// The attribute codes of QXVM_ApplyControlAttribute: each refreshes one thing of the window.
enum QXVM_ControlAttribute : UINT {
    QXVM_ATTRIBUTE_VISIBLE = 2,    // shown or hidden by WS_VISIBLE of Style
    QXVM_ATTRIBUTE_ENABLED = 12,   // enabled or disabled by WS_DISABLED of Style
    QXVM_ATTRIBUTE_TEXT = 18,      // Text
    QXVM_ATTRIBUTE_PLACE = 22,     // X, Y, Width, Height
    QXVM_ATTRIBUTE_COLOURS = 29,   // BackColor and TextColor, repainted
    QXVM_ATTRIBUTE_FONT = 30,      // Font
    QXVM_ATTRIBUTE_PAGE_LAYOUT = 31,  // a tab page fills its tab's display area
};

extern "C" {
// FALSE for an unknown code, a record without a window or null arguments.
BOOL QXVM_ApplyControlAttribute(WindowContextRecord* windowContext, ControlDefinition* definition, UINT code);
// A list view's LVN_DELETEITEM: the item data the run-time gave the item is freed.
LRESULT QXVM_CtlOp413(WindowContextRecord* windowContext, NMLISTVIEW* notification);
// A list view's LVN_GETDISPINFOA: the item's text from the data the run-time gave it.
LRESULT QXVM_CtlOp414(WindowContextRecord* windowContext, NMLVDISPINFOA* notification);
// Draws the box border of a static text (border kind 2) on its window's frame.
void QXVM_CtlOp424(ControlDefinition* definition);
// A tab's pages changed: each page window is laid out in the tab's display area again.
void QXVM_CtlOp425(HWND tab);
// A control's border kind, as QXVM_ApplyBorder (the second argument is 1).
void QXVM_CtlOp5739(HWND window, UINT flag, DWORD borderKind);
// Called for a surface or user object window; the run-time keeps nothing for it.
void QXVM_CtlOp5738(HWND window);
// Running a window needs the script interpreter, which this system does not have: a message box
// says so and the answer is FALSE.
BOOL QXVM_CtlOp460(WindowContextRecord* windowContext, DWORD value, const char* library, void* application,
                   UINT runMode, TypeId classId, DWORD flag);
}

namespace qxvm {
// The items a list view's window gets from its instance: each item's data is a text of the
// run-time's, freed by QXVM_CtlOp413.
void AddListViewItems(const ControlDefinition& definition, HWND window);
}  // namespace qxvm
