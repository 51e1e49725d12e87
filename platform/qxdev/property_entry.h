// An entry of the property list: one named property with its parsed description, its value
// (kept as text), whether it is shown and editable, and its choices. An entry that an object
// adds holds its value itself; a member row (an ordinary property of the selected objects'
// classes) shows its members' value and holds what it needs to write them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/qxdev/property_description.h"
#include "platform/qxdev/property_members.h"
#include "platform/qxdev/string_conversions.h"

// {9C41E5B1-6A2F-11D2-A7C4-0060B0E1F3A1}
QX_DEFINE_IID(IQXWS_PropertyEntry, 0x9C41E5B1, 0x6A2F, 0x11D2, 0xA7, 0xC4, 0x00, 0x60, 0xB0, 0xE1, 0xF3, 0xA1);
// {3643F6A0-F77A-11D1-9BE9-080009AC9138}
QX_DEFINE_IID(IQXWS_PropertyEntryEdit, 0x3643F6A0, 0xF77A, 0x11D1, 0x9B, 0xE9, 0x08, 0x00, 0x09, 0xAC, 0x91, 0x38);

struct IQXWS_PropertyEntry : IUnknown {
    virtual HRESULT Show(BOOL show) = 0;
    virtual HRESULT IsEnabled(BOOL* enabled) = 0;  // FALSE while read-only
    virtual HRESULT Enable(BOOL enable) = 0;  // FALSE makes the entry read-only
    virtual HRESULT GetName(IQXVM_String** name) = 0;  // a new string object
    virtual HRESULT Refresh() = 0;    // shows the value again (after a refused value was put back)
    virtual HRESULT SetText(IQXVM_String* text) = 0;
    virtual HRESULT GetText(IQXVM_String** text) = 0;
    virtual HRESULT SetLong(LONG value) = 0;
    virtual HRESULT GetLong(LONG* value) = 0;  // E_FAIL when the value is not a number
    virtual HRESULT SetBool(BOOL value) = 0;
    virtual HRESULT GetBool(BOOL* value) = 0;  // E_FAIL when the value is not a flag
    // The name some callers give Enable.
    HRESULT SetEditable(BOOL editable) { return Enable(editable); }
};

// The choice list of an entry, answered by entries that have one.
struct IQXWS_PropertyEntryEdit : IUnknown {
    // One choice ("text" or "text\tvalue") or several in the Items/Values form of the
    // description strings ("Items=a|b\tValues=1|2"); a text already listed is not added again.
    virtual HRESULT AddItem(IQXVM_String* choices, LONG reserved) = 0;
    virtual HRESULT RemoveItem(IQXVM_String* text) = 0;  // E_FAIL when no choice has that text
    virtual HRESULT RemoveAll() = 0;
};

class CQXDEV_PropertyEntry final : public CQX_ComObject<IQXWS_PropertyEntry, IQXWS_PropertyEntryEdit> {
public:
    CQXDEV_PropertyEntry(std::string name, const std::string& description);
    // A member row, in the group kMemberGroup, its description made from the member's type.
    explicit CQXDEV_PropertyEntry(CQXDEV_PropertyMembers members);

    static constexpr const char* kMemberGroup = "Properties";

    const std::string& Name() const { return name_; }
    const CQXDEV_PropertyDescription& Description() const { return description_; }
    // A member row's value is its members' value text, whatever was set on the entry.
    std::string Value() const { return members_ ? members_->ValueText() : value_; }
    void SetValue(std::string value) { value_ = std::move(value); }
    const CQXDEV_PropertyMembers* Members() const { return members_ ? &*members_ : nullptr; }
    QXDEV_Editor Editor() const;
    // A check box is ticked by any number but 0 or by "true" (what GetBool reads; a member row
    // of several objects: as the first object's member); FlagValue is the value a tick or an
    // untick gives: "1" or "0" in an object's entry, "true" or "false" in a member row.
    bool IsTicked() const;
    std::string FlagValue(bool ticked) const;
    bool IsShown() const { return shown_; }
    bool IsEnabled() const { return enabled_; }
    bool HasChoiceList() const { return description_.HasChoiceList(); }
    const std::vector<QXDEV_PropertyChoice>& Choices() const { return choices_; }
    const QXDEV_PropertyChoice* ChoiceWithText(const std::string& text) const;

    HRESULT Show(BOOL show) override;
    HRESULT IsEnabled(BOOL* enabled) override;
    HRESULT Enable(BOOL enable) override;
    HRESULT GetName(IQXVM_String** name) override;
    HRESULT Refresh() override;
    HRESULT SetText(IQXVM_String* text) override;
    HRESULT GetText(IQXVM_String** text) override;
    HRESULT SetLong(LONG value) override;
    HRESULT GetLong(LONG* value) override;
    HRESULT SetBool(BOOL value) override;
    HRESULT GetBool(BOOL* value) override;

    HRESULT AddItem(IQXVM_String* choices, LONG reserved) override;
    HRESULT RemoveItem(IQXVM_String* text) override;
    HRESULT RemoveAll() override;

private:
    void* FindInterface(REFIID iid) override;
    void AddChoice(const QXDEV_PropertyChoice& choice);

    std::string name_;
    CQXDEV_PropertyDescription description_;
    std::string value_;
    bool shown_ = true;
    bool enabled_ = true;
    std::vector<QXDEV_PropertyChoice> choices_;
    std::optional<CQXDEV_PropertyMembers> members_;
};
