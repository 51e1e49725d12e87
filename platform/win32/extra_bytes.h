// The extra bytes a window class gives each of its windows (cbWndExtra), zeroed when the window
// is made. One pointer's worth (what every standard control keeps there) lives in the window's
// record itself; more go to the heap. The size is the class's, so the record keeps none: each
// call is given it. The window's record owns them.
#pragma once

#include <cstddef>
#include <span>

namespace qxwin {

class ExtraBytes {
public:
    ExtraBytes() = default;
    ExtraBytes(const ExtraBytes&) = delete;
    ExtraBytes& operator=(const ExtraBytes&) = delete;

    // Zeroed bytes of the size, made once in a fresh record.
    void Make(size_t size) {
        if (OnHeap(size)) heap_ = new unsigned char[size]();
    }
    // Gives back the bytes of the size the record was made with, as it goes.
    void Free(size_t size) {
        if (OnHeap(size)) delete[] heap_;
    }
    std::span<unsigned char> Bytes(size_t size) { return {OnHeap(size) ? heap_ : inline_, size}; }

private:
    static bool OnHeap(size_t size) { return size > sizeof inline_; }

    union {
        unsigned char inline_[sizeof(void*)]{};
        unsigned char* heap_;
    };
};
static_assert(sizeof(ExtraBytes) == sizeof(void*));

}  // namespace qxwin
