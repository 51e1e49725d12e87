// One block that a class-table query hands to its caller: an array of records followed by the
// texts they point to, so that QXVM_ContextFree releases all of it at once.
#pragma once

#include "platform/qxvm/memory.h"

#include <string>
#include <vector>

namespace qxvm {

template <class Record>
class ResultBlock {
public:
    ResultBlock(size_t count, const std::vector<std::string>& texts);  // the texts the records will hold
    ResultBlock(size_t count, size_t textBytes);  // room for texts of that many bytes, ends included
    Record* Records() { return static_cast<Record*>(block_); }
    const char* Text(const std::string& text);  // a copy inside the block
    // The block for the caller with *count set; null (and 0) for an empty array.
    Record* Release(DWORD* count);

private:
    void* block_;
    size_t count_;
    char* pool_;
};

size_t TextBytes(const std::vector<std::string>& texts);
void* AllocateResult(size_t bytes);

template <class Record>
ResultBlock<Record>::ResultBlock(size_t count, const std::vector<std::string>& texts)
    : block_(AllocateResult(count * sizeof(Record) + TextBytes(texts))), count_(count),
      pool_(static_cast<char*>(block_) + count * sizeof(Record)) {}

template <class Record>
ResultBlock<Record>::ResultBlock(size_t count, size_t textBytes)
    : block_(AllocateResult(count * sizeof(Record) + textBytes)), count_(count),
      pool_(static_cast<char*>(block_) + count * sizeof(Record)) {}

template <class Record>
const char* ResultBlock<Record>::Text(const std::string& text) {
    char* copy = pool_;
    text.copy(copy, text.size());
    copy[text.size()] = '\0';
    pool_ += text.size() + 1;
    return copy;
}

template <class Record>
Record* ResultBlock<Record>::Release(DWORD* count) {
    if (count != nullptr) *count = DWORD(count_);
    if (count_ > 0) return Records();
    QXVM_Delete(block_);
    return nullptr;
}

}  // namespace qxvm
