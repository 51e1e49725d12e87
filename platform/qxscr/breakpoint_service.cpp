/*
 * Keeps the breakpoints of a context in one shared store and tells listening sinks when a record
 * comes or goes. A service reaches the store through its context and puts its sink there with
 * Advise; Attach then replays the records already held to that sink alone, so Advise has to come
 * first. SetBreakpoint and RemoveBreakpoint look the place up and change the store, which tells
 * the sinks of all services on the context.
 */
#include "platform/qxscr/breakpoint_service.h"

#include <algorithm>

#include "platform/qxvm/type_id.h"

namespace qxscr {

// The first call for a context makes the store; later calls share it, cast back to the type it was
// made with.
std::shared_ptr<BreakpointStore> BreakpointStore::Of(ContextRecord* context) {
    if (context->Breakpoints == nullptr) context->Breakpoints = std::make_shared<BreakpointStore>();
    return std::static_pointer_cast<BreakpointStore>(context->Breakpoints);
}

// A place is the class id's two words, the routine and the line, and all four must match.
QXSCR_BreakpointRecord* BreakpointStore::Find(DWORD classId, WORD routine, DWORD line) const {
    for (const auto& record : records_)
        if (record->groupWord == QXVM_GroupWord(classId) && record->classWord == QXVM_ClassWord(classId) && record->routine == routine &&
            record->line == line)
            return record.get();
    return nullptr;
}

// Does not look for duplicates; SetBreakpoint does that first. Each record has its own allocation,
// so pointers given to sinks stay valid when the vector grows.
QXSCR_BreakpointRecord* BreakpointStore::Add(const QXSCR_BreakpointRecord& record) {
    records_.push_back(std::make_unique<QXSCR_BreakpointRecord>(record));
    QXSCR_BreakpointRecord* added = records_.back().get();
    // A sink may stop listening while it is told: the walk goes over a copy.
    for (IQXWS_BreakpointSink* sink : std::vector(sinks_)) sink->OnBreakpointAdded(added);
    return added;
}

void BreakpointStore::Remove(QXSCR_BreakpointRecord* record) {
    for (IQXWS_BreakpointSink* sink : std::vector(sinks_)) sink->OnBreakpointRemoved(record);
    // This frees the record, so neither the caller nor a sink may use the pointer afterwards.
    std::erase_if(records_, [record](const auto& held) { return held.get() == record; });
}

// A sink already in the list is not added again, or it would hear each change twice.
void BreakpointStore::Listen(IQXWS_BreakpointSink* sink) {
    if (sink != nullptr && std::find(sinks_.begin(), sinks_.end(), sink) == sinks_.end()) sinks_.push_back(sink);
}

void BreakpointStore::StopListening(IQXWS_BreakpointSink* sink) { std::erase(sinks_, sink); }

}  // namespace qxscr

CQXSCR_BreakpointService::CQXSCR_BreakpointService(ContextRecord* context) : store_(qxscr::BreakpointStore::Of(context)) {}

// The store can outlive the service, so the borrowed sink must be taken out here.
CQXSCR_BreakpointService::~CQXSCR_BreakpointService() { store_->StopListening(sink_); }

// The former sink is taken out first. A null sink just ends the listening, since Listen ignores
// null.
HRESULT CQXSCR_BreakpointService::Advise(IQXWS_BreakpointSink* sink) {
    store_->StopListening(sink_);
    sink_ = sink;
    store_->Listen(sink_);
    return S_OK;
}

HRESULT CQXSCR_BreakpointService::Attach(DWORD* reported, ContextRecord*, DWORD, DWORD) {
    DWORD count = 0;
    if (sink_ != nullptr) {
        std::vector<QXSCR_BreakpointRecord*> records;
        // The pointers are copied so that a record added by the sink meanwhile cannot disturb the
        // walk.
        for (const auto& record : store_->Records()) records.push_back(record.get());
        for (QXSCR_BreakpointRecord* record : records) sink_->OnBreakpointAdded(record);
        count = static_cast<DWORD>(records.size());
    }
    if (reported != nullptr) *reported = count;
    return S_OK;
}

// Every record was reported to the sink (Attach reports them all, the store tells every sink of
// each new one), so flag 1 empties the store.
HRESULT CQXSCR_BreakpointService::Detach(DWORD flag) {
    // The service's sink stays advised on this path; only flag 0 lets it go.
    if (flag != 0) {
        while (!store_->Records().empty()) store_->Remove(store_->Records().front().get());
        return S_OK;
    }
    store_->StopListening(sink_);
    sink_ = nullptr;
    return S_OK;
}

HRESULT CQXSCR_BreakpointService::SetBreakpoint(DWORD classId, WORD routine, DWORD line, DWORD enabled, DWORD value1,
                                                DWORD value2, DWORD, ContextRecord* context, DWORD) {
    if (line == 0) return E_INVALIDARG;
    // A place already held only takes the new enabled value: no second record is made and no sink
    // is told.
    if (QXSCR_BreakpointRecord* held = store_->Find(classId, routine, line)) {
        held->enabled = enabled;
        return S_OK;
    }
    QXSCR_BreakpointRecord record;
    record.groupWord = QXVM_GroupWord(classId);
    record.classWord = QXVM_ClassWord(classId);
    record.routine = routine;
    record.line = line;
    record.runtimeValue1 = value1;
    record.runtimeValue2 = value2;
    record.enabled = enabled;
    record.windowContext = context != nullptr ? context->WindowContext : nullptr;
    store_->Add(record);
    return S_OK;
}

HRESULT CQXSCR_BreakpointService::RemoveBreakpoint(DWORD classId, WORD routine, DWORD line) {
    QXSCR_BreakpointRecord* held = store_->Find(classId, routine, line);
    if (held == nullptr) return S_FALSE;
    store_->Remove(held);
    return S_OK;
}

HRESULT CQXSCR_BreakpointService::MarkerCleared(DWORD, WORD, DWORD) {
    store_->NoteClearedMarker();
    return S_OK;
}

// The out pointer is cleared before the context is checked, so a refused caller finds null there.
HRESULT QXSCR_CreateBreakpointService(ContextRecord* context, HWND, IQXSCR_BreakpointService** service) {
    if (service == nullptr) return E_POINTER;
    *service = nullptr;
    if (context == nullptr) return E_INVALIDARG;
    *service = new CQXSCR_BreakpointService(context);
    return *service != nullptr ? S_OK : E_OUTOFMEMORY;
}
