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

// The painter kind codes. The function painter opens a global function or an object's
// function, the structure painter a global structure or an object's structure.
inline constexpr WORD QXWS_KIND_APPLICATION = 1012;
inline constexpr WORD QXWS_KIND_WINDOW = 1013;
inline constexpr WORD QXWS_KIND_MENU = 1014;
inline constexpr WORD QXWS_KIND_GLOBAL_FUNCTION = 1015;
inline constexpr WORD QXWS_KIND_OBJECT_FUNCTION = 1019;
inline constexpr WORD QXWS_KIND_GLOBAL_STRUCTURE = 1022;
inline constexpr WORD QXWS_KIND_OBJECT_STRUCTURE = 1023;
inline constexpr WORD QXWS_KIND_USER_OBJECT = 1024;
inline constexpr WORD QXWS_KIND_FORM = 1027;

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
