// The libraries the host works in, as the environment services answer them: the current
// library (where untitled objects and new entries go; qxhost load --library FILE), the work
// library (temporary entries) and the style library (the standard form styles). An empty path:
// the host has no such library.
#pragma once

#include <string>

namespace qxhost {

struct LibrarySettings {
    std::string currentLibrary;
    std::string workLibrary;  // empty: the current library
    std::string styleLibrary;
};

// Where temporary entries go (a form's changed rowsheets while it runs; their owners delete them).
inline const std::string& WorkLibraryOf(const LibrarySettings& libraries) {
    return libraries.workLibrary.empty() ? libraries.currentLibrary : libraries.workLibrary;
}

}  // namespace qxhost
