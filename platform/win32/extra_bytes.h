// The extra bytes a window class gives each of its windows (cbWndExtra), zeroed when the window
// is made. A few bytes (every standard control keeps one pointer there) live in the window's
// record itself; more go to the heap. The window's record owns them.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <span>

namespace qxwin {

class ExtraBytes {
public:
    void Assign(size_t size) {
        size_ = size;
        heap_.reset(size > sizeof inline_ ? new unsigned char[size]() : nullptr);
        std::memset(inline_, 0, sizeof inline_);
    }
    std::span<unsigned char> Bytes() { return {heap_ ? heap_.get() : inline_, size_}; }

private:
    size_t size_ = 0;
    unsigned char inline_[16]{};
    std::unique_ptr<unsigned char[]> heap_;
};

}  // namespace qxwin
