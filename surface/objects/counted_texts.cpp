/*
 * Keeps each distinct text in one malloc block and hands out a pointer to its characters, with the
 * holder count sitting just in front of them. Hold finds or makes a block, HoldAgain and Release
 * first prove that a pointer is a block's own text, and the last Release unlinks the block before
 * freeing it. All lookups go through SlotOf, so the table size has to stay a power of two with at
 * least one free slot.
 */
#include "surface/objects/counted_texts.h"

#include "platform/qxvm/memory.h"
#include "platform/win32/linear_probing.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

// A kept text's block: the count and hash, then the text with its terminator.
struct CQXWS_CountedTexts::Block {
    uint32_t holders;
    // Kept so that Grow and RemoveAt can work out an entry's first slot without reading its text
    // again.
    uint32_t hash;
    char* Text() { return reinterpret_cast<char*>(this + 1); }
    // The test for the terminator rejects a longer kept text: "ab" matches the first two
    // characters of "abc", but the character at index 2 is 'c'.
    bool Holds(std::string_view text, uint32_t textHash) {
        // strncmp stops at the kept text's end, so a shorter one is never read past.
        return hash == textHash && std::strncmp(Text(), text.data(), text.size()) == 0 && Text()[text.size()] == '\0';
    }
};

CQXWS_CountedTexts::~CQXWS_CountedTexts() {
    for (Block* block : slots_)
        if (block != nullptr) std::free(block);
}

CQXWS_CountedTexts& CQXWS_CountedTexts::Process() {
    static CQXWS_CountedTexts* texts = new CQXWS_CountedTexts;
    return *texts;
}

// FNV-1a.
uint32_t CQXWS_CountedTexts::HashOf(std::string_view text) {
    uint32_t hash = 2166136261u;
    for (char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

// Needs a table that is not empty, which is why callers test count_ first. With 16 slots a hash
// ending in hex F starts at slot 15 and goes on at slot 0; the free half of the table ends the
// search.
size_t CQXWS_CountedTexts::SlotOf(std::string_view text, uint32_t hash) const {
    const size_t mask = slots_.size() - 1;
    size_t at = hash & mask;
    while (slots_[at] != nullptr && !slots_[at]->Holds(text, hash)) at = (at + 1) & mask;
    return at;
}

const char* CQXWS_CountedTexts::Hold(std::string_view text) {
    const uint32_t hash = HashOf(text);
    if (count_ != 0) {
        Block* kept = slots_[SlotOf(text, hash)];
        if (kept != nullptr) {
            ++kept->holders;
            return kept->Text();
        }
    }
    // Asked only for a new text, so one already kept gains a holder even while allocations are
    // refused.
    if (qxvm::AllocationRefused()) return nullptr;
    void* made = std::malloc(sizeof(Block) + text.size() + 1);
    if (made == nullptr) return nullptr;
    auto* block = new (made) Block{1, hash};
    std::memcpy(block->Text(), text.data(), text.size());
    block->Text()[text.size()] = '\0';
    // Growing comes before the slot is looked up because it moves the entries. The first text
    // makes 16 slots, and the ninth (18 > 16) doubles them to 32.
    if ((count_ + 1) * 2 > slots_.size()) Grow();
    slots_[SlotOf(text, hash)] = block;
    ++count_;
    return block->Text();
}

const char* CQXWS_CountedTexts::Find(std::string_view text) const {
    if (count_ == 0) return nullptr;
    Block* kept = slots_[SlotOf(text, HashOf(text))];
    return kept != nullptr ? kept->Text() : nullptr;
}

// Searches by contents, then compares addresses, so the pointer must lead to a readable,
// terminated text even when it is not a kept one.
size_t CQXWS_CountedTexts::SlotHolding(const char* text) const {
    if (text == nullptr || count_ == 0) return slots_.size();
    const std::string_view contents(text);
    const size_t slot = SlotOf(contents, HashOf(contents));
    return slots_[slot] != nullptr && slots_[slot]->Text() == text ? slot : slots_.size();
}

bool CQXWS_CountedTexts::HoldAgain(const char* text) {
    const size_t slot = SlotHolding(text);
    if (slot == slots_.size()) return false;
    ++slots_[slot]->holders;
    return true;
}

bool CQXWS_CountedTexts::Release(const char* text) {
    const size_t slot = SlotHolding(text);
    if (slot == slots_.size()) return false;
    Block* kept = slots_[slot];
    if (--kept->holders != 0) return true;
    RemoveAt(slot);
    std::free(kept);
    return true;
}

uint32_t CQXWS_CountedTexts::HoldersOf(std::string_view text) const {
    if (count_ == 0) return 0;
    const Block* kept = slots_[SlotOf(text, HashOf(text))];
    return kept != nullptr ? kept->holders : 0;
}

void CQXWS_CountedTexts::Grow() {
    std::vector<Block*> old = std::move(slots_);
    slots_.assign(std::max<size_t>(16, old.size() * 2), nullptr);
    const size_t mask = slots_.size() - 1;
    for (Block* block : old) {
        if (block == nullptr) continue;
        size_t at = block->hash & mask;
        while (slots_[at] != nullptr) at = (at + 1) & mask;
        slots_[at] = block;
    }
}

// The entries after the removed one in its probe run move back where their search would stop
// short of them; the table goes with the last text.
void CQXWS_CountedTexts::RemoveAt(size_t slot) {
    if (--count_ == 0) {
        slots_ = {};
        return;
    }
    const size_t mask = slots_.size() - 1;
    qxwin::EraseLinearProbed(slots_, slot, [](const Block* block) { return block == nullptr; },
                             [mask](const Block* block) { return block->hash & mask; });
}
