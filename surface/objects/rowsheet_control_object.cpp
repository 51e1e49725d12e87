/*
 * Shows a rowsheet with sample rows on the painter's surface and keeps its window in step with the
 * properties. SetProperty writes flags and texts, but a new DataObject is parked in the painter's
 * ReloadDataObject instead of the record. ApplyStyle compares that pending name with the record's:
 * a different name leads to RecreateForDataObject, otherwise changed styles go to the existing
 * window through RestyleInPlace. Both ways of getting a window, CreateControlWindow and
 * RecreateForDataObject, end in PrepareEngineWindow, because a new window has no sample rows and
 * its children are enabled. WindowProc filters the messages that would make the control behave as
 * if it were running.
 */
#include "surface/objects/rowsheet_control_object.h"

#include "framework/controls/control_tree.h"
#include "framework/module/com_helpers.h"
#include <cstring>
#include <string>
#include <utility>

#include "framework/module/invalidate_arguments.h"
#include "framework/module/wait_cursor.h"
#include "platform/qxrse/qxrse.h"
#include "platform/qxvm/display_units.h"
#include "platform/qxvm/type_codes.h"
#include "surface/new_control_defaults.h"
#include "surface/objects/control_style_steps.h"
#include "surface/objects/object_subclass.h"
#include "surface/painted_object_services.h"
#include "surface/surface_objects.h"
#include "surface/surface_window.h"

namespace {

constexpr DWORD QXWS_BIND_HSPLIT_SCROLL = 0x200;
constexpr DWORD QXWS_BIND_LIVE_SCROLL = 0x400;
constexpr DWORD kRowsheetClassFlags = 0x310;
// A bit of the window style that ApplyStyle carries over from the current definition. It has the
// same number as QXWS_BIND_LIVE_SCROLL but belongs to another word.
constexpr DWORD kKeptStyleBit = 0x400;
constexpr DWORD kRightToLeftExStyle = WS_EX_RIGHT | WS_EX_LEFTSCROLLBAR;
// Used when the painter's sub-objects give no row count of their own.
constexpr int kSampleRows = 2;

// Each row names the word that holds the flag as well as the bit. The frame settings are in
// AttributeFlags and the last three in BindingFlags, so a bit value means something only together
// with its word.
constexpr QXWS_FlagProperty kRowsheetFlags[] = {
    {QXWS_PropertyAtom::TitleBar, &CQXWS_Object::AttributeFlags, QXWS_ATTR_TITLE_BAR},
    {QXWS_PropertyAtom::ControlMenu, &CQXWS_Object::AttributeFlags, QXWS_ATTR_CONTROL_MENU},
    {QXWS_PropertyAtom::MinBox, &CQXWS_Object::AttributeFlags, QXWS_ATTR_MIN_BOX},
    {QXWS_PropertyAtom::MaxBox, &CQXWS_Object::AttributeFlags, QXWS_ATTR_MAX_BOX},
    {QXWS_PropertyAtom::Resizable, &CQXWS_Object::AttributeFlags, QXWS_ATTR_RESIZABLE},
    {QXWS_PropertyAtom::HScrollBar, &CQXWS_Object::AttributeFlags, QXWS_ATTR_HSCROLL},
    {QXWS_PropertyAtom::VScrollBar, &CQXWS_Object::AttributeFlags, QXWS_ATTR_VSCROLL},
    {QXWS_PropertyAtom::HSplitScroll, &CQXWS_Object::BindingFlags, QXWS_BIND_HSPLIT_SCROLL},
    {QXWS_PropertyAtom::LiveScroll, &CQXWS_Object::BindingFlags, QXWS_BIND_LIVE_SCROLL},
    {QXWS_PropertyAtom::RightToLeft, &CQXWS_Object::BindingFlags, QXWS_BIND_RIGHT_TO_LEFT},
};

// Bits of the definition's style on the left, object flags on the right. The numbers differ
// between the two: live scrolling is 0x2 in the style and 0x400 in BindingFlags.
constexpr QXWS_StyleFlag kRowsheetStyleFlags[] = {
    {0x1, &CQXWS_Object::BindingFlags, QXWS_BIND_HSPLIT_SCROLL},
    {0x2, &CQXWS_Object::BindingFlags, QXWS_BIND_LIVE_SCROLL},
    {0x800, &CQXWS_Object::BindingFlags, QXWS_BIND_RIGHT_TO_LEFT},
};

// A null text becomes an empty copy, so the caller need not treat it apart.
char* CopyOnHeap(QXVM_HEAP heap, const char* text) { return QXVM_HeapStrDup(heap, text != nullptr ? text : "", 0); }

// Gives each bar that is switched on the range 0 to 1 at position 0. Windows hides a standard
// scroll bar whose minimum and maximum are equal, so the range must not be empty if the bar is to
// show. Nothing is redrawn here; the callers do that.
void ResetScrollBars(HWND window, DWORD attributeFlags) {
    for (auto [flag, bar] : {std::pair{DWORD(QXWS_ATTR_HSCROLL), SB_HORZ}, std::pair{DWORD(QXWS_ATTR_VSCROLL), SB_VERT}}) {
        if ((attributeFlags & flag) == 0) continue;
        SetScrollPos(window, bar, 0, FALSE);
        SetScrollRange(window, bar, 0, 1, FALSE);
    }
}

BOOL CALLBACK DisableChild(HWND child, LPARAM) {
    EnableWindow(child, FALSE);
    return TRUE;
}

}  // namespace

CQXWS_RowSheetControlObject::CQXWS_RowSheetControlObject(IQXWS_ServiceContainer* container)
    : CQXWS_ControlObject(container) {
    FrameFlags |= QXWS_FRAME_STANDARD_VISUAL;
    TypeCode = QXVM_CLASS_ROWSHEET;
}

// The texts and the form's record are released here, while Definition and the painter can still be
// reached, before the base destructor runs.
CQXWS_RowSheetControlObject::~CQXWS_RowSheetControlObject() {
    if (RowSheetDefinitionExtension* record = Record()) {
        FreeHeapText(&record->DataObject);
        FreeHeapText(&record->Icon);
    }
    if (FormRecord() != nullptr) QXWS_SubObjectsOf(Painter()).Free(Painter(), this);
}

RowSheetDefinitionExtension* CQXWS_RowSheetControlObject::Record() const {
    return Definition != nullptr ? static_cast<RowSheetDefinitionExtension*>(Definition->Extension1) : nullptr;
}

HRESULT CQXWS_RowSheetControlObject::ReadDefinition(ControlDefinition* definition) {
    // AttributeFlags is assigned whole, but BindingFlags loses just the three bits this class
    // reads back from the style, so its other bits survive.
    AttributeFlags = kRowsheetClassFlags;
    BindingFlags &= ~(QXWS_BIND_HSPLIT_SCROLL | QXWS_BIND_LIVE_SCROLL | QXWS_BIND_RIGHT_TO_LEFT);
    HRESULT result = CQXWS_ControlObject::ReadDefinition(definition);
    if (Definition == nullptr) return result;
    QXWS_ReadStyleFlags(this, Definition->Style, kRowsheetStyleFlags);
    if (RowSheetDefinitionExtension* record = Record()) {
        // The record gets a text of the object's own, which the destructor can free. The icon
        // starts as an empty text.
        record->DataObject = CopyOnHeap(Heap(), record->DataObject);
        record->Icon = CopyOnHeap(Heap(), "");
    }
    return result;
}

HRESULT CQXWS_RowSheetControlObject::PushInitialValues() {
    HRESULT result = CQXWS_ControlObject::PushInitialValues();
    if (CQXWS_ControlPainter* painter = Painter()) QXWS_ObjectInitBorder(painter, this);
    SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::LiveScroll), TRUE);
    // An empty title is not pushed, so the Title property is left as the base set it.
    if (Definition != nullptr && Definition->Text != nullptr && Definition->Text[0] != '\0')
        SetStringProperty(QXWS_Atom(QXWS_PropertyAtom::Title), QX_MakeString(Definition->Text).Get());
    // The starting size is 150 by 100 pixels, converted to units separately for each axis.
    SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::Width), SHORT(QXVM_PixelsToUnits(150, 1)));
    SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::Height), SHORT(QXVM_PixelsToUnits(100, 2)));
    return result;
}

// Expects a window whose rowsheet is already loaded. A count of 0 falls back to kSampleRows, so
// rows 1 and 2 are inserted. The children are disabled last, which keeps the mouse from them.
void CQXWS_RowSheetControlObject::PrepareEngineWindow(HWND window) const {
    const int ownRows = QXWS_SubObjectsOf(Painter()).SampleRows();
    const int rows = ownRows > 0 ? ownRows : kSampleRows;
    for (int row = 1; row <= rows; ++row) SendMessageA(window, QXRSE_INSERT_ROW, 0, row);
    QXRSE_Op143(window);
    EnumChildWindows(window, DisableChild, 0);
}

HRESULT CQXWS_RowSheetControlObject::CreateControlWindow(HWND parent) {
    CQXWS_ControlPainter* painter = Painter();
    const CQXWS_SubObjects& subObjects = QXWS_SubObjectsOf(painter);
    // Kept syntax has to be in the record before the base makes the window. The pointer is stored
    // without a copy, and this class's destructor does not free it.
    if (char* kept = subObjects.KeptSyntax(this); kept != nullptr && Record() != nullptr) Record()->Syntax = kept;
    HRESULT result = CQXWS_ControlObject::CreateControlWindow(parent);
    if (FAILED(result) || Definition == nullptr || Definition->Window == nullptr) return result;
    // The sub-objects are loaded before the sample rows go in. Both need a real window, hence the
    // return above when none was made.
    subObjects.Load(painter, this);
    PrepareEngineWindow(Definition->Window);
    return result;
}

HRESULT CQXWS_RowSheetControlObject::SetProperty(IQXWS_Property* property, NameAtom name) {
    HRESULT result = S_OK;
    if (QXWS_ApplyFlagProperty<kRowsheetFlags>(this, property, name, &result)) return S_OK;
    const QXWS_PropertyName named(name);
    CQXWS_ControlPainter* painter = Painter();
    if (named.Is(QXWS_PropertyAtom::Title)) {
        ChangeStyleProperty([&](ControlDefinition& definition) {
            GetPropertyText(property, &definition.Text);
            // The title is put on the live window at once, since ApplyStyle does not compare
            // texts.
            if (definition.Window != nullptr) SetWindowTextA(definition.Window, definition.Text != nullptr ? definition.Text : "");
        });
        return S_OK;
    }
    if (named.Is(QXWS_PropertyAtom::DataObject)) {
        ChangeStyleProperty([&](ControlDefinition&) {
            // The record keeps the old name until the window is remade; the difference between the
            // two is what tells ApplyStyle to do it.
            if (painter != nullptr) GetPropertyText(property, &painter->ReloadDataObject);
        });
        return S_OK;
    }
    if (named.Is(QXWS_PropertyAtom::Border)) return QXWS_ApplyBorderProperty(this, property, [](BOOL) {});
    if (named.Is(QXWS_PropertyAtom::Icon)) {
        ChangeStyleProperty([&](ControlDefinition&) {
            if (RowSheetDefinitionExtension* record = Record()) GetPropertyText(property, &record->Icon);
        });
        return S_OK;
    }
    if (named.Is(QXWS_PropertyAtom::BorderStyle)) {
        // With Border off the value is ignored. With it on, the style bar is marked and the base
        // stores the value at the end of this method.
        if ((AttributeFlags & QXWS_ATTR_BORDER) == 0) return S_OK;
        if (painter != nullptr) painter->StyleBarRefresh |= QXWS_STYLE_BAR_BORDER;
    }
    if (named.Is(QXWS_PropertyAtom::Object)) return S_OK;
    return CQXWS_ControlObject::SetProperty(property, name);
}

// Builds both styles from the flags and the border kind, updates a changed border on the present
// window, then either remakes the window or restyles it. A control that is not visible still gets
// WS_VISIBLE while ShowInvisibles is on.
HRESULT CQXWS_RowSheetControlObject::ApplyStyle(ControlDefinition* before) {
    CQXWS_ControlPainter* painter = Painter();
    if (Definition == nullptr || before == nullptr || painter == nullptr) return S_OK;
    const DWORD kind = Definition->BorderStyle;
    DWORD style = QXVM_BorderStyle(QXWS_SetRSStyle(painter, this), kind) | (Definition->Style & kKeptStyleBit);
    if ((AttributeFlags & QXWS_ATTR_VISIBLE) != 0 || painter->ShowInvisibles != 0) style |= WS_VISIBLE;
    const DWORD exStyle = QXVM_BorderExStyle(0, kind) | ((BindingFlags & QXWS_BIND_RIGHT_TO_LEFT) != 0 ? kRightToLeftExStyle : 0);
    if (before->BorderStyle != kind) {
        if (Definition->Window != nullptr) QXVM_ApplyBorder(Definition->Window, kind);
        QXVM_UpdateControlColors(WindowContext(), Definition);
    }
    const RowSheetDefinitionExtension* record = Record();
    const char* current = record != nullptr && record->DataObject != nullptr ? record->DataObject : "";
    // A record without a name counts as "", and case is ignored: "D_LIST" pending against "d_list"
    // does not remake the window.
    if (painter->ReloadDataObject != nullptr && lstrcmpiA(painter->ReloadDataObject, current) != 0)
        return RecreateForDataObject(before, style, exStyle);
    if (style != Definition->Style || exStyle != Definition->ExStyle) RestyleInPlace(style, exStyle);
    return S_OK;
}

void CQXWS_RowSheetControlObject::RestyleInPlace(DWORD style, DWORD exStyle) {
    // The definition takes the styles even without a window, so a window made later starts from
    // them.
    Definition->Style = style;
    Definition->ExStyle = exStyle;
    HWND window = Definition->Window;
    if (window == nullptr) return;
    SetWindowLongA(window, GWL_STYLE, LONG(style));
    SetWindowLongA(window, GWL_EXSTYLE, LONG(exStyle));
    ResetScrollBars(window, AttributeFlags);
    // Windows keeps using the cached frame after SetWindowLong until SWP_FRAMECHANGED makes it
    // recalculate; the other flags leave place, size, order and activation alone.
    SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (Painter()->SurfaceWindow != nullptr) UpdateWindow(Painter()->SurfaceWindow);
}

HRESULT CQXWS_RowSheetControlObject::RecreateForDataObject(ControlDefinition* before, DWORD style, DWORD exStyle) {
    CQXWS_ControlPainter* painter = Painter();
    CQX_WaitCursor wait;
    ControlDefinition* old = Definition;
    // Read now because the old window goes during the re-creation. It is the window directly
    // above; inserting the new one after it restores the old place, and with none above the new
    // one goes to the top.
    HWND previousSibling = old->Window != nullptr ? GetWindow(old->Window, GW_HWNDPREV) : nullptr;
    const bool hadWindow = before->Window != nullptr;
    HRESULT result = QXWS_RecreateControlWindow(
        this, before, style, exStyle,
        [&](ControlDefinition& from, ControlDefinition& to) {
            auto* oldRecord = static_cast<RowSheetDefinitionExtension*>(from.Extension1);
            auto* newRecord = static_cast<RowSheetDefinitionExtension*>(QXVM_HeapAlloc(Heap(), sizeof(RowSheetDefinitionExtension), 0));
            to.Extension1 = newRecord;
            if (newRecord == nullptr) return;
            // Takes the pending text over and clears the painter's field, so the text has one
            // owner and the next ApplyStyle does not remake the window again. If the allocation
            // failed, the pending name and the old texts are still untouched.
            newRecord->DataObject = std::exchange(painter->ReloadDataObject, nullptr);
            newRecord->Icon = CopyOnHeap(Heap(), "");
            newRecord->Syntax = nullptr;
            if (oldRecord != nullptr) {
                FreeHeapText(&oldRecord->DataObject);
                FreeHeapText(&oldRecord->Icon);
            }
        },
        [&](HWND made, HWND) {
            if ((AttributeFlags & QXWS_BIND_HSPLIT_SCROLL) == 0) ResetScrollBars(made, AttributeFlags);
            PrepareEngineWindow(made);
            SetWindowPos(made, previousSibling != nullptr ? previousSibling : HWND_TOP, 0, 0, 0, 0,
                         SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOREDRAW | SWP_NOACTIVATE);
            // The move above suppressed all drawing, so the frame and the client area are asked
            // for explicitly.
            RedrawWindow(made, nullptr, nullptr, RDW_FRAME | RDW_ERASE | RDW_INVALIDATE);
            if (style & WS_VISIBLE) ShowWindow(made, SW_SHOW);
        });
    if (FAILED(result)) return result;
    if (hadWindow && Definition->Window != nullptr && (style & (WS_BORDER | 0x1)) != 0)
        InvalidateRect(Definition->Window, kWholeClientArea, kKeepBackground);
    // The old address is passed along with the new definition so that the link to this control can
    // be moved from one to the other.
    QXWS_ReplaceChildLink(painter, old, Definition);
    QXWS_InvalidateObject(painter, this, {.updateNow = true});
    return S_OK;
}

// Direct editing: a grid form's rowsheet control while the painter's cursor is the cross.
bool CQXWS_RowSheetControlObject::DirectEditing() const {
    // The holder test comes first, so the layout is asked for only when there are sub-objects.
    // Comparing handles works because LoadCursor returns the same shared handle for a system
    // cursor each time.
    return QXWS_HoldsSubObjects(this) && QXWS_SubObjectsOf(Painter()).LayoutOf(this) == QXWS_SubObjectLayout::Grid &&
           Painter()->CrossCursor == LoadCursorA(nullptr, IDC_CROSS);
}

LRESULT CQXWS_RowSheetControlObject::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    CQXWS_ControlPainter* painter = Painter();
    if (painter == nullptr) return CQXWS_ControlObject::WindowProc(message, wParam, lParam);
    switch (message) {
    case WM_ACTIVATE:
    case WM_SETFOCUS:
    case WM_TIMER:
        return 0;
    // Goes straight to the Windows default and passes over the control object's handling.
    case WM_MOUSEACTIVATE:
        return DefWindowProcA(window, message, wParam, lParam);
    case WM_SETCURSOR: {
        char band[64] = {};
        // The band text is cut at the first tab before the comparison, so "header\t0" counts as
        // "header" while "detail\t3" does not. Over the header in direct editing the visual object
        // chooses the cursor; everywhere else the painter's own cursor is set.
        if (DirectEditing() && QXRSE_GetBandAtPointer(window, band, sizeof band) > 0 &&
            lstrcmpiA(std::string(band, std::strcspn(band, "\t")).c_str(), "header") == 0)
            return CQXWS_VisualObject::WindowProc(message, wParam, lParam);
        SetCursor(painter->CrossCursor);
        return 0;
    }
    case WM_HSCROLL: {
        // Drawing is off while the base scrolls, so no intermediate state appears. WM_SETREDRAW
        // does not repaint when turned on again, hence the invalidation of the whole client area.
        SendMessageA(window, WM_SETREDRAW, FALSE, 0);
        LRESULT result = CQXWS_ControlObject::WindowProc(message, wParam, lParam);
        SendMessageA(window, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(window, kWholeClientArea, kEraseBackground);
        return result;
    }
    case WM_LBUTTONDOWN: {
        // The base handles the click first; this control then becomes the current holder, and the
        // base's result is returned.
        LRESULT result = CQXWS_ControlObject::WindowProc(message, wParam, lParam);
        QXWS_SubObjectsOf(painter).SetCurrentHolder(painter, this);
        return result;
    }
    default:
        return CQXWS_ControlObject::WindowProc(message, wParam, lParam);
    }
}
