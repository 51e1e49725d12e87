#include "platform/qxdev/properties_view.h"

#include <cstring>

namespace {

const char kWindowClass[] = "QXDEV_PropertyView";

bool ClassRegistered() {
    WNDCLASSA found{};
    return GetClassInfoA(nullptr, kWindowClass, &found) != FALSE;
}

HRESULT CreateView(const char* code, IQXWS_ServiceContainer* container, IQXWS_ViewPane* pane, HWND parent,
                   IQXWS_View** view) {
    if (view == nullptr) return E_POINTER;
    *view = nullptr;
    IQXWS_NotifyBus* bus = nullptr;
    if (container == nullptr || FAILED(container->QueryService(IID_IQXWS_NotifyBus, reinterpret_cast<void**>(&bus))))
        return E_FAIL;
    CQX_IfacePtr<IQXWS_NotifyBus> heldBus = CQX_IfacePtr<IQXWS_NotifyBus>::Adopt(bus);
    auto* made = new CQXDEV_PropertiesView(code, bus, pane);
    if (made == nullptr) return E_OUTOFMEMORY;
    CQX_IfacePtr<IQXWS_View> created = CQX_IfacePtr<IQXWS_View>::Adopt(made);
    HRESULT result = made->CreateWindowIn(parent);
    return FAILED(result) ? result : created.CopyTo(view);
}

}  // namespace

CQXDEV_PropertiesView::CQXDEV_PropertiesView(const char* code, IQXWS_NotifyBus* bus, IQXWS_ViewPane* pane)
    : code_(code), bus_(bus), pane_(pane), list_(CQX_IfacePtr<CQXDEV_PropertyList>::Adopt(new CQXDEV_PropertyList())) {
    advised_ = bus_ && SUCCEEDED(bus_->Advise(this));
}

CQXDEV_PropertiesView::~CQXDEV_PropertiesView() {
    if (window_ != nullptr) {
        SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
    if (advised_) bus_->Unadvise(this);
}

CQXDEV_PropertiesView* CQXDEV_PropertiesView::FromWindow(HWND window) {
    char className[64] = {};
    if (window == nullptr || GetClassNameA(window, className, sizeof className) == 0 || std::strcmp(className, kWindowClass) != 0)
        return nullptr;
    return reinterpret_cast<CQXDEV_PropertiesView*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

HRESULT CQXDEV_PropertiesView::CreateWindowIn(HWND parent) {
    if (!ClassRegistered()) {
        WNDCLASSA windowClass{};
        windowClass.style = CS_DBLCLKS;
        windowClass.lpfnWndProc = WindowProc;
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        windowClass.lpszClassName = kWindowClass;
        if (RegisterClassA(&windowClass) == 0) return E_FAIL;
    }
    window_ = CreateWindowExA(0, kWindowClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0, 0, 0,
                              parent, nullptr, nullptr, this);
    return window_ != nullptr ? S_OK : E_FAIL;
}

LRESULT CALLBACK CQXDEV_PropertiesView::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE)
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
    auto* view = reinterpret_cast<CQXDEV_PropertiesView*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (message == WM_DESTROY && view != nullptr) view->WindowDestroyed();
    return DefWindowProcA(window, message, wParam, lParam);
}

void CQXDEV_PropertiesView::WindowDestroyed() {
    CQX_IfacePtr<IQXWS_View> keepAlive(this);
    if (window_ != nullptr) SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
    window_ = nullptr;
    if (advised_) bus_->Unadvise(this);
    advised_ = false;
    if (pane_) pane_->ViewDestroyed();
}

HRESULT CQXDEV_PropertiesView::GetStatusFlags(DWORD* flags) {
    if (flags == nullptr) return E_POINTER;
    *flags = 3;
    return S_OK;
}

HRESULT CQXDEV_PropertiesView::Close() {
    if (window_ == nullptr) return E_FAIL;
    DestroyWindow(window_);
    return S_OK;
}

HRESULT CQXDEV_PropertiesView::SetRect(LPCRECT rect) {
    if (rect == nullptr) return E_POINTER;
    BOOL moved = MoveWindow(window_, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, TRUE);
    return moved ? S_OK : E_FAIL;
}

HRESULT CQXDEV_PropertiesView::GetRect(LPRECT rect) {
    if (rect == nullptr) return E_POINTER;
    if (!GetWindowRect(window_, rect)) return E_FAIL;
    MapWindowPoints(nullptr, GetParent(window_), reinterpret_cast<LPPOINT>(rect), 2);
    return S_OK;
}

HRESULT CQXDEV_PropertiesView::SetParent(HWND parent) {
    return ::SetParent(window_, parent) != nullptr ? S_OK : E_FAIL;
}

HRESULT CQXDEV_PropertiesView::SetFocus() {
    if (!IsWindow(window_)) return E_FAIL;
    ::SetFocus(window_);
    return S_OK;
}

HRESULT CQXDEV_PropertiesView::BringToTop() { return BringWindowToTop(window_) ? S_OK : E_FAIL; }

HRESULT CQXDEV_PropertiesView::SetState(IQXVM_String* state) {
    state_.assign(1, qxdev::TextOf(state) == "1" ? '1' : '0');
    return S_OK;
}

HRESULT CQXDEV_PropertiesView::OnNotify(UINT message, WPARAM wParam, LPARAM lParam) {
    auto* code = reinterpret_cast<const char*>(wParam);
    bool mine = (message == QXWSN_FINDVIEW || message == QXWSN_ACTIVATEVIEW) && code != nullptr &&
                _mbsicmp(reinterpret_cast<const unsigned char*>(code), reinterpret_cast<const unsigned char*>(code_.c_str())) == 0;
    if (mine && message == QXWSN_FINDVIEW && lParam != 0) *reinterpret_cast<BOOL*>(lParam) = TRUE;
    if (mine && message == QXWSN_ACTIVATEVIEW) {
        if (pane_) pane_->BringToFront();
        SetFocus();
    }
    if (message == QXWSN_OBJECTSELECTION) AskForProperties(reinterpret_cast<IQXWS_PropertyCollection**>(wParam));
    if (message == QXWSN_CURRENTOBJECT) {
        IQXWS_PropertyCollection* current[] = {reinterpret_cast<IQXWS_PropertyCollection*>(wParam), nullptr};
        AskForProperties(current);
    }
    return S_OK;
}

void CQXDEV_PropertiesView::AskForProperties(IQXWS_PropertyCollection** objects) {
    list_->RemoveAllEntries();
    source_ = CQX_IfacePtr<IQXWS_PropertySource>();
    if (objects == nullptr || objects[0] == nullptr) return;
    PropertyRequest request{objects, list_.Get(), nullptr};
    bus_->Broadcast(this, QXWSN_PROPERTYREQUEST, reinterpret_cast<WPARAM>(&request), 0);
    source_ = CQX_IfacePtr<IQXWS_PropertySource>(request.answer);
}

CQXDEV_PropertyEntry* CQXDEV_PropertiesView::EditableEntry(const std::string& name) const {
    CQXDEV_PropertyEntry* entry = list_->Find(name);
    return entry != nullptr && entry->IsEnabled() && list_->IsVisible(*entry) ? entry : nullptr;
}

HRESULT CQXDEV_PropertiesView::Apply(CQXDEV_PropertyEntry& entry, std::string value) {
    CQX_IfacePtr<CQXDEV_PropertyEntry> held(&entry);
    std::string old = entry.Value();
    entry.SetValue(std::move(value));
    if (source_ && SUCCEEDED(source_->ApplyProperty(&entry))) return S_OK;
    entry.SetValue(std::move(old));
    entry.Refresh();
    return E_FAIL;
}

HRESULT CQXDEV_PropertiesView::EditText(const std::string& name, const std::string& text) {
    CQXDEV_PropertyEntry* entry = EditableEntry(name);
    return entry == nullptr ? E_FAIL : Apply(*entry, text);
}

HRESULT CQXDEV_PropertiesView::TickBox(const std::string& name, bool ticked) { return EditText(name, ticked ? "1" : "0"); }

HRESULT CQXDEV_PropertiesView::PickChoice(const std::string& name, const std::string& choiceText) {
    CQXDEV_PropertyEntry* entry = EditableEntry(name);
    const QXDEV_PropertyChoice* choice = entry == nullptr ? nullptr : entry->ChoiceWithText(choiceText);
    return choice == nullptr ? E_FAIL : Apply(*entry, choice->value);
}

HRESULT CQXDEV_PropertiesView::PressButton(const std::string& name) {
    CQXDEV_PropertyEntry* entry = EditableEntry(name);
    if (entry == nullptr || !source_) return E_FAIL;
    CQX_IfacePtr<CQXDEV_PropertyEntry> held(entry);
    PropertyEditRequest request{list_.Get(), entry, nullptr};
    HRESULT result = source_->EditProperty(entry, QXDEV_EDIT_BUTTON, &request);
    CQX_IfacePtr<IQXVM_String> edited = CQX_IfacePtr<IQXVM_String>::Adopt(request.editedText);
    if (FAILED(result)) return result;
    return edited ? Apply(*entry, qxdev::TextOf(edited.Get())) : S_OK;
}

HRESULT QXDEV_CreatePropertiesView(IQXWS_ServiceContainer* container, IQXWS_ViewPane* pane, HWND parent, IQXWS_View** view) {
    return CreateView("QXPL", container, pane, parent, view);
}

HRESULT QXDEV_CreatePSView(IQXWS_ServiceContainer* container, IQXWS_ViewPane* pane, HWND parent, IQXWS_View** view) {
    return CreateView("QXPS", container, pane, parent, view);
}
