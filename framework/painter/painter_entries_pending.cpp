// The painters whose classes are not built yet: their entries construct nothing, free the
// request they were handed (its owner from now on) and answer 0, with the last error
// ERROR_CALL_NOT_IMPLEMENTED so that the host can tell a painter that is missing from one
// that failed to open. The issue that builds a
// painter class removes its line here and defines the entry with the class.
#include "framework/painter/painter_factory.h"

namespace {

HWND NothingToOpen(ContextRecord* context, PainterRequest* request) {
    if (context != nullptr) qxhost::FreePainterRequest(context, request);
    SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
    return nullptr;
}

}  // namespace

HWND QXWS_OpenFunctionPainter(ContextRecord* context, WORD, DWORD, PainterRequest* request) { return NothingToOpen(context, request); }
