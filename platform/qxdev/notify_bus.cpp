#include "platform/qxdev/notify_bus.h"

#include <algorithm>
#include <vector>

#include "platform/qxdev/string_conversions.h"

namespace {

// The bus of one painter. It keeps its sinks in advise order without references (their
// owners unadvise them before they go); a broadcast walks a snapshot and skips a sink that
// was unadvised meanwhile, so sinks may unadvise themselves or others while it runs.
class CQXDEV_NotifyBus final : public CQX_ComObject<IQXWS_NotifyBus> {
public:
    HRESULT Advise(IQXWS_NotifySink* sink) override {
        if (sink == nullptr) return E_INVALIDARG;
        if (IsAdvised(sink)) return S_FALSE;
        sinks_.push_back(sink);
        return S_OK;
    }
    HRESULT Unadvise(IQXWS_NotifySink* sink) override {
        auto found = std::find(sinks_.begin(), sinks_.end(), sink);
        if (found == sinks_.end()) return E_FAIL;
        sinks_.erase(found);
        return S_OK;
    }
    HRESULT Reserved5() override { return E_NOTIMPL; }
    HRESULT Broadcast(IQXWS_NotifySink* sender, UINT message, WPARAM wParam, LPARAM lParam) override {
        CQX_IfacePtr<IQXWS_NotifyBus> keepAlive(this);
        const std::vector<IQXWS_NotifySink*> snapshot = sinks_;
        for (IQXWS_NotifySink* sink : snapshot) {
            if (sink == sender || !IsAdvised(sink)) continue;
            CQX_IfacePtr<IQXWS_NotifySink> held(sink);
            sink->OnNotify(message, wParam, lParam);
        }
        return S_OK;
    }

private:
    bool IsAdvised(IQXWS_NotifySink* sink) const {
        return std::find(sinks_.begin(), sinks_.end(), sink) != sinks_.end();
    }

    std::vector<IQXWS_NotifySink*> sinks_;
};

}  // namespace

HRESULT QXDEV_CreateNotifyBus(IQXWS_NotifyBus** bus) {
    if (bus == nullptr) return E_POINTER;
    *bus = new CQXDEV_NotifyBus();
    return *bus == nullptr ? E_OUTOFMEMORY : S_OK;
}
