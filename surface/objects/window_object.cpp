/*
 * Keeps a painted window's frame as attribute bits, extension fields and style bits, and keeps the
 * property list in step with them. SetProperty finds the property in a table, stores the value,
 * then runs the rules for title bar, border or window type that the table row names. The rules
 * grey out entries and, when asked for defaults, also write dependent properties. ApplyStyle
 * rebuilds the frame style from the attribute bits and the type in the extension record.
 * DescribeProperties must have run before the rules can reach any entry. The MDI client colour
 * takes its own path through ApplyProperty and an undo unit.
 */
#include "surface/objects/window_object.h"

#include "framework/module/invalidate_arguments.h"
#include "framework/module/module_startup.h"
#include "framework/module/module_strings.h"
#include "framework/module/multibyte_strings.h"
#include "framework/types/name_atoms.h"
#include "platform/host/context_record.h"
#include "platform/qxvm/control_windows.h"
#include "platform/qxvm/type_codes.h"
#include "resources/string_ids.h"
#include "surface/new_control_defaults.h"
#include "surface/opening_services.h"
#include "surface/paint_surface.h"
#include "surface/painted_object_services.h"

#include <span>
#include <string>

namespace {

using Atom = QXWS_PropertyAtom;

// Compares through a temporary string object. A null name, a failed allocation and a failed
// Compare all count as "not equal", so a caller cannot tell an error from a mismatch.
bool IsText(NameAtom name, const char* text) {
    CQX_IfacePtr<IQXVM_String> other;
    if (name == nullptr || FAILED(QXVM_NewString(text, other.Receive()))) return false;
    int difference = 1;
    return SUCCEEDED(name->Compare(other.Get(), &difference)) && difference == 0;
}

// The test lets the rules run when a property was not found in the list, or before any list was
// described: the entry is then empty and is skipped.
void Enable(const CQX_IfacePtr<IQXWS_PropertyEntry>& entry, bool enable) {
    if (entry) entry->Enable(enable ? TRUE : FALSE);
}

// The bit argument may hold several bits, which are set or cleared together: with kPaletteExStyle,
// off clears all of 0x188 and leaves the rest of the word alone.
void SetBit(DWORD& word, DWORD bit, bool on) { word = on ? word | bit : word & ~bit; }

bool IsMdiType(LONG type) { return type == QXWS_WINDOWTYPE_MDI || type == QXWS_WINDOWTYPE_MDI_HELP; }

// The FrameFlags bit of each window type, by WindowType value.
constexpr DWORD kWindowTypeBits[] = {QXWS_WINDOW_MAIN, QXWS_WINDOW_CHILD,    QXWS_WINDOW_POPUP,
                                     QXWS_WINDOW_RESPONSE, QXWS_WINDOW_MDI, QXWS_WINDOW_MDI_HELP};

// Type 3 (response) gives 0x1 and type 1 (child) gives 0x10000. A negative value or one above 5
// gives 0, which callers take as "no known type". The order of kWindowTypeBits must follow the
// WindowType values.
DWORD WindowTypeBit(LONG type) {
    return type >= 0 && type < static_cast<LONG>(std::size(kWindowTypeBits)) ? kWindowTypeBits[type] : 0;
}

// The frame style bit of each attribute bit.
struct StyleBit {
    DWORD attribute;
    DWORD style;
};
// WS_CAPTION already contains WS_BORDER, so a window with a title bar has the border style bit
// even when its border attribute is off. ApplyBorderRule keeps the two attributes from drifting
// apart that way.
constexpr StyleBit kFrameStyleBits[] = {
    {QXWS_ATTR_TITLE_BAR, WS_CAPTION},     {QXWS_ATTR_BORDER, WS_BORDER},   {QXWS_ATTR_CONTROL_MENU, WS_SYSMENU},
    {QXWS_ATTR_RESIZABLE, WS_THICKFRAME},  {QXWS_ATTR_HSCROLL, WS_HSCROLL}, {QXWS_ATTR_VSCROLL, WS_VSCROLL},
    {QXWS_ATTR_MAX_BOX, WS_MAXIMIZEBOX},   {QXWS_ATTR_MIN_BOX, WS_MINIMIZEBOX},
};
constexpr DWORD kFrameBaseStyle = WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr DWORD kPaletteExStyle = WS_EX_WINDOWEDGE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
static_assert(kPaletteExStyle == 0x188);

// A value a window-type default writes: a boolean or a 16-bit integer.
struct Default {
    Atom name;
    // Selects the setter in ApplyTypeDefaults: true writes the value as an integer, false as a
    // boolean where nonzero means TRUE.
    bool integer;
    SHORT value;
};
constexpr Default kMainDefaults[] = {{Atom::TitleBar, false, 1}, {Atom::ControlMenu, false, 1}, {Atom::MinBox, false, 1},
                                     {Atom::MaxBox, false, 1},   {Atom::Resizable, false, 1},   {Atom::Border, false, 1},
                                     {Atom::PaletteWindow, false, 0}, {Atom::ContextHelp, false, 0}};
constexpr Default kChildDefaults[] = {{Atom::TitleBar, false, 0}, {Atom::ControlMenu, false, 0}, {Atom::MinBox, false, 0},
                                      {Atom::MaxBox, false, 0},   {Atom::Resizable, false, 0},   {Atom::Border, false, 1},
                                      {Atom::PaletteWindow, false, 0}, {Atom::ContextHelp, false, 0}};
// PaletteWindow is left out here, unlike in the other tables: a popup is the one type that may
// edit it, so a change to popup does not write it.
constexpr Default kPopupDefaults[] = {{Atom::TitleBar, false, 1}, {Atom::ControlMenu, false, 1}, {Atom::MinBox, false, 1},
                                      {Atom::MaxBox, false, 0},   {Atom::Resizable, false, 0},   {Atom::Border, false, 1},
                                      {Atom::ContextHelp, false, 0}};
constexpr Default kResponseDefaults[] = {
    {Atom::TitleBar, false, 1},     {Atom::ControlMenu, false, 1},   {Atom::MinBox, false, 0},
    {Atom::MaxBox, false, 0},       {Atom::Resizable, false, 0},     {Atom::Border, false, 1},
    {Atom::PaletteWindow, false, 0}, {Atom::HScrollBar, false, 0},   {Atom::VScrollBar, false, 0},
    {Atom::UnitsPerLine, true, 0},  {Atom::UnitsPerColumn, true, 0}, {Atom::LinesPerPage, true, 0},
    {Atom::ColumnsPerPage, true, 0}};

// Main, MDI and MDI help share the default branch. An unknown type would land there too, but
// ApplyWindowTypeRule does not apply defaults when WindowTypeBit is 0.
std::span<const Default> DefaultsOf(LONG type) {
    switch (type) {
    case QXWS_WINDOWTYPE_CHILD: return kChildDefaults;
    case QXWS_WINDOWTYPE_POPUP: return kPopupDefaults;
    case QXWS_WINDOWTYPE_RESPONSE: return kResponseDefaults;
    default: return kMainDefaults;
    }
}

// The painter's colour slot of the painted object's background (the first colour of kind 4).
constexpr size_t kContainerBackColorSlot = 6;

// Returns an empty pointer when the string cannot be made, so callers either test it or pass null
// on to the property setter.
CQX_IfacePtr<IQXVM_String> MakeString(const char* text) {
    IQXVM_String* made = nullptr;
    if (FAILED(QXVM_NewString(text, &made))) made = nullptr;
    return CQX_IfacePtr<IQXVM_String>::Adopt(made);
}

}  // namespace

CQXWS_WindowObject::CQXWS_WindowObject(IQXWS_ServiceContainer* container) : CQXWS_ControlObject(container) {
    FrameFlags |= QXWS_FRAME_WINDOW;
    TypeCode = QXVM_CLASS_WINDOW;
}

CQXWS_WindowObject::~CQXWS_WindowObject() {
    ReleaseEntries();
    // The surface window is borrowed, never subclassed: the base must not unbind it.
    window = nullptr;
}

// Also runs at the start of each description. An entry member missing from this list would keep
// pointing at an entry of the previous property list whenever the new list lacks that property.
void CQXWS_WindowObject::ReleaseEntries() {
    for (CQX_IfacePtr<IQXWS_PropertyEntry>* entry :
         {&MdiClientColorEntry, &MenuNameEntry, &BorderEntry, &TitleBarEntry, &ControlMenuEntry, &ResizableEntry,
          &TitleEntry, &MinBoxEntry, &MaxBoxEntry, &ContextHelpEntry, &PaletteWindowEntry, &HScrollBarEntry,
          &VScrollBarEntry, &UnitsPerLineEntry, &UnitsPerColumnEntry, &LinesPerPageEntry, &ColumnsPerPageEntry})
        entry->Reset();
}

// Null also when the definition has no extension record, so the result must be tested before use.
WindowDefinitionExtension* CQXWS_WindowObject::Extension() const {
    return Definition != nullptr ? static_cast<WindowDefinitionExtension*>(Definition->Extension1) : nullptr;
}

// Without an extension record the window counts as type 0, a main window.
LONG CQXWS_WindowObject::WindowType() const { return Extension() != nullptr ? Extension()->WindowType : 0; }

// Makes no window: the parent handle itself becomes the object's window. The position is set to 0,
// 0 before QXWS_NoteControlPlace is called, so that call finds the definition already at the
// origin.
HRESULT CQXWS_WindowObject::CreateControlWindow(HWND parent) {
    window = parent;
    if (Definition != nullptr) {
        Definition->Window = parent;
        Definition->X = 0;
        Definition->Y = 0;
        QXWS_NoteControlPlace(this);
    }
    return S_OK;
}

// Drops the borrowed handle in both places and leaves the surface window itself alone.
HRESULT CQXWS_WindowObject::DestroyControlWindow() {
    window = nullptr;
    if (Definition != nullptr) Definition->Window = nullptr;
    return S_OK;
}

// ---- Property descriptions and the rules that keep them consistent ----

HRESULT CQXWS_WindowObject::DescribeProperties(IQXWS_PropertyList* list, BOOL severalSelected) {
    // The base goes first because the lookups below search the list for properties it may have
    // added.
    HRESULT result = Base::DescribeProperties(list, severalSelected);
    // Comes before the null test, so a call without a list still lets go of the entries of the
    // last one.
    ReleaseEntries();
    if (list == nullptr) return result;
    CQXWS_ControlPainter* painter = Painter();
    if (QXWS_PainterKindTraitsOf(painter).mdiClientColor) {
        CQX_IfacePtr<IQXVM_String> description =
            MakeString(QXWS_LoadModuleString(QXWS_IDS_MDI_CLIENT_COLOR_DESCRIPTION, 1024).c_str());
        CQX_IfacePtr<IQXVM_String> name = MakeString("MDIClientColor");
        IQXWS_PropertyEntry* added = nullptr;
        // MDIClientColor is not among the looked-up names below: this object adds it itself and
        // keeps the entry, which ApplyProperty later recognises by its pointer.
        if (description && name && SUCCEEDED(list->AddProperty(name.Get(), description.Get(), &added))) {
            MdiClientColorEntry.Attach(added);
            MdiClientColorEntry->SetLong(static_cast<LONG>(Main().MdiClientColor));
            // For a window that is not MDI the colour stays listed but cannot be edited. A later
            // change of WindowType enables it through ApplyWindowTypeRule.
            if (!IsMdiType(WindowType())) MdiClientColorEntry->Enable(FALSE);
        }
    }
    const std::pair<const char*, CQX_IfacePtr<IQXWS_PropertyEntry>*> kept[] = {
        {"MenuName", &MenuNameEntry},         {"Border", &BorderEntry},           {"TitleBar", &TitleBarEntry},
        {"ControlMenu", &ControlMenuEntry},   {"Resizable", &ResizableEntry},     {"Title", &TitleEntry},
        {"MinBox", &MinBoxEntry},             {"MaxBox", &MaxBoxEntry},           {"ContextHelp", &ContextHelpEntry},
        {"PaletteWindow", &PaletteWindowEntry}, {"HScrollBar", &HScrollBarEntry}, {"VScrollBar", &VScrollBarEntry},
        {"UnitsPerLine", &UnitsPerLineEntry}, {"UnitsPerColumn", &UnitsPerColumnEntry},
        {"LinesPerPage", &LinesPerPageEntry}, {"ColumnsPerPage", &ColumnsPerPageEntry},
    };
    for (auto [name, entry] : kept) {
        CQX_IfacePtr<IQXVM_String> text = MakeString(name);
        IQXWS_PropertyEntry* found = nullptr;
        // A property that is not found leaves its member empty after the release above, and Enable
        // then passes over it.
        if (text && SUCCEEDED(list->FindProperty(text.Get(), &found))) entry->Attach(found);
    }
    // Passing false restricts the rules to enabling and disabling entries: showing the properties
    // must not change the window's values.
    ApplyWindowTypeRule(false);
    return result;
}

// With defaults false this adjusts entries alone; with true it treats the type as just changed,
// and also replaces the type bit, writes the type's defaults and keeps the MDI client class. It
// does nothing without a painter and its painted object.
void CQXWS_WindowObject::ApplyWindowTypeRule(bool defaults) {
    CQXWS_ControlPainter* painter = Painter();
    if (painter == nullptr || painter->PaintedObject == nullptr) return;
    const LONG type = WindowType();
    if (defaults) {
        painter->PaintedObject->Main().FrameStyle &= ~(WS_CHILD | WS_POPUP);
        // Must be read before FrameFlags is rewritten. The extension record already holds the new
        // type here, so the old type bit is the one remaining sign that the window was MDI.
        const bool wasMdi = (FrameFlags & (QXWS_WINDOW_MDI | QXWS_WINDOW_MDI_HELP)) != 0;
        // Clears the whole type mask before setting one bit: from main to response, 0x100 goes out
        // and 0x1 comes in. An unknown type leaves no type bit set, and the block below is
        // skipped.
        FrameFlags = (FrameFlags & ~QXWS_WINDOW_TYPE_BITS) | WindowTypeBit(type);
        if (WindowTypeBit(type) != 0) {
            ApplyTypeDefaults(type);
            KeepMdiClientClass(wasMdi, type);
            Enable(MdiClientColorEntry, IsMdiType(type));
        }
    }
    // Child and response windows may not have a menu, so a change to one of them also empties the
    // menu name.
    const bool menuAllowed = type != QXWS_WINDOWTYPE_CHILD && type != QXWS_WINDOWTYPE_RESPONSE;
    Enable(MenuNameEntry, menuAllowed);
    if (!menuAllowed && defaults) {
        CQX_IfacePtr<IQXVM_String> empty = MakeString("");
        SetStringProperty(QXWS_Atom(Atom::MenuName), empty.Get());
    }
    Enable(BorderEntry, type == QXWS_WINDOWTYPE_CHILD || type == QXWS_WINDOWTYPE_POPUP);
    Enable(PaletteWindowEntry, type == QXWS_WINDOWTYPE_POPUP);
    for (auto* entry : {&HScrollBarEntry, &VScrollBarEntry, &UnitsPerLineEntry, &UnitsPerColumnEntry, &LinesPerPageEntry,
                        &ColumnsPerPageEntry})
        Enable(*entry, type != QXWS_WINDOWTYPE_RESPONSE);
    // These two come after the type defaults because they test the border and title bar attributes
    // those defaults may change. The border rule precedes the title bar rule because it can switch
    // the title bar off.
    ApplyBorderRule(defaults);
    ApplyTitleBarRule(defaults);
}

void CQXWS_WindowObject::ApplyTypeDefaults(LONG type) {
    for (const Default& value : DefaultsOf(type)) {
        if (value.integer) {
            SetIntegerProperty(QXWS_Atom(value.name), value.value);
        } else {
            SetBooleanProperty(QXWS_Atom(value.name), value.value != 0 ? TRUE : FALSE);
        }
    }
}

// The nested class "mdi_1" exists while the window is an MDI window: it is made on the change to
// an MDI type and removed on the change away from one, unless the ancestor brought it.
void CQXWS_WindowObject::KeepMdiClientClass(bool wasMdi, LONG type) {
    // Without a class table there is nowhere to look up or keep the nested class.
    if (ClassTable() == nullptr) return;
    const std::string name = QXWS_LoadModuleString(QXWS_IDS_MDI_CLIENT_NAME, QXWS_NAME_FIELD);
    const TypeId client = QXVM_FindClassInGroup(ClassTable(), GroupId, name.c_str());
    const bool exists = !QXVM_IsNoneClass(client);
    if (!wasMdi && IsMdiType(type) && !exists) {
        // Reached on a change such as main to MDI when no class of that name exists yet. From MDI
        // to MDI help neither branch runs, so the class and whatever it holds survive.
        QXVM_ClassOp2024(ClassTable(), GroupId, name.c_str(), QXVM_CLASS_MDICLIENT, QXVM_ClassWord(ClassId));
    } else if (wasMdi && !IsMdiType(type) && exists &&
               QXVM_GetClassTypeCode(ClassTable(), client) == QXVM_CLASS_MDICLIENT &&
               !QXVM_IsInheritedClass(ClassTable(), client)) {
        // The name alone is not enough to remove a class: it must also have the MDI client type
        // code and not be inherited.
        QXVM_ClassOp2027(ClassTable(), client);
    }
}

// Title bar and resizing depend on the border. For a popup whose border is turned off, both
// entries are disabled and, with defaults, both values become FALSE. A main or MDI window never
// gets an editable TitleBar entry, and a response window is never resizable.
void CQXWS_WindowObject::ApplyBorderRule(bool defaults) {
    const LONG type = WindowType();
    const bool border = (AttributeFlags & QXWS_ATTR_BORDER) != 0;
    Enable(TitleBarEntry, border && (type == QXWS_WINDOWTYPE_CHILD || type == QXWS_WINDOWTYPE_POPUP ||
                                     type == QXWS_WINDOWTYPE_RESPONSE));
    if (!border || type == QXWS_WINDOWTYPE_RESPONSE) {
        Enable(ResizableEntry, false);
        if (defaults) SetBooleanProperty(QXWS_Atom(Atom::Resizable), FALSE);
    } else {
        Enable(ResizableEntry, true);
    }
    if (!border && defaults) SetBooleanProperty(QXWS_Atom(Atom::TitleBar), FALSE);
}

// The title, control menu, boxes and help button all live in the title bar. With a title bar, a
// response window may edit ContextHelp and the other types MinBox and MaxBox, never both groups:
// Windows does not support the help button together with a minimize or maximize box.
void CQXWS_WindowObject::ApplyTitleBarRule(bool defaults) {
    const bool response = WindowType() == QXWS_WINDOWTYPE_RESPONSE;
    if ((AttributeFlags & QXWS_ATTR_TITLE_BAR) != 0) {
        Enable(TitleEntry, true);
        Enable(ControlMenuEntry, true);
        Enable(MinBoxEntry, !response);
        Enable(MaxBoxEntry, !response);
        Enable(ContextHelpEntry, response);
        // Values of the group this type may not edit are switched off, so a disabled entry does
        // not hide a setting that is still on.
        if (defaults && response) {
            SetBooleanProperty(QXWS_Atom(Atom::MinBox), FALSE);
            SetBooleanProperty(QXWS_Atom(Atom::MaxBox), FALSE);
        } else if (defaults) {
            SetBooleanProperty(QXWS_Atom(Atom::ContextHelp), FALSE);
        }
        return;
    }
    // Without a title bar these values are cleared, not just greyed out. Turning the title bar on
    // again therefore does not bring the old title or boxes back.
    if (defaults) {
        CQX_IfacePtr<IQXVM_String> empty = MakeString("");
        SetStringProperty(QXWS_Atom(Atom::Title), empty.Get());
        for (Atom name : {Atom::MinBox, Atom::MaxBox, Atom::ControlMenu, Atom::ContextHelp})
            SetBooleanProperty(QXWS_Atom(name), FALSE);
    }
    for (auto* entry : {&TitleEntry, &ControlMenuEntry, &MinBoxEntry, &MaxBoxEntry, &ContextHelpEntry})
        Enable(*entry, false);
}

// ---- Changes of single properties ----

namespace {

// What SetProperty does around or after the stored change. The flags combine, and the order of the
// steps is fixed by SetProperty, not by the order in a row.
enum RowEffect : UINT {
    kStandard = 0x1,        // the change runs between a copy of the definition and ApplyStyle
    kResize = 0x2,          // the frame is sized again afterwards
    kTitleBarRule = 0x4,
    kBorderRule = 0x8,
    kWindowTypeRule = 0x10,
    kStyleBarBorder = 0x20,
};

struct PropertyRow {
    Atom name;
    void (*change)(CQXWS_WindowObject& window, IQXWS_Property* property);  // null: nothing
    UINT effects;
};

// The bit is a template argument so that each instance is a plain function that fits PropertyRow's
// pointer. It touches the attribute alone; the style follows when ApplyStyle runs, which is why
// rows using it carry kStandard.
template <DWORD Bit>
void AttributeBit(CQXWS_WindowObject& w, IQXWS_Property* p) {
    SetBit(w.AttributeFlags, Bit, w.GetPropertyBool(p) != 0);
}

// The value is read as 16 bits and stored in a LONG field. Without an extension record it is
// dropped, and SetProperty still reports success.
template <LONG WindowDefinitionExtension::*Field>
void ExtensionShort(CQXWS_WindowObject& w, IQXWS_Property* p) {
    if (w.Extension() != nullptr) w.Extension()->*Field = w.GetPropertyShort(p);
}

// The cast to SHORT narrows the value before it is widened to the LONG field, so 65535 would be
// stored as -1.
template <LONG WindowDefinitionExtension::*Field>
void ExtensionEnum(CQXWS_WindowObject& w, IQXWS_Property* p) {
    if (w.Extension() != nullptr) w.Extension()->*Field = static_cast<SHORT>(w.GetPropertyEnum(p));
}

// ApplyStyle computes the normal style and not the extended one, so both the frame's copy and the
// definition's copy are written here.
template <DWORD Bits>
void ExStyleBits(CQXWS_WindowObject& w, IQXWS_Property* p) {
    const bool on = w.GetPropertyBool(p) != 0;
    SetBit(w.Main().FrameExStyle, Bits, on);
    if (w.Definition != nullptr) SetBit(w.Definition->ExStyle, Bits, on);
}

// For example, Border stores its attribute bit, has the style rebuilt, flags the style bar, runs
// the border rule and sizes the frame again. Y has no change function, so setting it succeeds
// without effect.
const PropertyRow kPropertyRows[] = {
    {Atom::Y, nullptr, 0},
    {Atom::TitleBar, &AttributeBit<QXWS_ATTR_TITLE_BAR>, kStandard | kTitleBarRule | kResize},
    {Atom::Title, [](CQXWS_WindowObject& w, IQXWS_Property* p) { w.CopyPropertyText(p, w.Texts().Title, sizeof w.Texts().Title); }, 0},
    {Atom::MenuName,
     [](CQXWS_WindowObject& w, IQXWS_Property* p) {
         w.CopyPropertyText(p, w.Texts().MenuNameText, sizeof w.Texts().MenuNameText);
         // Derived from the copied text, so the copy has to come first: a name gives 1, an empty
         // one 0.
         w.Main().HasMenu = w.Texts().MenuNameText[0] != '\0' ? 1 : 0;
     },
     kStandard | kResize},
    {Atom::ControlMenu, &AttributeBit<QXWS_ATTR_CONTROL_MENU>, kStandard},
    {Atom::MinBox, &AttributeBit<QXWS_ATTR_MIN_BOX>, kStandard},
    {Atom::Center, &AttributeBit<QXWS_ATTR_CENTER>, kStandard},
    {Atom::MaxBox, &AttributeBit<QXWS_ATTR_MAX_BOX>, kStandard},
    {Atom::HScrollBar, &AttributeBit<QXWS_ATTR_HSCROLL>, kStandard | kResize},
    {Atom::VScrollBar, &AttributeBit<QXWS_ATTR_VSCROLL>, kStandard | kResize},
    {Atom::Resizable, &AttributeBit<QXWS_ATTR_RESIZABLE>, kStandard | kResize},
    {Atom::Border, &AttributeBit<QXWS_ATTR_BORDER>, kStandard | kStyleBarBorder | kBorderRule | kResize},
    {Atom::WindowType, &ExtensionEnum<&WindowDefinitionExtension::WindowType>, kStandard | kWindowTypeRule | kResize},
    {Atom::WindowState, &ExtensionEnum<&WindowDefinitionExtension::WindowState>, kStandard},
    {Atom::UnitsPerLine, &ExtensionShort<&WindowDefinitionExtension::UnitsPerLine>, kStandard},
    {Atom::LinesPerPage, &ExtensionShort<&WindowDefinitionExtension::LinesPerPage>, kStandard},
    {Atom::UnitsPerColumn, &ExtensionShort<&WindowDefinitionExtension::UnitsPerColumn>, kStandard},
    {Atom::ColumnsPerPage, &ExtensionShort<&WindowDefinitionExtension::ColumnsPerPage>, kStandard},
    {Atom::BringToTop,
     [](CQXWS_WindowObject& w, IQXWS_Property* p) { SetBit(w.BindingFlags, QXWS_BIND_BRING_TO_TOP, w.GetPropertyBool(p) != 0); },
     kStandard},
    {Atom::ToolbarVisible,
     [](CQXWS_WindowObject& w, IQXWS_Property* p) {
         if (w.Extension() != nullptr) w.Extension()->ToolbarVisible = w.GetPropertyBool(p) != 0 ? 1 : 0;
     },
     kStandard},
    {Atom::ToolbarAlignment, &ExtensionEnum<&WindowDefinitionExtension::ToolbarAlignment>, kStandard},
    {Atom::ToolbarX, &ExtensionShort<&WindowDefinitionExtension::ToolbarX>, kStandard},
    {Atom::ToolbarY, &ExtensionShort<&WindowDefinitionExtension::ToolbarY>, kStandard},
    {Atom::ToolbarWidth, &ExtensionShort<&WindowDefinitionExtension::ToolbarWidth>, kStandard},
    {Atom::ToolbarHeight, &ExtensionShort<&WindowDefinitionExtension::ToolbarHeight>, kStandard},
    {Atom::RightToLeft,
     [](CQXWS_WindowObject& w, IQXWS_Property* p) {
         const bool on = w.GetPropertyBool(p) != 0;
         SetBit(w.BindingFlags, QXWS_BIND_RIGHT_TO_LEFT, on);
         SetBit(w.Main().FrameExStyle, WS_EX_RIGHT, on);
     },
     kStandard},
    {Atom::BackColor,
     [](CQXWS_WindowObject& w, IQXWS_Property* p) {
         if (w.Definition == nullptr) return;
         // Stored before the colours are updated, because the update is given the definition.
         w.Definition->BackColor = static_cast<DWORD>(w.GetPropertyLong(p));
         CQXWS_ControlPainter* painter = w.Painter();
         QXVM_UpdateControlColors(painter != nullptr ? painter->Context->WindowContext : nullptr, w.Definition);
         // The painter's own background follows only when this window is the object being painted.
         if (painter != nullptr && painter->PaintedObject == &w) QXWS_SetMainBackColor(painter, w.Definition->BackColor);
     },
     0},
    {Atom::ClientEdge, &ExStyleBits<WS_EX_CLIENTEDGE>, kResize},
    {Atom::PaletteWindow, &ExStyleBits<kPaletteExStyle>, kResize},
    {Atom::ContextHelp, &ExStyleBits<WS_EX_CONTEXTHELP>, 0},
};

constexpr UINT kStyleBarBorderBit = 0x1;

}  // namespace

HRESULT CQXWS_WindowObject::SetProperty(IQXWS_Property* property, NameAtom name) {
    // X as well as Y: the painted window stays at the surface's origin. (The atom list's "X"
    // entry has no usable enumerator name, so its text is compared.)
    if (IsText(name, "X")) return S_OK;
    // The first matching row ends the search, and a name without a row goes on to the base. A
    // property this class must treat specially therefore needs a row here.
    for (const PropertyRow& row : kPropertyRows) {
        if (!QXWS_IsProperty(name, row.name)) continue;
        if (row.change == nullptr) return S_OK;
        // Without a definition the value is still stored, but the style is not rebuilt.
        if ((row.effects & kStandard) != 0 && Definition != nullptr) {
            ChangeStyleProperty([&](ControlDefinition&) { row.change(*this, property); });
        } else {
            row.change(*this, property);
        }
        if ((row.effects & kStyleBarBorder) != 0 && Painter() != nullptr) Painter()->StyleBarRefresh |= kStyleBarBorderBit;
        // The rules follow the change because they read the attributes and type it has just
        // written. The resize comes last, since a rule may still switch off parts such as the
        // title bar that affect the size.
        if ((row.effects & kTitleBarRule) != 0) ApplyTitleBarRule(true);
        if ((row.effects & kBorderRule) != 0) ApplyBorderRule(true);
        if ((row.effects & kWindowTypeRule) != 0) ApplyWindowTypeRule(true);
        if ((row.effects & kResize) != 0) ResizeFrame();
        return S_OK;
    }
    return Base::SetProperty(property, name);
}

HRESULT CQXWS_WindowObject::ApplyStyle(ControlDefinition* record) {
    // Built afresh on each call, so the style of an attribute that was turned off cannot linger. A
    // visible, enabled popup with title bar and control menu gives 0x96C80000.
    DWORD style = kFrameBaseStyle;
    // The type comes from the record passed in, while the attributes come from this object. A
    // missing record or extension counts as a main window.
    const auto* extension = record != nullptr ? static_cast<const WindowDefinitionExtension*>(record->Extension1) : nullptr;
    const LONG type = extension != nullptr ? extension->WindowType : 0;
    if (type == QXWS_WINDOWTYPE_CHILD) style |= WS_CHILD;
    if (type == QXWS_WINDOWTYPE_POPUP || type == QXWS_WINDOWTYPE_RESPONSE) style |= WS_POPUP;
    if ((AttributeFlags & QXWS_ATTR_VISIBLE) != 0) style |= WS_VISIBLE;
    // Inverted: the style bit stands for the absence of the enabled attribute.
    if ((AttributeFlags & QXWS_ATTR_ENABLED) == 0) style |= WS_DISABLED;
    for (const StyleBit& bit : kFrameStyleBits)
        if ((AttributeFlags & bit.attribute) != 0) style |= bit.style;
    if (Definition != nullptr) Definition->Style = style;
    Main().FrameStyle = style;
    return S_OK;
}

HRESULT CQXWS_WindowObject::ReadDefinition(ControlDefinition* record) {
    if (const auto* extension = record != nullptr ? static_cast<const WindowDefinitionExtension*>(record->Extension1) : nullptr) {
        FrameFlags = (FrameFlags & ~QXWS_WINDOW_TYPE_BITS) | WindowTypeBit(extension->WindowType);
        // A null menu name leaves the menu flag and text as they were; an empty one clears both.
        if (extension->MenuName != nullptr) {
            // Holds the first character, not 1: "m_main" gives 109. Test HasMenu for nonzero, not
            // for equality with 1.
            Main().HasMenu = static_cast<BYTE>(extension->MenuName[0]);
            QX_StrCpyBounded(Texts().MenuNameText, sizeof Texts().MenuNameText, extension->MenuName);
        }
        // The copies keep the values as read; ExtensionShort and ExtensionEnum later change the
        // extension record and not these.
        ColumnsPerPageCopy = extension->ColumnsPerPage;
        LinesPerPageCopy = extension->LinesPerPage;
        UnitsPerColumnCopy = extension->UnitsPerColumn;
        UnitsPerLineCopy = extension->UnitsPerLine;
        ToolbarVisibleCopy = extension->ToolbarVisible;
        ToolbarHeightCopy = extension->ToolbarHeight;
        ToolbarWidthCopy = extension->ToolbarWidth;
        ToolbarXCopy = extension->ToolbarX;
        ToolbarYCopy = extension->ToolbarY;
        ToolbarAlignmentCopy = extension->ToolbarAlignment;
    }
    HRESULT result = Base::ReadDefinition(record);
    // The window's Enabled property, as the run-time gave it in the style: without it every
    // painted window's frame style would come out disabled.
    if (record != nullptr && (record->Style & WS_DISABLED) == 0) AttributeFlags |= QXWS_ATTR_ENABLED;
    // Has to follow the base's reading and the enabled bit above, since the style is computed from
    // AttributeFlags.
    ApplyStyle(record);
    return result;
}

HRESULT CQXWS_WindowObject::PushInitialValues() {
    HRESULT result = Base::PushInitialValues();
    CQXWS_ControlPainter* painter = Painter();
    QXWS_ObjectInitFonts(painter, this, Definition, TRUE);
    // Multiplying before dividing keeps the integer fraction: a 1920 by 1080 screen gives 1040 by
    // 495 pixels, which are then converted to units.
    SetIntegerProperty(QXWS_Atom(Atom::Width),
                       static_cast<SHORT>(QXVM_PixelsToUnits(GetSystemMetrics(SM_CXSCREEN) * 13 / 24, 1)));
    SetIntegerProperty(QXWS_Atom(Atom::Height),
                       static_cast<SHORT>(QXVM_PixelsToUnits(GetSystemMetrics(SM_CYSCREEN) * 11 / 24, 2)));
    if (painter != nullptr)
        SetLongProperty(QXWS_Atom(Atom::BackColor), static_cast<LONG>(painter->StyleBarColors[kContainerBackColorSlot]));
    for (Atom name : {Atom::TitleBar, Atom::ControlMenu, Atom::MinBox, Atom::MaxBox, Atom::Center, Atom::Resizable,
                      Atom::Border})
        SetBooleanProperty(QXWS_Atom(name), TRUE);
    // Writes the title already held in the text buffer back through the property setter.
    CQX_IfacePtr<IQXVM_String> title = MakeString(Texts().Title);
    SetStringProperty(QXWS_Atom(Atom::Title), title.Get());
    CQX_IfacePtr<IQXVM_String> icon = MakeString("AppIcon!");
    SetStringProperty(QXWS_Atom(Atom::Icon), icon.Get());
    for (Atom name : {Atom::HScrollBar, Atom::VScrollBar}) SetBooleanProperty(QXWS_Atom(name), FALSE);
    for (Atom name : {Atom::UnitsPerLine, Atom::UnitsPerColumn, Atom::LinesPerPage, Atom::ColumnsPerPage})
        SetIntegerProperty(QXWS_Atom(name), 0);
    return result;
}

HRESULT CQXWS_WindowObject::ApplyProperty(IQXWS_PropertyList* list, IQXWS_PropertyEntry* entry, BOOL severalSelected) {
    HRESULT result = Base::ApplyProperty(list, entry, severalSelected);
    // Compared by identity with the entry kept at the last description. Other entries are left to
    // the base call above.
    if (entry == nullptr || entry != MdiClientColorEntry.Get()) return result;
    LONG colour = 0;
    if (FAILED(entry->GetLong(&colour))) return result;
    if (CQXWS_ControlPainter* painter = Painter()) {
        // Without memory for the unit the colour is still applied, only not undoable.
        CQX_IfacePtr<IQXWS_UndoUnit> unit;
        // The unit must be made before the colour is stored below, because it takes the current
        // value as the old colour.
        if (SUCCEEDED(QXWS_MakeUndoUnit<CQXWS_MdiClientColorUndo>(&unit, ServiceContainer(), this, Main().MdiClientColor,
                                                                   static_cast<DWORD>(colour))) &&
            painter->undoManager)
            painter->undoManager->Add(unit.Get());
    }
    // FALSE because the colour was just read from the entry, which needs no update.
    SetMdiClientColor(this, static_cast<DWORD>(colour), FALSE);
    return result;
}

// Static and shared by ApplyProperty and the undo unit, so undoing or redoing also marks the
// painter as modified. Without a painter the colour is still stored.
HRESULT CQXWS_WindowObject::SetMdiClientColor(CQXWS_WindowObject* window, DWORD colour, BOOL updateEntry) {
    if (window == nullptr) return E_POINTER;
    window->Main().MdiClientColor = colour;
    if (updateEntry && window->MdiClientColorEntry) window->MdiClientColorEntry->SetLong(static_cast<LONG>(colour));
    if (CQXWS_ControlPainter* painter = window->Painter()) painter->Modified = 1;
    return S_OK;
}

void CQXWS_WindowObject::ResizeFrame() {
    CQXWS_ControlPainter* painter = Painter();
    if (painter == nullptr || Definition == nullptr) return;
    // The definition's size is the starting value; QXWS_GetMainObjectSize receives pointers to
    // both, height first.
    LONG height = Definition->Height;
    LONG width = Definition->Width;
    QXWS_GetMainObjectSize(this, &height, &width);
    if (painter->SurfaceHost != nullptr) InvalidateRect(painter->SurfaceHost, kWholeClientArea, kEraseBackground);
    // SWP_NOMOVE makes the zero position irrelevant and SWP_NOZORDER the null window before it, so
    // nothing but the size changes.
    if (painter->SurfaceWindow != nullptr)
        SetWindowPos(painter->SurfaceWindow, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
}

// ---- The MDI client colour's undo unit ----

CQXWS_MdiClientColorUndo::CQXWS_MdiClientColorUndo(IQXWS_ServiceContainer* container, CQXWS_WindowObject* window,
                                                   DWORD oldColour, DWORD newColour)
    : window_(window), oldColour_(oldColour), newColour_(newColour), selection_(container) {
    // Taken in the constructor, so the unit has to be created while the selection to be restored
    // is still in place.
    selection_.Capture();
}

HRESULT CQXWS_MdiClientColorUndo::Undo() {
    selection_.RestoreForUndo();
    // TRUE here and in Redo, because the change does not come from the property entry, which would
    // otherwise go on showing the other colour.
    CQXWS_WindowObject::SetMdiClientColor(window_, oldColour_, TRUE);
    return S_OK;
}

HRESULT CQXWS_MdiClientColorUndo::Redo() {
    selection_.RestoreForRedo();
    CQXWS_WindowObject::SetMdiClientColor(window_, newColour_, TRUE);
    return S_OK;
}

HRESULT CQXWS_MdiClientColorUndo::GetDescription(IQXVM_String** description) {
    return LoadDescription(QXWS_IDS_PROPERTY_CHANGE, description);
}
