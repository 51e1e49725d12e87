#include "platform/win32/gdi_objects.h"

#include <cstring>
#include <map>
#include <vector>

#include "platform/win32/bitmap_resources.h"
#include "platform/win32/kernel.h"
#include "platform/win32/system_metrics.h"
#include "platform/win32/system_settings.h"

namespace {

struct GdiObject {
    DWORD type = 0;
    bool stock = false;
    LOGPEN pen{};
    LOGBRUSH brush{};
    LOGFONTA font{};
    BITMAP bitmap{};
    std::vector<unsigned char> bits;
};

// Handles are numbers that are never reused.
std::map<HGDIOBJ, GdiObject>& Objects() {
    static std::map<HGDIOBJ, GdiObject> objects;
    return objects;
}
uintptr_t g_nextHandle = 0x80000;

HGDIOBJ Add(GdiObject object) {
    HGDIOBJ handle = reinterpret_cast<HGDIOBJ>(g_nextHandle);
    g_nextHandle += 8;
    Objects().emplace(handle, std::move(object));
    return handle;
}

GdiObject* Find(HGDIOBJ handle) {
    auto it = Objects().find(handle);
    return it == Objects().end() ? nullptr : &it->second;
}

GdiObject StockPen(UINT style, COLORREF colour) {
    GdiObject object;
    object.type = OBJ_PEN;
    object.pen = LOGPEN{style, POINT{style == PS_NULL ? 0 : 1, 0}, colour};
    return object;
}

GdiObject StockBrush(UINT style, COLORREF colour) {
    GdiObject object;
    object.type = OBJ_BRUSH;
    object.brush = LOGBRUSH{style, colour, 0};
    return object;
}

GdiObject StockFont(LONG height, BYTE pitch, BYTE charSet, const char* face, LONG weight) {
    GdiObject object;
    object.type = OBJ_FONT;
    object.font.lfHeight = height;
    object.font.lfWeight = weight;
    object.font.lfCharSet = charSet;
    object.font.lfPitchAndFamily = pitch;
    std::strncpy(object.font.lfFaceName, face, LF_FACESIZE - 1);
    return object;
}

GdiObject MakeStock(int index) {
    switch (index) {
    case WHITE_BRUSH: return StockBrush(BS_SOLID, RGB(255, 255, 255));
    case LTGRAY_BRUSH: return StockBrush(BS_SOLID, RGB(192, 192, 192));
    case GRAY_BRUSH: return StockBrush(BS_SOLID, RGB(128, 128, 128));
    case DKGRAY_BRUSH: return StockBrush(BS_SOLID, RGB(64, 64, 64));
    case BLACK_BRUSH: return StockBrush(BS_SOLID, RGB(0, 0, 0));
    case NULL_BRUSH: return StockBrush(BS_NULL, 0);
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
    case DEFAULT_PALETTE: {
        GdiObject palette;
        palette.type = OBJ_PAL;
        return palette;
    }
    default: return GdiObject{};
    }
}

HBITMAP NewBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    GdiObject object;
    object.type = OBJ_BITMAP;
    LONG widthBytes = ((width * static_cast<LONG>(bitsPerPixel) + 15) / 16) * 2;  // rows are word-aligned
    object.bitmap = BITMAP{0, width, height, widthBytes, static_cast<WORD>(planes), static_cast<WORD>(bitsPerPixel), nullptr};
    object.bits.assign(static_cast<size_t>(widthBytes) * height * planes, 0);
    if (bits != nullptr) std::memcpy(object.bits.data(), bits, object.bits.size());
    return Add(std::move(object));
}

}  // namespace

HGDIOBJ WINAPI GetStockObject(int index) {
    static std::map<int, HGDIOBJ> stock;
    auto it = stock.find(index);
    if (it != stock.end()) return it->second;
    GdiObject object = MakeStock(index);
    if (object.type == 0) return nullptr;
    object.stock = true;
    return stock[index] = Add(std::move(object));
}

BOOL WINAPI DeleteObject(HGDIOBJ handle) {
    GdiObject* object = Find(handle);
    if (object == nullptr) return FALSE;
    if (!object->stock) Objects().erase(handle);
    return TRUE;
}

DWORD WINAPI GetObjectType(HGDIOBJ handle) {
    GdiObject* object = Find(handle);
    return object == nullptr ? 0 : object->type;
}

// With no buffer, the size the buffer needs; else the bytes copied (at most size), or 0.
int WINAPI GetObjectA(HGDIOBJ handle, int size, LPVOID buffer) {
    GdiObject* object = Find(handle);
    if (object == nullptr) return 0;
    const void* data = nullptr;
    int length = 0;
    switch (object->type) {
    case OBJ_PEN: data = &object->pen, length = sizeof(LOGPEN); break;
    case OBJ_BRUSH: data = &object->brush, length = sizeof(LOGBRUSH); break;
    case OBJ_FONT: data = &object->font, length = sizeof(LOGFONTA); break;
    case OBJ_BITMAP: data = &object->bitmap, length = sizeof(BITMAP); break;
    case OBJ_PAL: {
        static const WORD kEntries = 20;
        data = &kEntries, length = sizeof kEntries;
        break;
    }
    default: return 0;
    }
    if (buffer == nullptr) return length;
    if (size <= 0) return 0;
    int copied = size < length ? size : length;
    std::memcpy(buffer, data, static_cast<size_t>(copied));
    return copied;
}

HBITMAP WINAPI CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    if (width <= 0 || height <= 0 || planes != 1 || bitsPerPixel == 0 || bitsPerPixel > 32) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return NewBitmap(width, height, planes, bitsPerPixel, bits);
}

// The system bitmaps (instance NULL); the bitmaps of a module come with its resources.
HBITMAP WINAPI LoadBitmapA(HINSTANCE instance, LPCSTR name) {
    if (instance == nullptr && IS_INTRESOURCE(name) && reinterpret_cast<ULONG_PTR>(name) == OBM_CHECK) {
        SIZE size = qxwin::CheckBitmapSize();
        return NewBitmap(size.cx, size.cy, 1, 1, nullptr);
    }
    return qxwin::LoadModuleBitmap(instance, name);
}
