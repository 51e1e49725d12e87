// The pane of one view: the layout manager's frame around it. The manager owns its panes;
// a pane holds its view (one reference) and reaches the manager only while it is attached.
#pragma once

#include <string>

#include "platform/qxdev/string_conversions.h"
#include "platform/qxdev/layout_tree.h"
#include "platform/qxdev/view.h"

class CQXDEV_ViewPane;

// What a pane asks of its manager.
class CQXDEV_PaneOwner {
public:
    virtual bool IsActivePane(const CQXDEV_ViewPane* pane) const = 0;
    virtual void ClosePane(CQXDEV_ViewPane* pane) = 0;      // the view asks to go
    virtual void ForgetPane(CQXDEV_ViewPane* pane) = 0;     // the view went by itself
    virtual void BringPaneToFront(CQXDEV_ViewPane* pane) = 0;
    virtual void PaneStatusChanged(CQXDEV_ViewPane* pane) = 0;  // also once the view is made

protected:
    ~CQXDEV_PaneOwner() = default;
};

class CQXDEV_ViewPane final : public CQX_ComObject<IQXWS_ViewPane> {
public:
    CQXDEV_ViewPane(CQXDEV_PaneOwner* owner, QXDEV_LayoutNode* node) : owner_(owner), node_(node) {}

    QXDEV_LayoutNode* Node() const { return node_; }
    IQXWS_View* View() const { return view_.Get(); }
    // The window the view made under the painter window when it was created (null: none).
    HWND Window() const { return view_ ? window_ : nullptr; }
    const std::string& Caption() const { return caption_; }
    const std::string& ShortCaption() const { return shortCaption_; }

    // Asks the factory for the view of the node's code and gives it the node's state.
    HRESULT MakeView(IQXWS_ViewFactory* factory, HWND parent);
    // Closes the view and cuts the pane from its manager.
    void Detach();
    // Takes the view out of the pane (its reference goes to the caller).
    CQX_IfacePtr<IQXWS_View> TakeView() { return std::move(view_); }


    HRESULT Close() override;
    HRESULT IsActive(BOOL* active) override;
    HRESULT Reserved5() override { return E_NOTIMPL; }
    HRESULT SetCaption(IQXVM_String* caption) override;
    HRESULT StatusChanged() override;
    HRESULT GetView(IQXWS_View** view) override;
    HRESULT SetShortCaption(IQXVM_String* caption) override;
    HRESULT Reserved10() override { return E_NOTIMPL; }
    HRESULT ViewDestroyed() override;
    HRESULT BringToFront() override;

private:
    CQXDEV_PaneOwner* owner_;  // null once detached
    QXDEV_LayoutNode* node_;
    CQX_IfacePtr<IQXWS_View> view_;
    HWND window_ = nullptr;
    std::string caption_;
    std::string shortCaption_;
};
