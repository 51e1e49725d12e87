#include "platform/win32/image_lists.h"

#include <set>
#include <vector>

#include "platform/win32/device_context.h"
#include "platform/win32/drawing.h"
#include "platform/win32/gdi_object_table.h"
#include "platform/win32/icon_pictures.h"
#include "platform/win32/system_metrics.h"

// One image list: the pictures and, with ILC_MASK, a mask each (true: transparent).
struct QX_IMAGELIST {
    // A picture as ImageList_Draw composed it for one way of drawing it (style bits, highlight
    // and background colours): the pixels shown and, where transparent parts leave the target as
    // it was, the mask they are blitted through. A list view draws the same few icons on every
    // repaint, so each is composed once.
    struct Composed {
        UINT style = 0;
        COLORREF highlight = 0;
        COLORREF background = 0;
        qxwin::Image shown;
        qxwin::Image mask;
    };
    struct Picture {
        qxwin::Image pixels;
        std::vector<bool> transparent;
        std::vector<Composed> composed = {};  // a replaced picture starts without any
    };
    int cx = 0;
    int cy = 0;
    UINT flags = 0;
    COLORREF background = CLR_NONE;
    std::vector<Picture> pictures;
};

namespace {

using qxwin::Image;
using Picture = QX_IMAGELIST::Picture;

// The lists alive. The set is never destroyed: a list may be destroyed by clean-up that runs at
// exit after the set's own destructor would have run (a service released by an exit handler
// registered before the first list was made).
std::set<HIMAGELIST>& Lists() {
    static auto* lists = new std::set<HIMAGELIST>;
    return *lists;
}

bool Known(HIMAGELIST list) { return list != nullptr && Lists().count(list) != 0; }

const Image* BitmapPixels(HBITMAP bitmap) {
    qxwin::gdi::GdiObject* object = qxwin::gdi::FindObject(bitmap, OBJ_BITMAP);
    if (object == nullptr) return nullptr;
    const auto& surface = object->As<qxwin::gdi::BitmapData>().surface;
    return surface ? &surface->Pixels() : nullptr;
}

// The strips of the bitmap, each with its mask from the mask bitmap (black: shown) or from
// the pixels of the mask colour; -1 when the bitmap is narrower than one picture.
int AddStrips(HIMAGELIST list, const Image& pixels, const Image* mask, const COLORREF* maskColour) {
    if (pixels.Width() < list->cx || pixels.Height() < list->cy) return -1;
    int first = static_cast<int>(list->pictures.size());
    for (int left = 0; left + list->cx <= pixels.Width(); left += list->cx) {
        Picture picture{pixels.Crop(RECT{left, 0, left + list->cx, list->cy}), {}};
        picture.transparent.assign(static_cast<size_t>(list->cx) * list->cy, false);
        for (int y = 0; y < list->cy; ++y)
            for (int x = 0; x < list->cx; ++x) {
                bool clear = maskColour != nullptr ? pixels.At(left + x, y) == *maskColour
                                                   : mask != nullptr && mask->Inside(left + x, y) && mask->At(left + x, y) != RGB(0, 0, 0);
                picture.transparent[static_cast<size_t>(y) * list->cx + x] = clear;
            }
        list->pictures.push_back(std::move(picture));
    }
    return first;
}

COLORREF Blend(COLORREF a, COLORREF b) {
    return RGB((GetRValue(a) + GetRValue(b)) / 2, (GetGValue(a) + GetGValue(b)) / 2, (GetBValue(a) + GetBValue(b)) / 2);
}

// Blits a picture through a memory device context holding it.
void BlitPicture(HDC dc, int x, int y, Image picture, DWORD rop) {
    int width = picture.Width(), height = picture.Height();
    HBITMAP bitmap = qxwin::gdi::NewBitmap(std::move(picture));
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(dc, x, y, width, height, memory, 0, 0, rop);
    SelectObject(memory, previous);
    DeleteDC(memory);
    DeleteObject(bitmap);
}

// The two parts of a picture blitted over what is there: the mask (white where transparent,
// ANDed in) and the picture (black there, ORed in).
void SplitMasked(const Image& pixels, const std::vector<bool>& transparent, Image* shown, Image* mask) {
    *shown = pixels;
    *mask = Image(pixels.Width(), pixels.Height(), RGB(0, 0, 0));
    for (int py = 0; py < pixels.Height(); ++py)
        for (int px = 0; px < pixels.Width(); ++px)
            if (transparent[static_cast<size_t>(py) * pixels.Width() + px]) {
                shown->Set(px, py, RGB(0, 0, 0));
                mask->Set(px, py, RGB(255, 255, 255));
            }
}

void BlitMasked(HDC dc, int x, int y, Image shown, Image mask) {
    BlitPicture(dc, x, y, std::move(mask), SRCAND);
    BlitPicture(dc, x, y, std::move(shown), SRCPAINT);
}

constexpr size_t kComposedWays = 4;  // normal, selected, focused, mask: more is rare

}  // namespace

HIMAGELIST WINAPI ImageList_Create(int cx, int cy, UINT flags, int, int) {
    if (cx <= 0 || cy <= 0) return nullptr;
    auto* list = new QX_IMAGELIST;
    list->cx = cx;
    list->cy = cy;
    list->flags = flags;
    Lists().insert(list);
    return list;
}

BOOL WINAPI ImageList_Destroy(HIMAGELIST list) {
    if (!Known(list)) return FALSE;
    Lists().erase(list);
    delete list;
    return TRUE;
}

int WINAPI ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask) {
    const Image* pixels = BitmapPixels(image);
    if (!Known(list) || pixels == nullptr) return -1;
    const Image* maskPixels = (list->flags & ILC_MASK) ? BitmapPixels(mask) : nullptr;
    return AddStrips(list, *pixels, maskPixels, nullptr);
}

int WINAPI ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF maskColour) {
    const Image* pixels = BitmapPixels(image);
    if (!Known(list) || pixels == nullptr) return -1;
    return AddStrips(list, *pixels, nullptr, (list->flags & ILC_MASK) ? &maskColour : nullptr);
}

int WINAPI ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon) {
    Image pixels;
    std::vector<bool> transparent;
    if (!Known(list) || index < -1 || index >= static_cast<int>(list->pictures.size()) ||
        !qxwin::IconPicture(icon, &pixels, &transparent))
        return -1;
    Picture picture{Image(list->cx, list->cy, RGB(0, 0, 0)), std::vector<bool>(static_cast<size_t>(list->cx) * list->cy, true)};
    for (int y = 0; y < list->cy && y < pixels.Height(); ++y)
        for (int x = 0; x < list->cx && x < pixels.Width(); ++x) {
            picture.pixels.Set(x, y, pixels.At(x, y));
            picture.transparent[static_cast<size_t>(y) * list->cx + x] = transparent[static_cast<size_t>(y) * pixels.Width() + x];
        }
    if (index == -1) {
        list->pictures.push_back(std::move(picture));
        return static_cast<int>(list->pictures.size()) - 1;
    }
    list->pictures[static_cast<size_t>(index)] = std::move(picture);
    return index;
}

int WINAPI ImageList_GetImageCount(HIMAGELIST list) { return Known(list) ? static_cast<int>(list->pictures.size()) : 0; }

BOOL WINAPI ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy) {
    if (!Known(list) || cx == nullptr || cy == nullptr) return FALSE;
    *cx = list->cx;
    *cy = list->cy;
    return TRUE;
}

BOOL WINAPI ImageList_Remove(HIMAGELIST list, int index) {
    if (!Known(list) || index < -1 || index >= static_cast<int>(list->pictures.size())) return FALSE;
    if (index == -1) list->pictures.clear();
    else list->pictures.erase(list->pictures.begin() + index);
    return TRUE;
}

COLORREF WINAPI ImageList_SetBkColor(HIMAGELIST list, COLORREF colour) {
    if (!Known(list)) return CLR_NONE;
    COLORREF previous = list->background;
    list->background = colour;
    return previous;
}

COLORREF WINAPI ImageList_GetBkColor(HIMAGELIST list) { return Known(list) ? list->background : CLR_NONE; }

namespace qxwin {

void DrawMaskedPicture(HDC dc, int x, int y, const Image& pixels, const std::vector<bool>& transparent) {
    Image shown, mask;
    SplitMasked(pixels, transparent, &shown, &mask);
    BlitMasked(dc, x, y, std::move(shown), std::move(mask));
}

}  // namespace qxwin

namespace {

// The picture composed for this way of drawing it, made on first use.
const QX_IMAGELIST::Composed& ComposedPicture(const QX_IMAGELIST& list, Picture& picture, UINT style, bool transparent) {
    COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    for (const QX_IMAGELIST::Composed& way : picture.composed)
        if (way.style == style && way.highlight == highlight && way.background == list.background) return way;
    bool masked = (list.flags & ILC_MASK) != 0;
    Image shown(list.cx, list.cy);
    for (int py = 0; py < list.cy; ++py)
        for (int px = 0; px < list.cx; ++px) {
            bool clear = masked && picture.transparent[static_cast<size_t>(py) * list.cx + px];
            COLORREF colour = picture.pixels.At(px, py);
            if (style & (ILD_SELECTED | ILD_FOCUS)) colour = Blend(colour, highlight);
            if (clear && !transparent) colour = list.background;
            if (style & ILD_MASK) colour = clear ? RGB(255, 255, 255) : RGB(0, 0, 0);
            shown.Set(px, py, colour);
        }
    if (picture.composed.size() == kComposedWays) picture.composed.erase(picture.composed.begin());
    QX_IMAGELIST::Composed& way = picture.composed.emplace_back();
    way.style = style;
    way.highlight = highlight;
    way.background = list.background;
    if (transparent) SplitMasked(shown, picture.transparent, &way.shown, &way.mask);
    else way.shown = std::move(shown);
    return way;
}

}  // namespace

// Transparent parts (ILD_TRANSPARENT, or no background colour) leave the target as it was;
// otherwise they show the background colour. ILD_SELECTED and ILD_FOCUS blend the shown
// pixels with the highlight colour; ILD_MASK draws the mask (black: shown).
BOOL WINAPI ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style) {
    if (!Known(list) || index < 0 || index >= static_cast<int>(list->pictures.size())) return FALSE;
    bool masked = (list->flags & ILC_MASK) != 0;
    bool transparent = masked && ((style & ILD_TRANSPARENT) || list->background == CLR_NONE) && !(style & ILD_MASK);
    const UINT way = style & (ILD_SELECTED | ILD_FOCUS | ILD_MASK | ILD_TRANSPARENT);
    const QX_IMAGELIST::Composed& drawn = ComposedPicture(*list, list->pictures[static_cast<size_t>(index)], way, transparent);
    if (transparent) BlitMasked(dc, x, y, drawn.shown, drawn.mask);
    else BlitPicture(dc, x, y, drawn.shown, SRCCOPY);
    return TRUE;
}
