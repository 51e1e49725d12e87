// The design-time classes of a form's rowsheet objects, one per object kind, and the factory
// that makes the class of a kind. Each class is a CQXWS_FormObject; the text, line and shape
// classes keep the painter-side copies of their colours, alignment and text in step with the
// property changes they hear of (the rowsheet itself is written by the property collection).
// Kinds 8 to 14 stand for no object the engine builds: their classes behave as the base.
//
// Ownership: as CQXWS_FormObject.
#pragma once

#include "painters/form/display_format_entries.h"
#include "platform/qxrsp/edit_style_info.h"
#include "surface/objects/form_object.h"
#include "surface/objects/object_creators.h"

// A form object of one kind; QXWS_MakeObject of its class makes it on the painter's site.
template <DWORD Kind>
class CQXWS_FormKindObject : public CQXWS_FormObject {
public:
    explicit CQXWS_FormKindObject(IQXWS_ServiceContainer* container) : CQXWS_FormObject(container) { FormObjectKind = Kind; }
};

class CQXWS_FormPictureObject final : public CQXWS_FormKindObject<QXWS_FORM_OBJECT_PICTURE> {
public:
    using CQXWS_FormKindObject::CQXWS_FormKindObject;
    // Frees the file name of the picture record (the base frees the record).
    ~CQXWS_FormPictureObject() override;
};

// A field of a form's rowsheet (a column or a computed field, the Field class): after the base has
// described, applied or edited, it hands its own entries to the form painter's column properties
// (painters/form/column_properties.h, one overload per field class). Its operations are made once
// for the two field classes, in painters/form/form_field_objects.cpp.
template <DWORD Kind, class Field>
class CQXWS_FormFieldObject : public CQXWS_FormKindObject<Kind> {
public:
    using CQXWS_FormKindObject<Kind>::CQXWS_FormKindObject;
    HRESULT DescribeProperties(IQXWS_PropertyList* list, BOOL severalSelected) override;
    HRESULT ApplyProperty(IQXWS_PropertyList* list, IQXWS_PropertyEntry* entry, BOOL severalSelected) override;
    HRESULT EditProperty(IQXWS_PropertyList* list, IQXWS_PropertyEntry* entry, BOOL severalSelected, LONG kind,
                         PropertyEditRequest* request) override;
    // The kind of the field's data, from its rowsheet type (whether "real" is a number: Field says).
    DWORD GetFormatKind() const;

    PF_FormatEntries Formats;

private:
    Field* AsField() { return static_cast<Field*>(this); }
};

// A column adds its own entries to the property list (painters/form/column_properties.h): the
// validation rule and message, the named style and the edit style with the entries of its
// style (painters/form/column_edit_styles.h), and the display format with its sample. "color",
// "background.color" and "Alignment" go to the definition as for a text.
//
// Ownership: the edit-style context with its allocation group; one reference on each entry of
// the property list that described the column last.
class CQXWS_FormColumnObject final : public CQXWS_FormFieldObject<QXWS_FORM_OBJECT_COLUMN, CQXWS_FormColumnObject> {
public:
    static constexpr bool kRealIsNumber = true;

    using CQXWS_FormFieldObject::CQXWS_FormFieldObject;
    ~CQXWS_FormColumnObject() override;
    HRESULT SetProperty(IQXWS_Property* property, NameAtom name) override;

    // Writes the block into the column, marks the form modified, takes the collection of the
    // style the flags word chooses and has the property list describe the column again.
    void ApplyEditStyle(DWORD flags);

    CQX_IfacePtr<IQXWS_PropertyEntry> ValidationEntry;
    CQX_IfacePtr<IQXWS_PropertyEntry> ValidationMessageEntry;
    CQX_IfacePtr<IQXWS_PropertyEntry> StyleNameEntry;
    CQX_IfacePtr<IQXWS_PropertyEntry> StyleTypeEntry;
    ColumnEditInfo* EditInfo = nullptr;
    CQX_IfacePtr<IQXWS_PropertyEntry> CheckBoxTextEntry;
    CQX_IfacePtr<IQXWS_PropertyEntry> CheckBoxOnEntry;
    CQX_IfacePtr<IQXWS_PropertyEntry> CheckBoxOffEntry;
    CQX_IfacePtr<IQXWS_PropertyEntry> CheckBoxOtherEntry;
    CQX_IfacePtr<IQXWS_PropertyEntry> ThreeStatesEntry;
    CQX_IfacePtr<IQXWS_PropertyEntry> EditCodeTableEntry;
    CQX_IfacePtr<IQXWS_PropertyEntry> EditValidateCodeEntry;
    CQX_IfacePtr<IQXWS_PropertyEntry> ValuesEntry;
    CQX_IfacePtr<IQXWS_PropertyEntry> DdrsAllowEditEntry;
    CQX_IfacePtr<IQXWS_PropertyEntry> DdrsAutoHScrollEntry;
    CQX_IfacePtr<IQXWS_PropertyEntry> DdrsLimitEntry;
    CQX_IfacePtr<IQXWS_PropertyEntry> DdrsCaseEntry;
    CQX_IfacePtr<IQXWS_PropertyEntry> DdrsNameEntry;
    CQX_IfacePtr<IQXWS_PropertyEntry> DdrsDisplayColumnEntry;
    CQX_IfacePtr<IQXWS_PropertyEntry> DdrsDataColumnEntry;
    CQX_IfacePtr<IQXWS_PropertyEntry> MaskCodeTableEntry;
    CQX_IfacePtr<IQXWS_PropertyEntry> MaskReadOnlyEntry;
    CQX_IfacePtr<IQXWS_PropertyEntry> MaskSpinRangeEntry;
    CQX_IfacePtr<IQXWS_PropertyEntry> MaskSpinIncrementEntry;
    CQX_IfacePtr<IQXWS_PropertyEntry> MaskSpinEntry;
    CQX_IfacePtr<IQXWS_PropertyEntry> MaskEntry;
    CQX_IfacePtr<IQXWS_PropertyEntry> SpinMinEntry;
    CQX_IfacePtr<IQXWS_PropertyEntry> SpinMaxEntry;
    bool MaskJustChosen = false;         // the next rebuild switches spinning off
    bool ThreeStatesRemembered = false;  // the last change of 3 States was to "yes"
};

// A computed field adds the display format with its sample and applies and edits its
// expression; "color", "background.color" and "Alignment" as for a text.
class CQXWS_FormComputeObject final : public CQXWS_FormFieldObject<QXWS_FORM_OBJECT_COMPUTED, CQXWS_FormComputeObject> {
public:
    static constexpr bool kRealIsNumber = false;

    using CQXWS_FormFieldObject::CQXWS_FormFieldObject;
    HRESULT SetProperty(IQXWS_Property* property, NameAtom name) override;
};

class CQXWS_FormLineObject final : public CQXWS_FormKindObject<QXWS_FORM_OBJECT_LINE> {
public:
    using CQXWS_FormKindObject::CQXWS_FormKindObject;
    // "pen.color" goes to the line record; every other name to the base.
    HRESULT SetProperty(IQXWS_Property* property, NameAtom name) override;
};

// The oval, rectangle and round rectangle: "pen.color" and "background.color" go to the shape
// record (pen and fill colour).
template <DWORD Kind>
class CQXWS_FormShapeObject : public CQXWS_FormKindObject<Kind> {
public:
    using CQXWS_FormKindObject<Kind>::CQXWS_FormKindObject;
    HRESULT SetProperty(IQXWS_Property* property, NameAtom name) override;
};

class CQXWS_FormOvalObject final : public CQXWS_FormShapeObject<QXWS_FORM_OBJECT_OVAL> {
public:
    using CQXWS_FormShapeObject::CQXWS_FormShapeObject;
};

class CQXWS_FormRectangleObject final : public CQXWS_FormShapeObject<QXWS_FORM_OBJECT_RECTANGLE> {
public:
    using CQXWS_FormShapeObject::CQXWS_FormShapeObject;
};

class CQXWS_FormRoundRectObject final : public CQXWS_FormShapeObject<QXWS_FORM_OBJECT_ROUNDRECT> {
public:
    using CQXWS_FormShapeObject::CQXWS_FormShapeObject;
};

// "color", "background.color", "Alignment" and "Text" go to the definition and the alignment
// flags (the style bar's text box shows a new Text).
class CQXWS_FormStaticTextObject final : public CQXWS_FormKindObject<QXWS_FORM_OBJECT_TEXT> {
public:
    using CQXWS_FormKindObject::CQXWS_FormKindObject;
    HRESULT SetProperty(IQXWS_Property* property, NameAtom name) override;
};

// Kinds 8 to 14.
template <DWORD Kind>
class CQXWS_FormOpenKindObject final : public CQXWS_FormKindObject<Kind> {
public:
    using CQXWS_FormKindObject<Kind>::CQXWS_FormKindObject;
};

// The object of the kind (0 to 14) with one reference; any other kind answers 0 and no object.
HRESULT PF_CreateFormObjectForKind(LONG kind, IQXWS_ServiceContainer* site, CQXWS_FormObject** out);
