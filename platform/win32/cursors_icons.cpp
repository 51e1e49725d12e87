#include "platform/win32/cursors_icons.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "platform/win32/icon_pictures.h"
#include "platform/win32/kernel.h"
#include "platform/win32/resource_registry.h"

namespace {

enum class ImageKind { cursor, icon };

constexpr UINT kSystemCursors[] = {32512, 32513, 32514, 32515, 32516, 32640, 32641, 32642,
                                   32643, 32644, 32645, 32646, 32648, 32649, 32650, 32651};
constexpr UINT kSystemIcons[] = {32512, 32513, 32514, 32515, 32516, 32517};

template <size_t N>
bool Contains(const UINT (&ids)[N], UINT id) {
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

// The number of the image, or false (last error set) when the instance has no such image.
bool ImageNumber(ImageKind kind, HINSTANCE instance, LPCSTR name, UINT* id) {
    if (instance == nullptr) {
        bool known = qxwin::ResourceNumber(name, id) &&
                     (kind == ImageKind::cursor ? Contains(kSystemCursors, *id) : Contains(kSystemIcons, *id));
        if (!known) SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return known;
    }
    auto table = kind == ImageKind::cursor ? &qxwin::ResourceTables::cursors : &qxwin::ResourceTables::icons;
    const qxwin::ImageResource* image = qxwin::FindResourceEntry(instance, table, name);
    if (image != nullptr) *id = image->id;
    return image != nullptr;
}

HICON SharedHandle(ImageKind kind, HINSTANCE instance, LPCSTR name) {
    static std::map<std::tuple<ImageKind, HINSTANCE, UINT>, HICON> handles;
    static uintptr_t nextHandle = 0x20000;
    UINT id = 0;
    if (!ImageNumber(kind, instance, name, &id)) return nullptr;
    HICON& handle = handles[{kind, instance, id}];
    if (handle == nullptr) {
        handle = reinterpret_cast<HICON>(nextHandle);
        nextHandle += 8;
    }
    return handle;
}

}  // namespace

HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR name) {
    return SharedHandle(ImageKind::cursor, instance, name);
}

HICON WINAPI LoadIconA(HINSTANCE instance, LPCSTR name) {
    return SharedHandle(ImageKind::icon, instance, name);
}

// Icons carry only their size so far: no picture is decoded for them.
bool qxwin::IconPicture(HICON, Image*, std::vector<bool>*) { return false; }
