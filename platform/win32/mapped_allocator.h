// An allocator for the window manager's large flat tables (a parent's children by id and by
// place). A block of 64 KiB or more is a mapping of its own, given back to the system whole when
// freed: freeing a large heap block makes the C library first sort out every small block freed
// since the last such free, which lands on whoever frees the table (destroying a parent of
// 100,000 children spent a fifth of its time there). Smaller blocks come from the heap.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <memory>
#include <new>

namespace qxwin {

template <typename T>
class MappedAllocator {
public:
    using value_type = T;

    MappedAllocator() = default;
    template <typename U>
    MappedAllocator(const MappedAllocator<U>&) noexcept {}

    T* allocate(size_t count) {
        size_t bytes = count * sizeof(T);
        if (bytes < kMappedBytes) return std::allocator<T>().allocate(count);
        void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block == MAP_FAILED) throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    void deallocate(T* block, size_t count) noexcept {
        size_t bytes = count * sizeof(T);
        if (bytes < kMappedBytes) std::allocator<T>().deallocate(block, count);
        else munmap(block, bytes);
    }
    template <typename U>
    bool operator==(const MappedAllocator<U>&) const noexcept { return true; }

private:
    static constexpr size_t kMappedBytes = size_t(64) << 10;
};

}  // namespace qxwin
