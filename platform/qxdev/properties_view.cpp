#include "platform/qxdev/properties_view.h"

CQXDEV_PropertiesView::CQXDEV_PropertiesView(const char* code, IQXWS_NotifyBus* bus, IQXWS_ViewPane* pane)
    : code_(code), bus_(bus), pane_(pane), list_(CQXDEV_Ref<CQXDEV_PropertyList>::Adopt(new CQXDEV_PropertyList())) {
    advised_ = bus_ && SUCCEEDED(bus_->Advise(this));
}

CQXDEV_PropertiesView::~CQXDEV_PropertiesView() {
    if (advised_) bus_->Unadvise(this);
}

HRESULT CQXDEV_PropertiesView::QueryInterface(REFIID iid, void** object) {
    IQXWS_View* view = this;
    return qxdev::AnswerQuery(iid, object, {{&IID_IUnknown, view}, {&IID_IQXWS_View, view},
                                            {&IID_IQXWS_NotifySink, static_cast<IQXWS_NotifySink*>(this)}});
}

HRESULT CQXDEV_PropertiesView::GetStatusFlags(DWORD* flags) {
    if (flags == nullptr) return E_POINTER;
    *flags = 3;
    return S_OK;
}

// Without a window to destroy, closing is the view's going: it stops listening and tells
// its pane, as its window's destruction would.
HRESULT CQXDEV_PropertiesView::Close() {
    if (advised_) bus_->Unadvise(this);
    advised_ = false;
    if (pane_) pane_->ViewDestroyed();
    return S_OK;
}

HRESULT CQXDEV_PropertiesView::SetRect(LPCRECT rect) {
    if (rect == nullptr) return E_POINTER;
    rect_ = *rect;
    return S_OK;
}

HRESULT CQXDEV_PropertiesView::GetRect(LPRECT rect) {
    if (rect == nullptr) return E_POINTER;
    *rect = rect_;
    return S_OK;
}

HRESULT CQXDEV_PropertiesView::SetParent(HWND parent) {
    parent_ = parent;
    return S_OK;
}

HRESULT CQXDEV_PropertiesView::SetState(IQXVM_String* state) {
    state_ = qxdev::TextOf(state) == "1" ? "1" : "0";
    return S_OK;
}

HRESULT CQXDEV_PropertiesView::OnNotify(UINT message, WPARAM wParam, LPARAM) {
    if (message == QXWSN_OBJECTSELECTION) AskForProperties(reinterpret_cast<IQXWS_PropertyCollection**>(wParam));
    if (message == QXWSN_CURRENTOBJECT) {
        IQXWS_PropertyCollection* current[] = {reinterpret_cast<IQXWS_PropertyCollection*>(wParam), nullptr};
        AskForProperties(current);
    }
    return S_OK;
}

void CQXDEV_PropertiesView::AskForProperties(IQXWS_PropertyCollection** objects) {
    list_->RemoveAllEntries();
    source_ = CQXDEV_Ref<IQXWS_PropertySource>();
    if (objects == nullptr || objects[0] == nullptr) return;
    PropertyRequest request{objects, list_.Get(), nullptr};
    bus_->Broadcast(this, QXWSN_PROPERTYREQUEST, reinterpret_cast<WPARAM>(&request), 0);
    source_ = CQXDEV_Ref<IQXWS_PropertySource>(request.answer);
}

CQXDEV_PropertyEntry* CQXDEV_PropertiesView::EditableEntry(const std::string& name) const {
    CQXDEV_PropertyEntry* entry = list_->Find(name);
    return entry != nullptr && entry->IsEnabled() && list_->IsVisible(*entry) ? entry : nullptr;
}

HRESULT CQXDEV_PropertiesView::Apply(CQXDEV_PropertyEntry& entry, std::string value) {
    CQXDEV_Ref<CQXDEV_PropertyEntry> held(&entry);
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
    CQXDEV_Ref<CQXDEV_PropertyEntry> held(entry);
    PropertyEditRequest request{list_.Get(), entry, nullptr};
    HRESULT result = source_->EditProperty(entry, QXDEV_EDIT_BUTTON, &request);
    CQXDEV_Ref<IQXVM_String> edited = CQXDEV_Ref<IQXVM_String>::Adopt(request.editedText);
    if (FAILED(result)) return result;
    return edited ? Apply(*entry, qxdev::TextOf(edited.Get())) : S_OK;
}
