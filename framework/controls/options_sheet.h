// The controls painters' Options property sheet: which pages a painter kind gets, in which
// order, and the General page with the alignment grid and the 3D default.
#pragma once

#include "framework/module/exports.h"
#include "platform/win32/windows.h"

class CQXWS_ControlPainter;
class CQXWS_Painter;

// Builds and runs the sheet; returns when it closes.
void QXWS_ShowPainterOptions(CQXWS_ControlPainter* painter);
// Asks the painter's bus for the environment's pages 0, 1 and 2 into pages[count...]; the new
// count. At most capacity pages are filled in all.
UINT QXWS_AddEnvironmentOptionPages(CQXWS_Painter* painter, PROPSHEETPAGEA* pages, UINT count, UINT capacity);

// The General page (6107); its data is the controls painter.
QXWS_EXPORT INT_PTR CALLBACK QXWS_DlgOptionsProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// Both prefix pages (6120, 6121); their data is the controls painter.
QXWS_EXPORT INT_PTR CALLBACK QXWS_DlgPrefixesProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// A dialog procedure that handles nothing.
QXWS_EXPORT INT_PTR CALLBACK QXWS_DlgCLDebugProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
