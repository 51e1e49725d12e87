// The argument record of a routine as the run-time library describes it: name, type name, how
// the argument is passed and the array bounds written after its name.
#pragma once

#include "platform/win32/windows.h"

enum QXVM_PassKind : DWORD {
    QXVM_PASS_BY_VALUE = 0,
    QXVM_PASS_BY_REFERENCE = 1,
    QXVM_PASS_VARIABLE_LIST = 2,
    QXVM_PASS_READ_ONLY = 3,
};

struct ArgumentRecord {
    const char* Name;
    const char* TypeName;
    DWORD PassKind;      // QXVM_PassKind
    DWORD SuffixFlag;    // nonzero when the name carries an array-bounds suffix
    const char* Bounds;  // the suffix text ("[]", "[1 to 5]"), or null
};
