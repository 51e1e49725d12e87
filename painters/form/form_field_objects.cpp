// The property-list overrides of a form's rowsheet fields, the column and the computed field:
// each hands its own entries to the form painter's column properties after the base has
// described, applied or edited.
#include "painters/form/column_edit_styles.h"
#include "painters/form/column_properties.h"
#include "painters/form/form_property_entries.h"
#include "painters/form/form_object_classes.h"

// Gives both field classes one implementation: the template calls CQXWS_FormObject first, then
// passes the object, as its concrete class from AsField(), to the PF_ functions that add the
// field's part. The base's result is what the caller receives; the field functions report nothing
// back. GetFormatKind instead asks PF_DescribeFormatKind, giving it the holding rowsheet and the
// field's name.
template <DWORD Kind, class Field>
HRESULT CQXWS_FormFieldObject<Kind, Field>::DescribeProperties(IQXWS_PropertyList* list, BOOL severalSelected) {
    const HRESULT result = CQXWS_FormObject::DescribeProperties(list, severalSelected);
    PF_DescribeFieldProperties(AsField(), list, severalSelected);
    return result;
}

template <DWORD Kind, class Field>
HRESULT CQXWS_FormFieldObject<Kind, Field>::ApplyProperty(IQXWS_PropertyList* list, IQXWS_PropertyEntry* entry,
                                                          BOOL severalSelected) {
    const HRESULT result = CQXWS_FormObject::ApplyProperty(list, entry, severalSelected);
    PF_ApplyFieldProperty(AsField(), list, entry, severalSelected);
    return result;
}

template <DWORD Kind, class Field>
HRESULT CQXWS_FormFieldObject<Kind, Field>::EditProperty(IQXWS_PropertyList* list, IQXWS_PropertyEntry* entry,
                                                         BOOL severalSelected, LONG kind, PropertyEditRequest* request) {
    const HRESULT result = CQXWS_FormObject::EditProperty(list, entry, severalSelected, kind, request);
    PF_EditFieldProperty(AsField(), entry);
    return result;
}

template <DWORD Kind, class Field>
DWORD CQXWS_FormFieldObject<Kind, Field>::GetFormatKind() const {
    return PF_DescribeFormatKind(PF_HoldingRowsheet(this), this->Name(), Field::kRealIsNumber);
}

// The template's bodies stand in this source file, so other sources link against the
// instantiations named here; a further field class needs its own line.
template class CQXWS_FormFieldObject<QXWS_FORM_OBJECT_COLUMN, CQXWS_FormColumnObject>;
template class CQXWS_FormFieldObject<QXWS_FORM_OBJECT_COMPUTED, CQXWS_FormComputeObject>;

// The body runs before the members are destroyed, so EditInfo is still whole when its contents are
// freed.
CQXWS_FormColumnObject::~CQXWS_FormColumnObject() { PF_UtilFreeColumnEditInfo(&EditInfo); }

void CQXWS_FormColumnObject::ApplyEditStyle(DWORD flags) { PF_ApplyColumnEditFlags(this, flags); }
