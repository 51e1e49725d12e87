/*
 * Turns the run-time's control definition record into a design-time object and carries property
 * changes on to its window and the surface. AllocDefinition creates the record, and ReadDefinition
 * then converts what the run-time filled in and derives AttributeFlags from it; later property
 * changes work on those flags and the record. A geometry change runs from SetProperty through
 * SetGeometry into the record, then through UpdateWindowPosition to PlaceWindow or a plain
 * repaint. MoveSizeOpen cuts that path short between BeginMoveSize and EndMoveSize, so the window
 * moves once at the end. The Name entry held by DescribeProperties is what ApplyProperty
 * recognises before it checks the name, records undo and calls Rename.
 */
#include "surface/objects/visual_object.h"

#include "framework/controls/move_size_undo_unit.h"
#include "framework/controls/rename_undo_units.h"
#include "framework/module/module_strings.h"
#include "framework/controls/captions_status.h"
#include "framework/controls/controls_painter_pending.h"
#include "framework/controls/geometry.h"
#include "framework/controls/selection.h"
#include "framework/controls/name_check_controls.h"
#include "framework/module/module_startup.h"
#include "framework/module/multibyte_strings.h"
#include "framework/painter/bus_messages.h"
#include "platform/qxdev/notify_bus.h"
#include "platform/qxvm/control_definition.h"
#include "platform/qxvm/control_pictures.h"
#include "platform/qxvm/control_windows.h"
#include "platform/qxvm/folded_name.h"
#include "platform/qxvm/type_codes.h"
#include "resources/string_ids.h"
#include "surface/paint_surface.h"
#include "surface/painted_object_services.h"
#include "surface/surface_pending.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Types whose extension records a copy does not keep: the graph's settings record owns heap
// texts and its second record holds the rowsheet engine's graph handle, neither of which may
// be shared or freed twice.
qxvm::ExtensionSizes CopiedExtensionSizes(WORD typeCode) {
    // Empty sizes make CopyExtension return null for both records, so a graph's copy has no
    // extension pointers at all.
    if (QXWS_IsTypeOneOf(typeCode, {QXVM_CLASS_GRAPH})) return {};
    return qxvm::DefinitionExtensionSizes(typeCode);
}

// A heap copy of an extension record of the size, or null for none.
void* CopyExtension(QXVM_HEAP heap, const void* source, size_t size) {
    if (source == nullptr || size == 0) return nullptr;
    void* copy = QXVM_HeapAlloc(heap, size, 0);
    if (copy != nullptr) std::memcpy(copy, source, size);
    return copy;
}

// Style bits read into AttributeFlags: the flag is set when every bit of the mask is set.
struct StyleFlag {
    DWORD styleMask;
    DWORD flag;
};
// A mask of two bits needs both: a style with WS_BORDER and WS_DLGFRAME sets the title bar and the
// border flags, WS_BORDER alone sets the border flag, and WS_DLGFRAME alone sets neither.
// WS_MAXIMIZEBOX and WS_MINIMIZEBOX have the same values as WS_TABSTOP and WS_GROUP, so on a child
// window the last two flags mirror those bits.
constexpr StyleFlag kStyleFlags[] = {
    {WS_BORDER | WS_DLGFRAME, QXWS_ATTR_TITLE_BAR}, {WS_BORDER, QXWS_ATTR_BORDER},
    {WS_SYSMENU, QXWS_ATTR_CONTROL_MENU},           {WS_THICKFRAME, QXWS_ATTR_RESIZABLE},
    {WS_HSCROLL, QXWS_ATTR_HSCROLL},                {WS_VSCROLL, QXWS_ATTR_VSCROLL},
    {WS_MAXIMIZEBOX, QXWS_ATTR_MAX_BOX},            {WS_MINIMIZEBOX, QXWS_ATTR_MIN_BOX},
};
constexpr DWORD kResizableBorderStyle = 3;

bool Empty(const char* text) { return text == nullptr || text[0] == '\0'; }

// The geometry properties: both names of each, the definition's field (pixels), the conversion
// of the property's units and, for the painted object, the frame size it also keeps.
struct GeometryRow {
    // The fields are pointers to members, so one loop in SetProperty serves the four properties. A
    // null frame marks a property that the painted object's frame does not keep.
    QXWS_PropertyAtom name, alias;
    LONG ControlDefinition::*field;
    int conversion;
    LONG CQXWS_MainFields::*frame;
};
// An alias writes the same field as its name: EndX sets Width, not a right edge computed from X. A
// new row needs the conversion of its own axis.
constexpr GeometryRow kGeometry[] = {
    {QXWS_PropertyAtom::XPosition, QXWS_PropertyAtom::BeginX, &ControlDefinition::X, QXVM_UNITS_TO_PIXELS_X, nullptr},
    {QXWS_PropertyAtom::Y, QXWS_PropertyAtom::BeginY, &ControlDefinition::Y, QXVM_UNITS_TO_PIXELS_Y, nullptr},
    {QXWS_PropertyAtom::Width, QXWS_PropertyAtom::EndX, &ControlDefinition::Width, QXVM_UNITS_TO_PIXELS_X,
     &CQXWS_MainFields::FrameWidth},
    {QXWS_PropertyAtom::Height, QXWS_PropertyAtom::EndY, &ControlDefinition::Height, QXVM_UNITS_TO_PIXELS_Y,
     &CQXWS_MainFields::FrameHeight},
};

// Calls each with the parts of the area outside the covered rectangle (none when it covers
// the area): the band above it, the pieces left and right of it, the band below it.
template <typename Each>
void ForEachPartOutside(const RECT& area, const RECT& covered, Each each) {
    // The parts do not overlap. With area (0,0,100,100) and covered (20,30,60,70) they are
    // (0,0,100,30), (0,30,20,70), (60,30,100,70) and (0,70,100,100). When the covered rectangle
    // contains the area, inner equals the area and none of the four tests holds.
    RECT inner{};
    if (!IntersectRect(&inner, &area, &covered)) {
        each(area);
        return;
    }
    if (area.top < inner.top) each(RECT{area.left, area.top, area.right, inner.top});
    if (area.left < inner.left) each(RECT{area.left, inner.top, inner.left, inner.bottom});
    if (inner.right < area.right) each(RECT{inner.right, inner.top, area.right, inner.bottom});
    if (inner.bottom < area.bottom) each(RECT{area.left, inner.bottom, area.right, area.bottom});
}

// Types whose window is erased when it is enabled or disabled (they draw on their parent's
// background).
bool ErasesOnEnable(WORD type) {
    return QXWS_IsTypeOneOf(type, {QXVM_CLASS_STATICTEXT, QXVM_CLASS_GROUPBOX, QXVM_CLASS_STATICHYPERLINK});
}

// What new controls start as, before their class sets its own size.
constexpr int kDefaultWidthSizes = 5;
constexpr int kDefaultHeightSizes = 6;

// A null text becomes an empty string object. If the string cannot be made, the holder is empty
// and Get() passes null on to the call that uses it.
CQX_IfacePtr<IQXVM_String> NewString(const char* text) {
    IQXVM_String* made = nullptr;
    if (FAILED(QXVM_NewString(text != nullptr ? text : "", &made))) made = nullptr;
    CQX_IfacePtr<IQXVM_String> held;
    held.Attach(made);
    return held;
}

// Returns its own copy, so the result stays valid after the string object is released. A null
// object, a failed read and a null text all give an empty string.
std::string TextOf(IQXVM_String* string) {
    const char* text = nullptr;
    return string != nullptr && SUCCEEDED(string->GetText(&text)) && text != nullptr ? text : "";
}

}  // namespace

// The comparison is made at DWORD width, so a type above 0xFFFF matches no listed code instead of
// being cut down to one.
bool QXWS_IsTypeOneOf(DWORD type, std::initializer_list<WORD> types) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

// Compared with the atom's constant text as names compare (ASCII letters folded); the atom is
// asked for last: only a matching text needs it to exist.
bool QXWS_IsPropertyText(const char* text, QXWS_PropertyAtom which) {
    return qxvm::SameFoldedName(text, QXWS_AtomText(which)) && QXWS_Atom(which) != nullptr;
}

CQXWS_VisualObject::CQXWS_VisualObject(IQXWS_ServiceContainer* container) : CQXWS_Object(container) {}

CQXWS_VisualObject::~CQXWS_VisualObject() {
    if (Definition != nullptr) {
        // The Text goes first, while the record that points to it still exists. Without the
        // own-text flag the pointer belongs to someone else and is left alone.
        if ((AttributeFlags & QXWS_ATTR_OWN_TEXT) != 0) FreeHeapText(&Definition->Text);
        // The last reference may end while the painter is being destroyed (an undo unit that
        // holds the object outlives it), so the painter is not asked for its window context.
        QXVM_FreeControlWindow(nullptr, Definition);
        // The record is freed after QXVM_FreeControlWindow, which still needs it to find what
        // hangs on it.
        if (Heap() != nullptr) QXVM_HeapFree(Heap(), Definition);
        Definition = nullptr;
    }
    if (window != nullptr) CQX_Wnd::UnsubclassWnd(this);
}

ControlDefinition* CQXWS_VisualObject::NewRecord() const {
    if (Heap() == nullptr) return nullptr;
    auto* record = static_cast<ControlDefinition*>(QXVM_HeapAlloc(Heap(), sizeof(ControlDefinition), 0));
    // Zeroing matters beyond tidiness: the extension, Text and Window pointers are tested against
    // null elsewhere, and a field that nobody fills must read as absent.
    if (record != nullptr) std::memset(record, 0, sizeof(ControlDefinition));
    return record;
}

// Overwrites the Definition pointer without freeing an earlier record, so it is meant for an
// object that has none yet. When no record can be made, Definition keeps its old value.
HRESULT CQXWS_VisualObject::AllocDefinition(RuntimeInstance* instance) {
    ControlDefinition* record = NewRecord();
    if (record == nullptr) return E_OUTOFMEMORY;
    Definition = record;
    QXVM_InitControlDefinition(ClassTable(), instance, TypeCode, record);
    QXWS_NoteControlPlace(this);
    return S_OK;
}

HRESULT CQXWS_VisualObject::DuplicateDefinition(ControlDefinition** copy) {
    if (copy == nullptr) return E_POINTER;
    *copy = nullptr;
    if (Definition == nullptr) return E_UNEXPECTED;
    ControlDefinition* record = NewRecord();
    if (record == nullptr) return E_OUTOFMEMORY;
    // The byte copy also duplicates the Text and Window pointers, which stay the original's. A
    // copy must therefore end in FreeDefinition and not be released the way the destructor
    // releases the object's own record.
    std::memcpy(record, Definition, sizeof(ControlDefinition));
    const qxvm::ExtensionSizes sizes = CopiedExtensionSizes(TypeCode);
    // Both pointers are overwritten even when the result is null. Left as copied, they would still
    // name the original's extension records and FreeDefinition would free those under the live
    // object.
    record->Extension1 = CopyExtension(Heap(), Definition->Extension1, sizes.first);
    record->Extension2 = CopyExtension(Heap(), Definition->Extension2, sizes.second);
    *copy = record;
    return S_OK;
}

// For copies only: passing the object's own Definition would leave that member pointing at freed
// memory. A null copy is accepted, so callers need no test.
HRESULT CQXWS_VisualObject::FreeDefinition(ControlDefinition* copy) {
    if (copy == nullptr || Heap() == nullptr) return S_OK;
    for (void* extension : {copy->Extension1, copy->Extension2})
        if (extension != nullptr) QXVM_HeapFree(Heap(), extension);
    QXVM_HeapFree(Heap(), copy);
    return S_OK;
}

// The argument goes to the base class alone; everything after that works on the object's own
// Definition. If the base succeeds but there is no record, its success code is returned and no
// flag is set here.
HRESULT CQXWS_VisualObject::ReadDefinition(ControlDefinition* definition) {
    HRESULT result = CQXWS_Object::ReadDefinition(definition);
    ControlDefinition* record = Definition;
    if (FAILED(result) || record == nullptr) return result;

    // A positive height is in points. It is stored as negative pixels, which GDI takes as
    // character height: 12 points at 96 dpi become -16. Heights that are already negative are
    // skipped, so a second read does not convert them again.
    if (record->Font->lfHeight > 0) {
        record->Font.Edit([](LOGFONTA& font) {
            HDC screen = GetDC(nullptr);
            LONG pixels = QXVM_PointsToPixels(screen, &font.lfHeight);
            ReleaseDC(nullptr, screen);
            font.lfHeight = pixels > 0 ? -pixels : pixels;
        });
    }
    // The request moves from the record to a flag and is cleared at the source, so the record no
    // longer carries it.
    if (record->BringToTop != 0) {
        BindingFlags |= QXWS_BIND_BRING_TO_TOP;
        record->BringToTop = 0;
    }
    // The run-time's text is replaced by one this object may free. The destructor and
    // PushInitialValues call FreeHeapText on it whenever the own-text flag is set. A null Text
    // stays null.
    if ((AttributeFlags & QXWS_ATTR_OWN_TEXT) != 0 && record->Text != nullptr) record->Text = CopyOrShare(record->Text);

    // When the painter shows invisible objects, the window is shown but the flag stays clear, so
    // the Visible property and what is on screen differ on purpose.
    if ((record->Style & WS_VISIBLE) != 0) {
        AttributeFlags |= QXWS_ATTR_VISIBLE;
    } else if (Painter() != nullptr && Painter()->ShowInvisibles != 0 && record->Window != nullptr) {
        ShowWindow(record->Window, SW_SHOW);
    }
    // WS_DISABLED is the inverse of the flag, and types without enabled support do not get the
    // flag whatever their style says.
    if ((AttributeFlags & QXWS_ATTR_ENABLED_SUPPORTED) != 0 && (record->Style & WS_DISABLED) == 0)
        AttributeFlags |= QXWS_ATTR_ENABLED;

    // The instance's own texts are shared for the call, the defaults kept for the run.
    const qxvm::InstanceTexts texts = qxvm::InstanceTextsOf(*record);
    // Slots that ShareForCall does not fill stay null, and the loop after SetTagTexts passes over
    // the whole array without knowing which texts were present.
    char* held[3] = {};
    // Pointer and DragIcon start from their current values, so a type that skips one of the
    // branches below hands back what it already had. An empty Tag is a real value and stays empty,
    // while the other two get a module text in its place.
    CQXWS_TagTexts::Texts read = {.tag = Empty(texts.tag) ? SharedCopy("") : ShareForCall(texts.tag, &held[0]),
                                  .pointer = Pointer(), .dragIcon = DragIcon()};
    if ((AttributeFlags & QXWS_ATTR_POINTER) != 0)
        read.pointer = Empty(texts.pointer) ? SharedModuleText(QXWS_DefaultPointerStringId(record))
                                            : ShareForCall(texts.pointer, &held[1]);
    if (TypeCode != QXVM_CLASS_WINDOW)
        read.dragIcon = Empty(texts.dragIcon) ? SharedModuleText(QXWS_IDS_NO_DRAG_ICON) : ShareForCall(texts.dragIcon, &held[2]);
    // Must come before the loop that lets go of the held texts, because the call still reads them.
    SetTagTexts(read);
    for (const char* text : held) LetGoShared(text);

    for (const StyleFlag& style : kStyleFlags)
        if ((record->Style & style.styleMask) == style.styleMask) AttributeFlags |= style.flag;
    // BorderStyle can add to what the Style bits gave: 1 sets the border flag, 3 sets both border
    // and resizable, and 0 adds nothing.
    if (record->BorderStyle != 0) AttributeFlags |= QXWS_ATTR_BORDER;
    if (record->BorderStyle == kResizableBorderStyle) AttributeFlags |= QXWS_ATTR_RESIZABLE;

    if (record->DragAuto != 0) FrameFlags |= QXWS_FRAME_DRAG_AUTO;
    return S_OK;
}

// ---- Initial values ----

HRESULT CQXWS_VisualObject::PushInitialValues() {
    HRESULT result = CQXWS_Object::PushInitialValues();
    if (FAILED(result)) return result;
    // The size follows the system's caption button metrics: with SM_CXSIZE at 36 the width is 5 *
    // 36 = 180 pixels, converted to units on the horizontal axis (1; the height uses 2). The cast
    // is there because geometry properties are 16-bit values.
    SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::Width),
                       static_cast<SHORT>(QXVM_PixelsToUnits(kDefaultWidthSizes * GetSystemMetrics(SM_CXSIZE), 1)));
    SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::Height),
                       static_cast<SHORT>(QXVM_PixelsToUnits(kDefaultHeightSizes * GetSystemMetrics(SM_CYSIZE), 2)));
    // Objects that do not own their text get just the size.
    if ((AttributeFlags & QXWS_ATTR_OWN_TEXT) == 0 || Definition == nullptr) return result;
    const bool dropDown = QXWS_IsTypeOneOf(TypeCode, {QXVM_CLASS_DROPDOWNLISTBOX, QXVM_CLASS_DROPDOWNPICTURELISTBOX});
    const std::string text = dropDown ? std::string() : QXWS_LoadModuleString(QXWS_IDS_NO_TEXT, QXWS_NAME_FIELD);
    // The old text is released before its pointer is replaced. The record and the Text property
    // are then both set from the same string, so they start out equal.
    FreeHeapText(&Definition->Text);
    Definition->Text = CopyOrShare(text.c_str());
    SetStringProperty(QXWS_Atom(QXWS_PropertyAtom::Text), NewString(text.c_str()).Get());
    return result;
}

// ---- Properties ----

HRESULT CQXWS_VisualObject::SetProperty(IQXWS_Property* property, NameAtom name) {
    // The name's text is fetched once here and compared against each candidate below, instead of
    // being read again for every test.
    const QXWS_PropertyName named(name);
    if (named.Is(QXWS_PropertyAtom::Tag)) {
        SetTagTextOf(property, &CQXWS_TagTexts::Texts::tag);
        return S_OK;
    }
    if (named.Is(QXWS_PropertyAtom::Visible)) {
        SetVisible(GetPropertyBool(property));
        return S_OK;
    }
    if (named.Is(QXWS_PropertyAtom::Enabled)) {
        SetEnabled(GetPropertyBool(property));
        return S_OK;
    }
    for (const GeometryRow& row : kGeometry) {
        if (!named.Is(row.name) && !named.Is(row.alias)) continue;
        // Without a record the name still counts as handled, so the value is dropped and the
        // caller does not go on looking.
        if (Definition == nullptr) return S_OK;
        SetGeometry(&(Definition->*row.field), GetPropertyShort(property), row.conversion);
        // The painted object's frame size is brought up to date before UpdateWindowPosition, since
        // PlaceWindow sizes the surface from QXWS_GetMainObjectSize and not from the record.
        if (row.frame != nullptr && IsMainObject()) Main().*row.frame = Definition->*row.field;
        if (!MoveSizeOpen) UpdateWindowPosition();
        return S_OK;
    }
    return S_FALSE;
}

void CQXWS_VisualObject::SetGeometry(LONG* field, SHORT value, int conversion) {
    // Runs before the field changes, because the area to erase is the one the object is about to
    // leave. Within a move/size bracket BeginMoveSize has already done this.
    if (!MoveSizeOpen) Invalidate({.erase = true, .hideSelection = true});
    *field = QXVM_PixelsToUnits(value, conversion);
    QXWS_NoteControlPlace(this);
}

void CQXWS_VisualObject::SetVisible(BOOL visible) {
    const bool was = (AttributeFlags & QXWS_ATTR_VISIBLE) != 0;
    AttributeFlags = visible ? AttributeFlags | QXWS_ATTR_VISIBLE : AttributeFlags & ~QXWS_ATTR_VISIBLE;
    CQXWS_ControlPainter* painter = Painter();
    HWND live = Definition != nullptr ? Definition->Window : nullptr;
    // Screen work is done on a real change only. Hiding an object while the painter shows
    // invisibles changes the flag and leaves the object on the surface.
    if (was != (visible != FALSE) && painter != nullptr) {
        // An embedded object has no window to show, so a repaint of its area is what makes it
        // appear.
        if (visible && (AttributeFlags & QXWS_ATTR_EMBEDDED) != 0) {
            Invalidate(Repaint{});
        } else if (visible && live != nullptr && !IsWindowVisible(live)) {
            ShowWindow(live, SW_SHOW);
            Invalidate({.erase = true, .updateNow = true});
        } else if (!visible && painter->ShowInvisibles == 0) {
            Invalidate({.erase = true, .updateNow = true});
            // The painted object's own window stays: the surface shows what is inside it.
            if (live != nullptr && !IsMainObject()) ShowWindow(live, SW_HIDE);
            // A hidden object is also deselected, otherwise its handles would stay around
            // something that can no longer be seen.
            if (QXWS_UtilIsSelected(painter, this)) QXWS_UtilSelectObject(painter, this,
                                                                          {.select = false, .updateStatus = true});
        }
    }
    // Both messages go out even when the value did not change or no painter exists; listeners must
    // not take them as proof of a change.
    Broadcast(QXWSN_CONTROLSCHANGED);
    Broadcast(QXWSN_SELECTIONCHANGED);
}

// The flag follows the property in every case. The window and the record's WS_DISABLED bit change
// only together, and only when the value differs and a window is live.
void CQXWS_VisualObject::SetEnabled(BOOL enabled) {
    const bool was = (AttributeFlags & QXWS_ATTR_ENABLED) != 0;
    AttributeFlags = enabled ? AttributeFlags | QXWS_ATTR_ENABLED : AttributeFlags & ~QXWS_ATTR_ENABLED;
    HWND live = Definition != nullptr ? Definition->Window : nullptr;
    if (was == (enabled != FALSE) || live == nullptr) return;
    if (enabled) {
        if (!IsWindowEnabled(live)) EnableWindow(live, TRUE);
        Definition->Style &= ~WS_DISABLED;
    } else {
        if (IsWindowEnabled(live)) EnableWindow(live, FALSE);
        Definition->Style |= WS_DISABLED;
    }
    // Types that draw on their parent's background need the erase, or the new text state would be
    // drawn over the old one.
    InvalidateRect(live, nullptr, ErasesOnEnable(TypeCode));
}

// ---- Place and size ----

void CQXWS_VisualObject::UpdateWindowPosition() {
    if (Definition == nullptr) return;
    HWND live = Definition->Window;
    const bool windowless = (AttributeFlags & QXWS_ATTR_EMBEDDED) != 0;
    // Neither a window nor an embedded object: there is nothing on screen to move yet, and the
    // geometry already stored in the record is enough.
    if (live == nullptr && !windowless) return;
    CQXWS_ControlPainter* painter = Painter();
    bool handleAreaInvalid = false;
    if (live != nullptr) {
        handleAreaInvalid = PlaceWindow(live);
    } else if (QXWS_IsSubObject(this)) {
        QXWS_SubObjectsOf(painter).Placed(painter, this);
    } else {
        Invalidate({.erase = true, .hideSelection = true, .updateNow = true});
    }
    if (painter != nullptr) painter->Modified = 1;
    // Repaints the handle strips at the new place. It is skipped when PlaceWindow reports them
    // invalid already; a windowless object also needs its background erased there, since no window
    // covers it.
    if (!handleAreaInvalid) Invalidate({.erase = live == nullptr, .handlesOnly = true, .hideSelection = true});
}

bool CQXWS_VisualObject::PlaceWindow(HWND live) {
    CQXWS_ControlPainter* painter = Painter();
    ControlDefinition& record = *Definition;
    // Taken in screen coordinates before anything moves. It is compared with the rectangle read
    // back after the move to decide what still has to be repainted.
    RECT before{};
    GetWindowRect(live, &before);
    // The run-time draws a box border around the window: the old place need not be repainted.
    const bool aroundInvalidated = record.BorderStyle != QXVM_BORDER_STYLE_BOX;
    if (aroundInvalidated) {
        const bool visible = IsWindowVisible(live) != FALSE;
        // Sent to a visible window only: the default handling of WM_SETREDRAW with TRUE sets
        // WS_VISIBLE, so a hidden control would come out of this pair marked visible.
        if (visible) SendMessageA(live, WM_SETREDRAW, FALSE, 0);
        Invalidate({.erase = true, .handlesOnly = true, .hideSelection = true});
        if (visible) SendMessageA(live, WM_SETREDRAW, TRUE, 0);
    }
    // Called while the window is still at its old place and the record already has the new one;
    // after SetWindowPos the two would agree.
    if (TypeCode == QXVM_CLASS_GROUPBOX) QXWS_UtilMoveGroupBox(painter, this, &record, record.X, record.Y);
    constexpr UINT kSizeOnly = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
    // The painted object's X and Y are not applied to its window in either of the other branches;
    // they change the size alone.
    if (!IsMainObject()) {
        SetWindowPos(live, nullptr, record.X, record.Y, record.Width, record.Height, SWP_NOZORDER | SWP_NOACTIVATE);
    } else if (painter != nullptr && live == painter->SurfaceWindow) {
        LONG height = 0, width = 0;
        QXWS_GetMainObjectSize(this, &height, &width);
        // No size from the frame leaves the surface as it is rather than shrinking it to nothing.
        if (height > 0 && width > 0) SetWindowPos(live, nullptr, 0, 0, width, height, kSizeOnly);
    } else {
        SetWindowPos(live, nullptr, 0, 0, record.Width, record.Height, kSizeOnly);
    }
    RECT after{};
    // Read back from the window, because a window may adjust the size it is asked to take.
    GetWindowRect(live, &after);
    if (!aroundInvalidated && !IsMainObject()) InvalidateUncovered(live, before, after);
    QXWS_UtilControlResized(painter, this, &record);
    if (TypeCode == QXVM_CLASS_PICTURE)
        QXVM_LoadControlPicture(WindowContext(), &record);
    const bool sameSize = after.right - after.left == before.right - before.left &&
                          after.bottom - after.top == before.bottom - before.top;
    const bool moved = after.left != before.left || after.top != before.top;
    // A group box moves its contents, a picture reloads and a tab lays out its pages between the
    // two invalidations: they keep the second.
    const bool redoneWhenPlaced = QXWS_IsTypeOneOf(TypeCode, {QXVM_CLASS_GROUPBOX, QXVM_CLASS_PICTURE, QXVM_CLASS_PICTUREHYPERLINK,
                                                              QXVM_CLASS_PICTUREBUTTON, QXVM_CLASS_TAB});
    // A visible text control moved 10 pixels at the same size gives true, and the caller skips the
    // second invalidation. Widened by 10 pixels it gives false, because the first pass did not
    // cover handles at the new size. A visible control that did not move at all also gives false.
    return aroundInvalidated && sameSize && (moved || IsWindowVisible(live) == FALSE) && !redoneWhenPlaced;
}

// A box-bordered control's ring is not invalidated round either place, so the parent repaints
// what the window and the handles round it left (the old place with its handle area, less the
// new window), else a stale strip of the old picture stays beside the new place.
void CQXWS_VisualObject::InvalidateUncovered(HWND live, RECT before, RECT after) {
    CQXWS_ControlPainter* painter = Painter();
    HWND parent = GetParent(live);
    if (painter == nullptr || parent == nullptr || EqualRect(&before, &after)) return;
    // GetWindowRect gave screen coordinates, while InvalidateRect on the parent wants its client
    // coordinates. The count of 2 treats the rectangle as two points.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&before), 2);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&after), 2);
    const LONG hw = static_cast<LONG>(painter->HandleWidth), hh = static_cast<LONG>(painter->HandleHeight);
    // The margin is one handle on the left and top and two on the right and bottom. With 6-pixel
    // handles an old window at 100 to 200 gives 94 to 212. If the window moves to 150 to 250 at
    // the same height, the left strip is 94 to 150, no right strip is left, and the bands above
    // and below span 94 to 212.
    const RECT oldArea{before.left - hw, before.top - hh, before.right + 2 * hw, before.bottom + 2 * hh};
    ForEachPartOutside(oldArea, after, [parent](const RECT& part) { InvalidateRect(parent, &part, TRUE); });
}

HRESULT CQXWS_VisualObject::BeginMoveSize() {
    // A plain flag, not a counter: one EndMoveSize closes the bracket however often it was opened.
    MoveSizeOpen = true;
    Invalidate({.erase = true, .hideSelection = true, .updateNow = true});
    RecordMoveSize(TRUE);
    return S_OK;
}

HRESULT CQXWS_VisualObject::EndMoveSize() {
    // Cleared first so that geometry set from here on reaches the window again. The end unit is
    // recorded last, once the window stands at its final place.
    MoveSizeOpen = false;
    UpdateWindowPosition();
    RecordMoveSize(FALSE);
    return S_OK;
}

// Nothing is recorded while the manager is suspended or while it runs an Undo or Redo (the
// units being undone call these two themselves).
void CQXWS_VisualObject::RecordMoveSize(BOOL begin) {
    CQXWS_ControlPainter* painter = Painter();
    IQXWS_UndoManager* manager = painter != nullptr ? painter->undoManager.Get() : nullptr;
    if (manager == nullptr) return;
    BOOL suspended = FALSE, gateOpen = FALSE;
    // A manager that cannot answer is treated like a suspended one, so the move goes ahead without
    // an undo unit.
    if (FAILED(manager->IsSuspended(&suspended)) || suspended) return;
    if (FAILED(manager->GetMoveSizeGate(&gateOpen)) || !gateOpen) return;
    CQX_IfacePtr<IQXWS_UndoUnit> unit;
    if (SUCCEEDED(QXWS_CreateMoveSizeUndo(this, begin, &unit)) && unit) manager->Add(unit.Get());
}

void CQXWS_VisualObject::DefaultSizeFromDialogUnits(LONG widthUnits, LONG heightUnits, LONG* width, LONG* height) {
    // The outputs are zeroed before the checks, so a caller that gets no record or device context
    // reads 0 by 0 instead of stale values.
    if (width != nullptr) *width = 0;
    if (height != nullptr) *height = 0;
    if (Definition == nullptr || width == nullptr || height == nullptr) return;
    HWND owner = Painter() != nullptr ? Painter()->PainterWindow : nullptr;
    HDC dc = GetDC(owner);
    if (dc == nullptr) return;
    LOGFONTA font = Definition->Font;
    font.lfHeight = -MulDiv(-font.lfHeight, GetDeviceCaps(dc, LOGPIXELSY), 72);
    HFONT made = CreateFontIndirectA(&font);
    HGDIOBJ previous = made != nullptr ? SelectObject(dc, made) : nullptr;
    TEXTMETRICA metrics{};
    // A width unit is a quarter of the average character width plus one, a height unit an eighth
    // of the font height; adding 2 and 4 before dividing rounds to nearest. With an average width
    // of 5, 50 units give (6 * 50 + 2) / 4 = 75 pixels; with a height of 13, 14 units give (13 *
    // 14 + 4) / 8 = 23.
    GetTextMetricsA(dc, &metrics);
    *width = QXVM_PixelsToUnits(((metrics.tmAveCharWidth + 1) * widthUnits + 2) / 4, 1);
    *height = QXVM_PixelsToUnits((metrics.tmHeight * heightUnits + 4) / 8, 2);
    // The font has to leave the device context before it is deleted. If it could not be created,
    // the context's current font was measured instead.
    if (previous != nullptr) SelectObject(dc, previous);
    if (made != nullptr) DeleteObject(made);
    ReleaseDC(owner, dc);
}

// ---- The Name entry and renaming ----

HRESULT CQXWS_VisualObject::DescribeProperties(IQXWS_PropertyList* list, BOOL severalSelected) {
    // The previous entry is let go before any early return, so after a description without a Name
    // entry ApplyProperty has nothing to match and does nothing.
    HoldNameEntry(nullptr);
    if (list == nullptr) return S_OK;
    if ((FrameFlags & QXWS_FRAME_PLACED_KINDS) != 0) {
        for (QXWS_PropertyAtom fixed : {QXWS_PropertyAtom::XPosition, QXWS_PropertyAtom::Y})
            if (auto entry = QXWS_FindEntry(list, QXWS_Atom(fixed))) entry->Enable(FALSE);
    }
    if (severalSelected || (BindingFlags & QXWS_BIND_NESTED) == 0) return S_OK;
    IQXWS_PropertyEntry* entry = nullptr;
    // A list that refuses the entry is not an error: the description succeeds without a Name line.
    if (FAILED(list->AddProperty(NewString(QXWS_LoadModuleString(QXWS_IDS_NAME, QXWS_NAME_FIELD).c_str()).Get(),
                                 NewString(QXWS_LoadModuleString(QXWS_IDS_NAME_ENTRY, QXWS_NAME_FIELD).c_str()).Get(), &entry)) ||
        entry == nullptr)
        return S_OK;
    HoldNameEntry(entry);
    if ((BindingFlags & QXWS_BIND_INHERITED) != 0) {
        const CQXWS_Object* main = Painter() != nullptr ? Painter()->PaintedObject : nullptr;
        char shown[2 * QXWS_NAME_FIELD + 8];
        wsprintfA(shown, QXWS_LoadModuleString(QXWS_IDS_INHERITED_CONTROL_NAME, QXWS_NAME_FIELD).c_str(), main != nullptr ? main->AncestorName.Text() : "",
                  Name());
        entry->SetText(NewString(shown).Get());
        entry->Enable(FALSE);
    } else {
        entry->SetText(NewString(Name()).Get());
    }
    return S_OK;
}

HRESULT CQXWS_VisualObject::ApplyProperty(IQXWS_PropertyList*, IQXWS_PropertyEntry* entry, BOOL severalSelected) {
    CQXWS_ControlPainter* painter = Painter();
    // The entry is recognised by pointer, not by its label, so it has to be the one held since the
    // last DescribeProperties.
    if (severalSelected || entry == nullptr || entry != HeldNameEntry() || painter == nullptr) return S_OK;
    IQXVM_String* typed = nullptr;
    if (FAILED(entry->GetText(&typed))) typed = nullptr;
    CQX_IfacePtr<IQXVM_String> newName;
    newName.Attach(typed);
    const std::string text = TextOf(newName.Get());

    CQXWS_PainterNameCheck controls(painter);
    ObjectNameCheck check{};
    QX_StrCpyBounded(check.Title, sizeof check.Title, QXWS_LoadModuleString(QXWS_IDS_NAME, QXWS_NAME_FIELD).c_str());
    check.Instance = g_qxwsProcess.workspaceInstance;
    check.Context = painter->Context;
    check.ControlPainter = &controls;
    CQXWS_Object* renaming = painter->CurrentControl;
    // CurrentControl names this object just for the duration of the check. It is put back straight
    // after, before the refusal path can return.
    painter->CurrentControl = this;
    const BOOL accepted = QXWS_DlgVerObjectNameCallBack(text.c_str(), &check);
    painter->CurrentControl = renaming;

    if (!accepted) {
        entry->SetText(NewString(Name()).Get());
        entry->Refresh();
        return S_OK;
    }
    if (QX_StrICmp(text.c_str(), Name()) == 0) return S_OK;
    // The old name is captured before Rename replaces it; the undo unit needs both. If the unit
    // cannot be made or there is no manager, the rename still goes ahead.
    CQX_IfacePtr<IQXVM_String> oldName = NewString(Name());
    CQX_IfacePtr<IQXWS_UndoUnit> unit;
    if (SUCCEEDED(QXWS_CreateRenameUndo(ServiceContainer(), this, oldName.Get(), newName.Get(), &unit)) && unit &&
        painter->undoManager)
        painter->undoManager->Add(unit.Get());
    Rename(newName.Get());
    return S_OK;
}

HRESULT CQXWS_VisualObject::Rename(IQXVM_String* name) {
    if (name == nullptr) return E_FAIL;
    void* found = nullptr;
    if (FAILED(QueryCollectionInterface(IID_IQXWS_TypeEdit, &found)) || found == nullptr) return E_FAIL;
    CQX_IfacePtr<IQXWS_TypeEdit> edit;
    edit.Attach(static_cast<IQXWS_TypeEdit*>(found));
    // The type is renamed before the object, because this step can fail. Up to here nothing on the
    // object has changed, so returning E_FAIL leaves the two names in agreement.
    if (FAILED(edit->Rename(name))) return E_FAIL;
    SetName(TextOf(name).c_str());
    // Keeps the property list right for a rename that did not come from typing in the entry.
    if (IQXWS_PropertyEntry* held = HeldNameEntry()) held->SetText(name);
    Broadcast(QXWSN_CONTROLSCHANGED);
    if (CQXWS_ControlPainter* painter = Painter()) {
        painter->Modified = 1;
        QXWS_UtilStatusReset(painter);
    }
    return S_OK;
}

// ---- Helpers ----

void CQXWS_VisualObject::Invalidate(Repaint how) {
    // Without a painter this does nothing, so callers do not test for one first.
    if (Painter() != nullptr) QXWS_InvalidateObject(Painter(), this, how);
}

WindowContextRecord* CQXWS_VisualObject::WindowContext() const {
    return Painter() != nullptr && Painter()->Context != nullptr ? Painter()->Context->WindowContext : nullptr;
}

// An object without a painter is not the main object, which also makes this test a guard for the
// uses of Main() and the surface window.
bool CQXWS_VisualObject::IsMainObject() const { return Painter() != nullptr && Painter()->PaintedObject == this; }

// A bus that cannot be got is not told.
void CQXWS_VisualObject::Broadcast(UINT message) const {
    void* found = nullptr;
    if (ServiceContainer() == nullptr || FAILED(ServiceContainer()->QueryService(IID_IQXWS_NotifyBus, &found)) || found == nullptr)
        return;
    CQX_IfacePtr<IQXWS_NotifyBus> bus;
    bus.Attach(static_cast<IQXWS_NotifyBus*>(found));
    bus->Broadcast(nullptr, message, 0, 0);
}
