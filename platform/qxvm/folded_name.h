// Names as lstrcmpiA compares them: ASCII letters in lower case, every other byte as it is.
// Names equal ignoring case share one folded form, the key of every name index.
#pragma once

#include <string>
#include <string_view>

namespace qxvm {

inline char FoldedChar(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

inline std::string FoldedName(std::string_view name) {
    std::string folded(name);
    for (char& c : folded) c = FoldedChar(c);
    return folded;
}

}  // namespace qxvm
