/*
 * Maps windows to counted drop targets in two tables of the same shape, one for each kind of drag,
 * behind a single process-wide object. Registering and revoking touch one table by exact window;
 * finding a target walks up the parents and may search both. Entries of destroyed windows are
 * swept only during such a search.
 */
#include "platform/host/drop_target_registry.h"

#include <map>

#include "platform/ole/com_object.h"
#include "platform/ole/iface_ptr.h"
#include "platform/win32/windows.h"

namespace {

using TargetTable = std::map<HWND, CQX_IfacePtr<IQXWS_DropTarget>>;

HRESULT Register(TargetTable& table, HWND window, IQXWS_DropTarget* target) {
    if (window == nullptr || target == nullptr) return E_INVALIDARG;
    table[window] = CQX_IfacePtr<IQXWS_DropTarget>(target);
    return S_OK;
}

HRESULT Revoke(TargetTable& table, HWND window) { return table.erase(window) != 0 ? S_OK : E_FAIL; }

// Drops the entries whose windows are gone, then finds the window's or an ancestor's target.
IQXWS_DropTarget* Lookup(TargetTable& table, HWND window) {
    std::erase_if(table, [](const auto& entry) { return !IsWindow(entry.first); });
    for (; window != nullptr; window = GetParent(window)) {
        auto found = table.find(window);
        if (found != table.end()) return found->second.Get();
    }
    return nullptr;
}

class DropTargets final : public CQX_ComObject<IQXWS_DropTargetRegistry> {
public:
    HRESULT RegisterDropTarget(HWND window, IQXWS_DropTarget* target) override { return Register(drags_, window, target); }
    HRESULT RevokeDropTarget(HWND window) override { return Revoke(drags_, window); }
    HRESULT RegisterOleDropTarget(HWND window, IQXWS_DropTarget* target) override {
        return Register(oleDrags_, window, target);
    }
    HRESULT RevokeOleDropTarget(HWND window) override { return Revoke(oleDrags_, window); }
    HRESULT FindDropTarget(HWND window, IQXWS_DropTarget** target) override {
        if (target == nullptr) return E_POINTER;
        IQXWS_DropTarget* found = Lookup(drags_, window);
        // The first table is searched up to the top before the second is tried, so a parent's
        // target there wins over an OLE target registered on the window itself.
        if (found == nullptr) found = Lookup(oleDrags_, window);
        *target = found;
        if (found == nullptr) return S_FALSE;
        // Lookup returns a borrowed pointer, so the caller's reference is added here.
        found->AddRef();
        return S_OK;
    }

private:
    TargetTable drags_;
    TargetTable oleDrags_;
};

}  // namespace

namespace qxhost {

IQXWS_DropTargetRegistry* DropTargetRegistry() {
    static DropTargets* registry = new DropTargets();  // lives as long as the process
    return registry;
}

}  // namespace qxhost
