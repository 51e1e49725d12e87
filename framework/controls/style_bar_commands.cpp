// The style bar's commands of the controls painter: border, colours, font and alignment of the
// selected objects (the painted object when nothing is selected), each command one "Property
// Change" undo group whose units the objects' typed setters record, and the text box's edits.
// Which property an object takes is a table by its type code; a form's sub-objects go by their
// form object kind.
#include <initializer_list>

#include "framework/controls/control_traits.h"
#include "framework/controls/controls_painter.h"
#include "framework/controls/selection.h"
#include "framework/module/com_helpers.h"
#include "framework/module/multibyte_strings.h"
#include "framework/painter/command_ids.h"
#include "framework/types/name_atoms.h"
#include "platform/host/style_bar.h"
#include "resources/string_ids.h"
#include "surface/objects/object_root.h"
#include "surface/surface_objects.h"
#include "surface/surface_pending.h"
#include "surface/undo_group_scope.h"

using qxws_controls::Listed;

namespace {

using Atom = QXWS_PropertyAtom;
// Marks a table entry as having no such property. SetValue drops it before looking up a name, so
// the tables may carry it without a check of their own.
constexpr Atom kNoProperty = Atom::Count;

// Selects the typed setter in SetValue. It has to fit the property, because nothing here converts
// between the kinds.
enum class ValueKind { Long, Enum, Boolean };

// Every property written here except the font face and the box text goes through this switch. An
// Enum value is narrowed to SHORT, and a Boolean is normalised, so an lfItalic of 255 arrives as
// TRUE.
void SetValue(CQXWS_Object* object, Atom property, ValueKind kind, LONG value) {
    if (property == kNoProperty) return;
    NameAtom name = QXWS_Atom(property);
    switch (kind) {
    case ValueKind::Long: object->SetLongProperty(name, value); break;
    case ValueKind::Enum: object->SetEnumProperty(name, static_cast<SHORT>(value)); break;
    case ValueKind::Boolean: object->SetBooleanProperty(name, value != 0 ? TRUE : FALSE); break;
    }
}

// The selected objects, or the painted object when nothing is selected.
template <typename Visit>
void ForEachTarget(CQXWS_ControlPainter* painter, Visit visit) {
    // The iterator keeps its own position, so a setter run by visit may walk the selection list
    // without making this loop skip or repeat an object.
    CQXWS_SelectionIterator selection(painter);
    CQXWS_Object* object = selection.First();
    if (object == nullptr) {
        // With neither a selection nor a painted object nothing is visited; visit never receives
        // null.
        if (painter->PaintedObject != nullptr) visit(painter->PaintedObject);
        return;
    }
    for (; object != nullptr; object = selection.Next()) visit(object);
}

// ---- Border --------------------------------------------------------------------------------

struct BorderChoice {
    UINT command;
    // The key that the rules' codes are matched against, and also the value a form object's Border
    // takes. Controls get borderStyle, border and resizable instead: the resize choice is code 3,
    // but writes BorderStyle 2 with Border and Resizable TRUE.
    LONG code;
    LONG borderStyle;
    BOOL border;
    BOOL resizable;
};
// Code 4, the underline, is in no control rule's codes, so that choice changes form objects only.
constexpr BorderChoice kBorderChoices[] = {
    {QXWS_CMD_BORDER_NONE, 0, 2, FALSE, FALSE},       {QXWS_CMD_BORDER_UNDERLINE, 4, 2, FALSE, FALSE},
    {QXWS_CMD_BORDER_BOX, 2, 2, TRUE, FALSE},         {QXWS_CMD_BORDER_SHADOW_BOX, 1, 1, TRUE, FALSE},
    {QXWS_CMD_BORDER_RAISED, 6, 6, TRUE, FALSE},      {QXWS_CMD_BORDER_LOWERED, 5, 5, TRUE, FALSE},
    {QXWS_CMD_BORDER_RESIZE, 3, 2, TRUE, TRUE},
};

// Bits of BorderRule::sets. A window has no kSetsBorderStyle, so its frame is described by Border
// and Resizable alone: box gives TRUE and FALSE, resize TRUE and TRUE, none FALSE and FALSE.
enum BorderProperty : UINT { kSetsBorderStyle = 0x1, kSetsBorder = 0x2, kSetsResizable = 0x4 };
struct BorderRule {
    std::initializer_list<WORD> types;
    std::initializer_list<LONG> codes;  // the border codes the type takes
    UINT sets;
};
// A type belongs in one rule only, since ApplyBorder stops at the first rule that lists it. A type
// in no rule ignores the border commands.
const BorderRule kBorderRules[] = {
    {{QXVM_CLASS_USEROBJECT, QXVM_CLASS_PICTURE, QXVM_CLASS_STATICTEXT, QXVM_CLASS_GRAPH, QXVM_CLASS_LISTBOX,
      QXVM_CLASS_PICTURELISTBOX, QXVM_CLASS_LISTVIEW, QXVM_CLASS_MULTILINEEDIT, QXVM_CLASS_OLECONTROL,
      QXVM_CLASS_OLECUSTOMCONTROL, QXVM_CLASS_SINGLELINEEDIT, QXVM_CLASS_STATICHYPERLINK, QXVM_CLASS_TREEVIEW,
      QXVM_CLASS_EDITMASK, QXVM_CLASS_PICTUREHYPERLINK},
     {0, 2, 5, 6, 1},
     kSetsBorderStyle | kSetsBorder},
    {{QXVM_CLASS_DROPDOWNLISTBOX, QXVM_CLASS_DROPDOWNPICTURELISTBOX}, {2, 5, 6, 1}, kSetsBorderStyle | kSetsBorder},
    {{QXVM_CLASS_ROWSHEET, QXVM_CLASS_RICHTEXTEDIT}, {0, 2, 5, 6, 1, 3}, kSetsBorderStyle | kSetsBorder | kSetsResizable},
    {{QXVM_CLASS_WINDOW}, {3, 2, 0}, kSetsBorder | kSetsResizable},
    {{QXVM_CLASS_CHECKBOX, QXVM_CLASS_RADIOBUTTON}, {5, 6}, kSetsBorderStyle},
    {{QXVM_CLASS_GROUPBOX}, {2, 5, 6}, kSetsBorderStyle},
};

void ApplyBorder(CQXWS_Object* object, const BorderChoice& choice) {
    LONG formKind = QXWS_FormKindOf(object);
    // A kind of 0 or more means a form object, which is settled here and never reaches the type
    // table; a negative kind means the type code decides.
    if (formKind >= 0) {
        if (Listed<LONG>({0, 1, 2, 7}, formKind)) SetValue(object, Atom::Border, ValueKind::Enum, choice.code);
        return;
    }
    WORD type = QXWS_TypeCodeOf(object);
    for (const BorderRule& rule : kBorderRules) {
        if (!Listed(rule.types, type)) continue;
        // A border the type can't show leaves the object as it is. For example, code 0 on a
        // drop-down list box sets nothing, because its rule starts at 2.
        if (!Listed(rule.codes, choice.code)) return;
        if (rule.sets & kSetsBorderStyle) SetValue(object, Atom::BorderStyle, ValueKind::Enum, choice.borderStyle);
        if (rule.sets & kSetsBorder) SetValue(object, Atom::Border, ValueKind::Boolean, choice.border);
        // Written for the choices without a resize frame too, so going from resize to box on a row
        // sheet also turns Resizable off.
        if (rule.sets & kSetsResizable) SetValue(object, Atom::Resizable, ValueKind::Boolean, choice.resizable);
        return;
    }
}

// ---- Colours -------------------------------------------------------------------------------

struct ColorRule {
    std::initializer_list<WORD> types;
    Atom text;
    Atom background;
};
// The text colour command reaches whatever stands in the text column, which for lines and shapes
// is LineColor. A kNoProperty column makes that command do nothing, such as the background colour
// on a line.
const ColorRule kColorRules[] = {
    {{QXVM_CLASS_STATICTEXT, QXVM_CLASS_CHECKBOX, QXVM_CLASS_DROPDOWNLISTBOX, QXVM_CLASS_DROPDOWNPICTURELISTBOX,
      QXVM_CLASS_GRAPH, QXVM_CLASS_GROUPBOX, QXVM_CLASS_LISTBOX, QXVM_CLASS_PICTURELISTBOX, QXVM_CLASS_LISTVIEW,
      QXVM_CLASS_MULTILINEEDIT, QXVM_CLASS_OLECUSTOMCONTROL, QXVM_CLASS_RADIOBUTTON, QXVM_CLASS_SINGLELINEEDIT,
      QXVM_CLASS_STATICHYPERLINK, QXVM_CLASS_TAB, QXVM_CLASS_TREEVIEW, QXVM_CLASS_EDITMASK},
     Atom::TextColor, Atom::BackColor},
    {{QXVM_CLASS_LINE}, Atom::LineColor, kNoProperty},
    {{QXVM_CLASS_OVAL, QXVM_CLASS_RECTANGLE, QXVM_CLASS_ROUNDRECTANGLE}, Atom::LineColor, Atom::FillColor},
    {{QXVM_CLASS_USEROBJECT, QXVM_CLASS_OLECONTROL, QXVM_CLASS_WINDOW}, kNoProperty, Atom::BackColor},
    {{QXVM_CLASS_RICHTEXTEDIT}, kNoProperty, Atom::Init_BackColor},
};
struct FormColorRule {
    std::initializer_list<LONG> kinds;
    Atom text;
    Atom background;
};
// Form objects of a kind not listed, such as 0, take no colour, although ApplyBorder does accept
// kind 0.
const FormColorRule kFormColorRules[] = {
    {{1, 2, 7}, Atom::color, Atom::background_color},
    {{3, 4, 5, 6}, Atom::pen_color, Atom::background_color},
};

// The member pointer names the key list to search, so one lookup serves the colour, form colour
// and alignment tables. The result points into the table passed in and is null when no rule lists
// the key.
template <typename Rule, typename Key, size_t Count>
const Rule* RuleFor(const Rule (&rules)[Count], std::initializer_list<Key> Rule::*keys, Key key) {
    for (const Rule& rule : rules)
        if (Listed(rule.*keys, key)) return &rule;
    return nullptr;
}

void ApplyColor(CQXWS_Object* object, COLORREF colour, BOOL text) {
    LONG formKind = QXWS_FormKindOf(object);
    // Both start as kNoProperty, so an object without a rule falls through to SetValue, which
    // ignores it.
    Atom textProperty = kNoProperty, background = kNoProperty;
    if (formKind >= 0) {
        if (const FormColorRule* rule = RuleFor(kFormColorRules, &FormColorRule::kinds, formKind))
            textProperty = rule->text, background = rule->background;
    } else if (const ColorRule* rule = RuleFor(kColorRules, &ColorRule::types, QXWS_TypeCodeOf(object))) {
        textProperty = rule->text, background = rule->background;
    }
    SetValue(object, text ? textProperty : background, ValueKind::Long, static_cast<LONG>(colour));
}

// ---- Font ----------------------------------------------------------------------------------

struct FontField {
    Atom control;  // kNoProperty: not applied to controls
    Atom form;
    ValueKind controlKind;
    LONG (*value)(const LOGFONTA& font);
    // Differs from value only for pitch and family, which share one byte of LOGFONTA.
    LONG (*compared)(const LOGFONTA& font);  // the field is set when this differs
};
LONG Height(const LOGFONTA& f) { return f.lfHeight; }
LONG Weight(const LOGFONTA& f) { return f.lfWeight; }
LONG CharSet(const LOGFONTA& f) { return f.lfCharSet; }
LONG PitchAndFamily(const LOGFONTA& f) { return f.lfPitchAndFamily; }
// The low two bits hold the pitch and the high four the family: 0x22 gives pitch 2 and family 2.
LONG Pitch(const LOGFONTA& f) { return f.lfPitchAndFamily & 0x03; }
LONG Family(const LOGFONTA& f) { return f.lfPitchAndFamily >> 4; }
LONG Italic(const LOGFONTA& f) { return f.lfItalic; }
LONG Underline(const LOGFONTA& f) { return f.lfUnderline; }
LONG StrikeOut(const LOGFONTA& f) { return f.lfStrikeOut; }
// Pitch and family are both compared by the whole byte, so a change in either half writes both:
// from 0x12 to 0x22, pitch 2 is set again and family goes from 1 to 2. controlKind counts for
// controls only.
constexpr FontField kFontFields[] = {
    {Atom::TextSize, Atom::font_height, ValueKind::Long, Height, Height},
    {Atom::Weight, Atom::font_weight, ValueKind::Long, Weight, Weight},
    {Atom::FontCharSet, Atom::font_charset, ValueKind::Enum, CharSet, CharSet},
    {Atom::FontPitch, Atom::font_pitch, ValueKind::Enum, Pitch, PitchAndFamily},
    {Atom::FontFamily, Atom::font_family, ValueKind::Enum, Family, PitchAndFamily},
    {Atom::Italic, Atom::font_italic, ValueKind::Boolean, Italic, Italic},
    {Atom::UnderLine, Atom::font_underline, ValueKind::Boolean, Underline, Underline},
    {kNoProperty, Atom::font_strikethrough, ValueKind::Long, StrikeOut, StrikeOut},
};

void ApplyFont(CQXWS_Object* object, const LOGFONTA& font) {
    if ((object->AttributeFlags & QXWS_ATTR_FONT) == 0 || object->Definition == nullptr) return;
    // A copy, not a reference: each field is compared with the font as it was before the first
    // setter ran, even if a setter changes the definition's font.
    const LOGFONTA own = object->Definition->Font;
    bool form = QXWS_IsSubObject(object);
    for (const FontField& field : kFontFields) {
        // Equal fields are skipped, so choosing only italic doesn't also record the size, weight
        // and the rest as changes.
        if (field.compared(font) == field.compared(own)) continue;
        // Form objects take each of these fields as a Long, even those that are Enum or Boolean on
        // a control.
        if (form) SetValue(object, field.form, ValueKind::Long, field.value(font));
        else SetValue(object, field.control, field.controlKind, field.value(font));
    }
    // The temporary string lives until the end of the full statement, so the pointer from Get()
    // stays valid throughout the setter call.
    if (QX_StrICmp(font.lfFaceName, own.lfFaceName) != 0)
        object->SetStringProperty(QXWS_Atom(form ? Atom::font_face : Atom::FaceName), QX_MakeString(font.lfFaceName).Get());
}

// ---- Alignment -----------------------------------------------------------------------------

struct AlignmentRule {
    std::initializer_list<WORD> types;
    Atom property;
    ValueKind kind;
    LONG left, center, right;
};
// LeftText has only two states, so left and center both write FALSE and only right writes TRUE.
const AlignmentRule kAlignmentRules[] = {
    {{QXVM_CLASS_STATICTEXT, QXVM_CLASS_MULTILINEEDIT, QXVM_CLASS_STATICHYPERLINK, QXVM_CLASS_TAB, QXVM_CLASS_EDITMASK},
     Atom::Alignment, ValueKind::Enum, 0, 1, 2},
    {{QXVM_CLASS_PICTUREBUTTON}, Atom::HTextAlign, ValueKind::Enum, 0, 1, 2},
    {{QXVM_CLASS_CHECKBOX, QXVM_CLASS_RADIOBUTTON}, Atom::LeftText, ValueKind::Boolean, FALSE, FALSE, TRUE},
};
// Form objects number the positions differently from controls: center is 2 and right is 1, where a
// static text has 1 and 2.
const AlignmentRule kFormAlignment = {{}, Atom::Alignment, ValueKind::Long, 0, 2, 1};

void ApplyAlignment(CQXWS_Object* object, UINT commandId) {
    LONG formKind = QXWS_FormKindOf(object);
    const AlignmentRule* rule = nullptr;
    if (formKind >= 0) {
        if (Listed<LONG>({1, 2, 7}, formKind)) rule = &kFormAlignment;
    } else {
        rule = RuleFor(kAlignmentRules, &AlignmentRule::types, QXWS_TypeCodeOf(object));
    }
    if (rule == nullptr) return;
    // Any command other than right or center counts as left.
    LONG value = commandId == QXWS_CMD_ALIGN_TEXT_RIGHT    ? rule->right
                 : commandId == QXWS_CMD_ALIGN_TEXT_CENTER ? rule->center
                                                           : rule->left;
    SetValue(object, rule->property, rule->kind, value);
}

// The style bar's notification that is the painter's own to answer.
constexpr UINT kStyleBarMessage = static_cast<UINT>(-1000);

// Every change of one style-bar command is one undo step.
template <typename Apply>
void ChangeEachTarget(CQXWS_ControlPainter* painter, Apply apply) {
    // The scope must outlive the walk: the setters run inside ForEachTarget, and the group ends
    // when this function returns.
    CQXWS_UndoGroupScope group(painter, QXWS_IDS_PROPERTY_CHANGE);
    ForEachTarget(painter, apply);
}

}  // namespace

void CQXWS_ControlPainter::SetBorder(UINT commandId) {
    // A command that isn't in the table opens no undo group and changes nothing.
    for (const BorderChoice& choice : kBorderChoices)
        if (choice.command == commandId)
            ChangeEachTarget(this, [&](CQXWS_Object* object) { ApplyBorder(object, choice); });
}

void CQXWS_ControlPainter::SetColor(COLORREF colour, BOOL text) {
    ChangeEachTarget(this, [&](CQXWS_Object* object) { ApplyColor(object, colour, text); });
}

void CQXWS_ControlPainter::SetFont(const LOGFONTA& font) {
    ChangeEachTarget(this, [&](CQXWS_Object* object) { ApplyFont(object, font); });
}

void CQXWS_ControlPainter::SetAlignment(UINT commandId) {
    ChangeEachTarget(this, [&](CQXWS_Object* object) { ApplyAlignment(object, commandId); });
}

// No group: each edit is one property change, and the undo manager merges the changes that
// follow each other on one object. A box that shows the object's own text changes nothing: no
// undo unit, and no change for the object to answer by showing its text in the box again.
void CQXWS_ControlPainter::OnStyleBarTextChanged(HWND textBox) {
    // StyleBarTextUpdating is tested before the box is read, so a notification that arrives while
    // it is non-zero never reaches the object.
    if (StyleBarTextUpdating != 0 || textBox == nullptr || !IsWindowEnabled(textBox)) return;
    CQXWS_SelectionIterator selection(this);
    // Unlike the other commands, this one has no fallback to the painted object, and several
    // selected objects are left alone rather than all given the same text.
    CQXWS_Object* object = selection.Count() == 1 ? selection.First() : nullptr;
    if (object == nullptr || object->Definition == nullptr || (object->AttributeFlags & QXWS_ATTR_OWN_TEXT) == 0) return;
    int length = GetWindowTextLengthA(textBox);
    // One byte more than the length for the terminator; an empty box still gets a one-byte buffer
    // holding "".
    auto* text = static_cast<char*>(QXVM_HeapAlloc(Heap, static_cast<SIZE_T>(length) + 1, 0));
    if (text == nullptr) return;
    GetWindowTextA(textBox, text, length + 1);
    // A missing text counts as empty, so an empty box on such an object compares equal and sets
    // nothing.
    const char* own = object->Definition->Text != nullptr ? object->Definition->Text : "";
    if (QX_StrCmp(text, own) != 0) object->SetStringProperty(QXWS_Atom(Atom::Text), QX_MakeString(text).Get());
    // No return lies between the successful allocation and this line, so the buffer is freed
    // whether or not the text differed.
    QXVM_HeapFree(Heap, text);
}

// The result doesn't tell whether something changed: font and colour notifications are acted on
// and still return false, and only kStyleBarMessage returns true.
bool CQXWS_ControlPainter::StyleBarNotify(const NMHDR* header) {
    switch (header->code) {
    case qxhost::kStyleBarFontChanged:
        // A font needs a selection, although SetFont itself would fall back to the painted object.
        // Colours have no such test, so they do reach the painted object.
        if (CQXWS_SelectionIterator(this).Count() > 0)
            SetFont(reinterpret_cast<const qxhost::StyleBarFontNotify*>(header)->font);
        return false;
    case qxhost::kStyleBarColorChanged: {
        const auto* notify = reinterpret_cast<const qxhost::StyleBarColorNotify*>(header);
        // Other idFrom values are ignored; the second comparison then tells text (TRUE) from
        // background (FALSE).
        if (header->idFrom == qxhost::kStyleBarBackColor || header->idFrom == qxhost::kStyleBarTextColor)
            SetColor(notify->colour, header->idFrom == qxhost::kStyleBarTextColor);
        return false;
    }
    case kStyleBarMessage:
        return true;
    }
    return false;
}
