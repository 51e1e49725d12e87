#include "platform/qxscr/breakpoint_service.h"

HRESULT CQXSCR_BreakpointService::Advise(IQXWS_BreakpointSink* sink) {
    sink_ = sink;
    return S_OK;
}

HRESULT CQXSCR_BreakpointService::Attach(DWORD* reported, ContextRecord*, DWORD, DWORD) {
    attached_ = true;
    if (reported != nullptr) *reported = 0;
    return S_OK;
}

HRESULT CQXSCR_BreakpointService::Detach(DWORD) {
    attached_ = false;
    sink_ = nullptr;
    return S_OK;
}

HRESULT QXSCR_CreateBreakpointService(ContextRecord*, HWND, IQXSCR_BreakpointService** service) {
    if (service == nullptr) return E_POINTER;
    *service = new CQXSCR_BreakpointService;
    return *service != nullptr ? S_OK : E_OUTOFMEMORY;
}
