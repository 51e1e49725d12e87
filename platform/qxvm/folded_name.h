// Names as lstrcmpiA compares them: ASCII letters in lower case, every other byte as it is.
// Names equal ignoring case share one folded form, the key of every name index.
#pragma once

#include <string>
#include <string_view>

namespace qxvm {

inline char FoldedChar(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Folds into a string the caller keeps, so that a look-up reusing it allocates nothing.
inline void FoldNameInto(std::string_view name, std::string& folded) {
    folded.assign(name);
    for (char& c : folded) c = FoldedChar(c);
}

inline std::string FoldedName(std::string_view name) {
    std::string folded;
    FoldNameInto(name, folded);
    return folded;
}

}  // namespace qxvm
