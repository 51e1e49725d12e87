#include "platform/win32/gdi_objects.h"

#include <cstdint>
#include <cstring>
#include <iterator>
#include <map>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "platform/win32/bitmap_resources.h"
#include "platform/win32/gdi_object_table.h"
#include "platform/win32/kernel.h"
#include "platform/win32/linear_probing.h"
#include "platform/win32/system_metrics.h"
#include "platform/win32/system_settings.h"

namespace qxwin::gdi {

namespace {

// The object type of each kind a graphics object holds, in the order of GdiBody::Data.
constexpr DWORD kKindTypes[] = {OBJ_PEN, OBJ_BRUSH, OBJ_FONT, OBJ_BITMAP, OBJ_REGION, OBJ_PAL};
static_assert(std::size(kKindTypes) == std::variant_size_v<GdiBody::Data>);

// The bytes a body of a shared kind is found by (its logical record); none for a body of its own.
std::optional<std::string_view> ShareKey(const GdiBody::Data& data) {
    auto bytes = [](const auto& record) { return std::string_view(reinterpret_cast<const char*>(&record), sizeof record); };
    if (const auto* pen = std::get_if<LOGPEN>(&data)) return bytes(*pen);
    if (const auto* font = std::get_if<LOGFONTA>(&data)) return bytes(*font);
    if (const auto* brush = std::get_if<Brush>(&data); brush != nullptr && brush->pattern == nullptr) return bytes(brush->log);
    return std::nullopt;
}

// The shared bodies of each kind by their bytes (the key views the body's own record). Never
// destroyed, like the table, so that objects deleted at exit still find them.
using SharedBodies = std::unordered_map<std::string_view, GdiBody*>;
SharedBodies& SharedBodiesOf(size_t kind) {
    static SharedBodies* bodies = new SharedBodies[std::variant_size_v<GdiBody::Data>];
    return bodies[kind];
}

GdiBody* HeldBody(GdiBody::Data data) {
    const std::optional<std::string_view> key = ShareKey(data);
    GdiBody* body = nullptr;
    if (!key) {
        body = new GdiBody{std::move(data)};
    } else if (auto found = SharedBodiesOf(data.index()).find(*key); found != SharedBodiesOf(data.index()).end()) {
        body = found->second;
    } else {
        body = new GdiBody{std::move(data)};
        SharedBodiesOf(body->data.index()).emplace(*ShareKey(body->data), body);
    }
    ++body->holders;
    return body;
}

void Release(GdiBody* body) {
    if (--body->holders != 0) return;
    if (std::optional<std::string_view> key = ShareKey(body->data)) SharedBodiesOf(body->data.index()).erase(*key);
    delete body;
}

// The objects by handle: an open-addressed table (linear probing, doubled at three quarters
// full) keyed by the handle's number. Numbers count up from 1 and are never reused; they are
// scattered over the table, so that the objects made together do not form one long run of
// entries that every other number falling into it has to probe through.
class ObjectTable {
public:
    HGDIOBJ Add(GdiBody* body) {
        if (next_ == 0) {  // every number was used
            Release(body);
            return nullptr;
        }
        if ((used_ + 1) * 4 > entries_.size() * 3) Grow();
        const uint32_t number = next_++;
        *EntryFor(number) = GdiObject{body, number, static_cast<uint8_t>(kKindTypes[body->data.index()])};
        ++used_;
        return reinterpret_cast<HGDIOBJ>(kFirstHandle + (uintptr_t(number) - 1) * kHandleStep);
    }
    // Null for a handle of no object, also one of another form or one never handed out.
    GdiObject* Find(HGDIOBJ handle) {
        const uintptr_t offset = reinterpret_cast<uintptr_t>(handle) - kFirstHandle;
        if (offset % kHandleStep != 0 || offset / kHandleStep >= next_ - 1) return nullptr;
        GdiObject* entry = EntryFor(static_cast<uint32_t>(offset / kHandleStep) + 1);
        return entry->number != 0 ? entry : nullptr;
    }
    void Remove(HGDIOBJ handle) {
        GdiObject* entry = Find(handle);
        if (entry == nullptr) return;
        Release(entry->body);
        EraseLinearProbed(
            entries_, size_t(entry - entries_.data()), [](const GdiObject& e) { return e.number == 0; },
            [this](const GdiObject& e) { return Home(e.number); });
        --used_;
    }

private:
    static constexpr uintptr_t kFirstHandle = 0x80000, kHandleStep = 8;
    size_t Home(uint32_t number) const { return size_t((uint64_t(number) * 0x9E3779B97F4A7C15ull) >> shift_); }
    GdiObject* EntryFor(uint32_t number) {  // its entry, or the free one where it would go
        GdiObject* const entries = entries_.data();
        size_t at = Home(number);
        while (entries[at].number != 0 && entries[at].number != number) at = (at + 1) & mask_;
        return &entries[at];
    }
    void Grow() {
        std::vector<GdiObject> old = std::move(entries_);
        entries_.assign(old.size() * 2, GdiObject{});
        mask_ = entries_.size() - 1;
        --shift_;
        for (const GdiObject& kept : old)
            if (kept.number != 0) *EntryFor(kept.number) = kept;
    }

    std::vector<GdiObject> entries_ = std::vector<GdiObject>(64);
    size_t mask_ = 63;
    int shift_ = 64 - 6;  // 64 less the bits of the table's size
    size_t used_ = 0;
    uint32_t next_ = 1;
};

[[gnu::noinline, gnu::cold]] ObjectTable* MakeObjects() { return new ObjectTable; }

// Made on first use, never destroyed; the pointer is constant-initialized, so a look-up tests
// it without a guard.
ObjectTable& Objects() {
    static ObjectTable* objects = nullptr;
    if (objects == nullptr) [[unlikely]] objects = MakeObjects();
    return *objects;
}

}  // namespace

HGDIOBJ AddObject(GdiBody::Data data) { return Objects().Add(HeldBody(std::move(data))); }
void RemoveObject(HGDIOBJ handle) { Objects().Remove(handle); }

GdiObject* FindObject(HGDIOBJ handle, DWORD type) {
    GdiObject* object = Objects().Find(handle);
    return object == nullptr || (type != 0 && object->type != type) ? nullptr : object;
}

bool ResolveBrush(HBRUSH handle, Brush& brush) {
    auto value = reinterpret_cast<UINT_PTR>(handle);
    if (value >= 1 && value <= COLOR_COUNT) {
        brush = Brush{LOGBRUSH{BS_SOLID, GetSysColor(static_cast<int>(value - 1)), 0}, nullptr};
        return true;
    }
    GdiObject* object = FindObject(handle, OBJ_BRUSH);
    if (object == nullptr) return false;
    brush = object->As<Brush>();
    if (object->sysColor >= 0) brush.log.lbColor = GetSysColor(object->sysColor);
    return true;
}

HBITMAP NewBitmap(Image pixels, WORD bitsPerPixel) {
    if (pixels.Monochrome()) bitsPerPixel = 1;
    LONG widthBytes = ((pixels.Width() * bitsPerPixel + 15) / 16) * 2;  // rows are word-aligned
    BITMAP bitmap{0, pixels.Width(), pixels.Height(), widthBytes, 1, bitsPerPixel, nullptr};
    return AddObject(BitmapData{bitmap, SurfaceHold::Make(std::move(pixels))});
}

}  // namespace qxwin::gdi

using qxwin::Image;
using qxwin::gdi::AddObject;
using qxwin::gdi::FindObject;
using qxwin::gdi::GdiBody;
using qxwin::gdi::GdiObject;

namespace {

qxwin::Brush BrushOf(UINT style, COLORREF colour, ULONG_PTR hatch) { return qxwin::Brush{LOGBRUSH{style, colour, hatch}, nullptr}; }

LOGPEN StockPen(UINT style, COLORREF colour) { return LOGPEN{style, POINT{style == PS_NULL ? 0 : 1, 0}, colour}; }

LOGFONTA StockFont(LONG height, BYTE pitch, BYTE charSet, const char* face, LONG weight) {
    LOGFONTA font{};
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfCharSet = charSet;
    font.lfPitchAndFamily = pitch;
    std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    return font;
}

// What the stock object of the index holds; none for an index that names no stock object.
std::optional<GdiBody::Data> MakeStock(int index) {
    switch (index) {
    case WHITE_BRUSH: return BrushOf(BS_SOLID, RGB(255, 255, 255), 0);
    case LTGRAY_BRUSH: return BrushOf(BS_SOLID, RGB(192, 192, 192), 0);
    case GRAY_BRUSH: return BrushOf(BS_SOLID, RGB(128, 128, 128), 0);
    case DKGRAY_BRUSH: return BrushOf(BS_SOLID, RGB(64, 64, 64), 0);
    case BLACK_BRUSH: return BrushOf(BS_SOLID, RGB(0, 0, 0), 0);
    case NULL_BRUSH: return BrushOf(BS_NULL, 0, 0);
    case WHITE_PEN: return StockPen(PS_SOLID, RGB(255, 255, 255));
    case BLACK_PEN: return StockPen(PS_SOLID, RGB(0, 0, 0));
    case NULL_PEN: return StockPen(PS_NULL, 0);
    case OEM_FIXED_FONT: return StockFont(12, FIXED_PITCH, OEM_CHARSET, "Terminal", FW_NORMAL);
    case ANSI_FIXED_FONT: return StockFont(12, FIXED_PITCH, ANSI_CHARSET, "Courier", FW_NORMAL);
    case ANSI_VAR_FONT: return StockFont(12, VARIABLE_PITCH, ANSI_CHARSET, "MS Sans Serif", FW_NORMAL);
    case SYSTEM_FONT: return StockFont(16, VARIABLE_PITCH, ANSI_CHARSET, "System", FW_BOLD);
    case DEVICE_DEFAULT_FONT: return StockFont(16, VARIABLE_PITCH, ANSI_CHARSET, "System", FW_BOLD);
    case SYSTEM_FIXED_FONT: return StockFont(16, FIXED_PITCH, ANSI_CHARSET, "Fixedsys", FW_NORMAL);
    case DEFAULT_GUI_FONT: return StockFont(-11, VARIABLE_PITCH, ANSI_CHARSET, "MS Sans Serif", FW_NORMAL);
    case DEFAULT_PALETTE: return qxwin::gdi::Palette(20, PALETTEENTRY{0, 0, 0, 0});
    default: return std::nullopt;
    }
}

// A stock object, or with a system colour index a brush that follows that colour.
HGDIOBJ AddStock(GdiBody::Data data, int sysColor = -1) {
    HGDIOBJ handle = AddObject(std::move(data));
    GdiObject* object = FindObject(handle, 0);
    object->stock = true;
    object->sysColor = static_cast<int8_t>(sysColor);
    return handle;
}

// Rows of bitmap bits are word-aligned; a set bit of a monochrome bitmap is white, and a
// colour pixel is stored blue, green, red (and an unused byte for 32 bits).
COLORREF BitmapBitsPixel(const BYTE* row, int x, UINT bitsPerPixel) {
    if (bitsPerPixel == 1) return (row[x / 8] & (0x80 >> (x % 8))) ? RGB(255, 255, 255) : RGB(0, 0, 0);
    const BYTE* pixel = row + x * (bitsPerPixel / 8);
    return RGB(pixel[2], pixel[1], pixel[0]);
}

Image ImageFromBits(int width, int height, UINT bitsPerPixel, LONG widthBytes, const BYTE* bits) {
    Image image(width, height, RGB(0, 0, 0), bitsPerPixel == 1);
    if (bits == nullptr) return image;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.Set(x, y, BitmapBitsPixel(bits + y * widthBytes, x, bitsPerPixel));
    return image;
}

bool ValidDepth(UINT bitsPerPixel) {
    for (UINT depth : {1u, 4u, 8u, 16u, 24u, 32u})
        if (bitsPerPixel == depth) return true;
    return false;
}

// Bits are read for monochrome and the depths that need no colour table; bitmaps of the other
// depths can only be made cleared.
bool ReadableBits(UINT bitsPerPixel, const void* bits) {
    return bits == nullptr || bitsPerPixel == 1 || bitsPerPixel == 24 || bitsPerPixel == 32;
}

void DrawCheckMark(Image& image) {
    int w = image.Width(), h = image.Height();
    for (int i = 0; i <= w / 3; ++i) image.Set(w / 6 + i, h / 2 + i * h / (2 * w) + i / 2, RGB(0, 0, 0));
    for (int i = 0; i <= w / 2; ++i) image.Set(w / 2 + i, h * 3 / 4 - i * h / w - i / 2, RGB(0, 0, 0));
}

HBITMAP CheckMarkBitmap() {
    SIZE size = qxwin::CheckBitmapSize();
    Image image(size.cx, size.cy, RGB(255, 255, 255), true);
    DrawCheckMark(image);
    return qxwin::gdi::NewBitmap(std::move(image));
}

}  // namespace

// Each stock object is made when first asked for; painting asks for them at every step.
HGDIOBJ WINAPI GetStockObject(int index) {
    static HGDIOBJ stock[DEFAULT_GUI_FONT + 1] = {};
    if (index < 0 || index > DEFAULT_GUI_FONT) return nullptr;
    HGDIOBJ& made = stock[index];
    if (made != nullptr) return made;
    std::optional<GdiBody::Data> data = MakeStock(index);
    if (!data) return nullptr;
    return made = AddStock(std::move(*data));
}

HBRUSH WINAPI GetSysColorBrush(int index) {
    static std::map<int, HBRUSH> brushes;
    if (index < 0 || index >= COLOR_COUNT) return nullptr;
    auto it = brushes.find(index);
    if (it != brushes.end()) return it->second;
    return brushes[index] = AddStock(BrushOf(BS_SOLID, GetSysColor(index), 0), index);
}

BOOL WINAPI DeleteObject(HGDIOBJ handle) {
    GdiObject* object = FindObject(handle, 0);
    if (object == nullptr) return FALSE;
    if (!object->stock) qxwin::gdi::RemoveObject(handle);
    return TRUE;
}

DWORD WINAPI GetObjectType(HGDIOBJ handle) {
    GdiObject* object = FindObject(handle, 0);
    return object == nullptr ? 0 : object->type;
}

// With no buffer, the size the buffer needs; else the bytes copied (at most size), or 0.
int WINAPI GetObjectA(HGDIOBJ handle, int size, LPVOID buffer) {
    GdiObject* object = FindObject(handle, 0);
    if (object == nullptr) return 0;
    WORD entries = 0;
    const void* data = nullptr;
    int length = 0;
    switch (object->type) {
    case OBJ_PEN: data = &object->As<LOGPEN>(), length = sizeof(LOGPEN); break;
    case OBJ_BRUSH: data = &object->As<qxwin::Brush>().log, length = sizeof(LOGBRUSH); break;
    case OBJ_FONT: data = &object->As<LOGFONTA>(), length = sizeof(LOGFONTA); break;
    case OBJ_BITMAP: data = &object->As<qxwin::gdi::BitmapData>().bitmap, length = sizeof(BITMAP); break;
    case OBJ_PAL:
        entries = static_cast<WORD>(object->As<qxwin::gdi::Palette>().size());
        data = &entries, length = sizeof entries;
        break;
    default: return 0;
    }
    if (buffer == nullptr) return length;
    if (size <= 0) return 0;
    int copied = size < length ? size : length;
    std::memcpy(buffer, data, static_cast<size_t>(copied));
    return copied;
}

HPEN WINAPI CreatePen(int style, int width, COLORREF colour) {
    LOGPEN pen{static_cast<UINT>(style), POINT{width, 0}, colour};
    return CreatePenIndirect(&pen);
}

HPEN WINAPI CreatePenIndirect(const LOGPEN* pen) {
    if (pen == nullptr || (pen->lopnStyle & PS_STYLE_MASK) > PS_INSIDEFRAME) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    LOGPEN copy = *pen;
    if (copy.lopnWidth.x < 0) copy.lopnWidth.x = 0;
    return AddObject(copy);
}

HBRUSH WINAPI CreateSolidBrush(COLORREF colour) { return AddObject(BrushOf(BS_SOLID, colour, 0)); }

HBRUSH WINAPI CreateHatchBrush(int hatch, COLORREF colour) {
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return AddObject(BrushOf(BS_HATCHED, colour, static_cast<ULONG_PTR>(hatch)));
}

// The brush keeps a copy of the pattern, so the bitmap may be deleted afterwards.
HBRUSH WINAPI CreatePatternBrush(HBITMAP bitmap) {
    GdiObject* source = FindObject(bitmap, OBJ_BITMAP);
    if (source == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    qxwin::Brush brush = BrushOf(BS_PATTERN, 0, reinterpret_cast<ULONG_PTR>(bitmap));
    brush.pattern = std::make_shared<Image>(source->As<qxwin::gdi::BitmapData>().surface->Pixels());
    return AddObject(std::move(brush));
}

HBRUSH WINAPI CreateBrushIndirect(const LOGBRUSH* brush) {
    if (brush == nullptr) return nullptr;
    switch (brush->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(brush->lbColor);
    case BS_NULL: return AddObject(BrushOf(BS_NULL, 0, 0));
    case BS_HATCHED: return CreateHatchBrush(static_cast<int>(brush->lbHatch), brush->lbColor);
    case BS_PATTERN: return CreatePatternBrush(reinterpret_cast<HBITMAP>(brush->lbHatch));
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
    }
}

HFONT WINAPI CreateFontIndirectA(const LOGFONTA* font) {
    if (font == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    LOGFONTA copy = *font;
    copy.lfFaceName[LF_FACESIZE - 1] = '\0';
    return AddObject(copy);
}

HFONT WINAPI CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                         DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                         DWORD quality, DWORD pitchAndFamily, LPCSTR face) {
    LOGFONTA font{height, width, escapement, orientation, weight,
                  static_cast<BYTE>(italic), static_cast<BYTE>(underline), static_cast<BYTE>(strikeOut),
                  static_cast<BYTE>(charSet), static_cast<BYTE>(outPrecision), static_cast<BYTE>(clipPrecision),
                  static_cast<BYTE>(quality), static_cast<BYTE>(pitchAndFamily), {}};
    if (face != nullptr) std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirectA(&font);
}

HPALETTE WINAPI CreatePalette(const LOGPALETTE* palette) {
    if (palette == nullptr || palette->palNumEntries == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return AddObject(qxwin::gdi::Palette(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries));
}

// Brush origins and palette mappings are not modelled: nothing to reset.
BOOL WINAPI UnrealizeObject(HGDIOBJ object) { return FindObject(object, 0) != nullptr; }

HBITMAP WINAPI CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    if (width <= 0 || height <= 0 || planes != 1 || !ValidDepth(bitsPerPixel) || !ReadableBits(bitsPerPixel, bits)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    LONG widthBytes = ((width * static_cast<LONG>(bitsPerPixel) + 15) / 16) * 2;
    return qxwin::gdi::NewBitmap(ImageFromBits(width, height, bitsPerPixel, widthBytes, static_cast<const BYTE*>(bits)),
                                 static_cast<WORD>(bitsPerPixel));
}

// The system bitmaps (instance NULL); the bitmaps of a module come with its resources.
HBITMAP WINAPI LoadBitmapA(HINSTANCE instance, LPCSTR name) {
    if (instance == nullptr && IS_INTRESOURCE(name) && reinterpret_cast<ULONG_PTR>(name) == OBM_CHECK)
        return CheckMarkBitmap();
    return qxwin::LoadModuleBitmap(instance, name);
}
