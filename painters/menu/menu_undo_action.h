// CQXWS_MenuUndoAction: the undo unit of one added or deleted menu item. Deleting never destroys
// an item: it is taken out of the tree, its class takes a hidden name ("\x07deleted" and an
// eight-digit number from one process-wide counter) and the unit keeps it so that Undo can put
// it back through its own links. Undo and Redo swap the item between the tree and the unit.
//
// Ownership: the unit owns the item exactly while the item is out of the tree (detached); when
// its last reference goes it drops the item's class and destroys the item. It borrows the model,
// which outlives it (the model clears the undo stack before it goes).
#pragma once

#include "framework/controls/undo_unit.h"
#include "painters/menu/menu_model.h"

#include <memory>

class CQXWS_MenuUndoAction final : public CQXWS_UndoUnit {
public:
    enum Kind : UINT { kDeletion = 0, kAddition = 1 };

    CQXWS_MenuUndoAction(CQXWS_MenuModel* model, Kind kind, CQXWS_MenuItem* item);
    HRESULT Init() { return S_OK; }

    HRESULT Undo() override;
    HRESULT Redo() override;
    HRESULT GetDescription(IQXVM_String** description) override;

    void Apply(BOOL insert);
    // 1 for the unit that added the item while the item is in the tree.
    BOOL AddsItem(const CQXWS_MenuItem* item) const { return kind_ == kAddition && item_ == item && !detachedItem_; }

    static LONG LiveCount();
    static void ResetHiddenNameCounter();  // for tests: the next hidden name is numbered 1 again

private:
    ~CQXWS_MenuUndoAction() override;
    void Hide();
    void Rename(const char* name);
    void SwapOwner();

    CQXWS_MenuModel* model_;
    CQXWS_MenuItem* item_;
    Kind kind_;
    std::unique_ptr<CQXWS_MenuItem> detachedItem_;  // the item while it is out of the tree
    UINT savedModified_;
};
