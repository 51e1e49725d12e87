// What system services do for a painter window beyond making it: activating its frame, the
// environment object kept with it, messages to the host frame, the modified mark kept with a
// caller's frame, the location text of a painter request, the painter fonts, the frame's
// keyboard accelerators, and the status panes of its frame on the status line.
#pragma once

#include <string>
#include <vector>

#include "platform/qxvm/string_object.h"
#include "platform/win32/windows.h"

struct ContextRecord;
struct PainterRequest;

// The layout of a painter's status panes: the message area's width and up to three panes,
// each with its place on the status line and the text it starts with.
struct StatusPaneEntry {
    DWORD x;
    DWORD width;
    char* text;  // the painter's buffer; the frame keeps a copy
    DWORD reserved;
};
struct StatusPaneLayout {
    DWORD messageWidth;
    DWORD paneCount;
    StatusPaneEntry panes[3];
};

// The font ids of the painters' fonts.
inline constexpr int kPainterFontId = 13;

extern "C" {
// Makes the MDI child frame (or the frame of the painter window) the active one.
void QXSYS_ActivatePainterWindow(ContextRecord* context, HWND frame);
// The environment object kept with a window (its pointer-sized long 0) for the nearest of the
// window and its parents whose class name starts with "qxwork"; 0 when there is none.
LONG_PTR QXSYS_GetWindowObject(ContextRecord* context, HWND window);
LRESULT QXSYS_SendFrameMessage(ContextRecord* context, UINT message, WPARAM wParam);
LRESULT QXSYS_SendFrameMessageEx(ContextRecord* context, UINT message, WPARAM wParam, LPARAM lParam);
// Marks the frame that holds the caller's painter window as modified.
void QXSYS_SetModified(ContextRecord* context, HWND callerWindow);
// A new string object holding the request's location text ("" when it has none).
HRESULT QXSYS_GetPainterLocation(ContextRecord* context, const PainterRequest* request, IQXVM_String** text);
// A copy of the text on the context heap replaces the request's location text.
void QXSYS_SetPainterLocation(ContextRecord* context, LPCSTR text, PainterRequest* request);
// The painter font (id 13) as a new font the caller deletes; QXSYS_CreateFont makes any id's.
HFONT QXSYS_GetPainterFont(int id);
HFONT QXSYS_CreateFont(ContextRecord* context, int id);
// The shared font of the id (0: the system font), made once; never to be deleted.
HFONT QXSYS_GetFont(ContextRecord* context, int id);
// The key message goes to the active painter frame's accelerators, then to the host's; nonzero
// when one of them turned it into a command.
BOOL QXSYS_TranslateAccelerator(MSG* message);
// The frame of the painter window copies the layout and shows its panes on the status line
// while it is active.
void QXSYS_InitStatusPanes(ContextRecord* context, HWND painterWindow, const StatusPaneLayout* layout);
void QXSYS_SetStatusPaneText(HWND painterWindow, int pane, LPCSTR text);
}

namespace qxsys {

bool IsFrameModified(HWND frameOrPainter);
// The status line's texts: the message area's, then each pane's ("" for none).
std::vector<std::string> StatusLineTexts(HWND statusLine);

}  // namespace qxsys
