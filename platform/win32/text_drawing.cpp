/*
 * Turns text calls into DrawOp records handed to the device context's recorder. TextOutA goes
 * through ExtTextOutA, which records a string with one reference point, while DrawTextA records a
 * rectangle with its format flags. Both measure with the cell of the font currently in the
 * context.
 */
#include "platform/win32/text_drawing.h"

#include <cstring>

#include "platform/win32/dc_table.h"

using qxwin::DrawKind;
using qxwin::DrawOp;
using qxwin::gdi::DeviceContext;
using qxwin::gdi::FindDC;

namespace {

std::string TextOf(LPCSTR text, int length) {
    if (text == nullptr) return {};
    return length < 0 ? std::string(text) : std::string(text, static_cast<size_t>(length));
}

// With TA_UPDATECP the text starts at the current position, which moves past it.
POINT Reference(DeviceContext& dc, POINT given, int width) {
    if (!(dc.now.textAlign & TA_UPDATECP)) return given;
    POINT reference = dc.now.position;
    dc.now.position.x += width;
    return reference;
}

}  // namespace

BOOL WINAPI TextOutA(HDC dc, int x, int y, LPCSTR text, int length) {
    // A negative length must stop here, as the cast to UINT below would make it a huge count.
    if (length < 0) return FALSE;
    return ExtTextOutA(dc, x, y, 0, nullptr, text, static_cast<UINT>(length), nullptr);
}

BOOL WINAPI ExtTextOutA(HDC handle, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT length,
                        const INT* dx) {
    DeviceContext* dc = FindDC(handle);
    if (dc == nullptr || (text == nullptr && length > 0)) return FALSE;
    DrawOp op;
    op.kind = DrawKind::Text;
    op.SetText(text != nullptr ? std::string_view(text, length) : std::string_view());
    // Both options concern the rectangle, so without one they are dropped, as are other option
    // bits.
    op.flags = rect != nullptr ? options & (ETO_OPAQUE | ETO_CLIPPED) : 0;
    if (rect != nullptr) op.rect = *rect;
    if (dx != nullptr) op.SetDx(std::vector<INT>(dx, dx + length));
    int width = 0;
    // Without dx each byte advances one cell: 5 bytes in a cell 8 wide give 40. This width only
    // moves the current position under TA_UPDATECP.
    if (dx == nullptr) width = static_cast<int>(length) * qxwin::FontCellOf(dc->now.fontLog).width;
    else
        for (UINT i = 0; i < length; ++i) width += dx[i];
    op.SetPoints({Reference(*dc, POINT{x, y}, width)});
    return qxwin::gdi::Record(handle, std::move(op));
}

// Answers the height of the text drawn (with DT_VCENTER or DT_BOTTOM, from the rectangle's
// top to the text's bottom); DT_CALCRECT fits the rectangle round the text and draws nothing.
int WINAPI DrawTextA(HDC handle, LPCSTR text, int length, LPRECT rect, UINT format) {
    DeviceContext* dc = FindDC(handle);
    if (dc == nullptr || rect == nullptr || text == nullptr) return 0;
    std::string drawn = TextOf(text, length);
    qxwin::TextLayout layout = qxwin::LayoutDrawText(qxwin::FontCellOf(dc->now.fontLog), drawn, *rect, format);
    int height = (format & (DT_VCENTER | DT_BOTTOM)) && (format & DT_SINGLELINE) ? layout.bounds.bottom - rect->top
                                                                               : layout.bounds.bottom - layout.bounds.top;
    if (format & DT_CALCRECT) {
        *rect = layout.bounds;
        return height;
    }
    DrawOp op;
    op.kind = DrawKind::FormattedText;
    // The op keeps the caller's rectangle and the text with its prefix marks, not the lines laid
    // out above.
    op.rect = *rect;
    op.SetText(std::move(drawn));
    op.flags = format;
    return qxwin::gdi::Record(handle, std::move(op)) ? height : 0;
}
