/*
 * Keeps the ordered entries of the property list and the names of its hidden groups. Objects' own
 * entries stand before the member rows: AddMemberRows appends at the end and AddProperty inserts
 * ahead of the first row. An object's entry takes precedence over a member row of the same name,
 * whichever arrives first. Entries are reference counted, so one handed to a caller outlives its
 * removal from the list.
 */
#include "platform/qxdev/property_list.h"

#include <algorithm>

#include "platform/qxvm/collection.h"
#include "platform/win32/windows.h"

namespace {

// Names of properties are the language's names: a member row and an object's entry of one name
// may differ in case.
bool SameName(const std::string& a, const std::string& b) { return lstrcmpiA(a.c_str(), b.c_str()) == 0; }

// A failed search also stores null in *entry. The reference added here belongs to the caller, who
// must release it.
HRESULT AnswerEntry(CQXDEV_PropertyEntry* found, IQXWS_PropertyEntry** entry) {
    if (entry == nullptr) return E_POINTER;
    *entry = found;
    if (found == nullptr) return E_FAIL;
    found->AddRef();
    return S_OK;
}

}  // namespace

CQXDEV_PropertyEntry* CQXDEV_PropertyList::Find(const std::string& name) const {
    for (const auto& entry : entries_)
        if (entry->Name() == name) return entry.Get();
    return nullptr;
}

// Two independent switches: the entry's own Show and its group's state. Showing a group again does
// not reveal an entry that was hidden by itself.
bool CQXDEV_PropertyList::IsVisible(const CQXDEV_PropertyEntry& entry) const {
    const std::string& group = entry.Description().Group();
    return entry.IsShown() && std::find(hiddenGroups_.begin(), hiddenGroups_.end(), group) == hiddenGroups_.end();
}

void CQXDEV_PropertyList::AddMemberRows(IQXWS_PropertyCollection* const* objects) {
    for (CQXDEV_PropertyMembers& members : CQXDEV_PropertyMembers::Shared(objects)) {
        // Rows added earlier count too, so a second call with the same objects adds no duplicates.
        if (std::any_of(entries_.begin(), entries_.end(), [&](const auto& entry) { return SameName(entry->Name(), members.Name()); }))
            continue;
        auto* row = new CQXDEV_PropertyEntry(std::move(members));
        if (row != nullptr) entries_.push_back(CQX_IfacePtr<CQXDEV_PropertyEntry>::Adopt(row));
    }
}

// Gives end() when there are no member rows, which makes AddProperty append.
CQXDEV_PropertyList::Entries::iterator CQXDEV_PropertyList::FirstMemberRow() {
    return std::find_if(entries_.begin(), entries_.end(), [](const auto& entry) { return entry->Members() != nullptr; });
}

// Group hiding is forgotten as well, so entries added afterwards under the same group names are
// visible.
void CQXDEV_PropertyList::RemoveAllEntries() {
    entries_.clear();
    hiddenGroups_.clear();
}

HRESULT CQXDEV_PropertyList::EnableGroup(IQXVM_String* group, BOOL enable) {
    const std::string name = qxdev::TextOf(group);
    // Acts on the entries present now; one added to the group later starts enabled. ShowGroup
    // differs, as it remembers the name and so also covers later entries.
    for (const auto& entry : entries_)
        if (entry->Description().Group() == name) entry->Enable(enable);
    return S_OK;
}

HRESULT CQXDEV_PropertyList::ShowGroup(IQXVM_String* group, BOOL show) {
    const std::string name = qxdev::TextOf(group);
    // Removing the name first keeps it in the list at most once, so a single show undoes repeated
    // hides.
    std::erase(hiddenGroups_, name);
    if (!show) hiddenGroups_.push_back(name);
    return S_OK;
}

HRESULT CQXDEV_PropertyList::AddProperty(IQXVM_String* name, IQXVM_String* description, IQXWS_PropertyEntry** entry) {
    if (entry != nullptr) *entry = nullptr;
    if (name == nullptr) return E_INVALIDARG;
    const std::string text = qxdev::TextOf(name);
    CQXDEV_PropertyEntry* listed = Find(text);
    // Adding a name twice returns the existing entry, with its value and choices intact; the new
    // description is ignored.
    if (listed != nullptr && listed->Members() == nullptr) return AnswerEntry(listed, entry);
    // A member row gives way even if its case differs: adding "Title" drops a row "title". This
    // must come before FirstMemberRow(), because erasing would invalidate the iterator.
    std::erase_if(entries_, [&](const auto& row) { return row->Members() != nullptr && SameName(row->Name(), text); });
    auto* added = new CQXDEV_PropertyEntry(text, qxdev::TextOf(description));
    if (added == nullptr) return E_OUTOFMEMORY;
    entries_.insert(FirstMemberRow(), CQX_IfacePtr<CQXDEV_PropertyEntry>::Adopt(added));
    return AnswerEntry(added, entry);
}

HRESULT CQXDEV_PropertyList::RemoveProperty(IQXWS_PropertyEntry* entry) {
    // Compares interface pointers, so member rows can be removed too. A null or unlisted entry
    // gives E_FAIL.
    auto found = std::find_if(entries_.begin(), entries_.end(),
                              [&](const auto& listed) { return static_cast<IQXWS_PropertyEntry*>(listed.Get()) == entry; });
    if (found == entries_.end()) return E_FAIL;
    entries_.erase(found);
    return S_OK;
}

HRESULT CQXDEV_PropertyList::FindProperty(IQXVM_String* name, IQXWS_PropertyEntry** entry) {
    return AnswerEntry(Find(qxdev::TextOf(name)), entry);
}

HRESULT CQXDEV_PropertyList::SetRedraw(BOOL redraw) {
    redraw_ = redraw != FALSE;
    // Turning redraw on repaints the whole window once, covering changes made while it was off.
    // Without a window only the flag is kept.
    if (redraw_ && shownIn_ != nullptr) InvalidateRect(shownIn_, nullptr, TRUE);
    return S_OK;
}

HRESULT CQXDEV_PropertyList::EnumEntries(IEnumUnknown** enumerator) {
    if (enumerator == nullptr) return E_POINTER;
    *enumerator = nullptr;
    IQXVM_Collection* made = nullptr;
    if (FAILED(QXVM_NewCollection(&made))) return E_OUTOFMEMORY;
    CQX_IfacePtr<IQXVM_Collection> entries = CQX_IfacePtr<IQXVM_Collection>::Adopt(made);
    // The enumerator works on a separate collection filled now, so entries added or removed later
    // do not alter it. Hidden entries and member rows are included.
    for (const auto& entry : entries_)
        if (FAILED(entries->Append(static_cast<IQXWS_PropertyEntry*>(entry.Get())))) return E_OUTOFMEMORY;
    return entries->NewEnum(enumerator);
}
