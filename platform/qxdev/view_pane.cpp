/*
 * Hosts one view in the layout: makes it through the painter's factory, hands it its stored state
 * and forwards its requests to the manager. MakeView needs an attached pane, since it reads the
 * code and state from node_. Afterwards the view calls back through the pane, which passes close,
 * status and front requests to owner_. Once Detach has cut owner_, those calls fail or do nothing.
 */
#include "platform/qxdev/view_pane.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<HWND> ChildrenOf(HWND parent) {
    std::vector<HWND> children;
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

}  // namespace

HRESULT CQXDEV_ViewPane::MakeView(IQXWS_ViewFactory* factory, HWND parent) {
    if (factory == nullptr) return E_FAIL;
    CQX_IfacePtr<IQXVM_String> code = CQX_IfacePtr<IQXVM_String>::Adopt(qxdev::NewString(node_->code));
    IQXWS_View* made = nullptr;
    // CreateView does not report the window it made, so the children are listed before and after
    // it, and the first new one is taken. If there is none, window_ stays null.
    const std::vector<HWND> before = ChildrenOf(parent);
    HRESULT result = factory->CreateView(this, parent, code.Get(), &made);
    if (FAILED(result) || made == nullptr) return FAILED(result) ? result : E_FAIL;
    view_ = CQX_IfacePtr<IQXWS_View>::Adopt(made);
    window_ = nullptr;
    for (HWND child : ChildrenOf(parent))
        if (window_ == nullptr && std::find(before.begin(), before.end(), child) == before.end()) window_ = child;
    CQX_IfacePtr<IQXVM_String> state = CQX_IfacePtr<IQXVM_String>::Adopt(qxdev::NewString(node_->state));
    made->SetState(state.Get());
    if (owner_ != nullptr) owner_->PaneStatusChanged(this);
    return S_OK;
}

void CQXDEV_ViewPane::Detach() {
    owner_ = nullptr;
    node_ = nullptr;
    window_ = nullptr;
    // By now owner_ is null and view_ is emptied, so a ViewDestroyed or StatusChanged that the
    // view sends while closing no longer reaches the manager.
    CQX_IfacePtr<IQXWS_View> view = TakeView();
    if (view) view->Close();
}

HRESULT CQXDEV_ViewPane::Close() {
    if (owner_ == nullptr) return E_FAIL;
    // ClosePane may drop the manager's reference to this pane; this one keeps the object alive
    // until the call returns.
    CQX_IfacePtr<IQXWS_ViewPane> keepAlive(this);
    owner_->ClosePane(this);
    return S_OK;
}

HRESULT CQXDEV_ViewPane::IsActive(BOOL* active) {
    if (active == nullptr) return E_POINTER;
    *active = owner_ != nullptr && owner_->IsActivePane(this) ? TRUE : FALSE;
    return S_OK;
}

HRESULT CQXDEV_ViewPane::SetCaption(IQXVM_String* caption) {
    caption_ = qxdev::TextOf(caption);
    return S_OK;
}

HRESULT CQXDEV_ViewPane::StatusChanged() {
    if (owner_ != nullptr && view_) owner_->PaneStatusChanged(this);
    return S_OK;
}

HRESULT CQXDEV_ViewPane::GetView(IQXWS_View** view) {
    if (view == nullptr) return E_POINTER;
    view_.CopyTo(view);
    return view_ ? S_OK : E_FAIL;
}

HRESULT CQXDEV_ViewPane::SetShortCaption(IQXVM_String* caption) {
    shortCaption_ = qxdev::TextOf(caption);
    return S_OK;
}

HRESULT CQXDEV_ViewPane::ViewDestroyed() {
    if (!view_ || owner_ == nullptr) return S_OK;
    CQX_IfacePtr<IQXWS_ViewPane> keepAlive(this);
    owner_->ForgetPane(this);
    return S_OK;
}

HRESULT CQXDEV_ViewPane::BringToFront() {
    if (owner_ == nullptr) return E_FAIL;
    owner_->BringPaneToFront(this);
    return S_OK;
}
