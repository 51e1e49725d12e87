// Bytes that copies share instead of copying them (SharedBytes), and a text viewed in them
// (SharedText): the texts handed over for a group's classes and its forward section, which a
// compile of an entry keeps once, in one block of the entry's text, until each is handed anew.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <string_view>
#include <utility>

namespace qxvm {

// A block of bytes with a count of its holders before them: a copy is one more holder, and the
// block goes with its last holder.
class SharedBytes {
public:
    SharedBytes() = default;
    // A block of that many bytes (none for 0), to be written through Writable before they are read.
    static SharedBytes Sized(size_t size) {
        SharedBytes made;
        if (size == 0) return made;
        made.block_ = new char[sizeof(Head) + size];
        new (made.block_) Head{1};
        return made;
    }
    SharedBytes(const SharedBytes& other) : block_(other.block_) {
        if (block_ != nullptr) ++HeadOf()->holders;
    }
    SharedBytes(SharedBytes&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
    SharedBytes& operator=(SharedBytes other) noexcept {
        std::swap(block_, other.block_);
        return *this;
    }
    ~SharedBytes() {
        if (block_ != nullptr && --HeadOf()->holders == 0) delete[] block_;
    }

    const char* data() const { return block_ == nullptr ? nullptr : block_ + sizeof(Head); }
    // The bytes to write (null for none): only while this is their one holder.
    char* Writable() { return block_ == nullptr ? nullptr : block_ + sizeof(Head); }
    size_t Holders() const { return block_ == nullptr ? 0 : HeadOf()->holders; }

private:
    struct Head {
        size_t holders;
    };
    Head* HeadOf() const { return std::launder(reinterpret_cast<Head*>(block_)); }

    char* block_ = nullptr;  // its Head, then the bytes
};

// A text: a run of shared bytes.
class SharedText {
public:
    SharedText() = default;
    // A copy of the text in a block of its own.
    explicit SharedText(std::string_view text) : bytes_(SharedBytes::Sized(text.size())), size_(text.size()) {
        if (!text.empty()) std::memcpy(bytes_.Writable(), text.data(), text.size());
    }
    // That run of the bytes, which it shares.
    SharedText(const SharedBytes& bytes, size_t begin, size_t size) : bytes_(bytes), begin_(begin), size_(size) {}

    std::string_view view() const { return size_ == 0 ? std::string_view() : std::string_view(bytes_.data() + begin_, size_); }
    operator std::string_view() const { return view(); }

private:
    SharedBytes bytes_;
    size_t begin_ = 0, size_ = 0;
};

}  // namespace qxvm
