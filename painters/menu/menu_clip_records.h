// The records of the menu clipboard format, without any window: their byte layout. The writer
// that turns items (each with its subtree) into a block and its size estimate are in
// menu_clip_writer.h, the reader that makes items from a block under a parent in
// menu_clip_reader.h; the clipboard operations of the views, drags and re-typing call them with
// their own blocks.
//
// A block holds item records one after another in pre-order (an item, its children's records,
// then the next item), little-endian, every text NUL-terminated in its field and every unused
// byte zero. A record that belongs to an item whose class has events carries one event section
// per event from the third on (create and destroy are never copied). The link words hold block
// offsets; the reader never follows them. The reader trusts nothing in the block: it reads a
// record only when its fixed part lies inside the block, a section only when the section is
// whole, and it finds the next record after the last script of the current one.
#pragma once

#include "painters/menu/menu_model.h"

// Item record: offsets of its fields.
namespace QXWS_MenuClipItem {
inline constexpr size_t Marker = 0x000;  // "@_CLIPITEM", 16 bytes
inline constexpr size_t Moved = 0x010;   // 1 when written by Cut or a drag move
inline constexpr size_t Name = 0x014;
inline constexpr size_t ObjectType = 0x064;
inline constexpr size_t Tag = 0x0B4;
inline constexpr size_t Visible = 0x104;
inline constexpr size_t Label = 0x108;  // Text up to its last TAB
inline constexpr size_t Enabled = 0x158;
inline constexpr size_t Checked = 0x15C;
inline constexpr size_t Default = 0x160;
inline constexpr size_t ShortcutText = 0x164;  // Text after its last TAB
inline constexpr size_t Shortcut = 0x1B4;      // 16-bit key code; 160 reserved bytes follow
inline constexpr size_t MicroHelp = 0x256;
inline constexpr size_t ToolbarItemVisible = 0x2A6;
inline constexpr size_t ToolbarItemName = 0x2AA;
inline constexpr size_t ToolbarItemDownName = 0x2FA;
inline constexpr size_t ToolbarItemText = 0x34A;
inline constexpr size_t ToolbarItemBarIndex = 0x39A;
inline constexpr size_t ToolbarItemOrder = 0x39C;
inline constexpr size_t ToolbarItemSpace = 0x39E;
inline constexpr size_t ToolbarItemDown = 0x3A0;
inline constexpr size_t ShiftToRight = 0x3A2;
inline constexpr size_t MergeOption = 0x3A6;
inline constexpr size_t MenuItemType = 0x3F6;
inline constexpr size_t ChildCount = 0x446;
inline constexpr size_t PreviousRecord = 0x44A;  // block offset of the record before, never read
inline constexpr size_t NextRecord = 0x44E;      // block offset of the next record, 0 in the last
inline constexpr size_t RoutineCount = 0x452;
inline constexpr size_t Sections = 0x456;        // the first event section; the fixed part's size
inline constexpr size_t NoRoutinesSize = 0x563;  // a record whose class reports no routines
inline constexpr size_t TextField = 80;
}  // namespace QXWS_MenuClipItem

// Event section: offsets of its fields.
namespace QXWS_MenuClipEvent {
inline constexpr size_t Marker = 0x00;  // "@_CLIPEVENT", 16 bytes
inline constexpr size_t Name = 0x10;    // 80 bytes
inline constexpr size_t NextSection = 0x60;
inline constexpr size_t EventId = 0x64;  // 16 bits, 0xFFFF for none
inline constexpr size_t RoutineAccess = 0x66;
inline constexpr size_t ReturnType = 0x6A;  // 20 bytes
inline constexpr size_t ArgumentAccess = 0x7E;
inline constexpr size_t BlockWord0 = 0x82;
inline constexpr size_t ArgumentCount = 0x86;
inline constexpr size_t BlockWord2 = 0x8A;
inline constexpr size_t Arguments = 0x8E;  // 126 bytes an entry, room for one when there are none
inline constexpr size_t ArgumentSize = 126;
inline constexpr size_t ArgumentName = 0;     // 81 bytes
inline constexpr size_t ArgumentType = 81;    // 41 bytes
inline constexpr size_t ArgumentMode = 122;   // 0 by value, 1 by reference, 2 read-only
inline constexpr size_t ReturnTypeField = 20;
}  // namespace QXWS_MenuClipEvent

inline constexpr char QXWS_MENU_CLIP_FORMAT[] = "MENUCLIP90";
