/*
 * Covers the tab control in two parts: how properties become bits, and which page the window
 * shows. Setters write to Definition->Style, to TabFlags in the tab record or to AttributeFlags,
 * and reading a definition derives the alignment attributes from the first two. The page tests
 * build tab items and child windows by hand, then choose a page through QXWS_SelectTabPage, a
 * mouse click or the SelectedTab property. Items count from 0 but SelectedTab counts from 1, so
 * SelectedTab 2 means item 1.
 */
#include "tests/support/control_class_fixture.h"

#include "platform/qxvm/type_codes.h"
#include "platform/win32/tab_control.h"
#include "surface/objects/control_style_steps.h"
#include "surface/objects/tab_object.h"
#include "surface/surface_window.h"

#include <vector>

namespace {

using namespace qxtest;
using Atom = QXWS_PropertyAtom;

class TabObjectTest : public ControlClassTest {
protected:
    // The cast is unchecked and relies on the class code giving a tab object. A null result stays
    // null, so the tests check for it before going on.
    CQXWS_TabObject* LiveTab() { return static_cast<CQXWS_TabObject*>(Live(QXVM_CLASS_TAB)); }
    static DWORD Style(const CQXWS_Object* object) { return object->Definition->Style; }
    // Asks the live window for its flags, to be compared with those in the record.
    static DWORD LiveTabFlags(const CQXWS_Object* object) {
        return DWORD(SendMessageA(object->Definition->Window, QXTCM_GETTABFLAGS, 0, 0));
    }
};

TEST_F(TabObjectTest, BooleanPropertiesSetTheirStyleOrTabFlagBitAndReachTheLiveWindow) {
    CQXWS_TabObject* tab = LiveTab();
    ASSERT_NE(tab, nullptr);
    ASSERT_NE(tab->TabRecord(), nullptr);
    struct Case {
        Atom name;
        BOOL value;
        DWORD styleBit, tabFlag;  // the bit that the value sets (0: none of that word)
        // Bits that must be gone once the value is set; 0 checks nothing.
        DWORD clearedStyle, clearedFlag;
    };
    // One tab goes through all the rows, so their order matters: the FixedWidth FALSE row clears
    // what the first row set, and ShowText TRUE clears the flag of the row before it. ShowText and
    // ShowPicture are inverse, as their flags say what is left out.
    const Case cases[] = {
        {Atom::FixedWidth, TRUE, TCS_FIXEDWIDTH, 0, 0, 0},
        {Atom::Multiline, TRUE, TCS_MULTILINE, 0, 0, 0},
        {Atom::Hintlets, TRUE, QXVM_TAB_STYLE_HINTLETS, 0, 0, 0},
        {Atom::FixedWidth, FALSE, 0, 0, TCS_FIXEDWIDTH, 0},
        {Atom::ShowText, FALSE, 0, QXVM_TABF_NO_TEXT, 0, 0},
        {Atom::ShowText, TRUE, 0, 0, 0, QXVM_TABF_NO_TEXT},
        {Atom::ShowPicture, FALSE, 0, QXVM_TABF_NO_PICTURE, 0, 0},
        {Atom::BoldSelectedText, TRUE, 0, QXVM_TABF_BOLD_SELECTED, 0, 0},
        {Atom::PerpendicularText, TRUE, 0, QXVM_TABF_PERPENDICULAR, 0, 0},
        {Atom::PictureOnRight, TRUE, 0, QXVM_TABF_PICTURE_ON_RIGHT, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QXWS_Atom(c.name));
        ASSERT_EQ(tab->SetBooleanProperty(QXWS_Atom(c.name), c.value), S_OK);
        EXPECT_EQ(Style(tab) & c.styleBit, c.styleBit);
        EXPECT_EQ(Style(tab) & c.clearedStyle, 0u);
        EXPECT_EQ(tab->TabRecord()->TabFlags & c.tabFlag, c.tabFlag);
        EXPECT_EQ(tab->TabRecord()->TabFlags & c.clearedFlag, 0u);
        // Compares the whole word, so flags set by earlier rows must still be in the window as
        // well.
        EXPECT_EQ(LiveTabFlags(tab), tab->TabRecord()->TabFlags);
    }
    // Kept out of the table because it has a field of its own in the record and no bit in either
    // word.
    ASSERT_EQ(tab->SetBooleanProperty(QXWS_Atom(Atom::CreateOnDemand), TRUE), S_OK);
    EXPECT_EQ(tab->TabRecord()->CreateOnDemand, 1u);
}

// A value beyond the enumeration is refused by the property and changes nothing.
TEST_F(TabObjectTest, TabPositionReplacesThePositionBits) {
    CQXWS_TabObject* tab = LiveTab();
    ASSERT_NE(tab, nullptr);
    struct Case {
        SHORT position;
        bool accepted;
        DWORD bits;
    };
    // Each row starts from the bits of the one before. The refused 9 must therefore still show the
    // bits of 7, and 3 must drop the BOTH bit that 6 and 7 had set.
    const Case cases[] = {
        {1, true, QXVM_TABF_POSITION_1},
        {6, true, QXVM_TABF_POSITION_BOTH | QXVM_TABF_POSITION_4},
        {7, true, QXVM_TABF_POSITION_BOTH | QXVM_TABF_POSITION_5},
        {9, false, QXVM_TABF_POSITION_BOTH | QXVM_TABF_POSITION_5},
        {3, true, QXVM_TABF_POSITION_3},
        {0, true, 0},
    };
    // A flag outside the position bits, set as a witness that changing the position leaves the
    // others alone.
    ASSERT_EQ(tab->SetBooleanProperty(QXWS_Atom(Atom::BoldSelectedText), TRUE), S_OK);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(SUCCEEDED(tab->SetEnumProperty(QXWS_Atom(Atom::TabPosition), c.position)), c.accepted);
        EXPECT_EQ(tab->TabRecord()->TabFlags & QXVM_TABF_POSITION_BITS, c.bits);
        EXPECT_NE(tab->TabRecord()->TabFlags & QXVM_TABF_BOLD_SELECTED, 0u);  // other flags stay
    }
}

TEST_F(TabObjectTest, AlignmentSetsOnlyTheBitsOfItsValue) {
    CQXWS_TabObject* tab = LiveTab();
    ASSERT_NE(tab, nullptr);
    struct Case {
        SHORT alignment;
        bool labelLeft, rightFlag;
        DWORD attributes;
    };
    // Left is a style bit, right a tab flag, and centre is the absence of both. The value 0 comes
    // twice, once after right and once after centre, so both ways back to left are covered.
    const Case cases[] = {
        {2, false, true, QXWS_ATTR_ALIGN_RIGHT},
        {0, true, false, 0},
        {1, false, false, QXWS_ATTR_ALIGN_CENTER},
        {0, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alignment);
        ASSERT_EQ(tab->SetEnumProperty(QXWS_Atom(Atom::Alignment), c.alignment), S_OK);
        EXPECT_EQ((Style(tab) & TCS_FORCELABELLEFT) != 0, c.labelLeft);
        EXPECT_EQ((tab->TabRecord()->TabFlags & QXVM_TABF_ALIGN_RIGHT) != 0, c.rightFlag);
        EXPECT_EQ(tab->AttributeFlags & (QXWS_ATTR_ALIGN_RIGHT | QXWS_ATTR_ALIGN_CENTER), c.attributes);
    }
}

TEST_F(TabObjectTest, ReadingTheDefinitionMirrorsTheAlignmentIntoTheAttributeFlags) {
    CQXWS_TabObject* tab = LiveTab();
    ASSERT_NE(tab, nullptr);
    struct Case {
        DWORD style, tabFlags, attributes;
    };
    // The first row sets both marks, and left wins: no attribute bit. With the right flag alone
    // the result is right, and with neither it is centre.
    const Case cases[] = {
        {TCS_FORCELABELLEFT, QXVM_TABF_ALIGN_RIGHT, 0},
        {0, QXVM_TABF_ALIGN_RIGHT, QXWS_ATTR_ALIGN_RIGHT},
        {0, 0, QXWS_ATTR_ALIGN_CENTER},
    };
    for (const Case& c : cases) {
        // Exchanges just this one style bit, while TabFlags below is overwritten as a whole.
        tab->Definition->Style = (tab->Definition->Style & ~DWORD(TCS_FORCELABELLEFT)) | c.style;
        tab->TabRecord()->TabFlags = c.tabFlags;
        ASSERT_EQ(tab->ReadDefinition(tab->Definition), S_OK);
        EXPECT_EQ(tab->AttributeFlags & (QXWS_ATTR_ALIGN_RIGHT | QXWS_ATTR_ALIGN_CENTER), c.attributes);
        EXPECT_EQ(tab->AttributeFlags & QXWS_ATTR_OWN_TEXT, 0u);
    }
}

// Pages made by hand: a child window per page of the tab window and its item.
class TabPageSelectionTest : public TabObjectTest {
protected:
    // Adds one item and one child window per entry, also for an entry of 0, whose item then names
    // no page. The item's index is the number of pages so far, so the tab must have no items other
    // than those added here.
    void AddPages(HWND tab, const std::vector<DWORD>& hasPage) {
        for (DWORD page : hasPage) {
            QXTABITEM item{};
            item.item.mask = QXTCIF_PAGE;
            item.Page = page;
            const int index = int(pages.size());
            SendMessageA(tab, TCM_INSERTITEMA, WPARAM(index), reinterpret_cast<LPARAM>(&item));
            pages.push_back(CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, tab, nullptr, nullptr, nullptr));
        }
    }
    // Reads each page's own style bit. IsWindowVisible would also depend on the tab and its
    // parents being visible.
    std::vector<bool> Visible() const {
        std::vector<bool> visible;
        for (HWND page : pages) visible.push_back((GetWindowLongA(page, GWL_STYLE) & WS_VISIBLE) != 0);
        return visible;
    }
    // Page i belongs to item i. The windows are children of the tab window and are destroyed with
    // it.
    std::vector<HWND> pages;
};

TEST_F(TabPageSelectionTest, ShowsOnePageAndTakesTheFirstForAnIndexOutOfRange) {
    CQXWS_TabObject* tab = LiveTab();
    ASSERT_NE(tab, nullptr);
    HWND window = tab->Definition->Window;
    AddPages(window, {1, 1, 1});
    struct Case {
        int index, shown;
    };
    // With three pages the valid indexes are 0 to 2. Index 3 is one past the end and follows a row
    // that showed page 1, so falling back to page 0 is a visible change.
    const Case cases[] = {{2, 2}, {1, 1}, {3, 0}, {-1, 0}, {7, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(QXWS_SelectTabPage(painter, window, c.index), pages[size_t(c.shown)]);
        std::vector<bool> expected(pages.size(), false);
        expected[size_t(c.shown)] = true;
        EXPECT_EQ(Visible(), expected);
        EXPECT_EQ(SendMessageA(window, TCM_GETCURSEL, 0, 0), c.shown);
    }
}

TEST_F(TabPageSelectionTest, AnswersTheTabItselfWithoutItemsOrForAnItemWithoutPage) {
    CQXWS_TabObject* tab = LiveTab();
    ASSERT_NE(tab, nullptr);
    HWND window = tab->Definition->Window;
    // Without items there is no first page to fall back on, so the answer is the tab window.
    EXPECT_EQ(QXWS_SelectTabPage(painter, window, 0), window);
    AddPages(window, {1, 0});
    EXPECT_EQ(QXWS_SelectTabPage(painter, window, 0), pages[0]);
    EXPECT_EQ(QXWS_SelectTabPage(painter, window, 1), window);
    EXPECT_EQ(Visible(), (std::vector<bool>{true, false}));  // the pageless item hid nothing
}

TEST_F(TabPageSelectionTest, AClickOnATabShowsItsPageButKeepsSelectedTab) {
    CQXWS_TabObject* tab = LiveTab();
    ASSERT_NE(tab, nullptr);
    HWND window = tab->Definition->Window;
    // Gives the tab an area in which its items can be hit by a click.
    MoveWindow(window, 0, 0, 200, 150, FALSE);
    AddPages(window, {1, 1});
    const LONG selected = tab->TabRecord()->SelectedTab;
    struct Case {
        int item;
        UINT tabOrderMode;
        std::vector<bool> visible;
    };
    // Traced in order: item 1 shows the second page; item 0 in tab order mode leaves it showing;
    // the same click with the mode off shows the first page.
    const Case cases[] = {{1, 0, {false, true}}, {0, 1, {false, true}}, {0, 0, {true, false}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        painter->TabOrderMode = c.tabOrderMode;
        RECT place{};
        ASSERT_TRUE(SendMessageA(window, TCM_GETITEMRECT, WPARAM(c.item), reinterpret_cast<LPARAM>(&place)));
        // The middle of the item's rectangle, well away from its edges and neighbours.
        const LPARAM point = MAKELPARAM((place.left + place.right) / 2, (place.top + place.bottom) / 2);
        SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, point);
        SendMessageA(window, WM_LBUTTONUP, 0, point);
        EXPECT_EQ(Visible(), c.visible);
        // The click changes what is shown while designing, not the property that is stored.
        EXPECT_EQ(tab->TabRecord()->SelectedTab, selected);
    }
    painter->TabOrderMode = 0;
}

TEST_F(TabPageSelectionTest, TheWindowShowsTheSelectedTabOnceItExists) {
    CQXWS_TabObject* tab = LiveTab();
    ASSERT_NE(tab, nullptr);
    HWND window = tab->Definition->Window;
    AddPages(window, {1, 1});
    struct Case {
        SHORT selected;
        std::vector<bool> visible;
    };
    // There are two items, so 3 means index 2, which is out of range and shows the first page.
    const Case cases[] = {{2, {false, true}}, {3, {true, false}}, {1, {true, false}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        ASSERT_EQ(tab->SetIntegerProperty(QXWS_Atom(Atom::SelectedTab), c.selected), S_OK);
        // The record keeps the number as given, even the 3 that no item matches.
        EXPECT_EQ(tab->TabRecord()->SelectedTab, c.selected);
        // The pages are compared only after this message has been handled, so the test does not
        // demand that the setter itself switches them.
        SendMessageA(window, WM_USER, 0, 0);
        EXPECT_EQ(Visible(), c.visible);
    }
}

}  // namespace
