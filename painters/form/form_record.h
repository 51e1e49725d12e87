// FormRecord: what the form painter keeps for each rowsheet control of a form, as far as the
// surface and the design-time objects read and write it: two modified words (set when the
// rowsheet or one of its objects changed, so that saving stores the rowsheet again) and the
// form's style code, and the list of the form's objects. The form painter owns the record; a
// control object only points to it. The object list holds one reference on each form object.
#pragma once

#include "platform/qxvm/list.h"
#include "platform/win32/windows.h"

// FormStyleCode bits.
enum QXWS_FormStyle : DWORD {
    QXWS_FORM_STYLE_FREE = 0x1,  // the objects are edited one by one
    QXWS_FORM_STYLE_GRID = 0x2,
};

struct FormRecord {
    DWORD ObjectsModified;
    DWORD RowsheetModified;
    DWORD FormStyleCode;
    QXVM_LIST Objects;  // the design-time objects of the form's rowsheet objects, in order
    char* KeptSyntax;   // on the painter heap: the rowsheet's syntax when its window last went, or null
};
