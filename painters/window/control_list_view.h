// CQXWS_ControlListView: the "Control List" view (code "WSCL"): a report list of the painted
// object's controls, the controls nested in a container before it and the painted object last,
// with the class image and name of each and the name of its ancestor. It mirrors the controls
// painter's selection both ways, opens a control's script on a double click, offers a context
// menu per kind of control, sorts by class and name on a column click and drags a control to the
// environment as an entry location. It shares the layout view's command family "WSL", so the
// Insert, Format and edit commands work the same from either view, and takes the drop target and
// both command groups from the control-editing base.
//
// Ownership: each list item holds one reference on its design-time object, released when the
// list deletes the item. The view holds the image index service from construction to
// destruction; the small image list stays the host's.
#pragma once

#include <cstdint>
#include <optional>

#include "framework/controls/selection.h"
#include "framework/painter/bus_messages.h"
#include "painters/window/control_edit_view.h"
#include "platform/host/image_services.h"
#include "surface/objects/object_root.h"

class CQXWS_ControlListView final : public CQXWS_ControlEditView {
public:
    CQXWS_ControlListView(IQXWS_ServiceContainer* container, IQXWS_ViewPane* pane);
    ~CQXWS_ControlListView() override;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCreate(const CREATESTRUCTA* create) override;
    void OnDestroy() override;
    HRESULT GetCode(IQXVM_String** code) override;
    HRESULT OnNotify(UINT message, WPARAM wParam, LPARAM lParam) override;

    CQX_IfacePtr<IQXWS_ImageIndexService> imageIndexService;
    HWND listWindow = nullptr;
    DWORD sortMode = 0;  // 0: the control list's order; 1: by class, then name
    DWORD syncing = 0;   // the view's own selection change is on its way back from the painter

private:
    void OnListNotify(const NMHDR* header);
    void Fill();
    // The one row of a control that joined or left the list is added or taken out, the others
    // kept, and the list left as a fill leaves it; false, the list untouched, when the view does
    // not know its rows or the change is not one row's (then it is filled).
    bool FollowChange(const QXWS_ControlsChange& change);
    bool AddRow(CQXWS_ControlPainter* painter, CQXWS_Object* control);
    bool RemoveRow(CQXWS_Object* control);
    // Where the control's row goes among the rows written; none when it cannot be told.
    std::optional<size_t> NewRowPlace(CQXWS_ControlPainter* painter, CQXWS_Object* control) const;
    std::optional<size_t> WrittenRowOf(const CQXWS_Object* object) const;
    // Nothing selected or focused, scrolled to the top, no selection mark, no label being edited.
    void LeaveAsFilled();
    bool removingRow = false;  // RemoveRow is taking out an item the view still knows
    // Empties the list, then releases the objects its items held, in item order.
    void DeleteAllItems();
    bool deletingAll = false;  // DeleteAllItems is emptying the list: it asks for no notice per item
    // The objects the list shows, in its order: the painted object's controls (each one's own
    // before it) in control list order, the painted object last; by class and name in sort mode 1.
    std::vector<CQXWS_Object*> Rows(CQXWS_ControlPainter* painter) const;
    void AddChildRows(const QXWS_ChildrenByParent& children, CQXWS_Object* parent, std::vector<CQXWS_Object*>* rows) const;
    bool RefreshInPlace(const std::vector<CQXWS_Object*>& rows);
    // Adds the object's item at that row (past the last: appends), shown with that name and image.
    void AddItem(CQXWS_Object* object, const char* name, int image, size_t row);
    // What the view last gave each item, kept while nothing else changed the items since (no
    // sort, deletion or label edit), so that a refresh compares the objects with it instead of
    // reading every item back from the list: each row's object, and in writtenTexts the row's
    // shown name ("name\0") followed by the index of its look, its image and ancestor name, in
    // writtenLooks (a window's controls have a few).
    struct WrittenLook {
        int image;
        CQXWS_SharedName ancestor;
    };
    void ForgetWritten();
    // The object the list's row holds: as written, while the view knows, else read back.
    CQXWS_Object* RowObject(int row) const;
    void NoteWritten(CQXWS_Object* object, const char* name, int image, size_t row);
    // Where the row's written texts start.
    size_t WrittenTextsStart(size_t row) const;
    // The look's index in writtenLooks, added when new.
    uint32_t LookOf(int image, const CQXWS_SharedName& ancestor);
    bool writtenKnown = false;
    std::vector<CQXWS_Object*> writtenObjects;
    std::vector<WrittenLook> writtenLooks;
    std::string writtenTexts;
    void Sort();
    void ToggleSort();
    std::vector<int> RowsToSelect(CQXWS_ControlPainter* painter) const;
    void SyncSelection();
    void SelectClicked();
    void OpenScript();
    void ContextMenu();
    void BeginDrag();
    CQXWS_Object* FirstSelectedObject() const;
    int ImageOf(WORD typeCode) const;
};

// The names shown as "(Untitled)": the empty name, and w, m or u followed by digits only.
bool QXWS_IsUntitledName(const char* name);
// The list's sort order of two objects: by the type code of their definitions (unsigned), then
// by name without regard to case. Negative, 0 or positive.
int QXWS_CompareControlListItems(const CQXWS_Object* a, const CQXWS_Object* b);
// The report list of the control and non-visual object lists, in the view window: columns
// "Control" and "Ancestor" of 150 pixels and the host's small images.
HWND QXWS_CreateObjectList(HWND parent, IQXWS_ServiceContainer* services);
// The palette command whose image shows objects of the class in the lists.
UINT QXWS_ControlListPicture(WORD typeCode);
