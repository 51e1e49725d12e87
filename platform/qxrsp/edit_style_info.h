// ColumnEditInfo and ColumnEditBlock: the edit-style context of a form column that the form
// painter and the rowsheet painter library share. The painter fills the context's fields; the
// library fills the block from the column's attributes in the rowsheet and writes it back.
//
// The column's attributes: "edit.style" (edit, ddlb, checkbox, radiobuttons, ddrs, editmask),
// "values" (the code-table text), "checkbox.threestates", "editmask.spin" and
// "editmask.codetable" (yes or no), "ddrs.name", "ddrs.displaycolumn", "ddrs.datacolumn",
// "editmask.mask", "editmask.spinrange", "editmask.spinincr" and "edit.name" (the named style).
//
// Ownership: the context, the block and every text of them live in the allocation group Group
// of Heap; the windows, the painter and the context record are borrowed.
#pragma once

#include "platform/host/context_record.h"
#include "platform/qxvm/heap.h"

// The edit styles (the low bits of Flags) and the switches above them.
enum QXRSP_EditStyleFlags : DWORD {
    QXRSP_STYLE_EDIT = 1,
    QXRSP_STYLE_DDLB = 2,
    QXRSP_STYLE_CHECKBOX = 4,
    QXRSP_STYLE_RADIOBUTTONS = 8,
    QXRSP_STYLE_DDRS = 16,
    QXRSP_STYLE_EDITMASK = 32,
    QXRSP_EDIT_MASK_CODE_TABLE = 0x08000000,
    QXRSP_EDIT_MASK_SPIN = 0x20000000,
    QXRSP_CHECKBOX_THREE_STATES = 0x40000000,
};

struct ColumnEditBlock {
    char* ColumnName = nullptr;  // as the Modify texts name the column
    DWORD Flags = 0;             // one style and its switches
    char* CodeTable = nullptr;   // CheckBox: the checkbox text; Edit and EditMask: the values list
    char* DdrsName = nullptr;    // the drop-down rowsheet object
    char* DisplayColumn = nullptr;
    char* DataColumn = nullptr;
    char* SpinRange = nullptr;  // EditMask: minimum "~~" maximum
    char* Mask = nullptr;
    char* StyleName = nullptr;  // the named style the column uses
    SHORT SpinIncrement = 0;
    WORD DataType = 0;  // 1 string, 2 and 10 to 13 numeric, 3 datetime, 4 date, 5 time, 6 to 9 others
};

struct ColumnEditInfo {
    ContextRecord* Context = nullptr;
    QXVM_HEAP Heap = nullptr;
    QXVM_GROUP Group = 0;
    HWND RowsheetWindow = nullptr;
    ColumnEditBlock* Block = nullptr;
    ColumnEditBlock* StyleBlock = nullptr;  // made from a named style
    void* Painter = nullptr;               // the controls painter, which the library does not read
    char* ColumnName = nullptr;
};

extern "C" {
// The block (made in the group when there is none) filled from the column.
void QXRSP_GetEditStyleInfo(ColumnEditInfo* info);
// The block written into the column.
void QXRSP_UpdateEditStyleInfo(ColumnEditInfo* info);
}
