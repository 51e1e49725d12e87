// Code assist: the candidates the completion engine and the statement templates offer at the
// caret; one that extends the typed word goes in at once, two or more open the list at the word.
#include <algorithm>
#include <cstring>
#include <string>

#include "framework/module/com_helpers.h"
#include "framework/types/member_collection.h"
#include "painters/script/quickfill_provider.h"
#include "painters/script/script_view.h"
#include "platform/qxdev/property_interfaces.h"
#include "platform/qxsys/settings.h"

namespace {

constexpr DWORD kTypedWordSize = 50;  // the engine gives at most 49 characters

// Gives a copy, so the result outlives the string object; a null object, a failed read and a null
// text all come out as an empty string.
std::string TextOf(IQXVM_String* text) {
    const char* chars = nullptr;
    if (text == nullptr || FAILED(text->GetText(&chars)) || chars == nullptr) return {};
    return chars;
}

// A variable's name, or a routine's.
std::string ItemName(IUnknown* item) {
    // Asked as a property first, then as a member collection. A failed GetName drops the pointer,
    // so TextOf turns it into an empty name, as it does for an item that is neither.
    CQX_IfacePtr<IQXVM_String> name;
    if (auto variable = QueryAs<IQXWS_Property>(item)) {
        if (FAILED(variable->GetName(name.Receive()))) name.Reset();
    } else if (auto routine = QueryAs<IQXWS_MemberCollection>(item)) {
        if (FAILED(routine->GetName(name.Receive()))) name.Reset();
    }
    return TextOf(name.Get());
}

bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }

// The enumerator's items, the enumerator let go.
template <typename Visit>
void EachItem(CQX_IfacePtr<IEnumUnknown>& items, Visit visit) {
    // The enumerator is taken by reference and is null afterwards, so a list can be walked only
    // once. The walk ends at the first Next that is not S_OK or gives no item.
    if (!items) return;
    CQX_IfacePtr<IUnknown> item;
    while (items->Next(1, item.Receive(), nullptr) == S_OK && item) visit(item.Get());
    items.Reset();
}

}  // namespace

// Returns 1 without an engine or editor and 0 otherwise, whether or not anything was offered. The
// path is: gather the engine's lists, add the templates, filter by the typed word, then insert a
// lone match or open the list.
HRESULT CQXWS_ScriptView::CodeAssist() {
    if (!quickfillEngine || editor == nullptr) return 1;
    const CaretLine line = ReadCaretLine();
    if (line.line < 0) return 0;
    DWORD start = 0, end = 0;
    editor->GetSelection(&start, &end);
    const std::string whole = EditorText();
    // The engine parses only the text ahead of the selection, and does so before Query. The min
    // keeps substr from throwing when the offset lies past the text.
    const std::string before = whole.substr(0, std::min<size_t>(start, whole.size()));
    quickfillEngine->ParseLocals(before.c_str());
    const LONG caret = std::clamp<LONG>(line.column - 1, 0, static_cast<LONG>(line.text.size()));
    // Goes on only at the line's end or before a blank. In "abc def", column 4 gives caret 3, the
    // blank, and passes; column 2 gives caret 1, the "b", and stops.
    if (static_cast<size_t>(caret) < line.text.size() && !IsBlankOrTab(line.text[static_cast<size_t>(caret)])) return 0;

    CQX_IfacePtr<IEnumUnknown> lists[3];
    BOOL unchanged = FALSE;
    char word[kTypedWordSize] = "";
    LONG typedLength = 0, trailingLength = 0;
    quickfillEngine->Query(line.text.c_str(), static_cast<DWORD>(line.line), static_cast<DWORD>(caret), lists[0].Receive(), lists[1].Receive(),
                           lists[2].Receive(), &unchanged, kTypedWordSize, word, &typedLength, &trailingLength);
    size_t wordLength = std::strlen(word);
    bool emptyWordMode = false;
    // An empty word counts as having no context only at the line's start or after a blank. Right
    // after another character, such as a dot, the lists from Query stay in use, and the zero
    // length lets every name through the filter below.
    if (wordLength == 0 && (caret == 0 || IsBlankOrTab(line.text[static_cast<size_t>(caret) - 1]))) {
        if (!explicitRequest) {
            for (CQX_IfacePtr<IEnumUnknown>& list : lists) EachItem(list, [](IUnknown*) {});
            return 0;
        }
        for (CQX_IfacePtr<IEnumUnknown>& list : lists) list.Reset();
        quickfillEngine->BuildNoContextLists(before.c_str(), mainClassId, currentClassId, currentRoutine, lists[0].Receive(),
                                             lists[1].Receive(), lists[2].Receive());
        emptyWordMode = true;
    }

    pendingCompletionItem = nullptr;
    std::vector<CompletionCandidate> candidates;
    if (statementTemplatesOn != 0 && !emptyWordMode && (quickfillOn & quickfill::kOnlyAfterDot) == 0) {
        // With no list from the engine the whole line counts as typed, because the templates are
        // matched against the whole line. This length later sets where the popup opens.
        if (!lists[0] && !lists[1] && !lists[2]) wordLength = line.text.size();
        candidates = MatchStatementTemplates(line.text);
    }
    for (CQX_IfacePtr<IEnumUnknown>& list : lists)
        EachItem(list, [&](IUnknown* item) {
            std::string name = ItemName(item);
            // The prefix test ignores case: "of_" keeps "OF_Add". In empty-word mode there is
            // nothing to compare, so all items are kept.
            if (emptyWordMode || (name.size() >= wordLength && _strnicmp(name.c_str(), word, wordLength) == 0))
                candidates.push_back({std::move(name), CQX_IfacePtr<IUnknown>(item)});
        });
    if (candidates.empty()) return 0;

    if (candidates.size() == 1) {
        const CompletionCandidate& only = candidates.front();
        const std::string firstWord = only.text.substr(0, only.text.find(' '));
        const bool typedInFull = _stricmp(firstWord.c_str(), word) == 0;
        // Nothing is left to insert when the first word is already typed, unless the text has a
        // "(" and the caret is at the line's end. With "close" typed there, "close (a)" still goes
        // in; with text after the caret it does not.
        if (typedInFull && (only.text.find('(') == std::string::npos || static_cast<size_t>(caret) < line.text.size())) return 0;
        // The item, the pending pointer and the popup kind are set before the accept call, which
        // here runs without a list having been opened.
        popupItems.assign(1, only.item);
        pendingCompletionItem = only.item.Get();
        popupKind = QXWS_POPUP_CODE_ASSIST;
        AcceptCodeAssistItem();
        return 0;
    }
    if (popupListWindow == nullptr && !CreateCodeAssistList()) return 0;
    for (const CompletionCandidate& candidate : candidates) AddPopupItem(candidate.text.c_str(), candidate.item.Get());
    // The min keeps the unsigned subtraction from wrapping below 0. With the selection at 120 and
    // "of_" typed, the word starts at 117.
    const DWORD wordStart = start - static_cast<DWORD>(std::min<size_t>(wordLength, start));
    // The selection sits at the word's start only while the list is placed; the user's selection
    // must be back before the prefix is tracked.
    editor->SetSelection(wordStart, wordStart);
    popupKind = QXWS_POPUP_CODE_ASSIST;
    PlaceCodeAssistList();
    editor->SetSelection(start, end);
    TrackPopupPrefix();
    return 0;
}

// The Quickfill words and the templates switch read again; the templates load when it turns on.
void CQXWS_ScriptView::ReadQuickfillSettings() {
    quickfillOn = static_cast<DWORD>(QXSYS_GetProfileInt(context, "Window", "Quickfill", 0));
    quickfillType = static_cast<DWORD>(QXSYS_GetProfileInt(context, "Window", "QuickfillType", 0));
    const DWORD templates = static_cast<DWORD>(QXSYS_GetProfileInt(context, "qx", "StatementTemplates", 0));
    // Compared before the new value is stored: going from 0 to 1 loads the templates, while 1 to 1
    // or 1 to 0 does not.
    if (templates != statementTemplatesOn && templates != 0) LoadStatementTemplates();
    statementTemplatesOn = templates;
}

// With Quickfill off the engine goes and the automatic popup stops (FALSE); else the engine
// follows the class and routine shown, made when there is none and a main class.
BOOL CQXWS_ScriptView::FollowQuickfillSettings() {
    // FALSE comes back only when an existing engine was dropped. TRUE does not promise an engine:
    // Quickfill may be off with none made, or there may be no main class, so callers still test
    // the pointer.
    if (quickfillEngine && quickfillOn == 0) {
        quickfillEngine.Reset();
        // The autoPopup field keeps its value, which lets PointQuickfillAtScript switch the popup
        // on again later.
        if (editor != nullptr) editor->SetAutoPopup(0);
        return FALSE;
    }
    if (quickfillEngine) {
        // Reset points the engine at the main class, so the scope and the arguments have to follow
        // it. The scope is set only when the shown class is a different one.
        quickfillEngine->Reset(quickfillOn, quickfillType, mainClassId);
        if (!QXVM_SameTypeId(currentClassId, mainClassId)) quickfillEngine->SetScope(currentClassId, quickfillOn);
        if (quickfillOn & quickfill::kArguments) quickfillEngine->SetArguments(currentClassId, currentRoutine, quickfillOn);
    } else if (quickfillOn != 0 && !QXVM_IsNoneClass(mainClassId)) {
        QXWS_CreateQuickfillProvider(serviceContainer.Get(), editor.Get(), context, mainClassId, quickfillOn, quickfillType,
                                     quickfillEngine.Receive());
    }
    return TRUE;
}

void CQXWS_ScriptView::PointQuickfillAtScript() {
    // With Quickfill off this returns before the engine is touched.
    if (quickfillOn == 0 || !FollowQuickfillSettings()) return;
    if (quickfillEngine && autoPopup != 0 && editor != nullptr) editor->SetAutoPopup(1);
}

// The options changed: the delay and the automatic popup reach the editor when they changed.
void CQXWS_ScriptView::ApplyQuickfillOptions() {
    const DWORD newAutoPopup = static_cast<DWORD>(QXSYS_GetProfileInt(context, "qx", "AutoPopup", 0));
    const DWORD newDelay = static_cast<DWORD>(QXSYS_GetProfileInt(context, "qx", "QuickfillDelay", 1000));
    ReadQuickfillSettings();
    // Leaving here keeps the old delay and popup values, so a change made meanwhile is still
    // noticed next time: stored 1000 against a new 500 reaches the editor on the next call that
    // gets past this line.
    if (!FollowQuickfillSettings() || editor == nullptr) return;
    if (newDelay != quickfillDelay) editor->SetPopupDelay(newDelay);
    quickfillDelay = newDelay;
    if (newAutoPopup != autoPopup) editor->SetAutoPopup(newAutoPopup);
    autoPopup = newAutoPopup;
}

// The Quickfill command: the settings read again (the delay handed on at once, the automatic
// popup only noted), then code assist on request, which also completes an empty word.
LONG CQXWS_ScriptView::ActivateQuickfill() {
    if (popupListWindow != nullptr) return 1;
    autoPopup = static_cast<DWORD>(QXSYS_GetProfileInt(context, "qx", "AutoPopup", 0));
    quickfillDelay = static_cast<DWORD>(QXSYS_GetProfileInt(context, "qx", "QuickfillDelay", 1000));
    if (editor != nullptr) editor->SetPopupDelay(quickfillDelay);
    ReadQuickfillSettings();
    if (!FollowQuickfillSettings()) return 1;
    // Raised only around this call; CodeAssist reads it to decide whether an empty word gets the
    // no-context lists or nothing.
    explicitRequest = TRUE;
    CodeAssist();
    explicitRequest = FALSE;
    return 1;
}
