// ShortText: a text in 16 bytes, for the names that records of classes and variables hold by
// the thousand. A text of up to 15 bytes is kept in place (the last byte counts the room left,
// so that a text of 15 bytes ends in the zero it needs); a longer one in a block of its own,
// the place keeping where it is and its size. Every text is followed by a zero (c_str).
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace qxvm {

class ShortText {
public:
    ShortText() { Clear(); }
    ShortText(std::string_view text) { Init(text); }
    ShortText(const char* text) { Init(text == nullptr ? std::string_view() : std::string_view(text)); }
    ShortText(const std::string& text) { Init(text); }
    ShortText(const ShortText& other) { Init(other.view()); }
    ShortText(ShortText&& other) noexcept {
        std::memcpy(bytes_, other.bytes_, sizeof bytes_);
        other.Clear();
    }
    ShortText& operator=(const ShortText& other) { return *this = other.view(); }
    ShortText& operator=(ShortText&& other) noexcept {
        if (this != &other) {
            Free();
            std::memcpy(bytes_, other.bytes_, sizeof bytes_);
            other.Clear();
        }
        return *this;
    }
    // The text may be a view of this one's own.
    ShortText& operator=(std::string_view text) {
        ShortText made(text);
        return *this = std::move(made);
    }
    ShortText& operator=(const char* text) { return *this = ShortText(text); }
    ShortText& operator=(const std::string& text) { return *this = std::string_view(text); }
    ~ShortText() { Free(); }

    const char* data() const { return Long() ? HeapBytes() : bytes_; }
    const char* c_str() const { return data(); }
    size_t size() const {
        if (!Long()) return kInPlace - size_t(uint8_t(bytes_[kInPlace]));
        uint32_t size;
        std::memcpy(&size, bytes_ + sizeof(char*), sizeof size);
        return size;
    }
    size_t length() const { return size(); }
    bool empty() const { return size() == 0; }
    char operator[](size_t at) const { return data()[at]; }
    std::string_view view() const { return {data(), size()}; }
    operator std::string_view() const { return view(); }
    std::string str() const { return std::string(view()); }
    bool starts_with(std::string_view text) const { return view().starts_with(text); }
    bool starts_with(char c) const { return view().starts_with(c); }

    friend bool operator==(const ShortText& a, const ShortText& b) { return a.view() == b.view(); }
    friend bool operator==(const ShortText& a, std::string_view b) { return a.view() == b; }
    friend bool operator==(const ShortText& a, const char* b) { return a.view() == std::string_view(b); }
    friend bool operator==(const ShortText& a, const std::string& b) { return a.view() == std::string_view(b); }
    friend std::strong_ordering operator<=>(const ShortText& a, const ShortText& b) { return a.view() <=> b.view(); }

private:
    static constexpr size_t kInPlace = 15;      // the longest text kept in place
    static constexpr char kLongTag = char(0xFF);  // the last byte of a text kept in a block

    bool Long() const { return bytes_[kInPlace] == kLongTag; }
    const char* HeapBytes() const {
        const char* at;
        std::memcpy(&at, bytes_, sizeof at);
        return at;
    }
    void Clear() {
        bytes_[0] = '\0';
        bytes_[kInPlace] = char(kInPlace);
    }
    void Init(std::string_view text) {
        if (text.size() <= kInPlace) {
            if (!text.empty()) std::memcpy(bytes_, text.data(), text.size());
            bytes_[text.size()] = '\0';
            bytes_[kInPlace] = char(kInPlace - text.size());
            return;
        }
        char* block = new char[text.size() + 1];
        std::memcpy(block, text.data(), text.size());
        block[text.size()] = '\0';
        const auto size = uint32_t(text.size());
        std::memcpy(bytes_, &block, sizeof block);
        std::memcpy(bytes_ + sizeof block, &size, sizeof size);
        bytes_[kInPlace] = kLongTag;
    }
    void Free() {
        if (Long()) delete[] HeapBytes();
    }

    alignas(8) char bytes_[kInPlace + 1];
};

inline std::ostream& operator<<(std::ostream& out, const ShortText& text) { return out << text.view(); }

// A text put together with a short text, as with a std::string.
inline std::string operator+(std::string a, const ShortText& b) { return std::move(a.append(b.view())); }
inline std::string operator+(const char* a, const ShortText& b) { return std::string(a).append(b.view()); }
inline std::string operator+(const ShortText& a, const char* b) { return a.str().append(b); }

}  // namespace qxvm
