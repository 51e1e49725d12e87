// CQXSCR_BreakpointService: the breakpoint service of one script view, over the breakpoint store
// of its context. The store (qxscr::BreakpointStore) owns the records and lives with the context
// record (and while a service holds it), so breakpoints outlast the views that showed them;
// each service borrows its sink from Advise until Detach(0).
#pragma once

#include <memory>
#include <vector>

#include "platform/ole/ole.h"
#include "platform/qxscr/script_services.h"

namespace qxscr {

class BreakpointStore {
public:
    // The store every service of the context shares.
    static std::shared_ptr<BreakpointStore> Of(ContextRecord* context);

    QXSCR_BreakpointRecord* Find(DWORD classId, WORD routine, DWORD line) const;
    const std::vector<std::unique_ptr<QXSCR_BreakpointRecord>>& Records() const { return records_; }
    QXSCR_BreakpointRecord* Add(const QXSCR_BreakpointRecord& record);
    // The sinks hear of the record before it goes.
    void Remove(QXSCR_BreakpointRecord* record);
    void Listen(IQXWS_BreakpointSink* sink);
    void StopListening(IQXWS_BreakpointSink* sink);
    // How many MarkerCleared notices came in (they change nothing).
    size_t ClearedMarkers() const { return clearedMarkers_; }
    void NoteClearedMarker() { ++clearedMarkers_; }

private:
    std::vector<std::unique_ptr<QXSCR_BreakpointRecord>> records_;
    std::vector<IQXWS_BreakpointSink*> sinks_;
    size_t clearedMarkers_ = 0;
};

}  // namespace qxscr

class CQXSCR_BreakpointService final : public CQX_ComObject<IQXSCR_BreakpointService> {
public:
    explicit CQXSCR_BreakpointService(ContextRecord* context);
    ~CQXSCR_BreakpointService() override;

    HRESULT Advise(IQXWS_BreakpointSink* sink) override;
    HRESULT Attach(DWORD* reported, ContextRecord* context, DWORD first, DWORD second) override;
    HRESULT Detach(DWORD flag) override;
    HRESULT SetBreakpoint(DWORD classId, WORD routine, DWORD line, DWORD enabled, DWORD value1, DWORD value2,
                          DWORD reserved, ContextRecord* context, DWORD flag) override;
    HRESULT RemoveBreakpoint(DWORD classId, WORD routine, DWORD line) override;
    HRESULT MarkerCleared(DWORD classId, WORD routine, DWORD line) override;

    qxscr::BreakpointStore& Store() const { return *store_; }

private:
    std::shared_ptr<qxscr::BreakpointStore> store_;
    IQXWS_BreakpointSink* sink_ = nullptr;
};
