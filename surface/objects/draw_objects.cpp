/*
 * Edits the pen, fill and corner values of lines, ovals, rectangles and round rectangles, which
 * live in the record behind the definition's Extension1. SetProperty finds a name in a table,
 * converts the value and copies it into the record at the row's offset; ApplyStyle compares the
 * record with an earlier copy and repaints when they differ. The type code set by the constructor
 * gives the record size, and that size decides which rows apply, so one base class serves all four
 * shapes. PushInitialValues sends the starting look through the same properties.
 */
#include "surface/objects/draw_objects.h"

#include "framework/controls/controls_painter.h"
#include "platform/host/context_record.h"
#include "platform/qxvm/control_drawing.h"
#include "platform/qxvm/display_units.h"
#include "platform/qxvm/type_codes.h"
#include "platform/win32/system_metrics.h"
#include "surface/objects/control_style_steps.h"

#include <cstddef>
#include <cstring>

namespace {

using Atom = QXWS_PropertyAtom;

// How a pen or fill property's value is read: a size in units turned into pixels, an
// enumerated value sign-extended, or a colour.
enum class PenValue { Units, Enumerated, Colour };
// What follows storing the value: nothing, the style bar's colours refreshed, or the draw
// object's LineStyle rule and the visual object.
enum class PenAfter { Done, RefreshColours, DrawRule };

// One row says where a property's field lies, how its value is read and what follows, so
// SetProperty needs no branch for each name.
struct PenProperty {
    Atom name;
    size_t offset;      // of the 32-bit field in the pen and fill record
    PenValue value;
    int conversion;     // units to pixels for PenValue::Units
    size_t recordSize;  // the smallest record that holds the field
    PenAfter after;
};

// The longer records have to begin with the layout of the shorter ones, because offsets taken from
// the line record are used on all three. A 20-byte record thus accepts the line and fill rows but
// not the corner rows, which need 28.
constexpr size_t kLineRecord = sizeof(LineDefinitionExtension);
constexpr size_t kShapeRecord = sizeof(ShapeDefinitionExtension);
constexpr size_t kRoundRecord = sizeof(RoundRectangleDefinitionExtension);
static_assert(kLineRecord == 12 && kShapeRecord == 20 && kRoundRecord == 28);

// In the order the names are tried.
constexpr PenProperty kPenProperties[] = {
    {Atom::LineThickness, offsetof(LineDefinitionExtension, LineThickness), PenValue::Units, QXVM_UNITS_TO_PIXELS_Y,
     kLineRecord, PenAfter::Done},
    {Atom::LineStyle, offsetof(LineDefinitionExtension, LineStyle), PenValue::Enumerated, 0, kLineRecord,
     PenAfter::DrawRule},
    {Atom::LineColor, offsetof(LineDefinitionExtension, LineColor), PenValue::Colour, 0, kLineRecord,
     PenAfter::RefreshColours},
    {Atom::FillColor, offsetof(ShapeDefinitionExtension, FillColor), PenValue::Colour, 0, kShapeRecord,
     PenAfter::RefreshColours},
    {Atom::FillPattern, offsetof(ShapeDefinitionExtension, FillPattern), PenValue::Enumerated, 0, kShapeRecord,
     PenAfter::Done},
    {Atom::CornerHeight, offsetof(RoundRectangleDefinitionExtension, CornerHeight), PenValue::Units,
     QXVM_UNITS_TO_PIXELS_Y, kRoundRecord, PenAfter::Done},
    {Atom::CornerWidth, offsetof(RoundRectangleDefinitionExtension, CornerWidth), PenValue::Units,
     QXVM_UNITS_TO_PIXELS_X, kRoundRecord, PenAfter::Done},
};

// Gives null for a name outside the table and also for a field the record is too short to hold.
// The size test is what keeps SetProperty from writing past the end of a line's record when it is
// told of FillColor.
const PenProperty* FindPenProperty(NameAtom name, size_t recordSize) {
    for (const PenProperty& entry : kPenProperties)
        if (entry.recordSize <= recordSize && QXWS_IsProperty(name, entry.name)) return &entry;
    return nullptr;
}

SHORT PixelsAsUnits(LONG pixels, int conversion) { return SHORT(QXVM_PixelsToUnits(pixels, conversion)); }

}  // namespace

// RecordSize depends on TypeCode, so the code has to be set before any property is looked up or
// any style compared.
CQXWS_DrawObject::CQXWS_DrawObject(IQXWS_ServiceContainer* container, WORD typeCode) : CQXWS_VisualObject(container) {
    TypeCode = typeCode;
}

size_t CQXWS_DrawObject::RecordSize() const { return qxvm::DefinitionExtensionSizes(TypeCode).first; }

// There is no window to destroy here; the area the shape covers is repainted with its background
// erased.
HRESULT CQXWS_DrawObject::DestroyControlWindow() {
    Invalidate({.erase = true});
    return S_OK;
}

// The flags are assigned, not added to, so each reading starts afresh from the draw object set
// before the base class continues.
HRESULT CQXWS_DrawObject::ReadDefinition(ControlDefinition* definition) {
    AttributeFlags = QXWS_DRAW_OBJECT_FLAGS;
    return CQXWS_VisualObject::ReadDefinition(definition);
}

HRESULT CQXWS_DrawObject::ApplyStyle(ControlDefinition* before) {
    // Without both records there is nothing to compare, and that counts as success. Both must be
    // at least RecordSize bytes long.
    if (Definition == nullptr || before == nullptr || Definition->Extension1 == nullptr || before->Extension1 == nullptr)
        return S_OK;
    // Every field is a 32-bit value with no padding between, so comparing the bytes compares the
    // fields.
    if (std::memcmp(Definition->Extension1, before->Extension1, RecordSize()) != 0) Invalidate({.erase = true});
    return S_OK;
}

HRESULT CQXWS_DrawObject::SetProperty(IQXWS_Property* property, NameAtom name) {
    // Without a record the lookup is skipped, and the name goes on to the base class like any name
    // outside the table.
    const PenProperty* pen = Definition != nullptr && Definition->Extension1 != nullptr
                                 ? FindPenProperty(name, RecordSize())
                                 : nullptr;
    if (pen != nullptr) {
        LONG value = 0;
        switch (pen->value) {
        // The conversion code sets the direction, so despite its name the function turns units
        // into pixels here; the record holds pixels.
        case PenValue::Units: value = QXVM_PixelsToUnits(GetPropertyShort(property), pen->conversion); break;
        // The cast to SHORT widens with its sign: 0xFFFF is stored as -1, not as 65535.
        case PenValue::Enumerated: value = SHORT(GetPropertyEnum(property)); break;
        case PenValue::Colour: value = GetPropertyLong(property); break;
        }
        HRESULT result = ChangeStyleProperty([&](ControlDefinition& record) {
            std::memcpy(static_cast<BYTE*>(record.Extension1) + pen->offset, &value, sizeof value);
        });
        if (FAILED(result)) return result;
        // Marked only after the change succeeded, so a failed change asks for no refresh.
        if (pen->after == PenAfter::RefreshColours && Painter() != nullptr)
            Painter()->StyleBarRefresh |= QXWS_STYLE_BAR_COLOURS;
        // Of the table's properties only LineStyle goes on, to the thickness rule below and then
        // to the base class; the others are finished here.
        if (pen->after != PenAfter::DrawRule) return S_OK;
    }
    // A dashed or dotted pen is drawn one pixel wide; the change goes through the property so
    // that the list shows it and it comes back here as LineThickness.
    if (QXWS_IsProperty(name, Atom::LineStyle) && SHORT(GetPropertyEnum(property)) != 0)
        SetIntegerProperty(QXWS_Atom(Atom::LineThickness), PixelsAsUnits(1, QXVM_PIXELS_TO_UNITS_Y));
    return CQXWS_VisualObject::SetProperty(property, name);
}

// The base class pushes its values first, so those set below are the ones that last. Its result is
// returned; the results of the steps here are not looked at.
HRESULT CQXWS_DrawObject::PushInitialValues() {
    HRESULT result = CQXWS_VisualObject::PushInitialValues();
    const bool line = TypeCode == QXVM_CLASS_LINE;
    const size_t recordSize = RecordSize();
    // Twice the size of a title bar button: with an SM_CXSIZE of 36 that is 72 pixels, converted
    // to units. A line takes it as its end point, the other shapes as width and height.
    SetIntegerProperty(QXWS_Atom(line ? Atom::EndX : Atom::Width),
                       PixelsAsUnits(2 * GetSystemMetrics(SM_CXSIZE), QXVM_PIXELS_TO_UNITS_X));
    SetIntegerProperty(QXWS_Atom(line ? Atom::EndY : Atom::Height),
                       PixelsAsUnits(2 * GetSystemMetrics(SM_CYSIZE), QXVM_PIXELS_TO_UNITS_Y));
    const CQXWS_ControlPainter* painter = Painter();
    // Only the longest record has corner fields, and their sizes come from the context's average
    // character, so both are required.
    if (recordSize >= kRoundRecord && painter != nullptr && painter->Context != nullptr) {
        const ContextRecord& context = *painter->Context;
        // Multiplying before dividing keeps the precision: a character width of 7 gives 21 / 2 =
        // 10 pixels, while 3 / 2 taken first would give 7. In the same way a height of 16 gives 80
        // / 8 = 10.
        SetIntegerProperty(QXWS_Atom(Atom::CornerWidth),
                           PixelsAsUnits((3 * context.AverageCharWidth) / 2, QXVM_PIXELS_TO_UNITS_X));
        SetIntegerProperty(QXWS_Atom(Atom::CornerHeight),
                           PixelsAsUnits((5 * context.AverageCharHeight) / 8, QXVM_PIXELS_TO_UNITS_Y));
    }
    // Sent in units because SetProperty converts the property's value back into pixels for the
    // record.
    SetIntegerProperty(QXWS_Atom(Atom::LineThickness), PixelsAsUnits(1, QXVM_PIXELS_TO_UNITS_Y));
    if (painter != nullptr) {
        // The pen takes the kept text colour and the fill the kept background colour; a line's
        // 12-byte record has no fill, so it gets only the first.
        SetLongProperty(QXWS_Atom(Atom::LineColor), LONG(QXWS_KeptTextColor(painter, QXWS_ColorKind::Shape)));
        if (recordSize >= kShapeRecord)
            SetLongProperty(QXWS_Atom(Atom::FillColor), LONG(QXWS_KeptBackColor(painter, QXWS_ColorKind::Shape)));
    }
    return result;
}

// The four constructors differ only in the type code they pass on; the record size and the
// accepted properties follow from it.
CQXWS_LineObject::CQXWS_LineObject(IQXWS_ServiceContainer* container)
    : CQXWS_DrawObject(container, QXVM_CLASS_LINE) {}
CQXWS_OvalObject::CQXWS_OvalObject(IQXWS_ServiceContainer* container)
    : CQXWS_DrawObject(container, QXVM_CLASS_OVAL) {}
CQXWS_RectangleObject::CQXWS_RectangleObject(IQXWS_ServiceContainer* container)
    : CQXWS_DrawObject(container, QXVM_CLASS_RECTANGLE) {}
CQXWS_RoundRectangleObject::CQXWS_RoundRectangleObject(IQXWS_ServiceContainer* container)
    : CQXWS_DrawObject(container, QXVM_CLASS_ROUNDRECTANGLE) {}
