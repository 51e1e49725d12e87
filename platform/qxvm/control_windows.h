// Live control windows made from control definitions, their borders and colours. The window is
// the caller's (it destroys it); what the run-time made for it (font, brush, picture) hangs on
// the record and goes with QXVM_FreeControlWindow.
//
// Colours in the run-time's encoding: a value below 0x01000000 is a COLORREF; the flag values
// name system colours (QXVM_COLOR_…); QXVM_COLOR_TRANSPARENT is no colour at all.
//
// Border kinds (the controls painter's border codes): 0 none, 1 shadow box, 2 box, 3 resizable,
// 4 underlined (drawn by the control, no window bits), 5 3D lowered, 6 3D raised.
#pragma once

#include "platform/qxvm/control_definition.h"

#include <unordered_map>

constexpr DWORD QXVM_COLOR_WINDOW_TEXT = 0x02000000;
constexpr DWORD QXVM_COLOR_BUTTON_FACE = 0x04000000;
constexpr DWORD QXVM_COLOR_APPLICATION_WORKSPACE = 0x10000000;
constexpr DWORD QXVM_COLOR_TRANSPARENT = 0x20000000;
constexpr DWORD QXVM_COLOR_WINDOW_BACKGROUND = 0x40000000;  // the colour of edits and lists

extern "C" {
// The window of the record's class (RuntimeText) under the parent, also stored in Window: the
// record's styles, place and size in pixels, text, font (height 0: the system font), background
// brush, list items and picture; its id is unique among the parent's children. 0 (nothing made)
// for null arguments, a record that already has a window, a class that is not registered, and
// graphs and rowsheets, whose engine this system does not have.
HWND QXVM_CreateControlWindow(WindowContextRecord* windowContext, ControlDefinition* definition, HWND parent);
// The record a live control window was made from (its place, size and tab order as they are
// now), until QXVM_FreeControlWindow releases the record; null for any other window.
ControlDefinition* QXVM_ControlDefinitionOfWindow(HWND window);
// The live window takes the record's BackColor, TextColor and Font again.
void QXVM_UpdateControlColors(WindowContextRecord* windowContext, ControlDefinition* definition);

// The style (extended style) with the bits of the border kind; the bits of the other kinds are
// cleared, every other bit kept. An unknown kind leaves the style as it is.
DWORD QXVM_BorderStyle(DWORD style, DWORD kind);
DWORD QXVM_BorderExStyle(DWORD exStyle, DWORD kind);
// Gives a live window the border kind and has its frame recomputed.
void QXVM_ApplyBorder(HWND window, DWORD kind);

namespace qxvm {
// A run of control windows made one after another: while one lives, the id of a control window
// made under a parent is sought from the id after the one the run last gave under that parent
// (while that window still holds it) rather than from the first control id, so making the
// windows of n controls costs n look-ups, not n squared. The ids are the ones the search from
// the first would give as long as nothing destroys or renumbers the parent's children while the
// run lives, which is what its user (making a painted object's control windows) promises. Runs
// do not nest: an inner one leaves the outer one in charge.
class ControlIdRun {
public:
    ControlIdRun();
    ~ControlIdRun();
    ControlIdRun(const ControlIdRun&) = delete;
    ControlIdRun& operator=(const ControlIdRun&) = delete;

    // The id to seek from under the parent, and the id just given there to a window.
    static int FirstCandidate(HWND parent, int firstControlId);
    static void Given(HWND parent, int id, HWND window);

private:
    struct Last {
        int id;
        HWND window;
    };
    std::unordered_map<HWND, Last> last_;
};
}  // namespace qxvm

// The COLORREF of a colour; CLR_INVALID for transparent and for values that are no colour.
COLORREF QXVM_ColorToRGB(DWORD colour);
// Prepares the device context with the record's colours and answers the brush to paint the
// background with: the brush the run-time made of BackColor, or the null brush for a
// transparent background; 0 for null arguments.
HBRUSH QXVM_ControlColorBrush(WindowContextRecord* windowContext, ControlDefinition* definition, HDC dc);
// Fills the window's client area with the record's brush; nonzero only when it filled.
BOOL QXVM_EraseControlBackground(WindowContextRecord* windowContext, ControlDefinition* definition, HDC dc);
// A font height in points as pixels of the device context (positive); 0 for null arguments.
LONG QXVM_PointsToPixels(HDC dc, const LONG* points);
}

namespace qxvm {
// The background a control is drawn on: its own (BackColor and the brush made of it), or the one
// a container lends it for a single colour or erase request.
struct ControlBackground {
    DWORD colour;
    HBRUSH brush;
};
ControlBackground OwnBackground(const ControlDefinition& definition);
// QXVM_ControlColorBrush and QXVM_EraseControlBackground on that background (the text colour
// stays the record's own).
HBRUSH ControlColorBrush(const ControlDefinition& definition, HDC dc, ControlBackground background);
BOOL EraseControlBackground(const ControlDefinition& definition, HDC dc, ControlBackground background);
// The record's font (or the system font) and the brush of its BackColor, made again and given to
// the live window when there is one.
void RefreshControlFont(ControlDefinition& definition);
void RefreshControlBrush(ControlDefinition& definition);
// Registers the window classes of the run-time's own controls (done by the first window made).
void RegisterRuntimeControlClasses();
}  // namespace qxvm
