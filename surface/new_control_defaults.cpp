/*
 * Gives a newly placed control its font and border from what the style bar currently holds. The
 * font path works on a local copy of the definition's font, stores it back and then sends its
 * parts to the control as properties. The border path finds a rule by the control's TypeCode,
 * reads the style bar's choice for the rule's category, replaces a choice the rule does not keep,
 * and turns the result into property values through a second table.
 */
#include "surface/new_control_defaults.h"

#include "framework/controls/controls_painter.h"
#include "framework/module/com_helpers.h"
#include "framework/module/module_startup.h"
#include "platform/qxsys/qxsys.h"
#include "platform/qxvm/type_codes.h"
#include "resources/string_ids.h"
#include "surface/objects/object_root.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
#include <iterator>

namespace {

// The painter window's own font is the system font when the style bar's "System" font has its
// height, italic, underline and character set.
bool IsSystemFont(HWND painterWindow, const LOGFONTA& font) {
    char system[32] = {};
    LoadStringA(g_qxwsProcess.workspaceInstance, QXWS_IDS_SYSTEM, system, sizeof system);
    if (lstrcmpiA(font.lfFaceName, system) != 0) return false;
    HDC dc = GetDC(painterWindow);
    if (dc == nullptr) return false;
    TEXTMETRICA metrics{};
    const bool measured = GetTextMetricsA(dc, &metrics) != FALSE;
    // The height is taken as negative points and becomes positive pixels to match tmHeight: -12 at
    // 96 dots per inch gives 16. A positive lfHeight gives a negative number here and so cannot
    // match.
    const LONG height = -MulDiv(font.lfHeight, GetDeviceCaps(dc, LOGPIXELSY), 72);
    ReleaseDC(painterWindow, dc);
    return measured && font.lfItalic == metrics.tmItalic && font.lfUnderline == metrics.tmUnderlined &&
           font.lfCharSet == metrics.tmCharSet && height == metrics.tmHeight;
}

// Which of the style bar's kept border choices a kind of control takes.
enum class BorderCategory { Controls = 0, Statics = 1, Containers = 2 };

enum BorderProperty : unsigned { kBorderStyle = 0x1, kBorder = 0x2, kResizable = 0x4 };

// The choices a kind takes as they are, one bit per choice 0 to 6.
constexpr unsigned Kept(std::initializer_list<UINT> choices) {
    // Kept({0, 2, 3}) gives 1 + 4 + 8 = 13, so choice 2 is tested with 13 & 4.
    unsigned bits = 0;
    for (UINT choice : choices) bits |= 1u << choice;
    return bits;
}

struct BorderRule {
    // The longest row below fills all ten places, so an eleventh type there needs a larger array.
    std::array<WORD, 10> types;  // unused places are 0, no type's code
    BorderCategory category;
    unsigned kept;
    // Used without a second test against kept: check boxes keep only 6 yet fall back to 5. It must
    // be a valid index into kBorderLooks.
    UINT fallback;  // what any other choice becomes
    unsigned properties;
};

constexpr BorderRule kBorderRules[] = {
    {{QXVM_CLASS_USEROBJECT}, BorderCategory::Containers, Kept({0, 1, 2, 5, 6}), 0, kBorderStyle | kBorder},
    {{QXVM_CLASS_WINDOW}, BorderCategory::Containers, Kept({0, 2, 3}), 0, kBorder | kResizable},
    {{QXVM_CLASS_ROWSHEET, QXVM_CLASS_RICHTEXTEDIT}, BorderCategory::Controls, Kept({0, 1, 2, 3, 5, 6}), 5,
     kBorderStyle | kBorder | kResizable},
    {{QXVM_CLASS_GRAPH, QXVM_CLASS_LISTBOX, QXVM_CLASS_PICTURELISTBOX, QXVM_CLASS_LISTVIEW, QXVM_CLASS_MULTILINEEDIT,
      QXVM_CLASS_OLECONTROL, QXVM_CLASS_OLECUSTOMCONTROL, QXVM_CLASS_SINGLELINEEDIT, QXVM_CLASS_TREEVIEW,
      QXVM_CLASS_EDITMASK},
     BorderCategory::Controls, Kept({0, 1, 2, 5, 6}), 5, kBorderStyle | kBorder},
    {{QXVM_CLASS_DROPDOWNLISTBOX, QXVM_CLASS_DROPDOWNPICTURELISTBOX}, BorderCategory::Controls, Kept({1, 2, 5, 6}), 5,
     kBorderStyle | kBorder},
    {{QXVM_CLASS_GROUPBOX}, BorderCategory::Controls, Kept({2, 5, 6}), 5, kBorderStyle},
    {{QXVM_CLASS_CHECKBOX, QXVM_CLASS_RADIOBUTTON}, BorderCategory::Controls, Kept({6}), 5, kBorderStyle},
    {{QXVM_CLASS_PICTURE, QXVM_CLASS_STATICTEXT, QXVM_CLASS_STATICHYPERLINK, QXVM_CLASS_PICTUREHYPERLINK},
     BorderCategory::Statics, Kept({0, 1, 2, 5, 6}), 0, kBorderStyle | kBorder},
};

// What a border choice 0 to 6 means for the three properties.
struct BorderLook {
    BOOL border;
    BOOL resizable;
    SHORT borderStyle;
};
// Indexed by the choice, so the order matters. No rule keeps choice 4; its entry holds the place
// so that 5 and 6 stay at their own index.
constexpr BorderLook kBorderLooks[] = {
    {FALSE, FALSE, 2}, {TRUE, FALSE, 1}, {TRUE, FALSE, 2}, {TRUE, TRUE, 2},
    {FALSE, FALSE, 2}, {TRUE, FALSE, 5}, {TRUE, FALSE, 6},
};

// Relies on the caller's code not being 0, which would match the unused places of the first row.
// Null means the kind has no border rule.
const BorderRule* FindBorderRule(WORD typeCode) {
    for (const BorderRule& rule : kBorderRules)
        if (std::ranges::find(rule.types, typeCode) != rule.types.end()) return &rule;
    return nullptr;
}

}  // namespace

void QXWS_ObjectInitFonts(CQXWS_ControlPainter* painter, CQXWS_Object* control, ControlDefinition* definition,
                          BOOL checkSystemFont) {
    if (painter == nullptr || control == nullptr || definition == nullptr) return;
    LOGFONTA font = definition->Font;
    QXSYS_GetStyleBarFont(painter->Context, painter->Window(), &font);
    const bool hyperlink = control->TypeCode == QXVM_CLASS_STATICHYPERLINK;
    // Set before the system font test, because that test compares the underline too.
    font.lfUnderline = BYTE(hyperlink ? painter->HyperlinkFontUnderline : painter->FontUnderline);
    if (checkSystemFont && IsSystemFont(painter->Window(), font)) {
        // Clearing also empties the face name and zeroes weight, italic and underline, and these
        // cleared values are what the properties below receive.
        font = LOGFONTA{};
        font.lfHeight = -1;
    }
    definition->Font = font;
    control->SetLongProperty(QXWS_Atom(QXWS_PropertyAtom::TextSize), font.lfHeight);
    control->SetLongProperty(QXWS_Atom(QXWS_PropertyAtom::Weight), font.lfWeight);
    control->SetEnumProperty(QXWS_Atom(QXWS_PropertyAtom::FontCharSet), SHORT(font.lfCharSet));
    // The low two bits are the pitch and the high four the family: 0x22, variable pitch with the
    // Swiss family, gives 2 and 2.
    control->SetEnumProperty(QXWS_Atom(QXWS_PropertyAtom::FontPitch), SHORT(font.lfPitchAndFamily & 3));
    control->SetEnumProperty(QXWS_Atom(QXWS_PropertyAtom::FontFamily), SHORT(font.lfPitchAndFamily >> 4));
    control->SetStringProperty(QXWS_Atom(QXWS_PropertyAtom::FaceName), QX_MakeString(font.lfFaceName).Get());
    control->SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::Italic), font.lfItalic);
    control->SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::UnderLine), font.lfUnderline);
}

void QXWS_ObjectInitBorder(CQXWS_ControlPainter* painter, CQXWS_Object* control) {
    if (painter == nullptr || control == nullptr) return;
    const BorderRule* rule = FindBorderRule(control->TypeCode);
    if (rule == nullptr) return;
    // The enum's values are the indexes into StyleBarBorders, so the two must keep the same order.
    UINT choice = painter->StyleBarBorders[size_t(rule->category)];
    // The range test comes first, so the shift never exceeds the width of the mask. A window with
    // choice 5 tests 13 & 32, gets 0 and falls back to choice 0: no border, not resizable.
    if (choice >= std::size(kBorderLooks) || (rule->kept & (1u << choice)) == 0) choice = rule->fallback;
    const BorderLook& look = kBorderLooks[choice];
    if (rule->properties & kBorderStyle)
        control->SetEnumProperty(QXWS_Atom(QXWS_PropertyAtom::BorderStyle), look.borderStyle);
    if (rule->properties & kBorder) control->SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::Border), look.border);
    if (rule->properties & kResizable)
        control->SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::Resizable), look.resizable);
}
