/*
 * Answers text measurements from the LOGFONT held in the device context and the cell that
 * FontCellOf derives from it. Each function first fetches the font through FontOf, which sets the
 * last error when the handle is unknown. Since all characters share one width, strings are
 * measured by length alone and their bytes are not read.
 */
#include "platform/win32/text_metrics.h"

#include <cstring>

#include "platform/win32/dc_table.h"
#include "platform/win32/font_model.h"
#include "platform/win32/kernel.h"

namespace {

// The pointer refers into the live device context, so it is used at once and not kept.
const LOGFONTA* FontOf(HDC handle) {
    qxwin::gdi::DeviceContext* dc = qxwin::gdi::FindDC(handle);
    if (dc == nullptr) SetLastError(ERROR_INVALID_HANDLE);
    return dc == nullptr ? nullptr : &dc->now.fontLog;
}

// The high four bits carry the family over; the low bit is set unless the font asks for
// FIXED_PITCH.
BYTE PitchAndFamily(const LOGFONTA& font) {
    BYTE pitch = (font.lfPitchAndFamily & 3) == FIXED_PITCH ? 0 : TMPF_FIXED_PITCH;
    return static_cast<BYTE>((font.lfPitchAndFamily & 0xF0) | pitch);
}

}  // namespace

BOOL WINAPI GetTextMetricsA(HDC dc, LPTEXTMETRICA metrics) {
    const LOGFONTA* font = FontOf(dc);
    if (font == nullptr || metrics == nullptr) return FALSE;
    qxwin::FontCell cell = qxwin::FontCellOf(*font);
    *metrics = TEXTMETRICA{};
    metrics->tmHeight = cell.height;
    metrics->tmAscent = cell.ascent;
    metrics->tmDescent = cell.height - cell.ascent;
    metrics->tmAveCharWidth = cell.width;
    metrics->tmMaxCharWidth = cell.width;
    // A weight left open is reported as normal, so callers get a usable weight.
    metrics->tmWeight = font->lfWeight == FW_DONTCARE ? FW_NORMAL : font->lfWeight;
    metrics->tmDigitizedAspectX = 96;
    metrics->tmDigitizedAspectY = 96;
    metrics->tmFirstChar = 0x20;
    metrics->tmLastChar = 0xFF;
    metrics->tmDefaultChar = 0x1F;
    metrics->tmBreakChar = 0x20;
    metrics->tmItalic = font->lfItalic;
    metrics->tmUnderlined = font->lfUnderline;
    metrics->tmStruckOut = font->lfStrikeOut;
    metrics->tmPitchAndFamily = PitchAndFamily(*font);
    metrics->tmCharSet = font->lfCharSet;
    return TRUE;
}

BOOL WINAPI GetTextExtentPoint32A(HDC dc, LPCSTR text, int length, LPSIZE size) {
    const LOGFONTA* font = FontOf(dc);
    // A null text passes with length 0 and measures as zero wide and one cell high.
    if (font == nullptr || size == nullptr || length < 0 || (text == nullptr && length > 0)) return FALSE;
    qxwin::FontCell cell = qxwin::FontCellOf(*font);
    *size = SIZE{length * cell.width, cell.height};
    return TRUE;
}

BOOL WINAPI GetTextExtentPointA(HDC dc, LPCSTR text, int length, LPSIZE size) {
    return GetTextExtentPoint32A(dc, text, length, size);
}

// Copies the face name (cut to the capacity) and answers the characters copied; with no
// buffer, the size a buffer needs.
int WINAPI GetTextFaceA(HDC dc, int capacity, LPSTR face) {
    const LOGFONTA* font = FontOf(dc);
    if (font == nullptr) return 0;
    int length = static_cast<int>(std::strlen(font->lfFaceName));
    if (face == nullptr) return length + 1;
    if (capacity <= 0) return 0;
    // One byte is kept for the terminator: "Arial" with capacity 4 copies "Ari" and answers 3.
    int copied = length < capacity - 1 ? length : capacity - 1;
    std::memcpy(face, font->lfFaceName, static_cast<size_t>(copied));
    face[copied] = '\0';
    return copied;
}

BOOL WINAPI GetCharWidthA(HDC dc, UINT first, UINT last, LPINT widths) {
    const LOGFONTA* font = FontOf(dc);
    if (font == nullptr || widths == nullptr || last < first) return FALSE;
    int width = qxwin::FontCellOf(*font).width;
    // The range includes both ends, so the caller's array needs last - first + 1 entries.
    for (UINT c = first; c <= last; ++c) widths[c - first] = width;
    return TRUE;
}
