// What a group's classes were last compiled from, as the compiler notes it in the group
// (`Group::compiledFrom`): the fingerprint of the whole text under the group's name then
// (qxcmp::FingerprintOf), and the class word the group was to make next then. A group dropped
// forgets it with the rest of the group; the copy a Save As makes takes it along.
#pragma once

#include <cstdint>

#include "platform/qxvm/class_table.h"

namespace qxvm {

struct SourceFingerprint {
    uint64_t low = 0, high = 0;
    bool operator==(const SourceFingerprint&) const = default;
};

struct CompiledSource {
    SourceFingerprint text;
    WORD nextClassWord = 0;
};

}  // namespace qxvm
