/*
 * Drives list boxes and picture list boxes through their property setters and compares the result
 * with the live window and the definition record. Style properties replace the window, while the
 * list properties refill or keep the one that is there, so a window handle or record pointer taken
 * before a style change must be fetched again after it. The helpers read lines, place and record
 * afresh on each call for that reason. The property list tests describe an object first and then
 * look up the entries it added, hid or left alone.
 */
#include "tests/support/control_class_fixture.h"

#include "framework/module/com_helpers.h"
#include "platform/qxdev/property_list.h"
#include "platform/qxvm/heap.h"
#include "platform/qxvm/list_control_records.h"
#include "platform/win32/headless.h"
#include "surface/objects/list_box_objects.h"

#include <string>
#include <vector>

namespace {

using namespace qxtest;

class ListBoxObjectsTest : public ControlClassTest {
protected:
    // The cast holds only for the list box classes, whose Extension1 is this record. Call it again
    // after a rebuild instead of keeping the pointer, because the lists move to another record.
    static ListBoxDefinitionExtension* Record(CQXWS_Object* list) {
        return static_cast<ListBoxDefinitionExtension*>(list->Definition->Extension1);
    }
    static void SetText(CQXWS_Object* list, QXWS_PropertyAtom name, const char* text) {
        EXPECT_EQ(list->SetStringProperty(QXWS_Atom(name), QX_MakeString(text).Get()), S_OK);
    }
    // LB_GETTEXT copies without being told the buffer's size, so a test line may have at most 63
    // characters before its terminating null. If the count fails it is negative, the loop doesn't
    // run and the result is empty.
    static std::vector<std::string> Lines(HWND window) {
        std::vector<std::string> lines;
        const LRESULT count = SendMessageA(window, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            char line[64] = {};
            SendMessageA(window, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(line));
            lines.emplace_back(line);
        }
        return lines;
    }
    // These are screen coordinates, so two windows compare equal only if their parent has not
    // moved in between.
    static RECT Place(HWND window) {
        RECT place{};
        GetWindowRect(window, &place);
        return place;
    }
    // The Item entry is added beforehand because the object is expected to show or hide an entry
    // that already exists. Attach takes over the reference from new, and the one AddProperty hands
    // out is released here; the list still finds the entry afterwards.
    CQX_IfacePtr<CQXDEV_PropertyList> Describe(CQXWS_Object* object, BOOL several) {
        CQX_IfacePtr<CQXDEV_PropertyList> list;
        list.Attach(new CQXDEV_PropertyList());
        IQXWS_PropertyEntry* item = nullptr;
        list->AddProperty(QX_MakeString("Item").Get(), QX_MakeString("").Get(), &item);
        if (item != nullptr) item->Release();
        object->DescribeProperties(list.Get(), several);
        return list;
    }
};

// Every style property makes the window anew, even when it keeps its value: a new window on
// top, in the same place, with the style and the items.
TEST_F(ListBoxObjectsTest, FlagPropertiesRebuildTheWindowWithItsItems) {
    // The two masks name the bits a row requires. A mask of 0 matches any style, so such a row
    // asks nothing of that style word.
    struct Case {
        QXWS_PropertyAtom name;
        DWORD style, exStyle;
    };
    const Case cases[] = {
        {QXWS_PropertyAtom::Sorted, LBS_SORT, 0},
        {QXWS_PropertyAtom::VScrollBar, WS_VSCROLL, 0},
        {QXWS_PropertyAtom::MultiSelect, LBS_MULTIPLESEL, 0},
        {QXWS_PropertyAtom::ExtendedSelect, LBS_EXTENDEDSEL, 0},
        {QXWS_PropertyAtom::DisableNoScroll, LBS_DISABLENOSCROLL, 0},
        {QXWS_PropertyAtom::HScrollBar, 0, 0},  // kept, but gives no scroll bar
        {QXWS_PropertyAtom::RightToLeft, 0, WS_EX_RIGHT | WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.name));
        CQXWS_Object* list = Live(QXVM_CLASS_LISTBOX);
        SetText(list, QXWS_PropertyAtom::Item, R"({"b","a"})");
        // TRUE is set twice on purpose: the second pass changes no value and must still produce a
        // new window.
        for (BOOL value : {TRUE, TRUE}) {
            HWND old = list->Definition->Window;
            // The place is taken before the change, since the old window is gone once the setter
            // returns.
            const RECT before = Place(old);
            ASSERT_EQ(list->SetBooleanProperty(QXWS_Atom(c.name), value), S_OK);
            HWND made = list->Definition->Window;
            ASSERT_NE(made, nullptr);
            EXPECT_NE(made, old);
            EXPECT_FALSE(IsWindow(old));
            const DWORD style = DWORD(GetWindowLongA(made, GWL_STYLE));
            EXPECT_EQ(style & c.style, c.style);
            EXPECT_EQ(style & WS_HSCROLL, 0u);
            EXPECT_EQ(DWORD(GetWindowLongA(made, GWL_EXSTYLE)) & c.exStyle, c.exStyle);
            // GW_CHILD gives the child at the top of the Z order, so this shows the new window was
            // put above its siblings.
            EXPECT_EQ(GetWindow(Parent(), GW_CHILD), made);
            const RECT after = Place(made);
            EXPECT_TRUE(EqualRect(&before, &after));
            // The items were given as b, a. Only LBS_SORT may turn them round, so the other rows
            // also prove that a rebuild refills in the given order.
            const std::vector<std::string> sorted{"a", "b"}, asGiven{"b", "a"};
            EXPECT_EQ(Lines(made), c.name == QXWS_PropertyAtom::Sorted ? sorted : asGiven);
        }
    }
}

// While Border is off, a BorderStyle of 6 is accepted but neither reaches the definition nor
// remakes the window. Turning Border on then applies the 6, so the setters have to run in this
// order to show that the value was remembered.
TEST_F(ListBoxObjectsTest, BorderStyleWaitsForTheBorder) {
    CQXWS_Object* list = Live(QXVM_CLASS_LISTBOX);
    ASSERT_EQ(list->SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::Border), FALSE), S_OK);
    EXPECT_EQ(list->Definition->BorderStyle, 0u);
    HWND window = list->Definition->Window;

    EXPECT_EQ(list->SetEnumProperty(QXWS_Atom(QXWS_PropertyAtom::BorderStyle), 6), S_OK);
    EXPECT_EQ(list->Definition->BorderStyle, 0u);
    EXPECT_EQ(list->Definition->Window, window);

    painter->StyleBarRefresh = 0;
    ASSERT_EQ(list->SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::Border), TRUE), S_OK);
    EXPECT_EQ(list->Definition->BorderStyle, 6u);  // the value BorderStyle holds
    EXPECT_NE(painter->StyleBarRefresh & QXWS_STYLE_BAR_BORDER, 0u);
    EXPECT_NE(list->Definition->Window, window);
}

// The lists change the record; Item and ItemPictureIndex refill the window they find, TabStop
// leaves it alone. A malformed text keeps what was read before the fault.
TEST_F(ListBoxObjectsTest, ListPropertiesKeepTheWindow) {
    CQXWS_Object* list = Live(QXVM_CLASS_PICTURELISTBOX);
    HWND window = list->Definition->Window;
    const DWORD style = list->Definition->Style;

    SetText(list, QXWS_PropertyAtom::TabStop, "{4, 8}");
    ASSERT_NE(Record(list)->TabStop, nullptr);
    // The first LONG is the count and the stops follow it, so {4, 8} is stored as 2, 4, 8. A
    // reader must take count + 1 values.
    EXPECT_EQ(std::vector<LONG>(Record(list)->TabStop, Record(list)->TabStop + 3), (std::vector<LONG>{2, 4, 8}));
    SetText(list, QXWS_PropertyAtom::TabStop, "{4, x}");
    // Reading stops at x with one stop already taken, which leaves the count at 1 and the stop 4.
    EXPECT_EQ(std::vector<LONG>(Record(list)->TabStop, Record(list)->TabStop + 2), (std::vector<LONG>{1, 4}));

    SetText(list, QXWS_PropertyAtom::Item, R"({"a","b"})");
    EXPECT_EQ(Lines(window), (std::vector<std::string>{"a", "b"}));
    SetText(list, QXWS_PropertyAtom::ItemPictureIndex, "{1, 2}");
    // The picture index of an item is kept as its item data: row 1 is the second item, with
    // picture 2.
    EXPECT_EQ(SendMessageA(window, LB_GETITEMDATA, 1, 0), 2);
    // The unquoted 7 ends the reading, so "d" is lost too although it is well formed.
    SetText(list, QXWS_PropertyAtom::Item, R"({"c", 7, "d"})");
    EXPECT_EQ(Lines(window), (std::vector<std::string>{"c"}));

    EXPECT_EQ(list->Definition->Window, window);
    EXPECT_EQ(list->Definition->Style, style);
}

TEST_F(ListBoxObjectsTest, PictureListBoxShowsItsItemsAsOneGrid) {
    CQXWS_Object* list = Live(QXVM_CLASS_PICTURELISTBOX);
    SetText(list, QXWS_PropertyAtom::Item, R"({"a","b"})");
    // The list is described before the picture indexes are set. The grid value a|1|b|2 therefore
    // shows that a later property change reaches entries already on display.
    CQX_IfacePtr<CQXDEV_PropertyList> single = Describe(list, FALSE);
    SetText(list, QXWS_PropertyAtom::ItemPictureIndex, "{1, 2}");
    ASSERT_NE(single->Find("Items"), nullptr);
    EXPECT_EQ(single->Find("Items")->Value(), "a|1|b|2");
    ASSERT_NE(single->Find("Item"), nullptr);
    EXPECT_FALSE(single->Find("Item")->IsShown());
    EXPECT_NE(single->Find("Accelerator"), nullptr);

    // With several objects selected, neither class offers an Accelerator or an Items grid.
    for (WORD type : {QXVM_CLASS_LISTBOX, QXVM_CLASS_PICTURELISTBOX}) {
        SCOPED_TRACE(type);
        CQX_IfacePtr<CQXDEV_PropertyList> several = Describe(Live(type), TRUE);
        EXPECT_EQ(several->Find("Accelerator"), nullptr);
        EXPECT_EQ(several->Find("Items"), nullptr);
    }
    CQX_IfacePtr<CQXDEV_PropertyList> plain = Describe(Live(QXVM_CLASS_LISTBOX), FALSE);
    EXPECT_EQ(plain->Find("Items"), nullptr);
    EXPECT_TRUE(plain->Find("Item")->IsShown());
}

// The lists move from record to record: rebuilding frees nothing twice and leaves nothing behind,
// and the items and pictures are still there afterwards.
TEST_F(ListBoxObjectsTest, RebuildsMoveTheListsWithoutLeaks) {
    CQXWS_Object* list = Live(QXVM_CLASS_PICTURELISTBOX);
    SetText(list, QXWS_PropertyAtom::Item, R"({"a","b"})");
    SetText(list, QXWS_PropertyAtom::ItemPictureIndex, "{1, 2}");
    SetText(list, QXWS_PropertyAtom::TabStop, "{4}");
    SetText(list, QXWS_PropertyAtom::PictureName, R"({"p.bmp"})");
    // Counted once all four lists are filled, so the comparison after the loop covers each of
    // them: a higher count would be a leak, a lower one a list lost.
    const size_t blocks = qxvm::HeapBlockCount(list->Heap());
    // Sorted alternates from 0 to 1 and ends at 1 when i is 9. The items are already in sorted
    // order, so each line keeps its row and picture 2 stays with "b" throughout.
    for (int i = 0; i < 10; ++i) ASSERT_EQ(list->SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::Sorted), i % 2), S_OK);
    EXPECT_EQ(qxvm::HeapBlockCount(list->Heap()), blocks);
    EXPECT_EQ(Lines(list->Definition->Window), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(SendMessageA(list->Definition->Window, LB_GETITEMDATA, 1, 0), 2);
    ASSERT_NE(Record(list)->PictureName, nullptr);
    EXPECT_STREQ(Record(list)->PictureName[0], "p.bmp");
    // Index 1 is the first stop, as index 0 holds the count.
    EXPECT_EQ(Record(list)->TabStop[1], 4);
}

TEST_F(ListBoxObjectsTest, PlacedListBoxesTakeTheirDefaults) {
    CQXWS_Object* plain = Make(QXVM_CLASS_LISTBOX, TRUE);
    CQXWS_Object* pictures = Make(QXVM_CLASS_PICTURELISTBOX, TRUE);
    EXPECT_EQ(Record(plain)->PictureMaskColor, 0u);
    EXPECT_EQ(Record(pictures)->PictureMaskColor, 0x20000000u);
    EXPECT_EQ(pictures->Definition->Width, plain->Definition->Width);
    // Without this, the equal widths above would also pass if both were 0.
    EXPECT_GT(plain->Definition->Width, 0);
}

}  // namespace
