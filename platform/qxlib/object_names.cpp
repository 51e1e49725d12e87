#include "platform/qxlib/object_names.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>

namespace {

constexpr size_t kMaxNameCharacters = 40;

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

bool IsLetter(unsigned char byte) { return std::isalpha(byte) != 0; }

bool MayFollow(unsigned char byte) {
    return IsLetter(byte) || std::isdigit(byte) != 0 || (byte != '\0' && std::strchr("_-#%$", byte) != nullptr);
}

// Walks the characters: a lead byte with its trail is one character; a lead byte without a
// trail makes the name invalid.
bool HasValidCharacters(const char* name) {
    size_t count = 0;
    for (const char* at = name; *at != '\0'; ++count) {
        auto byte = static_cast<unsigned char>(*at);
        if (IsDBCSLeadByte(byte)) {
            if (!qxwin::IsTrailByte(static_cast<BYTE>(at[1]))) return false;
            at += 2;
            continue;
        }
        if (count == 0 ? !(IsLetter(byte) || byte == '_') : !MayFollow(byte)) return false;
        ++at;
    }
    return count >= 1 && count <= kMaxNameCharacters;
}

}  // namespace

BOOL QXLIB_CheckName(ContextRecord*, const char* name, DWORD) {
    return name != nullptr && HasValidCharacters(name) && !IsReservedWord(name);
}
