/*
 * Keeps a layout record for each item of the attached menu and works out from them where the open
 * levels lie, what to redraw and how far the view scrolls. The records are keyed by item pointer,
 * and their collapsed flags define one chain of open levels from the bar downwards, which layout,
 * redrawing and hit testing all follow through OpenChildOf. A level starts from its item's cell,
 * so layout runs from the top down. Rectangles are in content coordinates: the scroll position is
 * subtracted for the window and added to mouse points. Bus messages about added, deleted, changed
 * or moved items lead back to the same layout.
 */
#include "painters/menu/bar_menu_layout_view.h"

#include <algorithm>
#include <string>
#include <vector>

#include "framework/module/com_helpers.h"
#include "framework/module/invalidate_arguments.h"
#include "framework/module/module_startup.h"
#include "framework/module/multibyte_strings.h"
#include "framework/painter/bus_messages.h"
#include "framework/painter/view_creators.h"
#include "framework/types/name_atoms.h"
#include "painters/menu/bar_menu_toolbars.h"
#include "resources/resource_ids.h"

namespace {

// WS_CLIPCHILDREN keeps the view's own painting out of its child windows.
constexpr DWORD kViewStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr LONG kBoldWeight = 700;
constexpr LONG kEmptyBarEditorExtra = 30;  // an empty bar item's editor is this much wider

// The properties whose change moves or redraws an item's cell.
constexpr QXWS_PropertyAtom kLayoutProperties[] = {QXWS_PropertyAtom::Text,    QXWS_PropertyAtom::Visible,
                                                   QXWS_PropertyAtom::Enabled, QXWS_PropertyAtom::Checked,
                                                   QXWS_PropertyAtom::ShiftToRight, QXWS_PropertyAtom::Default};

// Compares the name as text with each listed property. OnMenuItemChanged lays out again only on a
// match; other changes go to the toolbars alone.
bool ChangesLayout(IQXVM_String* name) {
    std::string text = QX_TextOf(name);
    return std::any_of(std::begin(kLayoutProperties), std::end(kLayoutProperties), [&](QXWS_PropertyAtom atom) {
        return QX_StrICmp(text.c_str(), QX_TextOf(QXWS_Atom(atom)).c_str()) == 0;
    });
}

}  // namespace

// A failed read gives the fallback even if the call has already written to value.
BOOL QXWS_MenuItemFlag(CQXWS_MenuItem* item, QXWS_PropertyAtom atom, BOOL fallback) {
    BOOL value = fallback;
    return SUCCEEDED(item->GetBoolProperty(QXWS_Atom(atom), &value)) ? value : fallback;
}

// A label that can't be read looks the same as an empty one; Measure and BeginEditText both cope
// with an empty label.
std::string QXWS_MenuItemLabel(CQXWS_MenuItem* item) {
    CQX_StringPtr label;
    return SUCCEEDED(item->GetTextLabel(label)) ? QX_TextOf(label.Get()) : std::string();
}

// An empty result means no shortcut: Measure then leaves its width at 0 and EndEditText adds no
// TAB.
std::string QXWS_MenuItemShortcut(CQXWS_MenuItem* item) {
    CQX_StringPtr shortcut;
    return SUCCEEDED(item->GetShortcutText(shortcut)) ? QX_TextOf(shortcut.Get()) : std::string();
}

// Only the class and the drawing objects are made here; the window follows in Create. The drag and
// drop service may be missing, so dragDrop is tested before each use.
CQXWS_BarMenuLayoutView::CQXWS_BarMenuLayoutView(IQXWS_ServiceContainer* container, IQXWS_ViewPane* viewPane)
    : CQX_ComExtension<CQXWS_MenuLayoutView, IQXWS_DropTarget>(container, viewPane),
      dragDrop(QueryServiceAs<IQXWS_DragDropService>(container, IID_IQXWS_DragDropService)), editor(this) {
    // CS_DBLCLKS is required: without it Windows sends a second button-down instead of
    // WM_LBUTTONDBLCLK, and OnLeftDoubleClick would not run.
    RegisterWndClass(nullptr, kBarMenuViewClassName, CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS,
                     g_qxwsProcess.workspaceInstance, nullptr, LoadCursorA(nullptr, IDC_ARROW), COLOR_WINDOW, 0, 0);
    QX_StrCpyBounded(familyCode, sizeof familyCode, kBarMenuViewCode);
    Activate();
    MakeDrawingObjects();
}

CQXWS_BarMenuLayoutView::~CQXWS_BarMenuLayoutView() {
    FreeDrawingObjects();
    toolbars.reset();
    layouts.clear();
}

void CQXWS_BarMenuLayoutView::MakeDrawingObjects() {
    cascadeArrow = LoadBitmapA(g_qxwsProcess.workspaceInstance, MAKEINTRESOURCEA(QXWS_BITMAP_CASCADE_ARROW));
    checkMark = LoadBitmapA(g_qxwsProcess.workspaceInstance, MAKEINTRESOURCEA(QXWS_BITMAP_CHECK_MARK));
    static const WORD kCheckerRows[] = {0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555};
    // Rows of a monochrome bitmap are aligned to 16 bits, so each of the eight rows takes a whole
    // WORD although only 8 pixels are used.
    checkerBitmap = CreateBitmap(8, 8, 1, 1, kCheckerRows);
    checkerBrush = CreatePatternBrush(checkerBitmap);
    NONCLIENTMETRICSA metrics{};
    // The size has to be filled in before the call, as SystemParametersInfo uses it to recognise
    // the structure.
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    menuFont = CreateFontIndirectA(&metrics.lfMenuFont);
    // Only the weight changes, so both fonts share face and height, and a default item differs
    // from its neighbours in text width rather than in style of lettering.
    metrics.lfMenuFont.lfWeight = kBoldWeight;
    boldMenuFont = CreateFontIndirectA(&metrics.lfMenuFont);
    menuColour = GetSysColor(COLOR_MENU);
    highlightColour = GetSysColor(COLOR_HIGHLIGHT);
    highlightTextColour = GetSysColor(COLOR_HIGHLIGHTTEXT);
    menuTextColour = GetSysColor(COLOR_MENUTEXT);
    windowColour = GetSysColor(COLOR_WINDOW);
    menuBrush = CreateSolidBrush(menuColour);
    highlightBrush = CreateSolidBrush(highlightColour);
    windowBrush = CreateSolidBrush(windowColour);
}

// Going through the addresses of the handles lets one loop both delete and clear them, which makes
// a second call harmless. Deleting a pattern brush does not delete its bitmap, so the two are
// listed separately.
void CQXWS_BarMenuLayoutView::FreeDrawingObjects() {
    for (HGDIOBJ* object : {reinterpret_cast<HGDIOBJ*>(&cascadeArrow), reinterpret_cast<HGDIOBJ*>(&checkMark),
                            reinterpret_cast<HGDIOBJ*>(&checkerBrush), reinterpret_cast<HGDIOBJ*>(&checkerBitmap),
                            reinterpret_cast<HGDIOBJ*>(&menuFont), reinterpret_cast<HGDIOBJ*>(&boldMenuFont),
                            reinterpret_cast<HGDIOBJ*>(&menuBrush), reinterpret_cast<HGDIOBJ*>(&highlightBrush),
                            reinterpret_cast<HGDIOBJ*>(&windowBrush)}) {
        if (*object != nullptr) DeleteObject(*object);
        *object = nullptr;
    }
}

HRESULT CQXWS_BarMenuLayoutView::GetCode(IQXVM_String** code) { return QXVM_NewString(kBarMenuViewCode, code); }

HRESULT CQXWS_BarMenuLayoutView::Create(HWND parent) {
    // The window starts with no size; WM_SIZE later supplies the client size that the layout uses.
    HRESULT result = CreateWnd(this, 0, kBarMenuViewClassName, "", kViewStyle, 0, 0, 0, 0, parent, nullptr,
                               g_qxwsProcess.workspaceInstance);
    // Registration needs the window handle and so follows a successful creation; OnDestroy revokes
    // it.
    if (SUCCEEDED(result) && dragDrop) dragDrop->RegisterDropTarget(window, static_cast<IQXWS_DropTarget*>(this));
    return result;
}

LRESULT CQXWS_BarMenuLayoutView::OnCreate(const CREATESTRUCTA* create) {
    LRESULT result = CQXWS_MenuLayoutView::OnCreate(create);
    // SIF_DISABLENOSCROLL greys a bar that has no range instead of hiding it. The client area
    // therefore keeps its size when the content grows or shrinks, and no extra WM_SIZE and layout
    // follow.
    SCROLLINFO empty{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL, 0, 0, 0, 0, 0};
    SetScrollInfo(window, SB_HORZ, &empty, TRUE);
    SetScrollInfo(window, SB_VERT, &empty, TRUE);
    // The toolbars exist only between this call and OnDestroy, which is why the other methods test
    // the pointer first.
    toolbars.reset(CQXWS_BarMenuToolbars::Create(window, context));
    return result;
}

// The items keep their toolbar button ids while another bar view of the process shows them.
void CQXWS_BarMenuLayoutView::OnDestroy() {
    // Closes the editor without storing its text; storing is the work of EndEditText.
    editor.Close();
    if (dragDrop) dragDrop->RevokeDropTarget(window);
    if (menu != nullptr && menu->RootItem != nullptr) {
        DWORD answer = 0;
        // A bar view answers in OnNotify by writing 1 through the pointer, so the answer can be
        // read as soon as Broadcast returns. If it is still 0, no other bar view needs the ids and
        // they are reset.
        if (bus) bus->Broadcast(Sink(), QXWSN_FINDVIEW, reinterpret_cast<WPARAM>(kBarMenuViewCode),
                                reinterpret_cast<LPARAM>(&answer));
        if (answer == 0) CQXWS_BarMenuToolbars::ResetBarItemIds(menu->RootItem.get());
    }
    toolbars.reset();
    CQXWS_MenuLayoutView::OnDestroy();
}

// ---- Attachment and layout records ----

void CQXWS_BarMenuLayoutView::AttachMenu(CQXWS_MenuModel* model) {
    // Attaching the same model again keeps the records, and with them the drop-downs that are
    // open.
    if (model == menu) return;
    editor.Close();
    // The records are keyed by the old menu's items, so they go before the new menu is taken on.
    layouts.clear();
    CQXWS_MenuLayoutView::AttachMenu(model);
    contentWidth = contentHeight = 0;
    // These point to items of the old menu and must not outlive the change.
    feedbackItem = previousCurrent = nullptr;
    if (model == nullptr || model->RootItem == nullptr) return;
    MakeLayoutTree(model->RootItem.get());
    // The root's level is the bar itself, which stays open. ShowDropDown climbs until it meets an
    // open level and depends on finding one here at the latest.
    if (QXWS_BarMenuLayout* root = LayoutOf(model->RootItem.get())) root->collapsed = FALSE;
    // Comes before the layout, because LayoutLevel positions the toolbars and UpdateScrollRanges
    // reads how far they extend.
    if (toolbars != nullptr) toolbars->Attach(model->RootItem.get(), currentItem);
    LayoutFrom(model->RootItem.get());
    if (window != nullptr) {
        InvalidateRect(window, kWholeClientArea, kEraseBackground);
        UpdateWindow(window);
    }
}

void CQXWS_BarMenuLayoutView::DetachMenu() {
    if (toolbars != nullptr) toolbars->Clear();
}

// Gives null for a null item and for one without a record, such as an item of another menu;
// callers use this as their test. Each record is allocated on its own, so its address stays valid
// until it is erased.
QXWS_BarMenuLayout* CQXWS_BarMenuLayoutView::LayoutOf(CQXWS_MenuItem* item) const {
    const auto found = item != nullptr ? layouts.find(item) : layouts.end();
    return found != layouts.end() ? found->second.get() : nullptr;
}

// Existing records are left alone, so a repeated call keeps the open state and only fills in items
// that are new. The item must not be null.
void CQXWS_BarMenuLayoutView::MakeLayoutTree(CQXWS_MenuItem* item) {
    if (LayoutOf(item) == nullptr) {
        std::unique_ptr<QXWS_BarMenuLayout> layout(new QXWS_BarMenuLayout);
        if (layout == nullptr) return;
        layout->item = item;
        layouts.emplace(item, std::move(layout));
    }
    for (CQXWS_MenuItem* child = item->FirstChild; child != nullptr; child = child->NextSibling) MakeLayoutTree(child);
}

// A bar item is a direct child of the root; the root itself has no parent and does not count.
bool CQXWS_BarMenuLayoutView::IsBarItem(const CQXWS_MenuItem* item) const {
    return item != nullptr && item->Parent != nullptr && item->Parent->Parent == nullptr;
}

// Returns the first open child. ShowDropDown closes the open chain before it opens another item,
// so a level has one open child at most. The item being deleted is passed over although it is
// still linked in the tree.
CQXWS_MenuItem* CQXWS_BarMenuLayoutView::OpenChildOf(CQXWS_MenuItem* item) const {
    for (CQXWS_MenuItem* child = item->FirstChild; child != nullptr; child = child->NextSibling) {
        QXWS_BarMenuLayout* layout = LayoutOf(child);
        if (layout != nullptr && !layout->collapsed && child != deletingItem) return child;
    }
    return nullptr;
}

// ---- Layout ----

QXWS_MenuCellMeasure CQXWS_BarMenuLayoutView::Measure(HDC dc, CQXWS_MenuItem* item) {
    std::string label = QXWS_MenuItemLabel(item);
    // An empty string has no extent, so a single space is measured instead; otherwise the cell of
    // an unnamed item would have no height taken from the font and could hardly be clicked.
    if (label.empty()) label.push_back(' ');
    std::string shortcut = QXWS_MenuItemShortcut(item);
    // The default item is shown in bold, which is wider, so it has to be measured in bold too.
    HGDIOBJ old = SelectObject(dc, QXWS_MenuItemFlag(item, QXWS_PropertyAtom::Default, FALSE) ? boldMenuFont : menuFont);
    SIZE labelSize{}, shortcutSize{};
    GetTextExtentPoint32A(dc, label.c_str(), static_cast<int>(label.size()), &labelSize);
    if (!shortcut.empty()) GetTextExtentPoint32A(dc, shortcut.c_str(), static_cast<int>(shortcut.size()), &shortcutSize);
    SelectObject(dc, old);
    // The height comes from the label plus 4 pixels: a text 13 pixels high gives a cell of 17.
    return QXWS_MenuCellMeasure{labelSize.cx, shortcutSize.cx, labelSize.cy + 4};
}

// Places the children of one item. The item's own cell must be up to date, because the level
// starts from it.
void CQXWS_BarMenuLayoutView::LayoutLevel(CQXWS_MenuItem* item) {
    QXWS_BarMenuLayout* layout = LayoutOf(item);
    if (layout == nullptr) return;
    QXWS_MenuItemPlace place = item->Parent == nullptr ? QXWS_MenuItemPlace::Root
                               : IsBarItem(item)       ? QXWS_MenuItemPlace::BarItem
                                                       : QXWS_MenuItemPlace::DropDownItem;
    std::vector<QXWS_BarMenuLayout*> children;
    std::vector<QXWS_MenuCellMeasure> measures;
    HDC dc = GetDC(window);
    for (CQXWS_MenuItem* child = item->FirstChild; child != nullptr; child = child->NextSibling) {
        QXWS_BarMenuLayout* childLayout = LayoutOf(child);
        // Skipped items enter neither list, so children[i], measures[i] and level.cells[i] stay
        // about the same item.
        if (child == deletingItem || childLayout == nullptr) continue;
        children.push_back(childLayout);
        measures.push_back(Measure(dc, child));
    }
    ReleaseDC(window, dc);
    QXWS_MenuLevelKind kind = place == QXWS_MenuItemPlace::Root ? QXWS_MenuLevelKind::Bar : QXWS_MenuLevelKind::DropDown;
    QXWS_MenuLevelLayout level = QXWS_LayoutMenuLevel(kind, QXWS_MenuLevelStart(place, layout->cell), measures);
    for (size_t i = 0; i < children.size(); ++i) {
        children[i]->cell = level.cells[i].cell;
        children[i]->label = level.cells[i].label;
        children[i]->shortcut = level.cells[i].shortcut;
    }
    layout->submenuBox = QXWS_MenuLevelBox(place, layout->cell, level, clientWidth);
    // The bottom edge of a RECT lies just outside it, so the toolbars start on the last pixel row
    // of the bar's box: a bottom of 22 gives a top of 21.
    if (place == QXWS_MenuItemPlace::Root && toolbars != nullptr) toolbars->SetTop(layout->submenuBox.bottom - 1);
}

// Goes from the given level down the open chain, since each level needs the cell its parent level
// has just computed. Levels above must be correct already. Closed levels are skipped, and their
// cells may be out of date until they are opened.
void CQXWS_BarMenuLayoutView::LayoutFrom(CQXWS_MenuItem* item) {
    for (CQXWS_MenuItem* level = item; level != nullptr; level = OpenChildOf(level)) LayoutLevel(level);
    UpdateScrollRanges();
}

void CQXWS_BarMenuLayoutView::InvalidateBox(CQXWS_MenuItem* item) {
    QXWS_BarMenuLayout* layout = LayoutOf(item);
    if (layout == nullptr || window == nullptr) return;
    RECT box = layout->submenuBox;
    // The bar's box is only as wide as the client area and would fall short once scrolled. With a
    // client width of 400, a content width of 600 and scrollX at 50, it would end at 350; this way
    // it ends at 950 and covers the whole strip.
    if (item->Parent == nullptr) box.right = clientWidth + contentWidth;
    OffsetRect(&box, -scrollX, -scrollY);
    InvalidateRect(window, &box, TRUE);
}

void CQXWS_BarMenuLayoutView::InvalidateOpenBoxes(CQXWS_MenuItem* from) {
    for (CQXWS_MenuItem* level = from; level != nullptr; level = OpenChildOf(level)) InvalidateBox(level);
}

// A null item is accepted, so SetCurrentItem can call it when there was no current item before.
void CQXWS_BarMenuLayoutView::InvalidateItem(CQXWS_MenuItem* item) {
    QXWS_BarMenuLayout* layout = LayoutOf(item);
    if (layout == nullptr || window == nullptr) return;
    RECT cell = layout->cell;
    OffsetRect(&cell, -scrollX, -scrollY);
    InvalidateRect(window, &cell, TRUE);
}

// The level of the item's parent (and the open levels under it) is laid out again; what it
// covered before and after is redrawn.
void CQXWS_BarMenuLayoutView::RelayoutParentOf(CQXWS_MenuItem* item) {
    CQXWS_MenuItem* parent = item != nullptr ? item->Parent : nullptr;
    if (parent == nullptr) return;
    // Has to run before the layout, while the records still hold the old boxes; the second call
    // covers the new ones.
    InvalidateOpenBoxes(parent);
    LayoutFrom(parent);
    InvalidateOpenBoxes(parent);
}

// Opening finds the nearest open level above the item, closes what is open below that level and
// then opens the path down to the item. If File is open with a cascade and Edit is to open, the
// level is the root: File and its cascade close, then Edit opens. For an item that is already
// open, only the cascades under it close. Closing works from the item's parent and closes the
// whole open chain below it; the root has no parent and is left open.
void CQXWS_BarMenuLayoutView::ShowDropDown(CQXWS_MenuItem* item, BOOL open) {
    if (LayoutOf(item) == nullptr) return;
    CQXWS_MenuItem* level = item->Parent;
    if (open) {
        level = item;
        while (level != nullptr && LayoutOf(level) != nullptr && LayoutOf(level)->collapsed) level = level->Parent;
    }
    if (level == nullptr || LayoutOf(level) == nullptr) return;
    // The walk follows the collapsed flags, so the boxes about to vanish must be invalidated
    // before the flags change.
    InvalidateOpenBoxes(level);
    for (CQXWS_MenuItem* below = OpenChildOf(level); below != nullptr;) {
        CQXWS_MenuItem* next = OpenChildOf(below);
        // Each level of the chain is closed, not just the top one, so that opening the drop-down
        // again does not bring back an old cascade.
        LayoutOf(below)->collapsed = TRUE;
        below = next;
    }
    if (open)
        for (CQXWS_MenuItem* walk = item; walk != nullptr && walk != level; walk = walk->Parent)
            if (QXWS_BarMenuLayout* layout = LayoutOf(walk)) layout->collapsed = FALSE;
    LayoutFrom(level);
    InvalidateOpenBoxes(level);
}

// Takes client coordinates and searches from the bar down the open chain; the first cell that
// holds the point wins. The result is never the root, and both flags are FALSE when nothing is
// hit.
CQXWS_MenuItem* CQXWS_BarMenuLayoutView::HitTest(LONG x, LONG y, BOOL* firstHalf, BOOL* rightFifth) {
    if (firstHalf != nullptr) *firstHalf = FALSE;
    if (rightFifth != nullptr) *rightFifth = FALSE;
    if (menu == nullptr || menu->RootItem == nullptr) return nullptr;
    POINT point{x + scrollX, y + scrollY};
    for (CQXWS_MenuItem* level = menu->RootItem.get(); level != nullptr; level = OpenChildOf(level)) {
        QXWS_MenuLevelKind kind = level->Parent == nullptr ? QXWS_MenuLevelKind::Bar : QXWS_MenuLevelKind::DropDown;
        for (CQXWS_MenuItem* child = level->FirstChild; child != nullptr; child = child->NextSibling) {
            QXWS_BarMenuLayout* layout = LayoutOf(child);
            // PtInRect leaves out the right and bottom edges, so a point on the border of two
            // touching cells belongs to only one of them.
            if (child == deletingItem || layout == nullptr || !PtInRect(&layout->cell, point)) continue;
            QXWS_MenuCellPart part = QXWS_MenuCellPartAt(kind, layout->cell, point);
            if (firstHalf != nullptr) *firstHalf = part.firstHalf;
            if (rightFifth != nullptr) *rightFifth = part.rightFifth;
            return child;
        }
    }
    return nullptr;
}

// ---- The current item ----

void CQXWS_BarMenuLayoutView::SetCurrentItem(CQXWS_MenuItem* item, BOOL notify) {
    // Null is ignored, so this method can't be used to clear the current item; OnMenuItemDeleted
    // sets the member itself.
    if (item == nullptr || item == currentItem) return;
    if (toolbars != nullptr) toolbars->SetCurrentItem(item);
    // The cell that loses the highlight is invalidated while currentItem still names it.
    InvalidateItem(currentItem);
    CQXWS_MenuLayoutView::SetCurrentItem(item, notify);
    QXWS_BarMenuLayout* parent = LayoutOf(item->Parent);
    // An item in a closed drop-down becomes visible, as the whole path down to it is opened.
    if (parent != nullptr && parent->collapsed) ShowDropDown(item->Parent, TRUE);
    InvalidateItem(item);
}

// ---- In-place editing ----

void CQXWS_BarMenuLayoutView::BeginEditText() {
    QXWS_BarMenuLayout* layout = LayoutOf(currentItem);
    // The root has no label of its own to edit.
    if (layout == nullptr || currentItem->Parent == nullptr || window == nullptr) return;
    // Stores the text of an editor that is still open. That can move the cells, so the label and
    // its rectangle are read only afterwards.
    EndEditText(TRUE);
    std::string label = QXWS_MenuItemLabel(currentItem);
    RECT place = layout->label;
    // The cell of an empty bar item is barely wider than a space, too narrow to type in. Drop-down
    // items share the width of their level and need no extra.
    if (IsBarItem(currentItem) && label.empty()) place.right += kEmptyBarEditorExtra;
    OffsetRect(&place, -scrollX, -scrollY);
    editor.Begin(currentItem, place, label.c_str(), menuFont);
}

// The edited text keeps the item's shortcut text after a TAB.
void CQXWS_BarMenuLayoutView::EndEditText(BOOL store) {
    // Kept in a local, as the item is still needed after the editor has been closed.
    CQXWS_MenuItem* item = editor.item;
    if (item == nullptr) return;
    char text[QXWS_INPLACE_EDIT_LIMIT + 1] = {};
    GetWindowTextA(editor.window, text, sizeof text);
    // Checked before the editor closes. The view takes the focus back only if the editor had it,
    // so a click into another window does not lose the focus to this one.
    bool focused = GetFocus() == editor.window;
    editor.Close();
    if (focused) ::SetFocus(window);
    if (!store) {
        CancelNewItemEdit(item);
        return;
    }
    std::string full = text;
    std::string shortcut = QXWS_MenuItemShortcut(item);
    // The property holds label and shortcut together, while the editor shows the label alone.
    // "Open" typed for an item with the shortcut "Ctrl+O" is stored as "Open", a TAB and "Ctrl+O";
    // without this line the shortcut would be lost.
    if (!shortcut.empty()) full += "\t" + shortcut;
    item->SetTextProperty(QXWS_Atom(QXWS_PropertyAtom::Text), full.c_str());
}

// ---- The bus ----

void CQXWS_BarMenuLayoutView::OnMenuItemAdded(CQXWS_MenuItem* item) {
    if (menu == nullptr || item == nullptr) return;
    // The records come first, because LayoutLevel leaves out children that have none.
    MakeLayoutTree(item);
    if (toolbars != nullptr) toolbars->OnItemAdded(item);
    RelayoutParentOf(item);
}

// The item leaves the layout at once; the current item moves to a neighbour before the item
// and its record go.
void CQXWS_BarMenuLayoutView::OnMenuItemDeleted(CQXWS_MenuItem* item) {
    QXWS_BarMenuLayout* layout = LayoutOf(item);
    if (layout == nullptr) return;
    if (editor.item == item) editor.Close();
    CQXWS_MenuItem* parent = item->Parent;
    CQXWS_MenuItem* nextCurrent = nullptr;
    // Chosen while the item is still linked to its neighbours: the previous sibling, else the
    // next, else the parent. With A, B and C, deleting B makes A current and deleting A makes B
    // current.
    if (item == currentItem)
        nextCurrent = item->PrevSibling != nullptr ? item->PrevSibling : item->NextSibling != nullptr ? item->NextSibling : parent;
    if (IsItemSelected(item)) RemoveFromSelection(item, FALSE);
    // None of the kept pointers may go on naming an item that is about to disappear.
    for (CQXWS_MenuItem** held : {&anchorItem, &previousCurrent, &feedbackItem})
        if (*held == item) *held = nullptr;
    // Must come before deletingItem is set: from then on OpenChildOf passes over the item, and the
    // boxes of its own open drop-down would not be redrawn.
    InvalidateOpenBoxes(parent);
    deletingItem = item;
    QXWS_BarMenuLayout* parentLayout = LayoutOf(parent);
    // With its last child gone, the parent's drop-down closes. The bar is excepted, as the root
    // level stays open even when empty.
    if (parentLayout != nullptr && parent->Parent != nullptr && parent->FirstChild == item && item->NextSibling == nullptr)
        parentLayout->collapsed = TRUE;
    RelayoutParentOf(item);
    if (toolbars != nullptr) toolbars->OnItemDeleted(item);
    layouts.erase(item);
    deletingItem = nullptr;
    if (item == currentItem) {
        // Cleared first, so the deleted item is no longer treated as the previous current one. If
        // there is no neighbour and no parent, SetCurrentItem ignores the null and the view stays
        // without a current item.
        currentItem = nullptr;
        SetCurrentItem(nextCurrent, TRUE);
    }
}

void CQXWS_BarMenuLayoutView::OnMenuItemChanged(const QXWS_MenuItemChange* change) {
    // Items without a record, such as those of another menu, are ignored.
    if (change == nullptr || LayoutOf(change->Item) == nullptr) return;
    if (ChangesLayout(change->PropertyName)) RelayoutParentOf(change->Item);
    if (toolbars != nullptr) toolbars->OnItemChanged(change->Item, change->PropertyName);
}

void CQXWS_BarMenuLayoutView::OnMenuItemMoved(const QXWS_MenuItemMove* move) {
    if (move == nullptr) return;
    RelayoutParentOf(move->Other);
    // The second layout is needed only when the two items have different parents; otherwise the
    // first has already covered both.
    if (move->Moved != nullptr && move->Other != nullptr && move->Moved->Parent != move->Other->Parent)
        RelayoutParentOf(move->Moved);
}

void CQXWS_BarMenuLayoutView::OnMenuItemSelected(const QXWS_MenuItemSelection* selection) {
    if (selection == nullptr || LayoutOf(selection->Item) == nullptr) return;
    CQXWS_MenuItem* item = selection->Item;
    if (selection->Selected) {
        selectionParent = item->Parent;
        AddToSelection(item, FALSE);
    } else {
        RemoveFromSelection(item, FALSE);
    }
    InvalidateBox(item);
    InvalidateItem(item);
    // While OnMenuCurrentItem is taking over a current item, only the item's own box and cell are
    // redrawn, not the whole level around it.
    if (!takingOver) InvalidateBox(item->Parent);
}

void CQXWS_BarMenuLayoutView::OnMenuCurrentItem(CQXWS_MenuItem* item) {
    if (LayoutOf(item) == nullptr) return;
    takingOver = TRUE;
    // Passes FALSE for notify where clicks and keys pass TRUE, because this change arrived from
    // the bus.
    SetCurrentItem(item, FALSE);
    takingOver = FALSE;
}

HRESULT CQXWS_BarMenuLayoutView::OnNotify(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case QXWSN_FINDVIEW:
        // wParam carries the view code that is sought and lParam the address of a DWORD. The
        // answer is only ever set to 1 here, so several views can answer into the same variable.
        if (wParam != 0 && lParam != 0 && QX_StrICmp(reinterpret_cast<const char*>(wParam), kBarMenuViewCode) == 0)
            *reinterpret_cast<DWORD*>(lParam) = 1;
        return 0;
    case QXWSN_BEFORELAYOUTCHANGE:
        if (toolbars != nullptr) toolbars->Clear();
        break;
    case QXWSN_COMMITEDITS:  // before a save or close: the text being typed is kept
        EndEditText(TRUE);
        break;
    }
    return CQXWS_MenuLayoutView::OnNotify(message, wParam, lParam);
}

// ---- Scrolling ----

// The content reaches to the farthest open box and the toolbars.
void CQXWS_BarMenuLayoutView::UpdateScrollRanges() {
    if (menu == nullptr || menu->RootItem == nullptr) return;
    LONG width = 0, height = 0;
    for (CQXWS_MenuItem* level = menu->RootItem.get(); level != nullptr; level = OpenChildOf(level)) {
        // No null test is needed for open levels below the root, since OpenChildOf returns only
        // items with a record.
        const RECT& box = LayoutOf(level)->submenuBox;
        QXWS_BarMenuLayout* last = nullptr;
        for (CQXWS_MenuItem* child = level->FirstChild; child != nullptr; child = child->NextSibling)
            if (child != deletingItem && LayoutOf(child) != nullptr) last = LayoutOf(child);
        // The bar's box always spans the client width and says nothing about the content, so the
        // right edge of the last bar cell counts instead. With a client width of 400 and a last
        // cell ending at 180, the bar adds 180. An empty bar falls back to its box.
        width = std::max(width, level->Parent == nullptr && last != nullptr ? last->cell.right : box.right);
        height = std::max(height, box.bottom);
    }
    if (toolbars != nullptr) {
        width = std::max(width, toolbars->ExtentRight());
        height = std::max(height, toolbars->ExtentBottom());
    }
    contentWidth = width;
    contentHeight = height;
    if (window == nullptr) return;
    SetScrollRange(SB_VERT, contentHeight, clientHeight, scrollY);
    SetScrollRange(SB_HORZ, contentWidth, clientWidth, scrollX);
}

// A bar without range puts the content back at its origin, so nothing stays out of reach.
void CQXWS_BarMenuLayoutView::SetScrollRange(int bar, LONG content, LONG client, LONG position) {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL, 0, 0, 0, 0, 0};
    if (content > client) {
        info.nMax = content;
        info.nPage = static_cast<UINT>((content / 10) * 9);
        info.nPos = position;
    } else if (position != 0) {
        LONG& stored = bar == SB_VERT ? scrollY : scrollX;
        // Moves the picture back by the full scroll distance before the position is reset: a
        // scrollY of 40 shifts it down by 40. With no rectangle given, ScrollWindow takes the
        // child windows along.
        ScrollWindow(window, bar == SB_HORZ ? stored : 0, bar == SB_VERT ? stored : 0, nullptr, nullptr);
        stored = 0;
    }
    SetScrollInfo(window, bar, &info, TRUE);
}

void CQXWS_BarMenuLayoutView::OnScroll(int bar, UINT code) {
    // Without any content height nothing has been laid out yet, so there is nothing to scroll.
    if (contentHeight == 0) return;
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(window, bar, &info);
    LONG& position = bar == SB_VERT ? scrollY : scrollX;
    LONG page = static_cast<LONG>(info.nPage);
    LONG target = position;
    switch (code) {
    case SB_LINEUP: target -= 1; break;
    case SB_LINEDOWN: target += 1; break;
    case SB_PAGEUP: target -= page; break;
    case SB_PAGEDOWN: target += page; break;
    case SB_THUMBPOSITION:
    // The position is read from the scroll information because the message itself carries only 16
    // bits of it.
    case SB_THUMBTRACK: target = info.nTrackPos; break;
    case SB_TOP: target = 0; break;
    case SB_BOTTOM: target = info.nMax; break;
    default: return;
    }
    // The last position a scroll bar allows is nMax - page + 1; a maximum of 600 with a page of
    // 540 gives 61. The inner max keeps the upper bound from falling below 0, as std::clamp
    // requires.
    target = std::clamp<LONG>(target, 0, std::max<LONG>(0, info.nMax - page + 1));
    if (target == position) return;
    // The content moves against the scroll direction: going from 10 to 30 gives -20, which shifts
    // the picture up or to the left.
    LONG delta = position - target;
    ScrollWindow(window, bar == SB_HORZ ? delta : 0, bar == SB_VERT ? delta : 0, nullptr, nullptr);
    position = target;
    SetScrollPos(window, bar, target, TRUE);
}

// ---- The creator ----

HRESULT QXWS_CreateBarMenuLayoutView(IQXWS_ServiceContainer* container, IQXWS_ViewPane* pane, HWND parent,
                                     IQXWS_View** view) {
    return QXWS_MakeView<CQXWS_BarMenuLayoutView>(container, pane, parent, view);
}
