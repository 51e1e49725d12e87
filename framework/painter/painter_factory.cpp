/*
 * Maps a painter kind code to the function that opens that painter: QXWS_Create searches a fixed
 * table for the code, calls the entry it finds and returns that entry's window.
 */
#include "framework/painter/painter_factory.h"

namespace {

constexpr QXWS_PainterKind kPainterKinds[] = {
    {QXWS_KIND_APPLICATION, QXWS_OpenApplicationPainter},
    {QXWS_KIND_WINDOW, QXWS_OpenWindowPainter},
    {QXWS_KIND_MENU, QXWS_OpenMenuPainter},
    {QXWS_KIND_GLOBAL_FUNCTION, QXWS_OpenFunctionPainter},
    {QXWS_KIND_OBJECT_FUNCTION, QXWS_OpenFunctionPainter},
    {QXWS_KIND_GLOBAL_STRUCTURE, QXWS_OpenStructurePainter},
    {QXWS_KIND_OBJECT_STRUCTURE, QXWS_OpenStructurePainter},
    {QXWS_KIND_USER_OBJECT, QXWS_OpenUserObjectPainter},
    {QXWS_KIND_FORM, QXWS_OpenFormPainter},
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
    // A code outside the table gives null and leaves the request untouched. The kind is passed on,
    // so an entry listed under two codes, such as 1015 and 1019, can tell them apart.
    return open != nullptr ? open(context, kind, passThrough, request) : nullptr;
}
