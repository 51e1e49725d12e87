// The open step every painter class's factory entry shares: the painter is made on the context
// record and opens the request. A painter that made no window is destroyed here; one whose
// window came and went was destroyed with its window. A painter that cannot be made frees the
// request, which is then no one else's.
#pragma once

#include "framework/painter/painter.h"
#include "platform/host/painter_records.h"

// The painter's Open takes the further arguments, if any, before the request.
template <class PainterClass, class... OpenArguments>
HWND QXWS_MakeAndOpenPainter(ContextRecord* context, PainterRequest* request, OpenArguments... arguments) {
    if (context == nullptr) return nullptr;
    qxhost::PainterRequestHolder held = qxhost::HoldPainterRequest(context, request);
    CQXWS_Painter* made = nullptr;
    if (FAILED(CQXWS_Painter::Finish(new PainterClass(context), &made))) return nullptr;
    auto* painter = static_cast<PainterClass*>(made);
    const LONG livePainters = CQXWS_Painter::LivePainterCount();
    HWND frame = painter->Open(arguments..., held.release());
    // By hand: a painter that bound no window is destroyed outright, as its window's end would have.
    if (frame == nullptr && CQXWS_Painter::LivePainterCount() == livePainters && painter->Window() == nullptr)
        delete painter;
    return frame;
}
