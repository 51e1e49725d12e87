// What a person sees of a script view, read off its windows: the pane's caption, the
// selector's three drop-down texts, the editor's state, caret, selection and text.
#pragma once

#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "platform/qxdev/layout_manager.h"

namespace qxhost {

struct ShownScript {
    std::string caption;
    std::vector<std::string> lists;  // objects, scripts, ancestors
    std::vector<std::string> events;  // the scripts drop-down's entries, "*" after a scripted one
    bool enabled = false;
    bool readOnly = false;
    bool modified = false;
    DWORD caretLine = 0;    // from 1
    DWORD caretColumn = 0;  // from 1
    DWORD selectionStart = 0;
    DWORD selectionEnd = 0;
    std::string text;  // with CR LF line ends, as the editor answers WM_GETTEXT
    // Each line's margin glyph: 'B' an enabled breakpoint, 'b' a disabled one, ' ' none.
    std::string glyphs;
    std::vector<std::string> messages;  // the message pane's lines
    bool messagesShown = false;         // whether the pane is shown
    HWND objects = nullptr;             // the selector's objects and scripts drop-downs
    HWND scripts = nullptr;
    HWND dropped = nullptr;             // the selector's list that is dropped down, if any
    HWND messageList = nullptr;         // the message pane's list
    HWND editor = nullptr;
};

// The script view of that code ("WSS", "WSV"), or with no code the one whose tab is in front;
// null with the reason when the painter shows none.
const QXDEV_ShownView* FindScriptView(const std::vector<QXDEV_ShownView>& views, const std::string& code, std::string* error);
// (The answer points into the list, which must outlive it.)
const QXDEV_ShownView* FindScriptView(std::vector<QXDEV_ShownView>&& views, const std::string& code, std::string* error) = delete;
// The view's state; none with the reason when the view has no editor.
std::optional<ShownScript> ReadScriptView(const QXDEV_ShownView& view, std::string* error);
// A window's text as WM_GETTEXT answers it.
std::string WindowText(HWND window);
// The text's lines joined by "\n".
std::string JoinedLines(const std::string& text);
std::string DescribeScript(const ShownScript& script);
std::string DescribeMessages(const ShownScript& script);
// The entry of a scripts drop-down that names the event (its script mark left out); -1 none.
int EventEntry(HWND scripts, const std::string& event);
// The objects drop-down's entry of a `script declare` section word ("instance" …).
std::string SectionEntry(const std::string& section);
// Where to click on the message pane's line (from 1), in the list's client area.
std::optional<std::pair<HWND, POINT>> MessageLinePlace(const ShownScript& script, int line, std::string* error);

// Picks the entry of that text (its script mark left out) in the selector's dropped-down list
// as a person does; the reason when no list is dropped down or it lacks the entry.
std::optional<std::string> PickDroppedEntry(const ShownScript& script, const std::string& entry);

// The list box of the open completion popup; none while no popup is open.
std::optional<HWND> OpenCompletionList();
// A list box's entries in order.
std::vector<std::string> ListEntries(HWND list);
// The entries quoted, blank between.
std::string JoinedEntries(const std::vector<std::string>& entries);

}  // namespace qxhost
