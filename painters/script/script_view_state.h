// The script view's state text, which the layout keeps in the painter's settings: six blank-
// separated tokens, "%s %d %d %d %d %d": the selector's own state ("40%40%20"), the prototype
// pane's and the message pane's shares, whether the prototype pane is shown, the selector's
// mode and whether the prototype view shows its labels. Read from outside text, so every token
// is bounded: a token longer than 11 characters, or a text that ends before its fourth token,
// makes the whole text ignored.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/win32/windows.h"

namespace qxws {

struct ScriptViewState {
    std::string selectorState;
    LONG prototypeShare = 0;
    LONG messageShare = 0;
    bool prototypeShown = false;
    std::optional<DWORD> selectorMode;  // none: the text ended after the fourth token
    bool labelsShown = true;            // a text without the sixth token shows them
    bool operator==(const ScriptViewState&) const = default;
};

inline constexpr size_t kStateTokenLimit = 11;

// None when the text is to be ignored (at most one character, a token too long, fewer than
// four tokens).
std::optional<ScriptViewState> ParseScriptViewState(std::string_view text);
std::string FormatScriptViewState(const ScriptViewState& state);

}  // namespace qxws
