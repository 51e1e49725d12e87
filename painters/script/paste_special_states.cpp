// Whether the paste list commands and the view's own menu items can be chosen: the paste lists
// by what they would offer, the edit items by the editor's text, selection, clipboard and
// search, and everything that writes grayed while an ancestor's script is shown read-only.
#include "framework/painter/command_ids.h"
#include "painters/script/script_view.h"

namespace {

// These two values go into a CommandStateList only; the menu functions below pass MF_ flags
// instead, so the two sets must not be mixed.
constexpr LONG kEnabled = 1;
constexpr LONG kDisabled = 2;

UINT MenuState(bool enabled) { return MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED); }

// A command and whether it can be chosen.
struct ItemState {
    UINT command;
    bool available;
};

}  // namespace

// A list needs a shown routine; the argument list one with arguments outside the declare sections.
void CQXWS_ScriptView::AppendPasteListStates(CommandStateList* list) {
    // Stricter than the context menu's test: a class without a routine counts as not shown here.
    const bool shown = !QXVM_IsNoneClass(currentClassId) && currentRoutine != QXWS_NO_ROUTINE;
    const bool declare = scriptMode == QXWS_MODE_VARIABLES || scriptMode == QXWS_MODE_EXTERNAL_FUNCTIONS;
    // The tests run left to right, so the argument list is built from the class table only when a
    // routine is shown outside the declare sections.
    const bool arguments = shown && !declare && !ArgumentItems().empty();
    // Apart from the arguments, these flags are as the last UpdatePasteAvailability left them.
    // They are static, so all script views share one set.
    const ItemState states[] = {{QXWS_CMD_PASTE_INSTANCE, pasteAvailability.instance != FALSE},
                                     {QXWS_CMD_PASTE_SHARED, pasteAvailability.shared != FALSE},
                                     {QXWS_CMD_PASTE_GLOBAL, pasteAvailability.global != FALSE},
                                     {QXWS_CMD_PASTE_OBJECT, pasteAvailability.objects != FALSE},
                                     {QXWS_CMD_PASTE_WINDOW, pasteAvailability.windows != FALSE},
                                     {QXWS_CMD_PASTE_ARGUMENT, arguments}};
    // Every command gets an entry, available or not. Without a shown routine even the global list
    // is reported as kDisabled, whatever its flag says.
    for (const ItemState& state : states) list->Append(static_cast<LONG>(state.command), shown && state.available ? kEnabled : kDisabled);
}

// The context menu asks the class table afresh each time it opens.
void CQXWS_ScriptView::EnablePasteListItems(HMENU menu) {
    // Has to come before the table below, which copies the flags as they stand.
    UpdatePasteAvailability();
    // No routine is asked for here, because ArgumentItems returns an empty list by itself when
    // there is none.
    const bool shown = !QXVM_IsNoneClass(currentClassId);
    const bool declare = scriptMode == QXWS_MODE_VARIABLES || scriptMode == QXWS_MODE_EXTERNAL_FUNCTIONS;
    // Globals and windows are not tied to a shown class. Without one, though, the refresh above
    // returns before it sets the windows flag, so only the global item can be enabled.
    const ItemState states[] = {{QXWS_CMD_PASTE_INSTANCE, shown && pasteAvailability.instance},
                                     {QXWS_CMD_PASTE_SHARED, shown && pasteAvailability.shared},
                                     {QXWS_CMD_PASTE_GLOBAL, pasteAvailability.global != FALSE},
                                     {QXWS_CMD_PASTE_WINDOW, pasteAvailability.windows != FALSE},
                                     {QXWS_CMD_PASTE_ARGUMENT, shown && !declare && !ArgumentItems().empty()},
                                     {QXWS_CMD_PASTE_OBJECT, shown && pasteAvailability.objects}};
    for (const ItemState& state : states) EnableMenuItem(menu, state.command, MenuState(state.available));
}

void CQXWS_ScriptView::OnInitMenu(HMENU menu) {
    if (menu == nullptr || editor == nullptr) return;
    // The starting values stand for an empty, unchanged editor with no search running, and each
    // query below overwrites its own.
    BOOL modified = FALSE, selected = FALSE, undoable = FALSE, searchText = FALSE;
    DWORD length = 0, searching = 0;
    editor->IsModified(&modified);
    editor->HasSelection(&selected);
    editor->GetTextLength(&length);
    editor->CanUndo(&undoable);
    editor->GetSearchState(&searching);
    editor->HasSearchText(&searchText);
    // With 120 characters of an ancestor's script shown and no search running, text and idle are
    // true and writable is false: find and go to line stay enabled, while replace and the comment
    // commands are grayed.
    const bool writable = !ancestorDisplay, text = length > 0, idle = searching == 0;
    const ItemState states[] = {{40239, modified != FALSE},
                                     {40236, selected && writable},
                                     {40235, selected != FALSE},
                                     {QXWS_CMD_DELETE, selected && writable},
                                     {QXWS_CMD_PRINT_FUNCTION, text},
                                     {40247, undoable != FALSE},
                                     {40244, IsClipboardFormatAvailable(CF_TEXT) && writable},
                                     {QXWS_CMD_COMMENT_SELECTION, text && writable},
                                     {QXWS_CMD_UNCOMMENT_SELECTION, text && writable},
                                     {QXWS_CMD_FIND, text && idle},
                                     {QXWS_CMD_FIND_NEXT, text && searchText && idle},
                                     {QXWS_CMD_REPLACE, text && idle && writable},
                                     {QXWS_CMD_GOTO_LINE, text},
                                     {QXWS_CMD_COMPILE_SCRIPT, true}};
    for (const ItemState& state : states) EnableMenuItem(menu, state.command, MenuState(state.available));
    // With no flags at all the check mark stays as it was; it is cleared only when other flags are
    // set without the extend bit.
    if (classFlags != 0)
        CheckMenuItem(menu, QXWS_CMD_EXTEND_ANCESTOR_SCRIPT,
                      MF_BYCOMMAND | ((classFlags & QXWS_CLASS_EXTENDS_ANCESTOR) != 0 ? MF_CHECKED : MF_UNCHECKED));
}
