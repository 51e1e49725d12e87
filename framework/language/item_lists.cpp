/*
 * Reads, measures, copies and shows the string lists kept in a definition's first extension
 * record. One table of slots maps a type code, a pictures flag and an attribute code to accessors
 * for the list's fields, so the public routines share one lookup instead of a switch for each
 * control type. The size routine adds up every slot of a type, the copy routine rebuilds a single
 * slot's blocks, and the fill routine sends the items slot to the live window. Heap blocks are
 * rebuilt through std::vector and std::string copies, so new blocks exist before old ones are
 * freed.
 */
#include "framework/language/item_lists.h"

#include "framework/module/heap_arrays.h"
#include "framework/module/invalidate_arguments.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// As a row's value it accepts whatever is given. Given as an attribute code, it matches just the
// rows that hold kAny themselves, not 42, 51, 55 or 59.
constexpr int kAny = -1;

// Painted-object frame flags under which the painted object's own lists count.
constexpr DWORD kWindowedControlFrame = 0x400, kTabFrame = 0x800;

// The field is a template argument, so each instance is a plain function whose address fits in the
// constexpr table. It returns the address of the field, which lets callers both read the list and
// store a new one. The cast is unchecked: the extension must be the record that belongs to the
// row's type code.
template <class Record, char** Record::*Field>
char*** StringsOf(void* extension) {
    return &(static_cast<Record*>(extension)->*Field);
}

template <class Record, LONG* Record::*Field>
LONG** IndexesOf(void* extension) {
    return &(static_cast<Record*>(extension)->*Field);
}

// One list of one control type: the first row that matches a type code, pictures flag and
// attribute code names it. Every row of a type names a different list.
struct ItemListSlot {
    WORD typeCode;
    int pictures;   // 0, 1 or kAny
    int attribute;  // an attribute code or kAny
    char*** (*strings)(void* extension);
    LONG** (*indexes)(void* extension);  // the parallel picture indexes, or null
};

using Combo = ComboBoxDefinitionExtension;
using ListBox = ListBoxDefinitionExtension;
using ListView = ListViewDefinitionExtension;
using TreeView = TreeViewDefinitionExtension;

// Order matters where rows of one type overlap. For a tree view, attribute 42 must stand before
// the kAny row, which would otherwise answer for it too. A list view asked for pictures with an
// attribute other than 51, 55 or 59 finds no row.
constexpr ItemListSlot kItemListSlots[] = {
    {QXVM_CLASS_DROPDOWNLISTBOX, kAny, kAny, StringsOf<Combo, &Combo::Item>, nullptr},
    {QXVM_CLASS_DROPDOWNPICTURELISTBOX, 0, kAny, StringsOf<Combo, &Combo::Item>, IndexesOf<Combo, &Combo::ItemPictureIndex>},
    {QXVM_CLASS_DROPDOWNPICTURELISTBOX, 1, kAny, StringsOf<Combo, &Combo::PictureName>, nullptr},
    {QXVM_CLASS_LISTBOX, kAny, kAny, StringsOf<ListBox, &ListBox::Item>, nullptr},
    {QXVM_CLASS_PICTURELISTBOX, 0, kAny, StringsOf<ListBox, &ListBox::Item>, IndexesOf<ListBox, &ListBox::ItemPictureIndex>},
    {QXVM_CLASS_PICTURELISTBOX, 1, kAny, StringsOf<ListBox, &ListBox::PictureName>, nullptr},
    {QXVM_CLASS_LISTVIEW, 0, kAny, StringsOf<ListView, &ListView::Item>, IndexesOf<ListView, &ListView::ItemPictureIndex>},
    {QXVM_CLASS_LISTVIEW, 1, 51, StringsOf<ListView, &ListView::LargePictureName>, nullptr},
    {QXVM_CLASS_LISTVIEW, 1, 55, StringsOf<ListView, &ListView::SmallPictureName>, nullptr},
    {QXVM_CLASS_LISTVIEW, 1, 59, StringsOf<ListView, &ListView::StatePictureName>, nullptr},
    {QXVM_CLASS_TREEVIEW, kAny, 42, StringsOf<TreeView, &TreeView::PictureName>, nullptr},
    {QXVM_CLASS_TREEVIEW, kAny, kAny, StringsOf<TreeView, &TreeView::StatePictureName>, nullptr},
};

bool Matches(int wanted, int given) { return wanted == kAny || wanted == given; }

const ItemListSlot* FindSlot(DWORD typeCode, BOOL pictures, int attribute) {
    for (const ItemListSlot& slot : kItemListSlots)
        if (slot.typeCode == typeCode && Matches(slot.pictures, pictures ? 1 : 0) && Matches(slot.attribute, attribute))
            return &slot;
    return nullptr;
}

// Sums all rows of the type, whatever their pictures flag or attribute. A list box holding "ab"
// and "cde" adds 2 + 10 + 3 + 10 = 25. A null list adds nothing.
DWORD ListsSourceSize(const ControlDefinition& definition) {
    DWORD size = 0;
    if (definition.Extension1 == nullptr) return size;
    for (const ItemListSlot& slot : kItemListSlots) {
        if (slot.typeCode != definition.TypeCode) continue;
        for (char* const* p = *slot.strings(definition.Extension1); p != nullptr && *p != nullptr; ++p)
            size += DWORD(std::strlen(*p)) + 10;
    }
    return size;
}

// The messages that refill a combo box or a list box of one type.
struct StringListMessages {
    WORD typeCode;
    UINT reset, add, setData;
    LRESULT failed;
};

constexpr StringListMessages kStringListMessages[] = {
    {QXVM_CLASS_DROPDOWNLISTBOX, CB_RESETCONTENT, CB_ADDSTRING, CB_SETITEMDATA, CB_ERR},
    {QXVM_CLASS_DROPDOWNPICTURELISTBOX, CB_RESETCONTENT, CB_ADDSTRING, CB_SETITEMDATA, CB_ERR},
    {QXVM_CLASS_LISTBOX, LB_RESETCONTENT, LB_ADDSTRING, LB_SETITEMDATA, LB_ERR},
    {QXVM_CLASS_PICTURELISTBOX, LB_RESETCONTENT, LB_ADDSTRING, LB_SETITEMDATA, LB_ERR},
};

const StringListMessages* StringListMessagesOf(DWORD typeCode) {
    for (const StringListMessages& messages : kStringListMessages)
        if (messages.typeCode == typeCode) return &messages;
    return nullptr;
}

// The items a live window shows, with one picture index each (0 past the index array's end).
struct ShownItems {
    // Borrowed pointers into the definition's string array, valid only while that array is neither
    // freed nor replaced.
    std::vector<char*> texts;
    std::vector<LONG> pictures;
    bool withPictures = false;
};

ShownItems ShownItemsOf(const ItemListSlot& slot, void* extension) {
    ShownItems items;
    for (char** p = *slot.strings(extension); p != nullptr && *p != nullptr; ++p) items.texts.push_back(*p);
    items.withPictures = slot.indexes != nullptr;
    if (items.withPictures) items.pictures = QXWS_IndexArrayNumbers(*slot.indexes(extension), items.texts.size());
    // Makes the two vectors equally long even for a slot without indexes, so the fill loops can
    // use one subscript for both.
    items.pictures.resize(items.texts.size(), 0);
    return items;
}

void FillStringList(HWND window, const StringListMessages& messages, const ShownItems& items, const char* text) {
    SendMessageA(window, messages.reset, 0, 0);
    for (size_t i = 0; i < items.texts.size(); ++i) {
        // The control answers with the position the string got, which in a sorted list need not be
        // i. The picture index must therefore be set at the returned position, and not at all when
        // the add failed.
        LRESULT added = SendMessageA(window, messages.add, 0, reinterpret_cast<LPARAM>(items.texts[i]));
        if (items.withPictures && added != messages.failed)
            SendMessageA(window, messages.setData, static_cast<WPARAM>(added), items.pictures[i]);
    }
    // The text is set last because resetting a combo box also clears its edit field.
    SetWindowTextA(window, text != nullptr ? text : "");
}

// Each item goes in at the end; a picture index counts from 1, 0 being none.
void FillListView(HWND window, const ShownItems& items) {
    SendMessageA(window, LVM_DELETEALLITEMS, 0, 0);
    for (size_t i = 0; i < items.texts.size(); ++i) {
        LVITEMA item{};
        item.mask = LVIF_TEXT;
        // The current item count is the position just past the last item, so each insert appends.
        item.iItem = static_cast<int>(SendMessageA(window, LVM_GETITEMCOUNT, 0, 0));
        item.pszText = items.texts[i];
        if (items.pictures[i] != 0) {
            item.mask |= LVIF_IMAGE;
            // A stored index of 3 selects image 2 of the zero-based image list. For a stored 0 the
            // image flag stays off and iImage is not used.
            item.iImage = items.pictures[i] - 1;
        }
        SendMessageA(window, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
    }
}

// The new index array: one index per item (0 past the old array's end), then the end mark.
LONG* CopyIndexes(QXVM_HEAP heap, const LONG* indexes, size_t count) {
    // For three items and an old array that ends after 4 and 2, the new array is 4, 2, 0 and the
    // end mark.
    std::vector<LONG> numbers = QXWS_IndexArrayNumbers(indexes, count);
    numbers.resize(count, 0);
    numbers.push_back(QXVM_INDEX_LIST_END);
    return QXWS_NewNumberArray(heap, numbers);
}

}  // namespace

DWORD QXWS_UtilItemListSourceSize(const ControlDefinition* paintedDefinition, DWORD paintedFrameFlags,
                                  DWORD baseSize, const ControlDefinition* definition) {
    // A definition passed in takes precedence; the painted one is only a fallback, and it may be
    // null as well, which leaves the base size.
    if (definition == nullptr && (paintedFrameFlags & (kWindowedControlFrame | kTabFrame)) != 0)
        definition = paintedDefinition;
    return definition == nullptr ? baseSize : baseSize + ListsSourceSize(*definition);
}

void QXWS_UtilCopyItemList(QXVM_HEAP heap, ControlDefinition* source, ControlDefinition* target,
                           BOOL pictures, int attribute) {
    if (source == nullptr || source->Extension1 == nullptr) return;
    // Both records are accessed through the same slot, so a target of another type would have its
    // extension read as the wrong record.
    if (target != nullptr && (target->TypeCode != source->TypeCode || target->Extension1 == nullptr)) return;
    const ItemListSlot* slot = FindSlot(source->TypeCode, pictures, attribute);
    if (slot == nullptr) return;
    char** strings = *slot->strings(source->Extension1);
    // The texts are copied out here, so the old blocks can be freed later without touching what
    // the new array is built from.
    std::vector<std::string> texts = QXWS_StringArrayTexts(strings);
    if (texts.empty()) return;
    LONG* indexes = slot->indexes == nullptr ? nullptr : *slot->indexes(source->Extension1);
    char** newStrings = QXWS_NewStringArray(heap, texts);
    LONG* newIndexes = indexes == nullptr ? nullptr : CopyIndexes(heap, indexes, texts.size());
    // Strings and indexes are replaced together or not at all. If either allocation fails, the new
    // blocks are given back and the records keep their old lists. A source without an index array
    // does not count as a failure.
    if (newStrings == nullptr || (indexes != nullptr && newIndexes == nullptr)) {
        QXVM_HeapFree(heap, newStrings);
        QXVM_HeapFree(heap, newIndexes);
        return;
    }
    // Old blocks are freed only when the source's own fields are about to be overwritten. With a
    // target, the source goes on using them.
    if (target == nullptr) {
        QXVM_HeapFree(heap, strings);
        QXVM_HeapFree(heap, indexes);
    }
    void* record = target == nullptr ? source->Extension1 : target->Extension1;
    *slot->strings(record) = newStrings;
    // A new index array exists only if the slot has an index accessor, so this test also guards
    // the call through that pointer.
    if (newIndexes != nullptr) *slot->indexes(record) = newIndexes;
}

void QXWS_UtilFillItemList(const ControlDefinition* definition) {
    if (definition == nullptr || definition->Extension1 == nullptr || !IsWindow(definition->Window)) return;
    const StringListMessages* messages = StringListMessagesOf(definition->TypeCode);
    if (messages == nullptr && definition->TypeCode != QXVM_CLASS_LISTVIEW) return;
    // The lookup can be dereferenced unchecked: each type let through above has a row that matches
    // pictures 0 and attribute kAny. A type added to the message table needs such a row too.
    ShownItems items = ShownItemsOf(*FindSlot(definition->TypeCode, FALSE, kAny), definition->Extension1);
    HWND window = definition->Window;
    SendMessageA(window, WM_SETREDRAW, FALSE, 0);
    if (messages != nullptr)
        FillStringList(window, *messages, items, definition->Text);
    else
        FillListView(window, items);
    SendMessageA(window, WM_SETREDRAW, TRUE, 0);
    // Changes made while redraw was off were not painted, so the whole window is invalidated once
    // redraw is on again.
    InvalidateRect(window, kWholeClientArea, kEraseBackground);
}
