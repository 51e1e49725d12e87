// A menu's items as a person reads them in the menu painter: the tree view shows the items
// under the menu, in order and nested, and the property list shows the item made current by a
// click on its entry (its name, object type, text label and shortcut). The tree's own entry of
// the menu (its top) is not an item.
//
// Ownership: the tree and the property list are borrowed for the read; the entries answered
// are copies.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/qxdev/properties_view.h"

namespace qxhost {

struct ShownMenuEntry {
    std::string name;
    int level = 0;  // 0 for the menu's own items
    std::string objectType;
    std::string text;  // the label, then a tab and the shortcut text when there is one
    unsigned shortcut = 0;
    bool selected = false;  // marked selected in the tree
    bool current = false;   // the tree's caret
};

// Every item in tree order, each made current in turn; the entry that was current is made
// current again at the end. The reason when the tree or the property list cannot be read.
std::optional<std::vector<ShownMenuEntry>> ReadMenuEntries(HWND tree, CQXDEV_PropertiesView& list, std::string* error);

// One line an item: the name indented two blanks a level, the object type, the text as a
// session text, the shortcut as 0x%04X.
std::string DescribeMenuEntries(const std::vector<ShownMenuEntry>& entries);

}  // namespace qxhost
