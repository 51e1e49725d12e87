/*
 * Turns the property values of a combo box on the design surface into window styles, record fields
 * and a live window, and back again. Reading a definition decodes its styles into the two flag
 * words; a property change edits those words or the combo record inside the change step; applying
 * the style builds the bits again and makes a new window when they differ. The window procedure
 * then holds that window at the designer's size. For this it shares two painter fields with the
 * style code, the remembered size and the size lock, and each path that raises the lock lowers it
 * before returning.
 */
#include "surface/objects/drop_down_list_box_objects.h"

#include "framework/controls/selection.h"
#include "framework/language/brace_lists.h"
#include "framework/language/item_lists.h"
#include "framework/module/com_helpers.h"
#include "platform/qxsys/qxsys.h"
#include "platform/qxvm/control_windows.h"
#include "platform/qxvm/heap_fields.h"
#include "platform/qxvm/type_codes.h"
#include "surface/control_records.h"
#include "surface/objects/control_style_steps.h"
#include "surface/objects/edit_objects.h"
#include "surface/objects/item_picture_properties.h"
#include "surface/objects/list_box_objects.h"
#include "surface/surface_window.h"

#include <utility>

namespace {

// The painter's size lock while a message reaches a combo box window.
enum SizeLock : UINT { kSizeFree = 0, kSizeRemembered = 1, kSizeFontChange = 2 };

// The word matters as much as the bit: RightToLeft lives in BindingFlags, the other four in
// AttributeFlags.
constexpr QXWS_FlagProperty kComboFlags[] = {
    {QXWS_PropertyAtom::AutoHScroll, &CQXWS_Object::AttributeFlags, QXWS_ATTR_AUTO_HSCROLL},
    {QXWS_PropertyAtom::Sorted, &CQXWS_Object::AttributeFlags, QXWS_ATTR_SORTED},
    {QXWS_PropertyAtom::HScrollBar, &CQXWS_Object::AttributeFlags, QXWS_ATTR_HSCROLL},
    {QXWS_PropertyAtom::VScrollBar, &CQXWS_Object::AttributeFlags, QXWS_ATTR_VSCROLL},
    {QXWS_PropertyAtom::RightToLeft, &CQXWS_Object::BindingFlags, QXWS_BIND_RIGHT_TO_LEFT},
};

// Used when a definition is read. kComboStyles maps the same two bits the other way when styles
// are built, so the tables have to agree on them.
constexpr QXWS_StyleFlag kComboStyleFlags[] = {
    {CBS_SORT, &CQXWS_Object::AttributeFlags, QXWS_ATTR_SORTED},
    {CBS_AUTOHSCROLL, &CQXWS_Object::AttributeFlags, QXWS_ATTR_AUTO_HSCROLL},
};

constexpr QXWS_FlagStyle kComboStyles[] = {
    {&CQXWS_Object::AttributeFlags, QXWS_ATTR_HSCROLL, WS_HSCROLL},
    {&CQXWS_Object::AttributeFlags, QXWS_ATTR_VSCROLL, WS_VSCROLL},
    {&CQXWS_Object::AttributeFlags, QXWS_ATTR_AUTO_HSCROLL, CBS_AUTOHSCROLL},
    {&CQXWS_Object::AttributeFlags, QXWS_ATTR_SORTED, CBS_SORT},
};

// Without CBS_NOINTEGRALHEIGHT Windows trims the list to a whole number of items, and the given
// height would be lost.
constexpr DWORD kComboStyle = CBS_NOINTEGRALHEIGHT;
// An owner-drawn combo box keeps its item strings only with CBS_HASSTRINGS; otherwise it stores
// bare item data.
constexpr DWORD kPictureComboStyle = kComboStyle | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
// The kinds are numbers in the low two bits, not separate flags: simple is 1, drop-down 2,
// drop-down list 3. Compare them only after masking.
constexpr DWORD kComboKindMask = 0x3;
// The kinds with a list that drops down (CBS_DROPDOWN and CBS_DROPDOWNLIST) have this bit.
constexpr DWORD kDropsDown = 0x2;
// The bits that ReadDefinition clears before reading, so that a second read does not keep old
// ones.
constexpr DWORD kComboReadBindings = QXWS_BIND_ALLOW_EDIT | QXWS_BIND_SHOW_LIST | QXWS_BIND_RIGHT_TO_LEFT;

// ShowList wins over AllowEdit: bits 0x60 give CBS_SIMPLE, 0x20 alone gives CBS_DROPDOWN, and
// neither gives CBS_DROPDOWNLIST.
DWORD ComboKind(DWORD bindingFlags) {
    if (bindingFlags & QXWS_BIND_SHOW_LIST) return CBS_SIMPLE;
    return (bindingFlags & QXWS_BIND_ALLOW_EDIT) ? CBS_DROPDOWN : CBS_DROPDOWNLIST;
}

// Sets the flag of the binding word by the style protocol.
HRESULT ChangeBinding(CQXWS_VisualObject* object, DWORD bit, BOOL on) {
    return object->ChangeStyleProperty([&](ControlDefinition&) {
        object->BindingFlags = on ? object->BindingFlags | bit : object->BindingFlags & ~bit;
    });
}

}  // namespace

CQXWS_DropDownListBoxObject::CQXWS_DropDownListBoxObject(IQXWS_ServiceContainer* container)
    : CQXWS_DropDownListBoxObject(container, QXVM_CLASS_DROPDOWNLISTBOX) {}

HRESULT CQXWS_DropDownListBoxObject::DescribeProperties(IQXWS_PropertyList* list, BOOL severalSelected) {
    HRESULT result = CQXWS_ItemListObject::DescribeProperties(list, severalSelected);
    AllowEditEntry = QXWS_FindEntry(list, QXWS_Atom(QXWS_PropertyAtom::AllowEdit));
    TextEntry = QXWS_FindEntry(list, QXWS_Atom(QXWS_PropertyAtom::Text));
    // Kept for SetAllowEdit, which runs later and is not told how many objects are selected.
    SeveralSelected = severalSelected;
    if (AllowEditEntry && TextEntry) {
        CQX_StringPtr text;
        // Only the exact text "false" turns the Text entry off; a failed read or another text
        // leaves it as it was.
        if (SUCCEEDED(AllowEditEntry->GetText(text.Receive())) && QX_TextOf(text.Get()) == "false")
            TextEntry->Enable(FALSE);
    }
    return result;
}

// The reverse of ApplyStyle. The flags are reset before the base reads, so that bits the base sets
// survive. Kind 1 then gives AllowEdit and ShowList, kind 2 AllowEdit alone, and kind 3 neither.
HRESULT CQXWS_DropDownListBoxObject::ReadDefinition(ControlDefinition* definition) {
    AttributeFlags = QXWS_CONTROL_CLASS_FLAGS;
    BindingFlags &= ~kComboReadBindings;
    HRESULT result = CQXWS_ControlObject::ReadDefinition(definition);
    if (Definition == nullptr) return result;
    const DWORD style = Definition->Style;
    QXWS_ReadStyleFlags(this, style, kComboStyleFlags);
    if (Definition->ExStyle & WS_EX_RIGHT) BindingFlags |= QXWS_BIND_RIGHT_TO_LEFT;
    if ((style & kComboKindMask) != CBS_DROPDOWNLIST) {
        BindingFlags |= QXWS_BIND_ALLOW_EDIT;
        if ((style & kDropsDown) == 0) BindingFlags |= QXWS_BIND_SHOW_LIST;
    }
    QXWS_UtilCopyItemList(Heap(), Definition, nullptr, FALSE, 0);
    return result;
}

// Stores the flag, then brings the Text entry and the style bar in line. Turning AllowEdit off
// turns ShowList off, and turning ShowList on turns AllowEdit on; the opposite values trigger
// nothing, so the two properties cannot keep setting each other.
HRESULT CQXWS_DropDownListBoxObject::SetAllowEdit(IQXWS_Property* property) {
    const BOOL allowEdit = GetPropertyBool(property);
    HRESULT result = ChangeBinding(this, QXWS_BIND_ALLOW_EDIT, allowEdit);
    CQXWS_ControlPainter* painter = Painter();
    if (TextEntry) {
        TextEntry->Enable(allowEdit);
        if (!SeveralSelected && painter != nullptr && Definition != nullptr)
            painter->ShowStyleBarText(Definition->Text != nullptr ? Definition->Text : "", allowEdit);
    }
    // A list that is always shown needs the edit field.
    if (!allowEdit) SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::ShowList), FALSE);
    return result;
}

// The first test that knows the name ends the call, so the base class sees only names nothing here
// has taken.
HRESULT CQXWS_DropDownListBoxObject::SetProperty(IQXWS_Property* property, NameAtom name) {
    HRESULT result = S_OK;
    if (QXWS_IsProperty(name, QXWS_PropertyAtom::AllowEdit)) {
        SetAllowEdit(property);
        return S_OK;
    }
    if (QXWS_IsProperty(name, QXWS_PropertyAtom::ShowList)) {
        const BOOL showList = GetPropertyBool(property);
        ChangeBinding(this, QXWS_BIND_SHOW_LIST, showList);
        if (showList) SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::AllowEdit), TRUE);
        return S_OK;
    }
    if (QXWS_ApplyFlagProperty<kComboFlags>(this, property, name, &result)) return S_OK;
    if (QXWS_IsProperty(name, QXWS_PropertyAtom::Limit)) {
        ComboBoxDefinitionExtension* record = ItemRecord();
        const DWORD limit = DWORD(LONG(GetPropertyShort(property)));
        // Without a combo record the change step still runs, but no limit is stored.
        ChangeStyleProperty([&](ControlDefinition&) {
            if (record != nullptr) record->Limit = limit;
        });
        return S_OK;
    }
    if (SetItemProperty(property, name)) return S_OK;
    if (QXWS_SetListFrameProperty(this, FoundAcceleratorHolder(), property, name, &result)) return S_OK;
    return CQXWS_ControlObject::SetProperty(property, name);
}

HRESULT CQXWS_DropDownListBoxObject::ApplyStyle(ControlDefinition* before) {
    if (Definition == nullptr || before == nullptr) return S_OK;
    // One method serves both combo classes; the type code in the definition selects the
    // owner-drawn styles.
    const bool pictures = Definition->TypeCode == QXVM_CLASS_DROPDOWNPICTURELISTBOX;
    DWORD style = QXWS_BaseControlStyle(this) | (pictures ? kPictureComboStyle : kComboStyle);
    // With only AllowEdit and Sorted set on a plain combo box, this adds CBS_SORT (0x100) and
    // CBS_DROPDOWN (0x2) to CBS_NOINTEGRALHEIGHT (0x400), so 0x502 joins the base style.
    style |= QXWS_StylesOf(this, kComboStyles) | ComboKind(BindingFlags);
    DWORD exStyle = 0;
    FinishStyles(before, &style, &exStyle);

    // Windows takes the combo kind and sorting at creation, so writing new bits to the old window
    // would not be enough. The border kind is compared separately, against the state before the
    // change.
    if (style != Definition->Style || exStyle != Definition->ExStyle || before->BorderStyle != Definition->BorderStyle) {
        const char* text = Definition->Text != nullptr ? Definition->Text : "";
        HRESULT result = QXWS_RebuildListWindow(this, before, style, exStyle, QXWS_ComboBoxBlocks::Forget,
                                                [text](HWND made) { SetWindowTextA(made, text); });
        if (FAILED(result)) return result;
        // The new window sized itself to its edit field: it takes the designer's size again.
        if (window != nullptr && (style & kDropsDown) != 0) {
            // The size is packed as width in the low word and height in the high word: 200 by 120
            // becomes 0x007800C8.
            if (CQXWS_ControlPainter* painter = Painter()) {
                painter->ComboDropSize = MAKELONG(Definition->Width, Definition->Height);
                painter->SendingToControl = kSizeRemembered;
                // The zero size in this message is never used: with the lock at kSizeRemembered,
                // OnSize only applies ComboDropSize.
                SendMessageA(window, WM_SIZE, 0, 0);
                painter->SendingToControl = kSizeFree;
            }
        }
        // The window made above starts with an empty list, so the items are put in again from the
        // definition.
        QXWS_UtilFillItemList(Definition);
    }
    // Sent even when no window was rebuilt, because a changed limit alters no style bit. Zero asks
    // Windows for its own maximum length, not for an empty field.
    if (Definition->Window != nullptr)
        SendMessageA(Definition->Window, CB_LIMITTEXT, WPARAM(ItemRecord() != nullptr ? ItemRecord()->Limit : 0), 0);
    return S_OK;
}

void CQXWS_DropDownListBoxObject::HoldRememberedSize() {
    const UINT size = Painter()->ComboDropSize;
    SetWindowPos(window, nullptr, 0, 0, LOWORD(size), HIWORD(size), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The lock tells an outside resize from one the combo box causes itself. When free, the new size
// is remembered and passed on; when remembered, the old size is put back; during a font change the
// message passes through and the remembered size stays untouched.
LRESULT CQXWS_DropDownListBoxObject::OnSize(UINT message, WPARAM wParam, LPARAM lParam) {
    CQXWS_ControlPainter* painter = Painter();
    switch (painter->SendingToControl) {
    case kSizeFree:
        painter->ComboDropSize = UINT(lParam);
        // Raised before the base call, because the combo box may resize itself inside it. That
        // nested WM_SIZE then reaches the second case instead of overwriting the remembered size.
        painter->SendingToControl = kSizeRemembered;
        CQXWS_ControlObject::WindowProc(message, wParam, lParam);
        painter->SendingToControl = kSizeFree;
        return 0;
    case kSizeRemembered:
        HoldRememberedSize();
        return 0;
    default:
        return CQXWS_ControlObject::WindowProc(message, wParam, lParam);
    }
}

// A new font changes the edit field's height and with it the window. The outer size is therefore
// measured before the base sees the message and restored afterwards through OnSize.
LRESULT CQXWS_DropDownListBoxObject::OnSetFont(UINT message, WPARAM wParam, LPARAM lParam) {
    CQXWS_ControlPainter* painter = Painter();
    RECT place{};
    GetWindowRect(window, &place);
    // This state lets the combo box settle on its new font first; holding the size already here
    // would interfere with that.
    painter->SendingToControl = kSizeFontChange;
    CQXWS_ControlObject::WindowProc(message, wParam, lParam);
    painter->ComboDropSize = MAKELONG(place.right - place.left, place.bottom - place.top);
    painter->SendingToControl = kSizeRemembered;
    SendMessageA(window, WM_SIZE, 0, 0);
    painter->SendingToControl = kSizeFree;
    return 0;
}

// Erases with the brush and colour of the window the combo box sits on (the painted object's
// when that is the surface), lent to the definition for the call.
LRESULT CQXWS_DropDownListBoxObject::OnEraseBackground(UINT message, WPARAM wParam, LPARAM lParam) {
    CQXWS_ControlPainter* painter = Painter();
    CQXWS_Object* control = nullptr;
    ControlDefinition* definition = nullptr;
    QXWS_FindControlByWindow(painter, window, nullptr, &control, &definition);
    if (definition == nullptr) return CQXWS_ControlObject::WindowProc(message, wParam, lParam);
    HWND parent = GetParent(window);
    qxvm::ControlBackground background{};
    if (parent == painter->SurfaceWindow && painter->PaintedObject != nullptr) {
        const CQXWS_MainFields& frame = painter->PaintedObject->Main();
        background = {frame.FrameBackColor, frame.FrameBrush};
    } else {
        CQXWS_Object* parentControl = nullptr;
        ControlDefinition* parentDefinition = nullptr;
        QXWS_FindControlByWindow(painter, parent, nullptr, &parentControl, &parentDefinition);
        if (parentDefinition == nullptr) return CQXWS_ControlObject::WindowProc(message, wParam, lParam);
        background = qxvm::OwnBackground(*parentDefinition);
    }
    // The erase is tried only with a window context. If it does not happen, the base class handles
    // the message; otherwise 1 tells Windows that the background is done.
    const BOOL erased = WindowContext() != nullptr &&
                        qxvm::EraseControlBackground(*definition, reinterpret_cast<HDC>(wParam), background);
    DrawSelectionFrame();
    return erased ? 1 : CQXWS_ControlObject::WindowProc(message, wParam, lParam);
}

// A selected combo box whose list drops down is framed over its whole window.
void CQXWS_DropDownListBoxObject::DrawSelectionFrame() {
    CQXWS_ControlPainter* painter = Painter();
    CQXWS_Object* control = nullptr;
    ControlDefinition* definition = nullptr;
    QXWS_FindControlByWindow(painter, window, nullptr, &control, &definition);
    if (definition == nullptr || (definition->Style & kDropsDown) == 0) return;
    CQXWS_Object* owner = QXWS_FindControlOfWindow(painter, window);
    if (owner == nullptr || !QXWS_UtilIsSelected(painter, owner)) return;
    RECT area{};
    GetWindowRect(window, &area);
    // The window DC has its origin at the window's top left corner, so the screen rectangle serves
    // only for its width and height. The null brush keeps the frame from filling the combo box.
    HDC dc = GetWindowDC(window);
    if (dc == nullptr) return;
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, 0, 0, area.right - area.left, area.bottom - area.top);
    // The old pen and brush go back before the DC is released; the stock objects need no deleting.
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    ReleaseDC(window, dc);
}

LRESULT CQXWS_DropDownListBoxObject::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    CQXWS_ControlPainter* painter = Painter();
    // The handlers below use the painter without testing it, so this check has to stay ahead of
    // them.
    if (painter == nullptr) return CQXWS_ControlObject::WindowProc(message, wParam, lParam);
    switch (message) {
    case WM_SIZE:
        return OnSize(message, wParam, lParam);
    case WM_SETFONT:
        return OnSetFont(message, wParam, lParam);
    case WM_ERASEBKGND:
        return OnEraseBackground(message, wParam, lParam);
    case WM_PAINT:
    case WM_NCPAINT: {
        // The base paints first; handles and frame drawn earlier would be painted over.
        LRESULT result = CQXWS_ControlObject::WindowProc(message, wParam, lParam);
        QXWS_PaintSelectionHandles(painter, window);
        DrawSelectionFrame();
        return result;
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
        ControlDefinition* definition = DefinitionOfWindow();
        // The combo box receives these messages for its edit field and list. A brush returned here
        // colours them; without one the base class decides.
        HBRUSH brush = definition != nullptr
                           ? QXVM_ControlColorBrush(WindowContext(), definition, reinterpret_cast<HDC>(wParam))
                           : nullptr;
        if (brush != nullptr) return reinterpret_cast<LRESULT>(brush);
        break;
    }
    default:
        break;
    }
    return CQXWS_ControlObject::WindowProc(message, wParam, lParam);
}

CQXWS_DropDownPictureListBoxObject::CQXWS_DropDownPictureListBoxObject(IQXWS_ServiceContainer* container)
    : CQXWS_PictureItemsObject(container, QXVM_CLASS_DROPDOWNPICTURELISTBOX) {}
