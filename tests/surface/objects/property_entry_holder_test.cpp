/*
 * Checks how the Items grid and the Accelerator entry of a property list show an object's values
 * and turn edits into property writes. Items travel from heap arrays to one text with '|' between
 * the cells, and from there to two brace lists that the list parsers can read. A holder keeps the
 * entry that its Describe call added, and the later show, refresh and apply calls work through
 * that entry, so Describe has to come first. The owner is a recorder, which lets the tests compare
 * the writes by name, text and order.
 */
#include "tests/support/design_object_fixture.h"

#include "framework/language/brace_lists.h"
#include "framework/module/com_helpers.h"
#include "framework/module/heap_arrays.h"
#include "platform/qxdev/property_list.h"
#include "platform/qxvm/class_builder.h"
#include "platform/qxvm/list_control_records.h"
#include "surface/objects/property_entry_holder.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace qxtest;

// An object of a class with text members Item and ItemPictureIndex and a number Accelerator;
// it records what reaches SetProperty, in order.
class WritesRecorder final : public CQXWS_Object {
public:
    using CQXWS_Object::CQXWS_Object;
    // The base class is not called, so a write is noted but changes no member of the object. The
    // buffer limits a recorded value to less than 256 characters, ample for the short lists used
    // here.
    HRESULT SetProperty(IQXWS_Property* property, NameAtom name) override {
        char text[256] = {};
        CopyPropertyText(property, text, sizeof text);
        writes.emplace_back(QX_TextOf(name), text);
        return S_OK;
    }
    // Pairs of property name and text; repeated writes of one property stay separate entries.
    std::vector<std::pair<std::string, std::string>> writes;
};

// Supplies owners built from a small class made for each test. All owners of a test share one
// definition, so a value set in definition_ is seen through each of them.
class EntryHolderTest : public ObjectTest {
protected:
    EntryHolderTest() {
        qxvm::ClassBuilder owner(Table(), "h.qxl", "n_owner", QXVM_CLASS_NONVISUALOBJECT);
        owner.AddInstanceVariable(owner.Main(), "Item", "string");
        owner.AddInstanceVariable(owner.Main(), "ItemPictureIndex", "string");
        owner.AddInstanceVariable(owner.Main(), "Accelerator", "integer", "0");
        ownerClass_ = owner.Main();
    }
    // Definition points to a member of this fixture, not to a heap block, so it is detached before
    // Release: an object that tidies up its definition on its way out must not find this address.
    ~EntryHolderTest() override {
        for (WritesRecorder* recorder : recorders_) {
            recorder->Definition = nullptr;
            recorder->Release();
        }
    }
    // The fixture keeps the owner's reference and drops it in its destructor, so a test must not
    // release what it gets.
    WritesRecorder* MakeOwner() {
        auto* recorder = new WritesRecorder(Container());
        recorders_.push_back(recorder);
        // The instance is needed only to initialise the recorder and is destroyed as soon as that
        // is done.
        RuntimeInstance* instance = QXVM_CreateInstance(Table(), ownerClass_);
        EXPECT_EQ(recorder->InitFromInstance(instance, FALSE, QXVM_NONE_ID, QXVM_NO_GROUP, QXVM_NONE_ID), S_OK);
        QXVM_DestroyInstance(Table(), instance);
        recorder->Definition = &definition_;
        return recorder;
    }
    // Sets the entry's text as the property list does when the user edits it.
    static void Edit(IQXWS_PropertyEntry* entry, const char* text) { entry->SetText(QX_MakeString(text).Get()); }
    static std::string TextOf(IQXWS_PropertyEntry* entry) {
        IQXVM_String* text = nullptr;
        entry->GetText(&text);
        std::string value = QX_TextOf(text);
        // The text is copied into value first, because GetText hands over a reference and
        // releasing it may free the string.
        if (text != nullptr) text->Release();
        return value;
    }

    ControlDefinition definition_{};
    TypeId ownerClass_ = 0;
    std::vector<WritesRecorder*> recorders_;
};

// One row of the grid test. The index list may be shorter than the text list, which is how the
// case of missing indexes is expressed.
struct GridCase {
    const char* label;
    std::vector<std::string> texts;
    std::vector<LONG> indexes;  // without the end mark
    const char* grid;
};

TEST_F(EntryHolderTest, GridShowsEveryItemWithItsIndex) {
    // Each item gives two cells, text and index. In the last row the end mark follows 5, so b and
    // c get empty index cells: "a|5", "b|", "c|" join to "a|5|b||c|".
    const GridCase cases[] = {
        {"two items", {"a", "b"}, {2, 0}, "a|2|b|0"},
        {"first index 0 still shows", {"a", "b"}, {0, 3}, "a|0|b|3"},
        {"negative index", {"x"}, {-4}, "x|-4"},
        {"no items", {}, {}, ""},
        {"indexes run out: the cell stays empty", {"a", "b", "c"}, {5}, "a|5|b||c|"},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.label);
        QXVM_HEAP heap = Painter()->Heap;
        char** texts = QXWS_NewStringArray(heap, c.texts);
        std::vector<LONG> ended = c.indexes;
        // QXWS_ItemsGridText gets no count, so the end mark is what tells it where the indexes
        // stop.
        ended.push_back(QXVM_INDEX_LIST_END);
        LONG* indexes = QXWS_NewNumberArray(heap, ended);
        EXPECT_EQ(QXWS_ItemsGridText(texts, indexes), c.grid);
        // Without an index array the grid is empty, even when there are texts.
        EXPECT_EQ(QXWS_ItemsGridText(texts, nullptr), "");
        // One call frees the whole string array; its texts are not freed one by one.
        QXVM_HeapFree(heap, texts);
        QXVM_HeapFree(heap, indexes);
    }
}

struct ReadBackCase {
    const char* grid;
    const char* items;
    const char* indexes;
};

TEST_F(EntryHolderTest, GridTextReadsBackIntoBraceLists) {
    // Cells alternate between text and index, so "a||b|7" reads as a, empty, b, 7 and gives {1,7}.
    // In the escaping row the tilde does not shield the '|' after it: the text is say "hi"~, where
    // each quote gains a tilde and the tilde is doubled.
    const ReadBackCase cases[] = {
        {"a|2|b|0", R"({"a","b"})", "{2,0}"},
        {"a||b|7", R"({"a","b"})", "{1,7}"},          // an empty index is 1
        {"a|1|b", R"({"a","b"})", "{1,1}"},           // a last text without '|' is one more item
        {"", "{}", "{}"},
        {"say \"hi\"~|3", R"({"say ~"hi~"~~"})", "{3}"},  // escaped as source text
        {"two\r\nlines|4", R"({"two~r~nlines"})", "{4}"},
    };
    for (const ReadBackCase& c : cases) {
        SCOPED_TRACE(c.grid);
        QXWS_ItemsBraceLists lists = QXWS_ItemsFromGridText(c.grid);
        EXPECT_EQ(lists.items, c.items);
        EXPECT_EQ(lists.indexes, c.indexes);
    }
}

// What the grid writes is what the list parsers read: the texts come back unchanged.
TEST_F(EntryHolderTest, ItemTextsRoundTripThroughTheListParsers) {
    QXVM_HEAP heap = Painter()->Heap;
    // The texts hold the two characters that need escaping, quote and tilde. The grid text carries
    // them as they are, QXWS_ItemsFromGridText escapes them and the string parser has to undo
    // that.
    const std::vector<std::string> texts = {"quote \" here", "tilde ~ there", "plain"};
    char** shown = QXWS_NewStringArray(heap, texts);
    const LONG indexes[] = {1, 2, 3, QXVM_INDEX_LIST_END};
    QXWS_ItemsBraceLists lists = QXWS_ItemsFromGridText(QXWS_ItemsGridText(shown, indexes).c_str());
    char** read = nullptr;
    LONG* readIndexes = nullptr;
    QXWS_UtilParseStringList(heap, lists.items.c_str(), &read);
    QXWS_UtilParseNumberList(heap, lists.indexes.c_str(), &readIndexes, FALSE);
    ASSERT_NE(read, nullptr);
    ASSERT_NE(readIndexes, nullptr);
    for (size_t i = 0; i < texts.size(); ++i) {
        // Stops before the comparison, since comparing a null char pointer with a std::string is
        // undefined.
        ASSERT_NE(read[i], nullptr);
        EXPECT_EQ(read[i], texts[i]);
        EXPECT_EQ(readIndexes[i], indexes[i]);
    }
    // The list ends with a null pointer right after the last text, so no further item was read.
    EXPECT_EQ(read[texts.size()], nullptr);
    for (void* block : {static_cast<void*>(shown), static_cast<void*>(read), static_cast<void*>(readIndexes)})
        QXVM_HeapFree(heap, block);
}

TEST_F(EntryHolderTest, ItemsEntryWritesIndexesThenItemsOfItsOwner) {
    WritesRecorder* owner = MakeOwner();
    CQXDEV_PropertyList list;
    PropertyEntryHolder holder;
    QXWS_DescribeItemsProperty(&holder, &list, FALSE);
    ASSERT_TRUE(holder.Entry);
    // The entry is looked up by name in the list, which shows that Describe added it there as well
    // as to the holder.
    CQXDEV_PropertyEntry* shown = list.Find("Items");
    ASSERT_NE(shown, nullptr);
    // The description is one text of tab-separated settings, compared whole, so a changed, missing
    // or reordered setting fails.
    EXPECT_EQ(shown->Description().Text(), std::string("Group=Items\tOrder=3\tStyle=Grid\tLabel=Items\tValues=Pipe\t"
                                                       "Headers=Text|Picture Index\tLines=10\tStyles=EditText|Number"));

    Edit(holder.Entry.Get(), "a|2|b|0");
    QXWS_ApplyItemsProperty(&holder, owner, holder.Entry.Get());
    using Writes = std::vector<std::pair<std::string, std::string>>;
    // Cells a, 2, b, 0 become two writes, the indexes {2,0} first and the texts after them.
    // Comparing the whole vector also catches swapped or surplus writes.
    EXPECT_EQ(owner->writes, (Writes{{"ItemPictureIndex", "{2,0}"}, {"Item", R"({"a","b"})"}}));

    // Another object's entry of the same name is not this holder's.
    WritesRecorder* other = MakeOwner();
    CQXDEV_PropertyList otherList;
    PropertyEntryHolder otherHolder;
    QXWS_DescribeItemsProperty(&otherHolder, &otherList, FALSE);
    // Clears the writes of the first part, so that the check below sees only the call with the
    // other holder's entry.
    owner->writes.clear();
    QXWS_ApplyItemsProperty(&holder, owner, otherHolder.Entry.Get());
    EXPECT_TRUE(owner->writes.empty());
    EXPECT_TRUE(other->writes.empty());
}

TEST_F(EntryHolderTest, AcceleratorEntryShowsAndWritesTheCharacterCode) {
    WritesRecorder* owner = MakeOwner();
    CQXDEV_PropertyList list;
    PropertyEntryHolder holder;
    // Set before Describe, which already shows the current value; code 0 means no accelerator and
    // appears as an empty text.
    definition_.Accelerator = 0;
    QXWS_DescribeAcceleratorProperty(&holder, owner, &list, FALSE);
    ASSERT_TRUE(holder.Entry);
    ASSERT_NE(list.Find("Accelerator"), nullptr);
    EXPECT_EQ(list.Find("Accelerator")->Description().Text(),
              std::string("Group=General\tOrder=60\tLabel=Accelerator\tMax=1\tLower=true"));
    EXPECT_EQ(TextOf(holder.Entry.Get()), "");

    // The definition is changed directly, so the entry has to be refreshed to show the new
    // character.
    definition_.Accelerator = 'q';
    QXWS_RefreshAcceleratorProperty(&holder, owner);
    EXPECT_EQ(TextOf(holder.Entry.Get()), "q");

    using Writes = std::vector<std::pair<std::string, std::string>>;
    // The character is written as its decimal code, k as 107, and an empty text as 0, the reverse
    // of how 0 is shown.
    Edit(holder.Entry.Get(), "k");
    QXWS_ApplyAcceleratorProperty(&holder, owner, holder.Entry.Get());
    Edit(holder.Entry.Get(), "");
    QXWS_ApplyAcceleratorProperty(&holder, owner, holder.Entry.Get());
    EXPECT_EQ(owner->writes, (Writes{{"Accelerator", "107"}, {"Accelerator", "0"}}));
}

TEST_F(EntryHolderTest, SeveralSelectedAddNoEntryAndDropThePreviousOne) {
    WritesRecorder* owner = MakeOwner();
    CQXDEV_PropertyList list;
    PropertyEntryHolder items, accelerator;
    QXWS_DescribeItemsProperty(&items, &list, FALSE);
    QXWS_DescribeAcceleratorProperty(&accelerator, owner, &list, FALSE);
    // A plain pointer that takes no reference. It serves below as an entry that once belonged to
    // the items holder and has to be ignored after the holder let it go.
    IQXWS_PropertyEntry* earlier = items.Entry.Get();

    CQXDEV_PropertyList several;
    // The same holders are described again, now with TRUE for several selected objects: each gives
    // up its entry and the new list stays empty.
    QXWS_DescribeItemsProperty(&items, &several, TRUE);
    QXWS_DescribeAcceleratorProperty(&accelerator, owner, &several, TRUE);
    EXPECT_FALSE(items.Entry);
    EXPECT_FALSE(accelerator.Entry);
    EXPECT_EQ(several.Count(), 0u);

    // Showing and applying without an entry does nothing.
    const LONG indexes[] = {QXVM_INDEX_LIST_END};
    // The null texts and a list of only the end mark are the emptiest input; with no entry to show
    // them in, the call has to return quietly.
    QXWS_ShowItemsProperty(&items, nullptr, indexes);
    QXWS_ShowAcceleratorProperty(&accelerator, owner);
    QXWS_ApplyItemsProperty(&items, owner, earlier);
    QXWS_ApplyAcceleratorProperty(&accelerator, owner, earlier);
    // Nor does any call without a holder (an object never described alone has none).
    CQXDEV_PropertyList unheld;
    QXWS_DescribeAcceleratorProperty(nullptr, owner, &unheld, FALSE);
    EXPECT_EQ(unheld.Count(), 0u);
    QXWS_ShowAcceleratorProperty(nullptr, owner);
    QXWS_ApplyAcceleratorProperty(nullptr, owner, earlier);
    // The recorder gathers writes from the whole test, so this one check covers the apply calls
    // with emptied holders and the one with a null holder.
    EXPECT_TRUE(owner->writes.empty());
}

}  // namespace
