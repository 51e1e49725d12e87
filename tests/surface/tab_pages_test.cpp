/*
 * Places a tab control on a painted surface and checks that three views of its pages agree: the
 * painter's control list, the item index of each page and the items in the tab window itself.
 * Pages are ordinary objects of the control list whose parent is the tab, and their order in that
 * list decides the order of the items. The tests add pages, destroy and remake a page window, and
 * reorder pages through the PageOrder property or a direct call, then compare names, indexes and
 * texts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/commands/control_commands.h"
#include "framework/controls/tab_pages.h"
#include "framework/module/com_helpers.h"
#include "platform/qxdev/property_list.h"
#include "platform/win32/headless.h"
#include "platform/win32/tab_control.h"
#include "surface/control_adding.h"
#include "surface/objects/tab_object.h"
#include "surface/objects/user_object.h"
#include "tests/support/painted_surface_fixture.h"

namespace {

using qxtest::PaintedSurfaceTest;
using qxwin::MouseButton;

constexpr UINT kTabTool = QXWS_CMD_TOOL_TAB;

// A tab placed on the surface with the tab tool, and its pages.
class TabPagesTest : public PaintedSurfaceTest {
protected:
    // Sets the tool and the placing mode by hand, as a toolbox choice would, then places the tab
    // with one click. The result is null if the control found is not a tab, so callers assert it
    // before use.
    CQXWS_TabObject* PlaceTab() {
        Build();
        painter->CurrentTool = kTabTool;
        painter->MouseMode = QXWS_MOUSE_PLACING;
        qxwin::Click(MouseButton::Left, OnSurface(20, 20));
        // Moves the clock past the double-click time, so that a later click is not joined with
        // this one.
        qxwin::AdvanceClock(GetDoubleClickTime() + 1);
        return dynamic_cast<CQXWS_TabObject*>(Control("tab_1"));
    }
    // Pages added to the tab until it has the count, each with its text.
    void AddPages(CQXWS_TabObject* tab, const std::vector<const char*>& texts) {
        while (Pages(tab).size() < texts.size()) QXWS_InsertTabPage(painter, tab, FALSE);
        // The texts are set once the pages exist. The tab starts with one page, so three texts
        // mean two insertions before this loop.
        for (size_t index = 0; index < texts.size(); ++index)
            Pages(tab)[index]->SetStringProperty(QXWS_Atom(QXWS_PropertyAtom::Text), QX_MakeString(texts[index]).Get());
    }
    // Collects the pages afresh from the control list on each call; a vector kept from before a
    // reorder would still have the old order.
    std::vector<CQXWS_Object*> Pages(CQXWS_Object* tab) {
        std::vector<CQXWS_Object*> pages;
        for (QXVM_ListNode* node = painter->ControlList->first; node != nullptr; node = node->next)
            if (static_cast<CQXWS_Object*>(node->item)->ParentObject == tab) pages.push_back(static_cast<CQXWS_Object*>(node->item));
        return pages;
    }
    // Names with their item indexes, in control-list order.
    std::vector<std::string> Order(CQXWS_Object* tab) {
        // An entry such as "tabpage_2@1" joins both orders: its position in the vector comes from
        // the control list, the number after the @ from the tab's items.
        std::vector<std::string> order;
        for (CQXWS_Object* page : Pages(tab)) order.push_back(std::string(page->Name()) + "@" + std::to_string(QXWS_TabPageIndex(page)));
        return order;
    }
    std::vector<std::string> ItemTexts(CQXWS_Object* tab) {
        std::vector<std::string> texts;
        // Asks the tab window and not the page objects, so an item that was not updated with its
        // page shows up as a difference.
        HWND window = tab->Definition->Window;
        for (int index = 0; index < int(SendMessageA(window, TCM_GETITEMCOUNT, 0, 0)); ++index) {
            char text[64] = {};
            TCITEMA item{};
            item.mask = TCIF_TEXT;
            item.pszText = text;
            item.cchTextMax = sizeof text;
            SendMessageA(window, TCM_GETITEMA, WPARAM(index), reinterpret_cast<LPARAM>(&item));
            texts.push_back(text);
        }
        return texts;
    }
    CQX_IfacePtr<CQXDEV_PropertyList> Describe(CQXWS_Object* object) {
        CQX_IfacePtr<CQXDEV_PropertyList> list;
        list.Attach(new CQXDEV_PropertyList());
        object->DescribeProperties(list.Get(), FALSE);
        return list;
    }
};

TEST_F(TabPagesTest, APlacedTabHasOnePageFillingItsDisplayArea) {
    CQXWS_TabObject* tab = PlaceTab();
    ASSERT_NE(tab, nullptr);
    std::vector<CQXWS_Object*> pages = Pages(tab);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_STREQ(pages[0]->Name(), "tabpage_1");
    EXPECT_NE(dynamic_cast<CQXWS_UserObjectObject*>(pages[0]), nullptr);
    HWND pageWindow = pages[0]->Definition->Window;
    ASSERT_NE(pageWindow, nullptr);
    EXPECT_EQ(GetParent(pageWindow), tab->Definition->Window);
    RECT area{};
    GetClientRect(tab->Definition->Window, &area);
    // With FALSE, TCM_ADJUSTRECT turns the window's rectangle into the display area left beside
    // the tabs. Its edges are turned into a width and a height below to match the definition's
    // fields.
    SendMessageA(tab->Definition->Window, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    const ControlDefinition& place = *pages[0]->Definition;
    EXPECT_EQ(std::vector<LONG>({place.X, place.Y, place.Width, place.Height}),
              std::vector<LONG>({area.left, area.top, area.right - area.left, area.bottom - area.top}));
    EXPECT_EQ(SendMessageA(tab->Definition->Window, TCM_GETITEMCOUNT, 0, 0), 1);
    EXPECT_EQ(QXWS_TabPageIndex(pages[0]), 0);
    // A new tab's own values.
    const DWORD style = tab->Definition->Style;
    EXPECT_EQ(style & (TCS_RAGGEDRIGHT | TCS_FOCUSONBUTTONDOWN), DWORD(TCS_RAGGEDRIGHT | TCS_FOCUSONBUTTONDOWN));
    // SelectedTab counts from 1, while QXWS_TabPageIndex gives 0 for the same page.
    EXPECT_EQ(tab->TabRecord()->SelectedTab, 1);
    EXPECT_NEAR(tab->Definition->Width, 14 * GetSystemMetrics(SM_CXSIZE), 1);
    EXPECT_NEAR(tab->Definition->Height, 12 * GetSystemMetrics(SM_CYSIZE), 1);
}

TEST_F(TabPagesTest, PagesKeepTheirItemsInListOrderAndTheFirstShowsAfterADestroy) {
    CQXWS_TabObject* tab = PlaceTab();
    ASSERT_NE(tab, nullptr);
    AddPages(tab, {"A", "B", "C"});
    EXPECT_EQ(Order(tab), (std::vector<std::string>{"tabpage_1@0", "tabpage_2@1", "tabpage_3@2"}));
    EXPECT_EQ(ItemTexts(tab), (std::vector<std::string>{"A", "B", "C"}));
    // Destroying the window of the page shown takes its item; the first page shows.
    CQXWS_Object* second = Pages(tab)[1];
    // Shows the second page first, so that the window destroyed next is that of the page on view.
    QXWS_SelectTabPage(painter, tab->Definition->Window, 1);
    ASSERT_EQ(second->DestroyControlWindow(), S_OK);
    EXPECT_EQ(ItemTexts(tab), (std::vector<std::string>{"A", "C"}));
    // The destroyed page keeps its object in the control list, so "C" is still third there while
    // its item has moved up from 2 to 1.
    EXPECT_EQ(QXWS_TabPageIndex(Pages(tab)[2]), 1);
    EXPECT_TRUE(IsWindowVisible(Pages(tab)[0]->Definition->Window));
    EXPECT_FALSE(IsWindowVisible(Pages(tab)[2]->Definition->Window));
    // Made again, its item goes back to the page's place in the list, not to the end.
    ASSERT_EQ(second->CreateControlWindow(tab->Definition->Window), S_OK);
    EXPECT_EQ(ItemTexts(tab), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(Order(tab), (std::vector<std::string>{"tabpage_1@0", "tabpage_2@1", "tabpage_3@2"}));
}

TEST_F(TabPagesTest, DraggingThePageOrderMovesPagesInOneUndoStep) {
    CQXWS_TabObject* tab = PlaceTab();
    ASSERT_NE(tab, nullptr);
    AddPages(tab, {"A", "B|b", "C"});
    // The entry found below is a plain pointer into this list, so the list is held until the end
    // of the test.
    CQX_IfacePtr<CQXDEV_PropertyList> list = Describe(tab);
    CQXDEV_PropertyEntry* entry = list->Find("PageOrder");
    ASSERT_NE(entry, nullptr);
    // A "|" of a page text is shown otherwise, so the grid keeps its two columns.
    EXPECT_EQ(entry->Value(), "tabpage_1|A|tabpage_2|B/b|tabpage_3|C");
    // The replacement is made for display; the page's own text keeps its "|".
    EXPECT_STREQ(Pages(tab)[1]->Definition->Text, "B|b");

    // The value is a flat run of name and text pairs. Moving the last pair to the front asks for
    // the order 3, 1, 2.
    entry->SetText(QX_MakeString("tabpage_3|C|tabpage_1|A|tabpage_2|B/b").Get());
    tab->ApplyProperty(list.Get(), entry, FALSE);
    EXPECT_EQ(Order(tab), (std::vector<std::string>{"tabpage_3@0", "tabpage_1@1", "tabpage_2@2"}));
    // The "B/b" of the row is not written back: the names move the pages and the texts stay their
    // own.
    EXPECT_EQ(ItemTexts(tab), (std::vector<std::string>{"C", "A", "B|b"}));
    // GW_CHILD gives the child at the top of the Z order, so the page windows were reordered along
    // with the items.
    EXPECT_EQ(GetWindow(tab->Definition->Window, GW_CHILD), Pages(tab)[0]->Definition->Window);
    EXPECT_EQ(UndoDescription(), "Property Change");

    // A single Undo must bring back the list, the items and the value of the entry already
    // described.
    ASSERT_EQ(painter->undoManager->Undo(), S_OK);
    EXPECT_EQ(Order(tab), (std::vector<std::string>{"tabpage_1@0", "tabpage_2@1", "tabpage_3@2"}));
    EXPECT_EQ(ItemTexts(tab), (std::vector<std::string>{"A", "B|b", "C"}));
    EXPECT_EQ(entry->Value(), "tabpage_1|A|tabpage_2|B/b|tabpage_3|C");
    // Drops the tab's hold on the entry before the list goes out of scope.
    tab->PageOrderEntry.Reset();
}

// Rows that name no page of this tab, and rows beyond its pages, change nothing.
TEST_F(TabPagesTest, UnknownRowsAreSkipped) {
    CQXWS_TabObject* tab = PlaceTab();
    ASSERT_NE(tab, nullptr);
    AddPages(tab, {"A", "B"});
    // The rows run on one tab, each from the order the last one left. The first swaps the pages,
    // and "cb_9" takes up no place. The second swaps them back past the tab's own name and an
    // unknown page, and its repeated "tabpage_1" comes after both places are filled. The third has
    // a name without a text and moves nothing.
    const struct {
        const char* order;
        std::vector<std::string> expected;
    } kCases[] = {
        {"cb_9|X|tabpage_2|B|tabpage_1|A", {"tabpage_2@0", "tabpage_1@1"}},
        {"tabpage_1|A|tab_1|T|tabpage_2|B|tabpage_9|Z|tabpage_1|A", {"tabpage_1@0", "tabpage_2@1"}},
        {"tabpage_2", {"tabpage_1@0", "tabpage_2@1"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.order);
        QXWS_ApplyTabPageOrder(tab, QX_MakeString(c.order).Get(), FALSE);
        EXPECT_EQ(Order(tab), c.expected);
    }
}

}  // namespace
