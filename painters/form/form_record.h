// FormRecord: what the form painter keeps for each rowsheet control of a form, as far as the
// surface and the design-time objects read and write it: two modified words (set when the
// rowsheet or one of its objects changed, so that saving stores the rowsheet again) and the
// form's style code. The form painter owns the record; a control object only points to it.
#pragma once

#include "platform/win32/windows.h"

struct FormRecord {
    DWORD ObjectsModified;
    DWORD RowsheetModified;
    DWORD FormStyleCode;
};
