/*
 * Keeps a process-wide map from a class model's address and a group number to the source noted for
 * that group; noting an empty source removes the entry, so copying from a group without a note
 * clears the target's note too.
 */
#include "platform/qxvm/compiled_sources.h"

#include <map>
#include <utility>

namespace qxvm {

namespace {

using Key = std::pair<const ClassModel*, WORD>;

// Never destroyed: a class table destroyed by an exit handler still forgets its notes here.
std::map<Key, CompiledSource>& Notes() {
    static auto* notes = new std::map<Key, CompiledSource>;
    return *notes;
}

}  // namespace

void NoteCompiledSource(const ClassModel& model, WORD group, std::optional<CompiledSource> source) {
    if (source) Notes()[{&model, group}] = *source;
    else Notes().erase({&model, group});
}

std::optional<CompiledSource> CompiledSourceOf(const ClassModel& model, WORD group) {
    auto found = Notes().find({&model, group});
    if (found == Notes().end()) return std::nullopt;
    return found->second;
}

void CopyCompiledSource(const ClassModel& model, WORD from, WORD to) { NoteCompiledSource(model, to, CompiledSourceOf(model, from)); }

void ForgetCompiledSources(const ClassModel& model) {
    auto& notes = Notes();
    // Keys order by model first and group second, so groups 0 to 0xFFFF span this model's notes
    // and no other's.
    notes.erase(notes.lower_bound({&model, 0}), notes.upper_bound({&model, WORD(0xFFFF)}));
}

}  // namespace qxvm
