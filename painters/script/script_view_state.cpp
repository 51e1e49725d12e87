// The script view's state text: reading it with bounds, writing it, and the view's SaveState
// and RestoreState over the selector, the pane shares and the prototype pane.
#include "painters/script/script_view_state.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "framework/module/com_helpers.h"
#include "painters/script/script_view.h"
#include "resources/string_ids.h"

namespace qxws {
namespace {

constexpr size_t kLeastTokens = 4;
constexpr size_t kMostTokens = 6;

// Cuts at single blanks, so two blanks in a row, or one at the end, give an empty token: "a b"
// yields "a" and "b", "a " yields "a" and an empty one. Cutting stops after the sixth token and
// the rest of the text is dropped.
std::vector<std::string> Tokens(std::string_view text) {
    std::vector<std::string> tokens;
    for (size_t start = 0; start <= text.size() && tokens.size() < kMostTokens;) {
        const size_t blank = text.find(' ', start);
        const size_t end = blank == std::string_view::npos ? text.size() : blank;
        tokens.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return tokens;
}

// A token read as its first character only ("1" for a shown pane, a digit for a mode).
DWORD FirstDigit(const std::string& token) {
    return !token.empty() && token[0] >= '0' && token[0] <= '9' ? static_cast<DWORD>(token[0] - '0') : 0;
}

}  // namespace

// Reads "40%40%20 30 20 1 2 0" as shares 30 and 20, a shown prototype pane, selector mode 2 and
// hidden labels.
std::optional<ScriptViewState> ParseScriptViewState(std::string_view text) {
    if (text.size() <= 1) return std::nullopt;
    const std::vector<std::string> tokens = Tokens(text);
    if (tokens.size() < kLeastTokens) return std::nullopt;
    for (const std::string& token : tokens)
        if (token.size() > kStateTokenLimit) return std::nullopt;
    ScriptViewState state;
    state.selectorState = tokens[0];
    // atoi answers 0 for an empty or non-numeric token, so a garbled share becomes 0 and does not
    // void the text.
    state.prototypeShare = std::atoi(tokens[1].c_str());
    state.messageShare = std::atoi(tokens[2].c_str());
    state.prototypeShown = FirstDigit(tokens[3]) == 1;
    if (tokens.size() > 4) state.selectorMode = FirstDigit(tokens[4]);
    if (tokens.size() > 5) state.labelsShown = tokens[5] == "1";
    return state;
}

// The mode always gets a token, so a state without one reads back as mode 0. An empty selector
// state leaves a leading blank, which Tokens turns into an empty first token, so the numbers keep
// their places.
std::string FormatScriptViewState(const ScriptViewState& state) {
    // The longest result is 39 characters, " -2147483648 -2147483648 1 4294967295 1", which fits
    // with its terminator.
    char numbers[96];
    std::snprintf(numbers, sizeof numbers, " %ld %ld %d %lu %d", static_cast<long>(state.prototypeShare),
                  static_cast<long>(state.messageShare), state.prototypeShown ? 1 : 0,
                  static_cast<unsigned long>(state.selectorMode.value_or(0)), state.labelsShown ? 1 : 0);
    return state.selectorState + numbers;
}

}  // namespace qxws

namespace {
constexpr DWORD kSelectorStateSize = 50;
}  // namespace

HRESULT CQXWS_ScriptView::SaveState(IQXVM_String** state) {
    if (state == nullptr) return E_POINTER;
    qxws::ScriptViewState saved;
    char selectorState[kSelectorStateSize] = {};
    if (selector != nullptr) selector->GetLayoutState(selectorState, sizeof selectorState);
    saved.selectorState = selectorState;
    saved.prototypeShare = prototypeShare;
    saved.messageShare = messageShare;
    saved.prototypeShown = prototypePaneShown == 1;
    DWORD mode = 0;
    if (selector != nullptr) selector->GetMode(&mode);
    saved.selectorMode = mode;
    // The view's own flag is the fallback; when the callback below runs, the prototype view's
    // answer replaces it.
    saved.labelsShown = prototypeLabelsShown != FALSE;
    WithPrototype([&](CQXWS_PrototypeView& prototype) { saved.labelsShown = prototype.GetShowLabels() != FALSE; });
    return QXVM_NewString(qxws::FormatScriptViewState(saved).c_str(), state);
}

HRESULT CQXWS_ScriptView::RestoreState(IQXVM_String* state) {
    const std::optional<qxws::ScriptViewState> restored = qxws::ParseScriptViewState(QX_TextOf(state));
    // Text that cannot be used is no failure: the view keeps what it has.
    if (!restored) return S_OK;
    if (selector != nullptr) selector->SetLayoutState(restored->selectorState.c_str());
    prototypeShare = restored->prototypeShare;
    messageShare = restored->messageShare;
    // Works one way: a saved 0 does not hide a pane already shown. The shares are set before this
    // so that Layout runs with the restored values in place.
    if (restored->prototypeShown) {
        prototypePaneShown = 1;
        InvalidateRect(window, &prototypeButton, TRUE);
        Layout();
    }
    prototypeShownCopy = prototypePaneShown == 1 ? 1 : 0;
    if (restored->selectorMode) {
        // For a global function the mode stays in the view, cut to 0 or 1: a saved 2 becomes 1.
        if (objectKind == QXWS_SCRIPT_GLOBAL_FUNCTION) functionMode = *restored->selectorMode != 0 ? 1 : 0;
        else if (selector != nullptr) selector->SetMode(*restored->selectorMode);
        skipNextOpen = KeepsRestoredScript() ? TRUE : FALSE;
    }
    if (noScript) {
        if (selector != nullptr) selector->ShowNoScript();
        const std::string script = LoadResourceText(QXWS_IDS_SCRIPT);
        SetCaptions(script, script);
    }
    prototypeLabelsShown = restored->labelsShown ? TRUE : FALSE;
    WithPrototype([&](CQXWS_PrototypeView& prototype) { prototype.SetShowLabels(prototypeLabelsShown); });
    return S_OK;
}
