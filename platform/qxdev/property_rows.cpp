#include "platform/qxdev/property_rows.h"

namespace qxdev {

std::vector<QXDEV_PropertyRow> PropertyRows(const CQXDEV_PropertyList& list) {
    std::vector<QXDEV_PropertyRow> rows;
    const std::string* group = nullptr;
    for (size_t i = 0; i < list.Count(); ++i) {
        CQXDEV_PropertyEntry* entry = list.EntryAt(i);
        if (!list.IsVisible(*entry)) continue;
        if (group == nullptr || *group != entry->Description().Group()) {
            group = &entry->Description().Group();
            if (!group->empty()) rows.push_back({*group, nullptr});
        }
        rows.push_back({*group, entry});
    }
    return rows;
}

std::string ShownValue(const CQXDEV_PropertyEntry& entry) {
    for (const QXDEV_PropertyChoice& choice : entry.Choices())
        if (choice.value == entry.Value()) return choice.text;
    return entry.Value();
}

}  // namespace qxdev
