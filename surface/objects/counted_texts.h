// CQXWS_CountedTexts: texts that many design-time objects hold alike (the controls of a window
// that show the same text), kept once each and counted, instead of a heap copy for each
// holder. A holder never writes into the text it holds; the text ends with its last holder.
//
// The texts are found by their contents through an open-addressed table of their blocks (linear
// probing, doubled at half full, entries moved back on removal); each block holds the count of
// holders and the text's hash before the text. A refused allocation (qxvm::AllocationRefused)
// holds nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class CQXWS_CountedTexts {
public:
    CQXWS_CountedTexts() = default;
    ~CQXWS_CountedTexts();
    CQXWS_CountedTexts(const CQXWS_CountedTexts&) = delete;
    CQXWS_CountedTexts& operator=(const CQXWS_CountedTexts&) = delete;

    // The text held for the process: a function static that is never destroyed, so that
    // objects ending during process exit still find it.
    static CQXWS_CountedTexts& Process();

    // The kept text equal to the text, with one holder more; kept anew (one holder) when there
    // is none. Null when memory runs out.
    const char* Hold(std::string_view text);
    // The kept text equal to the text, null for none; nothing held.
    const char* Find(std::string_view text) const;
    // One holder more of the kept text itself; false, nothing changed, when the pointer is not
    // a kept text.
    bool HoldAgain(const char* text);
    // One holder of the kept text lets it go. False, nothing changed, when the pointer is not a
    // kept text (an equal text elsewhere is not one).
    bool Release(const char* text);
    // The kept texts, and the holders of the one equal to the text (0 for none).
    size_t Count() const { return count_; }
    uint32_t HoldersOf(std::string_view text) const;

private:
    struct Block;
    static uint32_t HashOf(std::string_view text);
    // The slot of the kept text equal to the text, or the free slot where it would go.
    size_t SlotOf(std::string_view text, uint32_t hash) const;
    // The slot of the kept text at that address; slots_.size() when it is not one.
    size_t SlotHolding(const char* text) const;
    void Grow();
    void RemoveAt(size_t slot);

    std::vector<Block*> slots_;  // empty while nothing is kept
    size_t count_ = 0;
};
