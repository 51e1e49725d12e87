// The prototype text of a routine as the library-file manager writes it for lists, code
// completion and look-ups: its name, its arguments in parentheses, each with its pass mode
// ("ref" by reference, "readonly" read-only, no word by value), type and name (and the array
// bounds after the name), a variable argument list as "...", and " returns " and the type
// exactly when there is a return type:
//
//   of_print(ref integer copies, string title[], ...) returns long
#pragma once

#include "platform/qxvm/argument_record.h"
#include "platform/qxvm/context_record.h"

extern "C" {
// Writes the text into the buffer, at most size - 1 characters and a terminator (nothing when
// size is 0), and answers the length of the whole text without the terminator, so that a
// caller whose buffer was too small can make one of that length + 1 and call again. The
// return type is null or "" when the routine has none. The context is not read.
DWORD QXLIB_FormatPrototype(ContextRecord* context, char* buffer, DWORD size, const char* name, DWORD count,
                            const ArgumentRecord* arguments, const char* returnType);
}
