// The painter factory: QXWS_Create, the host's one entry for opening a painter, picks the
// painter class by kind code, constructs it on the context record and runs its open
// operation, which makes the painter window and returns the frame window.
#pragma once

#include <span>

#include "framework/module/exports.h"
#include "platform/host/host.h"

// Constructs the painter of a kind and runs its open operation; the frame window, or 0. The
// painter owns the request from then on (and frees it when its open operation fails).
typedef HWND (*QXWS_PainterEntry)(ContextRecord* context, WORD kind, DWORD passThrough, PainterRequest* request);

struct QXWS_PainterKind {
    WORD code;
    QXWS_PainterEntry open;
};

// 1012 application, 1013 window, 1014 menu, 1015 and 1019 function, 1022 and 1023 structure,
// 1024 user object, 1027 form.
std::span<const QXWS_PainterKind> QXWS_PainterKindTable();
QXWS_PainterEntry QXWS_FindPainterEntry(WORD kind);  // null for any other code

// The entries of the painter classes.
HWND QXWS_OpenApplicationPainter(ContextRecord* context, WORD kind, DWORD passThrough, PainterRequest* request);
HWND QXWS_OpenWindowPainter(ContextRecord* context, WORD kind, DWORD passThrough, PainterRequest* request);
HWND QXWS_OpenMenuPainter(ContextRecord* context, WORD kind, DWORD passThrough, PainterRequest* request);
HWND QXWS_OpenFunctionPainter(ContextRecord* context, WORD kind, DWORD passThrough, PainterRequest* request);
HWND QXWS_OpenStructurePainter(ContextRecord* context, WORD kind, DWORD passThrough, PainterRequest* request);
HWND QXWS_OpenUserObjectPainter(ContextRecord* context, WORD kind, DWORD passThrough, PainterRequest* request);
HWND QXWS_OpenFormPainter(ContextRecord* context, WORD kind, DWORD passThrough, PainterRequest* request);

// The first argument is not read.
QXWS_EXPORT HWND QXWS_Create(DWORD ignored, WORD kind, DWORD passThrough, PainterRequest* request,
                             ContextRecord* context);
