// The application's Additional Properties sheet and its pages' operations: the records handed to
// the run-time's font and icon pages and their apply callbacks, and the variable types page.
// The sheet borrows the painter; the page records live on the stack for the sheet's run.
#pragma once

#include "painters/window/application_painter.h"
#include "platform/qxvm/property_pages.h"

// What a font page's apply callback needs to find the record's entry.
struct QXWS_AppFontPageOwner {
    CQXWS_ApplicationPainter* painter;
    size_t index;  // ApplicationFontIndex
};

// A font page's record with the LOGFONT it points at and its owner; the sheet points the
// record at them once they are in place.
struct QXWS_AppFontPage {
    QXVM_FontPageRecord record{};
    LOGFONTA font{};
    QXWS_AppFontPageOwner owner{};
};

// The page of that font: the LOGFONT seeded from ANSI_FIXED_FONT's and the record's entry.
QXWS_AppFontPage QXWS_MakeFontPage(CQXWS_ApplicationPainter* painter, size_t index);
void QXWS_AppFontPageApply(QXVM_FontPageRecord* record);
void QXWS_AppIconPageApply(QXVM_IconPageRecord* record);
INT_PTR CALLBACK QXWS_AppVariableTypesProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// Checks the five classes in order; at the first that fails, says so and puts the focus on its
// edit with its text selected, and stores none. TRUE when all five were stored.
BOOL QXWS_AppApplyVariableTypes(CQXWS_ApplicationPainter* painter, HWND page);
