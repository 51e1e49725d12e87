// The library-file manager's rule for the name of an object (an entry, a control, an argument,
// a structure): 1 to 40 characters; the first a letter, "_" or a multi-byte character of the
// code page; each further one a letter, a digit, a multi-byte character or one of "_", "-",
// "#", "%", "$"; and not a reserved word of the language, in any letter case.
#pragma once

#include "platform/qxvm/context_record.h"
#include "platform/win32/windows.h"

extern "C" {
// Nonzero when the name is a valid object name, 0 when it is not (a null name included). The
// context is not read; flags is 0 from every caller and no other value is defined.
BOOL QXLIB_CheckName(ContextRecord* context, const char* name, DWORD flags);
}
