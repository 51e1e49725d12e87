// CQXWS_EditMaskObject: the design-time object of a masked edit, a multi-line edit whose record
// also holds the mask: its data type, the mask text, the spin options and range, the display
// data and the code table switch. The property list hides the multi-line edit's entries that
// a masked edit has no use for, offers the masks that fit the data type as the Mask entry's
// choices and shows the spin range MinMax as two entries, Min and Max; editing either writes
// MinMax again. The run-time builds the masked edit from the record, so every change makes the
// live window anew.
//
// Ownership: as the multi-line edit. The record's Mask, DisplayData and MinMax texts are the
// object's own copies on the painter heap; a copy of the definition shares them, a re-created
// window's record takes them over and the object frees them when it ends. The Mask entry's
// choice list and the Min and Max entries are those of the last describe call, each held with
// one reference.
#pragma once

#include "platform/qxvm/button_edit_records.h"
#include "surface/objects/edit_objects.h"

class CQXWS_EditMaskObject : public CQXWS_MultiLineEditObject {
public:
    explicit CQXWS_EditMaskObject(IQXWS_ServiceContainer* container);
    ~CQXWS_EditMaskObject() override;

    HRESULT DescribeProperties(IQXWS_PropertyList* list, BOOL severalSelected) override;
    HRESULT ApplyProperty(IQXWS_PropertyList* list, IQXWS_PropertyEntry* entry, BOOL severalSelected) override;
    HRESULT ReadDefinition(ControlDefinition* definition) override;
    HRESULT SetProperty(IQXWS_Property* property, NameAtom name) override;

    // Min gets the part of MinMax before its first "~" and Max the part after it; a MinMax
    // without "~" fills Min only.
    void ShowMinMax();
    // The Mask entry's choices become the masks of the data type (none for an unknown type).
    void ShowMaskChoices();

    CQX_IfacePtr<IQXWS_PropertyEntryEdit> MaskEntryEdit;
    CQX_IfacePtr<IQXWS_PropertyEntry> MinEntry;
    CQX_IfacePtr<IQXWS_PropertyEntry> MaxEntry;

protected:
    EditLook NewLook() const override { return {.width = 50, .height = 14}; }
    DWORD EditExStyle() const override { return 0; }
    bool NeedsNewWindow(const ControlDefinition*, DWORD, DWORD) const override { return true; }
    // On top of its siblings, its scroll bars at position 0 of the range 0 to 1.
    void PlaceNewWindow(HWND made, HWND old, DWORD style) const override;
    void MoveRecord(ControlDefinition& from, ControlDefinition& to) const override;

private:
    EditMaskDefinitionExtension* MaskRecord() const;
};
