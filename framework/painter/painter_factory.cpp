#include "framework/painter/painter_factory.h"

namespace {

constexpr QXWS_PainterKind kPainterKinds[] = {
    {1012, QXWS_OpenApplicationPainter}, {1013, QXWS_OpenWindowPainter},    {1014, QXWS_OpenMenuPainter},
    {1015, QXWS_OpenFunctionPainter},    {1019, QXWS_OpenFunctionPainter},  {1022, QXWS_OpenStructurePainter},
    {1023, QXWS_OpenStructurePainter},   {1024, QXWS_OpenUserObjectPainter}, {1027, QXWS_OpenFormPainter},
};

}  // namespace

std::span<const QXWS_PainterKind> QXWS_PainterKindTable() { return kPainterKinds; }

QXWS_PainterEntry QXWS_FindPainterEntry(WORD kind) {
    for (const QXWS_PainterKind& entry : kPainterKinds)
        if (entry.code == kind) return entry.open;
    return nullptr;
}

HWND QXWS_Create(DWORD, WORD kind, DWORD passThrough, PainterRequest* request, ContextRecord* context) {
    QXWS_PainterEntry open = QXWS_FindPainterEntry(kind);
    return open != nullptr ? open(context, kind, passThrough, request) : nullptr;
}
