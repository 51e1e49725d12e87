#include "platform/win32/menus.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/kernel.h"
#include "platform/win32/resource_registry.h"
#include "platform/win32/text_buffer.h"

namespace {

constexpr UINT kTypeBits = MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW | MF_POPUP | MF_MENUBARBREAK | MF_MENUBREAK |
                           MF_RIGHTJUSTIFY;
constexpr UINT kInfoTypeBits = (kTypeBits & ~MF_POPUP) | MFT_RADIOCHECK | MFT_RIGHTORDER;
constexpr UINT kFlagStateBits = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE;
constexpr UINT kInfoStateBits = MFS_GRAYED | MFS_CHECKED | MFS_HILITE | MFS_DEFAULT;
constexpr UINT kNotFound = static_cast<UINT>(-1);

struct MenuItem {
    UINT type = MF_STRING;  // MF_ type bits, MF_POPUP for an item that opens a submenu
    UINT state = 0;         // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_HILITE, MF_DEFAULT
    UINT id = 0;            // for a submenu item, the low bits of the submenu handle
    HMENU submenu = nullptr;
    std::string text;
    HBITMAP bitmap = nullptr;
    ULONG_PTR data = 0;
};

// A menu owns its items and, through them, its submenus.
struct Menu {
    bool popup = false;
    std::vector<MenuItem> items;
};

// Handles are numbers that are never reused; they lie above every 16-bit command id.
std::map<HMENU, Menu>& Menus() {
    static std::map<HMENU, Menu> menus;
    return menus;
}

Menu* FindMenu(HMENU handle) {
    auto found = Menus().find(handle);
    if (found != Menus().end()) return &found->second;
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return nullptr;
}

HMENU NewMenu(bool popup) {
    static uintptr_t nextHandle = 0x10000;
    HMENU handle = reinterpret_cast<HMENU>(nextHandle);
    nextHandle += 8;
    Menus()[handle].popup = popup;
    return handle;
}

struct ItemPlace {
    Menu* menu;
    size_t index;
    MenuItem& item() const { return menu->items[index]; }
};

// By command the item is looked for in the menu and, depth first, in its submenus.
std::optional<ItemPlace> FindById(Menu& menu, UINT id) {
    for (size_t i = 0; i < menu.items.size(); ++i) {
        MenuItem& item = menu.items[i];
        if (item.submenu != nullptr) {
            auto sub = Menus().find(item.submenu);
            if (sub == Menus().end()) continue;
            if (auto place = FindById(sub->second, id)) return place;
        } else if (item.id == id) {
            return ItemPlace{&menu, i};
        }
    }
    return std::nullopt;
}

std::optional<ItemPlace> Locate(HMENU handle, UINT position, bool byPosition) {
    Menu* menu = FindMenu(handle);
    if (menu == nullptr) return std::nullopt;
    std::optional<ItemPlace> place;
    if (byPosition) {
        if (position < menu->items.size()) place = ItemPlace{menu, position};
    } else {
        place = FindById(*menu, position);
    }
    if (!place) SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
    return place;
}

std::optional<ItemPlace> Locate(HMENU handle, UINT position, UINT flags) {
    return Locate(handle, position, (flags & MF_BYPOSITION) != 0);
}

// The item that the flags and arguments of AppendMenuA, InsertMenuA and ModifyMenuA describe.
std::optional<MenuItem> MakeItem(UINT flags, UINT_PTR idNewItem, LPCSTR newItem) {
    MenuItem item;
    item.type = flags & kTypeBits;
    item.state = flags & kFlagStateBits;
    item.id = static_cast<UINT>(idNewItem);
    if (item.type & MF_POPUP) {
        item.submenu = reinterpret_cast<HMENU>(idNewItem);
        if (FindMenu(item.submenu) == nullptr) return std::nullopt;
    }
    if (item.type & MF_BITMAP) item.bitmap = reinterpret_cast<HBITMAP>(const_cast<char*>(newItem));
    else if (item.type & MF_OWNERDRAW) item.data = reinterpret_cast<ULONG_PTR>(newItem);
    else if (!(item.type & MF_SEPARATOR) && newItem != nullptr) item.text = newItem;
    return item;
}

void DestroyTree(HMENU handle) {
    auto found = Menus().find(handle);
    if (found == Menus().end()) return;
    std::vector<MenuItem> items = std::move(found->second.items);
    Menus().erase(found);
    for (const MenuItem& item : items) DestroyTree(item.submenu);
}

// Removes the item; DeleteMenu also destroys the submenu it opens, RemoveMenu keeps it.
BOOL TakeOut(HMENU menu, UINT position, UINT flags, bool destroySubmenu) {
    auto place = Locate(menu, position, flags);
    if (!place) return FALSE;
    HMENU submenu = place->item().submenu;
    place->menu->items.erase(place->menu->items.begin() + static_cast<std::ptrdiff_t>(place->index));
    if (destroySubmenu) DestroyTree(submenu);
    return TRUE;
}

// Appends the items of one level of a menu template from index next; returns the index after it.
size_t AddTemplateLevel(HMENU menu, std::span<const qxwin::MenuTemplateItem> items, size_t next) {
    while (next < items.size()) {
        const qxwin::MenuTemplateItem& entry = items[next++];
        UINT flags = entry.flags & ~MF_END;
        if (flags & MF_POPUP) {
            HMENU submenu = CreatePopupMenu();
            next = AddTemplateLevel(submenu, items, next);
            AppendMenuA(menu, flags, reinterpret_cast<UINT_PTR>(submenu), entry.text);
        } else {
            AppendMenuA(menu, flags, entry.id, entry.text);
        }
        if (entry.flags & MF_END) break;
    }
    return next;
}

// The item a MENUITEMINFOA call is about, once the record is known to be one (the older
// record without hbmpItem counts as one).
std::optional<ItemPlace> LocateForInfo(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOA* info) {
    bool valid = info != nullptr &&
                 (info->cbSize == sizeof(MENUITEMINFOA) || info->cbSize == offsetof(MENUITEMINFOA, hbmpItem));
    if (!valid) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return std::nullopt;
    }
    return Locate(menu, item, byPosition != FALSE);
}

void CopyItemText(const MenuItem& item, MENUITEMINFOA* info) {
    if (info->dwTypeData == nullptr) {
        info->cch = static_cast<UINT>(item.text.size());
        return;
    }
    info->cch = static_cast<UINT>(qxwin::CopyToBuffer(item.text, info->dwTypeData, static_cast<int>(info->cch)));
}

}  // namespace

HMENU WINAPI CreateMenu() { return NewMenu(false); }
HMENU WINAPI CreatePopupMenu() { return NewMenu(true); }

BOOL WINAPI DestroyMenu(HMENU menu) {
    if (FindMenu(menu) == nullptr) return FALSE;
    DestroyTree(menu);
    return TRUE;
}

// A menu bar with its popups, built from the module's menu template.
HMENU WINAPI LoadMenuA(HINSTANCE instance, LPCSTR name) {
    const qxwin::MenuResource* resource = qxwin::FindResourceEntry(instance, &qxwin::ResourceTables::menus, name);
    if (resource == nullptr) return nullptr;
    HMENU menu = CreateMenu();
    AddTemplateLevel(menu, resource->items, 0);
    return menu;
}

BOOL WINAPI AppendMenuA(HMENU menu, UINT flags, UINT_PTR idNewItem, LPCSTR newItem) {
    return InsertMenuA(menu, kNotFound, flags | MF_BYPOSITION, idNewItem, newItem);
}

// By position, a position past the end appends; by command, the item goes before the item
// with that command, in whichever submenu that is.
BOOL WINAPI InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR idNewItem, LPCSTR newItem) {
    Menu* target = FindMenu(menu);
    if (target == nullptr) return FALSE;
    size_t index = target->items.size();
    if (flags & MF_BYPOSITION) {
        if (position < index) index = position;
    } else {
        auto place = Locate(menu, position, false);
        if (!place) return FALSE;
        target = place->menu;
        index = place->index;
    }
    std::optional<MenuItem> item = MakeItem(flags, idNewItem, newItem);
    if (!item) return FALSE;
    target->items.insert(target->items.begin() + static_cast<std::ptrdiff_t>(index), std::move(*item));
    return TRUE;
}

// The item is replaced as a whole; a submenu it opened is destroyed unless the new item opens it.
BOOL WINAPI ModifyMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR idNewItem, LPCSTR newItem) {
    auto place = Locate(menu, position, flags);
    if (!place) return FALSE;
    std::optional<MenuItem> item = MakeItem(flags, idNewItem, newItem);
    if (!item) return FALSE;
    HMENU old = place->item().submenu;
    place->item() = std::move(*item);
    if (old != nullptr && old != place->item().submenu) DestroyTree(old);
    return TRUE;
}

BOOL WINAPI DeleteMenu(HMENU menu, UINT position, UINT flags) { return TakeOut(menu, position, flags, true); }
BOOL WINAPI RemoveMenu(HMENU menu, UINT position, UINT flags) { return TakeOut(menu, position, flags, false); }

int WINAPI GetMenuItemCount(HMENU menu) {
    Menu* found = FindMenu(menu);
    return found == nullptr ? -1 : static_cast<int>(found->items.size());
}

// -1 for an item that opens a submenu or a position that has no item.
UINT WINAPI GetMenuItemID(HMENU menu, int position) {
    auto place = Locate(menu, static_cast<UINT>(position), true);
    if (!place || place->item().submenu != nullptr) return kNotFound;
    return place->item().id;
}

HMENU WINAPI GetSubMenu(HMENU menu, int position) {
    auto place = Locate(menu, static_cast<UINT>(position), true);
    return place ? place->item().submenu : nullptr;
}

// With no buffer, the length of the text; else the length copied.
int WINAPI GetMenuStringA(HMENU menu, UINT item, LPSTR buffer, int capacity, UINT flags) {
    auto place = Locate(menu, item, flags);
    if (!place) return 0;
    const std::string& text = place->item().text;
    if (buffer == nullptr) return static_cast<int>(text.size());
    return qxwin::CopyToBuffer(text, buffer, capacity);
}

// Type and state bits; for an item that opens a submenu the low byte holds them and the high
// byte the number of items of the submenu.
UINT WINAPI GetMenuState(HMENU menu, UINT item, UINT flags) {
    auto place = Locate(menu, item, flags);
    if (!place) return kNotFound;
    const MenuItem& found = place->item();
    UINT bits = found.type | found.state;
    if (found.submenu == nullptr) return bits;
    return (static_cast<UINT>(GetMenuItemCount(found.submenu)) << 8) | (bits & 0xFF);
}

// The previous MF_GRAYED and MF_DISABLED bits, or -1.
BOOL WINAPI EnableMenuItem(HMENU menu, UINT item, UINT enable) {
    auto place = Locate(menu, item, enable);
    if (!place) return -1;
    UINT& state = place->item().state;
    UINT previous = state & (MF_GRAYED | MF_DISABLED);
    state = (state & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    return static_cast<BOOL>(previous);
}

// The previous MF_CHECKED bit, or -1.
DWORD WINAPI CheckMenuItem(HMENU menu, UINT item, UINT check) {
    auto place = Locate(menu, item, check);
    if (!place) return kNotFound;
    UINT& state = place->item().state;
    UINT previous = state & MF_CHECKED;
    state = (state & ~MF_CHECKED) | (check & MF_CHECKED);
    return previous;
}

BOOL WINAPI GetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, LPMENUITEMINFOA info) {
    auto place = LocateForInfo(menu, item, byPosition, info);
    if (!place) return FALSE;
    const MenuItem& found = place->item();
    UINT mask = info->fMask;
    if (mask & (MIIM_FTYPE | MIIM_TYPE)) info->fType = found.type & kInfoTypeBits;
    if (mask & MIIM_STATE) info->fState = found.state;
    if (mask & MIIM_ID) info->wID = found.id;
    if (mask & MIIM_SUBMENU) info->hSubMenu = found.submenu;
    if (mask & MIIM_CHECKMARKS) info->hbmpChecked = info->hbmpUnchecked = nullptr;  // no own check marks
    if (mask & MIIM_DATA) info->dwItemData = found.data;
    if (mask & MIIM_BITMAP && info->cbSize == sizeof(MENUITEMINFOA)) info->hbmpItem = found.bitmap;
    if ((mask & MIIM_TYPE) && (found.type & MF_BITMAP))
        info->dwTypeData = reinterpret_cast<LPSTR>(found.bitmap);
    else if (mask & (MIIM_STRING | MIIM_TYPE))
        CopyItemText(found, info);
    return TRUE;
}

BOOL WINAPI SetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFOA info) {
    auto place = LocateForInfo(menu, item, byPosition, info);
    if (!place) return FALSE;
    UINT mask = info->fMask;
    if ((mask & MIIM_SUBMENU) && info->hSubMenu != nullptr && FindMenu(info->hSubMenu) == nullptr) return FALSE;
    MenuItem& target = place->item();
    if (mask & (MIIM_FTYPE | MIIM_TYPE)) target.type = (info->fType & kInfoTypeBits) | (target.type & MF_POPUP);
    if (mask & MIIM_STATE) target.state = info->fState & kInfoStateBits;
    if (mask & MIIM_ID) target.id = info->wID;
    if (mask & MIIM_SUBMENU) {
        target.submenu = info->hSubMenu;
        target.type = info->hSubMenu != nullptr ? target.type | MF_POPUP : target.type & ~MF_POPUP;
    }
    if (mask & MIIM_DATA) target.data = info->dwItemData;
    if (mask & MIIM_BITMAP && info->cbSize == sizeof(MENUITEMINFOA)) target.bitmap = info->hbmpItem;
    if ((mask & MIIM_TYPE) && (info->fType & MFT_BITMAP))
        target.bitmap = reinterpret_cast<HBITMAP>(info->dwTypeData);
    else if (mask & (MIIM_STRING | MIIM_TYPE))
        target.text = info->dwTypeData == nullptr ? "" : info->dwTypeData;
    return TRUE;
}
