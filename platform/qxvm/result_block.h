// One block that a class-table query hands to its caller: an array of records followed by the
// texts they point to, so that QXVM_ContextFree releases all of it at once.
#pragma once

#include "platform/qxvm/memory.h"

#include <cstring>
#include <string_view>
#include <string>
#include <vector>

namespace qxvm {

template <class Record>
class ResultBlock {
public:
    ResultBlock(size_t count, const std::vector<std::string>& texts);  // the texts the records will hold
    ResultBlock(size_t count, size_t textBytes);  // room for texts of that many bytes, ends included
    Record* Records() { return static_cast<Record*>(block_); }
    const char* Text(std::string_view text);  // a copy inside the block
    // The block for the caller with *count set; null (and 0) for an empty array.
    Record* Release(DWORD* count);

private:
    ResultBlock(size_t count, size_t recordBytes, size_t textBytes);

    void* block_;
    size_t count_;
    char* pool_;  // where the next text goes
    char* end_;
};

size_t TextBytes(const std::vector<std::string>& texts);
// A block of that many bytes with its first clearedBytes cleared (null when memory runs out).
void* AllocateResult(size_t bytes, size_t clearedBytes);

// The records are cleared at once; the texts fill the pool and Release clears what they left,
// so the caller gets the block as if it had been cleared whole first.
template <class Record>
ResultBlock<Record>::ResultBlock(size_t count, size_t recordBytes, size_t textBytes)
    : block_(AllocateResult(recordBytes + textBytes, recordBytes)), count_(count),
      pool_(block_ == nullptr ? nullptr : static_cast<char*>(block_) + recordBytes),
      end_(block_ == nullptr ? nullptr : static_cast<char*>(block_) + recordBytes + textBytes) {}

template <class Record>
ResultBlock<Record>::ResultBlock(size_t count, const std::vector<std::string>& texts)
    : ResultBlock(count, count * sizeof(Record), TextBytes(texts)) {}

template <class Record>
ResultBlock<Record>::ResultBlock(size_t count, size_t textBytes) : ResultBlock(count, count * sizeof(Record), textBytes) {}

template <class Record>
const char* ResultBlock<Record>::Text(std::string_view text) {
    char* copy = pool_;
    if (!text.empty()) std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    pool_ += text.size() + 1;
    return copy;
}

template <class Record>
Record* ResultBlock<Record>::Release(DWORD* count) {
    if (count != nullptr) *count = DWORD(count_);
    if (count_ > 0) {
        if (pool_ != nullptr && pool_ < end_) std::memset(pool_, 0, size_t(end_ - pool_));
        return Records();
    }
    QXVM_Delete(block_);
    return nullptr;
}

}  // namespace qxvm
