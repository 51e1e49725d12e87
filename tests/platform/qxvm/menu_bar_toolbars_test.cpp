/*
 * Builds toolbars and buttons in a menu bar state, arranges them, and checks the linked records,
 * the rectangles and the drawing that result. Toolbars hang in a list from the state and buttons
 * in a list from their toolbar; pictures are held apart, by the window context, with a reference
 * count. Painting reads what the earlier steps left, so a toolbar has to be arranged and given its
 * window and ordinal before it is painted. The drawing goes to a memory canvas whose recorded
 * operations are compared with the expected rectangles.
 */
#include "platform/qxvm/qxvm.h"

#include "tests/support/memory_canvas.h"
#include "tests/support/picture_fixtures.h"
#include "tests/support/temporary_directory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A toolbar state on a heap of its own, and a window context for pictures.
class MenuBarToolbars : public ::testing::Test {
protected:
    void SetUp() override {
        heap = QXVM_HeapCreate();
        state = QXVM_MenuBarCreate(nullptr, heap);
        ASSERT_NE(state, nullptr);
    }
    // The state is destroyed before the heap so that the heap can still be asked for its block
    // count; a test may therefore leave toolbars and buttons behind, but must release its pictures
    // itself.
    void TearDown() override {
        QXVM_MenuBarDestroy(state);
        EXPECT_EQ(qxvm::HeapBlockCount(heap), 0u);  // the state's record went with it
        QXVM_HeapDestroy(heap);
    }

    // Walks the state's list by id and answers null for an id that is not listed, which is how a
    // test sees that a toolbar is gone. Callers that use the result directly must pass a live id.
    QXVM_MenuBarToolbar* Toolbar(WORD id) const {
        for (QXVM_MenuBarToolbar* toolbar = state->Toolbars; toolbar != nullptr; toolbar = toolbar->Next)
            if (toolbar->Id == id) return toolbar;
        return nullptr;
    }
    // Returns the new toolbar's id, which is 0 when none was made. The picture size of 16 is the
    // number that the arranging and painting tests base their geometry on.
    WORD MakeToolbar(WORD slot = 0) {
        QXVM_MenuBarDescription description{};
        description.Kind = 1000;
        description.BarSlot = slot;
        description.PictureSize = 16;
        return QXVM_MenuBarOp170(state, &description);
    }
    // Gives the ids in list order, which is the order of insertion positions and not of the Order
    // field. The toolbar must exist.
    std::vector<SHORT> ButtonIds(WORD toolbarId) const {
        std::vector<SHORT> ids;
        for (QXVM_MenuBarButton* button = Toolbar(toolbarId)->Buttons; button != nullptr; button = button->Next)
            ids.push_back(button->Id);
        return ids;
    }
    // Position 0xFFFF appends to the list. The record arrives zeroed and so hidden, which is why
    // Visible has to be set here for the button to get a place.
    QXVM_MenuBarButton* AddButton(WORD toolbarId, SHORT id, WORD order = 1, WORD space = 0, BOOL visible = TRUE) {
        QXVM_MenuBarButton* button = QXVM_MenuBarOp190(state, toolbarId, 0xFFFF, 0, 0);
        button->Id = id;
        button->Order = order;
        button->Space = space;
        button->Visible = visible;
        return button;
    }

    QXVM_HEAP heap = nullptr;
    QXVM_MenuBarState* state = nullptr;
};

TEST_F(MenuBarToolbars, ToolbarsGetDistinctIdsAndButtonsArriveZeroed) {
    WORD first = MakeToolbar(0), second = MakeToolbar(3);
    ASSERT_NE(first, 0);
    ASSERT_NE(second, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(Toolbar(second)->Description.BarSlot, 3);
    EXPECT_EQ(Toolbar(second)->Description.Kind, 1000);

    // Made without AddButton so that the zeroed fields can be seen before anything is written to
    // them.
    QXVM_MenuBarButton* button = QXVM_MenuBarOp190(state, first, 0xFFFF, 0, 0);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Id, 0);
    EXPECT_EQ(button->Flags, 0);
    EXPECT_EQ(button->Picture, nullptr);
    EXPECT_EQ(button->Visible, FALSE);
    button->Id = 7;
    AddButton(first, 8);
    QXVM_MenuBarOp190(state, first, 0, 0, 0)->Id = 6;  // position 0: before the first
    EXPECT_EQ(ButtonIds(first), (std::vector<SHORT>{6, 7, 8}));
    EXPECT_TRUE(ButtonIds(second).empty());

    EXPECT_EQ(QXVM_MenuBarOp190(state, 999, 0xFFFF, 0, 0), nullptr);  // unknown toolbar
    EXPECT_EQ(QXVM_MenuBarOp190(state, 0, 0xFFFF, 0, 0), nullptr);
    EXPECT_EQ(QXVM_MenuBarOp170(state, nullptr), 0);
}

TEST_F(MenuBarToolbars, RemovingRecordsFreesThemAndKeepsTheRest) {
    WORD id = MakeToolbar();
    QXVM_MenuBarButton* first = AddButton(id, 1);
    AddButton(id, 2);
    AddButton(id, 3);
    // Counted after all three buttons exist, so that removing one must lower the number by exactly
    // one.
    const size_t blocks = qxvm::HeapBlockCount(state->Heap);
    QXVM_MenuBarRemoveButton(state, Toolbar(id), first);
    EXPECT_EQ(ButtonIds(id), (std::vector<SHORT>{2, 3}));
    EXPECT_EQ(qxvm::HeapBlockCount(state->Heap), blocks - 1);

    WORD other = MakeToolbar();
    QXVM_MenuBarRemoveToolbar(state, Toolbar(id));  // with its two buttons
    EXPECT_EQ(Toolbar(id), nullptr);
    ASSERT_NE(Toolbar(other), nullptr);
    // The one block left belongs to the surviving empty toolbar; the removed toolbar's record and
    // its two buttons were released in one call.
    EXPECT_EQ(qxvm::HeapBlockCount(state->Heap), 1u);
    EXPECT_NE(MakeToolbar(), other);  // a live toolbar's id is never given twice
}

TEST_F(MenuBarToolbars, ArrangingPlacesVisibleButtonsByOrderWithTheirSpace) {
    WORD id = MakeToolbar();
    // The list order is late, early, hidden, spaced, while the Order values are 3, 1, 0, 1. The
    // places must run early, spaced, late: sorted by Order, with equal values kept in list order.
    QXVM_MenuBarButton* late = AddButton(id, 1, 3);
    QXVM_MenuBarButton* early = AddButton(id, 2, 1);
    QXVM_MenuBarButton* hidden = AddButton(id, 3, 0, 0, FALSE);
    QXVM_MenuBarButton* spaced = AddButton(id, 4, 1, 10);  // same order as early: after it
    QXVM_MenuBarOp461(state, Toolbar(id), 0);

    const LONG side = early->Place.right - early->Place.left;
    EXPECT_GT(side, 16);  // a picture of 16 and room around it
    // Space is a gap in front of the button that carries it: spaced starts 10 past early's right
    // edge, while late has a space of 0 and touches its neighbour.
    EXPECT_EQ(spaced->Place.left, early->Place.right + 10);
    EXPECT_EQ(late->Place.left, spaced->Place.right);
    // Its order of 0 would put it first, so an empty rectangle here, with the others unmoved,
    // shows that a hidden button takes no room.
    EXPECT_TRUE(IsRectEmpty(&hidden->Place));
    EXPECT_EQ(early->Place.top, late->Place.top);
    const RECT& extent = Toolbar(id)->Extent;
    EXPECT_GT(extent.right, late->Place.right);
    EXPECT_EQ(extent.bottom - extent.top, state->ToolbarHeight);
    EXPECT_GE(state->ToolbarHeight, early->Place.bottom);
}

TEST_F(MenuBarToolbars, PicturesAreSharedByNameAndFreedWithTheirLastHolder) {
    qxtest::TemporaryDirectory folder;
    const std::string path = (folder / "open.png").string();
    qxtest::WriteFile(folder / "open.png", qxtest::PngBytes(16, 16));
    qxtest::WriteFile(folder / "broken.png", "not a picture");
    WindowContextRecord context{};

    EXPECT_EQ(QXVM_MenuBarFindItem(&context, nullptr, path.c_str()), nullptr);  // not loaded yet
    // Loading gives the first reference. The find below takes a second and the repeated add a
    // third, although both answer the same record, so every successful find or add needs a free of
    // its own.
    QXVM_MenuBarPicture* loaded = QXVM_MenuBarAddItem(&context, nullptr, path.c_str(), 1);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Width, 16);
    EXPECT_NE(loaded->Bitmap, nullptr);
    EXPECT_EQ(QXVM_MenuBarFindItem(&context, nullptr, path.c_str()), loaded);
    EXPECT_EQ(QXVM_MenuBarAddItem(&context, nullptr, path.c_str(), 1), loaded);
    EXPECT_EQ(loaded->References, 3);

    for (const char* name : {"missing.png", "broken.png", ""}) {
        SCOPED_TRACE(name);
        // The empty name is passed as it stands, because joined to the folder it would name the
        // folder itself.
        const std::string unloadable = *name != '\0' ? (folder / name).string() : std::string();
        EXPECT_EQ(QXVM_MenuBarAddItem(&context, nullptr, unloadable.c_str(), 1), nullptr);
    }
    EXPECT_EQ(context.MenuBarPictures, loaded);
    EXPECT_EQ(loaded->Next, nullptr);  // nothing listed for the names that did not load

    // Two of the three references go and the picture stays listed; the third free takes it off the
    // context's list, and a later find no longer sees it.
    QXVM_MenuBarFreeItem(&context, loaded);
    QXVM_MenuBarFreeItem(&context, loaded);
    EXPECT_EQ(context.MenuBarPictures, loaded);
    QXVM_MenuBarFreeItem(&context, loaded);
    EXPECT_EQ(context.MenuBarPictures, nullptr);
    EXPECT_EQ(QXVM_MenuBarFindItem(&context, nullptr, path.c_str()), nullptr);
}

TEST_F(MenuBarToolbars, RelativePictureNamesStartAtTheCurrentClassesLibrary) {
    qxtest::TemporaryDirectory folder;
    qxtest::WriteFile(folder / "save.bmp", qxtest::BmpBytes(16, 16));
    ClassTableRecord* table = QXVM_CreateClassTable();
    // No library file is written. Its path alone is enough, since the picture's relative name is
    // looked up in the folder of the current class's library.
    qxvm::ClassBuilder app(table, (folder / "app.qxl").c_str(), "a_app", QXVM_CLASS_APPLICATION);
    table->CurrentClass = app.Main();
    WindowContextRecord context{table, heap, nullptr};
    QXVM_MenuBarPicture* picture = QXVM_MenuBarAddItem(&context, nullptr, "save.bmp", 1);
    EXPECT_NE(picture, nullptr);
    // The picture is released while the context and its class table are still alive.
    QXVM_MenuBarFreeItem(&context, picture);
    QXVM_DestroyClassTable(table);
}

// What painting drew: the edges and picture copies after the mark.
struct Drawn {
    std::vector<RECT> raised, sunken, etched, pictures;
};
// Sorts the recorded operations by what they mean for a button. Edge styles other than the three
// named ones are dropped, as are operations that are neither edges nor copies, so the lists say
// nothing about backgrounds or text.
Drawn DrawnSince(const qxtest::MemoryCanvas& canvas, size_t mark) {
    Drawn drawn;
    for (const qxwin::DrawOp* op : canvas.list().Since(mark)) {
        if (op->kind == qxwin::DrawKind::Blt) drawn.pictures.push_back(op->rect);
        if (op->kind != qxwin::DrawKind::Edge) continue;
        if (op->Edge() == EDGE_ETCHED) drawn.etched.push_back(op->rect);
        else if (op->Edge() == BDR_SUNKENOUTER) drawn.sunken.push_back(op->rect);
        else if (op->Edge() == BDR_RAISEDINNER) drawn.raised.push_back(op->rect);
    }
    return drawn;
}
// All four sides must match; a rectangle that merely encloses or overlaps the wanted one does not
// count.
bool Holds(const std::vector<RECT>& rects, const RECT& wanted) {
    for (const RECT& rect : rects)
        if (EqualRect(&rect, &wanted)) return true;
    return false;
}

TEST_F(MenuBarToolbars, PaintingDrawsTheCurrentStatesToolbarsOfTheWindowInTheirRows) {
    qxtest::TemporaryDirectory folder;
    qxtest::WriteFile(folder / "p.png", qxtest::PngBytes(16, 16));
    WindowContextRecord context{};
    QXVM_MenuBarPicture* picture = QXVM_MenuBarAddItem(&context, nullptr, (folder / "p.png").c_str(), 1);
    HWND window = reinterpret_cast<HWND>(0x1234);  // only compared

    WORD first = MakeToolbar(), second = MakeToolbar(), untold = MakeToolbar();
    struct Case {
        const char* what;
        WORD flags;
        bool raised, sunken, etched, picture;
    };
    // Each row names the only traces its flag may leave. A grayed button shows an etched box in
    // place of its picture copy, so its last column is false.
    const Case cases[] = {
        {"plain", 0, false, false, false, true},
        {"highlighted", QXVM_MENUBAR_BUTTON_HIGHLIGHTED, true, false, false, true},
        {"pushed", QXVM_MENUBAR_BUTTON_PUSHED, false, true, false, true},
        {"grayed", QXVM_MENUBAR_BUTTON_GRAYED, false, false, true, false},
    };
    std::vector<QXVM_MenuBarButton*> buttons;
    for (const Case& c : cases) {
        // Ids and orders rise with the index, which keeps buttons[i] paired with cases[i] in the
        // checks at the end.
        QXVM_MenuBarButton* button = AddButton(second, SHORT(buttons.size() + 1), WORD(buttons.size() + 1));
        button->Flags = c.flags;
        button->Picture = picture;
        buttons.push_back(button);
    }
    AddButton(untold, 9)->Picture = picture;
    // Arranging fills in Place, Extent and the state's ToolbarHeight, and the expected rectangles
    // below are computed from them. The untold toolbar is arranged too, so only its lack of a
    // window keeps it from being drawn.
    for (WORD id : {first, second, untold}) QXVM_MenuBarOp461(state, Toolbar(id), 0);
    Toolbar(first)->Window = Toolbar(second)->Window = window;
    Toolbar(first)->Ordinal = 1;
    Toolbar(second)->Ordinal = 2;

    qxtest::MemoryCanvas canvas(400, 200);
    const int top = 20;
    size_t mark = canvas.list().Mark();
    QXVM_MenuBarPaint(&context, window, canvas.dc(), top);  // the slot names no state: nothing
    EXPECT_TRUE(canvas.list().Since(mark).empty());

    context.MenuBars = state;
    mark = canvas.list().Mark();
    QXVM_MenuBarPaint(&context, window, canvas.dc(), top);
    Drawn drawn = DrawnSince(canvas, mark);
    // Places are relative to their own toolbar, so a row offset is added. With ordinals 1 and 2
    // the first toolbar starts at top, 20, and the second one toolbar height below it.
    const LONG row = top + state->ToolbarHeight;  // the second toolbar's row
    RECT secondBar = Toolbar(second)->Extent;
    OffsetRect(&secondBar, 0, row);
    EXPECT_TRUE(Holds(drawn.raised, secondBar));
    EXPECT_EQ(drawn.pictures.size(), 3u);  // the untold toolbar's button is not drawn, nor the grayed
    for (size_t i = 0; i < buttons.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        RECT place = buttons[i]->Place;
        OffsetRect(&place, 0, row);
        EXPECT_EQ(Holds(drawn.raised, place), c.raised);
        EXPECT_EQ(Holds(drawn.sunken, place), c.sunken);
        // The picture sits 3 inside the button's place and is 16 wide: a place starting at 10
        // gives a box from 13 to 29. A pushed button moves it by one each way, to 14 to 30.
        RECT box{place.left + 3, place.top + 3, place.left + 19, place.top + 19};
        if (c.sunken) OffsetRect(&box, 1, 1);
        EXPECT_EQ(Holds(drawn.etched, box), c.etched);
        EXPECT_EQ(Holds(drawn.pictures, box), c.picture);
    }
    // The buttons only borrowed the pointer: the single add above took one reference, so one free
    // is enough.
    QXVM_MenuBarFreeItem(&context, picture);
}

}  // namespace
