// The design-time objects of the list boxes: CQXWS_ListBoxObject and, built on it,
// CQXWS_PictureListBoxObject. The list box keeps its boolean properties as flags (Border,
// HScrollBar, VScrollBar and Sorted in AttributeFlags; MultiSelect, ExtendedSelect,
// DisableNoScroll and RightToLeft in BindingFlags) and makes its live window anew from a new
// definition on every style change, then fills it with the items. Item and ItemPictureIndex
// only refill the window; TabStop only stores its array for the next window. The property list
// shows the accelerator as a one-character entry and, for the picture list box, the items with
// their picture indexes as one grid in place of the plain Item entry.
//
// Ownership: as the control object. The list record is the definition's first extension; its
// tab stop, item, picture index and picture name blocks are on the painter heap and belong to
// the object's current definition: a copy of the definition shares them, a rebuilt definition
// takes them over (the old record forgets them) and the object frees them when it ends. The
// entries of the property list are held by the holders from their last describe call.
#pragma once

#include "platform/qxvm/list_control_records.h"
#include "platform/qxvm/heap_fields.h"
#include "surface/objects/control_object.h"
#include "surface/objects/item_list_object.h"
#include "surface/objects/item_picture_properties.h"
#include "surface/objects/property_entry_holder.h"

#include <functional>
#include <span>

// AttributeFlags and BindingFlags of a list box.
constexpr DWORD QXWS_ATTR_SORTED = 0x4000000;
enum QXWS_ListBoxFlag : DWORD {
    QXWS_BIND_MULTI_SELECT = 0x8,
    QXWS_BIND_EXTENDED_SELECT = 0x8000,
    QXWS_BIND_DISABLE_NO_SCROLL = 0x10000,
};

// What the list controls (list boxes, tree views) share. The Border, Accelerator and BorderStyle
// properties: Border by the style protocol, Accelerator into the definition with the entry
// shown again, BorderStyle ignored while Border is off (true), else the style bar is asked to
// show the border and the name goes on to the control object (false). Any other name: false.
bool QXWS_SetListFrameProperty(CQXWS_ControlObject* object, PropertyEntryHolder* accelerator,
                               IQXWS_Property* property, NameAtom name, HRESULT* result);
// Makes a list control's window anew from a new definition with the styles: it takes a copy of
// the current first record, whose blocks forgetBlocks clears in the old one, and a zeroed
// second record; the new window goes on top of its siblings, drawn and shown when visible,
// then afterShow runs on it.
HRESULT QXWS_RebuildListWindow(CQXWS_Object* object, const ControlDefinition* before, DWORD style, DWORD exStyle,
                               void (*forgetBlocks)(void* record), const std::function<void(HWND made)>& afterShow);

// A boolean property kept as a bit of the definition's Style: the bit is set when the property
// has the value setWhen.
struct QXWS_StyleBitProperty {
    QXWS_PropertyAtom name;
    DWORD bit;
    bool setWhen;
};
// When the name is one of the table's: its bit by the style protocol, and true.
bool QXWS_ApplyStyleBitProperty(CQXWS_VisualObject* object, std::span<const QXWS_StyleBitProperty> table,
                                IQXWS_Property* property, NameAtom name);

// The list record's painter-heap blocks, which a rebuilt list box's new record takes over.
using QXWS_ListBoxBlocks = QXVM_HeapFields<&ListBoxDefinitionExtension::TabStop, &ListBoxDefinitionExtension::Item,
                                           &ListBoxDefinitionExtension::ItemPictureIndex,
                                           &ListBoxDefinitionExtension::PictureName>;

class CQXWS_ListBoxObject : public CQXWS_ItemListObject<QXWS_ListBoxBlocks> {
public:
    explicit CQXWS_ListBoxObject(IQXWS_ServiceContainer* container);

    // Builds the styles from the flags, brings border and colours up to date and always makes
    // the live window anew, filled with the items.
    HRESULT ApplyStyle(ControlDefinition* before) override;
    HRESULT ReadDefinition(ControlDefinition* definition) override;
    HRESULT SetProperty(IQXWS_Property* property, NameAtom name) override;

protected:
    CQXWS_ListBoxObject(IQXWS_ServiceContainer* container, WORD typeCode) : CQXWS_ItemListObject(container, typeCode) {}
};

class CQXWS_PictureListBoxObject : public CQXWS_PictureItemsObject<CQXWS_ListBoxObject> {
public:
    explicit CQXWS_PictureListBoxObject(IQXWS_ServiceContainer* container);
};
