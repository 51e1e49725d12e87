/*
 * Runs a drag synchronously against registered windows, with a replaceable callback standing in
 * for the mouse. DoDragDrop asks the callback for a plan, resolves the plan's window to a target,
 * then calls DragEnter, DragOver and Drop in that order, stopping at the first refusal.
 * Registrations belong to one service object, while the callback is shared by all of them.
 */
#include "platform/qxdev/drag_drop_service.h"

#include <algorithm>
#include <vector>

#include "platform/host/drop_target_registry.h"
#include "platform/qxdev/drag_drop_testing.h"
#include "platform/qxdev/string_conversions.h"

namespace {

qxdev::DragDropResponder& Responder() {
    static qxdev::DragDropResponder responder;
    return responder;
}

struct Registration {
    HWND window;
    CQX_IfacePtr<IQXWS_DropTarget> target;
};

using DragStep = HRESULT (IQXWS_DropTarget::*)(DWORD, LPVOID, DWORD, LONG, LONG, DWORD, DWORD*);

// The drop targets of one painter's windows, and the drag loop over them: enter and move over
// the window the responder names, then drop there when the person releases the button.
class CQXDEV_DragDropService final : public CQX_ComObject<IQXWS_DragDropService> {
public:
    HRESULT RegisterDropTarget(HWND window, IQXWS_DropTarget* target) override {
        if (window == nullptr || target == nullptr) return E_INVALIDARG;
        // Removing an earlier entry first keeps at most one per window; the E_FAIL for a new
        // window is expected and ignored.
        RevokeDropTarget(window);
        registrations_.push_back({window, CQX_IfacePtr<IQXWS_DropTarget>(target)});
        return S_OK;
    }
    HRESULT RevokeDropTarget(HWND window) override {
        return std::erase_if(registrations_, [&](const Registration& r) { return r.window == window; }) > 0 ? S_OK : E_FAIL;
    }
    HRESULT DoDragDrop(DWORD kind, LPVOID data, DWORD, DWORD allowed, DWORD* effect) override {
        if (effect == nullptr) return E_POINTER;
        *effect = QXDEV_DROPEFFECT_NONE;
        qxdev::DropPlan plan;
        // The emptiness test must come first, since calling an empty std::function throws.
        if (!Responder() || !Responder()(kind, data, allowed, plan)) return S_OK;
        CQX_IfacePtr<IQXWS_DropTarget> target = TargetOf(plan.target != nullptr ? plan.target : WindowFromPoint(plan.point));
        if (!target) return S_OK;
        DWORD answered = QXDEV_DROPEFFECT_NONE;
        // A step counts as accepted only on exactly S_OK with an allowed effect. With allowed 3
        // (copy and move), an answer of 4 (link) gives 0 and refuses, while 5 passes and Drop
        // reports 1. Clearing the answer each time keeps one step's effect from leaking into the
        // next.
        auto accepts = [&](DragStep step) {
            answered = QXDEV_DROPEFFECT_NONE;
            HRESULT result = (target.Get()->*step)(kind, data, plan.keyState, plan.point.x, plan.point.y, allowed, &answered);
            return result == S_OK && (answered & allowed) != 0;
        };
        if (!accepts(&IQXWS_DropTarget::DragEnter) || !accepts(&IQXWS_DropTarget::DragOver) || !plan.drop) return S_OK;
        if (accepts(&IQXWS_DropTarget::Drop)) *effect = answered & allowed;
        return S_OK;
    }

private:
    // The target of the window or of the nearest ancestor that has one: this painter's own,
    // else one another painter registered with the environment.
    CQX_IfacePtr<IQXWS_DropTarget> TargetOf(HWND window) const {
        // Walks outward from the window, so a child's own registration wins over its parent's.
        for (HWND place = window; place != nullptr; place = GetParent(place))
            for (const Registration& registration : registrations_)
                if (registration.window == place) return registration.target;
        IQXWS_DropTarget* elsewhere = nullptr;
        // The lookup gets the original window, not the last ancestor reached; if it finds nothing,
        // the pointer stays null and the drag ends without a drop.
        qxhost::DropTargetRegistry()->FindDropTarget(window, &elsewhere);
        return CQX_IfacePtr<IQXWS_DropTarget>::Adopt(elsewhere);
    }

    std::vector<Registration> registrations_;
};

}  // namespace

namespace qxdev {
void SetDragDropResponder(DragDropResponder responder) { Responder() = std::move(responder); }
}  // namespace qxdev

HRESULT QXDEV_CreateDragDropService(IQXWS_DragDropService** service) {
    if (service == nullptr) return E_POINTER;
    *service = new CQXDEV_DragDropService();
    return *service == nullptr ? E_OUTOFMEMORY : S_OK;
}
