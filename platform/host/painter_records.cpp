/*
 * Makes and frees painter requests on a context's heap, so a request must be freed with the
 * context it was made with.
 */
#include "platform/host/painter_records.h"

#include <cstring>

#include "platform/host/context_record.h"

namespace qxhost {

PainterRequest* NewPainterRequest(ContextRecord* context, LPCSTR entryName, LPCSTR libraryPath, WORD mode,
                                  WORD entryKind, LPCSTR location) {
    auto* request = static_cast<PainterRequest*>(QXVM_HeapAlloc(context->Heap, sizeof(PainterRequest), 0));
    if (request == nullptr) return nullptr;
    std::memset(request, 0, sizeof(PainterRequest));
    // The size includes the terminator: names are cut to 40 characters, paths to 259.
    if (entryName != nullptr) lstrcpynA(request->EntryName, entryName, kEntryNameSize);
    if (libraryPath != nullptr) lstrcpynA(request->LibraryPath, libraryPath, kLibraryPathSize);
    request->Mode = mode;
    request->EntryKind = entryKind;
    // If the copy fails, the request is freed too, so the caller gets a whole request or none.
    if (location != nullptr && (request->Location = QXVM_HeapStrDup(context->Heap, location, 0)) == nullptr) {
        QXVM_HeapFree(context->Heap, request);
        return nullptr;
    }
    return request;
}

void FreePainterRequest(ContextRecord* context, PainterRequest* request) {
    if (request == nullptr) return;
    // Freed first, because its pointer is stored in the request.
    if (request->Location != nullptr) QXVM_HeapFree(context->Heap, request->Location);
    QXVM_HeapFree(context->Heap, request);
}

}  // namespace qxhost
