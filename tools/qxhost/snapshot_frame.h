// The picture `load --snapshot` writes: until the host has its own frame window, a plain
// top-level frame (caption, menu bar, work-space background) stands in for it; it is made,
// shown and painted, written as PNG and destroyed again.
#pragma once

#include <string>

namespace qxhost {

// Writes the frame's picture to the file; false (with a message on stderr) when it cannot.
bool WriteFrameSnapshot(const std::string& path);

}  // namespace qxhost
