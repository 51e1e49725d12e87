/*
 * Fills windows from control definitions and reads the outcome back. Define parses brace lists
 * onto the fixture heap and hangs them on a definition, which then needs its type code, window and
 * record in place before QXWS_UtilFillItemList runs. Combo and list boxes are queried for their
 * contents afterwards. Recording windows answer scripted messages instead, so a test can control
 * what an insertion returns and check the order of the messages sent.
 */
#include "framework/language/brace_lists.h"
#include "framework/language/item_lists.h"
#include "tests/support/window_test.h"

#include <new>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Definitions of list-type controls whose lists are on the test's heap and whose windows are
// the headless standard controls or the fixture's recording windows.
class ItemListFillTest : public qxtest::WindowTest {
protected:
    // The records that Define places and the lists parsed into them are not freed one by one; they
    // go with the heap.
    ~ItemListFillTest() override { QXVM_HeapDestroy(heap); }

    // Extension1 is untyped, so nothing checks that Record belongs to typeCode; the caller must
    // pair them. With a null pictures argument the record keeps the ItemPictureIndex that Record{}
    // gave it.
    template <class Record>
    Record& Define(ControlDefinition& definition, DWORD typeCode, HWND window, const char* items,
                   const char* pictures) {
        definition.TypeCode = typeCode;
        definition.Window = window;
        definition.Extension1 = QXVM_HeapAlloc(heap, sizeof(Record), 0);
        Record& record = *new (definition.Extension1) Record{};
        QXWS_UtilParseStringList(heap, items, &record.Item);
        if (pictures != nullptr) QXWS_UtilParseNumberList(heap, pictures, &record.ItemPictureIndex, FALSE);
        return record;
    }

    // The parent is made on first use and shared by later controls of the same test. It is visible
    // because a child of a hidden window does not count as visible, and the update region checks
    // depend on that.
    HWND MakeControl(const char* className, DWORD style) {
        if (parent_ == nullptr) parent_ = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        return CreateWindowExA(0, className, "", WS_CHILD | WS_VISIBLE | style, 0, 0, 120, 100, parent_,
                               reinterpret_cast<HMENU>(10), nullptr, nullptr);
    }

    QXVM_HEAP heap = QXVM_HeapCreate();
    // Writable, with room for five letters and the terminator. A definition's Text points into it,
    // so it has to live as long as the definition is used.
    char text_[6] = "South";
    HWND parent_ = nullptr;
};

// Combo boxes and list boxes answer the same questions under different message numbers, so a case
// carries the three needed to read its window back. The pictures flag tells whether the fill
// should store picture indexes as item data.
struct ListControlCase {
    DWORD typeCode;
    const char* className;
    DWORD style;
    UINT getCount, getText, getData;
    bool pictures;
};

// Each window class appears twice with the same style and messages, so a difference in item data
// between the two rows can come from the type code alone.
constexpr ListControlCase kListControls[] = {
    {QXVM_CLASS_DROPDOWNLISTBOX, "ComboBox", CBS_DROPDOWN, CB_GETCOUNT, CB_GETLBTEXT, CB_GETITEMDATA, false},
    {QXVM_CLASS_DROPDOWNPICTURELISTBOX, "ComboBox", CBS_DROPDOWN, CB_GETCOUNT, CB_GETLBTEXT, CB_GETITEMDATA, true},
    {QXVM_CLASS_LISTBOX, "ListBox", 0, LB_GETCOUNT, LB_GETTEXT, LB_GETITEMDATA, false},
    {QXVM_CLASS_PICTURELISTBOX, "ListBox", 0, LB_GETCOUNT, LB_GETTEXT, LB_GETITEMDATA, true},
};

TEST_F(ItemListFillTest, ComboAndListBoxesGetTheItemsTheirPictureIndexesAndTheText) {
    for (const ListControlCase& c : kListControls) {
        HWND window = MakeControl(c.className, c.style);
        // The add message is derived from the count message, since the combo and list box numbers
        // differ.
        UINT add = c.getCount == CB_GETCOUNT ? CB_ADDSTRING : LB_ADDSTRING;
        // An entry left from before: finding exactly three items later shows that the fill empties
        // the list first.
        SendMessageA(window, add, 0, reinterpret_cast<LPARAM>("stale"));
        ControlDefinition definition{};
        definition.Text = text_;
        if (c.getCount == CB_GETCOUNT)
            Define<ComboBoxDefinitionExtension>(definition, c.typeCode, window, R"({"North", "South", "East"})", "{3, 1}");
        else
            Define<ListBoxDefinitionExtension>(definition, c.typeCode, window, R"({"North", "South", "East"})", "{3, 1}");
        // Creating the window and adding the stale entry may leave an update region. It is dropped
        // here so that the one found at the end comes from the fill.
        ValidateRect(window, nullptr);
        QXWS_UtilFillItemList(&definition);

        Strings items;
        std::vector<LRESULT> data;
        for (LRESULT i = 0, n = SendMessageA(window, c.getCount, 0, 0); i < n; ++i) {
            char item[32] = "";
            SendMessageA(window, c.getText, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item));
            items.push_back(item);
            data.push_back(SendMessageA(window, c.getData, static_cast<WPARAM>(i), 0));
        }
        EXPECT_EQ(items, (Strings{"North", "South", "East"})) << c.typeCode;
        // The index array ends before the third item, which has no picture.
        const std::vector<LRESULT> expected = c.pictures ? std::vector<LRESULT>{3, 1, 0} : std::vector<LRESULT>(3, 0);
        // The types without pictures were given the same index list {3, 1}, yet their item data
        // must stay 0.
        EXPECT_EQ(data, expected) << c.typeCode;
        char shown[32] = "";
        // A CBS_DROPDOWN combo answers with the text of its edit field, a list box with its window
        // text; the fill has to set both.
        GetWindowTextA(window, shown, sizeof shown);
        EXPECT_STREQ(shown, "South") << c.typeCode;
        RECT update;
        EXPECT_TRUE(GetUpdateRect(window, &update, FALSE)) << c.typeCode;
    }
}

TEST_F(ItemListFillTest, AnItemTheListRefusesGetsNoItemData) {
    HWND window = Make(WS_VISIBLE);
    LRESULT next = 0;
    // The counter moves on for accepted items alone: "one" gets 0, "refused" gets LB_ERR and "two"
    // gets 1, as in a real list box.
    Answer(LB_ADDSTRING, [&next](HWND, WPARAM, LPARAM item) -> LRESULT {
        return std::string(reinterpret_cast<const char*>(item)) == "refused" ? LB_ERR : next++;
    });
    ControlDefinition definition{};
    Define<ListBoxDefinitionExtension>(definition, QXVM_CLASS_PICTURELISTBOX, window, R"({"one", "refused", "two"})", "{4, 5, 6}");
    QXWS_UtilFillItemList(&definition);
    std::vector<std::pair<WPARAM, LPARAM>> itemData;
    for (const qxtest::ReceivedMessage& m : Received({LB_SETITEMDATA})) itemData.emplace_back(m.wParam, m.lParam);
    // The picture comes from the position in the definition, the target from the index the window
    // returned. "two" is third in the list and so takes picture 6, but it is stored at index 1.
    EXPECT_EQ(itemData, (std::vector<std::pair<WPARAM, LPARAM>>{{0, 4}, {1, 6}}));
    // Starts non-empty, so the match below shows that an empty text was really read.
    char shown[8] = "x";
    GetWindowTextA(window, shown, sizeof shown);
    EXPECT_STREQ(shown, "");  // a definition without a text clears it
}

TEST_F(ItemListFillTest, AListViewGetsEachItemAtTheEndWithItsPictureCountedFromOne) {
    HWND window = Make(WS_VISIBLE);
    struct Inserted {
        UINT mask;
        int at;
        std::string text;
        int image;
        // Lets whole vectors of insertions be compared in one expectation.
        bool operator==(const Inserted&) const = default;
    };
    std::vector<Inserted> inserted;
    // The count follows the insertions recorded so far. The fill uses it as the next position,
    // which gives 0, 1 and 2.
    Answer(LVM_GETITEMCOUNT, [&](HWND, WPARAM, LPARAM) -> LRESULT { return static_cast<LRESULT>(inserted.size()); });
    // The text is copied because pszText points to memory of the sender, which need not outlive
    // the message.
    Answer(LVM_INSERTITEM, [&](HWND, WPARAM, LPARAM lParam) -> LRESULT {
        const auto* item = reinterpret_cast<const LVITEMA*>(lParam);
        inserted.push_back({item->mask, item->iItem, item->pszText, item->iImage});
        return item->iItem;
    });
    ControlDefinition definition{};
    Define<ListViewDefinitionExtension>(definition, QXVM_CLASS_LISTVIEW, window, R"({"Orders", "Customers", "Items"})", "{2, 0}");
    ValidateRect(window, nullptr);
    QXWS_UtilFillItemList(&definition);

    // Picture 2 becomes image 1, since image lists count from 0. Picture 0 and the missing third
    // index both mean no picture: LVIF_IMAGE is left out and iImage is 0.
    EXPECT_EQ(inserted, (std::vector<Inserted>{{LVIF_TEXT | LVIF_IMAGE, 0, "Orders", 1},
                                               {LVIF_TEXT, 1, "Customers", 0},
                                               {LVIF_TEXT, 2, "Items", 0}}));
    // WM_SETREDRAW is reduced to its wParam, 0 for off and 1 for on, so the sequence shows that
    // drawing is off before the deletion and back on after the last insertion.
    std::vector<UINT> order;
    for (const qxtest::ReceivedMessage& m :
         Received({WM_SETREDRAW, LVM_DELETEALLITEMS, LVM_GETITEMCOUNT, LVM_INSERTITEM}))
        order.push_back(m.message == WM_SETREDRAW ? (m.wParam ? 1u : 0u) : m.message);
    EXPECT_EQ(order, (std::vector<UINT>{0, LVM_DELETEALLITEMS, LVM_GETITEMCOUNT, LVM_INSERTITEM, LVM_GETITEMCOUNT,
                                        LVM_INSERTITEM, LVM_GETITEMCOUNT, LVM_INSERTITEM, 1}));
    RECT update;
    EXPECT_TRUE(GetUpdateRect(window, &update, FALSE));
}

TEST_F(ItemListFillTest, NothingIsSentWithoutALiveWindowOrToOtherControls) {
    HWND window = Make(WS_VISIBLE);
    ControlDefinition tree{};
    tree.TypeCode = QXVM_CLASS_TREEVIEW;
    tree.Window = window;
    tree.Extension1 = QXVM_HeapAlloc(heap, sizeof(TreeViewDefinitionExtension), 0);
    new (tree.Extension1) TreeViewDefinitionExtension{};
    ControlDefinition gone{};
    Define<ComboBoxDefinitionExtension>(gone, QXVM_CLASS_DROPDOWNLISTBOX, window, R"({"a"})", nullptr);
    // The record and its item stay in place, so the missing window is the sole reason for sending
    // nothing.
    gone.Window = nullptr;
    // Forgets what the window received while it was being created; the final check looks at the
    // three fills alone.
    ClearReceived();
    QXWS_UtilFillItemList(&tree);
    QXWS_UtilFillItemList(&gone);
    QXWS_UtilFillItemList(nullptr);
    EXPECT_TRUE(Received().empty());
}

}  // namespace
