/*
 * Reads a menu out of the menu painter by combining two views: the tree gives order, nesting and
 * selection, and the property list gives the details of whichever item is current. Walk first
 * copies the whole tree, then ReadMenuEntries clicks each entry in turn and reads the property
 * list after the click has settled. The clicks move the tree's caret, so the first caret is noted
 * beforehand and clicked again at the end.
 */
#include "tools/qxhost/session_menu_items.h"

#include <cstdio>

#include "platform/win32/common_controls.h"
#include "tools/qxhost/session_input.h"
#include "tools/qxhost/session_parser.h"

namespace qxhost {
namespace {

// The bits of a shortcut beside its key code, by the entries that show them.
struct ModifierEntry {
    const char* name;
    unsigned bit;
};
// The bits lie above the low byte, so they combine with a key code by OR: key 83 (0x53) with
// "shortcutctrl" set gives 0x0153.
constexpr ModifierEntry kModifierEntries[] = {{"shortcutctrl", 0x0100}, {"shortcutalt", 0x0200}, {"shortcutshift", 0x0400}};

// An entry as it was before the first click; the selection mark has to be taken then, as the
// clicks change it.
struct TreeEntry {
    HTREEITEM entry;
    int level;
    bool selected;
    std::string label;
};

HTREEITEM Next(HWND tree, UINT relation, HTREEITEM from) {
    return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(from)));
}

// Depth first: an entry goes in before its children, and they before its next sibling, which is
// the order the tree shows from top to bottom.
void Walk(HWND tree, HTREEITEM first, int level, std::vector<TreeEntry>* entries) {
    for (HTREEITEM entry = first; entry != nullptr; entry = Next(tree, TVGN_NEXT, entry)) {
        char text[512] = {};
        TVITEMA item{};
        item.mask = TVIF_STATE | TVIF_TEXT;
        item.hItem = entry;
        item.stateMask = TVIS_SELECTED;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
        entries->push_back({entry, level, (item.state & TVIS_SELECTED) != 0, text});
        Walk(tree, Next(tree, TVGN_CHILD, entry), level + 1, entries);
    }
}

// As a person: a click on the entry's label, unless it is the caret already (a click there
// would start editing the label).
void MakeCurrent(HWND tree, HTREEITEM entry) {
    if (Next(tree, TVGN_CARET, nullptr) == entry) return;
    // Comes before the rectangle is asked for, since scrolling the entry into view moves it.
    SendMessageA(tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(entry));
    RECT label{};
    // TRUE asks for the rectangle of the label alone, so the click below lands on the text and not
    // on the indent or the button beside it.
    TreeView_GetItemRect(tree, entry, &label, TRUE);
    ClickAt(tree, POINT{label.left + 2, (label.top + label.bottom) / 2}, PointerAction{});
    qxwin::Pump();
    // The property list follows the new current item only after a delay; reading it sooner could
    // give the item before.
    LetTimePass(kSettleMilliseconds);
}

// An entry the list holds but does not show counts as missing, as a person could not read it.
const CQXDEV_PropertyEntry* Shown(const CQXDEV_PropertyList& list, const char* name) {
    const CQXDEV_PropertyEntry* entry = list.Find(name);
    return entry != nullptr && list.IsVisible(*entry) ? entry : nullptr;
}

// 0 stands for a missing entry as well as for a value that does not start with a number.
unsigned Number(const CQXDEV_PropertyEntry* entry) {
    unsigned value = 0;
    return entry != nullptr && std::sscanf(entry->Value().c_str(), "%u", &value) == 1 ? value : 0;
}

// The shortcut text is the part of the tree's label after the text label, in "  [" and "]".
std::string ShortcutText(const std::string& treeLabel, const std::string& label) {
    // With the label "&Save" and the tree label "&Save  [Ctrl+S]" the opening is 8 characters long
    // and the whole is 15, so the 6 characters from position 8 are taken: "Ctrl+S".
    const std::string opening = label + "  [";
    if (treeLabel.size() <= opening.size() || treeLabel.compare(0, opening.size(), opening) != 0 || treeLabel.back() != ']') return "";
    return treeLabel.substr(opening.size(), treeLabel.size() - opening.size() - 1);
}

}  // namespace

std::optional<std::vector<ShownMenuEntry>> ReadMenuEntries(HWND tree, CQXDEV_PropertiesView& list, std::string* error) {
    std::vector<TreeEntry> treeEntries;
    // The tops themselves are skipped; their children start at level 0.
    for (HTREEITEM top = Next(tree, TVGN_ROOT, nullptr); top != nullptr; top = Next(tree, TVGN_NEXT, top))
        Walk(tree, Next(tree, TVGN_CHILD, top), 0, &treeEntries);
    const HTREEITEM caret = Next(tree, TVGN_CARET, nullptr);
    std::vector<ShownMenuEntry> entries;
    for (const TreeEntry& shown : treeEntries) {
        MakeCurrent(tree, shown.entry);
        // Without this check a click that did not take would pair this entry with the properties
        // of another item.
        if (Next(tree, TVGN_CARET, nullptr) != shown.entry) {
            *error = "a click on the entry \"" + shown.label + "\" does not make it the current item";
            break;
        }
        const CQXDEV_PropertyEntry* name = Shown(list.List(), "name");
        if (name == nullptr) {
            *error = "the property list shows no name for the item \"" + shown.label + "\"";
            break;
        }
        ShownMenuEntry entry;
        entry.name = name->Value();
        entry.level = shown.level;
        const CQXDEV_PropertyEntry* objectType = Shown(list.List(), "objecttype");
        entry.objectType = objectType != nullptr ? objectType->Value() : "";
        const CQXDEV_PropertyEntry* label = Shown(list.List(), "textlabel");
        entry.text = label != nullptr ? label->Value() : "";
        const std::string keys = ShortcutText(shown.label, entry.text);
        if (!keys.empty()) entry.text += "\t" + keys;
        entry.shortcut = Number(Shown(list.List(), "shortcutkey"));
        for (const ModifierEntry& modifier : kModifierEntries)
            if (Number(Shown(list.List(), modifier.name)) != 0) entry.shortcut |= modifier.bit;
        entry.selected = shown.selected;
        entry.current = shown.entry == caret;
        entries.push_back(entry);
    }
    // Done after a failed read too, so the painter gets its current item back either way.
    if (caret != nullptr) MakeCurrent(tree, caret);
    // Fewer entries than the tree holds means the loop broke off, with the reason already in
    // error. A menu without items gives an empty list, not a failure.
    if (entries.size() != treeEntries.size()) return std::nullopt;
    return entries;
}

std::string DescribeMenuEntries(const std::vector<ShownMenuEntry>& entries) {
    std::string text;
    for (const ShownMenuEntry& entry : entries) {
        char shortcut[16];
        std::snprintf(shortcut, sizeof shortcut, "0x%04X", entry.shortcut);
        text += std::string(2 * static_cast<size_t>(entry.level), ' ') + entry.name + " " + entry.objectType + " " + QuoteText(entry.text) +
                " " + shortcut + "\n";
    }
    return text;
}

}  // namespace qxhost
