/*
 * Keeps the page controls of a tab in step with the tab's window, which it drives through tab
 * control messages. A tab's pages are found by scanning the painter's control list for objects
 * whose parent is the tab, so they are handled in list order, not by item index. Layout, moving
 * and updating all return without effect when the tab has no window.
 */
#include "framework/controls/tab_pages.h"

#include <vector>

#include "framework/controls/control_traits.h"
#include "framework/controls/controls_painter.h"
#include "framework/module/invalidate_arguments.h"
#include "framework/types/name_atoms.h"
#include "framework/types/undo_suspension.h"
#include "platform/qxvm/qxvm.h"
#include "surface/objects/object_root.h"

namespace {

// The item fields a moved tab item keeps: text, image, parameter, page and the run-time's own.
constexpr UINT kMovedItemFields = 0x760B;
constexpr int kItemTextCapacity = 260;

// The tab's pages: the controls it holds, in list order.
std::vector<CQXWS_Object*> PagesOf(CQXWS_ControlPainter* painter, const CQXWS_Object* tab) {
    // A snapshot of unowned pointers, so callers do not walk the live list while they change
    // pages. Objects without a definition are left out because the callers use it unchecked.
    std::vector<CQXWS_Object*> pages;
    for (QXVM_ListNode* node = painter->ControlList->first; node != nullptr; node = node->next) {
        auto* object = static_cast<CQXWS_Object*>(node->item);
        if (object->ParentObject == tab && object->Definition != nullptr) pages.push_back(object);
    }
    return pages;
}

// The four current values are copied before the first property is set, so setting one side cannot
// alter the comparison of the next.
void SetPagePlace(CQXWS_Object* page, const RECT& area) {
    const ControlDefinition& place = *page->Definition;
    const struct {
        QXWS_PropertyAtom name;
        LONG now, wanted;
        int axis;
    } kSides[] = {
        {QXWS_PropertyAtom::XPosition, place.X, area.left, 1},
        {QXWS_PropertyAtom::Y, place.Y, area.top, 2},
        {QXWS_PropertyAtom::Width, place.Width, area.right - area.left, 1},
        {QXWS_PropertyAtom::Height, place.Height, area.bottom - area.top, 2},
    };
    for (const auto& side : kSides)
        if (side.now != side.wanted)
            page->SetIntegerProperty(QXWS_Atom(side.name), SHORT(QXVM_PixelsToUnits(side.wanted, side.axis)));
}

}  // namespace

int QXWS_TabPageIndex(const CQXWS_Object* page) {
    if (page == nullptr || page->Definition == nullptr || page->Definition->Extension2 == nullptr) return -1;
    return static_cast<const TabPageExtension*>(page->Definition->Extension2)->PageIndex;
}

void QXWS_UtilLayoutTabPages(CQXWS_ControlPainter* painter, CQXWS_Object* tab, ControlDefinition* definition) {
    if (definition == nullptr || definition->Window == nullptr) return;
    // Put back at the end, so that laying pages out does not count as an edit.
    UINT modified = painter->Modified;
    RECT area{};
    GetClientRect(definition->Window, &area);
    // FALSE turns the window rectangle into the display area, leaving out the strip of tabs.
    SendMessageA(definition->Window, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    if (tab != nullptr) {
        CQXWS_UndoSuspension suspension(painter->serviceContainer.Get());
        for (CQXWS_Object* page : PagesOf(painter, tab)) SetPagePlace(page, area);
    } else {
        for (ControlDefinition* page = definition->FirstChild; page != nullptr; page = page->NextSibling) {
            page->X = area.left;
            page->Y = area.top;
            page->Width = area.right - area.left;
            page->Height = area.bottom - area.top;
            if (page->Window != nullptr) MoveWindow(page->Window, page->X, page->Y, page->Width, page->Height, TRUE);
        }
    }
    painter->Modified = modified;
}

void QXWS_UtilMoveTabPage(CQXWS_ControlPainter*, CQXWS_Object* tab, int from, int to) {
    HWND window = tab != nullptr ? qxws_controls::WindowOf(tab) : nullptr;
    if (window == nullptr) return;
    char text[kItemTextCapacity] = {};
    QXTABITEM item{};
    item.item.mask = kMovedItemFields;
    item.item.pszText = text;
    item.item.cchTextMax = kItemTextCapacity;
    if (!SendMessageA(window, TCM_GETITEM, from, reinterpret_cast<LPARAM>(&item))) return;
    // Asked before the delete, because deleting the selected item loses the selection.
    bool selected = SendMessageA(window, TCM_GETCURSEL, 0, 0) == from;
    SendMessageA(window, TCM_DELETEITEM, from, 0);
    // The index counts after the removal: moving 1 to 3 in A B C D leaves A C D, then inserts B at
    // 3, giving A C D B.
    SendMessageA(window, TCM_INSERTITEM, to, reinterpret_cast<LPARAM>(&item));
    if (selected) SendMessageA(window, TCM_SETCURSEL, to, 0);
    QXVM_CtlOp425(window);
}

// The run-time lays a page out from its tab's display area alone, so one pass per page does.
void QXWS_UtilUpdateTabPages(CQXWS_ControlPainter* painter, CQXWS_Object* tab) {
    HWND window = tab != nullptr ? qxws_controls::WindowOf(tab) : nullptr;
    if (window == nullptr) return;
    SendMessageA(window, WM_SETREDRAW, FALSE, 0);
    for (CQXWS_Object* page : PagesOf(painter, tab))
        QXVM_ApplyControlAttribute(painter->Context->WindowContext, page->Definition, QXVM_ATTRIBUTE_PAGE_LAYOUT);
    SendMessageA(window, WM_SETREDRAW, TRUE, 0);
    // Turning redraw back on does not paint what was skipped meanwhile, so the whole window is
    // invalidated.
    InvalidateRect(window, kWholeClientArea, kEraseBackground);
}
