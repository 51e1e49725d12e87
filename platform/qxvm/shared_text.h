// Bytes that copies share instead of copying them (SharedBytes), and a text viewed in them
// (SharedText): the texts handed over for a group's classes and its forward section, which a
// compile of an entry keeps once, in one block of the entry's text, until each is handed anew.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>

namespace qxvm {

// A block of bytes with a count of its holders before them: a copy is one more holder, and the
// block goes with its last holder. The bytes may be those of a string the block took over.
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
    // The bytes of the string, which the block takes over (they stay where they are); Fit
    // gives them room of their size alone.
    static SharedBytes Adopting(std::string&& text) {
        SharedBytes made;
        made.block_ = new char[sizeof(Head) + sizeof(std::string)];
        new (made.block_) Head{1 | kAdopted};
        new (made.block_ + sizeof(Head)) std::string(std::move(text));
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
        if (block_ == nullptr || (--HeadOf()->holders & ~kAdopted) != 0) return;
        if (Adopted()) std::destroy_at(AdoptedText());
        delete[] block_;
    }

    const char* data() const { return Bytes(); }
    // The bytes to write (null for none): only while this is their one holder.
    char* Writable() { return Bytes(); }
    size_t Holders() const { return block_ == nullptr ? 0 : HeadOf()->holders & ~kAdopted; }
    // A string taken over keeps the room it came with until it is given room of its size: a
    // copy of its bytes, which all holders then share.
    void Fit() {
        if (block_ == nullptr || !Adopted()) return;
        std::string& text = *AdoptedText();
        if (text.capacity() > text.size()) text = std::string(std::string_view(text));
    }

private:
    struct Head {
        size_t holders;  // and kAdopted when the bytes are a string's
    };
    static constexpr size_t kAdopted = ~(~size_t(0) >> 1);
    Head* HeadOf() const { return std::launder(reinterpret_cast<Head*>(block_)); }
    bool Adopted() const { return (HeadOf()->holders & kAdopted) != 0; }
    std::string* AdoptedText() const { return std::launder(reinterpret_cast<std::string*>(block_ + sizeof(Head))); }
    char* Bytes() const {
        if (block_ == nullptr) return nullptr;
        return Adopted() ? AdoptedText()->data() : block_ + sizeof(Head);
    }

    char* block_ = nullptr;  // its Head, then the bytes or the string holding them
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
