/*
 * Moves list items, or one accelerator character, between a design-time object and a single entry
 * of the property list. A describe call replaces the held entry, a show call writes the object's
 * present state into it, and an apply call takes the edited text back through the owner's property
 * setters. The held entry is the state these calls share: while it is empty, showing and applying
 * do nothing. Items travel as one '|' separated text, which is parsed back into two brace lists of
 * equal length.
 */
#include "surface/objects/property_entry_holder.h"

#include "framework/module/module_strings.h"
#include "framework/language/string_literals.h"
#include "framework/module/com_helpers.h"
#include "framework/module/module_startup.h"
#include "framework/module/multibyte_strings.h"
#include "platform/qxvm/list_control_records.h"
#include "resources/string_ids.h"
#include "surface/objects/object_root.h"

#include <string>

namespace {

constexpr char kCellSeparator = '|';

// Releases the entry of the last describe call and, unless several objects are selected, adds
// the entry of the name with the description; the holder keeps it. Answers whether it did.
bool DescribeEntry(PropertyEntryHolder* holder, IQXWS_PropertyList* list, IQXVM_String* name, UINT descriptionId,
                   BOOL severalSelected) {
    // The old entry goes before the early return, so a selection of several objects leaves the
    // holder empty and later show and apply calls pass it by.
    if (holder != nullptr) holder->Entry.Reset();
    if (severalSelected || list == nullptr || holder == nullptr) return false;
    CQX_StringPtr description = QX_MakeString(QXWS_LoadModuleString(descriptionId, 512));
    IQXWS_PropertyEntry* added = nullptr;
    // A failed call must not hand a leftover pointer to Attach, which would then hold an entry
    // that was not added.
    if (FAILED(list->AddProperty(name, description.Get(), &added))) added = nullptr;
    holder->Entry.Attach(added);
    return added != nullptr;
}

// The text of the changed entry when it is the holder's own and it gives one.
bool OwnEntryText(const PropertyEntryHolder* holder, const CQXWS_Object* owner, IQXWS_PropertyEntry* entry,
                  std::string* text) {
    // Entries are matched by pointer, not by name. The test for an empty holder comes first, or a
    // null entry would match it.
    if (holder == nullptr || !holder->Entry || entry != holder->Entry.Get() || owner == nullptr) return false;
    IQXVM_String* value = nullptr;
    if (FAILED(entry->GetText(&value))) return false;
    CQX_StringPtr held = CQX_StringPtr::Adopt(value);
    *text = QX_TextOf(held.Get());
    return true;
}

// The next cell of the grid text from p: up to the next separator (multi-byte aware) or to the
// end. p is left after the separator, or null when the text ended in this cell.
std::string NextCell(const char*& p) {
    // In some double-byte code pages the second byte of a character can equal '|', so a plain byte
    // search could cut a character in two.
    const char* separator = QX_MbsChr(p, UINT(BYTE(kCellSeparator)));
    if (separator == nullptr) {
        std::string cell(p);
        p = nullptr;
        return cell;
    }
    std::string cell(p, size_t(separator - p));
    p = separator + 1;
    return cell;
}

}  // namespace

// Texts "a" and "b" with indexes 2 and 0 give "a|2|b|0"; if the indexes end after the 2, the
// result is "a|2|b|".
std::string QXWS_ItemsGridText(char* const* texts, const LONG* indexes) {
    std::string grid;
    if (texts == nullptr || indexes == nullptr) return grid;
    bool indexesLeft = true;
    for (char* const* text = texts; *text != nullptr; ++text) {
        if (text != texts) grid += kCellSeparator;
        grid += *text;
        grid += kCellSeparator;
        // Once the end mark is met the flag stays false, so the index pointer is never read beyond
        // it, however many texts follow.
        indexesLeft = indexesLeft && *indexes != QXVM_INDEX_LIST_END;
        if (indexesLeft) grid += std::to_string(*indexes++);
    }
    return grid;
}

QXWS_ItemsBraceLists QXWS_ItemsFromGridText(const char* grid) {
    QXWS_ItemsBraceLists lists{"{", "{"};
    for (const char* p = grid; p != nullptr && *p != '\0';) {
        // A length above 1 means an item is already there. Even an empty text adds its two quotes,
        // so the test holds for blank items too.
        if (lists.items.size() > 1) {
            lists.items += ',';
            lists.indexes += ',';
        }
        // "a|2|b" gives {"a","b"} and {2,1}: reading b sets p to null, so no index cell is read
        // and the 1 stands in. "a|2|" leaves p at the terminating zero and adds no second item.
        std::string text = NextCell(p);
        std::string index = p != nullptr ? NextCell(p) : std::string();
        lists.items += '"' + QXWS_SourceEscapedText(text.c_str()) + '"';
        lists.indexes += index.empty() ? "1" : index;
    }
    lists.items += '}';
    lists.indexes += '}';
    return lists;
}

void QXWS_DescribeItemsProperty(PropertyEntryHolder* holder, IQXWS_PropertyList* list, BOOL severalSelected) {
    CQX_StringPtr name = QX_MakeString("Items");
    DescribeEntry(holder, list, name.Get(), QXWS_IDS_ITEMS_DESCRIPTION, severalSelected);
}

void QXWS_ShowItemsProperty(PropertyEntryHolder* holder, char* const* texts, const LONG* indexes) {
    if (!holder->Entry) return;
    holder->Entry->SetText(QX_MakeString(QXWS_ItemsGridText(texts, indexes)).Get());
}

void QXWS_ApplyItemsProperty(PropertyEntryHolder* holder, CQXWS_Object* owner, IQXWS_PropertyEntry* entry) {
    std::string grid;
    if (!OwnEntryText(holder, owner, entry, &grid)) return;
    QXWS_ItemsBraceLists lists = QXWS_ItemsFromGridText(grid.c_str());
    owner->SetStringProperty(QXWS_Atom(QXWS_PropertyAtom::ItemPictureIndex), QX_MakeString(lists.indexes).Get());
    owner->SetStringProperty(QXWS_Atom(QXWS_PropertyAtom::Item), QX_MakeString(lists.items).Get());
}

void QXWS_DescribeAcceleratorProperty(PropertyEntryHolder* holder, CQXWS_Object* owner, IQXWS_PropertyList* list,
                                      BOOL severalSelected) {
    if (DescribeEntry(holder, list, QXWS_Atom(QXWS_PropertyAtom::Accelerator), QXWS_IDS_ACCELERATOR_DESCRIPTION,
                      severalSelected))
        QXWS_ShowAcceleratorProperty(holder, owner);
}

void QXWS_ShowAcceleratorProperty(PropertyEntryHolder* holder, const CQXWS_Object* owner) {
    if (holder == nullptr || !holder->Entry || owner == nullptr || owner->Definition == nullptr) return;
    // For code 0 the first character is itself the terminator, which makes the text empty without
    // a special case.
    const char text[2] = {char(owner->Definition->Accelerator), '\0'};
    holder->Entry->SetText(QX_MakeString(text).Get());
}

void QXWS_ApplyAcceleratorProperty(PropertyEntryHolder* holder, CQXWS_Object* owner, IQXWS_PropertyEntry* entry) {
    std::string text;
    if (!OwnEntryText(holder, owner, entry, &text)) return;
    // Going through BYTE keeps codes above 127 positive: the character 0xE9 becomes 233, not -23.
    SHORT code = text.empty() ? 0 : SHORT(BYTE(text[0]));
    owner->SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::Accelerator), code);
}

CQX_IfacePtr<IQXWS_PropertyEntry> QXWS_FindEntry(IQXWS_PropertyList* list, IQXVM_String* name) {
    IQXWS_PropertyEntry* found = nullptr;
    if (list == nullptr || name == nullptr || FAILED(list->FindProperty(name, &found))) return {};
    return QX_Adopt(found);
}
