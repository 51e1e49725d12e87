/*
 * Drives the toolbar preview of a menu's bar view and reads back the toolbars and buttons it
 * keeps. A test adds items to a real menu, attaches the preview to the root, then changes, adds or
 * deletes items; the preview follows through the painter's item messages. An item and its button
 * are tied by the item's BarItemId, which is positive while it has a button and goes to -1 when it
 * loses it. Closing the painter must give back the pictures the buttons took.
 */
#include "painters/menu/bar_menu_toolbars.h"

#include "painters/menu/bar_menu_layout_view.h"

#include "tests/painters/menu/menu_painter_fixture.h"
#include "tests/support/memory_canvas.h"
#include "tests/support/picture_fixtures.h"

#include <map>
#include <vector>

namespace {

using qxtest::MenuPainterTest;

// A new menu, the preview of its WYSIWYG view (which hands it the item messages of the
// painter's bus) and two pictures beside the library.
class BarMenuToolbars : public MenuPainterTest {
protected:
    void SetUp() override {
        qxtest::WriteFile(directory / "open.png", qxtest::PngBytes(16, 16));
        qxtest::WriteFile(directory / "save.png", qxtest::PngBytes(16, 16, RGB(255, 0, 0)));
        painter = OpenMenu(1);
        ASSERT_NE(painter, nullptr);
        root = painter->Model()->RootItem.get();
        view = FindWindowOfClass(painter->Frame(), kBarMenuViewClassName);
        ASSERT_NE(view, nullptr);
        preview = static_cast<CQXWS_BarMenuLayoutView*>(CQX_Wnd::FromWindow(view))->Toolbars();
        ASSERT_NE(preview, nullptr);
    }
    // Runs even when SetUp stopped at a failed assertion, so the painter may be null. The pictures
    // are checked after the close, because live buttons hold references until then.
    void TearDown() override {
        if (painter != nullptr) Close(painter);
        EXPECT_EQ(Context()->WindowContext->MenuBarPictures, nullptr);  // every picture given back
    }
    // Searches depth first, a child's whole subtree before its next sibling, and returns null when
    // nothing matches.
    static HWND FindWindowOfClass(HWND parent, const char* className) {
        for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
            char name[64] = "";
            GetClassNameA(child, name, sizeof name);
            if (std::string(name) == className) return child;
            if (HWND found = FindWindowOfClass(child, className)) return found;
        }
        return nullptr;
    }

    // An item of the menu bar with a toolbar picture on a bar.
    CQXWS_MenuItem* AddButtonItem(const char* text, const char* picture, LONG bar, CQXWS_MenuItem* parent = nullptr) {
        // Ends on the last child, so that items are appended in call order, on which the expected
        // button ids depend; it stays null for a parent without children.
        CQXWS_MenuItem* after = nullptr;
        CQXWS_MenuItem* under = parent != nullptr ? parent : root;
        for (CQXWS_MenuItem* child = under->FirstChild; child != nullptr; child = child->NextSibling) after = child;
        CQXWS_MenuItem* item = Add(painter, under, text, 0, after);
        if (item == nullptr) return nullptr;
        // The bar index is set before the name, because on an attached preview the new name is
        // what makes the button.
        item->SetLongProperty(QXWS_Atom(QXWS_PropertyAtom::ToolbarItemBarIndex), bar);
        item->SetTextProperty(QXWS_Atom(QXWS_PropertyAtom::ToolbarItemName), picture);
        return item;
    }
    // Pictures by their full names: with no application open, relative names have no folder.
    const char* Open() { return (openPath = (directory / "open.png").string()).c_str(); }
    // The string lives in a member so that the returned pointer outlives the call; calling the
    // same function again replaces it.
    const char* Save() { return (savePath = (directory / "save.png").string()).c_str(); }
    const char* Missing() { return (missingPath = (directory / "missing.png").string()).c_str(); }
    void SetName(CQXWS_MenuItem* item, const char* picture) {
        item->SetTextProperty(QXWS_Atom(QXWS_PropertyAtom::ToolbarItemName), picture);
    }

    // The button of the item and the toolbar it is on; null when it has none.
    QXVM_MenuBarButton* ButtonOf(CQXWS_MenuItem* item, QXVM_MenuBarToolbar** owner = nullptr) const {
        for (QXVM_MenuBarToolbar* toolbar = preview->State()->Toolbars; toolbar != nullptr; toolbar = toolbar->Next) {
            for (QXVM_MenuBarButton* button = toolbar->Buttons; button != nullptr; button = button->Next) {
                // An item without a button has an id of zero or below and must match nothing. The
                // caller's owner is written only on a match, so it should start as null.
                if (item->BarItemId <= 0 || button->Id != item->BarItemId) continue;
                if (owner != nullptr) *owner = toolbar;
                return button;
            }
        }
        return nullptr;
    }
    WORD ToolbarIdOf(CQXWS_MenuItem* item) const {
        QXVM_MenuBarToolbar* toolbar = nullptr;
        return ButtonOf(item, &toolbar) != nullptr ? toolbar->Id : 0;
    }
    int ToolbarCount() const {
        int count = 0;
        for (QXVM_MenuBarToolbar* toolbar = preview->State()->Toolbars; toolbar != nullptr; toolbar = toolbar->Next)
            ++count;
        return count;
    }
    // Tells whether part of the view is waiting to be painted, without clearing that state.
    // Validate the view first, or an older pending area gives the same answer.
    bool Repainted() {
        RECT update{};
        return GetUpdateRect(view, &update, FALSE) != FALSE;
    }

    CQXWS_MenuPainter* painter = nullptr;
    CQXWS_MenuItem* root = nullptr;
    HWND view = nullptr;
    CQXWS_BarMenuToolbars* preview = nullptr;  // the view's
    std::string openPath, savePath, missingPath;
};

TEST_F(BarMenuToolbars, BarIndexesBelowOneShareTheFirstToolbarAndAboveSixteenTheLast) {
    struct Case {
        LONG barIndex;
        int bar;
    };
    // Indexes are clamped to 1 through 16, so -5 becomes 1 and 400 becomes 16. The seven items
    // land on bars 1, 2 and 16, which makes three toolbars.
    const Case cases[] = {{0, 1}, {1, 1}, {-5, 1}, {2, 2}, {16, 16}, {17, 16}, {400, 16}};
    std::map<int, WORD> toolbarOfBar;
    std::vector<CQXWS_MenuItem*> items;
    for (const Case& c : cases) items.push_back(AddButtonItem("Item", Open(), c.barIndex));
    preview->Attach(root, nullptr);
    for (size_t i = 0; i < items.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.barIndex);
        EXPECT_EQ(preview->BarOf(items[i]), c.bar);
        WORD id = ToolbarIdOf(items[i]);
        ASSERT_NE(id, 0);
        EXPECT_EQ(id, preview->ToolbarIdOfBar(c.bar));
        // For a bar already seen, emplace keeps the first toolbar id and returns that entry, so
        // later items are compared with it.
        auto [known, added] = toolbarOfBar.emplace(c.bar, id);
        EXPECT_EQ(id, known->second);  // one toolbar per bar
        (void)added;
    }
    EXPECT_EQ(ToolbarCount(), 3);
    QXVM_MenuBarToolbar* last = nullptr;
    ButtonOf(items.back(), &last);
    EXPECT_EQ(last->Description.BarSlot, 15);
    EXPECT_EQ(last->Description.Kind, 1000);
    EXPECT_EQ(last->Description.PictureSize, 16u);
    EXPECT_EQ(last->Description.Alignment, 2);
}

TEST_F(BarMenuToolbars, ButtonsCarryTheItemsIdsAndAttributes) {
    CQXWS_MenuItem* plain = AddButtonItem("Open", Open(), 1);
    CQXWS_MenuItem* none = AddButtonItem("Nothing", "", 1);
    CQXWS_MenuItem* checked = AddButtonItem("Checked", Save(), 1);
    checked->SetBoolProperty(QXWS_Atom(QXWS_PropertyAtom::Checked), TRUE);
    CQXWS_MenuItem* disabled = AddButtonItem("Disabled", Open(), 1);
    disabled->SetBoolProperty(QXWS_Atom(QXWS_PropertyAtom::Enabled), FALSE);
    disabled->SetLongProperty(QXWS_Atom(QXWS_PropertyAtom::ToolbarItemOrder), 4);
    disabled->SetLongProperty(QXWS_Atom(QXWS_PropertyAtom::ToolbarItemSpace), 8);
    disabled->SetBoolProperty(QXWS_Atom(QXWS_PropertyAtom::ToolbarItemVisible), FALSE);
    CQXWS_MenuItem* cascade = painter->Model()->AddItem(disabled, root, FALSE, QXVM_CLASS_MENUCASCADE);
    SetName(cascade, Missing());
    preview->Attach(root, nullptr);

    struct Case {
        const char* what;
        CQXWS_MenuItem* item;
        SHORT id;
        WORD kind, flags, order, space;
        BOOL visible;
        bool picture;
    };
    // Ids pass over the item with an empty name. The order goes in one higher, so 4 gives 5 and an
    // unset order shows 1, while the space is copied as it is. A picture that fails to load still
    // leaves a button, with a null Picture.
    const Case cases[] = {
        {"plain", plain, 1, 0, 0, 1, 0, TRUE, true},
        {"checked", checked, 2, 0, QXVM_MENUBAR_BUTTON_PUSHED, 1, 0, TRUE, true},
        {"disabled and hidden", disabled, 3, 0, QXVM_MENUBAR_BUTTON_GRAYED, 5, 8, FALSE, true},
        {"a cascade whose picture does not load", cascade, 4, QXVM_MENUBAR_BUTTON_CASCADE, 0, 1, 0, TRUE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QXVM_MenuBarButton* button = ButtonOf(c.item);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(c.item->BarItemId, c.id);  // counted in tree order
        EXPECT_EQ(button->Kind, c.kind);
        EXPECT_EQ(button->Flags, c.flags);
        EXPECT_EQ(button->Order, c.order);
        EXPECT_EQ(button->Space, c.space);
        EXPECT_EQ(button->Visible, c.visible);
        EXPECT_EQ(button->Picture != nullptr, c.picture);
    }
    EXPECT_EQ(none->BarItemId, -1);
    EXPECT_EQ(ButtonOf(plain)->Picture, ButtonOf(disabled)->Picture);  // one picture, shared
    EXPECT_EQ(ButtonOf(plain)->Picture->References, 2);

    checked->SetBoolProperty(QXWS_Atom(QXWS_PropertyAtom::Checked), FALSE);  // refilled in place
    EXPECT_EQ(ButtonOf(checked)->Flags, 0);
    EXPECT_EQ(checked->BarItemId, 2);
}

TEST_F(BarMenuToolbars, DeletingAToolbarsOnlyItemRemovesThatToolbar) {
    CQXWS_MenuItem* alone = AddButtonItem("Alone", Save(), 3);
    CQXWS_MenuItem* first = AddButtonItem("First", Open(), 1);
    CQXWS_MenuItem* second = AddButtonItem("Second", Open(), 1);
    preview->Attach(root, nullptr);
    ASSERT_EQ(ToolbarCount(), 2);
    const WORD shared = preview->ToolbarIdOfBar(1);

    painter->Model()->DeleteItem(alone);
    EXPECT_EQ(ToolbarCount(), 1);
    EXPECT_EQ(preview->ToolbarIdOfBar(3), 0);
    // The item is read after its deletion, so this relies on the model keeping the object alive.
    EXPECT_EQ(alone->BarItemId, -1);

    painter->Model()->DeleteItem(first);  // its toolbar still holds a button
    EXPECT_EQ(ToolbarCount(), 1);
    EXPECT_EQ(ToolbarIdOf(second), shared);

    painter->Model()->DeleteItem(second);
    EXPECT_EQ(ToolbarCount(), 0);
    EXPECT_EQ(preview->ToolbarIdOfBar(1), 0);
}

TEST_F(BarMenuToolbars, ClearingTheNameRepaintsButRemovesNothingUntilTheNextRebuild) {
    CQXWS_MenuItem* open = AddButtonItem("Open", Open(), 1);
    CQXWS_MenuItem* save = AddButtonItem("Save", Save(), 2);
    preview->Attach(root, nullptr);
    // Empties the update region, so that the next check answers for the name change alone.
    ValidateRect(view, nullptr);

    SetName(open, "");
    EXPECT_TRUE(Repainted());
    EXPECT_NE(ButtonOf(open), nullptr);
    EXPECT_EQ(ToolbarCount(), 2);

    // Now the button left from the cleared name goes too, and with it bar 1's only content, so
    // just bar 2's toolbar remains.
    SetName(save, Open());  // a new name rebuilds every button
    EXPECT_EQ(ButtonOf(open), nullptr);
    EXPECT_EQ(open->BarItemId, -1);
    EXPECT_EQ(save->BarItemId, 1);  // the counter restarted
    EXPECT_EQ(ToolbarCount(), 1);
}

TEST_F(BarMenuToolbars, AChangedBarIndexMovesTheButtonAndAnAddedItemRebuilds) {
    CQXWS_MenuItem* open = AddButtonItem("Open", Open(), 1);
    preview->Attach(root, nullptr);
    // The move leaves bar 1 empty, so its toolbar must go as the one for bar 5 appears, and the
    // count stays at 1.
    open->SetLongProperty(QXWS_Atom(QXWS_PropertyAtom::ToolbarItemBarIndex), 5);
    EXPECT_EQ(ToolbarIdOf(open), preview->ToolbarIdOfBar(5));
    EXPECT_EQ(preview->ToolbarIdOfBar(1), 0);
    EXPECT_EQ(ToolbarCount(), 1);

    CQXWS_MenuItem* save = AddButtonItem("Save", Save(), 1);  // its name arrives by a change
    EXPECT_EQ(ToolbarIdOf(save), preview->ToolbarIdOfBar(1));
    EXPECT_EQ(ToolbarCount(), 2);
}

TEST_F(BarMenuToolbars, TheHighlightMovesWithTheCurrentItem) {
    CQXWS_MenuItem* open = AddButtonItem("Open", Open(), 1);
    CQXWS_MenuItem* save = AddButtonItem("Save", Save(), 1);
    CQXWS_MenuItem* plain = AddButtonItem("Plain", "", 1);
    preview->Attach(root, open);
    // Follows the button without a null check, so ask only about items that have one; plain has
    // none.
    auto highlighted = [this](CQXWS_MenuItem* item) {
        return (ButtonOf(item)->Flags & QXVM_MENUBAR_BUTTON_HIGHLIGHTED) != 0;
    };
    EXPECT_TRUE(highlighted(open));
    EXPECT_FALSE(highlighted(save));
    preview->SetCurrentItem(save);
    EXPECT_FALSE(highlighted(open));
    EXPECT_TRUE(highlighted(save));
    // The highlight shares the Flags word with the grayed state, so a refill that wrote only the
    // attributes would lose it.
    save->SetBoolProperty(QXWS_Atom(QXWS_PropertyAtom::Enabled), FALSE);  // attributes refilled
    EXPECT_TRUE(highlighted(save));
    SetName(open, Save());  // a rebuild highlights the current item's new button again
    EXPECT_TRUE(highlighted(save));
    preview->SetCurrentItem(plain);  // no button: none highlighted
    EXPECT_FALSE(highlighted(open));
    EXPECT_FALSE(highlighted(save));
}

TEST_F(BarMenuToolbars, PaintingUsesTheViewsStateAndPutsTheSlotBack) {
    CQXWS_MenuItem* open = AddButtonItem("Open", Open(), 4);
    CQXWS_MenuItem* save = AddButtonItem("Save", Save(), 2);
    preview->Attach(root, nullptr);
    WindowContextRecord* windowContext = Context()->WindowContext;
    // A different state is put in the shared slot to show that painting leaves it there
    // afterwards, whatever it uses in between.
    QXVM_MenuBarState* other = QXVM_MenuBarCreate(nullptr, Context()->Heap);
    windowContext->MenuBars = other;

    const int top = 21;
    preview->SetTop(top);
    qxtest::MemoryCanvas canvas(400, 200);
    // Drawing done before the mark is left out of the count, which expects one picture copy for
    // each of the two buttons.
    size_t mark = canvas.list().Mark();
    preview->Paint(canvas.dc(), top, 300, 50);
    EXPECT_EQ(windowContext->MenuBars, other);
    size_t pictures = 0;
    for (const qxwin::DrawOp* op : canvas.list().Since(mark)) pictures += op->kind == qxwin::DrawKind::Blt;
    EXPECT_EQ(pictures, 2u);

    QXVM_MenuBarToolbar* saveBar = nullptr;
    QXVM_MenuBarToolbar* openBar = nullptr;
    ButtonOf(save, &saveBar);
    ButtonOf(open, &openBar);
    EXPECT_EQ(saveBar->Ordinal, 1);  // rows follow the bar indexes, not the order they were made
    EXPECT_EQ(openBar->Ordinal, 2);
    EXPECT_EQ(openBar->Window, view);
    const LONG height = preview->State()->ToolbarHeight;
    // Bars 2 and 4 take two rows directly under the top, with no room kept for the unused bars 1
    // and 3.
    EXPECT_EQ(preview->ExtentBottom(), top + 2 * height);
    EXPECT_EQ(preview->ExtentRight(), openBar->Extent.right);
    EXPECT_EQ(canvas.pixels().At(299, top + 1), GetSysColor(COLOR_MENU));  // filled across the view

    preview->Clear();
    EXPECT_EQ(ToolbarCount(), 0);
    EXPECT_EQ(open->BarItemId, -1);
    EXPECT_EQ(preview->ExtentBottom(), top);
    // The test created this state and so destroys it, then empties the slot so that no pointer to
    // freed memory is left for the close in TearDown.
    QXVM_MenuBarDestroy(other);
    windowContext->MenuBars = nullptr;
}

TEST_F(BarMenuToolbars, ClosingTheLastViewTakesEveryItemsButtonId) {
    CQXWS_MenuItem* file = AddButtonItem("File", Open(), 1);
    // A nested item, to show that ids are given and taken through the whole tree, not only among
    // the root's children.
    CQXWS_MenuItem* open = AddButtonItem("Open", Open(), 1, file);
    preview->Attach(root, nullptr);
    ASSERT_GT(open->BarItemId, 0);
    // A second preview on the same window and root, owned by the test, so that it can go while the
    // view's own stays.
    CQXWS_BarMenuToolbars* alone = CQXWS_BarMenuToolbars::Create(view, Context());
    alone->Attach(root, nullptr);
    delete alone;
    EXPECT_GT(open->BarItemId, 0);  // a preview going leaves the ids: another bar view may still show them
    DestroyWindow(view);            // the only bar view
    // The preview went with its view, so the pointer must not be used again. The painter is still
    // open and is closed by TearDown.
    preview = nullptr;
    EXPECT_EQ(file->BarItemId, -1);
    EXPECT_EQ(open->BarItemId, -1);
}

}  // namespace
