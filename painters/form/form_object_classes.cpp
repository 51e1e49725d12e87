/*
 * Makes the design-time object for a rowsheet object kind and routes each property change it hears
 * of into the painter's own copy. PF_CreateFormObjectForKind picks a maker from a table indexed by
 * kind. Afterwards each SetProperty compares the name with the ones its class mirrors, stores the
 * value in the definition, the kind's record or the format entries, and answers S_OK; unmatched
 * names fall through to CQXWS_FormObject. The Take helpers share one contract: true means the name
 * was consumed, so callers chain them with || and stop at the first match.
 */
#include "painters/form/form_object_classes.h"

#include "painters/form/column_edit_styles.h"
#include "painters/form/form_object_records.h"
#include "platform/qxsys/qxsys.h"
#include "surface/objects/visual_object.h"
#include "surface/source_lines.h"

namespace {

// The cast is unchecked: Record must be the type that belongs to the object's kind. An object
// without a definition gives null, as does one whose Extension1 is null.
template <typename Record>
Record* RecordOf(const CQXWS_Object& object) {
    return object.Definition != nullptr ? static_cast<Record*>(object.Definition->Extension1) : nullptr;
}

// Writes the property's colour into the field when the name is the one given.
template <typename Record>
bool TakeColor(CQXWS_Object& object, IQXWS_Property* property, NameAtom name, QXWS_PropertyAtom which,
               COLORREF Record::*field) {
    if (!QXWS_IsProperty(name, which)) return false;
    // With no record the value is dropped, yet the name still counts as taken and does not reach
    // the base.
    if (Record* record = RecordOf<Record>(object)) record->*field = static_cast<COLORREF>(object.GetPropertyLong(property));
    return true;
}

// The text colour, the background colour and the alignment flags of a text, a column or a
// computed field; false for any other name.
bool TakeTextLook(CQXWS_Object& object, IQXWS_Property* property, NameAtom name) {
    if (object.Definition == nullptr) return false;
    if (QXWS_IsProperty(name, QXWS_PropertyAtom::color)) {
        object.Definition->TextColor = static_cast<DWORD>(object.GetPropertyLong(property));
        return true;
    }
    if (QXWS_IsProperty(name, QXWS_PropertyAtom::background_color)) {
        object.Definition->BackColor = static_cast<DWORD>(object.GetPropertyLong(property));
        return true;
    }
    if (!QXWS_IsProperty(name, QXWS_PropertyAtom::Alignment)) return false;
    const LONG alignment = object.GetPropertyLong(property);
    // Both flags are cleared first because they exclude each other: going from 2 to 1 drops the
    // centered flag before the right-aligned one is set. A value other than 1 or 2 leaves neither.
    object.AttributeFlags &= ~(QXWS_ATTR_RIGHT_ALIGNED | QXWS_ATTR_CENTERED);
    if (alignment == 1) object.AttributeFlags |= QXWS_ATTR_RIGHT_ALIGNED;
    if (alignment == 2) object.AttributeFlags |= QXWS_ATTR_CENTERED;
    return true;
}

// The position is the kind, so a new entry must stand at the index its class passes as Kind;
// CQXWS_FormOpenKindObject<8> is at index 8, after the eight built kinds 0 to 7.
constexpr QXWS_ObjectCreator kCreators[] = {
    QXWS_MakeObject<CQXWS_FormPictureObject>,
    QXWS_MakeObject<CQXWS_FormColumnObject>,
    QXWS_MakeObject<CQXWS_FormComputeObject>,
    QXWS_MakeObject<CQXWS_FormOvalObject>,
    QXWS_MakeObject<CQXWS_FormLineObject>,
    QXWS_MakeObject<CQXWS_FormRectangleObject>,
    QXWS_MakeObject<CQXWS_FormRoundRectObject>,
    QXWS_MakeObject<CQXWS_FormStaticTextObject>,
    QXWS_MakeObject<CQXWS_FormOpenKindObject<8>>,
    QXWS_MakeObject<CQXWS_FormOpenKindObject<9>>,
    QXWS_MakeObject<CQXWS_FormOpenKindObject<10>>,
    QXWS_MakeObject<CQXWS_FormOpenKindObject<11>>,
    QXWS_MakeObject<CQXWS_FormOpenKindObject<12>>,
    QXWS_MakeObject<CQXWS_FormOpenKindObject<13>>,
    QXWS_MakeObject<CQXWS_FormOpenKindObject<14>>,
};
// Checks the length only (15 entries for a last kind of 14); swapped entries would still compile.
static_assert(std::size(kCreators) == QXWS_FORM_OBJECT_LAST_KIND + 1);

}  // namespace

// Runs before the base destructor, while the record holding the file name can still be reached.
// Without a heap nothing is freed.
CQXWS_FormPictureObject::~CQXWS_FormPictureObject() {
    if (Heap() == nullptr) return;
    if (auto* picture = RecordOf<FormPictureRecord>(*this)) FreeHeapText(&picture->fileName);
}

HRESULT CQXWS_FormLineObject::SetProperty(IQXWS_Property* property, NameAtom name) {
    if (TakeColor(*this, property, name, QXWS_PropertyAtom::pen_color, &FormLineRecord::penColor)) return S_OK;
    return CQXWS_FormObject::SetProperty(property, name);
}

// The body is visible in this source file only, so the shape classes must be instantiated here,
// which the table of creators does.
template <DWORD Kind>
HRESULT CQXWS_FormShapeObject<Kind>::SetProperty(IQXWS_Property* property, NameAtom name) {
    if (TakeColor(*this, property, name, QXWS_PropertyAtom::pen_color, &FormShapeRecord::penColor) ||
        TakeColor(*this, property, name, QXWS_PropertyAtom::background_color, &FormShapeRecord::fillColor))
        return S_OK;
    return CQXWS_FormObject::SetProperty(property, name);
}

// The format the collection wrote is shown in the object's sample.
static bool TakeFormat(CQXWS_Object& object, PF_FormatEntries& formats, IQXWS_Property* property, NameAtom name) {
    if (!QXWS_IsProperty(name, QXWS_PropertyAtom::Format)) return false;
    char* format = nullptr;
    object.GetPropertyText(property, &format);
    // A missing text is passed on as an empty format. The text is released only after this call,
    // as it belongs to this function.
    PF_TakeFormat(formats, format != nullptr ? format : "");
    if (format != nullptr) QXVM_HeapFree(object.Heap(), format);
    return true;
}

// A column's and a computed field's look and format; every other name goes to the base.
static HRESULT SetFieldProperty(CQXWS_FormObject& object, PF_FormatEntries& formats, IQXWS_Property* property, NameAtom name) {
    // The qualified call bypasses virtual dispatch; a plain object.SetProperty would re-enter the
    // derived override and recurse without end.
    return TakeTextLook(object, property, name) || TakeFormat(object, formats, property, name)
               ? S_OK
               : object.CQXWS_FormObject::SetProperty(property, name);
}

HRESULT CQXWS_FormColumnObject::SetProperty(IQXWS_Property* property, NameAtom name) {
    // Told of every name, before the look and format helpers can consume it.
    PF_ColumnStyleMemberChanged(this, name);
    return SetFieldProperty(*this, Formats, property, name);
}

HRESULT CQXWS_FormComputeObject::SetProperty(IQXWS_Property* property, NameAtom name) {
    return SetFieldProperty(*this, Formats, property, name);
}

HRESULT CQXWS_FormStaticTextObject::SetProperty(IQXWS_Property* property, NameAtom name) {
    // The text branch below writes through Definition, so an object without one leaves everything
    // to the base.
    if (Definition == nullptr) return CQXWS_FormObject::SetProperty(property, name);
    if (TakeTextLook(*this, property, name)) return S_OK;
    if (QXWS_IsProperty(name, QXWS_PropertyAtom::Text)) {
        GetPropertyText(property, &Definition->Text);
        // An empty text is released instead of being kept as an allocation; the style bar call
        // below turns a null pointer back into "".
        if (Definition->Text != nullptr && Definition->Text[0] == '\0') FreeHeapText(&Definition->Text);
        CQXWS_ControlPainter* painter = Painter();
        if (painter != nullptr && QXSYS_IsStyleBarTextOn(painter->Context, painter->Window()))
            QXSYS_SetStyleBarText(painter->Context, painter->Window(), Definition->Text != nullptr ? Definition->Text : "", TRUE);
        return S_OK;
    }
    return CQXWS_FormObject::SetProperty(property, name);
}

HRESULT PF_CreateFormObjectForKind(LONG kind, IQXWS_ServiceContainer* site, CQXWS_FormObject** out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    // Success does not imply an object: kind -1 or 15 gives S_OK with *out null, so callers must
    // test the pointer too.
    if (kind < 0 || kind > LONG(QXWS_FORM_OBJECT_LAST_KIND)) return S_OK;
    CQXWS_Object* made = nullptr;
    const HRESULT result = kCreators[kind](site, &made);
    *out = static_cast<CQXWS_FormObject*>(made);
    return result;
}
