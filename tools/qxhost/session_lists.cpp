/*
 * Reads a list view through its window messages and gives the items back as copies. ShownListItems
 * takes one snapshot of the whole control; ListDump and ListItemStartingWith both work from such a
 * snapshot, taken anew at each call, so nothing is remembered between calls.
 */
#include "tools/qxhost/session_lists.h"

#include "platform/win32/common_controls.h"

namespace qxhost {
namespace {

std::string ItemText(HWND list, int item, int column) {
    char buffer[1024] = {};
    LVITEMA field{};
    field.iSubItem = column;
    field.pszText = buffer;
    // Room for 1023 characters and the closing zero; a longer text comes back cut.
    field.cchTextMax = sizeof buffer;
    SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&field));
    return buffer;
}

// Asks for column 0, 1, 2 and so on until the control refuses one; the first index refused is the
// count. Only the width is asked for, so no text buffer is needed.
int ColumnCount(HWND list) {
    int count = 0;
    LVCOLUMNA column{};
    column.mask = LVCF_WIDTH;
    while (SendMessageA(list, LVM_GETCOLUMNA, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(&column))) ++count;
    return count;
}

}  // namespace

std::vector<ShownListItem> ShownListItems(HWND list) {
    std::vector<ShownListItem> items;
    const bool twoColumns = ColumnCount(list) > 1;
    const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    for (int at = 0; at < count; ++at) {
        LVITEMA item{};
        item.mask = LVIF_IMAGE | LVIF_STATE;
        item.iItem = at;
        // Stays negative when the control fills in no image, which ListDump shows as "-".
        item.iImage = -1;
        item.stateMask = LVIS_SELECTED;
        SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
        items.push_back({item.iImage, (item.state & LVIS_SELECTED) != 0, ItemText(list, at, 0),
                         twoColumns ? ItemText(list, at, 1) : std::string()});
    }
    return items;
}

std::string ListDump(HWND list) {
    std::string dump;
    for (const ShownListItem& item : ShownListItems(list)) {
        dump += item.image >= 0 ? std::to_string(item.image) : "-";
        dump += item.selected ? " * " : "   ";
        dump += item.text;
        if (!item.second.empty()) dump += "\t" + item.second;
        dump += "\n";
    }
    return dump;
}

// The comparison minds case, and an empty text matches the first item of a list that has any.
std::optional<int> ListItemStartingWith(HWND list, const std::string& text) {
    const std::vector<ShownListItem> items = ShownListItems(list);
    for (size_t at = 0; at < items.size(); ++at)
        if (items[at].text.compare(0, text.size(), text) == 0) return static_cast<int>(at);
    return std::nullopt;
}

}  // namespace qxhost
