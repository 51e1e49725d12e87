// CQXWS_ListViewObject: the design-time object of a list view. Its view and style properties
// are bits of the definition's Style; its items, pictures and options are fields of the list
// view record, whose extended list-view styles change the live window in place. Every other
// change makes the live window anew (created enabled, and disabled once shown when the control
// is disabled), filled with the items and their pictures. The property list shows the
// accelerator as a one-character entry and the items with their picture indexes as a grid,
// beside the plain Item entry. Notifications asking for an item's text or telling of a deleted
// item go to the run-time's list view handlers before the control object sees them.
//
// Ownership: as the control object. The list view record is the definition's first extension;
// its item, picture index and picture name blocks are on the painter heap and belong to the
// current definition: a copy shares them, a rebuilt definition takes them over and the object
// frees them when it ends. The holders' entries are those of the last describe call.
#pragma once

#include "platform/qxvm/list_control_records.h"
#include "surface/objects/control_object.h"
#include "surface/objects/property_entry_holder.h"

class CQXWS_ListViewObject : public CQXWS_ControlObject {
public:
    explicit CQXWS_ListViewObject(IQXWS_ServiceContainer* container);
    // Frees the record's blocks, which no copy of the definition outlives.
    ~CQXWS_ListViewObject() override;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    HRESULT DescribeProperties(IQXWS_PropertyList* list, BOOL severalSelected) override;
    HRESULT ApplyProperty(IQXWS_PropertyList* list, IQXWS_PropertyEntry* entry, BOOL severalSelected) override;
    // Builds the style from the kept list-view bits and always makes the live window anew.
    HRESULT ApplyStyle(ControlDefinition* before) override;
    HRESULT ReadDefinition(ControlDefinition* definition) override;
    HRESULT PushInitialValues() override;
    HRESULT SetProperty(IQXWS_Property* property, NameAtom name) override;

    // The record's extended styles become (old & ~mask) | bits; a live window takes them at
    // once and is drawn again.
    void SetExtendedStyle(DWORD bits, DWORD mask);

    PropertyEntryHolder ItemsEntry;

private:
    ListViewDefinitionExtension* ViewRecord() const;
    void RefreshItemsGrid();
    bool SetListProperty(IQXWS_Property* property, NameAtom name);
    bool SetRecordProperty(IQXWS_Property* property, NameAtom name);
};
