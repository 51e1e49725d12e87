// The resource registry: what a module's image carries on Windows (string tables, menus,
// accelerator tables, dialog templates, bitmaps, icons and cursors), kept per module instance.
// A module fills it from its own C++ tables when it is loaded; the tables stay the module's
// (static data), the registry only keeps pointers to them.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/win32/accelerators.h"
#include "platform/win32/kernel.h"
#include "platform/win32/raster_image.h"

namespace qxwin {

// A picture file a module carries (PNG), named for the message when it cannot be read.
struct EmbeddedPicture {
    const char* name;
    std::span<const BYTE> bytes;
};

struct StringResource {
    UINT id;
    const char* text;
};

// One menu as the flat list of a menu template: an item with MF_POPUP opens a level that the
// next items fill, and MF_END marks the last item of its level.
struct MenuTemplateItem {
    UINT flags;  // MF_STRING, MF_SEPARATOR, MF_POPUP, MF_GRAYED, MF_CHECKED ... and MF_END
    UINT id;
    const char* text;
};
struct MenuResource {
    UINT id;
    std::span<const MenuTemplateItem> items;
};

struct AcceleratorResource {
    UINT id;
    std::span<const ACCEL> entries;
};

// A control of a dialog template; the rectangle is in dialog units.
struct DialogItemTemplate {
    const char* className;  // "Button", "Edit", "Static", "ListBox", "ComboBox", "ScrollBar" or any class
    const char* text;
    UINT id;
    DWORD style;
    DWORD exStyle;
    short x, y, cx, cy;
};
struct DialogResource {
    UINT id;
    DWORD style;
    DWORD exStyle;
    short x, y, cx, cy;  // dialog units
    const char* caption;
    WORD pointSize;       // the dialog font (DS_SETFONT)
    const char* faceName;
    std::span<const DialogItemTemplate> items;
};

struct BitmapResource {
    UINT id;
    int width;
    int height;
    UINT bitsPerPixel;
    const void* bits;  // may be null: a bitmap of that size, cleared
    const EmbeddedPicture* picture = nullptr;  // the pixels, of the entry's size (bits unused)
};

// Icons and cursors: their size (and a cursor's hot spot).
struct ImageResource {
    UINT id;
    int width;
    int height;
    POINT hotSpot;
    const EmbeddedPicture* picture = nullptr;  // the pixels of an icon, of the entry's size
};

struct ResourceTables {
    std::span<const StringResource> strings = {};
    std::span<const MenuResource> menus = {};
    std::span<const AcceleratorResource> accelerators = {};
    std::span<const DialogResource> dialogs = {};
    std::span<const BitmapResource> bitmaps = {};
    std::span<const ImageResource> icons = {};
    std::span<const ImageResource> cursors = {};
};

// Adds a set of tables to the instance's resources (a set already there is not added twice).
// Look-ups search the sets in the order they were added. Every picture of the set is read
// first: one that is no PNG of its entry's size leaves the set out and is named in the answer
// (empty when the set was added), for the module's start to stop on.
std::string RegisterResources(HINSTANCE instance, const ResourceTables* tables);
// The instance of a stand-in module that carries only these tables (their address), with the
// tables registered under it.
HINSTANCE InstanceOfTables(const ResourceTables& tables);
// Removes every set of the instance, as when its image is unloaded.
void UnregisterResources(HINSTANCE instance);

// The number of a resource name given as MAKEINTRESOURCE(n) or as the text "#n"; false for
// any other name (resources are known by number only).
bool ResourceNumber(LPCSTR name, UINT* number);

// A registered picture's pixels and, row by row, whether each pixel is transparent (alpha below
// half); null for a picture no registered set holds.
struct ResourcePicture {
    Image pixels;
    std::vector<bool> transparent;
};
const ResourcePicture* FindResourcePicture(const EmbeddedPicture* picture);

// The sets of tables of the instance, in the order they were added.
std::span<const ResourceTables* const> ResourceTablesOf(HINSTANCE instance);

// The entry of that number in one kind of table of the instance (the member, e.g.
// &ResourceTables::menus), or null with the last error ERROR_RESOURCE_NAME_NOT_FOUND.
template <typename Entry>
const Entry* FindResourceEntry(HINSTANCE instance, std::span<const Entry> ResourceTables::*table, UINT id) {
    for (const ResourceTables* tables : ResourceTablesOf(instance))
        for (const Entry& entry : tables->*table)
            if (entry.id == id) return &entry;
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
}

template <typename Entry>
const Entry* FindResourceEntry(HINSTANCE instance, std::span<const Entry> ResourceTables::*table, LPCSTR name) {
    UINT id = 0;
    if (ResourceNumber(name, &id)) return FindResourceEntry(instance, table, id);
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
}

}  // namespace qxwin
