// The form painter's dialogs of its objects.
#pragma once

#include "framework/module/exports.h"
#include "platform/win32/windows.h"

class CQXWS_FormObject;
class CQXWS_FormPainter;

// Select Column: the table columns of the current rowsheet control that no object of the form
// is named after, the first chosen. OK keeps the chosen column and its place in the painter
// (a name no column has: none, and the place past the last) and ends with 1; Cancel with 2.
QXWS_EXPORT INT_PTR CALLBACK PF_DlgColProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Runs Select Column for the painter; true when a column was chosen.
bool PF_FormSelectColumn(CQXWS_FormPainter* painter);

// The row height dialog (6141) of the current object: a column's detail band ("Set Detail
// Height"), any other object's header band ("Set Header Height"), shown in the user's
// measurement; OK sets the band (48 units at least) and every object of the current object's
// kind in that rowsheet to the band's height less 16, and ends with 1.
QXWS_EXPORT INT_PTR CALLBACK PF_DlgGridHgtProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Set Grid Column Text (6142): OK gives the current object the typed text, ends with 1.
QXWS_EXPORT INT_PTR CALLBACK PF_DlgGridTextProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Select Data Source (6144): Master checked first; OK ends with 6 for Master, 7 for Detail.
QXWS_EXPORT INT_PTR CALLBACK PF_DlgMstDtlProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Select Update Table (6147): the tables of the current rowsheet control's SELECT, its update
// table chosen; OK makes the chosen table the update table when its key columns are all
// columns of the form (else a refusal, the dialog staying) and ends with 1.
QXWS_EXPORT INT_PTR CALLBACK PF_DlgUpdateProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The form object the dialogs work on: the one the command was given for (the painter's current
// control, the one last right-clicked), or none.
CQXWS_FormObject* PF_FormCurrentObject(CQXWS_FormPainter* painter);
// Runs the form dialog of the template with the painter as its parameter; its result.
INT_PTR PF_FormRunDialog(CQXWS_FormPainter* painter, UINT templateId, DLGPROC procedure);
