#include "platform/win32/clipboard_formats.h"

#include <string>
#include <vector>

#include "platform/win32/atoms.h"
#include "platform/win32/crt_strings.h"
#include "platform/win32/kernel.h"
#include "platform/win32/text_buffer.h"

namespace {

constexpr UINT kFirstRegistered = MAXINTATOM;

// Registered names, kept for the life of the process; the id of a name is its index plus
// kFirstRegistered.
std::vector<std::string>& Names() {
    static std::vector<std::string> names;
    return names;
}

}  // namespace

UINT WINAPI RegisterClipboardFormatA(LPCSTR name) {
    if (name == nullptr || *name == '\0' || std::char_traits<char>::length(name) > kLongestAtomName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::vector<std::string>& names = Names();
    for (size_t i = 0; i < names.size(); ++i)
        if (_stricmp(names[i].c_str(), name) == 0) return kFirstRegistered + static_cast<UINT>(i);
    if (names.size() > 0xFFFF - kFirstRegistered) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    names.emplace_back(name);
    return kFirstRegistered + static_cast<UINT>(names.size() - 1);
}

// The name as it was first registered; 0 for the standard formats and unknown ids.
int WINAPI GetClipboardFormatNameA(UINT format, LPSTR buffer, int capacity) {
    const std::vector<std::string>& names = Names();
    if (format < kFirstRegistered || format - kFirstRegistered >= names.size()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return qxwin::CopyToBuffer(names[format - kFirstRegistered], buffer, capacity);
}
