// The tree view as a drop target: where a dragged menu item would go (the mark between entries)
// and the drop itself, which moves or copies the items through the menu views' base.
#include "painters/menu/tree_menu_view.h"

#include "framework/painter/bus_messages.h"
#include "platform/qxvm/qxvm.h"
#include "resources/string_ids.h"

#include <algorithm>

namespace {

constexpr int kMarkMinimumWidth = 20;
constexpr int kMarkInset = 3;
constexpr UINT kMarkEdge = BDR_RAISEDINNER;
constexpr UINT kMarkEdgeSides = BF_RECT;

enum MarkShift : UINT { kNoShift = 0, kShiftRight = 1, kShiftLeft = 2 };

// Where the pointer lies on a target entry: T is the label text's rectangle, the row the whole
// line of the entry, R the part of the row right of the text.
struct EntryPlace {
    bool inText = false;
    bool rightOfText = false;
    bool outsideText = false;  // in the row, left or right of the text
    bool upperHalf = false;    // in the text, above its middle
};

// All flags stay false when the entry has no rectangle to give, as when it is not visible.
// PtInRect leaves out the right and bottom edges, so a point at text.right already counts as right
// of the text. With text from y 20 to 36 the middle is 28: y 27 is the upper half, y 28 the lower.
EntryPlace PlaceOn(HWND tree, HTREEITEM entry, POINT point) {
    EntryPlace place;
    RECT text{};
    RECT row{};
    if (!TreeView_GetItemRect(tree, entry, &text, TRUE) || !TreeView_GetItemRect(tree, entry, &row, FALSE)) return place;
    RECT right{text.right, row.top, row.right, row.bottom};
    place.inText = PtInRect(&text, point) != FALSE;
    place.rightOfText = PtInRect(&right, point) != FALSE;
    place.outsideText = PtInRect(&row, point) != FALSE && !place.inText;
    place.upperHalf = place.inText && point.y < text.top + (text.bottom - text.top) / 2;
    return place;
}

bool IsExpanded(HWND tree, HTREEITEM entry) {
    TVITEMA info{TVIF_HANDLE | TVIF_STATE, entry, 0, TVIS_EXPANDED, nullptr, 0, 0, 0, 0, 0};
    return SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&info)) && (info.state & TVIS_EXPANDED) != 0;
}

}  // namespace

// A menu item of this view's menu; anything else dragged here is refused.
CQXWS_MenuItem* CQXWS_TreeMenuView::DraggedItem(DWORD kind, LPVOID data) const {
    // data is read as an item pointer after the kind has matched, and ItemOfParam then accepts it
    // only if this view has an entry for it.
    if (kind != QXWS_MENU_ITEM_DRAG_KIND) return nullptr;
    return ItemOfParam(reinterpret_cast<LPARAM>(data));
}

HRESULT CQXWS_TreeMenuView::DragEnter(DWORD kind, LPVOID data, DWORD keyState, LONG x, LONG y, DWORD allowed, DWORD* effect) {
    return DragOver(kind, data, keyState, x, y, allowed, effect);
}

HRESULT CQXWS_TreeMenuView::DragOverAgain(DWORD kind, LPVOID data, DWORD keyState, LONG x, LONG y, DWORD allowed, DWORD* effect) {
    return DragOver(kind, data, keyState, x, y, allowed, effect);
}

HRESULT CQXWS_TreeMenuView::DragOver(DWORD kind, LPVOID data, DWORD keyState, LONG x, LONG y, DWORD, DWORD* effect) {
    return DragTo(kind, data, keyState, TreePoint(x, y), effect);
}

// Shows where a drop at this point would go. The effect is set before the refusals below, which
// answer S_FALSE.
HRESULT CQXWS_TreeMenuView::DragTo(DWORD kind, LPVOID data, DWORD keyState, POINT point, DWORD* effect) {
    const bool copy = (keyState & MK_CONTROL) != 0 && (keyState & MK_SHIFT) == 0;
    if (effect != nullptr) *effect = copy ? QXDEV_DROPEFFECT_COPY : QXDEV_DROPEFFECT_MOVE;
    CQXWS_MenuItem* dragged = DraggedItem(kind, data);
    if (dragged == nullptr) return S_FALSE;
    if (!copy && currentItem != nullptr && currentItem->Inherited) {
        UpdateMenuStatusBar(QXWS_IDS_MENU_ITEM_INHERITED, TRUE);
        return S_FALSE;
    }
    ResetStatusLine();
    HTREEITEM entry = EntryAt(point);
    if (entry == nullptr) return S_OK;
    CQXWS_MenuItem* target = ItemOfEntry(entry);
    if (target == nullptr || target == dragItem || target == dragged) return S_FALSE;
    // A move into the current item's own subtree would hang the branch below itself; a copy may go
    // there.
    if (!copy && IsInSubtree(target, currentItem)) return S_FALSE;

    const EntryPlace place = PlaceOn(treeWindow, entry, point);
    const bool under = place.rightOfText || IsRootItem(target);
    if (under) UpdateMenuStatusBar(QXWS_IDS_MENU_FIRST_CHILD_INSERT, TRUE);
    const bool expanded = IsExpanded(treeWindow, entry);
    CQXWS_MenuItem* marked = target;
    UINT shift = kNoShift;
    BOOL after = FALSE;
    // The mark is drawn above the marked item unless after is set, so a last sibling, with nothing
    // following it to draw above, gets the mark below.
    if (target->NextSibling == nullptr && !place.upperHalf) {
        after = TRUE;
        shift = place.rightOfText ? kShiftRight : kNoShift;
        if (expanded && target->FirstChild != nullptr && !IsRootItem(target)) {
            marked = target->FirstChild->GetSiblingAt(-1);
            // marked is a child here; shifting left by one indent brings the mark back to the
            // target's own level.
            shift = kShiftLeft;
        }
    } else if (under && expanded) {
        // Above the first child; an entry without children gives null, for which DrawDropFeedback
        // draws nothing.
        marked = target->FirstChild;
    } else if (!place.upperHalf) {
        marked = target->NextSibling;
        shift = place.rightOfText ? kShiftRight : kNoShift;
    }
    // EraseDropFeedback paints out the previous mark through feedbackRect, which holds one mark,
    // and clears feedbackItem; so it runs before the new mark is drawn, and feedbackItem is set
    // after both.
    EraseDropFeedback();
    DrawDropFeedback(marked, shift, after);
    feedbackItem = target;
    return S_OK;
}

HRESULT CQXWS_TreeMenuView::Drop(DWORD kind, LPVOID data, DWORD, LONG x, LONG y, DWORD, DWORD* effect) {
    CQXWS_MenuItem* dragged = DraggedItem(kind, data);
    const POINT point = TreePoint(x, y);
    HTREEITEM entry = EntryAt(point);
    CQXWS_MenuItem* target = ItemOfEntry(entry);
    if (currentItem == nullptr || dragged == nullptr || IsRootItem(currentItem) || target == nullptr || target == dragged) {
        EraseDropFeedback();
        return S_OK;
    }
    // feedbackItem is read before any EraseDropFeedback below clears it; without a mark the target
    // under the pointer stands in.
    CQXWS_MenuItem* beside = feedbackItem != nullptr ? feedbackItem->NextSibling : target->NextSibling;
    const bool ctrl = GetAsyncKeyState(VK_CONTROL) < 0;
    if ((beside != nullptr && beside->Inherited) || (dragged->Inherited && !ctrl) || target->Inherited) {
        UpdateMenuStatusBar(QXWS_IDS_MENU_ITEM_INHERITED, TRUE);
        UpdateMenuStatusBar(QXWS_IDS_MENU_CANT_MOVE, TRUE);
        EraseDropFeedback();
        if (HasMultiSelection()) ClearSelection();
        ShowSelection();
        return S_OK;
    }
    if (effect != nullptr) *effect = QXDEV_DROPEFFECT_NONE;  // the items are placed here; the source removes nothing
    const EntryPlace place = PlaceOn(treeWindow, entry, point);
    // The order of the tests matters, as upperHalf is also false outside the text. With the text
    // at x 40 to 100 and y 20 to 36, a drop at (120, 25) makes a first child, (50, 25) goes before
    // the target and (50, 30) after it.
    const UINT placement = place.outsideText || IsRootItem(target) ? QXWS_PLACE_FIRST_CHILD
                           : place.upperHalf                      ? QXWS_PLACE_BEFORE
                                                                  : QXWS_PLACE_AFTER;
    MoveOrCopyMenuItems(dragged, target, placement);
    if (HasMultiSelection()) ClearSelection();
    EraseDropFeedback();
    ShowSelection();
    BroadcastViewMessage(Sink(), QXWSN_MODIFIED, 0);
    return S_OK;
}

// A one-pixel line at least 20 pixels long, below the item's text (after it) or above it.
void CQXWS_TreeMenuView::DrawDropFeedback(CQXWS_MenuItem* item, UINT shift, BOOL after) {
    HTREEITEM entry = EntryOf(item);
    RECT mark{};
    if (entry == nullptr || !TreeView_GetItemRect(treeWindow, entry, &mark, TRUE)) return;
    // A label 10 pixels wide at x 50 is widened to 50 to 70; the inset below then leaves 53 to 67.
    mark.right = std::max(mark.right, mark.left + kMarkMinimumWidth);
    const int offset = shift == kShiftRight ? indent : shift == kShiftLeft ? -indent : 0;
    OffsetRect(&mark, offset, 0);
    if (after) {
        mark.top = mark.bottom;
        mark.bottom = mark.top + 1;
    } else {
        int top = mark.top;
        // Keeps the line off the current entry. With top 40 the line normally fills row 39; below
        // the current item it moves down to row 40, and above the current item up to row 38.
        if (item->PrevSibling != nullptr && item->PrevSibling == currentItem) top += 1;
        if (item == currentItem) top -= 1;
        mark.top = top - 1;
        mark.bottom = top;
    }
    InflateRect(&mark, -kMarkInset, 0);
    HDC dc = GetDC(treeWindow);
    FillRect(dc, &mark, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    QXVM_DrawEdge(dc, &mark, kMarkEdge, kMarkEdgeSides);
    ReleaseDC(treeWindow, dc);
    // Kept after the shifts and the inset, so that EraseDropFeedback fills the same rectangle that
    // was drawn.
    feedbackRect = mark;
}

// May be called with no mark shown: an empty rectangle skips the painting, and the state is
// cleared either way. The brush is deleted here since CreateSolidBrush made it, unlike the stock
// brush of DrawDropFeedback.
void CQXWS_TreeMenuView::EraseDropFeedback() {
    if (!IsRectEmpty(&feedbackRect) && treeWindow != nullptr) {
        HDC dc = GetDC(treeWindow);
        HBRUSH background = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
        FillRect(dc, &feedbackRect, background);
        DeleteObject(background);
        ReleaseDC(treeWindow, dc);
    }
    SetRectEmpty(&feedbackRect);
    feedbackItem = nullptr;
}
