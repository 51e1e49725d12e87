#include "platform/qxdev/layout_manager.h"

#include <algorithm>
#include <vector>

#include "platform/qxdev/notify_bus.h"
#include "platform/qxdev/view_pane.h"
#include "platform/win32/focus_listeners.h"

namespace {

// Where ShowView opens a view that the layout does not hold; a frame opened where another
// floating frame already starts is moved on by a step, so that neither hides the other.
constexpr RECT kNewFloatingFrame = {20, 20, 420, 320};
constexpr LONG kFloatingFrameStep = 24;

// The presses that WM_PARENTNOTIFY reports from the views' windows.
const UINT kPresses[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};

bool IsPress(UINT event) { return std::find(std::begin(kPresses), std::end(kPresses), event) != std::end(kPresses); }

// The layout manager of one painter window. It owns the layout tree and one pane per view
// of it; each pane holds its view. Tearing down (a new layout, or the manager's end) detaches
// the panes and closes and releases every view.
//
// The active pane is the one whose view last took the edit command group (views take it
// when they get the focus or a click and tell their pane) or was last clicked (the painter
// window hears of every press in a view's window), so it follows the person.
class CQXDEV_LayoutManager;

// Every layout manager alive, so that the host can find a painter window's views.
std::vector<CQXDEV_LayoutManager*>& LivingManagers() {
    static std::vector<CQXDEV_LayoutManager*> managers;
    return managers;
}

class CQXDEV_LayoutManager final : public CQX_ComObject<IQXWS_LayoutManager>, private CQXDEV_PaneOwner {
public:
    CQXDEV_LayoutManager(CQX_IfacePtr<IQXWS_NotifyBus> bus, HWND painterWindow)
        : bus_(std::move(bus)), painterWindow_(painterWindow), focusCookie_(qxwin::AddFocusListener([this](HWND focus) { OnFocus(focus); })) {
        LivingManagers().push_back(this);
    }
    ~CQXDEV_LayoutManager() override {
        std::erase(LivingManagers(), this);
        qxwin::RemoveFocusListener(focusCookie_);
        TearDown();
    }

    HRESULT SetViewFactory(IQXWS_ViewFactory* factory) override {
        factory_ = CQX_IfacePtr<IQXWS_ViewFactory>(factory);
        return S_OK;
    }
    HRESULT Reserved4() override { return E_NOTIMPL; }

    HRESULT ShowView(IQXVM_String* code, LONG, IQXWS_ViewPane** pane) override {
        if (pane != nullptr) *pane = nullptr;
        CQXDEV_ViewPane* shown = PaneWithCode(qxdev::TextOf(code));
        const bool opened = shown == nullptr;
        if (opened) shown = OpenFloating(qxdev::TextOf(code));
        if (shown->View() == nullptr && FAILED(shown->MakeView(factory_.Get(), painterWindow_))) {
            if (opened) ForgetPane(shown);
            return E_FAIL;
        }
        if (opened) PlaceViews();
        Activate(shown);
        if (pane != nullptr) CQX_IfacePtr<IQXWS_ViewPane>(shown).CopyTo(pane);
        return S_OK;
    }

    HRESULT ApplyLayout(IQXVM_String* text) override {
        std::optional<QXDEV_Layout> layout = qxdev::ParseLayout(qxdev::TextOf(text));
        const bool fellBack = !layout;
        if (fellBack) layout = qxdev::ParseLayout(defaultText_);
        if (!layout) return E_FAIL;
        // A view that cannot let go of what it holds (a script that does not compile) keeps
        // the layout as it is.
        BOOL vetoed = FALSE;
        if (bus_) bus_->Broadcast(nullptr, QXWSN_BEFORELAYOUTCHANGE, 0, reinterpret_cast<LPARAM>(&vetoed));
        if (vetoed) return E_ABORT;
        TearDown();
        layout_ = std::move(*layout);
        for (QXDEV_LayoutNode* view : qxdev::ViewsOf(layout_)) AddPane(view)->MakeView(factory_.Get(), painterWindow_);
        if (active_ == nullptr) active_ = FirstPaneWithView();
        PlaceViews();
        // The new views have their states: the parties tell them what is selected, and a
        // view that restored its content stops guarding it.
        if (bus_) bus_->Broadcast(nullptr, QXWSN_QUERYSELECTION, 0, 0);
        return fellBack ? S_FALSE : S_OK;
    }

    HRESULT GetLayout(IQXVM_String** text) override { return qxdev::AnswerString(LayoutText(), text); }

    BOOL PreTranslateMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT*) override {
        if (message == WM_SIZE && wParam != SIZE_MINIMIZED) PlaceIn(RECT{0, 0, LOWORD(lParam), HIWORD(lParam)});
        if (message == WM_PARENTNOTIFY && IsPress(LOWORD(wParam))) ActivateAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return FALSE;
    }
    HRESULT Reserved9() override { return E_NOTIMPL; }
    HRESULT Reserved10() override { return E_NOTIMPL; }

    HRESULT HoldsView(IQXWS_View* view, BOOL* holds) override {
        if (holds == nullptr) return E_POINTER;
        *holds = view != nullptr && std::any_of(panes_.begin(), panes_.end(), [&](const auto& p) { return p->View() == view; });
        return S_OK;
    }

    HRESULT SetDefaultLayout(IQXVM_String* name, IQXVM_String* text) override {
        defaultName_ = qxdev::TextOf(name);
        defaultText_ = qxdev::TextOf(text);
        return S_OK;
    }

    HWND PainterWindow() const { return painterWindow_; }

    std::string LayoutText() const {
        return qxdev::WriteLayout(layout_, [&](const QXDEV_LayoutNode& node) { return StateOf(node); });
    }

    // What a click on the tab of the view of that code does: its tabs show it, and the layout
    // text remembers that they do. False when no pane of that code has a view.
    bool ClickTab(const std::string& code) {
        CQXDEV_ViewPane* pane = PaneWithCode(code);
        if (pane == nullptr || pane->View() == nullptr) return false;
        BringPaneToFront(pane);
        return true;
    }

    std::vector<QXDEV_ShownView> Views() const {
        std::vector<QXDEV_ShownView> views;
        for (QXDEV_LayoutNode* node : qxdev::ViewsOf(layout_)) {
            CQXDEV_ViewPane* pane = PaneOf(*node);
            if (pane != nullptr && pane->View() != nullptr) views.push_back({node->code, pane->Window(), pane == active_, pane->Caption()});
        }
        return views;
    }

private:
    bool IsActivePane(const CQXDEV_ViewPane* pane) const override { return pane == active_; }

    void ClosePane(CQXDEV_ViewPane* pane) override {
        CQX_IfacePtr<IQXWS_View> view = pane->TakeView();
        if (active_ == pane) active_ = NextActive(pane);
        if (view) view->Close();
        Remove(pane);
    }

    void ForgetPane(CQXDEV_ViewPane* pane) override {
        CQX_IfacePtr<IQXWS_View> view = pane->TakeView();
        if (active_ == pane) active_ = NextActive(pane);
        Remove(pane);
    }

    void BringPaneToFront(CQXDEV_ViewPane* pane) override {
        qxdev::SelectInTabs(pane->Node());
        if (pane->View() != nullptr) pane->View()->BringToTop();
    }

    void PlaceViews() {
        RECT client{};
        if (GetClientRect(painterWindow_, &client)) PlaceIn(client);
    }

    // A view that takes the keyboard focus becomes the active one, as a press in it does.
    void OnFocus(HWND focus) {
        if (focus == nullptr || !IsChild(painterWindow_, focus)) return;
        RECT bounds{};
        GetWindowRect(focus, &bounds);
        POINT centre{(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
        ScreenToClient(painterWindow_, &centre);
        ActivateAt(centre);
    }

    // The front view under a point of the painter's client area becomes the active one; the
    // floating frames, later in the layout, lie over the rest.
    void ActivateAt(POINT point) {
        RECT client{};
        if (!GetClientRect(painterWindow_, &client)) return;
        qxdev::PlaceLayout(layout_, client, [&](QXDEV_LayoutNode& node, const RECT& part) {
            CQXDEV_ViewPane* pane = PaneOf(node);
            if (pane != nullptr && pane->View() != nullptr && qxdev::IsInFront(node) && PtInRect(&part, point)) active_ = pane;
        });
    }

    // Gives each view its part of the area and brings the views of the front tabs to the top.
    void PlaceIn(const RECT& area) {
        qxdev::PlaceLayout(layout_, area, [&](QXDEV_LayoutNode& node, const RECT& part) {
            CQXDEV_ViewPane* pane = PaneOf(node);
            if (pane == nullptr || pane->View() == nullptr) return;
            pane->View()->SetRect(&part);
            if (qxdev::IsInFront(node)) pane->View()->BringToTop();
        });
    }

    void PaneStatusChanged(CQXDEV_ViewPane* pane) override {
        DWORD flags = 0;
        if (SUCCEEDED(pane->View()->GetStatusFlags(&flags)) && (flags & QXWS_VIEW_OWNSEDITGROUP) != 0) active_ = pane;
    }

    void Activate(CQXDEV_ViewPane* pane) {
        BringPaneToFront(pane);
        active_ = pane;
        pane->View()->SetFocus();
    }

    CQXDEV_ViewPane* AddPane(QXDEV_LayoutNode* node) {
        panes_.push_back(CQX_IfacePtr<CQXDEV_ViewPane>::Adopt(new CQXDEV_ViewPane(this, node)));
        return panes_.back().Get();
    }

    CQXDEV_ViewPane* OpenFloating(const std::string& code) {
        auto frame = std::make_unique<QXDEV_LayoutNode>();
        frame->kind = QXDEV_LayoutKind::Floating;
        frame->code = "QXF";
        frame->frame = FreeFloatingFrame();
        auto view = std::make_unique<QXDEV_LayoutNode>();
        view->code = code;
        view->parent = frame.get();
        QXDEV_LayoutNode* node = view.get();
        frame->children.push_back(std::move(view));
        layout_.push_back(std::move(frame));
        return AddPane(node);
    }

    // The new floating frame's place: the first one down the diagonal from kNewFloatingFrame at
    // which no floating frame of the layout starts.
    RECT FreeFloatingFrame() const {
        RECT frame = kNewFloatingFrame;
        auto taken = [&](const RECT& place) {
            return std::any_of(layout_.begin(), layout_.end(), [&](const auto& item) {
                return item->kind == QXDEV_LayoutKind::Floating && item->frame.left == place.left && item->frame.top == place.top;
            });
        };
        while (taken(frame)) OffsetRect(&frame, kFloatingFrameStep, kFloatingFrameStep);
        return frame;
    }

    // Takes the pane and its place out of the layout (the pane's view is already out).
    void Remove(CQXDEV_ViewPane* pane) {
        CQX_IfacePtr<CQXDEV_ViewPane> keepAlive(pane);
        qxdev::RemoveFromLayout(layout_, pane->Node());
        std::erase_if(panes_, [&](const auto& p) { return p.Get() == pane; });
        pane->Detach();
        PlaceViews();
    }

    void TearDown() {
        active_ = nullptr;
        std::vector<CQX_IfacePtr<CQXDEV_ViewPane>> panes = std::move(panes_);
        for (auto& pane : panes) pane->Detach();
        layout_.clear();
    }

    std::string StateOf(const QXDEV_LayoutNode& node) const {
        CQXDEV_ViewPane* pane = PaneOf(node);
        CQX_IfacePtr<IQXVM_String> state;
        if (pane == nullptr || pane->View() == nullptr || FAILED(pane->View()->GetState(state.Receive())))
            return node.state;
        return qxdev::TextOf(state.Get());
    }

    CQXDEV_ViewPane* PaneOf(const QXDEV_LayoutNode& node) const {
        for (const auto& pane : panes_)
            if (pane->Node() == &node) return pane.Get();
        return nullptr;
    }

    CQXDEV_ViewPane* PaneWithCode(const std::string& code) const {
        for (const auto& pane : panes_)
            if (pane->Node()->code == code) return pane.Get();
        return nullptr;
    }
    CQXDEV_ViewPane* FirstPaneWithView() const {
        for (const auto& pane : panes_)
            if (pane->View() != nullptr) return pane.Get();
        return nullptr;
    }
    // The pane that becomes active when the active one goes: the next one with a view, else
    // the one before it.
    CQXDEV_ViewPane* NextActive(const CQXDEV_ViewPane* going) const {
        auto at = std::find_if(panes_.begin(), panes_.end(), [&](const auto& p) { return p.Get() == going; });
        for (auto next = at; next != panes_.end(); ++next)
            if (next->Get() != going && (*next)->View() != nullptr) return next->Get();
        for (auto before = at; before != panes_.begin();)
            if ((*--before)->View() != nullptr) return before->Get();
        return nullptr;
    }

    CQX_IfacePtr<IQXWS_NotifyBus> bus_;
    HWND painterWindow_;
    CQX_IfacePtr<IQXWS_ViewFactory> factory_;
    std::string defaultName_;
    std::string defaultText_;
    QXDEV_Layout layout_;
    std::vector<CQX_IfacePtr<CQXDEV_ViewPane>> panes_;
    CQXDEV_ViewPane* active_ = nullptr;
    int focusCookie_ = 0;
};

}  // namespace

std::vector<QXDEV_ShownView> qxdev::ShownViews(HWND painterWindow) {
    for (const CQXDEV_LayoutManager* manager : LivingManagers())
        if (manager->PainterWindow() == painterWindow) return manager->Views();
    return {};
}

bool qxdev::ClickViewTab(HWND painterWindow, const std::string& code) {
    for (CQXDEV_LayoutManager* manager : LivingManagers())
        if (manager->PainterWindow() == painterWindow) return manager->ClickTab(code);
    return false;
}

std::optional<std::string> qxdev::LayoutText(HWND painterWindow) {
    for (const CQXDEV_LayoutManager* manager : LivingManagers())
        if (manager->PainterWindow() == painterWindow) return manager->LayoutText();
    return std::nullopt;
}

HRESULT QXDEV_CreateLayoutManager(IQXWS_ServiceContainer* serviceContainer, HWND painterWindow,
                                  IQXWS_LayoutManager** manager) {
    if (manager == nullptr) return E_POINTER;
    // The bus does not hold the manager, so the manager may hold the bus.
    void* bus = nullptr;
    if (serviceContainer == nullptr || FAILED(serviceContainer->QueryService(IID_IQXWS_NotifyBus, &bus))) bus = nullptr;
    *manager = new CQXDEV_LayoutManager(CQX_IfacePtr<IQXWS_NotifyBus>::Adopt(static_cast<IQXWS_NotifyBus*>(bus)), painterWindow);
    return *manager == nullptr ? E_OUTOFMEMORY : S_OK;
}
