// FormatInfo: the display-format context of a form object that the form painter and the
// rowsheet painter library share. The painter fills the fields it knows; the library reads the
// object's current format from the rowsheet into CurrentFormat and writes a changed one back.
//
// Ownership: the context, its texts and CurrentFormat live in the allocation group Group of
// Heap, which the painter opens for the context and frees with it; the windows, the painter,
// the context record and the transaction block are borrowed.
#pragma once

#include "platform/host/context_record.h"
#include "platform/qxvm/heap.h"

struct FormatInfo {
    DWORD Reserved = 0;
    HWND PainterWindow = nullptr;
    HWND RowsheetWindow = nullptr;  // of the rowsheet control that holds the object
    QXVM_HEAP Heap = nullptr;
    void* Painter = nullptr;  // the controls painter, which the library does not read
    HINSTANCE LibraryInstance = nullptr;
    ContextRecord* Context = nullptr;
    QXVM_GROUP Group = 0;
    char* FormName = nullptr;  // "Form"
    char* ObjectName = nullptr;
    DbTransaction* Transaction = nullptr;
    char* CurrentFormat = nullptr;  // none when the object has no format
    WORD DataType = 0;              // the rowsheet's data type code of the object
};

extern "C" {
HINSTANCE QXRSP_GetInstance(void);
// CurrentFormat becomes a copy of the object's format (none for an object without one).
void QXRSP_GetFormatInfo(FormatInfo* info);
// The object's format becomes CurrentFormat (an empty format for none).
void QXRSP_UpdateFormatInfo(FormatInfo* info);
}
