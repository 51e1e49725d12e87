// CQXWS_TreeMenuView: the menu painter's outline view (code "WSTM"). One entry of a tree control
// per menu item: the root item (the menu) at the top, every item under its parent in sibling
// order, labelled "label  [shortcut]" with the picture its toolbar item names. Items are picked
// with the mouse (Shift and Ctrl for several), their labels edited in place by the tree control's
// own label editing, and moved or copied by dragging within the tree or from the bar view. The
// view shares the bar view's family code "WSBM", so the two menu views pass the Insert commands
// to each other. Everything that does not depend on drawing comes from CQXWS_MenuLayoutView; this
// view keeps the tree control in step with the menu through the item messages of the bus.
//
// Ownership: the view owns the tree control (a child of its window), the map from items to their
// entries and the label-edit wrapper; it borrows the items. It holds the image-index service from
// construction to destruction; the normal image list stays the host's and is taken off the tree
// control before the window goes.
#pragma once

#include "framework/types/ptr_map.h"
#include "painters/menu/menu_layout_view.h"
#include "platform/host/image_services.h"
#include "platform/qxdev/drag_drop_service.h"

class CQXWS_TreeMenuView;

// The data kind of a dragged menu item (the data is the item).
inline constexpr DWORD QXWS_MENU_ITEM_DRAG_KIND = 3;

// CQXWS_TreeLabelEditWnd: while a label is edited, the tree control's edit window subclassed for
// the owning view: Tab stores the text and goes on inserting items; the Tab, Enter and Escape
// characters are swallowed (their key presses end the edit in the tree control). It makes no
// window of its own and is owned by the view, not by the window (auto-delete off).
class CQXWS_TreeLabelEditWnd final : public CQX_Wnd {
public:
    explicit CQXWS_TreeLabelEditWnd(CQXWS_TreeMenuView* view);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CQXWS_TreeMenuView* owner;
};

class CQXWS_TreeMenuView final : public CQX_ComExtension<CQXWS_MenuLayoutView, IQXWS_DropTarget> {
public:
    CQXWS_TreeMenuView(IQXWS_ServiceContainer* container, IQXWS_ViewPane* pane);
    ~CQXWS_TreeMenuView() override;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCreate(const CREATESTRUCTA* create) override;
    void OnDestroy() override;
    HRESULT GetCode(IQXVM_String** code) override;
    BOOL ExecEditCommand(UINT commandId) override;
    BOOL ExecViewCommand(UINT commandId) override;

    void AttachMenu(CQXWS_MenuModel* model) override;
    void SetCurrentItem(CQXWS_MenuItem* item, BOOL notify) override;
    void BeginEditText() override;
    void OnMenuItemAdded(CQXWS_MenuItem* item) override;
    void OnMenuItemDeleted(CQXWS_MenuItem* item) override;
    void OnMenuItemChanged(const QXWS_MenuItemChange* change) override;
    void OnMenuItemMoved(const QXWS_MenuItemMove* move) override;
    void OnMenuItemSelected(const QXWS_MenuItemSelection* selection) override;
    void OnMenuCurrentItem(CQXWS_MenuItem* item) override;

    // IQXWS_DropTarget: S_OK accepts, S_FALSE refuses. The pointer is the x and y given (screen).
    HRESULT DragEnter(DWORD kind, LPVOID data, DWORD keyState, LONG x, LONG y, DWORD allowed, DWORD* effect) override;
    HRESULT DragOver(DWORD kind, LPVOID data, DWORD keyState, LONG x, LONG y, DWORD allowed, DWORD* effect) override;
    HRESULT DragOverAgain(DWORD kind, LPVOID data, DWORD keyState, LONG x, LONG y, DWORD allowed, DWORD* effect) override;
    HRESULT Drop(DWORD kind, LPVOID data, DWORD keyState, LONG x, LONG y, DWORD allowed, DWORD* effect) override;

    // The item's entry in the tree control, or 0.
    HTREEITEM EntryOf(CQXWS_MenuItem* item) const;
    // The entry's label: the root's name, else the text up to its last TAB and, when there is a
    // shortcut text, two spaces and the shortcut in brackets.
    std::string EntryText(CQXWS_MenuItem* item);
    void InsertItem(CQXWS_MenuItem* item);
    void InsertItemTree(CQXWS_MenuItem* item);
    void ShowItemSelection(CQXWS_MenuItem* item);
    // The drop mark beside item F: indent shift 0 none, 1 right, 2 left; below its text (after)
    // or above it.
    void DrawDropFeedback(CQXWS_MenuItem* item, UINT shift, BOOL after);
    void EraseDropFeedback();
    void ShowPopupMenu();

    // The label-edit wrapper's Tab: the text is stored, then the next item is inserted.
    void StoreLabelAndInsertNext();

    CQX_IfacePtr<IQXWS_ImageIndexService> imageIndexService;
    HWND treeWindow = nullptr;
    CQXWS_PtrMap<CQXWS_MenuItem*, HTREEITEM> entries;  // every item that has an entry
    BOOL destroying = FALSE;
    CQXWS_TreeLabelEditWnd labelEdit;
    CQXWS_MenuItem* dragItem = nullptr;      // the item whose drag started here, during the drag
    CQXWS_MenuItem* feedbackItem = nullptr;  // the target of the drop mark shown, or 0
    RECT feedbackRect{};
    BOOL expandedAll = FALSE;  // toggled by Ctrl+Shift+8
    int indent = 0;            // the tree control's indentation in pixels
    BOOL noEdit = FALSE;       // after a Shift click or a deselecting Ctrl click: no label editing
    CQXWS_MenuItem* lastInserted = nullptr;  // whose entry came last; 0 after every label edit

private:
    LRESULT OnTreeNotify(const NMHDR* header);
    LRESULT OnKeyDown(const NMTVKEYDOWN* key);
    LRESULT OnBeginLabelEdit(const NMTVDISPINFOA* info);
    LRESULT OnEndLabelEdit(const NMTVDISPINFOA* info);
    void OnBeginDrag(const NMTREEVIEWA* info);
    void OnSelectionChanged(const NMTREEVIEWA* info);
    void OnClick();
    void OnDoubleClick();
    void OnRightClick();
    // The item of an entry, when the entry is this view's; else 0.
    CQXWS_MenuItem* ItemOfEntry(HTREEITEM entry) const;
    CQXWS_MenuItem* ItemOfParam(LPARAM param) const;
    // The entry under the point (the cursor when none is given), in the tree's client coordinates.
    HTREEITEM EntryAt(POINT client) const;
    HTREEITEM EntryAtCursor() const;
    POINT TreePoint(LONG screenX, LONG screenY) const;
    int ImageOf(CQXWS_MenuItem* item) const;
    bool IsRootItem(const CQXWS_MenuItem* item) const;
    // The item is the ancestor or lies below it.
    static bool IsInSubtree(const CQXWS_MenuItem* item, const CQXWS_MenuItem* ancestor);
    void RemoveEntry(CQXWS_MenuItem* item);
    void ForgetEntry(const NMTREEVIEWA* info);
    void RemoveAllEntries();
    void ShowSelection();
    void ResetStatusLine();
    void ToggleExpandAll();
    // The refusal or the effect of a drag of the data over the point.
    HRESULT DragTo(DWORD kind, LPVOID data, DWORD keyState, POINT client, DWORD* effect);
    CQXWS_MenuItem* DraggedItem(DWORD kind, LPVOID data) const;
};
