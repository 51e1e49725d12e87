/*
 * Recolours a bitmap in place and copies bitmaps into windows. Both entry points first have SizeOf
 * vet the handle, then hold the bitmap in a SelectedBitmap, whose memory device context is the
 * surface that the pixel calls and BitBlt work on. They share no state, so neither depends on the
 * other having run.
 */
#include "platform/qxsys/bitmap_services.h"

namespace {

constexpr int kSystemColours = COLOR_COUNT;
constexpr COLORREF kOutline = RGB(0, 0, 0);

bool IsSystemColour(int index) { return index >= 0 && index < kSystemColours; }

bool SizeOf(HBITMAP bitmap, SIZE* size) {
    BITMAP info{};
    if (bitmap == nullptr || GetObjectA(bitmap, sizeof info, &info) != sizeof info) return false;
    *size = {info.bmWidth, info.bmHeight};
    return true;
}

// A memory device context with the bitmap selected, for as long as it lives.
class SelectedBitmap {
public:
    explicit SelectedBitmap(HBITMAP bitmap)
        : dc_(CreateCompatibleDC(nullptr)), previous_(dc_ != nullptr ? SelectObject(dc_, bitmap) : nullptr) {}
    // The old bitmap goes back before DeleteDC, since a bitmap still selected here could not be
    // selected into another device context.
    ~SelectedBitmap() {
        if (dc_ == nullptr) return;
        if (previous_ != nullptr) SelectObject(dc_, previous_);
        DeleteDC(dc_);
    }
    SelectedBitmap(const SelectedBitmap&) = delete;
    SelectedBitmap& operator=(const SelectedBitmap&) = delete;
    // Null also when SelectObject refused the bitmap, so callers need a single test.
    HDC Get() const { return previous_ != nullptr ? dc_ : nullptr; }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

}  // namespace

extern "C" {

BOOL QXSYS_MapBitmapColors(ContextRecord*, HBITMAP bitmap, int markIndex, int backgroundIndex) {
    SIZE size{};
    if (!IsSystemColour(markIndex) || !IsSystemColour(backgroundIndex) || !SizeOf(bitmap, &size)) return FALSE;
    SelectedBitmap selected(bitmap);
    HDC dc = selected.Get();
    if (dc == nullptr) return FALSE;
    // Read before the loop, because (0, 0) is the first pixel overwritten and could not serve for
    // comparison afterwards.
    const COLORREF background = GetPixel(dc, 0, 0);
    const COLORREF mark = GetSysColor(markIndex);
    const COLORREF backgroundColour = GetSysColor(backgroundIndex);
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x) {
            const COLORREF pixel = GetPixel(dc, x, y);
            // The background test comes first: with a black top left pixel, black counts as
            // background and is replaced.
            if (pixel == background) SetPixel(dc, x, y, backgroundColour);
            else if (pixel != kOutline) SetPixel(dc, x, y, mark);
        }
    }
    return TRUE;
}

BOOL QXSYS_DrawBitmap(ContextRecord*, HWND window, int x, int y, int width, int height, DWORD, HBITMAP bitmap,
                      DWORD rop) {
    SIZE size{};
    if (!IsWindow(window) || !SizeOf(bitmap, &size)) return FALSE;
    SelectedBitmap selected(bitmap);
    if (selected.Get() == nullptr) return FALSE;
    HDC dc = GetDC(window);
    if (dc == nullptr) return FALSE;
    // Each zero is replaced separately and nothing is scaled: a 16 by 16 bitmap with width 8 and
    // height 0 draws its left 8 by 16 pixels.
    const BOOL drawn = BitBlt(dc, x, y, width != 0 ? width : size.cx, height != 0 ? height : size.cy, selected.Get(), 0,
                              0, rop != 0 ? rop : SRCCOPY);
    ReleaseDC(window, dc);
    return drawn;
}

}
