/*
 * Finds a script view among the views a painter shows, copies its state into a ShownScript, and
 * turns that copy into text or into targets for later actions. FindScriptView picks the view and
 * ReadScriptView queries its child controls by window messages; the Describe functions,
 * MessageLinePlace and PickDroppedEntry then work from the result. The strings and flags in a
 * ShownScript are a snapshot, while its window handles still refer to the live controls, so it has
 * to be read again once an action has changed the view. Lookups that can fail give back an empty
 * result, most of them with a message for the caller to report.
 */
#include "tools/qxhost/session_script.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/qxdev/popup_host.h"
#include "platform/qxscr/qxscr.h"
#include "platform/qxscr/script_editor.h"
#include "platform/win32/common_control_actions.h"
#include "tools/qxhost/session_parser.h"

namespace qxhost {
namespace {

// FindScriptView passes over a view with any other code, even when the caller asks for that code
// by name.
constexpr const char* kScriptCodes[] = {"WSS", "WSV"};

// Looks at direct children only, in sibling order, and ignores case in the class name. Null means
// no such child.
HWND ChildOfClass(HWND parent, const char* className) {
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        char name[64] = {};
        GetClassNameA(child, name, sizeof name);
        if (_stricmp(name, className) == 0) return child;
    }
    return nullptr;
}

// Serves list boxes and combo boxes alike, since the caller passes the matching pair of messages.
// The text message carries no buffer size, so the length has to be asked first and one byte added
// for the terminator. A negative length, the controls' error answer, counts as 0 and leaves a
// one-byte buffer.
std::string ItemText(HWND list, UINT lengthMessage, UINT textMessage, LRESULT index) {
    const LRESULT length = SendMessageA(list, lengthMessage, static_cast<WPARAM>(index), 0);
    std::string text(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
    SendMessageA(list, textMessage, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::strlen(text.c_str()));
    return text;
}

bool IsScriptCode(const std::string& code) {
    for (const char* known : kScriptCodes)
        if (_stricmp(known, code.c_str()) == 0) return true;
    return false;
}

}  // namespace

std::string WindowText(HWND window) {
    const LRESULT length = SendMessageA(window, WM_GETTEXTLENGTH, 0, 0);
    std::string text(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
    const LRESULT copied = SendMessageA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    // WM_GETTEXT returns the characters copied without the terminator, so this cuts off the spare
    // byte: a text of 5 has a buffer of 6 and ends at 5.
    text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
    return text;
}

// The result points into the caller's vector, so that vector must outlive it and stay unchanged.
// error is written only when null is returned.
const QXDEV_ShownView* FindScriptView(const std::vector<QXDEV_ShownView>& views, const std::string& code, std::string* error) {
    // With no code: the active script view, else the first one shown.
    const QXDEV_ShownView* shown = nullptr;
    for (const QXDEV_ShownView& view : views) {
        if (view.window == nullptr || !IsScriptCode(view.code)) continue;
        // A view asked for by code is taken whether or not it is visible or active; visibility
        // counts only in the fallback without a code.
        if (!code.empty() && _stricmp(view.code.c_str(), code.c_str()) == 0) return &view;
        if (code.empty() && view.active) return &view;
        if (code.empty() && shown == nullptr && IsWindowVisible(view.window)) shown = &view;
    }
    if (shown != nullptr) return shown;
    *error = code.empty() ? "the painter shows no script view in front" : "the painter shows no view " + code;
    return nullptr;
}

// Only the editor is required. A view without a selector or message pane is still read, and the
// fields belonging to them are left as ShownScript sets them up.
std::optional<ShownScript> ReadScriptView(const QXDEV_ShownView& view, std::string* error) {
    HWND editor = ChildOfClass(view.window, kQXSCR_EditorClass);
    if (editor == nullptr) {
        *error = "the view " + view.code + " shows no script editor";
        return std::nullopt;
    }
    ShownScript script;
    script.editor = editor;
    script.caption = view.caption;
    if (HWND selector = ChildOfClass(view.window, kQXSCR_SelectorClass)) {
        for (HWND list = GetWindow(selector, GW_CHILD); list != nullptr; list = GetWindow(list, GW_HWNDNEXT)) {
            script.lists.push_back(WindowText(list));
            if (SendMessageA(list, CB_GETDROPPEDSTATE, 0, 0)) script.dropped = list;
        }
        // The two lists are told apart by position alone: the selector's first child, then its
        // next sibling. Another child placed ahead of them would shift both.
        script.objects = GetWindow(selector, GW_CHILD);
        script.scripts = script.objects == nullptr ? nullptr : GetWindow(script.objects, GW_HWNDNEXT);
        // Entries are kept as the list shows them, including a trailing '*', which EventEntry
        // strips only when comparing.
        for (LRESULT at = 0, count = SendMessageA(script.scripts, CB_GETCOUNT, 0, 0); at < count; ++at)
            script.events.push_back(ItemText(script.scripts, CB_GETLBTEXTLEN, CB_GETLBTEXT, at));
    }
    if (HWND pane = ChildOfClass(view.window, kQXSCR_MessagePaneClass)) {
        script.messagesShown = IsWindowVisible(pane) != FALSE;
        script.messageList = ChildOfClass(pane, "ListBox");
        if (HWND list = script.messageList)
            for (LRESULT at = 0, count = SendMessageA(list, LB_GETCOUNT, 0, 0); at < count; ++at)
                script.messages.push_back(ItemText(list, LB_GETTEXTLEN, LB_GETTEXT, at));
    }
    script.editor = editor;
    script.enabled = IsWindowEnabled(editor) != FALSE;
    script.readOnly = (GetWindowLongPtrA(editor, GWL_STYLE) & QXSCR_ES_READONLY) != 0;
    script.modified = SendMessageA(editor, EM_GETMODIFY, 0, 0) != 0;
    SendMessageA(editor, QXSCR_EM_GETCARET, reinterpret_cast<WPARAM>(&script.caretLine), reinterpret_cast<LPARAM>(&script.caretColumn));
    SendMessageA(editor, EM_GETSEL, reinterpret_cast<WPARAM>(&script.selectionStart), reinterpret_cast<LPARAM>(&script.selectionEnd));
    script.text = WindowText(editor);
    // The line ends are counted once: a read of the view is linear in the text it reads.
    const auto lines = static_cast<WPARAM>(std::count(script.text.begin(), script.text.end(), '\n')) + 1;
    script.glyphs.reserve(lines);
    for (WPARAM line = 1; line <= lines; ++line) {
        // The answer is read as two DWORDs: no data or a zero first value gives a blank, otherwise
        // a nonzero second value gives 'B' and a zero one 'b'.
        const auto* marker = reinterpret_cast<const DWORD*>(SendMessageA(editor, QXSCR_EM_GETLINEDATA, line, 0));
        script.glyphs.push_back(marker == nullptr || marker[0] == 0 ? ' ' : marker[1] != 0 ? 'B' : 'b');
    }
    return script;
}

// The search stops at the first visible popup host, so one without a list box gives an empty
// result even if another popup follows.
std::optional<HWND> OpenCompletionList() {
    HWND found = nullptr;
    EnumWindows(
        [](HWND window, LPARAM answer) -> BOOL {
            char name[64] = {};
            GetClassNameA(window, name, sizeof name);
            if (std::strcmp(name, kQXDEV_PopupHostClass) != 0 || !IsWindowVisible(window)) return TRUE;
            *reinterpret_cast<HWND*>(answer) = ChildOfClass(window, "ListBox");
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    if (found == nullptr) return std::nullopt;
    return found;
}

std::vector<std::string> ListEntries(HWND list) {
    std::vector<std::string> entries;
    for (LRESULT at = 0, count = SendMessageA(list, LB_GETCOUNT, 0, 0); at < count; ++at)
        entries.push_back(ItemText(list, LB_GETTEXTLEN, LB_GETTEXT, at));
    return entries;
}

std::string JoinedEntries(const std::vector<std::string>& entries) {
    std::string joined;
    for (const std::string& entry : entries) {
        if (!joined.empty()) joined += ' ';
        joined += QuoteText(entry);
    }
    return joined;
}

// Drops a carriage return only when a line feed follows: "a\r\nb\rc" becomes "a\nb\rc".
std::string JoinedLines(const std::string& text) {
    std::string joined;
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') continue;
        joined.push_back(text[at]);
    }
    return joined;
}

std::string DescribeScript(const ShownScript& script) {
    std::string out = "caption " + QuoteText(script.caption) + "\nselector";
    for (const std::string& list : script.lists) {
        out += ' ';
        out += QuoteText(list);
    }
    out += "\nevents";
    for (const std::string& event : script.events) out += " " + event;
    out += std::string("\neditor ") + (script.enabled ? "enabled" : "disabled") + (script.readOnly ? " read-only" : " writable") +
           (script.modified ? " modified" : " unmodified") + "\n";
    char place[96];
    std::snprintf(place, sizeof place, "caret %lu:%lu selection %lu-%lu\n", static_cast<unsigned long>(script.caretLine),
                  static_cast<unsigned long>(script.caretColumn), static_cast<unsigned long>(script.selectionStart),
                  static_cast<unsigned long>(script.selectionEnd));
    out += place;
    const std::string lines = JoinedLines(script.text);
    size_t number = 1;
    for (size_t start = 0;; ++number) {
        const size_t end = lines.find('\n', start);
        const std::string line = lines.substr(start, end == std::string::npos ? std::string::npos : end - start);
        char prefix[32];
        std::snprintf(prefix, sizeof prefix, "%4zu|", number);
        // The margin glyph takes the place of the number's first blank.
        if (number <= script.glyphs.size() && script.glyphs[number - 1] != ' ') prefix[0] = script.glyphs[number - 1];
        out += prefix + (line.empty() ? std::string() : " " + line) + "\n";
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out;
}

std::string DescribeMessages(const ShownScript& script) {
    std::string out = std::string("messages ") + (script.messagesShown ? "shown" : "hidden") + "\n";
    for (const std::string& message : script.messages) out += "  " + message + "\n";
    return out;
}

// Words are matched exactly, case included. Anything else comes back unchanged, so an ordinary
// entry name can be passed through here too.
std::string SectionEntry(const std::string& section) {
    static const std::pair<const char*, const char*> kEntries[] = {
        {"instance", "Instance Variables"},
        {"shared", "Shared Variables"},
        {"global", "Global Variables"},
        {"local externals", "Local External Functions"},
        {"global externals", "Global External Functions"},
    };
    for (const auto& [word, entry] : kEntries)
        if (section == word) return entry;
    return section;
}

// line counts from 1 as in the snapshot's messages, while the list box counts from 0. The point is
// in the list box's client coordinates, which is why its window is returned with it.
std::optional<std::pair<HWND, POINT>> MessageLinePlace(const ShownScript& script, int line, std::string* error) {
    if (!script.messagesShown || script.messageList == nullptr) {
        *error = "the script view shows no message pane";
        return std::nullopt;
    }
    if (line < 1 || static_cast<size_t>(line) > script.messages.size()) {
        *error = "the message pane has no line " + std::to_string(line);
        return std::nullopt;
    }
    RECT item{};
    SendMessageA(script.messageList, LB_GETITEMRECT, static_cast<WPARAM>(line - 1), reinterpret_cast<LPARAM>(&item));
    // The middle of the item: a rectangle from (0, 16) to (200, 32) gives (100, 24).
    return std::make_pair(script.messageList, POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2});
}

// Reads the live combo box and returns a zero-based index, or -1 without a match. Case and one
// trailing '*' are ignored, so "Clicked" finds "clicked*".
int EventEntry(HWND scripts, const std::string& event) {
    for (LRESULT at = 0, count = SendMessageA(scripts, CB_GETCOUNT, 0, 0); at < count; ++at) {
        std::string text = ItemText(scripts, CB_GETLBTEXTLEN, CB_GETLBTEXT, at);
        if (!text.empty() && text.back() == '*') text.pop_back();
        if (_stricmp(text.c_str(), event.c_str()) == 0) return static_cast<int>(at);
    }
    return -1;
}

// The result is the error: empty means the entry was chosen. The dropped list is the one recorded
// by ReadScriptView, so the list must already have been open when the snapshot was taken.
std::optional<std::string> PickDroppedEntry(const ShownScript& script, const std::string& entry) {
    if (script.dropped == nullptr) return std::string("no list of the script selector is dropped down");
    const int index = EventEntry(script.dropped, entry);
    if (index < 0 || !qxwin::ChooseComboItem(script.dropped, index)) {
        // The entries are read afresh from the control so that the message shows what could have
        // been picked, stars included.
        std::vector<std::string> entries;
        for (LRESULT at = 0, count = SendMessageA(script.dropped, CB_GETCOUNT, 0, 0); at < count; ++at)
            entries.push_back(ItemText(script.dropped, CB_GETLBTEXTLEN, CB_GETLBTEXT, at));
        return "the dropped-down list has no entry " + QuoteText(entry) + " among " + JoinedEntries(entries);
    }
    return std::nullopt;
}

}  // namespace qxhost
