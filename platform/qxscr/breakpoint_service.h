// CQXSCR_BreakpointService: the breakpoint service of one script view. It has no store of
// breakpoints yet, so Attach reports none to the sink; the sink is borrowed from Advise until
// Detach.
#pragma once

#include "platform/ole/ole.h"
#include "platform/qxscr/script_services.h"

class CQXSCR_BreakpointService final : public CQX_ComObject<IQXSCR_BreakpointService> {
public:
    HRESULT Advise(IQXWS_BreakpointSink* sink) override;
    HRESULT Attach(DWORD* reported, ContextRecord* context, DWORD first, DWORD second) override;
    HRESULT Detach(DWORD flag) override;

    IQXWS_BreakpointSink* Sink() const { return sink_; }
    bool Attached() const { return attached_; }

private:
    IQXWS_BreakpointSink* sink_ = nullptr;
    bool attached_ = false;
};
