/*
 * Maps list box properties to flags and record fields, and builds the live window from them.
 * ReadDefinition decodes window styles into AttributeFlags and BindingFlags, SetProperty changes a
 * flag or the list record, and ApplyStyle encodes the flags into styles again, so the tables for
 * both directions have to agree. The free functions take the object as an argument, which lets
 * other list controls use the same frame, style bit and rebuild steps. A rebuild hands the
 * record's heap blocks to the new definition before the items are filled in.
 */
#include "surface/objects/list_box_objects.h"

#include "framework/language/brace_lists.h"
#include "framework/language/item_lists.h"
#include "platform/qxvm/control_definition.h"
#include "platform/qxvm/control_windows.h"
#include "platform/qxvm/heap_fields.h"
#include "platform/qxvm/type_codes.h"
#include "surface/objects/control_style_steps.h"
#include "surface/objects/item_picture_properties.h"

#include <cstring>
#include <utility>

namespace {

// The list box's flags and, after them in the table, the styles they become (HScrollBar is kept
// but gives the window no style, so it has no style row).
constexpr QXWS_FlagProperty kListBoxFlags[] = {
    {QXWS_PropertyAtom::HScrollBar, &CQXWS_Object::AttributeFlags, QXWS_ATTR_HSCROLL},
    {QXWS_PropertyAtom::VScrollBar, &CQXWS_Object::AttributeFlags, QXWS_ATTR_VSCROLL},
    {QXWS_PropertyAtom::Sorted, &CQXWS_Object::AttributeFlags, QXWS_ATTR_SORTED},
    {QXWS_PropertyAtom::MultiSelect, &CQXWS_Object::BindingFlags, QXWS_BIND_MULTI_SELECT},
    {QXWS_PropertyAtom::ExtendedSelect, &CQXWS_Object::BindingFlags, QXWS_BIND_EXTENDED_SELECT},
    {QXWS_PropertyAtom::DisableNoScroll, &CQXWS_Object::BindingFlags, QXWS_BIND_DISABLE_NO_SCROLL},
    {QXWS_PropertyAtom::RightToLeft, &CQXWS_Object::BindingFlags, QXWS_BIND_RIGHT_TO_LEFT},
};

constexpr QXWS_StyleFlag kListBoxStyleFlags[] = {
    {LBS_SORT, &CQXWS_Object::AttributeFlags, QXWS_ATTR_SORTED},
    {LBS_DISABLENOSCROLL, &CQXWS_Object::BindingFlags, QXWS_BIND_DISABLE_NO_SCROLL},
    {LBS_EXTENDEDSEL, &CQXWS_Object::BindingFlags, QXWS_BIND_EXTENDED_SELECT},
    {LBS_MULTIPLESEL, &CQXWS_Object::BindingFlags, QXWS_BIND_MULTI_SELECT},
};
// Right to left is cleared here although kListBoxStyleFlags has no row for it: ReadDefinition
// takes it from the extended style WS_EX_RIGHT.
constexpr DWORD kListBoxReadBindings =
    QXWS_BIND_MULTI_SELECT | QXWS_BIND_EXTENDED_SELECT | QXWS_BIND_DISABLE_NO_SCROLL | QXWS_BIND_RIGHT_TO_LEFT;

// The flag values differ from the style values, hence the table: binding bits 0x8 and 0x8000
// become LBS_MULTIPLESEL (0x8) and LBS_EXTENDEDSEL (0x800), together 0x808.
constexpr QXWS_FlagStyle kListBoxStyles[] = {
    {&CQXWS_Object::BindingFlags, QXWS_BIND_DISABLE_NO_SCROLL, LBS_DISABLENOSCROLL},
    {&CQXWS_Object::BindingFlags, QXWS_BIND_EXTENDED_SELECT, LBS_EXTENDEDSEL},
    {&CQXWS_Object::BindingFlags, QXWS_BIND_MULTI_SELECT, LBS_MULTIPLESEL},
    {&CQXWS_Object::AttributeFlags, QXWS_ATTR_SORTED, LBS_SORT},
    {&CQXWS_Object::AttributeFlags, QXWS_ATTR_VSCROLL, WS_VSCROLL},
};

constexpr DWORD kListBoxStyle = LBS_NOINTEGRALHEIGHT | LBS_USETABSTOPS | LBS_NOTIFY;
// An owner-drawn list box stores no strings by default; LBS_HASSTRINGS makes it keep the item
// texts.
constexpr DWORD kPictureListBoxStyle = kListBoxStyle | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS;

}  // namespace

bool QXWS_SetListFrameProperty(CQXWS_ControlObject* object, PropertyEntryHolder* accelerator,
                               IQXWS_Property* property, NameAtom name, HRESULT* result) {
    if (QXWS_IsProperty(name, QXWS_PropertyAtom::Border)) {
        *result = QXWS_ApplyBorderProperty(object, property, [](BOOL) {});
        return true;
    }
    if (QXWS_IsProperty(name, QXWS_PropertyAtom::Accelerator)) {
        // The key stays signed on its way into the DWORD field: a short of -1 is stored as
        // 0xFFFFFFFF.
        const SHORT key = object->GetPropertyShort(property);
        *result = object->ChangeStyleProperty(
            [&](ControlDefinition& definition) { definition.Accelerator = DWORD(LONG(key)); });
        // Comes after the change, so that the entry is refreshed from the new key.
        QXWS_RefreshAcceleratorProperty(accelerator, object);
        return true;
    }
    if (!QXWS_IsProperty(name, QXWS_PropertyAtom::BorderStyle)) return false;
    // While Border is off the border kind stays 0.
    if ((object->AttributeFlags & QXWS_ATTR_BORDER) == 0) {
        *result = S_OK;
        return true;
    }
    // The return of false is deliberate: the caller passes BorderStyle on to the control object,
    // which handles the value itself.
    if (CQXWS_ControlPainter* painter = object->Painter()) painter->StyleBarRefresh |= QXWS_STYLE_BAR_BORDER;
    return false;
}

bool QXWS_ApplyStyleBitProperty(CQXWS_VisualObject* object, std::span<const QXWS_StyleBitProperty> table,
                                IQXWS_Property* property, NameAtom name) {
    for (const QXWS_StyleBitProperty& row : table) {
        if (!QXWS_IsProperty(name, row.name)) continue;
        // The bit is set when the value equals setWhen. For a row with setWhen false, such as
        // Scrolling with LVS_NOSCROLL, FALSE gives false == false, so the bit is set, and TRUE
        // clears it.
        const bool set = (object->GetPropertyBool(property) != FALSE) == row.setWhen;
        object->ChangeStyleProperty([&](ControlDefinition& definition) {
            definition.Style = set ? definition.Style | row.bit : definition.Style & ~row.bit;
        });
        return true;
    }
    return false;
}

HRESULT QXWS_RebuildListWindow(CQXWS_Object* object, const ControlDefinition* before, DWORD style, DWORD exStyle,
                               void (*forgetBlocks)(void* record), const std::function<void(HWND made)>& afterShow) {
    // The sizes come from the object's type code, so one routine serves controls with different
    // extension records; a first size of 0 means that no record is moved.
    const qxvm::ExtensionSizes sizes = qxvm::DefinitionExtensionSizes(object->TypeCode);
    QXVM_HEAP heap = object->Heap();
    // The new record takes the lists over; the old one forgets them so that freeing it leaves them.
    auto moveRecords = [&](ControlDefinition& from, ControlDefinition& to) {
        if (from.Extension1 == nullptr || sizes.first == 0) return;
        to.Extension1 = QXVM_HeapAlloc(heap, sizes.first, 0);
        // Returning here leaves the blocks with the old record, because forgetBlocks has not run
        // yet.
        if (to.Extension1 == nullptr) return;
        std::memcpy(to.Extension1, from.Extension1, sizes.first);
        // Must follow the copy: cleared earlier, the block pointers would be lost to both records;
        // not cleared at all, both records would claim the same blocks.
        forgetBlocks(from.Extension1);
        if (sizes.second == 0) return;
        to.Extension2 = QXVM_HeapAlloc(heap, sizes.second, 0);
        if (to.Extension2 != nullptr) std::memset(to.Extension2, 0, sizes.second);
    };
    return QXWS_RecreateControlWindow(object, before, style, exStyle, moveRecords, [&](HWND made, HWND) {
        // afterShow comes last, so a step such as disabling the window acts on one that is already
        // in place.
        QXWS_BringNewWindowToTop(made, style);
        afterShow(made);
    });
}

CQXWS_ListBoxObject::CQXWS_ListBoxObject(IQXWS_ServiceContainer* container)
    : CQXWS_ListBoxObject(container, QXVM_CLASS_LISTBOX) {}

HRESULT CQXWS_ListBoxObject::ReadDefinition(ControlDefinition* definition) {
    AttributeFlags |= QXWS_ATTR_POINTER | QXWS_ATTR_FONT | QXWS_ATTR_ENABLED_SUPPORTED;
    AttributeFlags &= ~QXWS_ATTR_SORTED;
    // These bits are cleared before the style is decoded, so a flag left from an earlier
    // definition cannot outlive a style that lacks it.
    BindingFlags &= ~kListBoxReadBindings;
    HRESULT result = CQXWS_ControlObject::ReadDefinition(definition);
    if (Definition == nullptr) return result;
    if (Definition->ExStyle & WS_EX_RIGHT) BindingFlags |= QXWS_BIND_RIGHT_TO_LEFT;
    QXWS_ReadStyleFlags(this, Definition->Style, kListBoxStyleFlags);
    QXWS_UtilCopyItemList(Heap(), Definition, nullptr, FALSE, 0);
    return result;
}

HRESULT CQXWS_ListBoxObject::SetProperty(IQXWS_Property* property, NameAtom name) {
    HRESULT result = S_OK;
    // Each step answers whether it knew the name, and the first that did ends the search. A
    // handled name reports S_OK here whatever was put in result.
    if (QXWS_ApplyFlagProperty<kListBoxFlags>(this, property, name, &result)) return S_OK;
    if (QXWS_IsProperty(name, QXWS_PropertyAtom::TabStop)) {
        // The tab stops reach the window with the next rebuild: no copy, no ApplyStyle.
        ListBoxDefinitionExtension* record = ItemRecord();
        QXWS_ParsePropertyText(this, property, [&](const char* text) {
            if (record != nullptr) QXWS_UtilParseNumberList(Heap(), text, &record->TabStop, TRUE);
        });
        return S_OK;
    }
    if (SetItemProperty(property, name)) return S_OK;
    // False is also the answer for BorderStyle while Border is on, and that name then reaches the
    // base call below.
    if (QXWS_SetListFrameProperty(this, FoundAcceleratorHolder(), property, name, &result)) return S_OK;
    return CQXWS_ControlObject::SetProperty(property, name);
}

HRESULT CQXWS_ListBoxObject::ApplyStyle(ControlDefinition* before) {
    if (Definition == nullptr || before == nullptr) return S_OK;
    // Decided by the definition's type code, so the picture list box needs no ApplyStyle of its
    // own.
    const bool pictures = Definition->TypeCode == QXVM_CLASS_PICTURELISTBOX;
    DWORD style = QXWS_BaseControlStyle(this) | (pictures ? kPictureListBoxStyle : kListBoxStyle);
    style |= QXWS_StylesOf(this, kListBoxStyles);
    DWORD exStyle = 0;
    // Has to run before the rebuild, since it completes both style values that the new window is
    // created with.
    FinishStyles(before, &style, &exStyle);

    HRESULT result = QXWS_RebuildListWindow(this, before, style, exStyle, QXWS_ListBoxBlocks::Forget, [](HWND) {});
    if (FAILED(result)) return result;
    // The rebuilt window starts without items, so they are filled in from the record that moved to
    // the new definition.
    QXWS_UtilFillItemList(Definition);
    return S_OK;
}

CQXWS_PictureListBoxObject::CQXWS_PictureListBoxObject(IQXWS_ServiceContainer* container)
    : CQXWS_PictureItemsObject(container, QXVM_CLASS_PICTURELISTBOX) {}
