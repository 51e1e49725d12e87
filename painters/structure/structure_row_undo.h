// The structure view's undo units. CQXWS_StructureEditUndo is their base: each first asks the
// painter's layout manager whether it still holds the view, and a view that is gone gives
// E_FAIL with nothing changed. CQXWS_ItemChangeUndo writes an item's old text back (Undo) or
// its new one (Redo); CQXWS_RowInsertUndo deletes the inserted row (Undo) or inserts it again;
// CQXWS_RowDeleteUndo inserts the deleted row again with its saved values (Undo) or deletes it.
// Rows are addressed by number; after each the view finds its new-member row again.
//
// Ownership: the undo manager holds the units; a unit keeps the service container, and the
// view only as the identity the layout manager is asked about.
#pragma once

#include <string>
#include <vector>

#include "framework/controls/undo_unit.h"
#include "painters/structure/structure_view.h"

class CQXWS_StructureEditUndo : public CQXWS_UndoUnit {
protected:
    CQXWS_StructureEditUndo(IQXWS_ServiceContainer* container, HWND grid, UINT descriptionId, CQXWS_StructureView* view);
    // Whether the view the unit was made in is still held by the layout manager.
    bool ViewExists() const;
    // After a row came or went: the view's new-member row is where the marker now is.
    void RowsChanged() const;
    HRESULT GetDescription(IQXVM_String** description) override { return LoadDescription(descriptionId_, description); }

    CQX_IfacePtr<IQXWS_ServiceContainer> container_;
    HWND grid_;
    UINT descriptionId_;
    IQXWS_View* view_;  // identity only
    CQXWS_StructureView* owner_;  // used only after ViewExists
};

class CQXWS_RowInsertUndo : public CQXWS_StructureEditUndo {
public:
    // S_OK, or E_OUTOFMEMORY with a null unit.
    static HRESULT Create(IQXWS_ServiceContainer* container, HWND grid, LONG row, UINT descriptionId,
                          CQX_IfacePtr<IQXWS_UndoUnit>* unit, CQXWS_StructureView* view, ContextRecord* context);
    CQXWS_RowInsertUndo(IQXWS_ServiceContainer* container, HWND grid, LONG row, UINT descriptionId, CQXWS_StructureView* view);
    HRESULT Init() { return S_OK; }
    HRESULT Undo() override;
    HRESULT Redo() override;

private:
    LONG row_;
};

// One saved item of a deleted row, by its column's value type.
struct SavedItem {
    DWORD NoValue = 1;
    WORD ValueType = 0;
    double Number = 0;
    std::string Text;
    QXVM_Decimal Decimal{};
    QXVM_DateTime DateTime{};
};

class CQXWS_RowDeleteUndo : public CQXWS_StructureEditUndo {
public:
    // Saves the row's items (the column count from the grid's Describe); S_OK, or E_OUTOFMEMORY
    // with a null unit.
    static HRESULT Create(IQXWS_ServiceContainer* container, HWND grid, LONG row, UINT descriptionId,
                          CQX_IfacePtr<IQXWS_UndoUnit>* unit, CQXWS_StructureView* view);
    CQXWS_RowDeleteUndo(IQXWS_ServiceContainer* container, HWND grid, LONG row, UINT descriptionId, CQXWS_StructureView* view);
    HRESULT Init();
    HRESULT Undo() override;
    HRESULT Redo() override;

private:
    std::vector<SavedItem> saved_;
    LONG row_;
    WORD columnCount_ = 0;
};

class CQXWS_ItemChangeUndo : public CQXWS_StructureEditUndo {
public:
    // S_OK, or E_OUTOFMEMORY with a null unit.
    static HRESULT Create(IQXWS_ServiceContainer* container, HWND grid, const ItemEditRecord& record, UINT descriptionId,
                          CQX_IfacePtr<IQXWS_UndoUnit>* unit, CQXWS_StructureView* view, ContextRecord* context);
    CQXWS_ItemChangeUndo(IQXWS_ServiceContainer* container, HWND grid, const ItemEditRecord& record, UINT descriptionId,
                         CQXWS_StructureView* view);
    HRESULT Init() { return S_OK; }
    HRESULT Undo() override { return Write(record_.OldValue); }
    HRESULT Redo() override { return Write(record_.NewValue); }

private:
    HRESULT Write(const ItemValue& value);
    ItemEditRecord record_;
};

// Adds the unit to the undo manager of the painter's service container (nothing without one).
void QXWS_AddStructureUndo(IQXWS_ServiceContainer* container, IQXWS_UndoUnit* unit);
