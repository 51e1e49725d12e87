// CQXWS_TreeViewObject: the design-time object of a tree view. Its six style properties are bits
// of the definition's Style; its pictures and options are fields of the tree view record. The
// live window is made anew only when its styles change (the border kind counts); the record's
// fields reach the run-time with the definition. At design time the tree shows no items.
//
// Ownership: as the control object. The tree view record is the definition's first extension;
// its picture name blocks are on the painter heap and belong to the current definition: a copy
// shares them, a rebuilt definition takes them over and the object frees them when it ends.
// The Accelerator entry is held from the last describe call.
#pragma once

#include "platform/qxvm/list_control_records.h"
#include "surface/objects/control_object.h"

class CQXWS_TreeViewObject : public CQXWS_ControlObject {
public:
    explicit CQXWS_TreeViewObject(IQXWS_ServiceContainer* container);
    // Frees the record's picture name blocks, which no copy of the definition outlives.
    ~CQXWS_TreeViewObject() override;

    HRESULT DescribeProperties(IQXWS_PropertyList* list, BOOL severalSelected) override;
    HRESULT ApplyProperty(IQXWS_PropertyList* list, IQXWS_PropertyEntry* entry, BOOL severalSelected) override;
    // Builds the style from the six tree bits and remakes the window only when the styles differ
    // from the copy's; a disabled tree is made enabled and disabled once shown.
    HRESULT ApplyStyle(ControlDefinition* before) override;
    HRESULT ReadDefinition(ControlDefinition* definition) override;
    HRESULT PushInitialValues() override;
    HRESULT SetProperty(IQXWS_Property* property, NameAtom name) override;


private:
    TreeViewDefinitionExtension* TreeRecord() const;
};
