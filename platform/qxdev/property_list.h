// The property list: the entries that the selected objects describe, in the order they were
// added and found by name, followed by the member rows: the ordinary properties of the
// selected objects' classes. The views add the member rows first, so that the objects find
// them when they describe themselves; an entry an object adds goes before the member rows and
// takes the place of a member row of the same name. Design-time objects and property sources
// fill it through IQXWS_PropertyList; the property views show it.
#pragma once

#include <string>
#include <vector>

#include "platform/qxdev/property_entry.h"

// {9C41E5B0-6A2F-11D2-A7C4-0060B0E1F3A1}
QX_DEFINE_IID(IQXWS_PropertyList, 0x9C41E5B0, 0x6A2F, 0x11D2, 0xA7, 0xC4, 0x00, 0x60, 0xB0, 0xE1, 0xF3, 0xA1);

struct IQXWS_PropertyList : IUnknown {
    virtual HRESULT Reserved3() = 0;  // no caller; answers E_NOTIMPL
    virtual HRESULT Reserved4() = 0;  // no caller; answers E_NOTIMPL
    virtual HRESULT Reserved5() = 0;  // no caller; answers E_NOTIMPL
    virtual HRESULT ShowGroup(IQXVM_String* group, BOOL show) = 0;
    // Adds an entry (a new reference for the caller). A name already listed gives the entry
    // already there, so that the descriptions of several selected objects share one entry;
    // a member row of that name (in any case) is replaced.
    virtual HRESULT AddProperty(IQXVM_String* name, IQXVM_String* description, IQXWS_PropertyEntry** entry) = 0;
    virtual HRESULT RemoveProperty(IQXWS_PropertyEntry* entry) = 0;  // E_FAIL when not listed
    // Names are exact; E_FAIL when none has the name.
    virtual HRESULT FindProperty(IQXVM_String* name, IQXWS_PropertyEntry** entry) = 0;
    // An enumerator over the entries as they are now, in their order; each item it gives is an
    // IQXWS_PropertyEntry (Next(1, &entry, nullptr)).
    virtual HRESULT EnumEntries(IEnumUnknown** enumerator) = 0;
    virtual HRESULT Reserved11() = 0;  // no caller; answers E_NOTIMPL
    virtual HRESULT SetRedraw(BOOL redraw) = 0;
    // Makes every entry of the group editable, or read-only with FALSE.
    virtual HRESULT EnableGroup(IQXVM_String* group, BOOL enable) = 0;
};

class CQXDEV_PropertyList final : public CQX_ComObject<IQXWS_PropertyList> {
public:
    CQXDEV_PropertyList() = default;

    size_t Count() const { return entries_.size(); }
    CQXDEV_PropertyEntry* EntryAt(size_t index) const { return entries_[index].Get(); }
    CQXDEV_PropertyEntry* Find(const std::string& name) const;
    // Shown when the entry itself is shown and its group is not hidden.
    bool IsVisible(const CQXDEV_PropertyEntry& entry) const;
    bool Redraws() const { return redraw_; }
    // The window that draws the list (none: not drawn); redraw switched back on draws it again,
    // so that values changed meanwhile (an undo, a refresh of the entries) show.
    void ShowIn(HWND window) { shownIn_ = window; }
    void RemoveAllEntries();
    // A member row for each ordinary property the objects (null-terminated) share.
    void AddMemberRows(IQXWS_PropertyCollection* const* objects);

    HRESULT Reserved3() override { return E_NOTIMPL; }
    HRESULT Reserved4() override { return E_NOTIMPL; }
    HRESULT Reserved5() override { return E_NOTIMPL; }
    HRESULT ShowGroup(IQXVM_String* group, BOOL show) override;
    HRESULT AddProperty(IQXVM_String* name, IQXVM_String* description, IQXWS_PropertyEntry** entry) override;
    HRESULT RemoveProperty(IQXWS_PropertyEntry* entry) override;
    HRESULT FindProperty(IQXVM_String* name, IQXWS_PropertyEntry** entry) override;
    HRESULT EnumEntries(IEnumUnknown** enumerator) override;
    HRESULT Reserved11() override { return E_NOTIMPL; }
    HRESULT SetRedraw(BOOL redraw) override;
    HRESULT EnableGroup(IQXVM_String* group, BOOL enable) override;

private:
    using Entries = std::vector<CQX_IfacePtr<CQXDEV_PropertyEntry>>;
    Entries::iterator FirstMemberRow();

    Entries entries_;
    std::vector<std::string> hiddenGroups_;
    bool redraw_ = true;
    HWND shownIn_ = nullptr;
};
