// PropertyEntryHolder: what a control class keeps to show one property in the property list
// differently from how its class describes it: the "Items" grid of a picture list control (item
// texts with their picture indexes), a member, or the one-character "Accelerator" entry, kept
// with the object's rare fields (CQXWS_Object::AcceleratorHolder). The owning class hands it to
// the calls below from its DescribeProperties, ApplyProperty and SetProperty; a null holder holds
// no entry.
//
// Ownership: Entry is the property-list entry the last describe call added, held with one
// reference and released when the holder ends or describes again. The owner, the design-time
// object that keeps the holder, is handed to each call that reads or writes it.
//
// The classes that hold an Items grid call it QXWS_ItemsPropertyHelper, those with an
// Accelerator entry QXWS_AcceleratorPropertyHelper; both are this one record, and the Show and
// Refresh operations are one operation under two names.
#pragma once

#include "platform/ole/iface_ptr.h"
#include "platform/qxdev/property_entry.h"
#include "platform/qxdev/property_list.h"

#include <string>

class CQXWS_Object;

struct PropertyEntryHolder {
    PropertyEntryHolder() = default;
    PropertyEntryHolder(const PropertyEntryHolder&) = delete;
    PropertyEntryHolder& operator=(const PropertyEntryHolder&) = delete;

    CQX_IfacePtr<IQXWS_PropertyEntry> Entry;
};

using QXWS_ItemsPropertyHelper = PropertyEntryHolder;
using QXWS_AcceleratorPropertyHelper = PropertyEntryHolder;

// The list's entry of the name, held; empty without a list, a name or such an entry.
CQX_IfacePtr<IQXWS_PropertyEntry> QXWS_FindEntry(IQXWS_PropertyList* list, IQXVM_String* name);

// The Items grid. Describe adds the entry "Items" unless several objects are selected. Show
// puts the grid text of the item texts (a null-terminated array) and picture indexes (ended by
// QXVM_INDEX_LIST_END) into the entry: text|index pairs joined by '|', the empty text without
// texts or indexes; a cell past the end of the index array stays empty. Apply, for the
// holder's own entry only, writes ItemPictureIndex and then Item of the owner as brace lists;
// an empty index cell counts as 1 and a last text without '|' is one more item.
void QXWS_DescribeItemsProperty(PropertyEntryHolder* holder, IQXWS_PropertyList* list, BOOL severalSelected);
void QXWS_ShowItemsProperty(PropertyEntryHolder* holder, char* const* texts, const LONG* indexes);
inline void QXWS_RefreshItemsProperty(PropertyEntryHolder* holder, char* const* texts, const LONG* indexes) {
    QXWS_ShowItemsProperty(holder, texts, indexes);
}
void QXWS_ApplyItemsProperty(PropertyEntryHolder* holder, CQXWS_Object* owner, IQXWS_PropertyEntry* entry);

// The Accelerator entry. Describe adds it unless several objects are selected and shows the
// owner's accelerator; Show puts the definition's Accelerator character into it as a
// one-character text (empty for 0); Apply, for the holder's own entry only, writes the code of
// the entry's first character (0 for an empty text) to the owner's Accelerator property.
void QXWS_DescribeAcceleratorProperty(PropertyEntryHolder* holder, CQXWS_Object* owner, IQXWS_PropertyList* list,
                                      BOOL severalSelected);
void QXWS_ShowAcceleratorProperty(PropertyEntryHolder* holder, const CQXWS_Object* owner);
inline void QXWS_RefreshAcceleratorProperty(PropertyEntryHolder* holder, const CQXWS_Object* owner) {
    QXWS_ShowAcceleratorProperty(holder, owner);
}
void QXWS_ApplyAcceleratorProperty(PropertyEntryHolder* holder, CQXWS_Object* owner, IQXWS_PropertyEntry* entry);

// The grid text of the items and the two brace lists that a grid text stands for; the
// property entries above are built on these.
struct QXWS_ItemsBraceLists {
    std::string items;    // {"a","b"}, the texts with their tilde escapes
    std::string indexes;  // {2,0}
};
std::string QXWS_ItemsGridText(char* const* texts, const LONG* indexes);
QXWS_ItemsBraceLists QXWS_ItemsFromGridText(const char* grid);
