/*
 * Measures and copies the lists attached to control definitions. Definitions are built on the
 * test's heap from brace-list text, with the type code deciding which extension record is read.
 * QXWS_UtilItemListSourceSize adds a cost per string to a running total, while
 * QXWS_UtilCopyItemList repacks a list in place or into a second definition. Results are judged by
 * content and also by pointer: a changed address means a list was repacked, the same address that
 * it was left alone.
 */
#include "framework/language/item_lists.h"

#include "framework/language/brace_lists.h"
#include "tests/support/heap_fixture.h"
#include "tests/support/list_blocks.h"

#include <new>
#include <string>
#include <vector>

using qxtest::Indexes;
using qxtest::Texts;
using Strings = std::vector<std::string>;
using Numbers = std::vector<LONG>;

// Definitions of list-type controls whose records and lists are on the test's heap.
class ItemListsTest : public qxtest::HeapTest {
protected:
    // The reference stays usable after the call because the record lives on the heap, not in the
    // definition. Tests attach lists through it afterwards, and the routines see them by way of
    // Extension1.
    template <class Record>
    Record& Define(ControlDefinition& definition, DWORD typeCode) {
        definition.TypeCode = typeCode;
        definition.Extension1 = QXVM_HeapAlloc(heap, sizeof(Record), 0);
        return *new (definition.Extension1) Record{};
    }

    // The block belongs to the heap. It starts as null, so a parse that stores nothing hands back
    // null.
    char** ParsedStrings(const char* text) {
        char** block = nullptr;
        QXWS_UtilParseStringList(heap, text, &block);
        return block;
    }

    LONG* ParsedNumbers(const char* text) {
        LONG* array = nullptr;
        QXWS_UtilParseNumberList(heap, text, &array, FALSE);
        return array;
    }

    // Zeroed, so a definition has no extension record until Define gives it one.
    ControlDefinition combo{}, pictureList{}, listView{}, treeView{}, button{};
};

TEST_F(ItemListsTest, SourceSizeCountsEveryListOfTheType) {
    Define<ComboBoxDefinitionExtension>(combo, QXVM_CLASS_DROPDOWNLISTBOX).Item = ParsedStrings("{\"ab\", \"c\"}");
    auto& pictures = Define<ListBoxDefinitionExtension>(pictureList, QXVM_CLASS_PICTURELISTBOX);
    pictures.Item = ParsedStrings("{\"one\"}");
    pictures.PictureName = ParsedStrings("{\"a.bmp\", \"b.bmp\"}");
    pictures.ItemPictureIndex = ParsedNumbers("{1}");
    auto& view = Define<ListViewDefinitionExtension>(listView, QXVM_CLASS_LISTVIEW);
    view.Item = ParsedStrings("{\"x\"}");
    view.LargePictureName = ParsedStrings("{\"large\"}");
    view.StatePictureName = ParsedStrings("{\"st\"}");
    auto& tree = Define<TreeViewDefinitionExtension>(treeView, QXVM_CLASS_TREEVIEW);
    tree.PictureName = ParsedStrings("{\"p\"}");
    tree.StatePictureName = ParsedStrings("{\"s\", \"t\"}");
    button.TypeCode = QXVM_CLASS_COMMANDBUTTON;
    // Has a list type but no extension record, which must count as having no lists.
    ControlDefinition emptyCombo{};
    emptyCombo.TypeCode = QXVM_CLASS_DROPDOWNLISTBOX;

    struct Case {
        const ControlDefinition* definition;
        DWORD expected;
    };
    // A string costs its length plus 10 on top of the starting 100: "ab" adds 12 and "c" adds 11.
    // The picture list box adds 13 for "one" and 15 for each bitmap name, while its number list
    // {1} adds nothing.
    const Case cases[] = {
        {&combo, 100 + 12 + 11},
        {&pictureList, 100 + 13 + 15 + 15},
        {&listView, 100 + 11 + 15 + 12},
        {&treeView, 100 + 11 + 11 + 11},
        {&button, 100},
        {&emptyCombo, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.definition->TypeCode);
        EXPECT_EQ(QXWS_UtilItemListSourceSize(nullptr, 0, 100, c.definition), c.expected);
    }
}

TEST_F(ItemListsTest, SourceSizeWithoutDefinitionTakesThePaintedObjectOfAWindowedControlOrTab) {
    Define<ComboBoxDefinitionExtension>(combo, QXVM_CLASS_DROPDOWNLISTBOX).Item = ParsedStrings("{\"abc\"}");
    // With no definition given, the size is taken from the first argument if the flags hold 0x400
    // or 0x800. "abc" then adds 3 + 10 to 50, making 63. Under flag 0x2, or with no object at all,
    // the total comes back as it went in.
    EXPECT_EQ(QXWS_UtilItemListSourceSize(&combo, 0x400, 50, nullptr), 63u);
    EXPECT_EQ(QXWS_UtilItemListSourceSize(&combo, 0x800, 50, nullptr), 63u);
    EXPECT_EQ(QXWS_UtilItemListSourceSize(&combo, 0x2, 50, nullptr), 50u);
    EXPECT_EQ(QXWS_UtilItemListSourceSize(nullptr, 0x400, 50, nullptr), 50u);
}

TEST_F(ItemListsTest, CopyInPlaceRepacksItemsAndPictureIndexesAndFreesTheOldBlocks) {
    auto& record = Define<ComboBoxDefinitionExtension>(combo, QXVM_CLASS_DROPDOWNPICTURELISTBOX);
    record.Item = ParsedStrings("{\"first\", \"second\", \"third\"}");
    record.ItemPictureIndex = ParsedNumbers("{2, 1}");  // fewer indexes than items
    // Kept for comparison alone; the copy frees this block, so it must not be read afterwards.
    char** oldItems = record.Item;
    // Counted once both lists exist. The copy allocates two blocks and frees two, so the number
    // must be the same afterwards.
    size_t blocks = BlocksLeft();

    QXWS_UtilCopyItemList(heap, &combo, nullptr, FALSE, 0);
    // The old block is the source of the copy and must still exist while the new one is allocated,
    // so the addresses cannot be equal.
    EXPECT_NE(record.Item, oldItems);
    EXPECT_EQ(Texts(record.Item), (Strings{"first", "second", "third"}));
    // The index array is brought to the length of the item list: two indexes for three items
    // become {2, 1, 0}.
    EXPECT_EQ(Indexes(record.ItemPictureIndex), (Numbers{2, 1, 0}));
    EXPECT_EQ(BlocksLeft(), blocks);
    EXPECT_EQ(BadFrees(), 0u);
}

TEST_F(ItemListsTest, CopyToTargetLeavesTheSourceAsItWas) {
    auto& source = Define<ListViewDefinitionExtension>(listView, QXVM_CLASS_LISTVIEW);
    source.SmallPictureName = ParsedStrings("{\"small.bmp\"}");
    char** sourceList = source.SmallPictureName;
    ControlDefinition target{};
    // The target has a record of the same type before the call; the copy stores its list there.
    auto& copy = Define<ListViewDefinitionExtension>(target, QXVM_CLASS_LISTVIEW);

    // For a list view, TRUE together with code 55 selects the small pictures.
    QXWS_UtilCopyItemList(heap, &listView, &target, TRUE, 55);
    EXPECT_EQ(source.SmallPictureName, sourceList);
    EXPECT_NE(copy.SmallPictureName, sourceList);
    EXPECT_EQ(Texts(copy.SmallPictureName), (Strings{"small.bmp"}));
    EXPECT_EQ(copy.Item, nullptr);
}

TEST_F(ItemListsTest, ListChosenByTypePicturesFlagAndAttribute) {
    auto& tree = Define<TreeViewDefinitionExtension>(treeView, QXVM_CLASS_TREEVIEW);
    tree.PictureName = ParsedStrings("{\"p\"}");
    tree.StatePictureName = ParsedStrings("{\"s\"}");
    char** picture = tree.PictureName;
    char** state = tree.StatePictureName;
    // TRUE with code 42 selects the tree view's pictures, and the state pictures must keep their
    // block. The next call reverses the roles.
    QXWS_UtilCopyItemList(heap, &treeView, nullptr, TRUE, 42);
    EXPECT_NE(tree.PictureName, picture);
    EXPECT_EQ(tree.StatePictureName, state);
    QXWS_UtilCopyItemList(heap, &treeView, nullptr, FALSE, 46);  // any other code: the state pictures
    EXPECT_NE(tree.StatePictureName, state);

    auto& view = Define<ListViewDefinitionExtension>(listView, QXVM_CLASS_LISTVIEW);
    view.LargePictureName = ParsedStrings("{\"l\"}");
    char** large = view.LargePictureName;
    QXWS_UtilCopyItemList(heap, &listView, nullptr, TRUE, 60);  // no list for that code
    EXPECT_EQ(view.LargePictureName, large);
}

TEST_F(ItemListsTest, EmptyMissingOrMismatchedListsChangeNothing) {
    auto& record = Define<ComboBoxDefinitionExtension>(combo, QXVM_CLASS_DROPDOWNLISTBOX);
    QXWS_UtilCopyItemList(heap, &combo, nullptr, FALSE, 0);
    EXPECT_EQ(record.Item, nullptr);
    // An empty list is a block of its own, distinct from the null list tested just above.
    record.Item = ParsedStrings("{}");
    char** empty = record.Item;
    QXWS_UtilCopyItemList(heap, &combo, nullptr, FALSE, 0);
    // There is nothing to repack, so the block is neither replaced nor freed.
    EXPECT_EQ(record.Item, empty);

    record.Item = ParsedStrings("{\"a\"}");  // the empty block stays on the heap until the test ends
    ControlDefinition other{};
    auto& listBox = Define<ListBoxDefinitionExtension>(other, QXVM_CLASS_LISTBOX);
    QXWS_UtilCopyItemList(heap, &combo, &other, FALSE, 0);  // another type's record is not written
    EXPECT_EQ(listBox.Item, nullptr);
    button.TypeCode = QXVM_CLASS_COMMANDBUTTON;
    // A type without lists and a null definition have no result to compare; these two calls just
    // have to return.
    QXWS_UtilCopyItemList(heap, &button, nullptr, FALSE, 0);
    QXWS_UtilCopyItemList(heap, nullptr, nullptr, FALSE, 0);
}
