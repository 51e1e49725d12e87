/*
 * Handles property changes, destruction and move groups for objects that stand inside a rowsheet
 * and have no window of their own. SetProperty writes tab order, font and geometry straight into
 * the definition and passes names it does not know to the root class. The rowsheet is reached
 * through the parent's definition, whose window takes the destroy command. BeginMoveSize and
 * EndMoveSize bracket a move or resize and hold one undo group open between them.
 */
#include "surface/objects/form_object.h"

#include "framework/module/multibyte_strings.h"
#include "platform/qxrse/qxrse.h"
#include "platform/qxvm/display_units.h"
#include "resources/string_ids.h"
#include "surface/objects/visual_object.h"
#include "surface/surface_pending.h"

#include <cstring>

namespace {

constexpr char kDestroyCommand[] = "destroy ";
constexpr UINT kStyleBarAutoSize = 0x10;

// The geometry properties of a form object: their three names, the definition's field and the
// conversion of the property's units to pixels.
struct FormGeometryRow {
    // Three names share one field, since an object may be described by place and size, by begin
    // and end or by two points. The converted value is stored as given: EndX goes into Width
    // without BeginX being subtracted.
    QXWS_PropertyAtom names[3];
    LONG ControlDefinition::*field;
    int conversion;
};
constexpr FormGeometryRow kFormGeometry[] = {
    {{QXWS_PropertyAtom::XPosition, QXWS_PropertyAtom::BeginX, QXWS_PropertyAtom::X1}, &ControlDefinition::X,
     QXVM_UNITS_TO_PIXELS_X},
    {{QXWS_PropertyAtom::Y, QXWS_PropertyAtom::BeginY, QXWS_PropertyAtom::Y1}, &ControlDefinition::Y,
     QXVM_UNITS_TO_PIXELS_Y},
    {{QXWS_PropertyAtom::Width, QXWS_PropertyAtom::EndX, QXWS_PropertyAtom::X2}, &ControlDefinition::Width,
     QXVM_UNITS_TO_PIXELS_X},
    {{QXWS_PropertyAtom::Height, QXWS_PropertyAtom::EndY, QXWS_PropertyAtom::Y2}, &ControlDefinition::Height,
     QXVM_UNITS_TO_PIXELS_Y},
};

// The font fields, written from the property's value.
struct FormFontRow {
    QXWS_PropertyAtom name;
    void (*write)(LOGFONTA& font, LONG value);
};
// Pitch and family share one byte, so each of their writers replaces its own bits and keeps the
// other's. Starting from 0, pitch 2 gives 0x02, and family 2 then gives (0x02 & 0x0F) | 0x20 =
// 0x22.
constexpr FormFontRow kFormFont[] = {
    {QXWS_PropertyAtom::font_height, [](LOGFONTA& f, LONG v) { f.lfHeight = v; }},
    {QXWS_PropertyAtom::font_weight, [](LOGFONTA& f, LONG v) { f.lfWeight = v; }},
    {QXWS_PropertyAtom::font_charset, [](LOGFONTA& f, LONG v) { f.lfCharSet = LOBYTE(v); }},
    {QXWS_PropertyAtom::font_pitch,
     [](LOGFONTA& f, LONG v) { f.lfPitchAndFamily = static_cast<BYTE>((f.lfPitchAndFamily & 0xFC) | (v & 0x03)); }},
    {QXWS_PropertyAtom::font_family,
     [](LOGFONTA& f, LONG v) { f.lfPitchAndFamily = static_cast<BYTE>((f.lfPitchAndFamily & 0x0F) | ((v << 4) & 0xF0)); }},
    {QXWS_PropertyAtom::font_italic, [](LOGFONTA& f, LONG v) { f.lfItalic = LOBYTE(v); }},
    {QXWS_PropertyAtom::font_underline, [](LOGFONTA& f, LONG v) { f.lfUnderline = LOBYTE(v); }},
    {QXWS_PropertyAtom::font_strikethrough, [](LOGFONTA& f, LONG v) { f.lfStrikeOut = LOBYTE(v); }},
};

}  // namespace

CQXWS_FormObject::CQXWS_FormObject(IQXWS_ServiceContainer* container) : CQXWS_Object(container) {
    BindingFlags |= QXWS_BIND_OWN_GROUP;
}

CQXWS_FormObject::~CQXWS_FormObject() {
    if (Definition == nullptr || Heap() == nullptr) return;
    // The list reads the text and extension pointers out of the definition before the first block
    // is freed. Definition is cleared afterwards, so the base destructor, which runs next, finds
    // none.
    for (void* block : {static_cast<void*>(Definition->Text), Definition->Extension1, static_cast<void*>(Definition)})
        if (block != nullptr) QXVM_HeapFree(Heap(), block);
    Definition = nullptr;
}

// The rowsheet control's window is its rowsheet's handle.
HWND CQXWS_FormObject::Rowsheet() const {
    return ParentObject != nullptr && ParentObject->Definition != nullptr ? ParentObject->Definition->Window : nullptr;
}

HRESULT CQXWS_FormObject::DestroyControlWindow() {
    // The 20 extra bytes cover the 8 characters of the command and the terminator. A name of 6
    // characters gets 26 bytes and uses 15; a longer command word may need a larger allowance.
    const size_t size = std::strlen(Name()) + 20;
    auto* command = Heap() != nullptr ? static_cast<char*>(QXVM_HeapAlloc(Heap(), size, 0)) : nullptr;
    if (command != nullptr) {
        QX_StrCpyBounded(command, size, kDestroyCommand);
        QX_StrCat(command, Name());
        QXRSE_FreeText(Rowsheet(), QXRSE_Modify(Rowsheet(), command));
        QXVM_HeapFree(Heap(), command);
    }
    return CQXWS_Object::DestroyControlWindow();
}

HRESULT CQXWS_FormObject::OnPropertyChanged(IQXWS_Property* property) {
    if (PropertyNotifyGuard == 0) QXWS_FormSubObjects().MarkModified(ParentObject);
    return CQXWS_Object::OnPropertyChanged(property);
}

HRESULT CQXWS_FormObject::BeginMoveSize() {
    // Calls are not counted: a second Begin keeps the group already open, and the first End closes
    // it.
    if (Painter() != nullptr && !moveGroup_) moveGroup_.emplace(Painter(), QXWS_IDS_SIZE_MOVE);
    return S_OK;
}

HRESULT CQXWS_FormObject::EndMoveSize() {
    moveGroup_.reset();
    return S_OK;
}

void CQXWS_FormObject::Invalidate() const {
    if (Painter() != nullptr)
        QXWS_InvalidateObject(Painter(), const_cast<CQXWS_FormObject*>(this), {.erase = true, .hideSelection = true});
}

HRESULT CQXWS_FormObject::SetProperty(IQXWS_Property* property, NameAtom name) {
    if (Definition == nullptr) return CQXWS_Object::SetProperty(property, name);
    if (QXWS_IsProperty(name, QXWS_PropertyAtom::TabSequence)) {
        Definition->TabOrder = GetPropertyShort(property);
        return S_OK;
    }
    for (const FormFontRow& row : kFormFont) {
        if (!QXWS_IsProperty(name, row.name)) continue;
        Definition->Font.Edit([&](LOGFONTA& font) { row.write(font, GetPropertyLong(property)); });
        return S_OK;
    }
    if (QXWS_IsProperty(name, QXWS_PropertyAtom::font_face)) {
        char face[256];
        CopyPropertyText(property, face, sizeof face);
        Definition->Font.Edit([&](LOGFONTA& font) { QX_StrCpyBounded(font.lfFaceName, sizeof font.lfFaceName, face); });
        return S_OK;
    }
    for (const FormGeometryRow& row : kFormGeometry) {
        bool named = false;
        for (QXWS_PropertyAtom candidate : row.names) named = named || QXWS_IsProperty(name, candidate);
        if (!named) continue;
        // The first call covers the area the object leaves and the second the area it now takes,
        // so both have to stay around the write.
        Invalidate();
        Definition->*row.field = QXVM_PixelsToUnits(GetPropertyShort(property), row.conversion);
        Invalidate();
        return S_OK;
    }
    if (QXWS_IsProperty(name, QXWS_PropertyAtom::Border)) {
        const LONG code = GetPropertyLong(property);
        // Codes 0 to 9 become the digits '0' to '9', so 2 is kept as '2'. Any other code leaves
        // the border as it was, and the call still returns S_OK.
        if (code >= 0 && code <= 9) Border = static_cast<char>('0' + code);
        return S_OK;
    }
    if (QXWS_IsProperty(name, QXWS_PropertyAtom::height_autosize)) {
        if (Painter() != nullptr) Painter()->StyleBarRefresh |= kStyleBarAutoSize;
        return S_OK;
    }
    return CQXWS_Object::SetProperty(property, name);
}
