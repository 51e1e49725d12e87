// The WYSIWYG menu view's painting: the toolbars under the bar, then the bar and each open
// drop-down down the chain, and the drop feedback marks.
#include <string>

#include "framework/module/com_helpers.h"
#include "framework/types/name_atoms.h"
#include "painters/menu/bar_menu_layout_view.h"
#include "painters/menu/bar_menu_toolbars.h"
#include "platform/qxvm/qxvm.h"

namespace {

constexpr UINT kBarEdge = BDR_RAISEDINNER;  // the bar strip and the feedback mark
constexpr UINT kDropDownEdge = EDGE_RAISED;
constexpr LONG kMarkSize = 14;                  // the check mark and cascade arrow bitmaps
constexpr DWORD kTextColourWhereBlack = 0x00B8074A;  // PSDPxax: the pattern where the source is black
constexpr DWORD kClearUnderPattern = 0x000A0329;     // DPna
constexpr DWORD kPaintPattern = 0x00FA0089;          // DPo
constexpr char kSeparatorLabel[] = "-";

void DrawTextIn(HDC dc, const std::string& text, RECT rect, UINT format) {
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rect, format);
}

}  // namespace

void CQXWS_BarMenuLayoutView::OnPaint() {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window, &paint);
    QXWS_BarMenuLayout* root = menu != nullptr ? LayoutOf(menu->RootItem.get()) : nullptr;
    if (root != nullptr) {
        SetViewportOrgEx(dc, -scrollX, -scrollY, nullptr);
        if (toolbars != nullptr) toolbars->Paint(dc, root->submenuBox.bottom - 1, clientWidth, contentWidth);
        HGDIOBJ oldFont = SelectObject(dc, menuFont);
        int oldMode = SetBkMode(dc, TRANSPARENT);
        for (CQXWS_MenuItem* level = menu->RootItem.get(); level != nullptr; level = OpenChildOf(level)) PaintLevel(dc, level);
        SetBkMode(dc, oldMode);
        SelectObject(dc, oldFont);
    }
    EndPaint(window, &paint);
}

// The bar strip spans the client and the content; an empty menu shows the window colour under
// it. A drop-down or cascade is a raised box.
void CQXWS_BarMenuLayoutView::PaintLevel(HDC dc, CQXWS_MenuItem* item) {
    QXWS_BarMenuLayout* layout = LayoutOf(item);
    bool onBar = item->Parent == nullptr;
    if (!onBar && item->FirstChild == nullptr) return;
    RECT box = layout->submenuBox;
    if (onBar) {
        box.right = clientWidth + contentWidth;
        FillRect(dc, &box, menuBrush);
        QXVM_DrawEdge(dc, &box, kBarEdge, BF_RECT);
        if (item->FirstChild == nullptr) {
            RECT below{box.left, box.bottom + 2, box.right, clientHeight + contentHeight};
            FillRect(dc, &below, windowBrush);
            QXVM_DrawEdge(dc, &below, kBarEdge, BF_RECT);
        }
    } else {
        FillRect(dc, &box, menuBrush);
        QXVM_DrawEdge(dc, &box, kDropDownEdge, BF_RECT);
    }
    for (CQXWS_MenuItem* child = item->FirstChild; child != nullptr; child = child->NextSibling)
        if (child != deletingItem && LayoutOf(child) != nullptr) PaintItem(dc, *LayoutOf(child), onBar);
}

void CQXWS_BarMenuLayoutView::PaintItem(HDC dc, const QXWS_BarMenuLayout& layout, bool onBar) {
    CQXWS_MenuItem* item = layout.item;
    bool selected = IsItemSelected(item);
    bool highlighted = selected || (item == currentItem && !HasMultiSelection());
    RECT cell = layout.cell;
    FillRect(dc, &cell, highlighted ? highlightBrush : menuBrush);
    COLORREF oldText = SetTextColor(dc, highlighted ? highlightTextColour : menuTextColour);
    std::string label = QXWS_MenuItemLabel(item);
    if (label == kSeparatorLabel) {
        RECT line = cell;
        line.top += (cell.bottom - cell.top - 2) / 2;
        QXVM_DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
    } else {
        HGDIOBJ oldFont = SelectObject(dc, QXWS_MenuItemFlag(item, QXWS_PropertyAtom::Default, FALSE) ? boldMenuFont : menuFont);
        UINT format = DT_SINGLELINE | DT_VCENTER | (onBar ? DT_CENTER : DT_LEFT);
        std::string shortcut = QXWS_MenuItemShortcut(item);
        auto drawTexts = [&](LONG offset) {
            RECT labelRect = layout.label, shortcutRect = layout.shortcut;
            OffsetRect(&labelRect, offset, offset);
            OffsetRect(&shortcutRect, offset, offset);
            DrawTextIn(dc, label, labelRect, format);
            if (!shortcut.empty()) DrawTextIn(dc, shortcut, shortcutRect, format);
        };
        if (!QXWS_MenuItemFlag(item, QXWS_PropertyAtom::Enabled, TRUE)) {
            SetTextColor(dc, GetSysColor(COLOR_3DHILIGHT));
            drawTexts(1);
            SetTextColor(dc, GetSysColor(COLOR_3DSHADOW));
        }
        drawTexts(0);
        SelectObject(dc, oldFont);
    }
    if (!onBar) {
        LONG y = cell.top + (cell.bottom - cell.top - kMarkSize) / 2;
        if (item->FirstChild != nullptr) DrawMark(dc, cascadeArrow, cell.right - kMarkSize, y);
        if (QXWS_MenuItemFlag(item, QXWS_PropertyAtom::Checked, FALSE)) DrawMark(dc, checkMark, cell.left, y);
    }
    SetTextColor(dc, oldText);
    if (item == currentItem) DrawFocusRect(dc, &cell);
    if (!QXWS_MenuItemFlag(item, QXWS_PropertyAtom::Visible, TRUE)) CoverHidden(dc, cell);
}

// The black pixels of the monochrome mark take the current text colour; the rest stays.
void CQXWS_BarMenuLayoutView::DrawMark(HDC dc, HBITMAP mark, LONG x, LONG y) {
    if (mark == nullptr) return;
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ oldBitmap = SelectObject(source, mark);
    HBRUSH ink = CreateSolidBrush(GetTextColor(dc));
    HGDIOBJ oldBrush = SelectObject(dc, ink);
    COLORREF oldText = SetTextColor(dc, RGB(0, 0, 0));
    COLORREF oldBack = SetBkColor(dc, RGB(255, 255, 255));
    BitBlt(dc, x, y, kMarkSize, kMarkSize, source, 0, 0, kTextColourWhereBlack);
    SetBkColor(dc, oldBack);
    SetTextColor(dc, oldText);
    SelectObject(dc, oldBrush);
    DeleteObject(ink);
    SelectObject(source, oldBitmap);
    DeleteDC(source);
}

// Every other pixel of a hidden item's cell is cleared, then whitened: the item looks dimmed.
void CQXWS_BarMenuLayoutView::CoverHidden(HDC dc, const RECT& cell) {
    HGDIOBJ oldBrush = SelectObject(dc, checkerBrush);
    COLORREF oldBack = SetBkColor(dc, RGB(255, 255, 255));
    COLORREF oldText = SetTextColor(dc, RGB(0, 0, 0));
    LONG width = cell.right - cell.left, height = cell.bottom - cell.top;
    PatBlt(dc, cell.left, cell.top, width, height, kClearUnderPattern);
    PatBlt(dc, cell.left, cell.top, width, height, kPaintPattern);
    SetTextColor(dc, oldText);
    SetBkColor(dc, oldBack);
    SelectObject(dc, oldBrush);
}

// A thin mark where the dragged items would go: after a bar item its right edge, as a bar
// item's first child along its bottom; before or after a drop-down item along its top or
// bottom, as its first child at the right end of its cell.
void CQXWS_BarMenuLayoutView::DrawFeedback(CQXWS_MenuItem* target, bool firstChild, bool before) {
    EraseFeedback();
    QXWS_BarMenuLayout* layout = LayoutOf(target);
    if (layout == nullptr || window == nullptr) return;
    const RECT& c = layout->cell;
    RECT mark;
    if (target->Parent != nullptr && target->Parent->Parent == nullptr) {
        if (firstChild) mark = RECT{c.left + 6, c.bottom - 1, c.right - 3, c.bottom};
        else if (before) mark = RECT{c.left, c.top, c.left + 1, c.bottom};
        else mark = RECT{c.right - 1, c.top, c.right, c.bottom};
    } else if (firstChild) {
        mark = RECT{c.right - 5, c.top + 2, c.right - 3, c.bottom - 2};
    } else {
        LONG y = before ? c.top : c.bottom - 1;
        mark = RECT{c.left + 3, y, c.right - 3, y + 1};
    }
    HDC dc = GetDC(window);
    SetViewportOrgEx(dc, -scrollX, -scrollY, nullptr);
    FillRect(dc, &mark, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    QXVM_DrawEdge(dc, &mark, kBarEdge, BF_RECT);
    ReleaseDC(window, dc);
    feedbackItem = target;
    feedbackRect = mark;
}

void CQXWS_BarMenuLayoutView::EraseFeedback() {
    if (feedbackItem == nullptr || window == nullptr) return;
    HDC dc = GetDC(window);
    SetViewportOrgEx(dc, -scrollX, -scrollY, nullptr);
    FillRect(dc, &feedbackRect, menuBrush);
    ReleaseDC(window, dc);
    feedbackItem = nullptr;
}
