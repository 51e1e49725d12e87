#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "framework/painter/bus_messages.h"
#include "framework/painter/command_ids.h"
#include "painters/menu/bar_menu_layout_view.h"
#include "platform/qxdev/drag_drop_testing.h"
#include "platform/win32/synthetic_input.h"
#include "tests/painters/menu/menu_painter_fixture.h"

namespace {

constexpr COLORREF kMenuGrey = RGB(192, 192, 192);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kShadow = RGB(128, 128, 128);

// A new menu in a menu painter, with its WYSIWYG view.
class BarMenuViewTest : public qxtest::MenuPainterTest {
protected:
    BarMenuViewTest() {
        painter_ = OpenMenu(1);
        if (painter_ == nullptr) return;
        root_ = painter_->Model()->RootItem.get();
        view_ = static_cast<CQXWS_BarMenuLayoutView*>(CQX_Wnd::FromWindow(FindView(painter_->Frame())));
    }
    ~BarMenuViewTest() override { qxdev::SetDragDropResponder(nullptr); }

    static HWND FindView(HWND parent) {
        for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
            char name[64] = "";
            GetClassNameA(child, name, sizeof name);
            if (std::string(name) == kBarMenuViewClassName) return child;
            if (HWND found = FindView(child)) return found;
        }
        return nullptr;
    }
    int ChildCount(CQXWS_MenuItem* item) {
        int count = 0;
        for (CQXWS_MenuItem* child = item->FirstChild; child != nullptr; child = child->NextSibling) ++count;
        return count;
    }
    LONG TextWidth(const char* text) {
        HDC dc = GetDC(view_->window);
        HGDIOBJ old = SelectObject(dc, view_->menuFont);
        SIZE size{};
        GetTextExtentPoint32A(dc, text, static_cast<int>(strlen(text)), &size);
        SelectObject(dc, old);
        ReleaseDC(view_->window, dc);
        return size.cx;
    }
    POINT CentreOf(CQXWS_MenuItem* item) {
        const RECT& cell = view_->LayoutOf(item)->cell;
        return POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    }
    void TypeInEditor(const char* text) { SetWindowTextA(view_->Editor()->window, text); }
    void EditorKey(UINT key) {
        SendMessageA(view_->Editor()->window, WM_KEYDOWN, key, 0);
        qxwin::Pump();
    }

    CQXWS_MenuPainter* painter_ = nullptr;
    CQXWS_MenuItem* root_ = nullptr;
    CQXWS_BarMenuLayoutView* view_ = nullptr;
};

TEST_F(BarMenuViewTest, ADropDownIsItsWidestLabelPlusItsWidestShortcutPlus28) {
    ASSERT_NE(view_, nullptr);
    CQXWS_MenuItem* file = Add(painter_, root_, "&File");
    CQXWS_MenuItem* open = Add(painter_, file, "&Open\tCtrl+O");
    CQXWS_MenuItem* saveAs = Add(painter_, file, "Save &As...", 0, open);
    CQXWS_MenuItem* exit = Add(painter_, file, "E&xit\tAlt+F4", 0, saveAs);
    qxwin::Pump();
    view_->ShowDropDown(file, TRUE);
    LONG width = TextWidth("Save &As...") + TextWidth("Ctrl+O") + 28;
    for (CQXWS_MenuItem* item : {open, saveAs, exit}) {
        SCOPED_TRACE(Text(item));
        const QXWS_BarMenuLayout* layout = view_->LayoutOf(item);
        EXPECT_EQ(layout->cell.right - layout->cell.left, width);
        EXPECT_EQ(layout->cell.left, view_->LayoutOf(file)->cell.left + 2);  // under its bar cell
    }
    const QXWS_BarMenuLayout* bar = view_->LayoutOf(file);
    EXPECT_EQ(bar->cell.right - bar->cell.left, TextWidth("&File") + 6);
}

// Tab stores the text and opens the editor on a new item after it; Escape on that new item
// undoes its insertion, but not once another change was recorded after the insertion.
TEST_F(BarMenuViewTest, TabOpensTheNextEditorAndEscapeDropsOnlyAnInsertionStillOnTop) {
    ASSERT_NE(view_, nullptr);
    SetFocus(view_->window);
    ASSERT_TRUE(view_->ExecViewCommand(QXWS_CMD_INSERT_SUBMENU_ITEM));
    CQXWS_MenuItem* first = view_->Editor()->item;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Parent, root_);
    TypeInEditor("&File");
    EditorKey(VK_TAB);
    EXPECT_EQ(Text(first), "&File");
    CQXWS_MenuItem* second = view_->Editor()->item;
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->PrevSibling, first);

    EditorKey(VK_ESCAPE);
    EXPECT_EQ(view_->Editor()->item, nullptr);
    EXPECT_EQ(ChildCount(root_), 1);
    EXPECT_EQ(Text(first), "&File");

    ASSERT_TRUE(view_->ExecViewCommand(QXWS_CMD_INSERT_MENU_ITEM_AFTER));
    CQXWS_MenuItem* third = view_->Editor()->item;
    ASSERT_NE(third, nullptr);
    first->SetTextProperty(QXWS_Atom(QXWS_PropertyAtom::Text), "&Edit");  // a step above the insertion
    EditorKey(VK_ESCAPE);
    EXPECT_EQ(view_->Editor()->item, nullptr);
    EXPECT_EQ(ChildCount(root_), 2);
    EXPECT_EQ(Text(first), "&Edit");
}

// Enter keeps the shortcut text behind the edited label; losing the focus stores as Enter does,
// and so does the painter committing its edits (before a save or a close).
TEST_F(BarMenuViewTest, StoringAnEditKeepsTheShortcutText) {
    ASSERT_NE(view_, nullptr);
    CQXWS_MenuItem* file = Add(painter_, root_, "&File");
    CQXWS_MenuItem* open = Add(painter_, file, "&Open\tCtrl+O");
    qxwin::Pump();
    enum class End { Enter, FocusLost, Commit };
    struct Case {
        const char* typed;
        End end;
        const char* stored;
    };
    const Case cases[] = {{"&Open File", End::Enter, "&Open File\tCtrl+O"},
                          {"Op&en", End::FocusLost, "Op&en\tCtrl+O"},
                          {"&Open...", End::Commit, "&Open...\tCtrl+O"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        view_->SetCurrentItem(open, FALSE);
        view_->BeginEditText();
        ASSERT_EQ(view_->Editor()->item, open);
        TypeInEditor(c.typed);
        if (c.end == End::Enter) EditorKey(VK_RETURN);
        if (c.end == End::FocusLost) SetFocus(view_->window);
        if (c.end == End::Commit) painter_->Broadcast(nullptr, QXWSN_COMMITEDITS, 0);
        EXPECT_EQ(view_->Editor()->item, nullptr);
        EXPECT_EQ(Text(open), c.stored);
    }
}

// The mouse must move more than 6 pixels from where the button went down before a drag starts.
TEST_F(BarMenuViewTest, SixPixelsStartNoDrag) {
    ASSERT_NE(view_, nullptr);
    CQXWS_MenuItem* file = Add(painter_, root_, "&File");
    Add(painter_, root_, "&Edit", 0, file);
    qxwin::Pump();
    int drags = 0;
    qxdev::SetDragDropResponder([&drags](DWORD kind, LPVOID, DWORD, qxdev::DropPlan&) {
        EXPECT_EQ(kind, QXWS_DRAG_MENU_ITEM);
        ++drags;
        return false;
    });
    struct Case {
        int dx;
        int dy;
        int drags;
    };
    const Case cases[] = {{6, 0, 0}, {0, -6, 0}, {-6, 6, 0}, {7, 0, 1}, {0, 7, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        drags = 0;
        SetFocus(view_->window);  // a click without a drag may have opened the editor over the item
        qxwin::AdvanceClock(GetDoubleClickTime() + 1);  // each press a first click
        POINT centre = CentreOf(file);
        qxwin::MouseDown(qxwin::MouseButton::Left, qxwin::ScreenPoint(view_->window, centre.x, centre.y));
        qxwin::MouseMove(qxwin::ScreenPoint(view_->window, centre.x + c.dx, centre.y + c.dy));
        qxwin::MouseUp(qxwin::MouseButton::Left, qxwin::ScreenPoint(view_->window, centre.x + c.dx, centre.y + c.dy));
        qxwin::Pump();
        EXPECT_EQ(drags, c.drags);
        EXPECT_EQ(GetCapture(), nullptr);
    }
}

// An empty menu shows an empty bar; a right click anywhere offers the item popup with only the
// commands that make sense for the menu itself, and the one picked is carried out.
TEST_F(BarMenuViewTest, ARightClickOnAnEmptyMenuOffersOnlyTheRootsCommands) {
    ASSERT_NE(view_, nullptr);
    qxwin::ClearShownModals();
    responder.PickMenuCommand(QXWS_CMD_INSERT_SUBMENU_ITEM);
    qxwin::Click(qxwin::MouseButton::Right, qxwin::ScreenPoint(view_->window, 150, 120));
    qxwin::Pump();
    ASSERT_FALSE(qxwin::ShownModals().empty());
    const qxwin::ModalRecord& popup = qxwin::ShownModals().back();
    ASSERT_EQ(popup.kind, qxwin::ModalKind::PopupMenu);
    EXPECT_EQ(popup.menuItems.size(), 11u);  // menu 6217
    const UINT offered[] = {QXWS_CMD_SCRIPT_OF_CONTROL, QXWS_CMD_INSERT_SUBMENU_ITEM, QXWS_CMD_PROPERTIES};
    for (const qxwin::ModalMenuItem& item : popup.menuItems) {
        SCOPED_TRACE(item.text);
        bool enabled = !(item.state & (MF_GRAYED | MF_DISABLED));
        bool expected = std::find(std::begin(offered), std::end(offered), item.command) != std::end(offered);
        if (!expected) {
            EXPECT_FALSE(enabled);
        }
    }
    EXPECT_EQ(ChildCount(root_), 1);  // Insert Submenu Item made the first bar item
    EXPECT_NE(view_->Editor()->item, nullptr);
}

// Dragging an item and dropping it: the right fifth of a cell makes it the first child, the
// first half of a first item puts it before, the first half of another item after its previous
// sibling, elsewhere after the item; onto its own subtree nothing moves.
TEST_F(BarMenuViewTest, ADroppedItemGoesWhereThePartOfTheCellSays) {
    ASSERT_NE(view_, nullptr);
    CQXWS_MenuItem* file = Add(painter_, root_, "&File");
    CQXWS_MenuItem* open = Add(painter_, file, "&Open");
    Add(painter_, file, "&Save", 0, open);
    CQXWS_MenuItem* edit = Add(painter_, root_, "&Edit", 0, file);
    Add(painter_, edit, "&Undo");
    qxwin::Pump();
    auto labels = [this](auto&& self, CQXWS_MenuItem* item) -> std::string {
        std::string text;
        for (CQXWS_MenuItem* child = item->FirstChild; child != nullptr; child = child->NextSibling) {
            text += Text(child);
            if (child->FirstChild != nullptr) text.append("(").append(self(self, child)).append(")");
            text += " ";
        }
        return text;
    };
    // Where in the target's cell the drop lands, in fifths of its width and halves of its height.
    enum class Part { FirstHalf, SecondHalf, RightFifth };
    struct Case {
        const char* dragged;
        const char* target;
        Part part;
        const char* menu;
    };
    const Case cases[] = {
        {"&Save", "&Open", Part::FirstHalf, "&File(&Save &Open ) &Edit(&Undo ) "},
        {"&Save", "&Open", Part::SecondHalf, "&File(&Open &Save ) &Edit(&Undo ) "},
        {"&Open", "&Edit", Part::RightFifth, "&File(&Save ) &Edit(&Open &Undo ) "},
        {"&File", "&Save", Part::SecondHalf, "&File(&Save ) &Edit(&Open &Undo ) "},  // its own subtree
    };
    auto find = [this](const char* text) {
        for (CQXWS_MenuItem* bar = root_->FirstChild; bar != nullptr; bar = bar->NextSibling) {
            if (Text(bar) == text) return bar;
            for (CQXWS_MenuItem* child = bar->FirstChild; child != nullptr; child = child->NextSibling)
                if (Text(child) == text) return child;
        }
        return static_cast<CQXWS_MenuItem*>(nullptr);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dragged) + " onto " + c.target);
        CQXWS_MenuItem* dragged = find(c.dragged);
        CQXWS_MenuItem* target = find(c.target);
        ASSERT_NE(dragged, nullptr);
        ASSERT_NE(target, nullptr);
        for (CQXWS_MenuItem* shown : {dragged, target})  // one drop-down open: the cases need at most one
            if (shown->Parent != root_) view_->ShowDropDown(shown->Parent, TRUE);
        const RECT cell = view_->LayoutOf(target)->cell;
        LONG x = c.part == Part::RightFifth ? cell.right - 1 : cell.left + 2;
        LONG y = c.part == Part::FirstHalf ? cell.top + 1 : cell.bottom - 2;
        POINT dropAt = qxwin::ScreenPoint(view_->window, x, y);
        qxdev::SetDragDropResponder([&](DWORD, LPVOID, DWORD, qxdev::DropPlan& plan) {
            plan.target = view_->window;
            plan.point = dropAt;
            return true;
        });
        qxwin::AdvanceClock(GetDoubleClickTime() + 1);
        SetFocus(view_->window);
        POINT from = CentreOf(dragged);
        qxwin::MouseDown(qxwin::MouseButton::Left, qxwin::ScreenPoint(view_->window, from.x, from.y));
        qxwin::MouseMove(qxwin::ScreenPoint(view_->window, from.x + 10, from.y + 10));
        qxwin::MouseUp(qxwin::MouseButton::Left, qxwin::ScreenPoint(view_->window, from.x + 10, from.y + 10));
        qxwin::Pump();
        EXPECT_EQ(labels(labels, root_), c.menu);
    }
}

// A drop-down with a plain item, a separator, a disabled, a checked and a hidden item, drawn as
// the person sees them.
TEST_F(BarMenuViewTest, TheDrawingShowsSeparatorDisabledCheckedAndHiddenItems) {
    ASSERT_NE(view_, nullptr);
    CQXWS_MenuItem* file = Add(painter_, root_, "&File");
    CQXWS_MenuItem* plain = Add(painter_, file, "&New");
    CQXWS_MenuItem* separator = Add(painter_, file, "-", 0, plain);
    CQXWS_MenuItem* disabled = Add(painter_, file, "&Print", 0, separator);
    CQXWS_MenuItem* checked = Add(painter_, file, "&Ruler", 0, disabled);
    CQXWS_MenuItem* hidden = Add(painter_, file, "&Debug", 0, checked);
    disabled->SetBoolProperty(QXWS_Atom(QXWS_PropertyAtom::Enabled), FALSE);
    checked->SetBoolProperty(QXWS_Atom(QXWS_PropertyAtom::Checked), TRUE);
    hidden->SetBoolProperty(QXWS_Atom(QXWS_PropertyAtom::Visible), FALSE);
    view_->SetCurrentItem(file, FALSE);
    view_->ShowDropDown(file, TRUE);
    qxwin::Pump();
    UpdateWindow(view_->window);
    qxwin::Image picture = qxwin::RenderWindow(view_->window);
    if (const char* folder = getenv("QX_SNAPSHOT_DIR"))
        qxwin::SnapshotWindow(view_->window, (std::string(folder) + "/bar_menu_view.png").c_str());

    auto colours = [&](const RECT& area) {
        std::set<COLORREF> found;
        for (LONG y = area.top; y < area.bottom; ++y)
            for (LONG x = area.left; x < area.right; ++x) found.insert(picture.At(x, y));
        return found;
    };
    auto markArea = [&](CQXWS_MenuItem* item) {
        const RECT& cell = view_->LayoutOf(item)->cell;
        LONG top = cell.top + (cell.bottom - cell.top - 14) / 2;
        return RECT{cell.left, top, cell.left + 14, top + 14};
    };

    // The plain item: black text on the menu colour, no mark.
    EXPECT_TRUE(colours(view_->LayoutOf(plain)->label).count(kBlack));
    EXPECT_EQ(colours(markArea(plain)), std::set<COLORREF>{kMenuGrey});
    // The separator: an etched line across the middle of its cell, no text.
    const RECT& line = view_->LayoutOf(separator)->cell;
    LONG lineY = line.top + (line.bottom - line.top - 2) / 2;
    EXPECT_EQ(picture.At((line.left + line.right) / 2, lineY), kShadow);
    EXPECT_EQ(picture.At((line.left + line.right) / 2, lineY + 1), kWhite);
    EXPECT_FALSE(colours(view_->LayoutOf(separator)->label).count(kBlack));
    // The disabled item: embossed in white and shadow grey, never black.
    std::set<COLORREF> disabledInk = colours(view_->LayoutOf(disabled)->label);
    EXPECT_TRUE(disabledInk.count(kWhite));
    EXPECT_TRUE(disabledInk.count(kShadow));
    EXPECT_FALSE(disabledInk.count(kBlack));
    // The checked item: the check mark in the text colour at the cell's left.
    EXPECT_TRUE(colours(markArea(checked)).count(kBlack));
    // The hidden item: every other pixel whitened, a checkerboard.
    const RECT& cover = view_->LayoutOf(hidden)->cell;
    for (LONG y = cover.top + 1; y < cover.top + 4; ++y)
        for (LONG x = cover.right - 6; x < cover.right - 2; ++x) {
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            EXPECT_EQ(picture.At(x, y), (x + y) % 2 == 0 ? kWhite : kMenuGrey);
        }
}

}  // namespace
