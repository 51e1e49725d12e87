// CQXWS_StructureListView: the structure list ("WSSL"): the structures declared inside the
// object a window, user object, application or function painter edits, one item a structure,
// sorted by name. From it the user opens, starts, duplicates, drags, cuts, copies, pastes and
// deletes structures; it reaches the structure view only through the bus. Deleting and pasting
// leave "Structure Delete" and "Structure Create" undo units (CQXWS_StructureListUndo).
//
// Ownership: the creator's reference and the window's keep the view; it owns its list window
// (a child of its window), the image list and each item's StructureListItem.
#pragma once

#include <string>

#include "framework/painter/view_base.h"
#include "painters/structure/structure_snapshot.h"
#include "platform/host/host.h"
#include "platform/qxvm/vm_allocated.h"

// The clipboard format of whole structures, registered by the first structure list.
extern UINT QXWS_StructureListClipFormat;

// The data of one item: the structure's class id and name.
struct StructureListItem : CQX_VmAllocated {
    StructureListItem(TypeId classId, std::string name) : ClassId(classId), Name(std::move(name)) {}
    TypeId ClassId;
    std::string Name;
};

// What a list's snapshot is taken for: copied only, deleted, created.
enum QXWS_SnapshotKind : DWORD { QXWS_SNAPSHOT_COPY = 0, QXWS_SNAPSHOT_DELETE = 1, QXWS_SNAPSHOT_CREATE = 2 };

class CQXWS_StructureListView : public CQXWS_View {
public:
    CQXWS_StructureListView(IQXWS_ServiceContainer* container, IQXWS_ViewPane* pane);
    ~CQXWS_StructureListView() override;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCreate(const CREATESTRUCTA* create) override;
    void OnDestroy() override;
    LRESULT OnCommand(UINT commandId, HWND control, UINT notifyCode) override;
    HRESULT GetCode(IQXVM_String** code) override;
    HRESULT OnNotify(UINT message, WPARAM wParam, LPARAM lParam) override;
    void GetEditCommandStates(CommandStateList* list) override;
    void DisableEditCommands(CommandStateList* list) override;
    BOOL ExecEditCommand(UINT commandId) override;

    void Refill();
    void OpenItem(int index);
    void Duplicate();
    void NewStructure();
    void BeginDrag();
    // Cut (with the clipboard) and Delete; the Undo and Redo of a list unit record nothing.
    void DeleteSelected(bool toClipboard, bool recordUndo = true);
    void Paste();
    void ShowContextMenu();
    // Selects the item of that name (letter case ignored); false when none has it.
    bool SelectByName(const std::string& name);
    int SelectedIndex() const;

    // Snapshots (structure_list_undo.cpp).
    void TakeSnapshot(TypeId classId, const std::string& name, bool addUndo, bool toClipboard, QXWS_SnapshotKind kind);
    void RecordUndo(StructureRecord snapshot, QXWS_SnapshotKind kind);
    void SendSnapshot(const StructureRecord& snapshot);

    ContextRecord* context = nullptr;
    HWND listWindow = nullptr;
    HWND ownerWindow = nullptr;
    TypeId ownerClassId;
    HIMAGELIST imageList = nullptr;

private:
    // The owner from the painter of controls or the function painter; false when neither gives one.
    bool TakeOwnerFromPainter();
    void CreateList(int width, int height);
    void OnListNotify(const NMHDR* header);
    const StructureListItem* ItemData(int index) const;
    std::string ItemText(int index) const;
    bool HasSelection() const { return SelectedIndex() >= 0; }
    // The view window's redraw, off while the list is filled.
    void SetRedraw(BOOL on);
};
