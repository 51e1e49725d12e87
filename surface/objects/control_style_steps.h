// The steps the button, box, static text and edit classes share when a property changes the
// look of their live window: a flag property that restyles the window (the style protocol:
// copy the definition, set or clear the flag, ApplyStyle with the copy, free the copy), the
// window style every control starts from, restyling a button window in place, refreshing its
// border and colours after a change, re-creating a window that cannot take a new style, and the
// look of a control the user just placed.
#pragma once

#include "surface/objects/control_object.h"

#include <functional>
#include <span>

// The AttributeFlags a control class starts reading its definition with: it has a pointer, a
// font, a text of its own and the Enabled property.
constexpr DWORD QXWS_CONTROL_CLASS_FLAGS =
    QXWS_ATTR_POINTER | QXWS_ATTR_FONT | QXWS_ATTR_OWN_TEXT | QXWS_ATTR_ENABLED_SUPPORTED;
static_assert(QXWS_CONTROL_CLASS_FLAGS == 0x360);

// The button properties the check box and the radio button keep as flags, and the right-to-left
// layout of the controls that have one.
enum QXWS_ButtonFlag : DWORD {
    QXWS_ATTR_AUTOMATIC = 0x10000000,
    QXWS_ATTR_CHECKED = 0x20000000,
    QXWS_ATTR_LEFT_TEXT = 0x40000000,
};
constexpr DWORD QXWS_BIND_RIGHT_TO_LEFT = 0x400000;

// The text alignment of the edits and static texts.
enum QXWS_AlignmentFlag : DWORD {
    QXWS_ATTR_ALIGN_RIGHT = 0x200000,
    QXWS_ATTR_ALIGN_CENTER = 0x400000,
};
// Alignment values: 0 left, 1 center, 2 right.
constexpr SHORT QXWS_ALIGNMENT_CENTER = 1;
constexpr SHORT QXWS_ALIGNMENT_RIGHT = 2;

// Sets the alignment bits from an Alignment value and makes its style-bar alignment button the
// painter's current one (any value but center and right counts as left).
void QXWS_TakeAlignment(CQXWS_Object* object, SHORT alignment);

// The Border property of the edits and static texts, by the style protocol: off clears the
// Border flag and the definition's border kind; on sets the flag and takes the border kind the
// BorderStyle property holds now. change runs with the new value inside the protocol. The
// style bar is asked to show the border again.
HRESULT QXWS_ApplyBorderProperty(CQXWS_ControlObject* object, IQXWS_Property* property,
                                 const std::function<void(BOOL border)>& change);

// The value the named property of the object's class holds now (0 when it has none).
LONG QXWS_CurrentPropertyValue(CQXWS_Object* object, QXWS_PropertyAtom name);

// A boolean property kept as one bit of AttributeFlags or BindingFlags.
struct QXWS_FlagProperty {
    QXWS_PropertyAtom name;
    DWORD CQXWS_Object::*word;
    DWORD bit;
};

// When the name is one of the table's: the style protocol on its bit, and true. The result of
// ApplyStyle goes to *result.
bool QXWS_ApplyFlagRow(CQXWS_VisualObject* object, std::span<const QXWS_FlagProperty> table, IQXWS_Property* property,
                       const QXWS_PropertyName& name, HRESULT* result);
// The same for a table known at compile time: a name whose first letter none of its rows has
// (most of the names a class is told about) is passed over without trying the rows.
template <const auto& kTable>
bool QXWS_ApplyFlagProperty(CQXWS_VisualObject* object, IQXWS_Property* property, NameAtom name, HRESULT* result) {
    static constexpr uint32_t kLetters = QXWS_FirstLettersOf(kTable);
    const QXWS_PropertyName named(name);
    return named.MayBeOneOf(kLetters) && QXWS_ApplyFlagRow(object, kTable, property, named, result);
}

// Reads the flags of the table from the definition's style bits: a row is set when the style
// has every bit of its mask.
struct QXWS_StyleFlag {
    DWORD styleMask;
    DWORD CQXWS_Object::*word;
    DWORD bit;
};
void QXWS_ReadStyleFlags(CQXWS_Object* object, DWORD style, std::span<const QXWS_StyleFlag> table);

// A style bit that one flag of the object gives, and the style bits of a table's set flags.
struct QXWS_FlagStyle {
    DWORD CQXWS_Object::*word;
    DWORD flag;
    DWORD style;
};
DWORD QXWS_StylesOf(const CQXWS_Object* object, std::span<const QXWS_FlagStyle> table);

// WS_CHILD | WS_CLIPSIBLINGS, WS_VISIBLE when the object is visible or the painter shows
// invisible controls, WS_DISABLED when it is not enabled.
DWORD QXWS_BaseControlStyle(const CQXWS_Object* object);

// Stores the styles in the definition and gives them to the live window (GWL_STYLE, GWL_EXSTYLE,
// then BM_SETSTYLE with redraw).
void QXWS_RestyleButton(CQXWS_Object* object, DWORD style, DWORD exStyle);

// After a change: a border kind that differs from the copy's goes to the live window, and a
// border kind or colour that differs has the window take the definition's colours again.
void QXWS_RefreshBorderAndColors(CQXWS_Object* object, const ControlDefinition* before);

// Re-creates the live window of a control whose new styles it cannot take in place. A new
// definition on the painter heap takes the common fields of the current one and the new styles;
// moveExtensions gives it the class's extension records. When the copy had a window, a new one
// is made under the same parent, placed by placeWindow (given the new and the old window), the
// old window is destroyed, the surface updated, the old definition released and freed, the
// object takes the new definition and the design-time procedure is attached to the new window.
// Without a window only the definition is replaced. E_OUTOFMEMORY leaves everything as it was.
HRESULT QXWS_RecreateControlWindow(CQXWS_Object* object, const ControlDefinition* before, DWORD style, DWORD exStyle,
                                   const std::function<void(ControlDefinition& from, ControlDefinition& to)>& moveExtensions,
                                   const std::function<void(HWND made, HWND old)>& placeWindow);

// Places a re-created window on top of its siblings without moving, sizing or activating it,
// has it drawn whole and shows it when the style is visible.
void QXWS_BringNewWindowToTop(HWND made, DWORD style);

// The colour pairs the controls painter keeps per kind of control for the style bar.
enum class QXWS_ColorKind { Input = 0, Shape = 1, Plain = 2, Container = 4 };

// The look of a control the user just placed: the style bar's font and (withBorder) border,
// the default size in dialog units (Height, then Width), unless colours is null TextColor and
// BackColor from the kind's pair, and LeftText when asked for.
struct QXWS_NewControlLook {
    LONG width, height;  // dialog units
    bool withBorder;
    const QXWS_ColorKind* colours;
    bool leftTextFromAlignment = false;  // LeftText when the painter aligns right
};
void QXWS_PushNewControlLook(CQXWS_VisualObject* object, const QXWS_NewControlLook& look);

// The painter's kept colours of the kind: its first (background) and second (text) colour.
DWORD QXWS_KeptBackColor(const CQXWS_ControlPainter* painter, QXWS_ColorKind kind);
DWORD QXWS_KeptTextColor(const CQXWS_ControlPainter* painter, QXWS_ColorKind kind);
