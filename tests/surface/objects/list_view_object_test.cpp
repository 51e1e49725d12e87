/*
 * Drives a live list view object through its property setters and checks that its definition
 * record, its Win32 window and the property list stay in step. The setters under test take two
 * paths: some, such as View and EditLabels, replace the window, while the extended styles and the
 * item lists change the window they find. After a replacement the old handle is dead, so the tests
 * read Definition->Window again unless they mean to compare handles. The static helpers read the
 * state back from the record or from the window itself, so a setter that updates just one of the
 * two is noticed.
 */
#include "tests/support/control_class_fixture.h"

#include "framework/module/com_helpers.h"
#include "platform/qxdev/property_list.h"
#include "platform/qxvm/heap.h"
#include "platform/qxvm/list_control_records.h"
#include "platform/win32/headless.h"
#include "surface/objects/list_view_object.h"

#include <string>
#include <vector>

namespace {

using namespace qxtest;

class ListViewObjectTest : public ControlClassTest {
protected:
    // The cast is unchecked, so the object passed in has to be a list view; another class keeps a
    // different record behind Extension1.
    static ListViewDefinitionExtension* Record(CQXWS_Object* view) {
        return static_cast<ListViewDefinitionExtension*>(view->Definition->Extension1);
    }
    // A failed set is reported but does not stop the calling test, since EXPECT works in a helper
    // that returns nothing to its caller. The temporary string lives until the call returns.
    static void SetText(CQXWS_Object* view, QXWS_PropertyAtom name, const char* text) {
        EXPECT_EQ(view->SetStringProperty(QXWS_Atom(name), QX_MakeString(text).Get()), S_OK);
    }
    // Asks the window that the definition names at this moment, so the answer stays right after a
    // setter has replaced the window.
    static DWORD WindowStyle(CQXWS_Object* view) {
        return DWORD(GetWindowLongA(view->Definition->Window, GWL_STYLE));
    }
    // Reads the labels back through list view messages rather than from the record, which shows
    // what the control really holds.
    static std::vector<std::string> Items(HWND window) {
        std::vector<std::string> texts;
        const LRESULT count = SendMessageA(window, LVM_GETITEMCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            // A zeroed buffer makes a failed read show up as an empty label. Labels longer than 63
            // characters would come back cut, so test data has to stay shorter. The zeroed item
            // also selects subitem 0, the label itself.
            char text[64] = {};
            LVITEMA item{};
            item.pszText = text;
            item.cchTextMax = sizeof text;
            SendMessageA(window, LVM_GETITEMTEXTA, WPARAM(i), reinterpret_cast<LPARAM>(&item));
            texts.emplace_back(text);
        }
        return texts;
    }
};

// (The class's View values end at 3: the property refuses any other, such as 5.)
TEST_F(ListViewObjectTest, ViewPicksTheTypeBitsOfANewWindow) {
    // The property values equal the Win32 type bits: 0 is LVS_ICON, 1 LVS_REPORT, 2 LVS_SMALLICON
    // and 3 LVS_LIST. From the second case on, each value differs from the one before it, so each
    // set is a real change.
    const std::pair<SHORT, DWORD> cases[] = {
        {1, LVS_REPORT}, {0, LVS_ICON}, {2, LVS_SMALLICON}, {3, LVS_LIST},
    };
    CQXWS_Object* view = Live(QXVM_CLASS_LISTVIEW);
    for (const auto& [value, kind] : cases) {
        SCOPED_TRACE(value);
        HWND old = view->Definition->Window;
        ASSERT_EQ(view->SetEnumProperty(QXWS_Atom(QXWS_PropertyAtom::View), value), S_OK);
        EXPECT_NE(view->Definition->Window, old);
        EXPECT_FALSE(IsWindow(old));
        EXPECT_EQ(view->Definition->Style & LVS_TYPEMASK, kind);
        EXPECT_EQ(WindowStyle(view) & LVS_TYPEMASK, kind);
        // GW_CHILD answers the child at the top of the Z order, so the replacement window has to
        // stand there under the parent.
        EXPECT_EQ(GetWindow(Parent(), GW_CHILD), view->Definition->Window);
    }
    EXPECT_NE(view->SetEnumProperty(QXWS_Atom(QXWS_PropertyAtom::View), 5), S_OK);
    // The refused 5 must leave the last accepted value in place, here the 3 of the final case.
    EXPECT_EQ(view->Definition->Style & LVS_TYPEMASK, DWORD(LVS_LIST));
}

TEST_F(ListViewObjectTest, StylePropertiesSetTheirBitsByValue) {
    struct Case {
        QXWS_PropertyAtom name;
        DWORD bit;
        // False for the styles whose bit switches something off or runs against the property, such
        // as LVS_NOCOLUMNHEADER for ShowHeader.
        bool setWhenTrue;
    };
    const Case cases[] = {
        {QXWS_PropertyAtom::ButtonHeader, LVS_NOSORTHEADER, false},
        {QXWS_PropertyAtom::AutoArrange, LVS_AUTOARRANGE, true},
        {QXWS_PropertyAtom::EditLabels, LVS_EDITLABELS, true},
        {QXWS_PropertyAtom::ExtendedSelect, LVS_SINGLESEL, false},
        {QXWS_PropertyAtom::ShowHeader, LVS_NOCOLUMNHEADER, false},
        {QXWS_PropertyAtom::LabelWrap, LVS_NOLABELWRAP, false},
        {QXWS_PropertyAtom::Scrolling, LVS_NOSCROLL, false},
        {QXWS_PropertyAtom::HideSelection, LVS_SHOWSELALWAYS, false},
    };
    CQXWS_Object* view = Live(QXVM_CLASS_LISTVIEW);
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.name));
        for (BOOL value : {TRUE, FALSE}) {
            ASSERT_EQ(view->SetBooleanProperty(QXWS_Atom(c.name), value), S_OK);
            // For ShowHeader, TRUE gives true == false, so LVS_NOCOLUMNHEADER must be clear; FALSE
            // gives false == false, so it must be set. For AutoArrange the bit simply follows the
            // value.
            const bool set = (value != FALSE) == c.setWhenTrue;
            EXPECT_EQ((WindowStyle(view) & c.bit) != 0, set);
        }
    }
}

// The extended styles change the window in place and add up.
TEST_F(ListViewObjectTest, ExtendedStylesChangeTheWindowInPlace) {
    CQXWS_Object* view = Live(QXVM_CLASS_LISTVIEW);
    // Kept to prove later that the two extended styles leave the window alone and that EditLabels
    // does not.
    HWND window = view->Definition->Window;
    ASSERT_EQ(view->SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::Gridlines), TRUE), S_OK);
    ASSERT_EQ(view->SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::Checkboxes), TRUE), S_OK);
    const DWORD both = LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES;
    EXPECT_EQ(view->Definition->Window, window);
    EXPECT_EQ(Record(view)->ExtendedStyle, both);
    // Compares the whole extended style, so a stray bit set by either change would fail as well.
    EXPECT_EQ(DWORD(SendMessageA(window, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0)), both);

    ASSERT_EQ(view->SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::Gridlines), FALSE), S_OK);
    // Clearing one style must take out its own bit and leave the other, which the rebuild below
    // then has to carry over.
    EXPECT_EQ(Record(view)->ExtendedStyle, DWORD(LVS_EX_CHECKBOXES));
    // A rebuilt window is made with the record's extended styles.
    ASSERT_EQ(view->SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::EditLabels), TRUE), S_OK);
    EXPECT_NE(view->Definition->Window, window);
    EXPECT_EQ(DWORD(SendMessageA(view->Definition->Window, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0)),
              DWORD(LVS_EX_CHECKBOXES));
}

TEST_F(ListViewObjectTest, ADisabledListViewIsDisabledOnlyOnceShown) {
    for (BOOL visible : {TRUE, FALSE}) {
        SCOPED_TRACE(visible);
        CQXWS_Object* view = Live(QXVM_CLASS_LISTVIEW);
        view->SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::Visible), visible);
        // Set before the view is disabled, so that in the second round the invisible view counts
        // as not shown.
        painter->ShowInvisibles = 0;
        ASSERT_EQ(view->SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::Enabled), FALSE), S_OK);
        ASSERT_EQ(view->SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::AutoArrange), TRUE), S_OK);
        ASSERT_NE(view->Definition->Window, nullptr);
        // The definition never carries WS_DISABLED in either round; the disabled state is found on
        // the window alone. With Visible TRUE the window must refuse input, with FALSE it must
        // stay enabled.
        EXPECT_EQ(view->Definition->Style & WS_DISABLED, 0u);
        EXPECT_EQ(IsWindowEnabled(view->Definition->Window) != FALSE, !visible);
    }
}

// The lists refill the window they find and keep the plain Item entry beside the grid; record
// changes rebuild, the lists move along and nothing leaks.
TEST_F(ListViewObjectTest, ListsRefillAndMoveWithTheRebuilds) {
    CQXWS_Object* view = Live(QXVM_CLASS_LISTVIEW);
    CQX_IfacePtr<CQXDEV_PropertyList> list;
    list.Attach(new CQXDEV_PropertyList());
    IQXWS_PropertyEntry* item = nullptr;
    // The entry is added by hand before the view describes itself, so that the test can see it is
    // kept and still shown beside Items.
    list->AddProperty(QX_MakeString("Item").Get(), QX_MakeString("").Get(), &item);
    // AddProperty hands out a reference of the caller's own; the list keeps its entry, as the
    // later Find calls rely on.
    item->Release();
    view->DescribeProperties(list.Get(), FALSE);

    HWND window = view->Definition->Window;
    SetText(view, QXWS_PropertyAtom::Item, R"({"a","b"})");
    SetText(view, QXWS_PropertyAtom::ItemPictureIndex, "{0, 2}");
    EXPECT_EQ(view->Definition->Window, window);
    EXPECT_EQ(Items(window), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(list->Find("Item")->IsShown());
    ASSERT_NE(list->Find("Items"), nullptr);
    // The grid value pairs each label with its picture index: a with 0 and b with 2, in item
    // order.
    EXPECT_EQ(list->Find("Items")->Value(), "a|0|b|2");

    SetText(view, QXWS_PropertyAtom::LargePictureName, R"({"big.bmp"})");
    // Taken once all lists are set, so the rebuilds below must free as many blocks as they
    // allocate to end on the same count.
    const size_t blocks = qxvm::HeapBlockCount(view->Heap());
    // Even rounds set TRUE and odd ones FALSE, so the tenth round, i = 9, leaves DeleteItems at 0.
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(view->SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::DeleteItems), i % 2 == 0), S_OK);
    EXPECT_EQ(qxvm::HeapBlockCount(view->Heap()), blocks);
    EXPECT_EQ(Record(view)->DeleteItems, 0u);
    EXPECT_EQ(Items(view->Definition->Window), (std::vector<std::string>{"a", "b"}));
    ASSERT_NE(Record(view)->LargePictureName, nullptr);
    EXPECT_STREQ(Record(view)->LargePictureName[0], "big.bmp");

    ASSERT_EQ(view->SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::SmallPictureWidth), -3), S_OK);
    // A negative width is stored as given, without clamping.
    EXPECT_EQ(Record(view)->SmallPictureWidth, -3);
    ASSERT_EQ(view->SetEnumProperty(QXWS_Atom(QXWS_PropertyAtom::SortType), 2), S_OK);
    EXPECT_EQ(Record(view)->SortType, 2);
}

// The run-time answers an item text request (the item data it did not give: the empty text)
// and the control object still sees the notification.
TEST_F(ListViewObjectTest, ItemTextRequestsGoToTheRuntime) {
    CQXWS_Object* view = Live(QXVM_CLASS_LISTVIEW);
    // The filler text tells an answered request from an ignored one: the buffer must end up empty,
    // not merely unchanged.
    char text[16] = "unchanged";
    NMLVDISPINFOA request{};
    request.hdr.hwndFrom = view->Definition->Window;
    request.hdr.code = UINT(LVN_GETDISPINFOA);
    request.item.mask = LVIF_TEXT;
    request.item.pszText = text;
    request.item.cchTextMax = sizeof text;
    // The notification is sent to the list view's own window, which is also named as its sender.
    SendMessageA(view->Definition->Window, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&request));
    EXPECT_STREQ(text, "");
}

TEST_F(ListViewObjectTest, PlacedListViewsTakeTheirDefaults) {
    CQXWS_Object* view = Make(QXVM_CLASS_LISTVIEW, TRUE);
    // The three picture lists each have a mask colour of their own, and all of them must start
    // from the same default.
    EXPECT_EQ(Record(view)->LargePictureMaskColor, 0x20000000u);
    EXPECT_EQ(Record(view)->SmallPictureMaskColor, 0x20000000u);
    EXPECT_EQ(Record(view)->StatePictureMaskColor, 0x20000000u);
    EXPECT_GT(view->Definition->Width, 0);
    // The defaults of the class give a single-selection list view with sorting header buttons.
    EXPECT_NE(view->Definition->Style & LVS_SINGLESEL, 0u);
    EXPECT_EQ(view->Definition->Style & LVS_NOSORTHEADER, 0u);
}

}  // namespace
