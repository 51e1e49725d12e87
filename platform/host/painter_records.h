// The records that open a painter: the request the host (or a selection dialog) hands to the
// painter factory, and the descriptor a painter's open operation hands to system services to
// get its window. Field names, order and widths are the environment's; the pointer fields are
// native pointers, so the byte offsets after them are not the 32-bit ones.
#pragma once

#include <memory>

#include "platform/win32/windows.h"

struct ContextRecord;

inline constexpr int kEntryNameSize = 41;
inline constexpr int kLibraryPathSize = 260;

// What a painter is to open. It lives on the context heap with its location text; the
// painter that receives it frees both (FreePainterRequest, or a PainterRequestHolder).
struct PainterRequest {
    char EntryName[kEntryNameSize];      // zero-terminated
    char LibraryPath[kLibraryPathSize];  // zero-terminated
    WORD Mode;                           // 0 open an entry, 1 new; 2 and 6 read by particular painters
    char* Location;                      // the go-to location text on the context heap, or null
    WORD EntryKind;                      // object kind code of the entry (1002 window, 1022 user object …)
};
static_assert(sizeof(PainterRequest::EntryName) == 41 && sizeof(PainterRequest::LibraryPath) == 260);
static_assert(sizeof(PainterRequest::Mode) == 2 && sizeof(PainterRequest::EntryKind) == 2);

// What a painter's window looks like inside its frame; all bytes zeroed before it is filled.
struct PainterWindowDesc {
    LPCSTR Title;              // window title, or null
    DWORD MenuId;              // menu resource of the frame
    DWORD ShortcutsMenuId;     // a popup whose items only carry shortcuts, 0 = none
    DWORD AcceleratorsId;
    DWORD FirstFlags;          // passed through to the frame
    DWORD SecondFlags;
    WNDPROC WindowProc;        // the painter window's procedure
    HINSTANCE Instance;        // the module whose resources the ids above name
    WORD PainterWindowId;
    DWORD Reserved;            // zero
    DWORD IconId;
    BYTE Unused[24];           // zero
};
static_assert(sizeof(PainterWindowDesc::MenuId) == 4 && sizeof(PainterWindowDesc::PainterWindowId) == 2);
static_assert(sizeof(PainterWindowDesc::IconId) == 4 && sizeof(PainterWindowDesc::Unused) == 24);

namespace qxhost {

// A cleared request on the context heap with the texts cut to their fields and the location
// copied onto the heap; null when the heap is out of memory (nothing is then left on it).
PainterRequest* NewPainterRequest(ContextRecord* context, LPCSTR entryName, LPCSTR libraryPath, WORD mode,
                                  WORD entryKind, LPCSTR location = nullptr);
// Frees the location text and the request from the context heap; a null request is ignored.
void FreePainterRequest(ContextRecord* context, PainterRequest* request);

// Owns a request handed to a painter: frees it from its context's heap when it goes.
struct PainterRequestFree {
    ContextRecord* context = nullptr;
    void operator()(PainterRequest* request) const { FreePainterRequest(context, request); }
};
using PainterRequestHolder = std::unique_ptr<PainterRequest, PainterRequestFree>;
inline PainterRequestHolder HoldPainterRequest(ContextRecord* context, PainterRequest* request) {
    return PainterRequestHolder(request, PainterRequestFree{context});
}

}  // namespace qxhost
