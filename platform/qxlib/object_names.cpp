/*
 * Accepts a name only when its characters pass the run-time library's check and it is no reserved
 * word.
 */
#include "platform/qxlib/object_names.h"

#include "platform/qxvm/library_file.h"

#include <algorithm>
#include <iterator>

namespace {

bool IsReservedWord(const char* name) {
    auto text = reinterpret_cast<const unsigned char*>(name);
    return std::any_of(std::begin(kLanguageReservedWords), std::end(kLanguageReservedWords), [text](const char* word) {
        return _mbsicmp(reinterpret_cast<const unsigned char*>(word), text) == 0;
    });
}

}  // namespace

BOOL QXLIB_CheckName(ContextRecord*, const char* name, DWORD) {
    // The character check runs first, so a name it rejects never reaches _mbsicmp.
    return qxvm::ValidObjectNameCharacters(name) && !IsReservedWord(name);
}
