// What the fuzz harnesses read their input with: a cursor over the bytes that hands out small
// numbers, texts up to a separator and the rest, never reading past the end (an exhausted
// input gives zeros and empty texts), and the code page an input asks for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/module/multibyte_strings.h"
#include "platform/win32/headless.h"

namespace qxfuzz {

class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool Empty() const { return at_ >= size_; }
    uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    // A little-endian number of that many bytes.
    uint64_t Number(int bytes) {
        uint64_t value = 0;
        for (int i = 0; i < bytes; ++i) value |= uint64_t{Byte()} << (8 * i);
        return value;
    }
    // The bytes up to the separator (taken off) or the end.
    std::string Text(char separator) {
        std::string text;
        while (at_ < size_ && data_[at_] != static_cast<uint8_t>(separator)) text.push_back(static_cast<char>(data_[at_++]));
        if (at_ < size_) ++at_;
        return text;
    }
    std::string Rest() {
        std::string rest(reinterpret_cast<const char*>(data_ + at_), size_ - at_);
        at_ = size_;
        return rest;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// The single-byte page for an even byte, the double-byte page (932) for an odd one; the
// module's multi-byte flag follows.
inline void UseCodePageOf(uint8_t choice) {
    qxwin::SetCodePage(choice % 2 == 0 ? 1252 : 932);
    QX_InitMultiByteFlag();
}

// The text up to its first zero byte, as the C routines see it.
inline std::string UpToZero(const std::string& text) { return text.substr(0, text.find('\0')); }

}  // namespace qxfuzz
