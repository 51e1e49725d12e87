// The script view as its editor's site: what the editor asks of the painter (activation, the
// status line, the undo manager, another script, the margin's glyphs, the code-assist popup's
// keys) and the settings one editor shares with every script view of the painter.
#include "painters/script/editor_site.h"

#include "framework/controls/controls_painter.h"
#include "framework/controls/selection.h"
#include "framework/module/com_helpers.h"
#include "painters/script/script_view.h"
#include "platform/qxsys/qxsys.h"

namespace {

bool IsPopupNavigationKey(UINT message, WPARAM key) {
    switch (key) {
    case VK_UP: case VK_TAB: case VK_RETURN: case VK_PRIOR: case VK_NEXT: return true;
    // In WM_CHAR the key is a character code, and the value of VK_DOWN is then "(", which has to
    // reach the editor as typed text.
    case VK_DOWN: return message != WM_CHAR;
    default: return false;
    }
}

}  // namespace

HRESULT CQXWS_ScriptView::StateChanged(DWORD value) {
    // An unchanged state stops here, so the message pane hears only real changes.
    if (value == editorState) return S_OK;
    editorState = value;
    if (messagePane != nullptr) messagePane->SetState(value);
    return S_OK;
}

HRESULT CQXWS_ScriptView::Activated() {
    // While a declaration is in progress the view is neither activated nor is its class announced.
    if (declarationInProgress) return S_OK;
    ActivateUnlessSuppressed();
    AnnounceShownClass();
    return S_OK;
}

// The event list follows the class whose script the person types in or picked; the locator is
// zeroed first so that no field the list reads is left to chance.
void CQXWS_ScriptView::AnnounceShownClass() {
    // Only a view in event mode has a class to announce to the event list.
    if (scriptMode != QXWS_MODE_EVENT || bus == nullptr) return;
    ScriptLocator locator{};
    locator.ClassId = currentClassId;
    locator.ViewCode = "WSEL";
    locator.RoutineKind = modeValue;
    locator.PainterKindCode = objectKind;
    DWORD answer = 0;
    bus->Broadcast(Sink(), QXWSN_OPENOBJECT, reinterpret_cast<WPARAM>(&locator), reinterpret_cast<LPARAM>(&answer));
}

HRESULT CQXWS_ScriptView::FocusChanged() {
    // The close is posted, so it runs after the editor's call has returned. Popups of other kinds
    // stay open.
    if (popupListWindow != nullptr && popupKind == QXWS_POPUP_CODE_ASSIST) PostMessageA(window, QXWS_VIEW_CLOSE_POPUP, 0, 0);
    return S_OK;
}

HRESULT CQXWS_ScriptView::ContextMenu() {
    QXWS_ShowScriptContextMenu(0);
    return S_OK;
}

HRESULT CQXWS_ScriptView::TextModified() {
    if (bus != nullptr) bus->Broadcast(Sink(), QXWSN_MODIFIED, 0, 0);
    return S_OK;
}

HRESULT CQXWS_ScriptView::RelayQuery(DWORD kind, DWORD, DWORD first, DWORD second, DWORD* answer) {
    // The answer is zeroed first, so a kind other than 1 or 2, or a view without an editor, gives
    // S_OK with 0.
    if (answer != nullptr) *answer = 0;
    if ((kind == 1 || kind == 2) && editor != nullptr) return editor->SiteQuery(first, second, answer);
    return S_OK;
}

HRESULT CQXWS_ScriptView::GoTo(DWORD kind, EntryLocation* locator, DWORD* answer) {
    if (answer != nullptr) *answer = 0;
    if ((kind != 1 && kind != 2) || locator == nullptr) return S_OK;
    ActivateUnlessSuppressed();
    // A locator without a routine number takes its object kind from the control painter that hosts
    // the view. If the service or the painter is not found, PainterKindCode keeps what the caller
    // put there.
    if (locator->RoutineNumber == QXWS_NO_ROUTINE) {
        locator->EventListFlag = 0;
        auto service = QueryServiceAs<IUnknown>(serviceContainer.Get(), IID_IQXWS_ControlPainter);
        if (CQXWS_ControlPainter* painter = service != nullptr ? CQXWS_ControlPainter::FromService(service.Get()) : nullptr)
            locator->PainterKindCode = ObjectKindOfPainter(painter->PainterKind);
    }
    locator->NotOpenedFlag = 0;
    DWORD handled = 0;
    // The view calls its own notification handler directly instead of going through the bus. The
    // caller's locator itself is passed, so changes the handler makes to it are seen by the
    // caller.
    OnNotify(QXWSN_OPENOBJECT, reinterpret_cast<WPARAM>(locator), reinterpret_cast<LPARAM>(&handled));
    // The answer is 4 whatever the handler left in handled.
    if (answer != nullptr) *answer = 4;
    return S_OK;
}

HRESULT CQXWS_ScriptView::ClearUndo() {
    ClearScriptHistory();
    return S_OK;
}

HRESULT CQXWS_ScriptView::ShowStatus(const char* text) {
    QXSYS_SetStatusPaneText(painterWindow, 0, text != nullptr ? text : "");
    // The editor's status report also serves as the signal that the caret may have moved, so the
    // popup is checked against the typed word here.
    if (popupListWindow != nullptr && popupKind == QXWS_POPUP_CODE_ASSIST) TrackPopupPrefix();
    return S_OK;
}

HRESULT CQXWS_ScriptView::DrawMarginGlyph(const DWORD* marker, HDC dc, DWORD, int y, DWORD, DWORD) {
    // A zero first value means there is nothing to draw; the second value picks image 0 when set
    // and image 1 when not.
    if (marker == nullptr || marker[0] == 0) return S_OK;
    ImageList_Draw(LineMarkerImages(), marker[1] != 0 ? 0 : 1, dc, 2, y, ILD_TRANSPARENT);
    return S_OK;
}

// While the code-assist popup is open its list takes the keys that move in it and choose from it.
HRESULT CQXWS_ScriptView::PreviewKey(UINT message, WPARAM key, BOOL* handled) {
    if (popupListWindow == nullptr || popupKind != QXWS_POPUP_CODE_ASSIST) return S_OK;
    auto closePopup = [this] {
        // The parent must be asked for before the handle is cleared. Clearing it at once makes
        // keys that arrive before the posted close is handled go to the editor as if no popup were
        // open.
        PostMessageA(GetParent(popupListWindow), WM_CLOSE, 0, 0);
        popupListWindow = nullptr;
    };
    if (IsPopupNavigationKey(message, key)) {
        // Only the key-down acts on the list. The character and key-up of the same key are still
        // reported as handled, so that Tab or Return does not also end up in the script.
        if (message == WM_KEYDOWN) {
            ::SetFocus(popupListWindow);
            // With nothing selected the first entry is chosen before the key is passed on, so that
            // Return has an entry to take.
            if (SendMessageA(popupListWindow, LB_GETCURSEL, 0, 0) == LB_ERR) SendMessageA(popupListWindow, LB_SETCURSEL, 0, 0);
            SendMessageA(popupListWindow, WM_KEYDOWN, key, 0);
        }
        if (handled != nullptr) *handled = TRUE;
        return S_OK;
    }
    if (message == WM_CHAR) {
        // Columns count from 1, so a backspace at column 1 has no character of the word left
        // before it. handled is not set for characters, which leaves them to the editor.
        if (key == VK_BACK && ReadCaretLine().column <= 1) closePopup();
        return S_OK;
    }
    if (key == VK_ESCAPE || key == VK_LEFT || key == VK_RIGHT || key == VK_BACK) {
        // The popup closes on the key-up, not the key-down. Closed earlier, it would no longer be
        // there to hold back the key-up from the editor.
        if (message == WM_KEYUP) closePopup();
        if (handled != nullptr) *handled = TRUE;
    }
    return S_OK;
}

// The popup stays while the caret is on the word's line, at or after where the word starts, and
// nothing but the word lies between; the list follows what was typed of it.
void CQXWS_ScriptView::TrackPopupPrefix() {
    if (popupListWindow == nullptr) return;
    const CaretLine caret = ReadCaretLine();
    const LONG anchor = popupAnchorColumn;
    // With the line "  dw_1.ins", an anchor at column 8 and the caret at column 11, the part
    // looked at starts at offset 7, is 3 long and reads "ins", so the popup stays. Typing "("
    // makes it "ins(", and the popup closes. The limits on offset and length keep substr from
    // throwing when the anchor lies past the end of the line.
    const bool onWord = caret.line == popupAnchorLine && caret.column >= anchor &&
                        caret.text.substr(std::min<size_t>(static_cast<size_t>(std::max<LONG>(anchor - 1, 0)), caret.text.size()),
                                          static_cast<size_t>(std::max<LONG>(caret.column - anchor, 0)))
                                .find_first_of("( .") == std::string::npos;
    if (!onWord) {
        PostMessageA(GetParent(popupListWindow), WM_CLOSE, 0, 0);
        return;
    }
    // Nothing of the word is typed yet, so the first entry is selected and no search is made.
    if (caret.column == anchor) {
        SendMessageA(popupListWindow, LB_SETCURSEL, 0, 0);
        return;
    }
    const std::string typed = caret.text.substr(static_cast<size_t>(anchor - 1), static_cast<size_t>(caret.column - anchor));
    // The -1 searches the whole list from its top for an entry that begins with the typed text,
    // ignoring case. Without a match the selection stays where it was.
    SendMessageA(popupListWindow, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(typed.c_str()));
}

// The shared settings: every script view of the painter hears them (no sender), the calling one
// too, and applies them to its own editor, which does not report them again.
namespace {

// The other fields start at zero. Each ShareSetting function fills only the fields of its kind,
// and ApplyEditorSetting must read the same ones for that kind.
EditorSettingRecord SettingOfKind(DWORD kind) {
    EditorSettingRecord record{};
    record.Kind = kind;
    return record;
}

}  // namespace

HRESULT CQXWS_ScriptView::ShareSetting(const EditorSettingRecord& record) {
    // The record is a local of the calling function and is gone once that returns, so a listener
    // must copy what it wants to keep. The view's own editor gets the setting only through this
    // broadcast; without a bus nothing is applied, and the result is still S_OK.
    if (bus != nullptr) bus->Broadcast(nullptr, QXWSN_EDITORSETTING, reinterpret_cast<WPARAM>(&record), 0);
    return S_OK;
}

HRESULT CQXWS_ScriptView::ShareSetting0(DWORD value) {
    EditorSettingRecord record = SettingOfKind(0);
    record.ValueA = value;
    return ShareSetting(record);
}
HRESULT CQXWS_ScriptView::ShareSetting1(DWORD value) {
    EditorSettingRecord record = SettingOfKind(1);
    record.Value1 = value;
    return ShareSetting(record);
}
HRESULT CQXWS_ScriptView::ShareSetting2(DWORD value) {
    EditorSettingRecord record = SettingOfKind(2);
    record.Value2 = value;
    return ShareSetting(record);
}
HRESULT CQXWS_ScriptView::ShareSetting3(DWORD value) {
    EditorSettingRecord record = SettingOfKind(3);
    record.Value3 = value;
    return ShareSetting(record);
}
// Kinds 4 and 5 use the same two fields, so only Kind tells them apart.
HRESULT CQXWS_ScriptView::ShareSetting4(DWORD first, DWORD second) {
    EditorSettingRecord record = SettingOfKind(4);
    record.First = first;
    record.Second = second;
    return ShareSetting(record);
}
HRESULT CQXWS_ScriptView::ShareSetting5(DWORD first, DWORD second) {
    EditorSettingRecord record = SettingOfKind(5);
    record.First = first;
    record.Second = second;
    return ShareSetting(record);
}
HRESULT CQXWS_ScriptView::ShareSetting6(DWORD first, DWORD second) {
    EditorSettingRecord record = SettingOfKind(6);
    record.ValueA = first;
    record.ValueB = second;
    return ShareSetting(record);
}
// The four values go to SeventhFirst, First, Second and Fourth; ApplyEditorSetting hands them to
// Setting7 in that same order.
HRESULT CQXWS_ScriptView::ShareSetting7(DWORD a, DWORD b, DWORD c, DWORD d) {
    EditorSettingRecord record = SettingOfKind(7);
    record.SeventhFirst = a;
    record.First = b;
    record.Second = c;
    record.Fourth = d;
    return ShareSetting(record);
}

void CQXWS_ScriptView::ApplyEditorSetting(const EditorSettingRecord* record) {
    if (editor != nullptr) {
        switch (record->Kind) {
        case 0: editor->Setting0(record->ValueA); break;
        case 1: editor->Setting1(record->Value1); break;
        case 2: editor->Setting2(record->Value2); break;
        case 3: editor->Setting3(record->Value3); break;
        case 4: editor->Setting4(record->First, record->Second); break;
        case 5: editor->Setting5(record->First, record->Second); break;
        case 6: editor->Setting6(record->ValueA, record->ValueB); break;
        case 7: editor->Setting7(record->SeventhFirst, record->First, record->Second, record->Fourth); break;
        default: break;
        }
    }
    // This step runs without an editor too. Kind 7 reaches both the editor and the marks, while a
    // higher kind falls through the switch and only renews the marks.
    if (record->Kind >= 7) UpdateOwnScriptMarks();
}

// Views for which this is false have no marks to renew and do not report a script's presence.
bool CQXWS_ScriptView::ShowsObjectScripts() const {
    return objectKind != QXWS_SCRIPT_GLOBAL_FUNCTION && scriptMode != QXWS_MODE_VARIABLES && scriptMode != QXWS_MODE_EXTERNAL_FUNCTIONS;
}

void CQXWS_ScriptView::UpdateOwnScriptMarks() {
    // The first argument is true in event mode and false in the other modes that get this far.
    if (ShowsObjectScripts() && selector != nullptr) selector->UpdateScriptMarks(scriptMode == QXWS_MODE_EVENT, currentClassId);
}

HRESULT CQXWS_ScriptView::ScriptPresenceChanged(DWORD value) {
    if (!ShowsObjectScripts()) return S_OK;
    if (bus != nullptr)
        for (const char* code : {"WSEL", "WSFL"}) {
            // Each of the two lists gets its own record with this view's class, sent before the
            // marks are renewed.
            QXWS_ListRefreshRecord refresh{code, currentClassId, 0};
            DWORD answer = 0;
            bus->Broadcast(Sink(), QXWSN_REFRESHLIST, reinterpret_cast<WPARAM>(&refresh), reinterpret_cast<LPARAM>(&answer));
        }
    // The view renews its own marks directly, because the broadcast below names it as the sender
    // and is meant for the other views. This also works without a bus.
    UpdateOwnScriptMarks();
    EditorSettingRecord record = SettingOfKind(QXWS_SETTING_PRESENCE);
    record.Presence = value;
    if (bus != nullptr) bus->Broadcast(Sink(), QXWSN_EDITORSETTING, reinterpret_cast<WPARAM>(&record), 0);
    return S_OK;
}
