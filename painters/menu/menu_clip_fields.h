// The menu item properties that the clipboard records carry field by field, shared by the
// record writer and reader: which property goes to which offset, in which form. Text fields
// are restored only when the record's text is not empty, the others always. Name, type, Text,
// ShiftToRight and the counts have rules of their own and are not in the table.
#pragma once

#include "framework/types/name_atoms.h"
#include "painters/menu/menu_clip_records.h"

// The first of an item's routines a record copies: create and destroy are not copied.
inline constexpr DWORD QXWS_MENU_CLIP_FIRST_ROUTINE = 2;

enum class QXWS_MenuClipFieldKind {
    Text,     // 80 bytes, NUL-terminated
    Bool32,   // 0 or 1 in 32 bits
    Bool16,   // 0 or 1 in 16 bits
    Short16,  // a 16-bit number
};

struct QXWS_MenuClipField {
    QXWS_PropertyAtom property;
    size_t offset;
    QXWS_MenuClipFieldKind kind;
};

inline constexpr QXWS_MenuClipField kQXWS_MenuClipFields[] = {
    {QXWS_PropertyAtom::Tag, QXWS_MenuClipItem::Tag, QXWS_MenuClipFieldKind::Text},
    {QXWS_PropertyAtom::Visible, QXWS_MenuClipItem::Visible, QXWS_MenuClipFieldKind::Bool32},
    {QXWS_PropertyAtom::Enabled, QXWS_MenuClipItem::Enabled, QXWS_MenuClipFieldKind::Bool32},
    {QXWS_PropertyAtom::Checked, QXWS_MenuClipItem::Checked, QXWS_MenuClipFieldKind::Bool32},
    {QXWS_PropertyAtom::Default, QXWS_MenuClipItem::Default, QXWS_MenuClipFieldKind::Bool32},
    {QXWS_PropertyAtom::Shortcut, QXWS_MenuClipItem::Shortcut, QXWS_MenuClipFieldKind::Short16},
    {QXWS_PropertyAtom::MicroHelp, QXWS_MenuClipItem::MicroHelp, QXWS_MenuClipFieldKind::Text},
    {QXWS_PropertyAtom::ToolbarItemVisible, QXWS_MenuClipItem::ToolbarItemVisible, QXWS_MenuClipFieldKind::Bool32},
    {QXWS_PropertyAtom::ToolbarItemName, QXWS_MenuClipItem::ToolbarItemName, QXWS_MenuClipFieldKind::Text},
    {QXWS_PropertyAtom::ToolbarItemDownName, QXWS_MenuClipItem::ToolbarItemDownName, QXWS_MenuClipFieldKind::Text},
    {QXWS_PropertyAtom::ToolbarItemText, QXWS_MenuClipItem::ToolbarItemText, QXWS_MenuClipFieldKind::Text},
    {QXWS_PropertyAtom::ToolbarItemBarIndex, QXWS_MenuClipItem::ToolbarItemBarIndex, QXWS_MenuClipFieldKind::Short16},
    {QXWS_PropertyAtom::ToolbarItemOrder, QXWS_MenuClipItem::ToolbarItemOrder, QXWS_MenuClipFieldKind::Short16},
    {QXWS_PropertyAtom::ToolbarItemSpace, QXWS_MenuClipItem::ToolbarItemSpace, QXWS_MenuClipFieldKind::Short16},
    {QXWS_PropertyAtom::ToolbarItemDown, QXWS_MenuClipItem::ToolbarItemDown, QXWS_MenuClipFieldKind::Bool16},
    {QXWS_PropertyAtom::MergeOption, QXWS_MenuClipItem::MergeOption, QXWS_MenuClipFieldKind::Text},
    {QXWS_PropertyAtom::MenuItemType, QXWS_MenuClipItem::MenuItemType, QXWS_MenuClipFieldKind::Text},
};

inline constexpr char QXWS_MENU_CLIP_ITEM_MARKER[] = "@_CLIPITEM";
inline constexpr char QXWS_MENU_CLIP_EVENT_MARKER[] = "@_CLIPEVENT";
inline constexpr size_t QXWS_MENU_CLIP_MARKER_FIELD = 16;
