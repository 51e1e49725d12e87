/*
 * Keeps an output pane purely in memory: the service holds one pane for its whole life and hands
 * out references to it, and the pane's calls change or read a single OutputPaneState. Tabs are
 * found by name; adding a tab or a line makes a missing one, while showing a tab does not. The
 * state is read back through the service object, not through the interfaces.
 */
#include "platform/host/output_pane.h"

#include <algorithm>

namespace qxhost {

namespace {

// A null string, a failed GetText and a null text all become "", so callers need only test for
// empty.
std::string TextOf(IQXVM_String* string) {
    const char* text = nullptr;
    return string != nullptr && SUCCEEDED(string->GetText(&text)) && text != nullptr ? text : "";
}

class OutputPane final : public CQX_ComObject<IQXWS_OutputPane> {
public:
    HRESULT AddTab(IQXVM_String* name, IQXVM_String* title) override {
        const std::string tab = TextOf(name);
        if (tab.empty()) return E_INVALIDARG;
        state_.operations.push_back("add " + tab);
        Tab(tab).title = TextOf(title);
        return S_OK;
    }
    HRESULT IsVisible(BOOL* visible) override {
        if (visible == nullptr) return E_POINTER;
        state_.operations.push_back("visible?");
        *visible = state_.visible ? TRUE : FALSE;
        return S_OK;
    }
    HRESULT CloseQ() override {
        state_.operations.push_back("Q");
        return S_OK;
    }
    HRESULT ShowTab(IQXVM_String* name, IQXVM_String* title) override {
        const std::string tab = TextOf(name);
        OutputTab* found = Find(tab);
        if (found == nullptr) return E_INVALIDARG;
        // Reached only for a known tab, so a refused call leaves both the state and the record of
        // operations unchanged.
        state_.operations.push_back("show " + tab);
        if (title != nullptr) found->title = TextOf(title);
        state_.visible = state_.active = true;
        state_.front = tab;
        return S_OK;
    }
    HRESULT IsActive(BOOL* active) override {
        if (active == nullptr) return E_POINTER;
        state_.operations.push_back("active?");
        *active = state_.active ? TRUE : FALSE;
        return S_OK;
    }
    HRESULT CloseP() override {
        state_.operations.push_back("P");
        return S_OK;
    }
    // Unlike the other calls, this one adds nothing to the recorded operations.
    HRESULT AddLine(IQXVM_String* name, IQXVM_String* line) override {
        const std::string tab = TextOf(name);
        if (tab.empty()) return E_INVALIDARG;
        Tab(tab).lines.push_back(TextOf(line));
        return S_OK;
    }

    OutputPaneState state_;

private:
    OutputTab* Find(const std::string& name) {
        auto found = std::find_if(state_.tabs.begin(), state_.tabs.end(), [&](const OutputTab& tab) { return tab.name == name; });
        return found != state_.tabs.end() ? &*found : nullptr;
    }
    // The reference points into the vector and holds only until another tab is added.
    OutputTab& Tab(const std::string& name) {
        if (OutputTab* found = Find(name)) return *found;
        state_.tabs.push_back({name, "", {}});
        return state_.tabs.back();
    }
};

class OutputService final : public CQX_ComObject<IQXWS_OutputService> {
public:
    HRESULT GetPane(IQXVM_String* name, DWORD, IQXWS_OutputPane** pane) override {
        if (pane == nullptr) return E_POINTER;
        *pane = nullptr;
        // The comparison is case-sensitive, and a null name reads as "" and is refused, with *pane
        // already null.
        if (TextOf(name) != "Default") return E_INVALIDARG;
        return pane_.CopyTo(pane);
    }
    const OutputPaneState& State() const { return static_cast<const OutputPane*>(pane_.Get())->state_; }

private:
    CQX_IfacePtr<IQXWS_OutputPane> pane_ = CQX_IfacePtr<IQXWS_OutputPane>::Adopt(new OutputPane);
};

}  // namespace

IQXWS_OutputService* NewOutputService() { return new OutputService; }

const OutputPaneState* OutputPaneStateOf(IUnknown* service) {
    // The cast also gives null for a null service. The state belongs to the pane, so the pointer
    // must not be used after the service is gone.
    auto* output = dynamic_cast<OutputService*>(service);
    return output != nullptr ? &output->State() : nullptr;
}

}  // namespace qxhost
