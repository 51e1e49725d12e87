// The library-file manager's rule for the name of an object (an entry, a control, an argument,
// a structure): 1 to 40 characters; the first a letter, "_" or a multi-byte character of the
// code page; each further one a letter, a digit, a multi-byte character or one of "_", "-",
// "#", "%", "$"; and not a reserved word of the language, in any letter case.
#pragma once

#include "platform/qxvm/context_record.h"
#include "platform/win32/windows.h"

// The reserved words of the language, which no object name may be (in any letter case); the
// designer's keyword tables read them too.
inline constexpr const char* kLanguageReservedWords[] = {
    "alias", "and", "autoinstantiate", "call", "case", "choose", "commit", "connect", "constant",
    "continue", "create", "cursor", "declare", "delete", "descriptor", "destroy", "disconnect",
    "do", "dynamic", "else", "elseif", "end", "enumerated", "event", "execute", "exit", "external",
    "false", "fetch", "first", "for", "forward", "from", "function", "global", "goto", "halt",
    "if", "immediate", "indirect", "insert", "into", "intrinsic", "is", "last", "library", "loop",
    "next", "not", "of", "on", "or", "parent", "prepare", "prior", "private", "privateread",
    "privatewrite", "procedure", "protected", "protectedread", "protectedwrite", "prototypes",
    "public", "readonly", "ref", "return", "rollback", "rpcfunc", "select", "selectblob", "shared",
    "static", "step", "subroutine", "super", "system", "systemread", "systemwrite", "then", "this",
    "to", "trigger", "true", "type", "until", "updateblob", "using", "variables", "while", "with",
    "within", "_debug",
};

extern "C" {
// Nonzero when the name is a valid object name, 0 when it is not (a null name included). The
// context is not read; flags is 0 from every caller and no other value is defined.
BOOL QXLIB_CheckName(ContextRecord* context, const char* name, DWORD flags);
}
