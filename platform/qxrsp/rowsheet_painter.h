// Opening the rowsheet painter on a request that names a rowsheet object and its library (an
// empty request: a new object). The painter receiving a request owns it: the stand-in frees
// it, with its location text, on the context heap, whatever the outcome.
#pragma once

#include "platform/host/painter_records.h"

struct ContextRecord;

extern "C" {
// The painter's frame window; null (always, as no rowsheet painter exists) when none opened.
HWND QXRSP_OpenPainter(HWND owner, DWORD kind, DWORD flags, PainterRequest* request, ContextRecord* context);
}
