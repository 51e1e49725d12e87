/*
 * Paints controls with GDI from their records. The line and shape functions turn the first
 * extension record into a pen and a brush, lend both to a SelectedObjects for one drawing call and
 * let its destructor restore the device context and delete them. Item drawing asks
 * ControlColorBrush for the background, which also sets the text colours, and then shows the
 * loaded picture or, without one, the text. The last two functions work from plain arguments and
 * need no record.
 */
#include "platform/qxvm/control_drawing.h"

#include "platform/qxvm/control_pictures.h"
#include "platform/qxvm/control_windows.h"
#include "platform/qxvm/type_codes.h"

#include <algorithm>

namespace {

constexpr int kPenStyles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_NULL};
constexpr int kHatches[] = {HS_HORIZONTAL, HS_VERTICAL, HS_FDIAGONAL, HS_BDIAGONAL, HS_CROSS, HS_DIAGCROSS};
constexpr LONG kSolidFill = 0;

// An unknown style, the transparent one or a colour that resolves to none gives the stock null
// pen, so a shape keeps its fill but gets no outline. Thickness 0 is raised to 1: style 1 with
// thickness 0 is a dashed pen one pixel wide.
HPEN MakePen(const LineDefinitionExtension& pen) {
    bool known = pen.LineStyle >= 0 && size_t(pen.LineStyle) < std::size(kPenStyles);
    COLORREF colour = QXVM_ColorToRGB(pen.LineColor);
    if (!known || kPenStyles[pen.LineStyle] == PS_NULL || colour == CLR_INVALID)
        return static_cast<HPEN>(GetStockObject(NULL_PEN));
    return CreatePen(kPenStyles[pen.LineStyle], std::max(pen.LineThickness, LONG(1)), colour);
}

// Pattern 0 is solid and the hatches start at 1, hence the index less one: pattern 1 takes
// kHatches[0], pattern 6 kHatches[5]. A negative pattern or one above 6 also fills solid. A colour
// that is none leaves the inside unpainted.
HBRUSH MakeFill(const ShapeDefinitionExtension& shape) {
    COLORREF colour = QXVM_ColorToRGB(shape.FillColor);
    if (colour == CLR_INVALID) return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    if (shape.FillPattern > kSolidFill && size_t(shape.FillPattern) <= std::size(kHatches))
        return CreateHatchBrush(kHatches[shape.FillPattern - 1], colour);
    return CreateSolidBrush(colour);
}

// Selects the objects into the device context for the drawing and puts the old ones back.
class SelectedObjects {
public:
    // Takes over the pen and the brush. A null brush, as the line passes, leaves the device
    // context's own brush selected.
    SelectedObjects(HDC dc, HPEN pen, HBRUSH brush)
        : dc_(dc), pen_(pen), brush_(brush), oldPen_(SelectObject(dc, pen)),
          oldBrush_(brush == nullptr ? nullptr : SelectObject(dc, brush)) {}
    ~SelectedObjects() {
        // The old objects go back first, because GDI does not delete a pen or brush that is still
        // selected.
        SelectObject(dc_, oldPen_);
        if (brush_ != nullptr) SelectObject(dc_, oldBrush_);
        DeleteObject(pen_);  // stock objects are not deleted
        if (brush_ != nullptr) DeleteObject(brush_);
    }
    // A copy would restore and delete the same handles a second time.
    SelectedObjects(const SelectedObjects&) = delete;
    SelectedObjects& operator=(const SelectedObjects&) = delete;

private:
    HDC dc_;
    HPEN pen_;
    HBRUSH brush_;
    HGDIOBJ oldPen_, oldBrush_;
};

// The picture stretched to its drawing size, centred in the area.
void DrawPicture(HDC dc, const QXVM_Picture& picture, const RECT& area) {
    // An area 100 wide and a picture 40 wide start it 30 pixels in; a picture 140 wide starts at
    // -20 and runs over both sides equally.
    const LONG left = area.left + (area.right - area.left - picture.DrawWidth) / 2;
    const LONG top = area.top + (area.bottom - area.top - picture.DrawHeight) / 2;
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, picture.Bitmap);
    StretchBlt(dc, left, top, picture.DrawWidth, picture.DrawHeight, source, 0, 0, picture.Width, picture.Height, SRCCOPY);
    // The bitmap must leave the memory context before that is deleted, as the record still owns it
    // and later paints select it again.
    SelectObject(source, old);
    DeleteDC(source);
}

// Border kinds other than these four draw nothing.
void FrameBorder(HDC dc, RECT rect, DWORD borderKind) {
    constexpr DWORD kShadowBox = 1, kBox = 2, kLowered = 5, kRaised = 6;
    if (borderKind == kShadowBox || borderKind == kBox) FrameRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    if (borderKind == kLowered) DrawEdge(dc, &rect, EDGE_SUNKEN, BF_RECT);
    if (borderKind == kRaised) DrawEdge(dc, &rect, EDGE_RAISED, BF_RECT);
}

}  // namespace

BOOL QXVM_DrawLineControl(ControlDefinition* definition, HDC dc) {
    // The type is tested before Extension1 is cast, since the pointer itself does not tell which
    // record it leads to.
    if (definition == nullptr || dc == nullptr || definition->TypeCode != QXVM_CLASS_LINE || definition->Extension1 == nullptr)
        return FALSE;
    const auto& pen = *static_cast<const LineDefinitionExtension*>(definition->Extension1);
    SelectedObjects selected(dc, MakePen(pen), nullptr);
    MoveToEx(dc, definition->X, definition->Y, nullptr);
    // Width and Height are a point here, not an extent: X 10 and Width 50 draw from 10 to 50, not
    // to 60.
    LineTo(dc, definition->Width, definition->Height);
    return TRUE;
}

BOOL QXVM_DrawShapeControl(ControlDefinition* definition, HDC dc) {
    constexpr WORD kShapes[] = {QXVM_CLASS_OVAL, QXVM_CLASS_RECTANGLE, QXVM_CLASS_ROUNDRECTANGLE};
    if (definition == nullptr || dc == nullptr || definition->Extension1 == nullptr ||
        std::ranges::find(kShapes, WORD(definition->TypeCode)) == std::end(kShapes))
        return FALSE;
    const auto& shape = *static_cast<const ShapeDefinitionExtension*>(definition->Extension1);
    SelectedObjects selected(dc, MakePen(shape.Pen), MakeFill(shape));
    LONG left = definition->X, top = definition->Y;
    LONG right = left + definition->Width, bottom = top + definition->Height;
    if (definition->TypeCode == QXVM_CLASS_OVAL) return Ellipse(dc, left, top, right, bottom);
    if (definition->TypeCode == QXVM_CLASS_RECTANGLE) return Rectangle(dc, left, top, right, bottom);
    // The round rectangle's record begins with the shape record, so one pointer serves for both
    // the fill above and the corners here.
    const auto& round = *static_cast<const RoundRectangleDefinitionExtension*>(definition->Extension1);
    return RoundRect(dc, left, top, right, bottom, round.CornerWidth, round.CornerHeight);
}

BOOL QXVM_DrawControlItem(WindowContextRecord* windowContext, ControlDefinition* definition, const DRAWITEMSTRUCT* item) {
    if (windowContext == nullptr || definition == nullptr) return FALSE;
    return qxvm::DrawControlItem(*definition, item, qxvm::OwnBackground(*definition));
}

namespace qxvm {
BOOL DrawControlItem(const ControlDefinition& definition, const DRAWITEMSTRUCT* item, ControlBackground background) {
    if (item == nullptr || item->hDC == nullptr) return FALSE;
    RECT area = item->rcItem;
    // This comes before the text, which relies on the colour and background mode set here. A null
    // brush leaves the area as it was.
    if (HBRUSH brush = ControlColorBrush(definition, item->hDC, background)) FillRect(item->hDC, &area, brush);
    if (const QXVM_Picture* picture = PictureOf(definition)) {
        DrawPicture(item->hDC, *picture, area);
    } else if (definition.Text != nullptr) {
        DrawTextA(item->hDC, definition.Text, -1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    return TRUE;
}
}  // namespace qxvm

BOOL QXVM_DrawEdge(HDC dc, RECT* rect, UINT edge, UINT flags) {
    return dc == nullptr || rect == nullptr ? FALSE : DrawEdge(dc, rect, edge, flags);
}

BOOL QXVM_ClassOp2881(ClassTableRecord*, HDC dc, LONG x, LONG y, LONG width, LONG height, WORD, WORD,
                      const char* name, const char*, DWORD backColor, DWORD, DWORD, DWORD borderKind) {
    if (dc == nullptr) return FALSE;
    RECT rect{x, y, x + width, y + height};
    COLORREF back = QXVM_ColorToRGB(backColor);
    if (back != CLR_INVALID) {
        HBRUSH brush = CreateSolidBrush(back);
        FillRect(dc, &rect, brush);
        DeleteObject(brush);
    }
    // The border goes over the fill, and the name over both.
    FrameBorder(dc, rect, borderKind);
    if (name != nullptr) {
        int oldMode = SetBkMode(dc, TRANSPARENT);
        DrawTextA(dc, name, -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        SetBkMode(dc, oldMode);
    }
    return TRUE;
}
