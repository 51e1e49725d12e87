#include "framework/language/argument_block.h"

#include "framework/module/multibyte_strings.h"
#include "platform/host/context_record.h"

#include <cstring>

namespace {

constexpr size_t kNameBytes = 40;  // of the name, of its suffix and of the type name

constexpr DWORD kModeOfPassKind[] = {
    ARGUMENT_MODE_VALUE,      // QXVM_PASS_BY_VALUE
    ARGUMENT_MODE_REFERENCE,  // QXVM_PASS_BY_REFERENCE
    ARGUMENT_MODE_VALUE,      // QXVM_PASS_VARIABLE_LIST
    ARGUMENT_MODE_READ_ONLY,  // QXVM_PASS_READ_ONLY
};

// Appends at most limit bytes of source to the text at destination, never splitting a
// double-byte character; destination has room for them and the terminator.
void AppendCut(char* destination, const char* source, size_t limit) {
    if (source == nullptr) return;
    size_t taken = 0;
    while (size_t length = size_t(QX_CharLength(source + taken))) {
        if (taken + length > limit) break;
        taken += length;
    }
    char* end = destination + std::strlen(destination);
    std::memcpy(end, source, taken);
    end[taken] = '\0';
}

void FillEntry(const ArgumentRecord& record, ArgumentDisplayEntry& entry) {
    if (record.PassKind < std::size(kModeOfPassKind)) entry.Mode = kModeOfPassKind[record.PassKind];
    if (record.PassKind == QXVM_PASS_VARIABLE_LIST) {
        std::strcpy(entry.Name, "...");
        return;
    }
    AppendCut(entry.Name, record.Name, kNameBytes);
    if (record.SuffixFlag == 1) AppendCut(entry.Name, record.Bounds, kNameBytes);
    AppendCut(entry.TypeName, record.TypeName, kNameBytes);
}

}  // namespace

ArgumentBlock* QXWS_BuildArgumentBlock(ContextRecord* context, ArgumentRecord* records, DWORD count) {
    QXVM_HEAP heap = context == nullptr ? nullptr : context->Heap;
    ArgumentBlock* block = nullptr;
    if (records != nullptr && count != 0) {
        size_t bytes = sizeof(ArgumentBlock) + (size_t(count) + 1) * sizeof(ArgumentDisplayEntry);
        block = static_cast<ArgumentBlock*>(QXVM_HeapAlloc(heap, bytes, 0));
        if (block != nullptr) {
            std::memset(block, 0, bytes);
            block->Count = count;
        }
    }
    for (DWORD i = 0; block != nullptr && i < count; ++i) FillEntry(records[i], block->Entries()[i]);
    QXVM_ContextFree(context == nullptr ? nullptr : context->ClassTable, records);
    return block;
}
