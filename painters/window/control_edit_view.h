// CQXWS_ControlEditView: the base of the views that edit the controls of a painted object (the
// window layout view and the control list). It adds to the view base three things they share:
//
// - a drop target through which library entries (rowsheet objects, user objects) and ActiveX
//   controls dragged from the environment become controls or non-visual objects;
// - the controls painter's two command groups: the edit group (Cut, Copy, Paste, Delete,
//   Duplicate, Select All and the tab-page variants) and the view group (the Insert > Control
//   tools, Bring to Front, Send to Back, Align, Space, Size, Tab Order, the OLE and tab-page
//   commands), with their enabling rules and their execution;
// - the current class for the bus: the class of the painter's current control as last
//   announced, given to whoever asks for the script class.
//
// It is never made alone: a derived view sets its family code, adds its window content and
// calls these operations from its own overrides.
//
// Ownership: the view holds the controls painter's service (one reference, from construction
// to destruction) and the dropped name; the context record is the painter's. The window is
// registered with the environment's drop-target registry from OnCreate to OnDestroy, which holds
// the view through its drop interface meanwhile. A "user object" drag keeps the dragged class
// name with the view and writes it into the painter's picked user object name only at Drop, so
// a drag that only passes over changes nothing.
#pragma once

#include "framework/painter/view_base.h"
#include "painters/window/control_edit_drop.h"
#include "platform/host/context_record.h"
#include "platform/qxdev/drag_drop_service.h"
#include "platform/qxvm/qxvm.h"

class CQXWS_ControlPainter;
class CQXWS_Object;

// What the drag over the view would produce.
enum QXWS_DropState : DWORD {
    QXWS_DROP_NOTHING = 0,
    QXWS_DROP_ROWSHEET = 1,     // a rowsheet control showing the dropped rowsheet object
    QXWS_DROP_USER_OBJECT = 2,  // a visual user object control
    QXWS_DROP_NONVISUAL = 3,    // a non-visual object, inserted by the non-visual object list
    QXWS_DROP_ACTIVEX = 4,      // an ActiveX control of the dropped CLSID
};

// The private message that activates the view like a click on it.
inline constexpr UINT QXWS_MSG_ACTIVATE_VIEW = 0x464;

class CQXWS_ControlEditView : public CQX_ComExtension<CQXWS_View, IQXWS_DropTarget> {
public:
    // The derived view sets the family code afterwards.
    CQXWS_ControlEditView(IQXWS_ServiceContainer* container, IQXWS_ViewPane* pane);
    ~CQXWS_ControlEditView() override;

    // WM_ACTIVATE, WM_MOUSEACTIVATE and QXWS_MSG_ACTIVATE_VIEW activate the view.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The base's creation, then the registration as a drop target for environment and OLE drags.
    LRESULT OnCreate(const CREATESTRUCTA* create) override;
    // Revokes both registrations before the base's teardown.
    void OnDestroy() override;
    // The view group's command, else the edit group's, else the base's (posted to the frame).
    LRESULT OnCommand(UINT commandId, HWND control, UINT notifyCode) override;
    void GetEditCommandStates(CommandStateList* list) override;
    void GetViewCommandStates(CommandStateList* list) override;
    void DisableEditCommands(CommandStateList* list) override;
    void DisableViewCommands(CommandStateList* list) override;
    BOOL ExecEditCommand(UINT commandId) override;
    BOOL ExecViewCommand(UINT commandId) override;

    HRESULT OnNotify(UINT message, WPARAM wParam, LPARAM lParam) override;

    // IQXWS_DropTarget: x and y are screen coordinates; the key state is not read.
    HRESULT DragEnter(DWORD kind, LPVOID data, DWORD keyState, LONG x, LONG y, DWORD allowed, DWORD* effect) override;
    HRESULT DragOver(DWORD kind, LPVOID data, DWORD keyState, LONG x, LONG y, DWORD allowed, DWORD* effect) override;
    HRESULT DragOverAgain(DWORD kind, LPVOID data, DWORD keyState, LONG x, LONG y, DWORD allowed,
                          DWORD* effect) override;
    HRESULT Drop(DWORD kind, LPVOID data, DWORD keyState, LONG x, LONG y, DWORD allowed, DWORD* effect) override;

    // The controls painter behind the held service; null when the container has none.
    CQXWS_ControlPainter* ControlsPainter() const { return painter_; }

    ContextRecord* context;                    // the painter's (not owned); null without a painter
    CQX_IfacePtr<IUnknown> controlsPainter;    // the IQXWS_ControlPainter service
    UINT activeXFormat;                        // the registered kActiveXFormatName
    DWORD dropState;                           // QXWS_DropState of the last DragEnter
    CQX_IfacePtr<IQXVM_String> droppedName;    // rowsheet object name or CLSID text of the last such drag
    TypeId currentClass;                       // class of the painter's current control

protected:
    // True when a view of the code answers QXWSN_FINDVIEW on the painter's bus.
    bool ViewExists(const char* code);
    // Pastes the control clip into PasteParent; (x, y) a screen point, or negative to keep the
    // copied positions.
    void PasteControls(LONG x, LONG y);
    // Where a paste goes (null: the painted object): with one Tab selected (or a painted Tab), a
    // clipped tab page goes into the Tab and other controls onto its current page; a selected
    // user object tab page takes them too.
    CQXWS_Object* PasteParent();
    // Copies the selected controls (with their nested controls) below them as one undo step and
    // selects the copies.
    void DuplicateSelection();
    // The copy of the source inside the parent; with a copy list it goes below the source and
    // is appended to the list, without one it keeps its place in the new parent.
    CQXWS_Object* DuplicateControl(CQXWS_Object* source, CQXWS_Object* parent, QXVM_LIST copies);
    // Copies the source's nested controls of the painted object's class group into the copy.
    void DuplicateChildren(CQXWS_Object* source, CQXWS_Object* copy);

private:
    DWORD EvaluateEntryDrag(IUnknown* dragObject);
    DWORD EvaluateRowsheetDrag(const char* objectName);
    DWORD EvaluateUserObjectDrag(const char* className);
    DWORD EvaluateDataObjectDrag(IUnknown* data);
    bool UserObjectPainterAllowsControls() const;
    POINT DropPoint(LONG x, LONG y) const;
    void DropPlacing(UINT tool, LPARAM point);
    void DropRowsheet(LPARAM point);
    void DropNonVisual();
    void DropActiveX(LPARAM point);
    void UpdateToolbars();
    bool IsLocked() const;
    bool IsDisabledEditCommand(UINT commandId);

    CQXWS_ControlPainter* painter_;  // borrowed through controlsPainter
    // The class name of the last "user object" drag, written to the painter at Drop.
    char draggedClassName_[QXWS_DROP_CLASS_NAME_SIZE];
};
