// CQXWS_BarMenuLayoutView: the WYSIWYG view of the menu painter (view code "WSBM"). It draws the
// edited menu as it will look at run time: the menu bar with the top-level items, under it the
// chain of drop-downs and cascades the person opened, and under the bar the toolbars the items'
// toolbar properties define. Items are picked with the mouse and the arrow keys, their texts
// edited in place, and they are moved or copied by dragging. Selection, commands, the clipboard,
// the current item and the menu bus come from CQXWS_MenuLayoutView.
//
// Ownership: the view owns one layout record per item (held in its map, freed with the view or
// the item), its GDI objects (bitmaps, brushes, fonts), the in-place editor and the toolbar
// preview (held); the menu
// and its items are the painter's. The window is registered with the painter's drag-and-drop
// service from Create to OnDestroy; the service holds the view through its drop interface.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "painters/menu/bar_menu_geometry.h"
#include "painters/menu/inplace_edit.h"
#include "painters/menu/menu_layout_view.h"
#include "platform/qxdev/drag_drop_service.h"

class CQXWS_BarMenuToolbars;
enum class QXWS_PropertyAtom;

inline constexpr char kBarMenuViewCode[] = "WSBM";
inline constexpr char kBarMenuViewClassName[] = "CQXWS_BarMenuLayoutView";
inline constexpr DWORD QXWS_DRAG_MENU_ITEM = 3;  // the data kind of a dragged menu item
inline constexpr LONG QXWS_MENU_DRAG_DISTANCE = 6;  // a drag starts once the mouse went farther

// Where one item is drawn. The submenu box frames the item's children (for the root, the menu
// bar strip); collapsed is 1 while its drop-down is closed. At most one child of an item is
// open, so the open items form one chain from the root.
struct QXWS_BarMenuLayout : CQX_VmAllocated {
    CQXWS_MenuItem* item = nullptr;
    RECT cell{};
    RECT label{};
    RECT shortcut{};
    RECT submenuBox{};
    BOOL collapsed = TRUE;
};

// What the view reads of an item: a flag property (the fallback when the item has none), the
// label (its text up to the last TAB) and the shortcut text (after it).
BOOL QXWS_MenuItemFlag(CQXWS_MenuItem* item, QXWS_PropertyAtom atom, BOOL fallback);
std::string QXWS_MenuItemLabel(CQXWS_MenuItem* item);
std::string QXWS_MenuItemShortcut(CQXWS_MenuItem* item);

class CQXWS_BarMenuLayoutView : public CQX_ComExtension<CQXWS_MenuLayoutView, IQXWS_DropTarget> {
public:
    CQXWS_BarMenuLayoutView(IQXWS_ServiceContainer* container, IQXWS_ViewPane* pane);
    ~CQXWS_BarMenuLayoutView() override;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    HRESULT Create(HWND parent) override;
    LRESULT OnCreate(const CREATESTRUCTA* create) override;
    void OnDestroy() override;
    void AttachMenu(CQXWS_MenuModel* menu) override;
    void DetachMenu() override;
    void SetCurrentItem(CQXWS_MenuItem* item, BOOL notify) override;
    void BeginEditText() override;
    void OnMenuItemAdded(CQXWS_MenuItem* item) override;
    void OnMenuItemDeleted(CQXWS_MenuItem* item) override;
    void OnMenuItemChanged(const QXWS_MenuItemChange* change) override;
    void OnMenuItemMoved(const QXWS_MenuItemMove* move) override;
    void OnMenuItemSelected(const QXWS_MenuItemSelection* selection) override;
    void OnMenuCurrentItem(CQXWS_MenuItem* item) override;
    HRESULT OnNotify(UINT message, WPARAM wParam, LPARAM lParam) override;
    HRESULT GetCode(IQXVM_String** code) override;

    // IQXWS_DropTarget: x and y are screen coordinates; data is the dragged item.
    HRESULT DragEnter(DWORD kind, LPVOID data, DWORD keyState, LONG x, LONG y, DWORD allowed, DWORD* effect) override;
    HRESULT DragOver(DWORD kind, LPVOID data, DWORD keyState, LONG x, LONG y, DWORD allowed, DWORD* effect) override;
    HRESULT DragOverAgain(DWORD kind, LPVOID data, DWORD keyState, LONG x, LONG y, DWORD allowed,
                          DWORD* effect) override;
    HRESULT Drop(DWORD kind, LPVOID data, DWORD keyState, LONG x, LONG y, DWORD allowed, DWORD* effect) override;

    // Lays out the item's children, then the children of its open child, down the open chain.
    void LayoutFrom(CQXWS_MenuItem* item);
    // The item whose cell holds the client point (scrolled), with the part of the cell it is in.
    CQXWS_MenuItem* HitTest(LONG x, LONG y, BOOL* firstHalf, BOOL* rightFifth);
    // Opens (open 1) or closes the item's drop-down, closing whatever else was open below.
    void ShowDropDown(CQXWS_MenuItem* item, BOOL open);
    QXWS_BarMenuLayout* LayoutOf(CQXWS_MenuItem* item) const;
    // The editor stores the text, or cancels (the insertion of a new item is then undone only
    // while it is the last step); either way the editor closes.
    void EndEditText(BOOL store);
    CQXWS_InplaceEdit* Editor() { return &editor; }
    CQXWS_BarMenuToolbars* Toolbars() const { return toolbars.get(); }

    CQX_IfacePtr<IQXWS_DragDropService> dragDrop;
    HBITMAP cascadeArrow = nullptr;
    HBITMAP checkMark = nullptr;
    LONG clientWidth = 0;
    LONG clientHeight = 0;
    COLORREF menuColour = 0;
    COLORREF highlightColour = 0;
    COLORREF highlightTextColour = 0;
    COLORREF menuTextColour = 0;
    COLORREF windowColour = 0;
    HBRUSH menuBrush = nullptr;
    HBRUSH highlightBrush = nullptr;
    HBRUSH windowBrush = nullptr;
    HBITMAP checkerBitmap = nullptr;
    HBRUSH checkerBrush = nullptr;
    HFONT menuFont = nullptr;
    HFONT boldMenuFont = nullptr;
    std::unordered_map<CQXWS_MenuItem*, std::unique_ptr<QXWS_BarMenuLayout>> layouts;
    CQXWS_MenuItem* deletingItem = nullptr;  // left out of the layout while its deletion runs
    CQXWS_InplaceEdit editor;
    LONG scrollX = 0;
    LONG scrollY = 0;
    LONG contentWidth = 0;
    LONG contentHeight = 0;
    std::unique_ptr<CQXWS_BarMenuToolbars> toolbars;
    BOOL buttonDown = FALSE;
    POINT downPoint{};
    CQXWS_MenuItem* previousCurrent = nullptr;  // current when the left button last went down
    CQXWS_MenuItem* feedbackItem = nullptr;
    RECT feedbackRect{};

private:
    void MakeDrawingObjects();
    void FreeDrawingObjects();
    void MakeLayoutTree(CQXWS_MenuItem* item);
    void LayoutLevel(CQXWS_MenuItem* item);
    QXWS_MenuCellMeasure Measure(HDC dc, CQXWS_MenuItem* item);
    void RelayoutParentOf(CQXWS_MenuItem* item);
    void InvalidateOpenBoxes(CQXWS_MenuItem* from);
    void InvalidateItem(CQXWS_MenuItem* item);
    void InvalidateBox(CQXWS_MenuItem* item);
    CQXWS_MenuItem* OpenChildOf(CQXWS_MenuItem* item) const;
    bool IsBarItem(const CQXWS_MenuItem* item) const;

    // Scrolling.
    void UpdateScrollRanges();
    void SetScrollRange(int bar, LONG content, LONG client, LONG position);
    void OnScroll(int bar, UINT code);

    // Drawing (bar_menu_drawing.cpp).
    void OnPaint();
    void PaintLevel(HDC dc, CQXWS_MenuItem* item);
    void PaintItem(HDC dc, const QXWS_BarMenuLayout& layout, bool onBar);
    void DrawMark(HDC dc, HBITMAP mark, LONG x, LONG y);
    void CoverHidden(HDC dc, const RECT& cell);
    void DrawFeedback(CQXWS_MenuItem* target, bool firstChild, bool before);
    void EraseFeedback();

    // Input (bar_menu_input.cpp).
    void OnLeftButtonDown(POINT point);
    void OnMouseMove(UINT keys, POINT point);
    void OnLeftButtonUp(UINT keys, POINT point);
    void OnLeftDoubleClick(POINT point);
    void OnRightButtonDown(POINT point);
    void OnRightButtonUp(POINT point);
    void OnKeyDown(UINT key);
    void ShowPopup(POINT point);
    void ClickSelection(CQXWS_MenuItem* hit, bool shift, bool control);
    void AfterClick(CQXWS_MenuItem* hit, bool hadFocus, bool modifiers);
    // The drop place of a client point: the target and how the items go there; false to refuse.
    struct DropPlace {
        CQXWS_MenuItem* target;
        UINT placement;
        bool firstChild;
    };
    bool FindDropPlace(POINT client, bool copy, DropPlace* place);
};
