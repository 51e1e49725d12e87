// A text's fingerprint under a name: the text without the places where it writes the name (as
// written, a word of its own outside strings and comments), and those places, hashed in 128
// bits. Two texts with one fingerprint, each under its own name, say the same but for that name:
// a window's text saved under a new name (every control's block names the window) has the
// fingerprint the old text had under the old name. The name written in a string, a comment or
// another case stays as it stands, so that a text that writes it there differs.
#pragma once

#include "platform/qxvm/compiled_sources.h"

#include <string_view>

namespace qxcmp {
qxvm::SourceFingerprint FingerprintOf(std::string_view text, std::string_view name);
}
