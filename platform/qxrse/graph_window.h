// The graph control window (class "qxgraph90"): it draws its graph's frame, title, the place
// of its legend and three sample bars of its type (a pie for the pie types), from the graph
// model the window is given. No data is drawn: the engine retrieves none.
//
// Ownership: the window borrows its graph; whoever owns the graph (a control definition)
// detaches it before freeing it.
#pragma once

#include "platform/qxrse/graph_model.h"
#include "platform/win32/windows.h"

inline constexpr char QXRSE_GRAPH_CLASS[] = "qxgraph90";

extern "C" {
// A graph window showing the graph.
HWND QXRSE_CreateGraphWindow(const char* text, DWORD style, DWORD exStyle, int x, int y, int width, int height,
                             HWND parent, UINT_PTR id, QXRSE_GRAPH graph);
// The graph the window shows (null for none or another window); setting null detaches it.
QXRSE_GRAPH QXRSE_GraphOfWindow(HWND window);
void QXRSE_SetGraphOfWindow(HWND window, QXRSE_GRAPH graph);
}
