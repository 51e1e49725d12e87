// The form painter's dialogs of its objects.
#pragma once

#include "framework/module/exports.h"
#include "platform/win32/windows.h"

class CQXWS_FormPainter;

// Select Column: the table columns of the current rowsheet control that no object of the form
// is named after, the first chosen. OK keeps the chosen column and its place in the painter
// (a name no column has: none, and the place past the last) and ends with 1; Cancel with 2.
QXWS_EXPORT INT_PTR CALLBACK PF_DlgColProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Runs Select Column for the painter; true when a column was chosen.
bool PF_FormSelectColumn(CQXWS_FormPainter* painter);
