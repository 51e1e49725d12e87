// The column's and the computed field's property-list overrides: each hands its own entries to
// the form painter's column properties after the base has described, applied or edited.
#include "painters/form/column_edit_styles.h"
#include "painters/form/column_properties.h"
#include "painters/form/form_property_entries.h"
#include "painters/form/form_object_classes.h"

CQXWS_FormColumnObject::~CQXWS_FormColumnObject() { PF_UtilFreeColumnEditInfo(&EditInfo); }

void CQXWS_FormColumnObject::ApplyEditStyle(DWORD flags) { PF_ApplyColumnEditFlags(this, flags); }

HRESULT CQXWS_FormColumnObject::DescribeProperties(IQXWS_PropertyList* list, BOOL severalSelected) {
    const HRESULT result = CQXWS_FormObject::DescribeProperties(list, severalSelected);
    PF_DescribeColumnProperties(this, list, severalSelected);
    return result;
}

HRESULT CQXWS_FormColumnObject::ApplyProperty(IQXWS_PropertyList* list, IQXWS_PropertyEntry* entry, BOOL severalSelected) {
    const HRESULT result = CQXWS_FormObject::ApplyProperty(list, entry, severalSelected);
    PF_ApplyColumnProperty(this, list, entry, severalSelected);
    return result;
}

HRESULT CQXWS_FormColumnObject::EditProperty(IQXWS_PropertyList* list, IQXWS_PropertyEntry* entry, BOOL severalSelected,
                                             LONG kind, PropertyEditRequest* request) {
    const HRESULT result = CQXWS_FormObject::EditProperty(list, entry, severalSelected, kind, request);
    PF_EditColumnProperty(this, entry);
    return result;
}

DWORD CQXWS_FormColumnObject::GetFormatKind() const { return PF_DescribeFormatKind(PF_HoldingRowsheet(this), Name(), true); }

HRESULT CQXWS_FormComputeObject::DescribeProperties(IQXWS_PropertyList* list, BOOL severalSelected) {
    const HRESULT result = CQXWS_FormObject::DescribeProperties(list, severalSelected);
    PF_DescribeComputeProperties(this, list, severalSelected);
    return result;
}

HRESULT CQXWS_FormComputeObject::ApplyProperty(IQXWS_PropertyList* list, IQXWS_PropertyEntry* entry, BOOL severalSelected) {
    const HRESULT result = CQXWS_FormObject::ApplyProperty(list, entry, severalSelected);
    PF_ApplyComputeProperty(this, entry);
    return result;
}

HRESULT CQXWS_FormComputeObject::EditProperty(IQXWS_PropertyList* list, IQXWS_PropertyEntry* entry, BOOL severalSelected,
                                              LONG kind, PropertyEditRequest* request) {
    const HRESULT result = CQXWS_FormObject::EditProperty(list, entry, severalSelected, kind, request);
    PF_EditComputeProperty(this, entry);
    return result;
}

DWORD CQXWS_FormComputeObject::GetFormatKind() const { return PF_DescribeFormatKind(PF_HoldingRowsheet(this), Name(), false); }
