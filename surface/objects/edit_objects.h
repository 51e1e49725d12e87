// The design-time objects of the text entry fields: CQXWS_SingleLineEditObject and
// CQXWS_MultiLineEditObject. Both keep their edit properties as flags (AttributeFlags and
// BindingFlags) and in the definition's edit record, turn them into edit styles and make the
// live window again when its styles or border kind change (an edit does not take them in
// place). At design time the edit never takes the focus, and the property list shows its
// accelerator as a one-character entry.
//
// CQXWS_EditControlObject holds what the two share: the Accelerator entry, the window
// procedure, the properties both have and the re-creation of the window; each class gives its
// style, its record's fields and where the new window goes among its siblings.
//
// Ownership: as the control object; the edit record is the definition's first extension. The
// tab stop array of a multi-line edit belongs to the record; a copy of the definition shares it
// and a re-created window's new record takes it over. The Accelerator entry is held by the
// object (one reference) from its last describe call.
#pragma once

#include "surface/objects/control_object.h"

// AttributeFlags and BindingFlags of the edits.
enum QXWS_EditFlag : DWORD {
    QXWS_ATTR_PASSWORD = 0x40000,
    QXWS_ATTR_AUTO_HSCROLL = 0x80000,
    QXWS_ATTR_AUTO_VSCROLL = 0x100000,
    QXWS_ATTR_LOWER_CASE = 0x800000,
    QXWS_ATTR_UPPER_CASE = 0x1000000,
};
constexpr DWORD QXWS_BIND_HIDE_SELECTION = 0x4000;

class CQXWS_EditControlObject : public CQXWS_ControlObject {
public:
    // The design-time window procedure of an edit (shared with the rich text edit): the
    // activation and focus messages are swallowed, every other goes to the control object's.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    HRESULT DescribeProperties(IQXWS_PropertyList* list, BOOL severalSelected) override;
    HRESULT ApplyProperty(IQXWS_PropertyList* list, IQXWS_PropertyEntry* entry, BOOL severalSelected) override;
    // Builds the styles, sends the limit, refreshes the colours and re-creates the window when
    // style, extended style or border kind differ from the definition's.
    HRESULT ApplyStyle(ControlDefinition* before) override;
    HRESULT PushInitialValues() override;
    // The class's flags start anew; then the style bits both edits have: HideSelection, the
    // text case and AutoHScroll.
    HRESULT ReadDefinition(ControlDefinition* definition) override;

protected:
    struct EditLook {
        LONG width, height;  // the default size in dialog units
    };
    CQXWS_EditControlObject(IQXWS_ServiceContainer* container, WORD typeCode);
    // The look a new control of the class takes.
    virtual EditLook NewLook() const = 0;

    // The names both edits handle (TextCase, Limit, Accelerator, DisplayOnly, BorderStyle and
    // Border); false for any other.
    bool SetSharedProperty(IQXWS_Property* property, NameAtom name, HRESULT* result);

    // The class's parts of the edit record and of the styles.
    virtual LONG* LimitField() const = 0;
    virtual DWORD* DisplayOnlyField() const = 0;
    virtual DWORD EditStyle() const = 0;
    virtual DWORD EditExStyle() const = 0;
    // The style the new window is made with, and the placing of that window among its siblings.
    virtual DWORD CreationStyle(DWORD style) const { return style; }
    virtual void PlaceNewWindow(HWND made, HWND old, DWORD style) const = 0;
    // The record of a re-created window: a copy of the current one, which gives up what moves.
    virtual void MoveRecord(ControlDefinition& from, ControlDefinition& to) const;
    // After the new window is the object's.
    virtual void AfterRecreation() {}
    // Whether the window is made anew: when its styles or border kind differ from the definition's.
    virtual bool NeedsNewWindow(const ControlDefinition* before, DWORD style, DWORD exStyle) const;
};

class CQXWS_SingleLineEditObject : public CQXWS_EditControlObject {
public:
    explicit CQXWS_SingleLineEditObject(IQXWS_ServiceContainer* container);

    HRESULT ReadDefinition(ControlDefinition* definition) override;
    HRESULT SetProperty(IQXWS_Property* property, NameAtom name) override;

protected:
    LONG* LimitField() const override;
    DWORD* DisplayOnlyField() const override;
    DWORD EditStyle() const override;
    DWORD EditExStyle() const override;
    // The new window is made enabled, comes to the top of its siblings and is disabled after.
    DWORD CreationStyle(DWORD style) const override { return style & ~DWORD(WS_DISABLED); }
    void PlaceNewWindow(HWND made, HWND old, DWORD style) const override;
    void AfterRecreation() override;
    EditLook NewLook() const override { return {.width = 50, .height = 14}; }
};

class CQXWS_MultiLineEditObject : public CQXWS_EditControlObject {
public:
    explicit CQXWS_MultiLineEditObject(IQXWS_ServiceContainer* container);
    // Frees the record's tab stop array, which no copy outlives.
    ~CQXWS_MultiLineEditObject() override;

    HRESULT ReadDefinition(ControlDefinition* definition) override;
    HRESULT SetProperty(IQXWS_Property* property, NameAtom name) override;

protected:
    // For a class built on the multi-line edit, whose record begins with the multi-line edit's.
    CQXWS_MultiLineEditObject(IQXWS_ServiceContainer* container, WORD typeCode);
    EditLook NewLook() const override { return {.width = 60, .height = 50}; }
    LONG* LimitField() const override;
    DWORD* DisplayOnlyField() const override;
    DWORD EditStyle() const override;
    DWORD EditExStyle() const override;
    // The new window takes the old one's place among its siblings.
    void PlaceNewWindow(HWND made, HWND old, DWORD style) const override;
    void MoveRecord(ControlDefinition& from, ControlDefinition& to) const override;
};
