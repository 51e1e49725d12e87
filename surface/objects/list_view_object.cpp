/*
 * Keeps list view properties in three places: bits of the definition's Style, fields of the
 * extension record, and the record's ExtendedStyle. SetProperty tries the frame properties, then
 * each of these groups, and passes what is left to the control object. Style bits and most record
 * fields change through ChangeStyleProperty, while item lists and extended styles are put into the
 * existing window directly. ApplyStyle makes a new window from the kept Style bits, moves the
 * record's blocks over and fills in the items. WindowProc answers two list view notifications
 * before the base class sees them.
 */
#include "surface/objects/list_view_object.h"

#include "framework/language/brace_lists.h"
#include "framework/language/item_lists.h"
#include "framework/module/invalidate_arguments.h"
#include "platform/qxvm/control_attributes.h"
#include "platform/qxvm/control_windows.h"
#include "platform/qxvm/heap_fields.h"
#include "platform/qxvm/type_codes.h"
#include "platform/win32/common_controls.h"
#include "surface/objects/control_style_steps.h"
#include "surface/objects/item_picture_properties.h"
#include "surface/objects/list_box_objects.h"

#include <utility>

namespace {

using View = ListViewDefinitionExtension;

constexpr QXWS_ColorKind kViewColours = QXWS_ColorKind::Input;

// Rows with false belong to styles that switch something off or state the opposite: ShowHeader
// TRUE clears LVS_NOCOLUMNHEADER, and ExtendedSelect FALSE sets LVS_SINGLESEL.
constexpr QXWS_StyleBitProperty kViewStyles[] = {
    {QXWS_PropertyAtom::AutoArrange, LVS_AUTOARRANGE, true},
    {QXWS_PropertyAtom::ButtonHeader, LVS_NOSORTHEADER, false},
    {QXWS_PropertyAtom::EditLabels, LVS_EDITLABELS, true},
    {QXWS_PropertyAtom::ExtendedSelect, LVS_SINGLESEL, false},
    {QXWS_PropertyAtom::ShowHeader, LVS_NOCOLUMNHEADER, false},
    {QXWS_PropertyAtom::LabelWrap, LVS_NOLABELWRAP, false},
    {QXWS_PropertyAtom::Scrolling, LVS_NOSCROLL, false},
    {QXWS_PropertyAtom::HideSelection, LVS_SHOWSELALWAYS, false},
};
// The bits of the current Style a new window keeps.
constexpr DWORD kKeptViewStyles = LVS_TYPEMASK | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER |
                                  LVS_SORTASCENDING | LVS_SORTDESCENDING | LVS_SHAREIMAGELISTS | LVS_NOLABELWRAP |
                                  LVS_AUTOARRANGE | LVS_EDITLABELS | LVS_NOSCROLL | LVS_NOCOLUMNHEADER;

// The View values 0 to 2 by their type bits; any other value is the list.
constexpr DWORD kViewKinds[] = {LVS_ICON, LVS_REPORT, LVS_SMALLICON};

// These bits are not part of the window's Style: a list view takes them by message, so
// SetExtendedStyle can change them without a rebuild.
struct ExtendedStyleProperty {
    QXWS_PropertyAtom name;
    DWORD bit;
};
constexpr ExtendedStyleProperty kExtendedStyles[] = {
    {QXWS_PropertyAtom::Gridlines, LVS_EX_GRIDLINES},
    {QXWS_PropertyAtom::Checkboxes, LVS_EX_CHECKBOXES},
    {QXWS_PropertyAtom::TrackSelect, LVS_EX_TRACKSELECT},
    {QXWS_PropertyAtom::HeaderDragDrop, LVS_EX_HEADERDRAGDROP},
    {QXWS_PropertyAtom::FullRowSelect, LVS_EX_FULLROWSELECT},
    {QXWS_PropertyAtom::OneClickActivate, LVS_EX_ONECLICKACTIVATE},
    {QXWS_PropertyAtom::TwoClickActivate, LVS_EX_TWOCLICKACTIVATE},
    {QXWS_PropertyAtom::UnderlineHot, LVS_EX_UNDERLINEHOT},
    {QXWS_PropertyAtom::UnderlineCold, LVS_EX_UNDERLINECOLD},
};

// Record fields: booleans, 16-bit values sign-extended, colours and picture-name lists.
struct FlagField {
    // Also used for the mask colours, which are DWORD fields too; SetRecordProperty reads the two
    // tables differently, one as booleans and one as long values.
    QXWS_PropertyAtom name;
    DWORD View::*field;
};
constexpr FlagField kFlagFields[] = {
    {QXWS_PropertyAtom::DeleteItems, &View::DeleteItems},
    {QXWS_PropertyAtom::FixedLocations, &View::FixedLocations},
};
struct ShortField {
    QXWS_PropertyAtom name;
    LONG View::*field;
};
constexpr ShortField kShortFields[] = {
    {QXWS_PropertyAtom::LargePictureWidth, &View::LargePictureWidth},
    {QXWS_PropertyAtom::LargePictureHeight, &View::LargePictureHeight},
    {QXWS_PropertyAtom::SmallPictureWidth, &View::SmallPictureWidth},
    {QXWS_PropertyAtom::SmallPictureHeight, &View::SmallPictureHeight},
    {QXWS_PropertyAtom::StatePictureWidth, &View::StatePictureWidth},
    {QXWS_PropertyAtom::StatePictureHeight, &View::StatePictureHeight},
};
constexpr FlagField kColourFields[] = {
    {QXWS_PropertyAtom::LargePictureMaskColor, &View::LargePictureMaskColor},
    {QXWS_PropertyAtom::SmallPictureMaskColor, &View::SmallPictureMaskColor},
    {QXWS_PropertyAtom::StatePictureMaskColor, &View::StatePictureMaskColor},
};
// The field is a member pointer to a text list, so that parsing can replace the list pointer in
// whichever record is passed.
struct ListField {
    QXWS_PropertyAtom name;
    char** View::*field;
    int propertyId;  // as the item list routines know the list
};
constexpr ListField kPictureLists[] = {
    {QXWS_PropertyAtom::LargePictureName, &View::LargePictureName, 51},
    {QXWS_PropertyAtom::SmallPictureName, &View::SmallPictureName, 55},
    {QXWS_PropertyAtom::StatePictureName, &View::StatePictureName, 59},
};

// The record's painter-heap blocks, which a rebuilt list view's new record takes over.
using ViewBlocks = QXVM_HeapFields<&View::Item, &View::ItemPictureIndex, &View::LargePictureName,
                                   &View::SmallPictureName, &View::StatePictureName>;

}  // namespace

CQXWS_ListViewObject::CQXWS_ListViewObject(IQXWS_ServiceContainer* container) : CQXWS_ControlObject(container) {
    FrameFlags |= QXWS_FRAME_STANDARD_VISUAL;
    TypeCode = QXVM_CLASS_LISTVIEW;
}

// Runs before the base destructor, while the inherited Definition member that ViewRecord reads
// still exists.
CQXWS_ListViewObject::~CQXWS_ListViewObject() { ViewBlocks::Free(Heap(), ViewRecord()); }

View* CQXWS_ListViewObject::ViewRecord() const {
    return Definition != nullptr ? static_cast<View*>(Definition->Extension1) : nullptr;
}

// Without a record the grid gets null for both lists. Run it after each change of Item or
// ItemPictureIndex, as the grid holds what it was last given.
void CQXWS_ListViewObject::RefreshItemsGrid() {
    const View* record = ViewRecord();
    QXWS_RefreshItemsProperty(&ItemsEntry, record != nullptr ? record->Item : nullptr,
                              record != nullptr ? record->ItemPictureIndex : nullptr);
}

HRESULT CQXWS_ListViewObject::DescribeProperties(IQXWS_PropertyList* list, BOOL severalSelected) {
    HRESULT result = CQXWS_ControlObject::DescribeProperties(list, severalSelected);
    DescribeAccelerator(list, severalSelected);
    // The entry has to be described before RefreshItemsGrid, which fills it through the same
    // ItemsEntry holder.
    QXWS_DescribeItemsProperty(&ItemsEntry, list, severalSelected);
    RefreshItemsGrid();
    return result;
}

HRESULT CQXWS_ListViewObject::ApplyProperty(IQXWS_PropertyList* list, IQXWS_PropertyEntry* entry,
                                            BOOL severalSelected) {
    HRESULT result = CQXWS_ControlObject::ApplyProperty(list, entry, severalSelected);
    // Both calls get every entry, whichever property it belongs to; the holders let them tell
    // whether it is theirs.
    QXWS_ApplyAcceleratorProperty(FoundAcceleratorHolder(), this, entry);
    QXWS_ApplyItemsProperty(&ItemsEntry, this, entry);
    return result;
}

HRESULT CQXWS_ListViewObject::ReadDefinition(ControlDefinition* definition) {
    // Replaces all attribute bits, so it must stay ahead of the base read, whose additions it
    // would otherwise erase.
    AttributeFlags = QXWS_ATTR_POINTER | QXWS_ATTR_FONT | QXWS_ATTR_ENABLED_SUPPORTED;
    HRESULT result = CQXWS_ControlObject::ReadDefinition(definition);
    if (Definition == nullptr) return result;
    QXWS_UtilCopyItemList(Heap(), Definition, nullptr, FALSE, 0);
    // The items go first with id 0; each picture name list then needs a call of its own with the
    // id from its row.
    for (const ListField& row : kPictureLists) QXWS_UtilCopyItemList(Heap(), Definition, nullptr, TRUE, row.propertyId);
    return result;
}

HRESULT CQXWS_ListViewObject::PushInitialValues() {
    HRESULT result = CQXWS_ControlObject::PushInitialValues();
    QXWS_PushNewControlLook(this, {.width = 60, .height = 50, .withBorder = true, .colours = &kViewColours});
    // Set by property name, the same way as a later edit, instead of being written into the
    // record, which may not exist.
    for (const FlagField& row : kColourFields) SetLongProperty(QXWS_Atom(row.name), LONG(QXWS_NEW_PICTURE_MASK_COLOR));
    return result;
}

// Replaces the bits in mask and keeps the others; bits must lie within mask. With 0x21 stored
// (grid lines and full row select), turning check boxes on passes 0x4 for both and gives 0x25;
// turning grid lines off then passes 0 and 0x1 and gives 0x24.
void CQXWS_ListViewObject::SetExtendedStyle(DWORD bits, DWORD mask) {
    View* record = ViewRecord();
    if (record == nullptr) return;
    record->ExtendedStyle = (record->ExtendedStyle & ~mask) | bits;
    // With no window yet, the value simply stays in the record, which a rebuild copies to the new
    // definition.
    if (Definition->Window == nullptr) return;
    // A wParam of 0 applies the whole value instead of a masked part, so the full stored style is
    // sent, not just the changed bits.
    SendMessageA(Definition->Window, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LPARAM(record->ExtendedStyle));
    InvalidateRect(Definition->Window, kWholeClientArea, kEraseBackground);
}

// Item and ItemPictureIndex refill the window without a rebuild.
bool CQXWS_ListViewObject::SetListProperty(IQXWS_Property* property, NameAtom name) {
    View* record = ViewRecord();
    const bool item = QXWS_IsProperty(name, QXWS_PropertyAtom::Item);
    if (!item && !QXWS_IsProperty(name, QXWS_PropertyAtom::ItemPictureIndex)) return false;
    // The text is fetched and freed even when there is no record; only the parsing is left out.
    QXWS_ParsePropertyText(this, property, [&](const char* text) {
        if (record == nullptr) return;
        if (item) QXWS_UtilParseStringList(Heap(), text, &record->Item);
        else QXWS_UtilParseNumberList(Heap(), text, &record->ItemPictureIndex, FALSE);
    });
    QXWS_UtilFillItemList(Definition);
    // Follows the parsing, which may have replaced the list pointers that the grid is given.
    RefreshItemsGrid();
    return true;
}

// The record's fields, each by the style protocol.
bool CQXWS_ListViewObject::SetRecordProperty(IQXWS_Property* property, NameAtom name) {
    View* record = ViewRecord();
    // Wraps a field write in the style protocol. The definition handed to the callback is ignored
    // because the fields live in the extension record; without a record nothing is written, yet
    // the name still counts as handled.
    auto change = [&](auto write) {
        ChangeStyleProperty([&](ControlDefinition&) {
            if (record != nullptr) write(*record);
        });
        return true;
    };
    for (const FlagField& row : kFlagFields) {
        if (!QXWS_IsProperty(name, row.name)) continue;
        // Stores exactly 1 or 0, whatever non-zero value stands for true.
        const DWORD on = GetPropertyBool(property) != FALSE ? 1 : 0;
        return change([&](View& view) { view.*row.field = on; });
    }
    if (QXWS_IsProperty(name, QXWS_PropertyAtom::SortType)) {
        // The cast keeps the sign of a 16-bit value: 0xFFFF becomes -1, not 65535.
        const LONG sortType = SHORT(GetPropertyEnum(property));
        return change([&](View& view) { view.SortType = sortType; });
    }
    for (const ListField& row : kPictureLists) {
        if (!QXWS_IsProperty(name, row.name)) continue;
        // Unlike the plain values, which are read before the change starts, the text is fetched
        // and parsed inside it, directly into the record's list.
        return change([&](View& view) {
            QXWS_ParsePropertyText(this, property,
                                   [&](const char* text) { QXWS_UtilParseStringList(Heap(), text, &(view.*row.field)); });
        });
    }
    for (const ShortField& row : kShortFields) {
        if (!QXWS_IsProperty(name, row.name)) continue;
        const LONG value = GetPropertyShort(property);
        return change([&](View& view) { view.*row.field = value; });
    }
    for (const FlagField& row : kColourFields) {
        if (!QXWS_IsProperty(name, row.name)) continue;
        const DWORD colour = DWORD(GetPropertyLong(property));
        return change([&](View& view) { view.*row.field = colour; });
    }
    return false;
}

HRESULT CQXWS_ListViewObject::SetProperty(IQXWS_Property* property, NameAtom name) {
    HRESULT result = S_OK;
    if (QXWS_SetListFrameProperty(this, FoundAcceleratorHolder(), property, name, &result)) return S_OK;
    if (QXWS_ApplyStyleBitProperty(this, kViewStyles, property, name)) return S_OK;
    if (QXWS_IsProperty(name, QXWS_PropertyAtom::View)) {
        const WORD view = GetPropertyEnum(property);
        // View 1 gives LVS_REPORT; 3 is past the table and gives LVS_LIST. As the value is an
        // unsigned WORD, -1 arrives as 65535 and also ends as the list.
        const DWORD kind = view < std::size(kViewKinds) ? kViewKinds[view] : LVS_LIST;
        ChangeStyleProperty([&](ControlDefinition& definition) {
            // The view type is a two-bit number, not separate flags, so the old one must be
            // cleared first: LVS_ICON is 0, and ORing it onto LVS_REPORT would leave the report
            // view.
            definition.Style = (definition.Style & ~DWORD(LVS_TYPEMASK)) | kind;
        });
        return S_OK;
    }
    // The order is free of conflicts because the two functions answer to different names; the
    // second runs only when the first returns false.
    if (SetListProperty(property, name) || SetRecordProperty(property, name)) return S_OK;
    for (const ExtendedStyleProperty& row : kExtendedStyles) {
        if (!QXWS_IsProperty(name, row.name)) continue;
        // Passing the row's bit as the mask in both cases is what lets FALSE clear it.
        SetExtendedStyle(GetPropertyBool(property) != FALSE ? row.bit : 0, row.bit);
        return S_OK;
    }
    return CQXWS_ControlObject::SetProperty(property, name);
}

HRESULT CQXWS_ListViewObject::ApplyStyle(ControlDefinition* before) {
    if (Definition == nullptr || before == nullptr) return S_OK;
    // The list view's own styles are read back from the definition, since SetProperty stores them
    // there and not as flags. A style bit missing from kKeptViewStyles is lost here unless the
    // base style supplies it.
    DWORD style = QXWS_BaseControlStyle(this) | (Definition->Style & kKeptViewStyles);
    if (AttributeFlags & QXWS_ATTR_BORDER) style |= WS_BORDER;
    DWORD exStyle = 0;
    style = QXVM_BorderStyle(style, Definition->BorderStyle);
    exStyle = QXVM_BorderExStyle(exStyle, Definition->BorderStyle);
    // The border is refreshed before the rebuild, while before still describes the state to
    // compare with.
    QXWS_RefreshBorderAndColors(this, before);
    // Made enabled; a disabled list view that shows is disabled once shown, a hidden one stays enabled.
    const bool disabled = (AttributeFlags & QXWS_ATTR_ENABLED) == 0 && (style & WS_VISIBLE) != 0;
    HRESULT result = QXWS_RebuildListWindow(this, before, style & ~DWORD(WS_DISABLED), exStyle, ViewBlocks::Forget,
                                            [disabled](HWND made) {
                                                if (disabled) EnableWindow(made, FALSE);
                                            });
    // On failure the items are not filled in, and the caller gets the error.
    if (FAILED(result)) return result;
    QXWS_UtilFillItemList(Definition);
    return S_OK;
}

LRESULT CQXWS_ListViewObject::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // lParam points to a structure that begins with an NMHDR, so the code can be read before the
    // full type is known.
    if (message == WM_NOTIFY && lParam != 0) {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        // The notification codes are negative numbers while the header's code is unsigned, hence
        // the casts.
        if (header->code == UINT(LVN_GETDISPINFOA))
            QXVM_CtlOp414(WindowContext(), reinterpret_cast<NMLVDISPINFOA*>(lParam));
        else if (header->code == UINT(LVN_DELETEITEM))
            QXVM_CtlOp413(WindowContext(), reinterpret_cast<NMLISTVIEW*>(lParam));
    }
    // Reached for handled notifications as well, so the base class decides the return value for
    // every message.
    return CQXWS_ControlObject::WindowProc(message, wParam, lParam);
}
