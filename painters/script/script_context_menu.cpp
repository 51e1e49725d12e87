// The script view's context menu (menu 6202), built afresh each time it opens: its items enabled,
// grayed, checked and relabelled from the shown script, its class, the clipboard and the
// breakpoints, then shown whole (the editor asks) or one Paste Special submenu (the paste
// commands). The chosen command comes back to the view as WM_COMMAND.
#include <cstring>
#include <initializer_list>
#include <span>

#include "framework/module/module_startup.h"
#include "framework/painter/command_ids.h"
#include "painters/script/script_view.h"
#include "resources/prototype_strings.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"

namespace {

// The items a read-only or ancestor script grays.
constexpr UINT kWritingItems[] = {QXWS_CMD_COMMENT_SELECTION, QXWS_CMD_UNCOMMENT_SELECTION, QXWS_CMD_COMPILE_SCRIPT,
                                  QXWS_CMD_GOTO_GLOBAL_VARIABLES, QXWS_CMD_GOTO_SHARED_VARIABLES,
                                  QXWS_CMD_GOTO_INSTANCE_VARIABLES, QXWS_CMD_GOTO_GLOBAL_EXTERNAL_FUNCTIONS,
                                  QXWS_CMD_GOTO_LOCAL_EXTERNAL_FUNCTIONS, QXWS_CMD_PASTE_BUILT_IN_FUNCTION,
                                  QXWS_CMD_PASTE_USER_FUNCTION, QXWS_CMD_PASTE_EXTERNAL_FUNCTION,
                                  QXWS_CMD_PASTE_FROM_FILE, QXWS_CMD_PASTE_SQL_FIRST, 6230, 6231, 6232, 6233, 6234,
                                  6235, 6236, 6237, QXWS_CMD_PASTE_SQL_LAST, QXWS_CMD_PASTE_REMOTE_PROCEDURES,
                                  QXWS_CMD_PASTE_GLOBAL, QXWS_CMD_PASTE_SHARED, QXWS_CMD_PASTE_INSTANCE,
                                  QXWS_CMD_PASTE_WINDOW, QXWS_CMD_PASTE_OBJECT, QXWS_CMD_PASTE_ARGUMENT,
                                  QXWS_CMD_GOTO_EVENT, QXWS_CMD_GOTO_FUNCTION, QXWS_CMD_GOTO_CONTROL,
                                  QXWS_CMD_NEXT_MARKER, QXWS_CMD_LIST_DELETE, QXWS_CMD_ACTIVATE_QUICKFILL,
                                  QXWS_CMD_PASTE_STATEMENT_FIRST, 4739, 4740, 4741, 4742, 4743, 4744, 4745, 4746, 4747,
                                  4748, 4749, QXWS_CMD_PASTE_TRY_CATCH, QXWS_CMD_PASTE_TRY_FINALLY,
                                  QXWS_CMD_PASTE_TRY_CATCH_FINALLY};
// The SQL statements a declare section cannot hold.
constexpr UINT kSqlCodeItems[] = {6230, 6231, 6232, 6233, 6234, 6235, 6236, QXWS_CMD_PASTE_SQL_LAST};
// The same fifteen ids close kWritingItems, so a statement id added here belongs in that table
// too, or a read-only script would leave it enabled.
constexpr UINT kStatementItems[] = {QXWS_CMD_PASTE_STATEMENT_FIRST, 4739, 4740, 4741, 4742, 4743, 4744, 4745, 4746,
                                    4747, 4748, 4749, QXWS_CMD_PASTE_TRY_CATCH, QXWS_CMD_PASTE_TRY_FINALLY,
                                    QXWS_CMD_PASTE_TRY_CATCH_FINALLY};

// Sets items by command id, which Windows also looks for in nested submenus, so one object on the
// popup reaches the Paste Special items as well. It doesn't own the handle. Each call overwrites
// the item's earlier state, so the last call for an id decides.
class MenuItems {
public:
    explicit MenuItems(HMENU menu) : menu_(menu) {}
    void Enable(UINT id, bool enabled) { EnableMenuItem(menu_, id, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED)); }
    void Enable(std::span<const UINT> ids, bool enabled) {
        for (UINT id : ids) Enable(id, enabled);
    }
    // Lets callers pass ids in braces; the list's array lives until the call ends, so the span
    // over it stays valid.
    void Enable(std::initializer_list<UINT> ids, bool enabled) { Enable(std::span<const UINT>(ids.begin(), ids.size()), enabled); }
    void Check(UINT id, bool checked) { CheckMenuItem(menu_, id, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED)); }
    // The flags carry no gray or check bit, so the item comes back enabled and unchecked: call
    // Enable after Relabel, not before. The id is passed twice because the second one becomes the
    // new item's id. A label longer than 249 characters is cut.
    void Relabel(UINT id, UINT stringId) {
        char text[250] = {};
        LoadStringA(g_qxwsProcess.workspaceInstance, stringId, text, sizeof text);
        ModifyMenuA(menu_, id, MF_BYCOMMAND | MF_STRING, id, text);
    }

private:
    HMENU menu_;
};

// The submenu of the popup (or of its Paste Special submenu) at that place.
HMENU SubmenuOf(HMENU popup, UINT command) {
    // Compares whole labels, ampersand and case included, among the direct items of one menu. A
    // label reworded in the menu resource therefore no longer matches, and the result is null, as
    // it is for an item that opens no submenu.
    auto byText = [](HMENU menu, const char* text) -> HMENU {
        char read[250] = {};
        for (int position = 0; position < GetMenuItemCount(menu); ++position) {
            GetMenuStringA(menu, static_cast<UINT>(position), read, sizeof read, MF_BYPOSITION);
            if (std::strcmp(read, text) == 0) return GetSubMenu(menu, position);
        }
        return nullptr;
    };
    HMENU pasteSpecial = byText(popup, "Paste &Special");
    switch (command) {
    case QXWS_CMD_PASTE_SPECIAL: return pasteSpecial;
    case QXWS_CMD_PASTE_FUNCTION: return pasteSpecial != nullptr ? byText(pasteSpecial, "Function") : nullptr;
    case QXWS_CMD_PASTE_SQL: return pasteSpecial != nullptr ? byText(pasteSpecial, "S&QL") : nullptr;
    case QXWS_CMD_PASTE_STATEMENT: return pasteSpecial != nullptr ? byText(pasteSpecial, "&Statement") : nullptr;
    default: return popup;
    }
}

}  // namespace

// Works in passes over a freshly loaded menu: general states first, then the narrower cases that
// override them, and the read-only graying near the end. Moving a pass can bring back an item that
// a later one was meant to gray.
void CQXWS_ScriptView::QXWS_ShowScriptContextMenu(UINT command) {
    ClassTableRecord* table = context->ClassTable;
    const bool declaration = scriptMode == QXWS_MODE_VARIABLES || scriptMode == QXWS_MODE_EXTERNAL_FUNCTIONS;
    // A declare section asks about the class it declares into; a script relies on classFlags being
    // nonzero.
    const bool inherited = declaration ? QXVM_IsInheritedClass(table, declareClassId) != FALSE : classFlags != 0;
    HMENU menu = LoadMenuA(g_qxwsProcess.workspaceInstance, MAKEINTRESOURCEA(QXWS_MENU_SCRIPT_VIEW));
    contextMenuFlag = TRUE;
    if (menu == nullptr) return;
    // The loaded resource is a menu bar, which can't be tracked as a popup; its first submenu is
    // the context menu.
    HMENU popup = GetSubMenu(menu, 0);
    MenuItems items(popup);
    const bool readOnly = ancestorDisplay != FALSE;
    items.Enable(QXWS_CMD_COMPILE_SCRIPT, true);
    items.Enable(QXWS_CMD_EXTEND_ANCESTOR_SCRIPT, false);
    DWORD length = 0;
    if (editor != nullptr) editor->GetTextLength(&length);
    bool ancestorFound = false;
    if (inherited) {
        // Section kinds 4 to 6 count as found without a search: the loop below then stops at its
        // first test.
        ancestorFound = sectionKind >= 4 && sectionKind <= 6;
        // Starts at the parent, not the class itself, and climbs until an ancestor answers for the
        // current routine. The climb also ends at the top of the chain, at a class without a name,
        // or where QXVM_ClassOp2289 answers nonzero.
        for (TypeId ancestor = QXVM_GetAncestorClass(table, currentClassId); !ancestorFound && !QXVM_IsNoneClass(ancestor);
             ancestor = QXVM_GetAncestorClass(table, ancestor)) {
            const char* name = QXVM_GetClassName(table, ancestor);
            if (name == nullptr || QXVM_ClassOp2289(table, name)) break;
            ancestorFound = QXVM_ClassOp2162(table, ancestor, currentRoutine) != FALSE;
        }
        // With an empty script the item stays grayed even when an ancestor was found, while Go To
        // Ancestor below needs only the ancestor.
        if (ancestorFound && length > 0) items.Enable(QXWS_CMD_EXTEND_ANCESTOR_SCRIPT, true);
    }
    items.Enable(QXWS_CMD_GOTO_ANCESTOR_SCRIPT, ancestorFound);
    items.Enable(QXWS_CMD_GOTO_DESCENDANT_SCRIPT, !backStack.empty());
    if (inherited) {
        // Has to follow the ancestor search, since it takes back the enabling done there for
        // object functions.
        if (objectKind == QXWS_SCRIPT_OBJECT_FUNCTIONS) {
            items.Check(QXWS_CMD_EXTEND_ANCESTOR_SCRIPT, false);
            items.Enable(QXWS_CMD_EXTEND_ANCESTOR_SCRIPT, false);
        } else {
            items.Check(QXWS_CMD_EXTEND_ANCESTOR_SCRIPT, (classFlags & QXWS_CLASS_EXTENDS_ANCESTOR) != 0);
        }
    }
    // Stays grayed, with the resource's own label, for declare sections, global functions and a
    // view without a routine.
    items.Enable(QXWS_CMD_LIST_DELETE, false);
    if (scriptMode == QXWS_MODE_EVENT && currentRoutine != QXWS_NO_ROUTINE) {
        items.Relabel(QXWS_CMD_LIST_DELETE, QXWS_IDS_DELETE_EVENT_ITEM);
        items.Enable(QXWS_CMD_LIST_DELETE, RoutineDeletable());
    } else if (scriptMode == QXWS_MODE_FUNCTION && objectKind != QXWS_SCRIPT_GLOBAL_FUNCTION && currentRoutine != QXWS_NO_ROUTINE) {
        items.Relabel(QXWS_CMD_LIST_DELETE, QXWS_IDS_DELETE_FUNCTION_ITEM);
        items.Enable(QXWS_CMD_LIST_DELETE, RoutineDeletable());
    }
    items.Enable({QXWS_CMD_FIND, QXWS_CMD_FIND_NEXT, QXWS_CMD_GOTO_LINE}, true);
    items.Enable(QXWS_CMD_REPLACE, !readOnly);
    // Stays FALSE without an editor, which grays cut, copy and delete.
    BOOL selected = FALSE;
    if (editor != nullptr) editor->HasSelection(&selected);
    items.Enable(40236, selected && !readOnly);
    items.Enable(40235, selected != FALSE);
    items.Enable(40244, IsClipboardFormatAvailable(CF_TEXT) && !readOnly);
    items.Enable(QXWS_CMD_DELETE, selected && !readOnly);
    items.Enable(QXWS_CMD_SELECT_ALL, true);
    items.Enable({QXWS_CMD_COMMENT_SELECTION, QXWS_CMD_UNCOMMENT_SELECTION}, !readOnly);
    // The bit is set when procedures are not offered, so a set bit grays the items.
    const bool noProcedures = (context->OptionFlags & 0x20) != 0;
    if (noProcedures) items.Enable({6237u, QXWS_CMD_PASTE_SQL_LAST}, false);
    if (objectKind == QXWS_SCRIPT_GLOBAL_FUNCTION)
        items.Enable({QXWS_CMD_GOTO_LOCAL_EXTERNAL_FUNCTIONS, QXWS_CMD_GOTO_SHARED_VARIABLES,
                      QXWS_CMD_GOTO_INSTANCE_VARIABLES, QXWS_CMD_PASTE_USER_FUNCTION},
                     false);
    if (declaration) {
        items.Enable(kStatementItems, false);
        items.Enable(kSqlCodeItems, false);
        // Takes back part of the graying above. In a variables section with procedures offered,
        // the first SQL item and 6237 end up enabled and the rest grayed; in an external functions
        // section all ten are grayed.
        items.Enable(QXWS_CMD_PASTE_SQL_FIRST, scriptMode == QXWS_MODE_VARIABLES);
        // Tests noProcedures again, because enabling by mode alone would undo the graying done
        // before.
        items.Enable(6237, !noProcedures && scriptMode == QXWS_MODE_VARIABLES);
    }
    // No database connection answers for stored procedures here.
    items.Enable(QXWS_CMD_PASTE_REMOTE_PROCEDURES, false);
    EnablePasteListItems(popup);
    // The declaration view ("WSV") has no events, functions or controls to go to.
    const bool goToOff = wsvFlag != FALSE;
    const bool noClass = QXVM_IsNoneClass(currentClassId) || objectKind == QXWS_SCRIPT_GLOBAL_FUNCTION || goToOff;
    DWORD count = 0;
    // The list is fetched only to learn whether it has entries, and is freed even when the count
    // is zero.
    EventTableEntry* events = noClass ? nullptr : QXVM_ClassOp2161(table, currentClassId, &count);
    items.Enable(QXWS_CMD_GOTO_EVENT, events != nullptr && count > 0);
    if (events != nullptr) QXVM_ContextFree(table, events);
    WORD* functions = noClass ? nullptr : QXVM_GetFunctionList(table, currentClassId, 1, 1, &count);
    items.Enable(QXWS_CMD_GOTO_FUNCTION, functions != nullptr);
    if (functions != nullptr) QXVM_ContextFree(table, functions);
    items.Enable(QXWS_CMD_GOTO_CONTROL, !goToOff);
    items.Enable({QXWS_CMD_TOGGLE_BREAKPOINT, QXWS_CMD_ENABLE_BREAKPOINT}, false);
    const LONG line = CaretBreakpointLine();
    if (line != -1 && !declaration) {
        // Refreshes the list before the lookup, so the labels follow the current breakpoints.
        ReloadBreakpointList();
        if (const QXSCR_BreakpointRecord* breakpoint = ShownBreakpointAt(static_cast<DWORD>(line))) {
            items.Relabel(QXWS_CMD_TOGGLE_BREAKPOINT, QXWS_IDS_CLEAR_BREAKPOINT);
            items.Relabel(QXWS_CMD_ENABLE_BREAKPOINT,
                          breakpoint->enabled != 0 ? QXWS_IDS_DISABLE_BREAKPOINT : QXWS_IDS_ENABLE_BREAKPOINT);
            items.Enable({QXWS_CMD_TOGGLE_BREAKPOINT, QXWS_CMD_ENABLE_BREAKPOINT}, true);
        } else {
            // Without a breakpoint on the line only Insert is offered; the enable item keeps the
            // gray set above.
            items.Relabel(QXWS_CMD_TOGGLE_BREAKPOINT, QXWS_IDS_INSERT_BREAKPOINT);
            items.Enable(QXWS_CMD_TOGGLE_BREAKPOINT, true);
        }
    }
    // Comes after the passes above because several of them enable these ids regardless of
    // read-only, Compile among them.
    if (readOnly) items.Enable(kWritingItems, false);
    items.Enable(QXWS_CMD_REVERT_SCRIPT, true);
    POINT cursor{};
    GetCursorPos(&cursor);
    // Returns once the menu closes, so destroying it next is in order. An unmatched submenu shows
    // nothing, yet the menu is still freed.
    if (HMENU shown = SubmenuOf(popup, command)) TrackPopupMenu(shown, TPM_RIGHTBUTTON, cursor.x, cursor.y, 0, window, nullptr);
    // Frees the popup and its submenus along with the menu bar.
    DestroyMenu(menu);
}
