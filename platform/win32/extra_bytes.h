// The extra bytes a window class gives each of its windows (cbWndExtra), zeroed when the window
// is made. One pointer's worth (what every standard control keeps there) lives in the window's
// record itself; more go to the heap. The window's record owns them.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <utility>

namespace qxwin {

class ExtraBytes {
public:
    ExtraBytes() = default;
    ExtraBytes(const ExtraBytes&) = delete;
    ExtraBytes& operator=(const ExtraBytes&) = delete;
    ExtraBytes(ExtraBytes&& other) noexcept { TakeFrom(other); }
    ExtraBytes& operator=(ExtraBytes&& other) noexcept {
        if (this != &other) {
            Free();
            TakeFrom(other);
        }
        return *this;
    }
    ~ExtraBytes() { Free(); }

    void Assign(size_t size) {
        Free();
        size_ = static_cast<uint32_t>(size);
        if (OnHeap()) heap_ = new unsigned char[size]();
        else std::memset(inline_, 0, sizeof inline_);
    }
    std::span<unsigned char> Bytes() { return {OnHeap() ? heap_ : inline_, size_}; }

private:
    bool OnHeap() const { return size_ > sizeof inline_; }
    void Free() {
        if (OnHeap()) delete[] heap_;
        size_ = 0;
    }
    void TakeFrom(ExtraBytes& other) {
        size_ = std::exchange(other.size_, 0);
        std::memcpy(inline_, other.inline_, sizeof inline_);  // the heap pointer too, when there is one
    }

    uint32_t size_ = 0;  // a class asks for at most an int's worth
    union {
        unsigned char inline_[sizeof(void*)]{};
        unsigned char* heap_;
    };
};
static_assert(sizeof(ExtraBytes) == 16);

}  // namespace qxwin
