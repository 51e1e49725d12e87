/*
 * Keeps a user object's definition, its window and, for a page, its tab control in step. Property
 * setters change the definition and hand ApplyStyle a copy; for an external object that copy
 * carries the wanted class and library names, and RebuildExternal makes a new record and window
 * from them. Other kinds are restyled in place by RestyleCustom. A page then also refreshes its
 * tab. The painted custom object borrows the surface window, so the methods for creating,
 * destroying and restyling windows treat it apart. Each definition copy has record texts of its
 * own and must end through FreeDefinition.
 */
#include "surface/objects/user_object.h"

#include "framework/controls/hit_test.h"
#include "framework/controls/selection.h"
#include "framework/controls/tab_order.h"
#include "framework/controls/tab_pages.h"
#include "framework/module/com_helpers.h"
#include "framework/module/invalidate_arguments.h"
#include "framework/module/module_startup.h"
#include "framework/module/module_strings.h"
#include "framework/module/multibyte_strings.h"
#include "framework/types/property_notify_guard.h"
#include "platform/qxrse/rowsheet_pointer.h"
#include "platform/qxsys/painter_frames.h"
#include "platform/qxvm/control_attributes.h"
#include "platform/qxvm/control_drawing.h"
#include "platform/qxvm/control_windows.h"
#include "platform/qxvm/type_codes.h"
#include "resources/string_ids.h"
#include "surface/control_records.h"
#include "surface/new_control_defaults.h"
#include "surface/objects/control_style_steps.h"
#include "surface/objects/object_subclass.h"
#include "surface/objects/tab_object.h"
#include "surface/paint_surface.h"
#include "surface/painted_object_services.h"
#include "surface/surface_mouse.h"
#include "surface/surface_objects.h"
#include "surface/surface_window.h"

#include <cstring>
#include <string>
#include <utility>

namespace {

using Atom = QXWS_PropertyAtom;

// The AttributeFlags a user object starts reading its definition with: Pointer, its Text kept
// in the definition and Enabled.
constexpr DWORD kUserObjectClassFlags = QXWS_ATTR_POINTER | QXWS_ATTR_OWN_TEXT | QXWS_ATTR_ENABLED_SUPPORTED;
// Stops the build if a flag's value changes and the combination no longer comes to this number.
static_assert(kUserObjectClassFlags == 0x320);

// The window style of a custom visual user object before its flags and border.
constexpr DWORD kCustomBaseStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
// WS_CHILD 0x40000000, WS_CLIPSIBLINGS 0x04000000 and WS_CLIPCHILDREN 0x02000000 add up to this
// value.
static_assert(kCustomBaseStyle == 0x46000000);

// Moves, sizes and activates nothing; SWP_FRAMECHANGED alone has an effect and makes Windows work
// out the frame again after a style change.
constexpr UINT kRestyleFlags = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;
static_assert(kRestyleFlags == 0x37);

// The mask colour a new page's picture starts with.

// The attributes a page's window takes again after its record changed, in this order.
constexpr UINT kPageRefreshCodes[] = {QXVM_ATTRIBUTE_FONT, QXVM_ATTRIBUTE_COLOURS, QXVM_ATTRIBUTE_ENABLED,
                                      QXVM_ATTRIBUTE_VISIBLE, QXVM_ATTRIBUTE_PLACE};

// The properties hidden for each role.
constexpr const char* kExternalProperties[] = {"LibraryName", "ClassName", "Style"};
// Hidden where the object is no tab page candidate: for a control in a window and for an external
// object outside a user object's tab.
constexpr const char* kTabPageProperties[] = {"TabTextColor", "TabBackColor", "PictureName", "PictureMaskColor",
                                              "HintletText"};
// Hidden for a page, whose place and size follow from its tab rather than from properties of its
// own.
constexpr const char* kPageGeometryProperties[] = {
    "Border",   "BorderStyle", "X",          "Y",          "Width",        "Height",         "DragIcon",
    "DragAuto", "HScrollBar",  "VScrollBar", "UnitsPerLine", "LinesPerPage", "UnitsPerColumn", "ColumnsPerPage",
    "X_divider", "DragIcon_divider"};

// The record's 32-bit words that a property of the same name sets.
struct RecordWord {
    Atom name;
    DWORD UserObjectDefinitionExtension::*field;
};
constexpr RecordWord kColourWords[] = {
    {Atom::TabTextColor, &UserObjectDefinitionExtension::TabTextColor},
    {Atom::TabBackColor, &UserObjectDefinitionExtension::TabBackColor},
    {Atom::PictureMaskColor, &UserObjectDefinitionExtension::PictureMaskColor},
};
struct ScrollWord {
    Atom name;
    LONG UserObjectDefinitionExtension::*field;
};
// These are set from a 16-bit property value and widened to the record's LONG, unlike the colours
// above, which take all 32 bits.
constexpr ScrollWord kScrollWords[] = {
    {Atom::UnitsPerLine, &UserObjectDefinitionExtension::UnitsPerLine},
    {Atom::LinesPerPage, &UserObjectDefinitionExtension::LinesPerPage},
    {Atom::UnitsPerColumn, &UserObjectDefinitionExtension::UnitsPerColumn},
    {Atom::ColumnsPerPage, &UserObjectDefinitionExtension::ColumnsPerPage},
};
struct RecordText {
    Atom name;
    char* UserObjectDefinitionExtension::*field;
};
constexpr RecordText kRecordTexts[] = {
    {Atom::PictureName, &UserObjectDefinitionExtension::PictureName},
    {Atom::HintletText, &UserObjectDefinitionExtension::HintletText},
};
constexpr QXWS_FlagProperty kScrollBarFlags[] = {
    {Atom::HScrollBar, &CQXWS_Object::AttributeFlags, QXWS_ATTR_HSCROLL},
    {Atom::VScrollBar, &CQXWS_Object::AttributeFlags, QXWS_ATTR_VSCROLL},
};

// A set text that differs from the other, letter case aside.
bool SetAndDiffers(const char* wanted, const char* current) {
    // A null wanted text means no wish and never differs. A null current text counts as empty, so
    // wanted "" against null is no difference, while wanted "abc" against null is one.
    return wanted != nullptr && QX_StrICmp(wanted, current != nullptr ? current : "") != 0;
}

bool IsButtonType(DWORD type) { return QXWS_IsTypeOneOf(type, {QXVM_CLASS_COMMANDBUTTON, QXVM_CLASS_PICTUREBUTTON}); }
bool IsDropDownType(DWORD type) {
    return QXWS_IsTypeOneOf(type, {QXVM_CLASS_DROPDOWNLISTBOX, QXVM_CLASS_DROPDOWNPICTURELISTBOX});
}

}  // namespace

CQXWS_UserObjectObject::CQXWS_UserObjectObject(IQXWS_ServiceContainer* container) : CQXWS_ControlObject(container) {
    TypeCode = QXVM_CLASS_USEROBJECT;
}

CQXWS_UserObjectObject::~CQXWS_UserObjectObject() {
    // Only texts that are already the object's own are freed; until ReadDefinition has made its
    // copies they belong to whoever supplied the definition.
    if (ownsTexts_) FreeTexts(UserRecord());
}

UserObjectDefinitionExtension* CQXWS_UserObjectObject::RecordOf(const ControlDefinition* definition) {
    return definition != nullptr ? static_cast<UserObjectDefinitionExtension*>(definition->Extension1) : nullptr;
}

// The one list of texts the object owns; duplicating, reading and freeing all go through it. A
// text field added to the record must be added here too, or a copy would share its block with the
// original. The record must not be null.
std::array<char**, 4> CQXWS_UserObjectObject::OwnedTexts(UserObjectDefinitionExtension* record) {
    return {&record->ClassName, &record->LibraryName, &record->PictureName, &record->HintletText};
}

void CQXWS_UserObjectObject::FreeTexts(UserObjectDefinitionExtension* record) {
    if (record == nullptr) return;
    for (char** text : OwnedTexts(record)) FreeHeapText(text);
}

bool CQXWS_UserObjectObject::IsExternal() const {
    const UserObjectDefinitionExtension* record = UserRecord();
    return record != nullptr && record->ObjectType == QXVM_USEROBJECT_EXTERNAL_VISUAL;
}

// The flag is set only on an object that is not nested, so a custom user object placed as a
// control or page gives false although its type is custom.
bool CQXWS_UserObjectObject::IsPaintedCustom() const { return (FrameFlags & QXWS_FRAME_CUSTOM_VISUAL) != 0; }

// ---- The definition ----

HRESULT CQXWS_UserObjectObject::DuplicateDefinition(ControlDefinition** copy) {
    HRESULT result = CQXWS_ControlObject::DuplicateDefinition(copy);
    if (FAILED(result)) return result;
    // Every record text in the copy is replaced by a heap copy, so that the definition and its
    // copy can each free their own. The definition's Text is not among them and stays shared.
    if (UserObjectDefinitionExtension* record = RecordOf(*copy))
        for (char** text : OwnedTexts(record)) *text = HeapCopy(*text);
    return S_OK;
}

HRESULT CQXWS_UserObjectObject::FreeDefinition(ControlDefinition* copy) {
    // The record's texts go first, because the base call ends the record that points to them.
    FreeTexts(RecordOf(copy));
    return CQXWS_ControlObject::FreeDefinition(copy);
}

HRESULT CQXWS_UserObjectObject::ReadDefinition(ControlDefinition* definition) {
    AttributeFlags = kUserObjectClassFlags;
    const UserObjectDefinitionExtension* read = RecordOf(definition);
    // Looks at the definition passed in, since the object's own is not read yet, and sets the flag
    // before the base method runs.
    if (read != nullptr && read->ObjectType == QXVM_USEROBJECT_EXTERNAL_VISUAL) BindingFlags |= QXWS_BIND_EXTERNAL_USER_OBJECT;
    HRESULT result = CQXWS_ControlObject::ReadDefinition(definition);
    UserObjectDefinitionExtension* record = UserRecord();
    if (record == nullptr) return result;
    TabTextColorCopy = record->TabTextColor;
    TabBackColorCopy = record->TabBackColor;
    PictureMaskColorCopy = record->PictureMaskColor;
    // Done at the first reading only. The texts are the object's own after that, and copying them
    // again would lose the earlier blocks.
    if (!ownsTexts_) {
        for (char** text : OwnedTexts(record)) *text = HeapCopy(*text);
        ownsTexts_ = true;
    }
    CQXWS_ControlPainter* painter = Painter();
    const bool showInvisibles = painter != nullptr && painter->ShowInvisibles != 0;
    // A window whose definition is not visible is hidden here, unless the painter is set to show
    // invisible objects.
    if (Definition->Window != nullptr && (Definition->Style & WS_VISIBLE) == 0 && !showInvisibles)
        ShowWindow(Definition->Window, SW_HIDE);
    UnitsPerLineCopy = record->UnitsPerLine;
    LinesPerPageCopy = record->LinesPerPage;
    UnitsPerColumnCopy = record->UnitsPerColumn;
    ColumnsPerPageCopy = record->ColumnsPerPage;
    // Only the object being painted takes a frame kind; a nested one leaves FrameFlags alone,
    // which is what IsPaintedCustom relies on.
    if ((BindingFlags & QXWS_BIND_NESTED) == 0) {
        if (record->ObjectType == QXVM_USEROBJECT_CUSTOM_VISUAL) {
            FrameFlags |= QXWS_FRAME_CUSTOM_VISUAL;
        } else if (record->ObjectType == QXVM_USEROBJECT_EXTERNAL_VISUAL) {
            FrameFlags |= QXWS_FRAME_EXTERNAL_VISUAL;
            Main().FrameStyle = 0;
            Main().FrameExStyle = 0;
        }
    }
    return result;
}

HRESULT CQXWS_UserObjectObject::PushInitialValues() {
    HRESULT result = CQXWS_ControlObject::PushInitialValues();
    CQXWS_ControlPainter* painter = Painter();
    if (painter == nullptr) return result;
    QXWS_ObjectInitBorder(painter, this);
    const DWORD back = QXWS_KeptBackColor(painter, QXWS_ColorKind::Container);
    // The painter's creation mode: a new external user object takes its kind and a small size.
    if (painter->SurfaceMode == QXWS_OPEN_NEW_EXTERNAL_VISUAL) {
        SetEnumProperty(QXWS_Atom(Atom::ObjectType), SHORT(QXVM_USEROBJECT_EXTERNAL_VISUAL));
        SetLongProperty(QXWS_Atom(Atom::BackColor), LONG(back));
        SetIntegerProperty(QXWS_Atom(Atom::Height),
                           SHORT(QXVM_PixelsToUnits(2 * GetSystemMetrics(SM_CYSIZE), QXVM_PIXELS_TO_UNITS_Y)));
        SetIntegerProperty(QXWS_Atom(Atom::Width),
                           SHORT(QXVM_PixelsToUnits(3 * GetSystemMetrics(SM_CXSIZE), QXVM_PIXELS_TO_UNITS_X)));
        return result;
    }
    // The copies are set first and the properties then written from them, so both start with the
    // same colours.
    TabBackColorCopy = back;
    TabTextColorCopy = QXWS_KeptTextColor(painter, QXWS_ColorKind::Container);
    PictureMaskColorCopy = QXWS_NEW_PICTURE_MASK_COLOR;
    SetLongProperty(QXWS_Atom(Atom::TabBackColor), LONG(TabBackColorCopy));
    SetLongProperty(QXWS_Atom(Atom::TabTextColor), LONG(TabTextColorCopy));
    SetLongProperty(QXWS_Atom(Atom::PictureMaskColor), LONG(PictureMaskColorCopy));
    SetLongProperty(QXWS_Atom(Atom::BackColor), LONG(back));
    return result;
}

// ---- Property descriptions ----

void CQXWS_UserObjectObject::HideProperties(IQXWS_PropertyList* list, std::initializer_list<const char*> names) {
    // A name without an entry in the list is passed over, so callers may name properties that this
    // object's list lacks.
    for (const char* name : names)
        if (auto entry = QXWS_FindEntry(list, QX_MakeString(name).Get())) entry->Show(FALSE);
}

void CQXWS_UserObjectObject::HideGroup(IQXWS_PropertyList* list, UINT groupStringId) {
    // Groups are found by their displayed name, which comes from the string resources, while
    // single properties are found by fixed names.
    CQX_StringPtr group = QX_MakeString(QXWS_LoadModuleString(groupStringId, 1024));
    list->ShowGroup(group.Get(), FALSE);
}

void CQXWS_UserObjectObject::DescribeTabText(IQXWS_PropertyList* list, BOOL severalSelected) {
    HideProperties(list, {"Text"});
    // Dropped before anything can return early, so that ApplyProperty cannot match an entry left
    // from an earlier list.
    TabTextEntry.Reset();
    if (severalSelected) return;
    CQX_StringPtr name = QX_MakeString("TabText");
    CQX_StringPtr description = QX_MakeString(QXWS_LoadModuleString(QXWS_IDS_TAB_TEXT_DESCRIPTION, 1024));
    IQXWS_PropertyEntry* added = nullptr;
    if (FAILED(list->AddProperty(name.Get(), description.Get(), &added))) return;
    // Attach takes over the reference that AddProperty handed out instead of counting another.
    TabTextEntry.Attach(added);
    CQX_StringPtr text = QX_MakeString(Definition != nullptr && Definition->Text != nullptr ? Definition->Text : "");
    added->SetText(text.Get());
}

HRESULT CQXWS_UserObjectObject::DescribeProperties(IQXWS_PropertyList* list, BOOL severalSelected) {
    HRESULT result = CQXWS_ControlObject::DescribeProperties(list, severalSelected);
    if (list == nullptr) return result;
    const bool external = IsExternal();
    const bool pageOfUserObject = (BindingFlags & QXWS_BIND_TAB_PAGE_IN_GROUP) != 0;
    const bool control = (BindingFlags & QXWS_BIND_NESTED) != 0;
    // A custom user object placed as an ordinary control: nested, but neither external nor a page
    // of a tab.
    const bool customControl = !external && control && !IsTabPage();
    auto hide = [&](std::span<const char* const> names) {
        for (const char* name : names) HideProperties(list, {name});
    };
    // Library, class and style are left showing only for an external object that is not a page in
    // a user object's tab.
    if (!(external && !pageOfUserObject)) hide(kExternalProperties);
    // Objects that cannot have a tab lose the whole tab page group. The others, such as a custom
    // user object being painted, get their Text shown under the name TabText.
    if ((external && !pageOfUserObject) || customControl) {
        HideGroup(list, QXWS_IDS_TAB_PAGE_GROUP);
        hide(kTabPageProperties);
    } else {
        DescribeTabText(list, severalSelected);
    }
    // The branch above hides Text only through DescribeTabText, which this kind does not reach, so
    // it is hidden here.
    if (customControl) HideProperties(list, {"Text"});
    if (IsTabPage()) {
        HideGroup(list, QXWS_IDS_SCROLL_GROUP);
        hide(kPageGeometryProperties);
    }
    return result;
}

HRESULT CQXWS_UserObjectObject::ApplyProperty(IQXWS_PropertyList* list, IQXWS_PropertyEntry* entry,
                                              BOOL severalSelected) {
    HRESULT result = CQXWS_ControlObject::ApplyProperty(list, entry, severalSelected);
    // The entry is recognised by identity with the one held from the last description; with
    // several objects selected none is held and the base result stands.
    if (!TabTextEntry || entry != TabTextEntry.Get()) return result;
    IQXVM_String* text = nullptr;
    if (FAILED(entry->GetText(&text))) return result;
    CQX_StringPtr held = CQX_StringPtr::Adopt(text);
    // TabText has no storage of its own: the edit sets the Text property, and SetProperty then
    // writes the resulting text back to the entry.
    SetStringProperty(QXWS_Atom(Atom::Text), held.Get());
    return result;
}

// ---- Properties ----

HRESULT CQXWS_UserObjectObject::SetRecordText(IQXWS_Property* property, char* UserObjectDefinitionExtension::*field) {
    char* text = nullptr;
    GetPropertyText(property, &text);
    // The old text can go at once, because a duplicate of the definition has its own copy to
    // compare with. SetProperty has made sure that the record exists before this runs.
    return ChangeStyleProperty([&](ControlDefinition&) {
        UserObjectDefinitionExtension* record = UserRecord();
        FreeHeapText(&(record->*field));
        record->*field = text;
    });
}

HRESULT CQXWS_UserObjectObject::SetObjectType(LONG type) {
    ControlDefinition* before = nullptr;
    HRESULT result = DuplicateDefinition(&before);
    if (FAILED(result)) return result;
    UserObjectDefinitionExtension* record = UserRecord();
    // Written before ApplyStyle is called, since ApplyStyle asks IsExternal, which reads this
    // field, to choose between rebuilding and restyling.
    record->ObjectType = type;
    if (type == QXVM_USEROBJECT_EXTERNAL_VISUAL) {
        // A later rebuild copies names from both records: neither may lack them.
        for (UserObjectDefinitionExtension* names : {record, RecordOf(before)}) {
            if (names == nullptr) continue;
            if (names->ClassName == nullptr) names->ClassName = HeapCopy("");
            if (names->LibraryName == nullptr) names->LibraryName = HeapCopy("");
        }
    }
    if ((BindingFlags & QXWS_BIND_NESTED) == 0) {
        const bool external = type == QXVM_USEROBJECT_EXTERNAL_VISUAL;
        // Both kinds are cleared before one is set, so that changing the type back and forth never
        // leaves the two flags together.
        FrameFlags &= ~DWORD(QXWS_FRAME_CUSTOM_VISUAL | QXWS_FRAME_EXTERNAL_VISUAL);
        FrameFlags |= external ? QXWS_FRAME_EXTERNAL_VISUAL : QXWS_FRAME_CUSTOM_VISUAL;
    }
    result = ApplyStyle(before);
    FreeDefinition(before);
    return result;
}

HRESULT CQXWS_UserObjectObject::SetBackColor(IQXWS_Property* property) {
    const DWORD colour = DWORD(GetPropertyLong(property));
    // Written straight to the definition without a copy or ApplyStyle, because a colour needs
    // neither a new style nor a new window.
    Definition->BackColor = colour;
    QXVM_UpdateControlColors(WindowContext(), Definition);
    CQXWS_ControlPainter* painter = Painter();
    // The painted object's colour is also the surface's main background. A control on the surface
    // changes only itself.
    if (painter != nullptr && painter->PaintedObject == this && !IsExternal()) QXWS_SetMainBackColor(painter, colour);
    return S_OK;
}

HRESULT CQXWS_UserObjectObject::SetProperty(IQXWS_Property* property, NameAtom name) {
    UserObjectDefinitionExtension* record = UserRecord();
    // Everything below uses the record without further checks, so an object without one goes to
    // the base class here.
    if (Definition == nullptr || record == nullptr) return CQXWS_ControlObject::SetProperty(property, name);
    HRESULT result = S_OK;
    if (QXWS_IsProperty(name, Atom::Text)) {
        char* text = nullptr;
        GetPropertyText(property, &text);
        // The old text is freed only after the rebuild: the copy it compares with shares it.
        char* replaced = nullptr;
        // The old text is kept for freeing only if it was the object's own; from here on it is,
        // because the new one comes from the heap.
        result = ChangeStyleProperty([&](ControlDefinition& definition) {
            if ((AttributeFlags & QXWS_ATTR_OWN_TEXT) != 0) replaced = definition.Text;
            AttributeFlags |= QXWS_ATTR_OWN_TEXT;
            definition.Text = text;
        });
        FreeHeapText(&replaced);
        // The window shows it (a page on its tab too); the surface keeps its own text.
        if (Definition->Window != nullptr && !IsPaintedCustom())
            QXVM_ApplyControlAttribute(WindowContext(), Definition, QXVM_ATTRIBUTE_TEXT);
        // Keeps an open property list in step when Text is changed from elsewhere.
        if (TabTextEntry) {
            CQX_StringPtr shown = QX_MakeString(Definition->Text != nullptr ? Definition->Text : "");
            TabTextEntry->SetText(shown.Get());
        }
        return result;
    }
    if (QXWS_ApplyFlagProperty<kScrollBarFlags>(this, property, name, &result)) return result;
    if (QXWS_IsProperty(name, Atom::Border)) return QXWS_ApplyBorderProperty(this, property, [](BOOL) {});
    if (QXWS_IsProperty(name, Atom::ObjectType)) return SetObjectType(LONG(GetPropertyEnum(property)));
    // Accepted without any change, so that the name does not reach the base class.
    if (QXWS_IsProperty(name, Atom::Control)) return S_OK;
    if (QXWS_IsProperty(name, Atom::ClassName)) return SetRecordTextOfCopy(property, &UserObjectDefinitionExtension::ClassName);
    if (QXWS_IsProperty(name, Atom::LibraryName))
        return SetRecordTextOfCopy(property, &UserObjectDefinitionExtension::LibraryName);
    // The bits are added to the style and none are cleared: 0x00010000 set on 0x46000000 gives
    // 0x46010000. ApplyExternalSettings assigns the style whole instead.
    if (QXWS_IsProperty(name, Atom::Style)) {
        const DWORD bits = DWORD(GetPropertyLong(property));
        return ChangeStyleProperty([&](ControlDefinition& definition) { definition.Style |= bits; });
    }
    for (const ScrollWord& row : kScrollWords) {
        if (!QXWS_IsProperty(name, row.name)) continue;
        const LONG value = GetPropertyShort(property);
        return ChangeStyleProperty([&](ControlDefinition&) { UserRecord()->*row.field = value; });
    }
    if (QXWS_IsProperty(name, Atom::BorderStyle)) {
        // Without a border the new kind is ignored, yet the call still reports success.
        if ((AttributeFlags & QXWS_ATTR_BORDER) == 0) return S_OK;
        MarkStyleBar(QXWS_STYLE_BAR_BORDER);
        return CQXWS_ControlObject::SetProperty(property, name);
    }
    for (const RecordWord& row : kColourWords) {
        if (!QXWS_IsProperty(name, row.name)) continue;
        const DWORD value = DWORD(GetPropertyLong(property));
        return ChangeStyleProperty([&](ControlDefinition&) { UserRecord()->*row.field = value; });
    }
    for (const RecordText& row : kRecordTexts)
        if (QXWS_IsProperty(name, row.name)) return SetRecordText(property, row.field);
    if (QXWS_IsProperty(name, Atom::BackColor)) return SetBackColor(property);
    return CQXWS_ControlObject::SetProperty(property, name);
}

// ClassName and LibraryName reach the copy only: the rebuild gives them to the new record.
HRESULT CQXWS_UserObjectObject::SetRecordTextOfCopy(IQXWS_Property* property,
                                                    char* UserObjectDefinitionExtension::*field) {
    ControlDefinition* copy = nullptr;
    HRESULT result = DuplicateDefinition(&copy);
    if (FAILED(result)) return result;
    // The duplicate's text is freed and replaced, which leaves the definition with the old name
    // and the copy with the new one. RebuildExternal sees the difference between them and takes
    // the name over. For other kinds ApplyStyle does not look at the names, so the new one ends
    // with the copy.
    if (UserObjectDefinitionExtension* record = RecordOf(copy)) {
        FreeHeapText(&(record->*field));
        GetPropertyText(property, &(record->*field));
    }
    result = ApplyStyle(copy);
    FreeDefinition(copy);
    return result;
}

// ---- Applying the style ----

// The names reach the copy, the text and style the definition, as their properties do.
HRESULT CQXWS_UserObjectObject::ApplyExternalSettings(const ExternalSettings& wanted) {
    UserObjectDefinitionExtension* record = UserRecord();
    if (Definition == nullptr || record == nullptr) return E_FAIL;
    // The style is compared bit for bit, the three texts by SetAndDiffers. S_FALSE tells the
    // caller that nothing had to change.
    const bool differs = SetAndDiffers(wanted.libraryName.c_str(), record->LibraryName) ||
                         SetAndDiffers(wanted.className.c_str(), record->ClassName) ||
                         SetAndDiffers(wanted.text.c_str(), Definition->Text) || wanted.style != Definition->Style;
    if (!differs) return S_FALSE;
    {
        // The guard covers the four property changes only; the block ends it before the object is
        // rebuilt below.
        CQXWS_NotifyGuardScope silent;
        SetStringProperty(QXWS_Atom(Atom::LibraryName), QX_MakeString(wanted.libraryName.c_str()).Get());
        SetStringProperty(QXWS_Atom(Atom::ClassName), QX_MakeString(wanted.className.c_str()).Get());
        SetStringProperty(QXWS_Atom(Atom::Text), QX_MakeString(wanted.text.c_str()).Get());
        SetLongProperty(QXWS_Atom(Atom::Style), LONG(wanted.style));
    }
    ControlDefinition* before = nullptr;
    HRESULT result = DuplicateDefinition(&before);
    if (FAILED(result)) return result;
    // RebuildExternal reads the wanted names from the copy, so they are put there. The names the
    // duplicate brought along are its own blocks and are freed first.
    if (UserObjectDefinitionExtension* copy = RecordOf(before)) {
        FreeHeapText(&copy->LibraryName);
        FreeHeapText(&copy->ClassName);
        copy->LibraryName = HeapCopy(wanted.libraryName.c_str());
        copy->ClassName = HeapCopy(wanted.className.c_str());
    }
    // The old text is freed only after the rebuild: the copy it compares with shares it.
    char* replaced = (AttributeFlags & QXWS_ATTR_OWN_TEXT) != 0 ? Definition->Text : nullptr;
    AttributeFlags |= QXWS_ATTR_OWN_TEXT;
    // Text and style go the other way, into the definition, because RebuildExternal carries these
    // two over from the definition to the new record.
    Definition->Text = HeapCopy(wanted.text.c_str());
    Definition->Style = wanted.style;
    result = ApplyStyle(before);
    FreeDefinition(before);
    FreeHeapText(&replaced);
    return result;
}

HRESULT CQXWS_UserObjectObject::ApplyStyle(ControlDefinition* before) {
    // A null copy means there is nothing to compare with, and a user object then does nothing.
    if (Definition == nullptr || before == nullptr) return S_OK;
    HRESULT result = S_OK;
    if (IsExternal()) {
        result = RebuildExternal(before);
    } else {
        RestyleCustom(before);
    }
    // Runs after either branch and whatever its result, as long as the page has a window;
    // RebuildExternal may have replaced that window by now.
    if (IsTabPage() && Definition->Window != nullptr) RefreshPageTab();
    return result;
}

HRESULT CQXWS_UserObjectObject::RebuildExternal(ControlDefinition* before) {
    ControlDefinition* old = Definition;
    UserObjectDefinitionExtension* oldRecord = UserRecord();
    UserObjectDefinitionExtension* wanted = RecordOf(before);
    if (oldRecord == nullptr || wanted == nullptr) return S_OK;
    // The two definitions are mixed: the copy holds the wanted names with the old text and style,
    // the current one the old names with the new text and style. After ClassName changes from "a"
    // to "b" the copy says "b" and the record "a", so the test holds. Any one difference is enough
    // for a rebuild.
    const bool rebuild = SetAndDiffers(wanted->ClassName, oldRecord->ClassName) ||
                         SetAndDiffers(wanted->LibraryName, oldRecord->LibraryName) || before->Style != old->Style ||
                         SetAndDiffers(before->Text, old->Text);
    if (!rebuild) return S_OK;

    HCURSOR previousCursor = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    // All four blocks are obtained before anything is moved out of the old definition, so running
    // out of memory leaves the object as it was; the blocks already obtained are given back.
    ControlDefinition* made = NewRecord();
    auto* madeRecord = static_cast<UserObjectDefinitionExtension*>(QXVM_HeapAlloc(Heap(), sizeof(UserObjectDefinitionExtension), 0));
    auto* madeSecond = static_cast<UserObjectDefinitionExtension2*>(QXVM_HeapAlloc(Heap(), sizeof(UserObjectDefinitionExtension2), 0));
    // A separate copy of the class name for RuntimeText, since the record's ClassName is a block
    // that is freed on its own.
    char* runtimeClass = HeapCopy(wanted->ClassName != nullptr ? wanted->ClassName : "");
    if (made == nullptr || madeRecord == nullptr || madeSecond == nullptr || runtimeClass == nullptr) {
        for (void* block : {static_cast<void*>(made), static_cast<void*>(madeRecord), static_cast<void*>(madeSecond),
                            static_cast<void*>(runtimeClass)})
            if (block != nullptr) QXVM_HeapFree(Heap(), block);
        SetCursor(previousCursor);
        return E_OUTOFMEMORY;
    }
    HWND oldWindow = old->Window;
    // Read while the old window still exists; the new window gets the same parent.
    HWND parent = oldWindow != nullptr ? GetParent(oldWindow) : nullptr;
    made->TypeCode = old->TypeCode;
    made->X = old->X;
    made->Y = old->Y;
    made->Width = old->Width;
    made->Height = old->Height;
    made->DragAuto = old->DragAuto;
    made->Style = old->Style;
    made->BackColor = old->BackColor;
    made->RuntimeText = runtimeClass;
    // Moved, not copied: the old definition is left with null, so the text has one owner when that
    // definition goes.
    made->Text = std::exchange(old->Text, nullptr);
    *madeRecord = *oldRecord;
    // The plain copy of the record above passes PictureName and HintletText on with their
    // addresses. The two names are not passed on: the old blocks are freed here, and the addresses
    // copied from them are overwritten by the next two assignments.
    FreeHeapText(&oldRecord->ClassName);
    FreeHeapText(&oldRecord->LibraryName);
    // Taken out of the copy and replaced by null there, so the caller's FreeDefinition does not
    // free names that the new record now uses.
    madeRecord->ClassName = std::exchange(wanted->ClassName, nullptr);
    madeRecord->LibraryName = std::exchange(wanted->LibraryName, nullptr);
    std::memset(madeSecond, 0, sizeof(UserObjectDefinitionExtension2));
    made->Extension1 = madeRecord;
    made->Extension2 = madeSecond;

    // The old window gets its own window procedure back before it goes.
    if (window != nullptr) CQX_Wnd::UnsubclassWnd(this);
    CQXWS_ControlPainter* painter = Painter();
    HWND madeWindow = nullptr;
    // An object that had no window when the copy was taken gets none here; its definition is still
    // replaced.
    if (before->Window != nullptr && parent != nullptr)
        madeWindow = QXVM_CreateControlWindow(WindowContext(), made, parent);
    if (madeWindow != nullptr) {
        InvalidateRect(madeWindow, kWholeClientArea, kEraseBackground);
        if ((made->Style & WS_VISIBLE) != 0 || (painter != nullptr && painter->ShowInvisibles != 0))
            ShowWindow(madeWindow, SW_SHOW);
        // The old window goes only once the new one exists, because the other branch falls back on
        // it when creation fails.
        if (oldWindow != nullptr) DestroyWindow(oldWindow);
    } else if (oldWindow != nullptr) {
        // No window of the new class: the control keeps its old window (and what the run-time
        // made for it), so it stays visible and selectable while the definition takes the names.
        made->Window = oldWindow;
        // Font and brush move along with the kept window, so freeing the old definition does not
        // take them from it.
        made->RuntimeFont = std::exchange(old->RuntimeFont, nullptr);
        made->RuntimeBrush = std::exchange(old->RuntimeBrush, nullptr);
        old->Window = nullptr;
    }
    if (painter != nullptr && painter->SurfaceWindow != nullptr) UpdateWindow(painter->SurfaceWindow);
    // Frees what the run-time still holds for the old definition, then the definition itself; the
    // fields set to null above are no longer part of it.
    QXVM_FreeControlWindow(WindowContext(), old);
    QXVM_HeapFree(Heap(), old);
    Definition = made;
    QXWS_NoteControlPlace(this);
    // Comes after Definition is replaced, since the call is given just the object and must find
    // the new window through it.
    if (made->Window != nullptr) QXWS_ObjectSubClass(painter, this);
    SetCursor(previousCursor);
    return S_OK;
}

void CQXWS_UserObjectObject::RestyleCustom(ControlDefinition* before) {
    CQXWS_ControlPainter* painter = Painter();
    // Built from the object's flags, not from the definition's old style, so cleared flags drop
    // out. Visible, enabled and with a vertical scroll bar it is 0x46000000 + 0x10000000 +
    // 0x00200000 = 0x56200000 before the border is added.
    DWORD style = kCustomBaseStyle;
    if ((AttributeFlags & QXWS_ATTR_VISIBLE) != 0 || (painter != nullptr && painter->ShowInvisibles != 0))
        style |= WS_VISIBLE;
    if ((AttributeFlags & QXWS_ATTR_ENABLED) == 0) style |= WS_DISABLED;
    if ((AttributeFlags & QXWS_ATTR_HSCROLL) != 0) style |= WS_HSCROLL;
    if ((AttributeFlags & QXWS_ATTR_VSCROLL) != 0) style |= WS_VSCROLL;
    style = QXVM_BorderStyle(style, Definition->BorderStyle);
    const DWORD exStyle = QXVM_BorderExStyle(0, Definition->BorderStyle);
    // The painted custom user object is bound to the surface window: the surface keeps its own
    // style, the definition takes the new one.
    HWND live = IsPaintedCustom() && painter != nullptr && Definition->Window == painter->SurfaceWindow
                    ? nullptr
                    : Definition->Window;
    // Colour and border are compared with the copy before the style test below, which returns
    // early when the style is unchanged, as it is after a mere colour change.
    if (before->BackColor != Definition->BackColor) QXVM_UpdateControlColors(WindowContext(), Definition);
    if (before->BorderStyle != Definition->BorderStyle && live != nullptr) QXVM_ApplyBorder(live, Definition->BorderStyle);
    // Compared with the definition itself, which still holds the style last applied, and not with
    // the copy.
    if (style == Definition->Style && exStyle == Definition->ExStyle) return;
    Definition->Style = style;
    Definition->ExStyle = exStyle;
    if (live == nullptr) return;
    SetWindowLongA(live, GWL_STYLE, LONG(style));
    SetWindowLongA(live, GWL_EXSTYLE, LONG(exStyle));
    // Windows hides a scroll bar whose range is empty, so each bar in the style gets the range 0
    // to 1 with its thumb at 0.
    for (const auto& [bit, bar] : {std::pair{DWORD(WS_HSCROLL), SB_HORZ}, std::pair{DWORD(WS_VSCROLL), SB_VERT}}) {
        if ((style & bit) == 0) continue;
        SetScrollPos(live, bar, 0, FALSE);
        SetScrollRange(live, bar, 0, 1, FALSE);
    }
    // Windows keeps frame data for a window, so the styles written above show only after this
    // call.
    SetWindowPos(live, nullptr, 0, 0, 0, 0, kRestyleFlags);
    if (painter != nullptr && painter->SurfaceWindow != nullptr) UpdateWindow(painter->SurfaceWindow);
}

void CQXWS_UserObjectObject::RefreshPageTab() {
    HWND tabWindow = GetParent(Definition->Window);
    if (tabWindow == nullptr) return;
    WindowContextRecord* context = WindowContext();
    // Drawing of the tab is held back while the page takes its attributes one after another, then
    // allowed again and made up for by one invalidation.
    SendMessageA(tabWindow, WM_SETREDRAW, FALSE, 0);
    QXVM_UpdateControlColors(context, Definition);
    for (UINT code : kPageRefreshCodes) QXVM_ApplyControlAttribute(context, Definition, code);
    SendMessageA(tabWindow, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(tabWindow, kWholeClientArea, kKeepBackground);
    CQXWS_Object* tab = nullptr;
    QXWS_FindControlByWindow(Painter(), tabWindow, nullptr, &tab, nullptr);
    // A tab control given no copy refreshes its pages and lays them out, which is all that is
    // wanted here, as the tab's own style has not changed.
    if (tab != nullptr) tab->ApplyStyle(nullptr);
}

// ---- The window ----

HRESULT CQXWS_UserObjectObject::CreateControlWindow(HWND parent) {
    CQXWS_ControlPainter* painter = Painter();
    // The surface window is the surface's own: it is not subclassed, only named as the window.
    if (IsPaintedCustom() && painter != nullptr && parent != nullptr && parent == painter->SurfaceWindow) {
        // Only the handle is noted; the window stays the surface's, and DestroyControlWindow
        // accordingly just forgets it.
        if (Definition != nullptr) Definition->Window = parent;
        return S_OK;
    }
    HRESULT result = CQXWS_ControlObject::CreateControlWindow(parent);
    CQXWS_Object* tab = ParentObject;
    if (FAILED(result) || painter == nullptr || tab == nullptr || tab->Definition == nullptr || !IsTabPage()) return result;
    // The new page's item is at the end of the tab, whatever the page's place among the tab's
    // children.
    const int count = int(SendMessageA(tab->Definition->Window, TCM_GETITEMCOUNT, 0, 0));
    int position = 0;
    CQXWS_ChildIterator pages(painter, tab);
    CQXWS_Object* page = pages.First();
    for (; page != nullptr && page != this; page = pages.Next()) ++position;
    // Moves the item from the end to the page's place. With three items and the new page second
    // among the children, position is 1 and item 2 moves to 1. A page not found in the list, or
    // already last, is not moved.
    if (page != nullptr && position < count && position != count - 1)
        QXWS_UtilMoveTabPage(painter, tab, count - 1, position);
    // The items after the new one moved on by one: every page takes its item's index.
    QXWS_RenumberTabPages(painter, tab);
    return result;
}

HRESULT CQXWS_UserObjectObject::DestroyControlWindow() {
    CQXWS_ControlPainter* painter = Painter();
    if (IsPaintedCustom() && painter != nullptr && Definition != nullptr && Definition->Window != nullptr &&
        Definition->Window == painter->SurfaceWindow) {
        Definition->Window = nullptr;
        return S_OK;
    }
    // The tab's window and the page's index are fetched before the base call, which ends the
    // window they are found by.
    HWND tabWindow = IsTabPage() && Definition != nullptr && Definition->Window != nullptr
                         ? GetParent(Definition->Window)
                         : nullptr;
    const int index = QXWS_TabPageIndex(this);
    HRESULT result = CQXWS_ControlObject::DestroyControlWindow();
    if (tabWindow == nullptr) return result;
    // The item is deleted after the page's window, and the remaining pages are numbered again
    // because those behind it have moved up by one.
    SendMessageA(tabWindow, TCM_DELETEITEM, WPARAM(index), 0);
    QXWS_RenumberTabPages(painter, ParentObject);
    QXVM_CtlOp425(tabWindow);
    // The first page is selected if one is left; an emptied tab is left without a selection.
    if (SendMessageA(tabWindow, TCM_GETITEMCOUNT, 0, 0) >= 1) QXWS_SelectTabPage(painter, tabWindow, 0);
    return result;
}

LRESULT CQXWS_UserObjectObject::PaintOwnContent() {
    CQXWS_ControlPainter* painter = Painter();
    CQXWS_Object* control = nullptr;
    ControlDefinition* definition = nullptr;
    // WindowProc has already found a control and a definition for this window before it calls
    // here, so neither result is checked again.
    QXWS_FindControlByWindow(painter, window, nullptr, &control, &definition);
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window, &paint);
    // Lines and shapes have no window to paint themselves, so the container draws them. This loop
    // takes those in the definition's child list, the next one the embedded objects, and both
    // leave out hidden ones.
    for (ControlDefinition* child = definition->FirstChild; child != nullptr; child = child->NextSibling) {
        if ((child->Style & WS_VISIBLE) == 0) continue;
        if (child->TypeCode == QXVM_CLASS_LINE) QXVM_DrawLineControl(child, dc);
        else if (QXWS_IsTypeOneOf(child->TypeCode, {QXVM_CLASS_OVAL, QXVM_CLASS_RECTANGLE, QXVM_CLASS_ROUNDRECTANGLE}))
            QXVM_DrawShapeControl(child, dc);
    }
    for (CQXWS_Object* child = QXWS_UtilFirstChild(painter, control); child != nullptr;
         child = QXWS_UtilNextChild(painter, control)) {
        const bool shown = (child->AttributeFlags & QXWS_ATTR_VISIBLE) != 0 || painter->ShowInvisibles != 0;
        if ((child->AttributeFlags & QXWS_ATTR_EMBEDDED) == 0 || !shown || child->Definition == nullptr) continue;
        // Embedded objects are taken to be either lines or shapes, so everything that is no line
        // is drawn as a shape.
        if (QXWS_TypeCodeOf(child) == QXVM_CLASS_LINE) QXVM_DrawLineControl(child->Definition, dc);
        else QXVM_DrawShapeControl(child->Definition, dc);
    }
    QXWS_UtilDrawSelectionHandles(painter, dc, control);
    // Only a custom visual object gets this call; it passes the place, name, tag and flags of the
    // object, with an empty string where there is no tag.
    if (const UserObjectDefinitionExtension* record = RecordOf(definition);
        record != nullptr && record->ObjectType == QXVM_USEROBJECT_CUSTOM_VISUAL)
        QXVM_ClassOp2881(ClassTable(), dc, definition->X, definition->Y, definition->Width, definition->Height,
                         LOWORD(control->ClassId), HIWORD(control->ClassId), control->Name(),
                         control->Tag() != nullptr ? control->Tag() : "", definition->BackColor,
                         control->AttributeFlags & QXWS_ATTR_ENABLED, control->AttributeFlags & QXWS_ATTR_VISIBLE,
                         definition->BorderStyle);
    EndPaint(window, &paint);
    // Runs after EndPaint and takes the window instead of the paint's device context.
    QXWS_PaintSelectionHandles(painter, window);
    if (painter->TabOrderMode != 0 && painter->TabOrderContainer == control) {
        // The child windows are made to paint first, since they would otherwise paint over the tab
        // order drawn next.
        RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        QXWS_UtilDrawTabOrder(painter, control);
    }
    return 0;
}

// A child button or drop-down list is drawn in the user object's colours for the one request;
// afterwards it has its own values back.
LRESULT CQXWS_UserObjectObject::LendColours(UINT message, WPARAM wParam, LPARAM lParam) {
    CQXWS_ControlPainter* painter = Painter();
    ControlDefinition* child = nullptr;
    ControlDefinition* own = nullptr;
    // For these requests lParam is the child's window and wParam its device context. If either
    // definition is not found, Windows' default colours apply.
    QXWS_FindControlByWindow(painter, reinterpret_cast<HWND>(lParam), nullptr, nullptr, &child);
    QXWS_FindControlByWindow(painter, window, nullptr, nullptr, &own);
    if (child == nullptr || own == nullptr) return DefWindowProcA(window, message, wParam, lParam);
    // Buttons always borrow the colours. A drop-down does so only without the new shell and only
    // when it has an edit field: the low two style bits are 1 for CBS_SIMPLE and 2 for
    // CBS_DROPDOWN, while 3, a plain drop-down list, keeps its own.
    const bool lent = IsButtonType(child->TypeCode) ||
                      (IsDropDownType(child->TypeCode) && !g_qxwsProcess.newShell &&
                       ((child->Style & 3) == CBS_SIMPLE || (child->Style & 3) == CBS_DROPDOWN));
    HBRUSH brush = WindowContext() == nullptr ? nullptr
                   : qxvm::ControlColorBrush(*child, reinterpret_cast<HDC>(wParam),
                                             qxvm::OwnBackground(lent ? *own : *child));
    if (brush == nullptr) return DefWindowProcA(window, message, wParam, lParam);
    // The brush is the message's result: Windows uses it to fill the child's background.
    return reinterpret_cast<LRESULT>(brush);
}

LRESULT CQXWS_UserObjectObject::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    CQXWS_ControlPainter* painter = Painter();
    CQXWS_Object* control = nullptr;
    ControlDefinition* definition = nullptr;
    QXWS_FindControlByWindow(painter, window, nullptr, &control, &definition);
    if (painter == nullptr || control == nullptr || definition == nullptr) {
        // Nothing is passed on; a paint request is still taken, so it does not come back.
        if (message == WM_PAINT) ValidateRect(window, nullptr);
        return 0;
    }
    // Read from the definition found for this window, so it reflects the type as it stands at each
    // message.
    const bool external = RecordOf(definition) != nullptr && RecordOf(definition)->ObjectType == QXVM_USEROBJECT_EXTERNAL_VISUAL;
    switch (message) {
    // Only an external object's window gets to handle its new size; for the other kinds the
    // message ends here.
    case WM_SIZE:
        return external ? CQXWS_ControlObject::WindowProc(message, wParam, lParam) : 0;
    case WM_ACTIVATE:
    // Swallowed, so that the window does not react as it would at run time while it is being
    // painted.
    case WM_SETFOCUS:
    case WM_RBUTTONUP:
    case WM_NCRBUTTONUP:
        return 0;
    case WM_PAINT: {
        const bool paintedExternal = painter->PaintedObject != nullptr &&
                                     (painter->PaintedObject->FrameFlags & QXWS_FRAME_EXTERNAL_VISUAL) != 0;
        // The window paints its own content only if its run-time class is the module's user object
        // class. Windows of other classes, and those shown while an external object is painted, go
        // through the base method and get the selection handles on top.
        const std::string ownClass = QXWS_LoadModuleString(QXWS_IDS_USER_OBJECT_RUNTIME_CLASS, 1024);
        if (!paintedExternal && definition->RuntimeText != nullptr && QX_StrICmp(definition->RuntimeText, ownClass.c_str()) == 0)
            return PaintOwnContent();
        LRESULT result = CQXWS_ControlObject::WindowProc(message, wParam, lParam);
        QXWS_PaintSelectionHandles(painter, window);
        return result;
    }
    case WM_ERASEBKGND:
        if (!external) {
            // A result of 0 means that nothing was erased, and the request goes on to the default
            // procedure.
            if (BOOL erased = QXVM_EraseControlBackground(WindowContext(), definition, reinterpret_cast<HDC>(wParam)))
                return erased;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    case WM_SETCURSOR:
        // Set at every request, so the painter's cross cursor shows and not one that the window
        // would choose.
        SetCursor(painter->CrossCursor);
        return 0;
    case WM_DRAWITEM:
        SendMessageA(GetParent(window), message, wParam, lParam);
        return 0;
    case WM_COMMAND: {
        char className[32] = {};
        auto sender = reinterpret_cast<HWND>(lParam);
        // Class, notification code and an existing sender must all match before the action code is
        // set; the command goes on to the base method in any case.
        if (sender != nullptr && GetClassNameA(sender, className, sizeof className) > 0 &&
            QX_StrICmp(className, "qxrs90") == 0 && HIWORD(wParam) == 0x200)
            QXRSE_SetActionCode(sender, 1, 0);
        return CQXWS_ControlObject::WindowProc(message, wParam, lParam);
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return LendColours(message, wParam, lParam);
    case WM_LBUTTONDBLCLK:
    case WM_NCLBUTTONDBLCLK:
        // Client and frame double clicks both go to the surface and do not reach the window's own
        // handling.
        QXWS_SurfaceDoubleClick(painter, window);
        return 0;
    default:
        return CQXWS_ControlObject::WindowProc(message, wParam, lParam);
    }
}
