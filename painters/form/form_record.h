// FormRecord: what the form painter keeps for each rowsheet control of a form: two modified
// flags (the rowsheet changed since it was last stored, and since its temporary entry was last
// written), its style, the names of its library entries, the rowsheet's table columns and the
// design-time objects of its objects, the engine object they were read from, and the syntax
// the layout view keeps while its window is gone. The form painter owns the record (on the
// painter heap); a control object only points to it. The object list holds one reference on
// each form object; the record holds one reference on its engine object.
#pragma once

#include "painters/form/form_style_code.h"
#include "platform/qxrse/rowsheet_objects.h"
#include "platform/qxvm/list.h"
#include "platform/win32/windows.h"

struct FormRecord {
    DWORD modified;
    DWORD tempModified;
    DWORD styleCode;            // FormStyleCode
    char* objectName;           // painter heap: the entries' name without extension, or null
    char* tempEntryName;        // painter heap: "@temprs@N", or null
    QXVM_LIST columns;          // the rowsheet's table columns
    QXVM_LIST objects;          // the design-time objects of the rowsheet's objects, back to front
    QXRSE_OBJECT rowsheetObject;  // one reference, or null
    char* keptSyntax;           // painter heap: the rowsheet's syntax when its window last went, or null
    DWORD unresolved;           // 1 when the stored object its DataObject names was not found: a save leaves its entries alone
};
