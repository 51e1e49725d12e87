// The controls painter's menu states at WM_INITMENU and the style bar's refreshers: what the
// bar shows for the first selected object (the painted object when nothing is selected), each
// refresher run when its StyleBarRefresh bit is set and clearing it first.
#include <initializer_list>

#include "framework/controls/captions_status.h"
#include "framework/controls/control_traits.h"
#include "framework/controls/controls_painter.h"
#include "framework/controls/selection.h"
#include "framework/module/com_helpers.h"
#include "framework/module/module_startup.h"
#include "framework/module/multibyte_strings.h"
#include "framework/painter/bus_messages.h"
#include "framework/painter/command_ids.h"
#include "framework/types/name_atoms.h"
#include "framework/types/property_walk.h"
#include "platform/qxsys/qxsys.h"
#include "platform/qxvm/control_drawing.h"
#include "resources/string_ids.h"
#include "surface/objects/control_style_steps.h"
#include "surface/objects/drop_down_list_box_objects.h"
#include "surface/objects/form_object.h"
#include "surface/objects/object_root.h"
#include "surface/objects/user_object.h"
#include "surface/objects/visual_object.h"
#include "surface/surface_objects.h"
#include "surface/surface_pending.h"

using qxws_controls::Listed;

namespace {

// The buffer built from this is one byte longer, 33 in all, while LOGFONTA's lfFaceName holds 32,
// so the copy into the font is bounded by the destination's size.
constexpr size_t kSystemFaceLength = 32;

// The object the style bar shows: the first selected one, else the painted object; null
// without one or without a definition.
CQXWS_Object* ShownObject(CQXWS_ControlPainter* painter) {
    // Only the first selected object counts. If it has no definition the answer is null, with no
    // second try at the painted object. The refreshers read Definition without a check of their
    // own and rely on this.
    CQXWS_SelectionIterator selection(painter);
    CQXWS_Object* object = selection.First();
    if (object == nullptr) object = painter->PaintedObject;
    return object != nullptr && object->Definition != nullptr ? object : nullptr;
}

// Each refresher calls this before its first early return, so a request is used up even when there
// is nothing to show. A bit set again while the refresher runs stays set for the next pass.
bool ClearBit(CQXWS_ControlPainter* painter, UINT bit) {
    painter->StyleBarRefresh &= ~bit;
    return true;
}

// ---- Border --------------------------------------------------------------------------------

struct BorderKindRule {
    // An initializer_list only refers to its elements. Those of the tables below live as long as
    // the tables, but a rule filled from a temporary list and kept would dangle.
    std::initializer_list<WORD> types;
    UINT kind;
};
// A class stands in one row at most, because the loop that reads the table does not stop at a
// match. A class in no row leaves the border display as it is. Static texts and static hyperlinks
// are absent because the refresher handles them earlier.
const BorderKindRule kControlBorderKinds[] = {
    {{QXVM_CLASS_ROWSHEET, QXVM_CLASS_CHECKBOX, QXVM_CLASS_DROPDOWNLISTBOX, QXVM_CLASS_DROPDOWNPICTURELISTBOX,
      QXVM_CLASS_GRAPH, QXVM_CLASS_GROUPBOX, QXVM_CLASS_LISTBOX, QXVM_CLASS_PICTURELISTBOX, QXVM_CLASS_LISTVIEW,
      QXVM_CLASS_MULTILINEEDIT, QXVM_CLASS_OLECONTROL, QXVM_CLASS_OLECUSTOMCONTROL, QXVM_CLASS_RADIOBUTTON,
      QXVM_CLASS_RICHTEXTEDIT, QXVM_CLASS_SINGLELINEEDIT, QXVM_CLASS_TREEVIEW, QXVM_CLASS_EDITMASK},
     0},
    {{QXVM_CLASS_PICTURE, QXVM_CLASS_PICTUREHYPERLINK}, 1},
    {{QXVM_CLASS_USEROBJECT, QXVM_CLASS_WINDOW}, 2},
};

// ---- Colours -------------------------------------------------------------------------------

// Where a refresher takes the pair it shows: the definition's colours, the shape's pen and fill,
// or a colour the painter keeps for the kind.
enum class ColorSource { Definition, KeptBackground, KeptText, Pen, Fill, None };
// The kind is used twice: it is passed to the style bar and it selects which kept colour stands in
// when a source asks for one.
struct ColorsRule {
    std::initializer_list<WORD> types;
    UINT kind;
    ColorSource background;
    ColorSource text;
};
// As with the borders, a class may stand in one row only, or the bar would be set twice and the
// later row would win. Pen and Fill belong only in rows whose classes keep line or shape data in
// Extension1, since ColorOf casts it unchecked. For an OLE control the bar gets the background
// kept for QXWS_COLORS_EDIT and the definition's own text colour.
const ColorsRule kColorsRules[] = {
    {{QXVM_CLASS_USEROBJECT, QXVM_CLASS_WINDOW, QXVM_CLASS_TAB}, QXWS_COLORS_CONTAINER, ColorSource::KeptBackground,
     ColorSource::Definition},
    {{QXVM_CLASS_STATICTEXT, QXVM_CLASS_CHECKBOX, QXVM_CLASS_GROUPBOX, QXVM_CLASS_RADIOBUTTON}, QXWS_COLORS_PLAIN,
     ColorSource::Definition, ColorSource::Definition},
    {{QXVM_CLASS_DROPDOWNLISTBOX, QXVM_CLASS_DROPDOWNPICTURELISTBOX, QXVM_CLASS_GRAPH, QXVM_CLASS_LISTBOX,
      QXVM_CLASS_PICTURELISTBOX, QXVM_CLASS_LISTVIEW, QXVM_CLASS_MULTILINEEDIT, QXVM_CLASS_SINGLELINEEDIT,
      QXVM_CLASS_TREEVIEW, QXVM_CLASS_EDITMASK},
     QXWS_COLORS_EDIT, ColorSource::Definition, ColorSource::Definition},
    {{QXVM_CLASS_OLECONTROL, QXVM_CLASS_OLECUSTOMCONTROL, QXVM_CLASS_RICHTEXTEDIT}, QXWS_COLORS_EDIT,
     ColorSource::KeptBackground, ColorSource::Definition},
    {{QXVM_CLASS_LINE}, QXWS_COLORS_SHAPE, ColorSource::KeptBackground, ColorSource::Pen},
    {{QXVM_CLASS_OVAL, QXVM_CLASS_RECTANGLE, QXVM_CLASS_ROUNDRECTANGLE}, QXWS_COLORS_SHAPE, ColorSource::Fill,
     ColorSource::Pen},
    {{QXVM_CLASS_STATICHYPERLINK}, QXWS_COLORS_HYPERLINK, ColorSource::Definition, ColorSource::Definition},
};
// The kind comes last here but second in ColorsRule, so a row can't be copied from one table to
// the other unchanged.
struct FormColorsRule {
    std::initializer_list<LONG> kinds;
    ColorSource background;
    ColorSource text;
    UINT kind;
};
// A form kind of 0 or above 7 matches no row and leaves the colours shown as they are. Kind 4, for
// instance, shows the kept background beside the pen colour.
const FormColorsRule kFormColorsRules[] = {
    {{1, 2, 7}, ColorSource::Definition, ColorSource::Definition, QXWS_COLORS_EDIT},
    {{3, 5, 6}, ColorSource::Fill, ColorSource::Pen, QXWS_COLORS_SHAPE},
    {{4}, ColorSource::KeptBackground, ColorSource::Pen, QXWS_COLORS_SHAPE},
};

// The cast accepts any number, so the rule tables must hold valid QXWS_ColorKind values.
DWORD KeptColor(const CQXWS_ControlPainter* painter, UINT kind, bool background) {
    auto colorKind = static_cast<QXWS_ColorKind>(kind);
    return background ? QXWS_KeptBackColor(painter, colorKind) : QXWS_KeptTextColor(painter, colorKind);
}

// The background flag picks the half of the pair wherever a source has both halves, and the
// fallback colour too. Pen reads the extension as a LineDefinitionExtension for ovals and
// rectangles as well as lines, so the shape extension has to keep LineColor where the line one
// does.
DWORD ColorOf(const CQXWS_ControlPainter* painter, const ControlDefinition* definition, UINT kind, ColorSource source,
              bool background) {
    const auto* pen = static_cast<const LineDefinitionExtension*>(definition->Extension1);
    switch (source) {
    case ColorSource::Definition: return background ? definition->BackColor : definition->TextColor;
    case ColorSource::KeptBackground: return KeptColor(painter, kind, true);
    case ColorSource::KeptText: return KeptColor(painter, kind, false);
    // Without an extension there is no pen to read, so the colour kept for this kind and half is
    // shown instead.
    case ColorSource::Pen: return pen != nullptr ? pen->LineColor : KeptColor(painter, kind, background);
    case ColorSource::Fill: {
        const auto* shape = static_cast<const ShapeDefinitionExtension*>(definition->Extension1);
        return shape != nullptr ? shape->FillColor : KeptColor(painter, kind, background);
    }
    case ColorSource::None: break;
    }
    return 0;
}

// ---- Alignment -----------------------------------------------------------------------------

const std::initializer_list<WORD> kAlignedTexts = {QXVM_CLASS_STATICTEXT,  QXVM_CLASS_MULTILINEEDIT,
                                                   QXVM_CLASS_STATICHYPERLINK, QXVM_CLASS_TAB,
                                                   QXVM_CLASS_EDITMASK,    QXVM_CLASS_PICTUREBUTTON};

// The right flag is tested first and wins when both are set; with neither flag the text counts as
// left-aligned.
UINT TextAlignment(DWORD flags) {
    if (flags & QXWS_ATTR_ALIGN_RIGHT) return QXWS_CMD_ALIGN_TEXT_RIGHT;
    return (flags & QXWS_ATTR_ALIGN_CENTER) ? QXWS_CMD_ALIGN_TEXT_CENTER : QXWS_CMD_ALIGN_TEXT_LEFT;
}

// ---- Text ----------------------------------------------------------------------------------

const std::initializer_list<WORD> kEditableTexts = {
    QXVM_CLASS_STATICTEXT,      QXVM_CLASS_CHECKBOX,        QXVM_CLASS_COMMANDBUTTON, QXVM_CLASS_GRAPH,
    QXVM_CLASS_GROUPBOX,        QXVM_CLASS_MULTILINEEDIT,   QXVM_CLASS_RADIOBUTTON,   QXVM_CLASS_SINGLELINEEDIT,
    QXVM_CLASS_STATICHYPERLINK, QXVM_CLASS_EDITMASK,        QXVM_CLASS_PICTUREBUTTON};

// Whether the text box takes the object's text (false: the box is emptied and disabled); a
// drop-down list shows its text in any case (*shown), taking edits only when it can be typed in.
bool TextEditable(const CQXWS_Object* object, bool* shown) {
    // The order of the tests matters: a form's sub-object is judged by its flags whatever its
    // class code. The drop-down branch returns before the common assignment to *shown, because
    // there the two answers can differ: a list without QXWS_BIND_ALLOW_EDIT gives shown true and
    // editable false, so its text appears in a disabled box.
    WORD type = QXWS_TypeCodeOf(object);
    bool editable = false;
    if (QXWS_IsSubObject(object))
        editable = (object->AttributeFlags & QXWS_ATTR_OWN_TEXT) != 0 && !QXWS_IsFormComputedField(object);
    else if (type == QXVM_CLASS_USEROBJECT)
        editable = (object->BindingFlags & QXWS_BIND_EXTERNAL_USER_OBJECT) != 0;
    else if (type == QXVM_CLASS_DROPDOWNLISTBOX || type == QXVM_CLASS_DROPDOWNPICTURELISTBOX)
        return *shown = true, (object->BindingFlags & QXWS_BIND_ALLOW_EDIT) != 0;
    else
        editable = Listed(kEditableTexts, type);
    *shown = editable;
    return editable;
}

// The value text of the object's property, "" without one.
std::string PropertyText(CQXWS_Object* object, NameAtom name) {
    // Walks the object's property collection and compares each name with the atom. A missing
    // collection, an unknown name and a value that can't be read all give "", so callers can't
    // tell these cases apart.
    void* found = nullptr;
    if (FAILED(object->QueryCollectionInterface(IID_IQXWS_PropertyCollection, &found)) || found == nullptr) return "";
    auto properties = QX_Adopt(static_cast<IQXWS_PropertyCollection*>(found));
    std::string text;
    QXWS_ForEachProperty(properties.Get(), [&](IQXWS_Property* property, IQXVM_String* propertyName) {
        // Starts at 1, not 0, so that a comparison which succeeds without writing a result is not
        // taken for a match.
        int order = 1;
        // The callback returns nothing and so has no say in ending the walk; once a text is found
        // it skips the remaining properties. An empty value does not count as found, so a later
        // property of the same name is still read.
        if (!text.empty() || FAILED(propertyName->Compare(name, &order)) || order != 0) return;
        IQXVM_String* value = nullptr;
        if (SUCCEEDED(property->GetValue(&value))) text = QX_TextOf(QX_Adopt(value).Get());
    });
    return text;
}

struct MenuItemsOfKind {
    UINT kind;
    UINT save;
    UINT print;
};
// Two rows may share a command: the application painter saves with the user object's command and
// prints with the window's. Each painter kind, though, has just one row.
constexpr MenuItemsOfKind kMenuItems[] = {
    {QXWS_PAINTER_FORM, QXWS_CMD_SAVE_FORM, QXWS_CMD_PRINT_FORM},
    {QXWS_PAINTER_WINDOW, QXWS_CMD_SAVE_WINDOW, QXWS_CMD_PRINT_WINDOW},
    {QXWS_PAINTER_USER_OBJECT, QXWS_CMD_SAVE_USER_OBJECT, QXWS_CMD_PRINT_USER_OBJECT},
    {QXWS_PAINTER_APPLICATION, QXWS_CMD_SAVE_USER_OBJECT, QXWS_CMD_PRINT_WINDOW},
};

// The result of EnableMenuItem is ignored, so a command that this menu does not contain is passed
// over.
void Gray(HMENU menu, UINT command, bool gray) {
    EnableMenuItem(menu, command, MF_BYCOMMAND | (gray ? MF_GRAYED : MF_ENABLED));
}

// The refreshers in the order they run, with their bits.
struct Refresher {
    UINT bit;
    void (CQXWS_ControlPainter::*refresh)();
};
// Text runs first and autosize last, whatever the order in which the bits were set. A new style
// bar bit needs a row here, or its request stays pending for good.
constexpr Refresher kRefreshers[] = {
    {QXWS_STYLE_BAR_TEXT, &CQXWS_ControlPainter::RefreshStyleBarText},
    {QXWS_STYLE_BAR_FONT, &CQXWS_ControlPainter::RefreshStyleBarFont},
    {QXWS_STYLE_BAR_BORDER, &CQXWS_ControlPainter::RefreshStyleBarBorder},
    {QXWS_STYLE_BAR_COLOURS, &CQXWS_ControlPainter::RefreshStyleBarColors},
    {QXWS_STYLE_BAR_ALIGNMENT, &CQXWS_ControlPainter::RefreshStyleBarAlignment},
    {QXWS_STYLE_BAR_AUTOSIZE, &CQXWS_ControlPainter::RefreshAutosizeHeight},
};

// Listeners answer by writing through the pointer to the local variable, so an answer must arrive
// before Broadcast returns. Without a bus, or when nobody answers, the view counts as missing.
bool ViewExists(CQXWS_ControlPainter* painter, const char* code) {
    BOOL found = FALSE;
    if (painter->bus != nullptr)
        painter->bus->Broadcast(nullptr, QXWSN_FINDVIEW, reinterpret_cast<WPARAM>(code), reinterpret_cast<LPARAM>(&found));
    return found != FALSE;
}

}  // namespace

// Sets the save item and caption first, then the other menu items, then runs the pending
// refreshers and last sets the paste commands. Without a menu, or for a painter kind not in the
// table, the menu part is skipped but the style bar is still refreshed.
void CQXWS_ControlPainter::UpdateMenuStates() {
    HMENU menu = QXSYS_GetPainterMenu(Context, Window());
    const MenuItemsOfKind* items = nullptr;
    for (const MenuItemsOfKind& row : kMenuItems)
        if (row.kind == PainterKind) items = &row;
    if (menu != nullptr && items != nullptr) {
        // Read before the next line changes the item, because the old gray state is what shows
        // that the object has just become modified. When Modified goes from 0 to 1 the item was
        // gray and the caption is set; at the next call it is already enabled and the caption is
        // left alone.
        bool wasGrayed = (GetMenuState(menu, items->save, MF_BYCOMMAND) & MF_GRAYED) != 0;
        Gray(menu, items->save, Modified == 0);
        if (wasGrayed && Modified != 0 && PaintedObject != nullptr)
            QXWS_UtilSetCaption(this, PaintedObject->Name(), PaintedObject->AncestorName);
        // In tab order mode only the save item and caption are kept current. The StyleBarRefresh
        // bits stay set, so the refreshers they ask for run at the first call after the mode ends.
        if (TabOrderMode != 0) return;
        for (UINT command : {QXWS_CMD_INSERT_EVENT, QXWS_CMD_INSERT_FUNCTION, QXWS_CMD_INSERT_STRUCTURE})
            Gray(menu, command, false);
        bool unnamed = PaintedObject == nullptr || PaintedObject->Name()[0] == '\0';
        // Printing is grayed only for an object both unnamed and unmodified. An unnamed one with
        // changes can be printed, and so can a named one without any.
        Gray(menu, items->print, unnamed && Modified == 0);
        Gray(menu, QXWS_CMD_TAB_ORDER, PaintedObject != nullptr && (PaintedObject->FrameFlags & QXWS_KIND_ONE_CLASS) != 0);
    } else if (TabOrderMode != 0) {
        return;
    }
    for (const Refresher& refresher : kRefreshers)
        if (StyleBarRefresh & refresher.bit) (this->*refresher.refresh)();
    // One of the two views is enough to enable pasting, and the second is asked for only when the
    // first is not found. State 0 means enabled and unchecked.
    DWORD pasteState = ViewExists(this, "WSS") || ViewExists(this, "WSV") ? 0 : kCommandDisabled;
    for (UINT command : {QXWS_CMD_PASTE_SQL, QXWS_CMD_PASTE_FUNCTION, QXWS_CMD_PASTE_STATEMENT})
        QXSYS_SetCommandState(Context, Window(), command, pasteState);
}

// A form's sub-objects show their border attribute's code: columns and computed fields in the
// first category, pictures and texts in the second, shapes and lines none.
void CQXWS_ControlPainter::RefreshStyleBarBorder() {
    // A form's sub-object takes its border from its own attribute, a static text from its
    // attribute flags, and the other listed classes from the window style bits in the definition.
    ClearBit(this, QXWS_STYLE_BAR_BORDER);
    CQXWS_Object* object = ShownObject(this);
    if (object == nullptr) return;
    if (QXWS_IsSubObject(object)) {
        const LONG kind = QXWS_FormKindOf(object);
        const auto* formObject = dynamic_cast<const CQXWS_FormObject*>(object);
        // The attribute is a digit character, so '5' gives 5. A character below '0', or an object
        // that is not a CQXWS_FormObject, gives 0 instead of wrapping round to a huge unsigned
        // number.
        const UINT code = formObject != nullptr && formObject->Border >= '0' ? UINT(formObject->Border - '0') : 0;
        if (Listed<LONG>({QXWS_FORM_OBJECT_COLUMN, QXWS_FORM_OBJECT_COMPUTED}, kind)) QXWS_UtilShowFormBorder(this, 0, code);
        else if (Listed<LONG>({QXWS_FORM_OBJECT_PICTURE, QXWS_FORM_OBJECT_TEXT}, kind)) QXWS_UtilShowFormBorder(this, 1, code);
        return;
    }
    const ControlDefinition* definition = object->Definition;
    WORD type = QXWS_TypeCodeOf(object);
    BOOL border = (definition->Style & WS_BORDER) != 0;
    BOOL thickFrame = (definition->Style & WS_THICKFRAME) != 0;
    // These two keep their border as an attribute flag, not as WS_BORDER, so they must be handled
    // before the table, and they never report a thick frame.
    if (type == QXVM_CLASS_STATICTEXT || type == QXVM_CLASS_STATICHYPERLINK) {
        QXWS_UtilShowControlBorder(this, 1, (object->AttributeFlags & QXWS_ATTR_BORDER) != 0, definition->BorderStyle, FALSE);
        return;
    }
    for (const BorderKindRule& rule : kControlBorderKinds)
        if (Listed(rule.types, type)) QXWS_UtilShowControlBorder(this, rule.kind, border, definition->BorderStyle, thickFrame);
}

void CQXWS_ControlPainter::RefreshStyleBarColors() {
    ClearBit(this, QXWS_STYLE_BAR_COLOURS);
    CQXWS_Object* object = ShownObject(this);
    if (object == nullptr) return;
    const ControlDefinition* definition = object->Definition;
    LONG formKind = QXWS_FormKindOf(object);
    // Takes both colours through ColorOf with the same kind, so a kept colour always belongs to
    // the kind the bar is told about.
    auto show = [&](UINT kind, ColorSource background, ColorSource text) {
        QXWS_UtilSetStyleBarColors(this, kind, ColorOf(this, definition, kind, background, true),
                                   ColorOf(this, definition, kind, text, false));
    };
    // A form kind of 0 or more settles the matter here, even when no rule matches; the class table
    // is only for objects with a negative kind.
    if (formKind >= 0) {
        for (const FormColorsRule& rule : kFormColorsRules)
            if (Listed(rule.kinds, formKind)) show(rule.kind, rule.background, rule.text);
        return;
    }
    WORD type = QXWS_TypeCodeOf(object);
    for (const ColorsRule& rule : kColorsRules)
        if (Listed(rule.types, type)) show(rule.kind, rule.background, rule.text);
}

// An object drawn in the system font (height -1) shows the font the painter window's device
// context measures, under the name "System".
void CQXWS_ControlPainter::RefreshStyleBarFont() {
    // Besides setting the bar, this stores the underline state, in HyperlinkFontUnderline for a
    // static hyperlink and in FontUnderline for other objects. An object without QXWS_ATTR_FONT
    // changes neither.
    ClearBit(this, QXWS_STYLE_BAR_FONT);
    CQXWS_Object* object = ShownObject(this);
    if (object == nullptr || (object->AttributeFlags & QXWS_ATTR_FONT) == 0) return;
    // Works on a copy, so filling in the system font's measures below leaves the definition's
    // height at -1.
    LOGFONTA font = object->Definition->Font;
    if (font.lfHeight == -1) {
        HDC dc = GetDC(PainterWindow);
        TEXTMETRICA metrics{};
        GetTextMetricsA(dc, &metrics);
        ReleaseDC(PainterWindow, dc);
        // GDI reads a positive lfHeight as a cell height, which is what tmHeight measures, so a
        // tmHeight of 16 goes in as 16 without a change of sign.
        font.lfHeight = metrics.tmHeight;
        font.lfWeight = metrics.tmWeight;
        font.lfItalic = metrics.tmItalic;
        font.lfUnderline = metrics.tmUnderlined;
        char face[kSystemFaceLength + 1] = {};
        LoadStringA(g_qxwsProcess.workspaceInstance, QXWS_IDS_SYSTEM, face, sizeof face);
        QX_StrCpyBounded(font.lfFaceName, sizeof font.lfFaceName, face);
    }
    (QXWS_TypeCodeOf(object) == QXVM_CLASS_STATICHYPERLINK ? HyperlinkFontUnderline : FontUnderline) = font.lfUnderline;
    QXSYS_SetStyleBarFont(Context, Window(), &font);
}

// Stores the alignment as a command id in CurrentAlign and then has the bar show it. Objects of
// other kinds return early and leave the previous alignment in place.
void CQXWS_ControlPainter::RefreshStyleBarAlignment() {
    ClearBit(this, QXWS_STYLE_BAR_ALIGNMENT);
    CQXWS_Object* object = ShownObject(this);
    if (object == nullptr) return;
    WORD type = QXWS_TypeCodeOf(object);
    bool formText = QXWS_FormKindOf(object) == QXWS_FORM_OBJECT_TEXT;
    if (formText || Listed(kAlignedTexts, type)) {
        CurrentAlign = TextAlignment(object->AttributeFlags);
    } else if (type == QXVM_CLASS_CHECKBOX || type == QXVM_CLASS_RADIOBUTTON) {
        // For these two classes the flag is about the side of the text, not its alignment: with
        // QXWS_ATTR_LEFT_TEXT set the right command is shown, otherwise the left one.
        CurrentAlign = (object->AttributeFlags & QXWS_ATTR_LEFT_TEXT) ? QXWS_CMD_ALIGN_TEXT_RIGHT : QXWS_CMD_ALIGN_TEXT_LEFT;
    } else {
        return;
    }
    QXWS_UtilSetCurrentAlign(this);
}

// Unlike the other refreshers, this one still acts without an object: the command is then
// disabled.
void CQXWS_ControlPainter::RefreshAutosizeHeight() {
    ClearBit(this, QXWS_STYLE_BAR_AUTOSIZE);
    CQXWS_Object* object = ShownObject(this);
    if (object != nullptr &&
        Listed({QXWS_FORM_OBJECT_COLUMN, QXWS_FORM_OBJECT_COMPUTED, QXWS_FORM_OBJECT_TEXT}, QXWS_FormKindOf(object))) {
        // A missing property reads as "" and so leaves the command enabled but unchecked.
        bool autosize = QX_StrICmp(PropertyText(object, QXWS_Atom(QXWS_PropertyAtom::height_autosize)).c_str(), "yes") == 0;
        QXSYS_SetCommandState(Context, Window(), QXWS_CMD_AUTOSIZE_HEIGHT, autosize ? kCommandChecked : 0);
    } else if (QXWS_PainterKindTraitsOf(this).autosizeHeightCommand) {
        QXSYS_SetCommandState(Context, Window(), QXWS_CMD_AUTOSIZE_HEIGHT, kCommandDisabled);
    }
}

void CQXWS_ControlPainter::RefreshStyleBarText() {
    ClearBit(this, QXWS_STYLE_BAR_TEXT);
    CQXWS_SelectionIterator selection(this);
    // With several objects selected the box is emptied and disabled instead of showing the first
    // one's text, so typing can't seem to apply to all of them.
    CQXWS_Object* object = selection.Count() > 1 ? nullptr : ShownObject(this);
    bool shown = false;
    // Must come before the text is chosen, since TextEditable fills in shown, which decides
    // whether the definition's text is used at all.
    bool editable = object != nullptr && TextEditable(object, &shown);
    const char* text = object != nullptr && shown && object->Definition->Text != nullptr ? object->Definition->Text : "";
    ShowStyleBarText(text, editable ? TRUE : FALSE);
}

void CQXWS_ControlPainter::ShowStyleBarText(const char* text, BOOL enable) {
    // The old value is put back instead of 0, so a nested call does not end the outer one's
    // updating state early. Code that runs during QXSYS_SetStyleBarText sees the flag as 1.
    const UINT outer = StyleBarTextUpdating;
    StyleBarTextUpdating = 1;
    QXSYS_SetStyleBarText(Context, Window(), text, enable);
    StyleBarTextUpdating = outer;
}
