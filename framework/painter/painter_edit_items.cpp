// The texts of the painter menu's Undo, Redo and Paste items, set at each WM_INITMENU.
#include <cstring>
#include <string>

#include "framework/module/module_startup.h"
#include "framework/painter/painter.h"

namespace {

constexpr UINT kUndoItem = 1258;
constexpr UINT kRedoItem = 1348;
constexpr UINT kPasteItem = 1264;
constexpr int kItemTextSize = 260;

// GetMenuState answers -1 for an item the menu does not have; the callers stop there, since not
// every menu must carry all three items.
bool HasItem(HMENU menu, UINT itemId) { return GetMenuState(menu, itemId, MF_BYCOMMAND) != static_cast<UINT>(-1); }

// The shortcut part of an item's text: everything from the tab on.
std::string ShortcutOf(HMENU menu, UINT itemId) {
    char text[kItemTextSize] = {};
    GetMenuStringA(menu, itemId, text, sizeof text, MF_BYCOMMAND);
    // The tab itself is kept, so "Undo\tCtrl+Z" gives "\tCtrl+Z", ready to append to a new text;
    // an item without a tab gives an empty string.
    const char* tab = std::strchr(text, '\t');
    return tab != nullptr ? tab : "";
}

std::string LoadText(UINT stringId) {
    char text[kItemTextSize] = {};
    LoadStringA(g_qxwsProcess.workspaceInstance, stringId, text, sizeof text);
    return text;
}

// Changes the text only: the item's enabled, grayed and checked state stays as it was.
void SetItemText(HMENU menu, UINT itemId, const std::string& text) {
    // ModifyMenuA replaces the item's flags along with its text, so the old state bits are read
    // first and passed back in.
    UINT state = GetMenuState(menu, itemId, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
    ModifyMenuA(menu, itemId, MF_BYCOMMAND | MF_STRING | state, itemId, text.c_str());
}

}  // namespace

void CQXWS_Painter::OnInitMenu(HMENU menu) {
    // Both stay FALSE without an undo manager, and SetUndoRedoText calls through undoManager only
    // when its can argument is true.
    BOOL canUndo = FALSE, canRedo = FALSE;
    if (undoManager != nullptr) {
        undoManager->CanUndo(&canUndo);
        undoManager->CanRedo(&canRedo);
    }
    SetUndoRedoText(menu, kUndoItem, canUndo, 51339, 51341, &IQXWS_UndoManager::GetUndoDescription);
    SetUndoRedoText(menu, kRedoItem, canRedo, 51340, 51342, &IQXWS_UndoManager::GetRedoDescription);
    SetPasteText(menu);
}

void CQXWS_Painter::SetUndoRedoText(HMENU menu, UINT itemId, BOOL can, UINT canStringId, UINT cannotStringId,
                                    HRESULT (IQXWS_UndoManager::*describe)(IQXVM_String**)) {
    if (!HasItem(menu, itemId)) return;
    std::string text = LoadText(can ? canStringId : cannotStringId);
    IQXVM_String* description = nullptr;
    if (can && SUCCEEDED((undoManager->*describe)(&description)) && description != nullptr) {
        const char* part = nullptr;
        if (SUCCEEDED(description->GetText(&part)) && part != nullptr) text += part;
        description->Release();
    }
    // The new text is the loaded string, then the description if there is one, then the shortcut,
    // which has to be read from the item before its text is replaced.
    SetItemText(menu, itemId, text + ShortcutOf(menu, itemId));
    // Enabling comes after SetItemText, which puts the old grayed state back.
    EnableMenuItem(menu, itemId, MF_BYCOMMAND | (can ? MF_ENABLED : MF_GRAYED | MF_DISABLED));
}

// The best format on the clipboard names what Paste would paste.
void CQXWS_Painter::SetPasteText(HMENU menu) {
    if (!HasItem(menu, kPasteItem)) return;
    const QXWS_PainterClipFormats& formats = ClipFormats();
    const struct {
        UINT format;
        UINT stringId;
    } kChoices[] = {
        {formats.controls, 51416}, {formats.eventList, 51419}, {formats.functionList, 51418},
        {formats.structureList, 51417}, {CF_TEXT, 51420},
    };
    // The first match in kChoices wins: with both eventList and CF_TEXT on the clipboard, the item
    // gets string 51419, not 51420.
    UINT format = 0, stringId = 51421;
    for (const auto& choice : kChoices)
        if (IsClipboardFormatAvailable(choice.format)) {
            format = choice.format;
            stringId = choice.stringId;
            break;
        }
    // The item is rewritten only when the format differs from the one last shown.
    if (format == pasteFormatShown) return;
    pasteFormatShown = format;
    SetItemText(menu, kPasteItem, LoadText(stringId) + ShortcutOf(menu, kPasteItem));
}
