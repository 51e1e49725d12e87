/*
 * Keeps object pointers in an open-addressed table: a name's hash picks the home slot, and a taken
 * slot sends the search to the next, wrapping at the end. Look-ups stop at the first free slot, so
 * Add keeps some free and Remove closes the gaps it makes.
 */
#include "platform/qxrse/rowsheet_name_index.h"

#include <cctype>

#include "platform/qxrse/rowsheet_object.h"

namespace qxrse {

namespace {

size_t NameHash(std::string_view name) {
    size_t hash = 14695981039346656037ull;
    // Letters are lowered first so that names differing only in case get the same hash.
    for (char c : name) hash = (hash ^ size_t(std::tolower(static_cast<unsigned char>(c)))) * 1099511628211ull;
    return hash;
}

}  // namespace

FormItem* NameIndex::Find(std::string_view name) const {
    // With no slots, the mask in Home would give an index outside the table.
    if (slots_.empty()) return nullptr;
    const size_t hash = NameHash(name);
    for (size_t at = Home(hash);; at = Home(at + 1)) {
        const Slot& slot = slots_[at];
        if (slot.item == nullptr) return nullptr;
        if (slot.hash == hash && SameName(slot.item->NameView(), name)) return slot.item;
    }
}

void NameIndex::Add(FormItem* item) {
    // With 16 slots the 13th object triggers growth, as 52 > 48.
    if ((count_ + 1) * 4 > slots_.size() * 3) Grow();
    const size_t hash = NameHash(item->NameView());
    size_t at = Home(hash);
    while (slots_[at].item != nullptr) at = Home(at + 1);
    slots_[at] = {hash, item};
    ++count_;
}

void NameIndex::Remove(FormItem* item) {
    if (slots_.empty()) return;
    // Starts from the current name, so removal must come before a rename.
    size_t at = Home(NameHash(item->NameView()));
    while (slots_[at].item != item) {
        if (slots_[at].item == nullptr) return;
        at = Home(at + 1);
    }
    // Later slots of the run move back into the gap when their home is not between the gap and
    // them, so that no look-up meets a free slot before its object.
    for (size_t next = Home(at + 1); slots_[next].item != nullptr; next = Home(next + 1)) {
        const size_t home = Home(slots_[next].hash);
        // The second form covers a run that wraps: with the gap at 14 and next at 1, home 15 stays
        // and home 13 moves.
        const bool staysBehind = at <= next ? (at < home && home <= next) : (at < home || home <= next);
        if (staysBehind) continue;
        slots_[at] = slots_[next];
        at = next;
    }
    slots_[at] = {};
    --count_;
}

void NameIndex::Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 16 : old.size() * 2, Slot{});
    for (const Slot& slot : old) {
        if (slot.item == nullptr) continue;
        // The stored hash places the slot again without reading the object.
        size_t at = Home(slot.hash);
        while (slots_[at].item != nullptr) at = Home(at + 1);
        slots_[at] = slot;
    }
}

}  // namespace qxrse
