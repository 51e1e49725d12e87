/*
 * Turns the property list into the flat rows of the view. A first pass takes the visible entries
 * and numbers their groups as they appear, a sort brings each group together, and a last pass adds
 * the header rows.
 */
#include "platform/qxdev/property_rows.h"

#include <algorithm>

namespace qxdev {

std::vector<QXDEV_PropertyRow> PropertyRows(const CQXDEV_PropertyList& list) {
    // A group's entries show together under one header where its first entry is, each at its
    // Order within the group; entries of one Order keep the list's order.
    struct Shown {
        size_t group;
        LONG order;
        CQXDEV_PropertyEntry* entry;
    };
    std::vector<const std::string*> groups;
    std::vector<Shown> shown;
    for (size_t i = 0; i < list.Count(); ++i) {
        CQXDEV_PropertyEntry* entry = list.EntryAt(i);
        if (!list.IsVisible(*entry)) continue;
        const std::string& group = entry->Description().Group();
        auto found = std::find_if(groups.begin(), groups.end(), [&](const std::string* seen) { return *seen == group; });
        if (found == groups.end()) found = groups.insert(groups.end(), &group);
        shown.push_back({static_cast<size_t>(found - groups.begin()), entry->Description().Order(), entry});
    }
    // Entries of group G with Order 2, H with 1 and G with 1 come out as the third, the first, the
    // second. The sort has to be stable to keep equal Orders in list order.
    std::stable_sort(shown.begin(), shown.end(), [](const Shown& a, const Shown& b) {
        return a.group != b.group ? a.group < b.group : a.order < b.order;
    });
    std::vector<QXDEV_PropertyRow> rows;
    for (size_t i = 0; i < shown.size(); ++i) {
        const std::string& group = *groups[shown[i].group];
        // Entries without a group name get their rows but no header.
        if ((i == 0 || shown[i - 1].group != shown[i].group) && !group.empty()) rows.push_back({group, nullptr});
        rows.push_back({group, shown[i].entry});
    }
    return rows;
}

std::string ShownValue(const CQXDEV_PropertyEntry& entry) {
    // When two choices have the same value, the first one's text is shown.
    for (const QXDEV_PropertyChoice& choice : entry.Choices())
        if (choice.value == entry.Value()) return choice.text;
    return entry.Value();
}

}  // namespace qxdev
