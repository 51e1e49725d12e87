/*
 * Records the names in each request, frees the request when there is a context, and opens no
 * window. The list grows until Reset empties it.
 */
#include "platform/qxrsp/rowsheet_painter.h"

#include "platform/qxrsp/rowsheet_painter_testing.h"

namespace {

std::vector<qxrsp::OpenedRequest>& Opened() {
    static std::vector<qxrsp::OpenedRequest> requests;
    return requests;
}

}  // namespace

namespace qxrsp {

std::vector<OpenedRequest> OpenRequests() { return Opened(); }
void Reset() { Opened().clear(); }

}  // namespace qxrsp

HWND QXRSP_OpenPainter(HWND, DWORD, DWORD, PainterRequest* request, ContextRecord* context) {
    if (request == nullptr) return nullptr;
    // The names are copied first, because the request is freed next.
    Opened().push_back({request->EntryName, request->LibraryPath});
    if (context != nullptr) qxhost::FreePainterRequest(context, request);
    return nullptr;
}
