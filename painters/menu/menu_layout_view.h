// CQXWS_MenuLayoutView: the common base of the menu painter's two views (the bar view and the
// tree view). It holds everything that does not depend on how the menu is drawn: the attached
// menu model, the current item and its deferred publication to the property list, the selection
// (always among the children of one parent), redraw batches, the Edit and Insert command groups
// with their states and execution, cut, copy, paste, duplicate and delete through the menu
// clipboard, the move or copy of dragged items, the status bar panes and the menu messages of
// the painter's bus. The concrete views draw, hit-test, handle keys and edit texts in place,
// and hear item changes through the On… hooks below.
//
// Ownership: the view borrows the menu model from the painter (attached on QXWSN_MENUATTACH,
// dropped on QXWSN_MENUDETACH) and the items of its tree; it owns only its selection set. The
// clip state is process-wide and outlives the views.
#pragma once

#include "framework/painter/view_base.h"
#include "framework/types/ptr_map.h"
#include "painters/menu/menu_model.h"

#include <vector>

// What QXWSN_MENUITEMSELECTED carries in wParam.
struct QXWS_MenuItemSelection {
    CQXWS_MenuItem* Item;
    BOOL Selected;
};

// What QXWSN_MENUITEMMOVED carries in wParam: the moved item and the item it moved by.
struct QXWS_MenuItemMove {
    CQXWS_MenuItem* Moved;
    CQXWS_MenuItem* Other;
};

// Where QXWS_MoveOrCopyMenuItems and the paste put the items, relative to the target.
enum QXWS_MenuPlacement : UINT {
    QXWS_PLACE_AFTER = 0,
    QXWS_PLACE_BEFORE = 1,
    QXWS_PLACE_FIRST_CHILD = 2,
};

inline constexpr UINT_PTR QXWS_CURRENT_ITEM_TIMER = 127;
inline constexpr UINT QXWS_CURRENT_ITEM_DELAY = 100;  // milliseconds

class CQXWS_MenuLayoutView : public CQXWS_View {
public:
    CQXWS_MenuLayoutView(IQXWS_ServiceContainer* container, IQXWS_ViewPane* pane);
    ~CQXWS_MenuLayoutView() override;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnDestroy() override;
    LRESULT OnCommand(UINT commandId, HWND control, UINT notifyCode) override;
    void GetEditCommandStates(CommandStateList* list) override;
    void GetViewCommandStates(CommandStateList* list) override;
    void DisableEditCommands(CommandStateList* list) override;
    void DisableViewCommands(CommandStateList* list) override;
    BOOL ExecEditCommand(UINT commandId) override;
    BOOL ExecViewCommand(UINT commandId) override;
    HRESULT OnNotify(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The operations the concrete views override. AttachMenu keeps the model, makes the root
    // current (without publishing it) and captions the pane; DetachMenu and BeginEditText do
    // nothing here; SetCurrentItem is the deferred setter.
    virtual void AttachMenu(CQXWS_MenuModel* menu);
    virtual void DetachMenu();
    virtual void SetCurrentItem(CQXWS_MenuItem* item, BOOL notify);
    virtual void BeginEditText();

    // Bus hooks of the concrete views (another view or the model sent the message).
    virtual void OnMenuItemAdded(CQXWS_MenuItem*) {}
    virtual void OnMenuItemDeleted(CQXWS_MenuItem*) {}
    virtual void OnMenuItemChanged(const QXWS_MenuItemChange*) {}
    virtual void OnMenuItemMoved(const QXWS_MenuItemMove*) {}
    virtual void OnMenuItemSelected(const QXWS_MenuItemSelection*) {}
    virtual void OnMenuCurrentItem(CQXWS_MenuItem*) {}
    // Another view's redraw batch: freezes (0) or redraws (1) this view's drawing window.
    virtual void SetRedraw(BOOL redraw);

    // Selection.
    BOOL IsItemSelected(CQXWS_MenuItem* item) const;
    void AddToSelection(CQXWS_MenuItem* item, BOOL notify);
    void RemoveFromSelection(CQXWS_MenuItem* item, BOOL notify);
    void SetItemSelected(CQXWS_MenuItem* item, BOOL deselect);
    void SelectRange(CQXWS_MenuItem* item);
    void ClearSelection();
    // The selected children of the parent, in sibling order.
    std::vector<CQXWS_MenuItem*> SelectedChildrenOf(CQXWS_MenuItem* parent) const;
    bool HasMultiSelection() const;  // two or more children of the selection parent

    void SetCurrentItemDeferred(CQXWS_MenuItem* item, BOOL notify) { SetCurrentItem(item, notify); }

    // Edit operations (menu_layout_commands.cpp). The results follow the clipboard's: 1 done.
    BOOL CutMenuItems();
    void DeleteMenuItems();
    BOOL DuplicateMenuItems();
    // 0 when the items went to the target; 1 when the target lies in the dragged subtree or
    // nothing could be written (nothing changed). Ctrl held copies, else the items move.
    LRESULT MoveOrCopyMenuItems(CQXWS_MenuItem* item, CQXWS_MenuItem* target, UINT placement);
    // Reads a block of menu clipboard records at the current item inside a redraw batch (as
    // its first children, or after or before it); the last top-level item made becomes current.
    void PasteBlock(const BYTE* block, SIZE_T size, UINT placement);
    // The answer to QXWSN_MENUITEMRETYPE: re-creates the item (0: the current one) in its
    // place for its new type; 1 when it did.
    BOOL RecreateItem(CQXWS_MenuItem* item);

    // Escape in an in-place editor: undoes the insertion of the item being edited, only while
    // the top undo step is still that item's "Menu Item Add". 1 when it undid.
    BOOL CancelNewItemEdit(CQXWS_MenuItem* item);

    void SetRedrawMode(BOOL on);
    void UpdateMenuStatusBar(UINT messageId, BOOL flag);
    void SetMenuPopupStates(HMENU popup);
    // Broadcast with a zeroed answer cell; the answer.
    LRESULT BroadcastViewMessage(IQXWS_NotifySink* sender, UINT message, WPARAM wParam);

    // An item that may be inserted before although inherited: ShiftToRight set, and the
    // previous sibling missing or without it.
    static BOOL IsInsertionPoint(CQXWS_MenuItem* item);

    // Accessors of the concrete views and the clipboard.
    CQXWS_MenuItem* CurrentItem() const { return currentItem; }
    CQXWS_MenuItem* SelectionParent() const { return selectionParent; }
    BOOL MovingFlag() const { return moving; }
    CQXWS_MenuModel* Menu() const { return menu; }
    HWND ViewWindow() const { return window; }
    ContextRecord* Context() const { return context; }

    static LONG LiveCount();

    // Fields after the view base's, named as the concrete views use them.
    ContextRecord* context = nullptr;
    QXVM_HEAP heap = nullptr;
    ClassTableRecord* classTable = nullptr;
    CQXWS_MenuModel* menu = nullptr;
    CQXWS_MenuItem* currentItem = nullptr;
    BOOL takingOver = FALSE;  // a concrete view follows what another view published
    CQXWS_MenuItem* selectionParent = nullptr;
    CQXWS_MenuItem* anchorItem = nullptr;
    HWND painterWindow = nullptr;  // target of the status bar panes
    HWND drawingWindow = nullptr;  // frozen by a redraw batch; 0 is the view's own window
    BOOL insertingSubmenu = FALSE;
    CQXWS_PtrMap<CQXWS_MenuItem*, DWORD_PTR> selection;
    HCURSOR savedCursor = nullptr;  // during a redraw batch
    BOOL inRedrawBatch = FALSE;
    UINT_PTR pendingTimer = 0;
    BOOL pendingNotify = FALSE;
    BOOL moving = FALSE;  // Cut or a drag move is copying: the records are marked as moved

protected:
    CQX_IfacePtr<IQXWS_UndoManager> UndoManager() const;
    HWND RedrawTarget() const { return drawingWindow != nullptr ? drawingWindow : window; }

private:
    // The status panes the view writes, and the room of the Can't texts (at most 79 characters).
    static constexpr int kNamePane = 1;
    static constexpr int kMovePane = 2;
    static constexpr int kThirdPane = 3;
    static constexpr size_t kPaneCapacity = 80;

    void PublishCurrentItem();
    void ForgetItem(CQXWS_MenuItem* item);
    void ForgetMenu();
    void OnAfterSave();
    void OnQuerySelection();
    void InsertItem(UINT commandId);
    void BroadcastEditDone();
    void SetPaneText(int pane, const char* text);
    void SetPaneString(int pane, UINT stringId, size_t limit);
    void StatusMessage(UINT stringId, DWORD flags);
    BOOL CurrentIsUsable() const;  // current, not inherited, not the root
    bool IsRoot(const CQXWS_MenuItem* item) const;
    LRESULT MoveOrCopy(CQXWS_MenuItem* target, UINT placement, bool copy);
    void DeleteItems(const std::vector<CQXWS_MenuItem*>& doomed, bool multi);
};
