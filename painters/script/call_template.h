// The call template of a routine: its prototype text turned into a call whose arguments are
// block comments, "of_add(integer a, integer b)" giving "of_add(/*integer a*/, /*integer b*/)",
// which code completion inserts for a routine.
#pragma once

#include "platform/win32/windows.h"

// S_OK with the template in *text, a block of the class table's heap that the caller frees with
// QXVM_ContextFree; E_POINTER for a null argument; E_OUTOFMEMORY with *text null.
HRESULT QXWS_MakeCallTemplate(const char* prototype, char** text);
