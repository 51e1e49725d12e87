// The extension records of a user object's definition: the first holds the user object's own
// values (its kind, the window class of an external one, the scrolling values and the look of
// the tab a page shows); the second is the run-time's, of which the design-time side uses the
// saved window procedure and the index of a page's item in its tab. Field order is the
// run-time's; the pointer fields are native, so the records are wider than the run-time's.
#pragma once

#include "platform/win32/windows.h"

// ObjectType values.
enum QXVM_UserObjectType : LONG {
    QXVM_USEROBJECT_CUSTOM_VISUAL = 0,
    QXVM_USEROBJECT_EXTERNAL_VISUAL = 1,
};

struct UserObjectDefinitionExtension {
    LONG ObjectType;    // QXVM_UserObjectType
    char* ClassName;    // window class of an external user object
    char* LibraryName;  // the library that registers that class
    LONG UnitsPerLine;
    LONG LinesPerPage;
    LONG UnitsPerColumn;
    LONG ColumnsPerPage;
    DWORD TabTextColor;      // colour of a page's tab text
    DWORD TabBackColor;      // colour of a page's tab background
    char* PictureName;       // picture shown on a page's tab
    DWORD PictureMaskColor;  // mask colour of that picture
    char* HintletText;       // tip text of a page's tab
};

struct UserObjectDefinitionExtension2 {
    DWORD Word0;
    WNDPROC SavedWindowProc;  // put back into an external user object's window before it goes
    DWORD Words2To5[4];
    LONG PageIndex;  // a tab page: the index of its item in the tab
    DWORD Words7To11[5];
};
