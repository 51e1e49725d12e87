/*
 * Checks how a menu model names its items and itself, splits an item's text, and orders shifted
 * items under inheritance. Tests open a painter through the fixture, build items with Add and read
 * the model's tree directly. Library entries and the prefix setting are put in place before the
 * menu opens, so that they count when names are chosen. The inheritance test carries its state
 * through the library: each menu is saved and closed before the next one opens on it.
 */
#include "tests/painters/menu/menu_painter_fixture.h"

#include "platform/qxsys/qxsys.h"

namespace {

using namespace qxtest;

class MenuModel : public MenuPainterTest {
protected:
    // Writes a one-byte entry, enough to occupy the name. A failing ASSERT here ends only this
    // helper, not the test that called it.
    void StoreEntry(const char* name) {
        QXVM_LIBRARY file = QXVM_LibOpen(nullptr, Library().c_str(), QXVM_LIB_WRITE, 0);
        ASSERT_EQ(QXVM_LibEntryOpen(file, name, QXVM_LIB_WRITE, 0), 0);
        QXVM_LibEntryWrite(file, "x", 1);
        ASSERT_EQ(QXVM_LibEntryClose(file), 0);
        QXVM_LibClose(file);
    }
    static void SetShift(CQXWS_MenuItem* item, BOOL shifted) {
        item->SetBoolProperty(QXWS_Atom(QXWS_PropertyAtom::ShiftToRight), shifted);
    }
    // Joins the names, not the texts, of the direct children in sibling order; grandchildren are
    // left out and a childless parent gives an empty string.
    std::string Order(CQXWS_MenuItem* parent) {
        std::string names;
        for (CQXWS_MenuItem* child = parent->FirstChild; child != nullptr; child = child->NextSibling)
            names += std::string(names.empty() ? "" : " ") + child->Name;
        return names;
    }
};

// New item names: the prefix and the first number no item, ancestor class, menu entry of the
// library or ".men" group uses.
TEST_F(MenuModel, NewItemsTakeTheFirstFreeNumberAfterThePrefix) {
    StoreEntry("m_3.srm");
    CQXWS_MenuPainter* painter = OpenMenu(1);
    ASSERT_NE(painter, nullptr);
    CQXWS_MenuItem* root = painter->Model()->RootItem.get();
    CQXWS_MenuItem* first = Add(painter, root, "a");
    CQXWS_MenuItem* second = Add(painter, root, "b", 0, first);
    CQXWS_MenuItem* third = Add(painter, root, "c", 0, second);
    EXPECT_STREQ(first->Name, "m_1");
    EXPECT_STREQ(second->Name, "m_2");
    EXPECT_STREQ(third->Name, "m_4") << "m_3 is a menu entry of the library";
    EXPECT_TRUE(first->IsNameUnique("m_1", nullptr)) << "an item may keep its own name";
    EXPECT_FALSE(second->IsNameUnique("m_1", nullptr));
}

TEST_F(MenuModel, ThePrefixSettingIsTakenOnlyWhenItIsAName) {
    struct Case {
        // A leading capital, a blank inside or an empty setting falls back to "m_", while "mN_" is
        // accepted and lowercased to "mn_".
        const char* setting;
        const char* firstName;
    } cases[] = {{"mnu", "mnu1"}, {"Mnu", "m_1"}, {"m x", "m_1"}, {"mN_", "mn_1"}, {"", "m_1"}};
    for (const Case& c : cases) {
        QXSYS_SetProfileString(Context(), "menu", "Prefix", c.setting);
        CQXWS_MenuPainter* painter = OpenMenu(1);
        ASSERT_NE(painter, nullptr);
        EXPECT_STREQ(Add(painter, painter->Model()->RootItem.get(), "a")->Name, c.firstName) << c.setting;
        CloseAll();
    }
}

TEST_F(MenuModel, ANewMenuTakesTheFirstFreeUntitledName) {
    // Numbering starts at 0 here, unlike item names, so with 0 and 1 taken the menu becomes
    // untitled2.
    StoreEntry("untitled0.srm");
    StoreEntry("untitled1.srm");
    CQXWS_MenuPainter* painter = OpenMenu(1);
    ASSERT_NE(painter, nullptr);
    EXPECT_STREQ(painter->Model()->EntryName, "untitled2");
    EXPECT_EQ(painter->Model()->Untitled, 1u);
    EXPECT_EQ(painter->Model()->Modified, 0u);
}

// Text is the label and the displayed shortcut joined by the last TAB.
TEST_F(MenuModel, TheLabelAndShortcutTextSplitAtTheLastTab) {
    // With two TABs, "a\tb\tc" keeps the first one in the label; a trailing TAB gives the same
    // empty shortcut as no TAB.
    struct Case {
        const char* text;
        const char* label;
        const char* shortcut;
    } cases[] = {{"&Open\tCtrl+O", "&Open", "Ctrl+O"}, {"Plain", "Plain", ""}, {"a\tb\tc", "a\tb", "c"}, {"x\t", "x", ""}};
    CQXWS_MenuPainter* painter = OpenMenu(1);
    ASSERT_NE(painter, nullptr);
    CQXWS_MenuItem* item = Add(painter, painter->Model()->RootItem.get(), "");
    for (const Case& c : cases) {
        item->SetTextProperty(QXWS_Atom(QXWS_PropertyAtom::Text), c.text);
        CQX_StringPtr label, shortcut;
        ASSERT_EQ(item->GetTextLabel(label), S_OK);
        ASSERT_EQ(item->GetShortcutText(shortcut), S_OK);
        EXPECT_EQ(QX_TextOf(label.Get()), c.label) << c.text;
        EXPECT_EQ(QX_TextOf(shortcut.Get()), c.shortcut) << c.text;
    }
    // Four bytes hold three characters and the terminator, and the cut still returns S_OK.
    char small[4] = {};
    item->SetTextProperty(QXWS_Atom(QXWS_PropertyAtom::Text), "a long text");
    EXPECT_EQ(item->GetTextProperty(QXWS_Atom(QXWS_PropertyAtom::Text), small, sizeof small), S_OK);
    EXPECT_STREQ(small, "a l") << "the text is cut to the buffer";
}

// In an inherited menu an inherited ShiftToRight item stays after the descendant's own items;
// cleared, it goes back after the item before it in the ancestor.
TEST_F(MenuModel, ShiftedItemsOfAnInheritedMenuStayAfterTheNewItems) {
    CQXWS_MenuPainter* ancestor = OpenMenu(1);
    ASSERT_NE(ancestor, nullptr);
    CQXWS_MenuItem* root = ancestor->Model()->RootItem.get();
    // The innermost Add runs first, so "1" becomes m_1 and each later item goes in after the one
    // before it.
    CQXWS_MenuItem* third = Add(ancestor, root, "3", 0, Add(ancestor, root, "2", 0, Add(ancestor, root, "1")));
    SetShift(third, TRUE);
    EXPECT_EQ(Order(root), "m_1 m_2 m_3") << "a menu that is not inherited moves nothing";
    AnswerSaveAs("m_anc");
    ASSERT_TRUE(ancestor->SaveAs());
    Close(ancestor);

    CQXWS_MenuPainter* descendant = OpenMenu(6, "m_anc");
    ASSERT_NE(descendant, nullptr);
    // The earlier root belonged to the closed ancestor, so it must be fetched again.
    root = descendant->Model()->RootItem.get();
    // Goes in behind m_2 and is named m_4, because the inherited items already use 1 to 3.
    Add(descendant, root, "new", 0, root->FirstChild->NextSibling);
    AnswerSaveAs("m_desc");
    ASSERT_TRUE(descendant->SaveAs());
    Close(descendant);

    CQXWS_MenuPainter* painter = OpenMenu(0, "m_desc");
    ASSERT_NE(painter, nullptr);
    root = painter->Model()->RootItem.get();
    EXPECT_EQ(Order(root), "m_1 m_2 m_4 m_3");
    BusListener listener;
    painter->bus->Advise(&listener);
    // Index -1 gives the last sibling, m_3, which then moves back behind m_2 and ahead of m_4.
    SetShift(root->FirstChild->GetSiblingAt(-1), FALSE);
    EXPECT_EQ(Order(root), "m_1 m_2 m_3 m_4");
    EXPECT_EQ(listener.Count(QXWSN_MENUITEMCHANGED), 1);
    // m_1 was never shifted, so this sets the value it already has.
    SetShift(root->FirstChild, FALSE);
    EXPECT_EQ(listener.Count(QXWSN_MENUITEMCHANGED), 1) << "an unchanged value says nothing";
    EXPECT_EQ(listener.Count(QXWSN_MODIFIED), 0);
    // The listener is a local, so it leaves the bus before it goes out of scope.
    painter->bus->Unadvise(&listener);
}

}  // namespace
