// CQXWS_NonVisualObjectListView: the "Non-Visual Object List" view (code and family "WSNC"):
// a report list of the painted object's non-visual instances (data stores, transactions,
// non-visual user objects ...) in the container's order, each with its ancestor class, ending
// with the painted class itself when that is a non-visual class. It inserts instances from the
// Insert > Object commands and from drops of library entries, deletes them as one undo step,
// duplicates them, publishes its own selection to the property list and renames an instance
// through its property source.
//
// The view keeps its selection itself, as the type objects of the selected items; rebuilding
// the list drops the list's marks and publishing puts them back.
//
// Ownership: each list item and each selection entry hold one reference on its type object.
// The view holds the controls painter service, the undo manager, the image index service, the
// non-visual container and its property source from construction to destruction. Its window
// is registered with the environment's drop-target registry from OnCreate to OnDestroy.
#pragma once

#include <vector>

#include "framework/painter/view_base.h"
#include "painters/window/nonvisual_properties.h"
#include "platform/host/context_record.h"
#include "platform/host/image_services.h"
#include "platform/qxdev/drag_drop_service.h"
#include "platform/qxdev/property_interfaces.h"
#include "surface/objects/nonvisual_container.h"

class CQXWS_ControlPainter;

class CQXWS_NonVisualObjectListView final : public CQX_ComExtension<CQXWS_View, IQXWS_DropTarget> {
public:
    // What a drag over the view would insert.
    enum DropState : DWORD { kDropNothing = 0, kDropRowsheet = 1, kDropVisualUserObject = 2, kDropNonVisual = 3 };

    CQXWS_NonVisualObjectListView(IQXWS_ServiceContainer* container, IQXWS_ViewPane* pane);
    ~CQXWS_NonVisualObjectListView() override;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCreate(const CREATESTRUCTA* create) override;
    void OnDestroy() override;
    LRESULT OnCommand(UINT commandId, HWND control, UINT notifyCode) override;
    void GetEditCommandStates(CommandStateList* list) override;
    void GetViewCommandStates(CommandStateList* list) override;
    void DisableEditCommands(CommandStateList* list) override;
    void DisableViewCommands(CommandStateList* list) override;
    BOOL ExecEditCommand(UINT commandId) override;
    BOOL ExecViewCommand(UINT commandId) override;
    HRESULT GetCode(IQXVM_String** code) override;
    HRESULT OnNotify(UINT message, WPARAM wParam, LPARAM lParam) override;

    // IQXWS_DropTarget: library entries of the service "qxl" (rowsheet objects, user objects).
    HRESULT DragEnter(DWORD kind, LPVOID data, DWORD keyState, LONG x, LONG y, DWORD allowed, DWORD* effect) override;
    HRESULT DragOver(DWORD kind, LPVOID data, DWORD keyState, LONG x, LONG y, DWORD allowed, DWORD* effect) override;
    HRESULT DragOverAgain(DWORD kind, LPVOID data, DWORD keyState, LONG x, LONG y, DWORD allowed,
                          DWORD* effect) override;
    HRESULT Drop(DWORD kind, LPVOID data, DWORD keyState, LONG x, LONG y, DWORD allowed, DWORD* effect) override;

    // Declares an instance of the class of the type code (16483: the painter's picked non-visual
    // user object, asked for when none is picked), lists it selected and records "Control Add".
    // True when one was inserted.
    bool InsertObject(WORD typeCode);

    ContextRecord* context = nullptr;  // the painter's (not owned)
    CQX_IfacePtr<IUnknown> controlsPainter;
    CQX_IfacePtr<IQXWS_UndoManager> undoManager;
    CQX_IfacePtr<IQXWS_ImageIndexService> imageIndexService;
    HWND listWindow = nullptr;
    DWORD sortMode = 0;    // 0 the container's order, 1 by name, then ancestor
    DWORD publishing = 0;  // the view is setting the items' states itself
    std::vector<CQX_IfacePtr<IQXWS_PropertyCollection>> selection;
    IQXWS_PropertyCollection* currentItem = nullptr;  // borrowed from its list item
    CQX_IfacePtr<CQXWS_NonVisualContainer> container;
    CQX_IfacePtr<CQXWS_NonVisualObjectProperties> properties;
    DWORD dropState = kDropNothing;
    std::string droppedName;  // the rowsheet object of the last rowsheet drag

private:
    CQXWS_ControlPainter* Painter() const { return painter_; }
    // The painted class's own type object when the painted class is a non-visual class.
    CQX_IfacePtr<IQXWS_PropertyCollection> OwnCollection() const;
    void OnListNotify(const NMHDR* header);
    void Fill();
    void AddItem(IQXWS_PropertyCollection* collection);
    void SelectPaintedClass();
    void ItemChanging(const NMLISTVIEW* change);
    void PublishSelection();
    void ClearSelection() { selection.clear(); }
    void Select(IQXWS_PropertyCollection* collection);
    void Unselect(IQXWS_PropertyCollection* collection);
    void OpenScript(IQXWS_PropertyCollection* collection);
    void OpenCurrentScript();
    void ContextMenu();
    void ToggleSort();
    void BeginDrag();
    void ShowProperties();
    bool CheckPickedUserObject();
    void DeleteSelected();
    void DuplicateSelected();
    void SelectAll();
    // The view's broadcast of QXWSN_NONVISUALSCHANGED and QXWSN_MODIFIED.
    void AnnounceChange();
    DWORD EvaluateEntryDrag(IUnknown* dragObject);
    void DropRowsheet();

    CQXWS_ControlPainter* painter_ = nullptr;  // borrowed through controlsPainter
};

// The sorted order of the list: by instance name without regard to case, then by ancestor.
int QXWS_CompareNonVisualItems(IQXWS_PropertyCollection* first, IQXWS_PropertyCollection* second);
