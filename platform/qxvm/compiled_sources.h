// What each group's classes were last compiled from, as the compiler notes it: the fingerprint
// of the whole text under the group's name then (qxcmp::FingerprintOf), and the class word the
// group was to make next then. Kept beside the class model, by model and group word: a group
// dropped forgets its note, the copy a Save As makes takes it along.
#pragma once

#include "platform/qxvm/class_table.h"

#include <cstdint>
#include <optional>

namespace qxvm {

class ClassModel;

struct SourceFingerprint {
    uint64_t low = 0, high = 0;
    bool operator==(const SourceFingerprint&) const = default;
};

struct CompiledSource {
    SourceFingerprint text;
    WORD nextClassWord = 0;
};

// Notes the group's source; none forgets it (a compile of a part changed its classes).
void NoteCompiledSource(const ClassModel& model, WORD group, std::optional<CompiledSource> source);
std::optional<CompiledSource> CompiledSourceOf(const ClassModel& model, WORD group);
void CopyCompiledSource(const ClassModel& model, WORD from, WORD to);
// The model goes: every note of its groups goes.
void ForgetCompiledSources(const ClassModel& model);

}  // namespace qxvm
