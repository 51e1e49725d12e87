// The design-time objects of the combo boxes: CQXWS_DropDownListBoxObject and, built on it,
// CQXWS_DropDownPictureListBoxObject, which gives each item a picture. AllowEdit and ShowList
// pick the combo kind (a simple combo box with its list always shown, a drop-down with an edit
// field, or a drop-down list); the other boolean properties are flags that become combo box
// styles. A combo box sizes itself to its edit field, so the window procedure holds the window
// at the size the designer gave it, through the painter's size lock; a selected drop-down is
// framed so that its whole area shows. The property list shows the accelerator as a
// one-character entry, the Text entry only while AllowEdit is on and, for the picture
// variant, the items with their picture indexes as one grid in place of the plain Item entry.
//
// Ownership: as the control object. The combo record is the definition's first extension; its
// item, picture index and picture name blocks are on the painter heap and belong to the
// object's current definition: a copy shares them, a re-created definition takes them over
// (the old record forgets them) and the object frees them when it ends. The AllowEdit and
// Text entries and the holders' entries are those of the last describe call, each held with
// one reference.
#pragma once

#include "platform/qxvm/list_control_records.h"
#include "platform/qxvm/heap_fields.h"
#include "surface/objects/control_object.h"
#include "surface/objects/item_list_object.h"
#include "surface/objects/item_picture_properties.h"

// BindingFlags of a combo box.
enum QXWS_DropDownFlag : DWORD {
    QXWS_BIND_ALLOW_EDIT = 0x20,
    QXWS_BIND_SHOW_LIST = 0x40,
};

// The combo record's painter-heap blocks, which a re-created combo box's new record takes over.
using QXWS_ComboBoxBlocks = QXVM_HeapFields<&ComboBoxDefinitionExtension::Item, &ComboBoxDefinitionExtension::ItemPictureIndex,
                                            &ComboBoxDefinitionExtension::PictureName>;

class CQXWS_DropDownListBoxObject : public CQXWS_ItemListObject<QXWS_ComboBoxBlocks> {
public:
    explicit CQXWS_DropDownListBoxObject(IQXWS_ServiceContainer* container);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    HRESULT DescribeProperties(IQXWS_PropertyList* list, BOOL severalSelected) override;
    // Builds the styles from the flags and the combo kind; the window is made anew only when
    // its styles or border kind changed. The text limit always goes to the window.
    HRESULT ApplyStyle(ControlDefinition* before) override;
    HRESULT ReadDefinition(ControlDefinition* definition) override;
    HRESULT SetProperty(IQXWS_Property* property, NameAtom name) override;

    CQX_IfacePtr<IQXWS_PropertyEntry> AllowEditEntry;
    CQX_IfacePtr<IQXWS_PropertyEntry> TextEntry;
    BOOL SeveralSelected = FALSE;

protected:
    CQXWS_DropDownListBoxObject(IQXWS_ServiceContainer* container, WORD typeCode)
        : CQXWS_ItemListObject(container, typeCode) {}

private:
    HRESULT SetAllowEdit(IQXWS_Property* property);
    // The window takes the painter's remembered size (size lock state 1).
    void HoldRememberedSize();
    LRESULT OnSize(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnSetFont(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnEraseBackground(UINT message, WPARAM wParam, LPARAM lParam);
    void DrawSelectionFrame();
};

class CQXWS_DropDownPictureListBoxObject
    : public CQXWS_PictureItemsObject<CQXWS_DropDownListBoxObject> {
public:
    explicit CQXWS_DropDownPictureListBoxObject(IQXWS_ServiceContainer* container);
};
