// The first extension records of the list-type controls' definitions: the run-time builds the
// control's window from them and the design-time side keeps its items and pictures in them.
// Field order is the run-time's; pointer fields are native, so the records are wider than the
// run-time's 32-bit layouts. A string block is one heap block holding a null-terminated table
// of string pointers followed by the strings; an index array holds 32-bit numbers ended by
// 32767 (a count-first array has the count in element 0 instead). The blocks are on the
// painter heap and belong to the record.
#pragma once

#include "platform/win32/windows.h"

// Drop-down list box and drop-down picture list box (QXVM_CLASS_DROPDOWNLISTBOX, QXVM_CLASS_DROPDOWNPICTURELISTBOX).
struct ComboBoxDefinitionExtension {
    DWORD Limit;  // maximum text length
    char** Item;
    LONG* ItemPictureIndex;
    char** PictureName;
    LONG PictureWidth;
    LONG PictureHeight;
    DWORD PictureMaskColor;
    DWORD Reserved;
};

// List box and picture list box (QXVM_CLASS_LISTBOX, QXVM_CLASS_PICTURELISTBOX).
struct ListBoxDefinitionExtension {
    LONG* TabStop;  // count-first
    char** Item;
    LONG* ItemPictureIndex;
    char** PictureName;
    LONG PictureWidth;
    LONG PictureHeight;
    DWORD PictureMaskColor;
};

// List view (QXVM_CLASS_LISTVIEW).
struct ListViewDefinitionExtension {
    DWORD DeleteItems;
    DWORD FixedLocations;
    char** Item;
    LONG* ItemPictureIndex;
    char** LargePictureName;
    LONG LargePictureWidth;
    LONG LargePictureHeight;
    DWORD LargePictureMaskColor;
    char** SmallPictureName;
    LONG SmallPictureWidth;
    LONG SmallPictureHeight;
    DWORD SmallPictureMaskColor;
    char** StatePictureName;
    LONG StatePictureWidth;
    LONG StatePictureHeight;
    DWORD StatePictureMaskColor;
    LONG SortType;
    DWORD RuntimeField;
    DWORD ExtendedStyle;  // LVS_EX_* bits
};

// Tree view (QXVM_CLASS_TREEVIEW).
struct TreeViewDefinitionExtension {
    LONG Indent;
    DWORD DeleteItems;
    char** PictureName;
    LONG PictureWidth;
    LONG PictureHeight;
    DWORD PictureMaskColor;
    char** StatePictureName;
    LONG StatePictureWidth;
    LONG StatePictureHeight;
    DWORD StatePictureMaskColor;
    LONG SortType;
    DWORD RuntimeField;
};

// The end mark of an index array.
constexpr LONG QXVM_INDEX_LIST_END = 32767;
