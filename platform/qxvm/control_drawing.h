// Drawing controls the run-time draws itself: the windowless drawing objects (line, oval,
// rectangle, round rectangle) from their pen and fill records, owner-drawn items, edges and a
// custom user object's placeholder look.
#pragma once

#include "platform/qxvm/control_definition.h"
#include "platform/qxvm/control_windows.h"

// Pen and fill records of the drawing objects (their first extension records). A line keeps its
// begin point in X and Y and its end point in Width and Height.
struct LineDefinitionExtension {
    LONG LineThickness;  // pixels
    LONG LineStyle;      // 0 continuous, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 transparent
    DWORD LineColor;
};
struct ShapeDefinitionExtension {
    LineDefinitionExtension Pen;
    DWORD FillColor;
    LONG FillPattern;  // 0 solid, 1 horizontal, 2 vertical, 3 forward and 4 backward diagonal, 5 square, 6 diamond
};
struct RoundRectangleDefinitionExtension {
    ShapeDefinitionExtension Shape;
    LONG CornerHeight;  // pixels
    LONG CornerWidth;
};

extern "C" {
// Each draws into the device context from the record; FALSE for null arguments or a record of
// another type.
BOOL QXVM_DrawLineControl(ControlDefinition* definition, HDC dc);
BOOL QXVM_DrawShapeControl(ControlDefinition* definition, HDC dc);
// An owner-drawn control's item: the background in the record's brush, then the picture of a
// picture control (at its drawing size, which the surface sets from the control's size) or the
// record's text, centred.
BOOL QXVM_DrawControlItem(WindowContextRecord* windowContext, ControlDefinition* definition, const DRAWITEMSTRUCT* item);
BOOL QXVM_DrawEdge(HDC dc, RECT* rect, UINT edge, UINT flags);
// A custom visual user object as the painter shows it: its background, its border kind and its
// name in the middle.
BOOL QXVM_ClassOp2881(ClassTableRecord* table, HDC dc, LONG x, LONG y, LONG width, LONG height, WORD groupWord,
                      WORD classWord, const char* name, const char* tag, DWORD backColor, DWORD enabled,
                      DWORD visible, DWORD borderKind);
}

namespace qxvm {
// QXVM_DrawControlItem on that background: the surface draws a button on the one it lends the
// button for its colour request, so the item's face matches what that request filled.
BOOL DrawControlItem(const ControlDefinition& definition, const DRAWITEMSTRUCT* item, ControlBackground background);
}  // namespace qxvm
