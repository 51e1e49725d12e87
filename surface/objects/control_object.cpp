/*
 * Runs the live window of a placed control: its creation and destruction, the shared properties,
 * text changes and the messages of the design surface. SetProperty looks a name up in its row
 * table and lets the row change a copy of the font, the definition or the text; names it does not
 * know go on to the visual object. WindowProc hands mouse input to the surface functions and
 * leaves what it does not handle to the visual object's procedure. The window handle is held
 * twice, in the object and in its definition, and both must be clear before a window can be
 * created again.
 */
#include "surface/objects/control_object.h"

#include "framework/module/invalidate_arguments.h"
#include "framework/module/multibyte_strings.h"
#include "platform/qxsys/painter_frames.h"
#include "platform/qxsys/style_bar_services.h"
#include "platform/qxvm/control_attributes.h"
#include "platform/qxvm/control_pictures.h"
#include "platform/qxvm/control_windows.h"
#include "platform/qxvm/type_codes.h"
#include "surface/control_records.h"
#include "surface/objects/object_subclass.h"
#include "surface/surface_pending.h"

#include <cstring>

namespace {

// Style-bar refresh bits the shared properties set.
constexpr UINT kStyleBarBorder = 0x1;
constexpr UINT kStyleBarColours = 0x2;
constexpr UINT kStyleBarFont = 0x4;

constexpr size_t kFaceNameField = sizeof(LOGFONTA::lfFaceName);

// Buttons and the group box draw their own frames: their style keeps no border bits.
bool KeepsOwnBorder(DWORD type) {
    return QXWS_IsTypeOneOf(type, {QXVM_CLASS_RADIOBUTTON, QXVM_CLASS_CHECKBOX, QXVM_CLASS_GROUPBOX,
                          QXVM_CLASS_COMMANDBUTTON, QXVM_CLASS_PICTUREBUTTON});
}

// Track and progress bars ignore double clicks unless their class asks for them.
bool NeedsDoubleClicks(DWORD type) {
    return QXWS_IsTypeOneOf(type, {QXVM_CLASS_HTRACKBAR, QXVM_CLASS_VTRACKBAR, QXVM_CLASS_HPROGRESSBAR,
                          QXVM_CLASS_VPROGRESSBAR});
}

bool IsStatic(DWORD type) { return QXWS_IsTypeOneOf(type, {QXVM_CLASS_STATICTEXT, QXVM_CLASS_STATICHYPERLINK}); }

// How a window is repainted after SetWindowText.
enum class TextRepaint { None, Erase, NoErase };

// An external visual as the main object forces an erasing repaint for every type, so it is tested
// first: a check box then gets Erase instead of NoErase.
TextRepaint TextRepaintOf(DWORD type, bool externalVisualMain) {
    if (externalVisualMain || QXWS_IsTypeOneOf(type, {QXVM_CLASS_USEROBJECT, QXVM_CLASS_GROUPBOX})) return TextRepaint::Erase;
    if (QXWS_IsTypeOneOf(type, {QXVM_CLASS_CHECKBOX, QXVM_CLASS_COMMANDBUTTON, QXVM_CLASS_PICTUREBUTTON,
                       QXVM_CLASS_RADIOBUTTON}))
        return TextRepaint::NoErase;
    return TextRepaint::None;
}

// The room beside the text a control needs, in halves of the average character width.
struct TextRoom {
    WORD type;
    LONG halfCharacters;
};
// The figures are halves: 6 stands for three average characters and 1 for half a one. A type
// missing here has no room entry and so does not grow to its text.
constexpr TextRoom kTextRoom[] = {
    {QXVM_CLASS_STATICTEXT, 1},    {QXVM_CLASS_STATICHYPERLINK, 1}, {QXVM_CLASS_CHECKBOX, 6},
    {QXVM_CLASS_GROUPBOX, 6},      {QXVM_CLASS_RADIOBUTTON, 6},     {QXVM_CLASS_COMMANDBUTTON, 4},
};

const TextRoom* TextRoomOf(DWORD type) {
    for (const TextRoom& room : kTextRoom)
        if (room.type == type) return &room;
    return nullptr;
}

}  // namespace

CQXWS_ControlObject::CQXWS_ControlObject(IQXWS_ServiceContainer* container) : CQXWS_VisualObject(container) {}

void CQXWS_ControlObject::MarkStyleBar(UINT bits) const {
    if (Painter() != nullptr) Painter()->StyleBarRefresh |= bits;
}

// ---- The live window ----

HRESULT CQXWS_ControlObject::CreateControlWindow(HWND parent) {
    CQXWS_VisualObject::CreateControlWindow(parent);
    // Either handle being set means that a window exists or is still going, as
    // DestroyControlWindow can leave it. Making a second one would lose track of the first.
    if (Definition == nullptr || window != nullptr || Definition->Window != nullptr) return E_FAIL;
    ControlDefinition& record = *Definition;
    if (!KeepsOwnBorder(record.TypeCode)) {
        record.Style = QXVM_BorderStyle(record.Style, record.BorderStyle);
        record.ExStyle = QXVM_BorderExStyle(record.ExStyle, record.BorderStyle);
    }
    HWND created = QXVM_CreateControlWindow(WindowContext(), &record, parent);
    if (created == nullptr) return E_FAIL;
    // A class style belongs to the window class, so this affects other windows of the same class
    // too. Without CS_DBLCLKS Windows sends a second button-down instead of WM_LBUTTONDBLCLK, and
    // that case of WindowProc would not be reached.
    if (NeedsDoubleClicks(record.TypeCode))
        SetClassLongA(created, GCL_STYLE, static_cast<LONG>(GetClassLongA(created, GCL_STYLE) | CS_DBLCLKS));
    if ((BindingFlags & QXWS_BIND_BRING_TO_TOP) != 0) BringWindowToTop(created);
    QXWS_ObjectSubClass(Painter(), this);
    // A record that keeps its own window procedure is not subclassed; its window is still the
    // object's.
    return Definition->Window != nullptr ? S_OK : E_FAIL;
}

HRESULT CQXWS_ControlObject::DestroyControlWindow() {
    HWND live = Definition != nullptr && Definition->Window != nullptr ? Definition->Window : window;
    if (live == nullptr) return E_FAIL;
    DestroyWindow(live);
    // A window already going with its parent is only marked by DestroyWindow: its last messages
    // are still to come and must reach the control's own procedure through the subclass.
    if (!IsWindow(live)) {
        window = nullptr;
        previousProc = nullptr;
    }
    // The record forgets the handle even while the window is still going. The object's own handle
    // may remain then, and CreateControlWindow refuses a new window as long as it does.
    if (Definition != nullptr) Definition->Window = nullptr;
    return CQXWS_VisualObject::DestroyControlWindow();
}

// ---- Properties ----

void CQXWS_ControlObject::RefreshColours(UINT styleBarBits) {
    QXVM_UpdateControlColors(WindowContext(), Definition);
    MarkStyleBar(styleBarBits);
}

HRESULT CQXWS_ControlObject::SetProperty(IQXWS_Property* property, NameAtom name) {
    // The rows write through Definition without testing it, so an object without one goes straight
    // to the visual object.
    if (Definition == nullptr) return CQXWS_VisualObject::SetProperty(property, name);
    using Atom = QXWS_PropertyAtom;
    struct Row {
        Atom name;
        void (*apply)(CQXWS_ControlObject& object, LOGFONTA& font, IQXWS_Property* property);
        UINT fontRefresh;  // 0: the row refreshes what it needs itself
    };
    static constexpr Row kRows[] = {
        {Atom::TextSize, [](CQXWS_ControlObject& o, LOGFONTA& f, IQXWS_Property* p) {
             f.lfHeight = o.GetPropertyShort(p);
         }, kStyleBarFont},
        {Atom::Weight, [](CQXWS_ControlObject& o, LOGFONTA& f, IQXWS_Property* p) {
             f.lfWeight = o.GetPropertyShort(p);
         }, kStyleBarFont},
        {Atom::FontCharSet, [](CQXWS_ControlObject& o, LOGFONTA& f, IQXWS_Property* p) {
             f.lfCharSet = LOBYTE(o.GetPropertyEnum(p));
         }, kStyleBarFont},
        {Atom::FontPitch, [](CQXWS_ControlObject& o, LOGFONTA& f, IQXWS_Property* p) {
             // Only the low three bits are replaced and the family stays: 0x22 with pitch 1 gives
             // 0x20 | 0x01 = 0x21.
             f.lfPitchAndFamily = static_cast<BYTE>((f.lfPitchAndFamily & 0xF8) | o.GetPropertyEnum(p));
         }, kStyleBarFont},
        {Atom::FontFamily, [](CQXWS_ControlObject& o, LOGFONTA& f, IQXWS_Property* p) {
             // The family number moves into the high four bits and the pitch is kept: family 2 on
             // 0x12 gives 0x20 | 0x02 = 0x22.
             f.lfPitchAndFamily = static_cast<BYTE>(((o.GetPropertyEnum(p) << 4) & 0xF0) | (f.lfPitchAndFamily & 0x07));
         }, kStyleBarFont},
        {Atom::FaceName, [](CQXWS_ControlObject& o, LOGFONTA& f, IQXWS_Property* p) {
             char face[256];
             o.CopyPropertyText(p, face, sizeof face);
             QX_StrCpyBounded(f.lfFaceName, kFaceNameField, face);
         }, kStyleBarFont},
        {Atom::Italic, [](CQXWS_ControlObject& o, LOGFONTA& f, IQXWS_Property* p) {
             f.lfItalic = o.GetPropertyBool(p) ? 1 : 0;
         }, kStyleBarFont},
        {Atom::UnderLine, [](CQXWS_ControlObject& o, LOGFONTA& f, IQXWS_Property* p) {
             f.lfUnderline = o.GetPropertyBool(p) ? 1 : 0;
             if (CQXWS_ControlPainter* painter = o.Painter())
                 (o.Definition->TypeCode == QXVM_CLASS_STATICHYPERLINK ? painter->HyperlinkFontUnderline
                                                                       : painter->FontUnderline) = f.lfUnderline;
         }, kStyleBarFont},
        {Atom::TextColor, [](CQXWS_ControlObject& o, LOGFONTA&, IQXWS_Property* p) {
             o.Definition->TextColor = static_cast<DWORD>(o.GetPropertyLong(p));
         }, kStyleBarColours},
        {Atom::BackColor, [](CQXWS_ControlObject& o, LOGFONTA&, IQXWS_Property* p) {
             o.Definition->BackColor = static_cast<DWORD>(o.GetPropertyLong(p));
         }, kStyleBarColours},
        {Atom::Pointer, [](CQXWS_ControlObject& o, LOGFONTA&, IQXWS_Property* p) {
             o.SetTagTextOf(p, &CQXWS_TagTexts::Texts::pointer);
             if (QXWS_HoldsSubObjects(&o)) QXWS_SubObjectsOf(o.Painter()).PointerChanged(o.Painter(), &o, o.Definition);
         }, 0},
        {Atom::DragIcon, [](CQXWS_ControlObject& o, LOGFONTA&, IQXWS_Property* p) {
             o.SetTagTextOf(p, &CQXWS_TagTexts::Texts::dragIcon);
         }, 0},
        {Atom::DragAuto, [](CQXWS_ControlObject& o, LOGFONTA&, IQXWS_Property* p) {
             o.Definition->DragAuto = o.GetPropertyBool(p) ? 1 : 0;
             // The frame flag follows DragAuto only when this object is the painter's
             // PaintedObject; for other objects this row leaves the value in the record alone.
             if (o.Painter() != nullptr && o.Painter()->PaintedObject == &o)
                 o.FrameFlags = o.Definition->DragAuto != 0 ? o.FrameFlags | QXWS_FRAME_DRAG_AUTO
                                                            : o.FrameFlags & ~QXWS_FRAME_DRAG_AUTO;
         }, 0},
        {Atom::BringToTop, [](CQXWS_ControlObject& o, LOGFONTA&, IQXWS_Property* p) {
             // Cleared first and set again when the property is on, so the flag ends up equal to
             // the record's value. The live window is not moved here; CreateControlWindow reads
             // the flag when a window is next made.
             o.BindingFlags &= ~QXWS_BIND_BRING_TO_TOP;
             o.Definition->BringToTop = o.GetPropertyBool(p) ? 1 : 0;
             if (o.Definition->BringToTop != 0) o.BindingFlags |= QXWS_BIND_BRING_TO_TOP;
         }, 0},
        {Atom::TabOrder, [](CQXWS_ControlObject& o, LOGFONTA&, IQXWS_Property* p) {
             o.Definition->TabOrder = o.GetPropertyShort(p);
             QXWS_NoteControlPlace(&o);
         }, 0},
        {Atom::Text, [](CQXWS_ControlObject& o, LOGFONTA&, IQXWS_Property* p) { o.ApplyTextProperty(p); }, 0},
        {Atom::BorderStyle, [](CQXWS_ControlObject& o, LOGFONTA&, IQXWS_Property* p) {
             const WORD border = o.GetPropertyEnum(p);
             // The change is passed on as a function of the record rather than made on Definition
             // here, because the style step may exchange the record for a new one.
             o.ChangeStyleProperty([border](ControlDefinition& record) { record.BorderStyle = border; });
             o.MarkStyleBar(kStyleBarBorder);
         }, 0},
    };
    // A compile-time mask of the first letters in the table. A name whose first letter is not in
    // it cannot match and skips the row-by-row comparison; a name that passes may still match no
    // row and then reaches the last return.
    static constexpr uint32_t kRowLetters = QXWS_FirstLettersOf(kRows);
    const QXWS_PropertyName named(name);
    if (!named.MayBeOneOf(kRowLetters)) return CQXWS_VisualObject::SetProperty(property, name);
    for (const Row& row : kRows) {
        if (!named.Is(row.name)) continue;
        // The row changes a copy of the font, given back after it (to the record that replaced
        // this one, if the row replaced it: that record took the same font over).
        LOGFONTA font = Definition->Font;
        row.apply(*this, font, property);
        if (Definition != nullptr) Definition->Font = font;
        // The refresh comes after the font is stored because it works from the definition. Run
        // earlier, it would give the window the old font again.
        if (row.fontRefresh != 0) RefreshColours(row.fontRefresh);
        return S_OK;
    }
    return CQXWS_VisualObject::SetProperty(property, name);
}

HRESULT CQXWS_ControlObject::ApplyTextProperty(IQXWS_Property* property) {
    if (Definition == nullptr) return S_OK;
    // The text handed out is this method's to settle: it either becomes the definition's or is
    // freed at once.
    char* text = nullptr;
    GetPropertyText(property, &text);
    // Null and empty count as equal, so clearing an absent text replaces nothing and does not set
    // the ownership flag.
    if (QX_StrCmp(text != nullptr ? text : "", Definition->Text != nullptr ? Definition->Text : "") != 0) {
        // The replaced text is freed only when it was the definition's; the new one always is.
        if ((AttributeFlags & QXWS_ATTR_OWN_TEXT) != 0) FreeHeapText(&Definition->Text);
        AttributeFlags |= QXWS_ATTR_OWN_TEXT;
        Definition->Text = text;
    } else {
        FreeHeapText(&text);
    }
    if (Definition->Window == nullptr) return S_OK;
    TellWindowOfText();
    GrowToText();
    CQXWS_ControlPainter* painter = Painter();
    if (painter != nullptr && QXSYS_IsStyleBarTextOn(painter->Context, painter->PainterWindow))
        painter->ShowStyleBarText(Definition->Text, TRUE);
    return S_OK;
}

// A graph's title would go to the rowsheet engine's graph; graphs get no window here, as this
// system has no such engine, so a graph never reaches this point.
void CQXWS_ControlObject::TellWindowOfText() {
    HWND live = Definition->Window;
    const DWORD type = Definition->TypeCode;
    if (type == QXVM_CLASS_NONE) {
        QXWS_SubObjectsOf(Painter()).TextChanged(Painter(), this, Definition);
        return;
    }
    if (IsStatic(type)) {
        InvalidateRect(live, kWholeClientArea, kEraseBackground);
        return;
    }
    SetWindowTextA(live, Definition->Text != nullptr ? Definition->Text : "");
    CQXWS_Object* main = Painter() != nullptr ? Painter()->PaintedObject : nullptr;
    const bool externalVisualMain = main != nullptr && (main->FrameFlags & QXWS_FRAME_EXTERNAL_VISUAL) != 0;
    switch (TextRepaintOf(type, externalVisualMain)) {
    case TextRepaint::Erase:
        InvalidateRect(live, kWholeClientArea, kEraseBackground);
        break;
    case TextRepaint::NoErase:
        InvalidateRect(live, kWholeClientArea, kKeepBackground);
        break;
    case TextRepaint::None:
        break;
    }
}

// Measures in the window's own font and adds the room of the type. With a text 40 pixels wide and
// an average character of 6, a command button needs 40 + 6 * 4 / 2 = 52 and a static text 40 + 6 *
// 1 / 2 = 43. Multiplying before halving matters: 1 / 2 alone would be 0 in integers.
LONG CQXWS_ControlObject::NeededTextWidth(HWND target) const {
    const TextRoom* room = TextRoomOf(Definition->TypeCode);
    if (room == nullptr) return 0;
    const char* text = Definition->Text != nullptr ? Definition->Text : "";
    HDC dc = GetDC(target);
    if (dc == nullptr) return 0;
    // Null from WM_GETFONT means that the control uses the system font, which a fresh device
    // context already has, so nothing is selected then and nothing needs to be put back.
    auto font = reinterpret_cast<HFONT>(SendMessageA(target, WM_GETFONT, 0, 0));
    HGDIOBJ previous = font != nullptr ? SelectObject(dc, font) : nullptr;
    SIZE extent{};
    GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &extent);
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    if (previous != nullptr) SelectObject(dc, previous);
    ReleaseDC(target, dc);
    return extent.cx + metrics.tmAveCharWidth * room->halfCharacters / 2;
}

void CQXWS_ControlObject::GrowToText() {
    CQXWS_ControlPainter* painter = Painter();
    CQXWS_Object* main = painter != nullptr ? painter->PaintedObject : nullptr;
    if (main != nullptr && (main->FrameFlags & QXWS_FRAME_STANDARD_VISUAL) != 0) return;
    if ((BindingFlags & QXWS_BIND_FORM_OBJECT) != 0) return;
    HWND live = Definition->Window;
    const LONG needed = NeededTextWidth(live);
    // A need of 0 covers types that do not grow and a device context that could not be had.
    // Otherwise 60 against a need of 52 leaves the control alone, and so does an exact fit.
    if (needed == 0 || Definition->Width >= needed) return;
    // The object is invalidated before and after the change because its area differs: this call
    // covers the old extent, the last one the new.
    QXWS_InvalidateObject(painter, this, {.erase = true, .updateNow = true});
    // The need was measured in pixels but the property takes units, hence the conversion.
    SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::Width), static_cast<SHORT>(QXVM_PixelsToUnits(needed, 1)));
    InvalidateRect(live, kWholeClientArea, kEraseBackground);
    QXWS_InvalidateObject(painter, this, {.updateNow = true});
}

// The run-time's pictures are plain bitmaps without a palette of their own, so the stock
// palette stands in for the picture's.
LRESULT CQXWS_ControlObject::RealizePicturePalette(HWND target, UINT message, WPARAM, ControlDefinition* definition) {
    auto* extension = definition != nullptr ? static_cast<PictureDefinitionExtension2*>(definition->Extension2) : nullptr;
    if (extension == nullptr || extension->Picture == nullptr) return 0;
    HDC dc = GetDC(target);
    if (dc == nullptr) return 0;
    auto palette = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
    // For WM_QUERYNEWPALETTE the palette is selected in the foreground and may claim system
    // entries. For WM_PALETTECHANGED it is a background palette, which makes do with what the
    // foreground window left.
    HPALETTE previous = SelectPalette(dc, palette, message != WM_QUERYNEWPALETTE);
    const UINT realized = RealizePalette(dc);
    SelectPalette(dc, previous, TRUE);
    RealizePalette(dc);
    ReleaseDC(target, dc);
    // A repaint is asked for only when entries were mapped anew, since pixels already drawn refer
    // to the old mapping.
    if (realized != 0) InvalidateRect(target, kWholeClientArea, kEraseBackground);
    return realized;
}

// ---- The design-time window procedure ----

ControlDefinition* CQXWS_ControlObject::DefinitionOfWindow() const {
    CQXWS_Object* control = nullptr;
    ControlDefinition* found = nullptr;
    QXWS_FindControlByWindow(Painter(), window, nullptr, &control, &found);
    return found != nullptr ? found : Definition;
}

LRESULT CQXWS_ControlObject::OnRightButtonDown(UINT message, WPARAM wParam, LPARAM lParam) {
    CQXWS_ControlPainter* painter = Painter();
    // The painter must not be null here; WindowProc has tested it. A press while the painter is
    // inactive, or while a window holds the mouse capture, as during a drag, goes to the inherited
    // procedure.
    if (!QXSYS_IsPainterActive(painter->PainterWindow) || GetCapture() != nullptr)
        return CQXWS_VisualObject::WindowProc(message, wParam, lParam);
    if (painter->TabOrderMode != 0) return 0;
    CQXWS_Object* pressed = QXWS_SurfaceMouseDown(painter, window, message, lParam, TRUE);
    // The cursor is read in screen coordinates, because lParam is relative to the client area for
    // WM_RBUTTONDOWN but to the screen for WM_NCRBUTTONDOWN.
    POINT cursor{};
    GetCursorPos(&cursor);
    QXWS_RightMouse(painter, pressed, cursor);
    return 0;
}

LRESULT CQXWS_ControlObject::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    CQXWS_ControlPainter* painter = Painter();
    if (painter == nullptr) return CQXWS_VisualObject::WindowProc(message, wParam, lParam);
    switch (message) {
    case WM_PAINT: {
        // The control paints itself first; handles drawn earlier would be painted over.
        LRESULT result = CQXWS_VisualObject::WindowProc(message, wParam, lParam);
        QXWS_PaintSelectionHandles(painter, window);
        return result;
    }
    case WM_ERASEBKGND: {
        ControlDefinition* definition = DefinitionOfWindow();
        if (definition != nullptr && definition->TypeCode == QXVM_CLASS_GROUPBOX &&
            QXVM_EraseControlBackground(WindowContext(), definition, reinterpret_cast<HDC>(wParam)))
            return 1;
        break;
    }
    case WM_SETCURSOR:
        // Answered here and not passed on, so the control cannot put its own cursor in place of
        // the cross.
        SetCursor(painter->CrossCursor);
        return 0;
    case WM_NCPAINT: {
        ControlDefinition* definition = DefinitionOfWindow();
        if (definition == nullptr || !IsStatic(definition->TypeCode) || definition->BorderStyle != QXVM_BORDER_STYLE_BOX) break;
        CQXWS_VisualObject::WindowProc(message, wParam, lParam);
        QXVM_CtlOp424(definition);
        return 0;
    }
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
        // The non-client messages are taken as well, because a control's scroll bars and borders
        // lie outside its client area and would otherwise react on their own.
        QXWS_SurfaceMouseMove(painter, window, lParam, message);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
        QXWS_SurfaceMouseDown(painter, window, message, lParam, FALSE);
        return 0;
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP:
        QXWS_SurfaceMouseUp(painter, window, TRUE);
        return 0;
    case WM_LBUTTONDBLCLK:
    case WM_NCLBUTTONDBLCLK:
        QXWS_SurfaceDoubleClick(painter, window);
        SetFocus(painter->SurfaceWindow);
        return 0;
    case WM_RBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
        return OnRightButtonDown(message, wParam, lParam);
    case WM_PALETTECHANGED:
        // The window that changed the palette gets this message too. Realizing again in answer
        // could set off the next change without end, so it is left out.
        if (reinterpret_cast<HWND>(wParam) == window) break;
        [[fallthrough]];
    case WM_QUERYNEWPALETTE: {
        ControlDefinition* definition = DefinitionOfWindow();
        if (definition == nullptr || !QXWS_IsTypeOneOf(definition->TypeCode, {QXVM_CLASS_PICTURE, QXVM_CLASS_PICTUREBUTTON}))
            break;
        return RealizePicturePalette(window, message, wParam, definition);
    }
    default:
        break;
    }
    return CQXWS_VisualObject::WindowProc(message, wParam, lParam);
}
