// A text in 16 bytes: up to 15 characters in line (what nearly every control's caption and
// drawn label needs), a longer text in a block of its own. The characters are always followed by
// a NUL, so c_str() serves the calls that copy the text out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace qxwin {

class CompactText {
public:
    CompactText() { bytes_[kInline] = kInline; }
    CompactText(const CompactText& other) : CompactText() { *this = other.View(); }
    CompactText& operator=(const CompactText&) = delete;
    CompactText(CompactText&& other) noexcept { Take(other); }
    CompactText& operator=(CompactText&& other) noexcept {
        if (this == &other) return *this;
        if (OnHeap()) delete[] Block();
        Take(other);
        return *this;
    }
    ~CompactText() {
        if (OnHeap()) delete[] Block();
    }

    CompactText& operator=(std::string_view text);

    const char* c_str() const { return OnHeap() ? Block() + sizeof(size_t) : bytes_; }
    const char* data() const { return c_str(); }
    size_t size() const {
        if (!OnHeap()) return kInline - static_cast<unsigned char>(bytes_[kInline]);
        size_t size;
        std::memcpy(&size, Block(), sizeof size);
        return size;
    }
    bool empty() const { return size() == 0; }
    // The first 8 characters in one word, zero past the end, read in one load: either form
    // holds at least 8 bytes from c_str() (in line the 16 bytes, a block more than 15 characters).
    uint64_t FirstEight() const {
        uint64_t word;
        std::memcpy(&word, c_str(), sizeof word);
        const size_t held = size();
        return held >= sizeof word ? word : word & ((uint64_t(1) << (8 * held)) - 1);
    }
    std::string_view View() const { return {c_str(), size()}; }
    operator std::string_view() const { return View(); }

private:
    // In line, the last byte holds how many of the 15 places are unused, so a text of 15
    // characters ends with the NUL it needs; kHeapMark there says the first bytes point to a
    // block holding the size, then the characters and a NUL.
    static constexpr size_t kInline = 15;
    static constexpr unsigned char kHeapMark = 0xFF;
    bool OnHeap() const { return static_cast<unsigned char>(bytes_[kInline]) == kHeapMark; }
    // Takes the other's bytes, leaving it empty.
    void Take(CompactText& other) {
        std::memcpy(bytes_, other.bytes_, sizeof bytes_);
        other.bytes_[0] = '\0';
        other.bytes_[kInline] = kInline;
    }
    char* Block() const {
        char* block;
        std::memcpy(&block, bytes_, sizeof block);
        return block;
    }

    char bytes_[kInline + 1]{};
};
static_assert(sizeof(CompactText) == 16);

}  // namespace qxwin
