/*
 * Turns a display format into its prepared form on the context's heap, with the preparing function
 * picked from a table by the sample's kind.
 */
#include "platform/qxdts/database_connection.h"

#include "platform/qxvm/qxvm.h"

#include <cstring>

namespace {

using Preparer = int (*)(char* prepared, const char* format, int size);

// The preparation of each kind's formats, from kind 80.
constexpr Preparer kPreparers[] = {QXVM_PrepareStringFormat, QXVM_PrepareNumberFormat, QXVM_PrepareDateFormat,
                                   QXVM_PrepareDateFormat, QXVM_PrepareDateFormat};
constexpr int kFirstKind = 80;
// A date format's bracketed names grow at most to twice their length.
constexpr size_t kPreparedSlack = 16;

}  // namespace

void* QXDTS_FormatSample(ContextRecord* context, const char* format, int kind, HWND, const char*) {
    if (context == nullptr || context->Heap == nullptr || format == nullptr || kind < kFirstKind ||
        kind >= kFirstKind + int(std::size(kPreparers)))
        return nullptr;
    // A format of 10 characters gets 2 * 10 + 16 = 36 bytes.
    const size_t size = 2 * std::strlen(format) + kPreparedSlack;
    auto* prepared = static_cast<char*>(QXVM_HeapAlloc(context->Heap, size, 0));
    if (prepared == nullptr) return nullptr;
    // Kind 81 gives index 1, the number preparer. Zero means success; after another result the
    // block is freed here, since the caller gets only null.
    if (kPreparers[kind - kFirstKind](prepared, format, static_cast<int>(size)) == 0) return prepared;
    QXVM_HeapFree(context->Heap, prepared);
    return nullptr;
}
