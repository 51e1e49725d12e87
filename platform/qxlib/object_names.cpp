#include "platform/qxlib/object_names.h"

#include "platform/qxvm/library_file.h"

#include <algorithm>
#include <iterator>

namespace {

// The reserved words of the language. The library-file manager keeps its own copy: it is a
// module of its own and sees nothing of the designer's keyword tables.
constexpr const char* kReservedWords[] = {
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

bool IsReservedWord(const char* name) {
    auto text = reinterpret_cast<const unsigned char*>(name);
    return std::any_of(std::begin(kReservedWords), std::end(kReservedWords), [text](const char* word) {
        return _mbsicmp(reinterpret_cast<const unsigned char*>(word), text) == 0;
    });
}

}  // namespace

BOOL QXLIB_CheckName(ContextRecord*, const char* name, DWORD) {
    return qxvm::ValidObjectNameCharacters(name) && !IsReservedWord(name);
}
