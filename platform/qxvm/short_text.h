// ShortText: a text in 16 bytes, for the names that records of classes and variables hold by
// the thousand: the window system's CompactText (up to 15 bytes in place, a longer text in a
// block of its own, always followed by a zero) with the string-like reading and comparing the
// class model's code asks of a name.
#pragma once

#include <compare>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "platform/win32/compact_text.h"

namespace qxvm {

class ShortText {
public:
    ShortText() = default;
    ShortText(std::string_view text) { text_ = text; }
    ShortText(const char* text) { if (text != nullptr) text_ = std::string_view(text); }
    ShortText(const std::string& text) : ShortText(std::string_view(text)) {}
    ShortText(const ShortText&) = default;
    ShortText(ShortText&&) noexcept = default;
    ShortText& operator=(const ShortText& other) { return *this = other.view(); }
    ShortText& operator=(ShortText&&) noexcept = default;
    // The text may be a view of this one's own.
    ShortText& operator=(std::string_view text) {
        text_ = text;
        return *this;
    }
    ShortText& operator=(const char* text) { return *this = ShortText(text); }
    ShortText& operator=(const std::string& text) { return *this = std::string_view(text); }

    const char* data() const { return text_.data(); }
    const char* c_str() const { return text_.c_str(); }
    size_t size() const { return text_.size(); }
    size_t length() const { return size(); }
    bool empty() const { return text_.empty(); }
    char operator[](size_t at) const { return data()[at]; }
    std::string_view view() const { return text_.View(); }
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
    alignas(8) qxwin::CompactText text_;
};
static_assert(sizeof(ShortText) == 16);

inline std::ostream& operator<<(std::ostream& out, const ShortText& text) { return out << text.view(); }

// A text put together with a short text, as with a std::string.
inline std::string operator+(std::string a, const ShortText& b) { return std::move(a.append(b.view())); }
inline std::string operator+(const char* a, const ShortText& b) { return std::string(a).append(b.view()); }
inline std::string operator+(const ShortText& a, const char* b) { return a.str().append(b); }

}  // namespace qxvm
