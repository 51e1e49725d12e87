// The rowsheet painter library's Generation page of a form painter's Options sheet (template
// 3441): the borders and text colours that new form columns, computed fields and texts take,
// kept in section "row sheet" of the initialization file.
#pragma once

#include "platform/host/context_record.h"
#include "platform/qxrsp/format_info.h"
#include "platform/qxvm/qxvm.h"
#include "platform/win32/windows.h"

inline constexpr UINT QXRSP_DIALOG_GENERATION_PAGE = 3441;
inline constexpr UINT QXRSP_ITEM_COLUMN_BORDER = 3442;
inline constexpr UINT QXRSP_ITEM_COLUMN_COLOR = 3443;
inline constexpr UINT QXRSP_ITEM_TEXT_BORDER = 3444;
inline constexpr UINT QXRSP_ITEM_TEXT_COLOR = 3445;
// The flag the form painter's sheet sets in the record's Flags.
inline constexpr BYTE QXRSP_GENERATION_FORM_FLAG = 0x8;

// The page's data (its page record's lParam), owned by whoever builds the sheet.
struct QXRSP_GenerationPageRecord {
    ContextRecord* Context;
    QXVM_HEAP Heap;
    UINT HeapGroup;
    void* Routine;  // a routine of the library for the page; none is needed here
    WORD PainterKind;
    BYTE Flags;
};

// QXRSP_GetInstance (format_info.h) registers the page's template under the library's instance.
namespace qxrsp {
void RegisterLibraryResources(HINSTANCE instance);
}
INT_PTR CALLBACK QXRSP_GenerationPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
