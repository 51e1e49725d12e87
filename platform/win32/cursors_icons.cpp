/*
 * Gives out cursor and icon handles that are plain numbers, one for each combination of kind,
 * instance and image number, so loading the same image again answers the same handle. LoadCursorA
 * and LoadIconA both go through SharedHandle, which has FindImage check that the image exists
 * before a number is spent on it. For icons it also notes the picture behind the handle, which
 * IconPicture later looks up to copy out the pixels.
 */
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
// These overlap with the cursor numbers: 32512 is in both lists, and only the kind tells them
// apart.
constexpr UINT kSystemIcons[] = {32512, 32513, 32514, 32515, 32516, 32517};

template <size_t N>
bool Contains(const UINT (&ids)[N], UINT id) {
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

// The number of the image and its module's entry (null for a system image), or false (last
// error set) when the instance has no such image.
bool FindImage(ImageKind kind, HINSTANCE instance, LPCSTR name, UINT* id, const qxwin::ImageResource** entry) {
    *entry = nullptr;
    if (instance == nullptr) {
        // ResourceNumber must come first, since it fills in the id that Contains then looks for.
        bool known = qxwin::ResourceNumber(name, id) &&
                     (kind == ImageKind::cursor ? Contains(kSystemCursors, *id) : Contains(kSystemIcons, *id));
        if (!known) SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return known;
    }
    auto table = kind == ImageKind::cursor ? &qxwin::ResourceTables::cursors : &qxwin::ResourceTables::icons;
    *entry = qxwin::FindResourceEntry(instance, table, name);
    // The number comes from the entry found, not from the name asked for, so each way of naming an
    // entry leads to the same handle.
    if (*entry != nullptr) *id = (*entry)->id;
    return *entry != nullptr;
}

// The picture behind each icon handle given out (null for a system icon).
std::map<HICON, const qxwin::EmbeddedPicture*>& IconPictures() {
    static std::map<HICON, const qxwin::EmbeddedPicture*> pictures;
    return pictures;
}

HICON SharedHandle(ImageKind kind, HINSTANCE instance, LPCSTR name) {
    static std::map<std::tuple<ImageKind, HINSTANCE, UINT>, HICON> handles;
    static uintptr_t nextHandle = 0x20000;
    UINT id = 0;
    const qxwin::ImageResource* entry = nullptr;
    if (!FindImage(kind, instance, name, &id, &entry)) return nullptr;
    // A new key starts with a null handle, which marks it as not yet numbered. The first image
    // gets 0x20000, the next 0x20008.
    HICON& handle = handles[{kind, instance, id}];
    if (handle == nullptr) {
        handle = reinterpret_cast<HICON>(nextHandle);
        nextHandle += 8;
    }
    // Cursors are not noted, so IconPicture answers false for their handles.
    if (kind == ImageKind::icon) IconPictures()[handle] = entry != nullptr ? entry->picture : nullptr;
    return handle;
}

}  // namespace

HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR name) {
    return SharedHandle(ImageKind::cursor, instance, name);
}

HICON WINAPI LoadIconA(HINSTANCE instance, LPCSTR name) {
    return SharedHandle(ImageKind::icon, instance, name);
}

// A module's icon draws its resource picture; the system icons have none.
bool qxwin::IconPicture(HICON icon, Image* pixels, std::vector<bool>* transparent) {
    // Looked up with find, so that asking about an unknown handle adds no entry. On false the
    // outputs are left as they were.
    auto found = IconPictures().find(icon);
    const ResourcePicture* picture = found != IconPictures().end() ? FindResourcePicture(found->second) : nullptr;
    if (picture == nullptr) return false;
    *pixels = picture->pixels;
    *transparent = picture->transparent;
    return true;
}
