// CQXWS_View: the base of every view of a painter's workspace. It gives the view its child
// window, the IQXWS_View interface through which the layout manager places and saves it, the
// notification sink through which it hears the painter's bus, mouse-wheel scrolling, and the
// command-group protocol by which the views decide which of them executes a menu command.
//
// Two groups: the edit group, held by the last activated view of the painter, and the view
// group, held by one view of each family (the family code). A view of an empty family takes
// no part in the protocol.
//
// Ownership: the creator holds one reference; the window holds another from its binding to
// its final message; the last Release destroys the view. The view holds its service
// container, its pane and the bus (one reference each); the bus does not hold the view.
#pragma once

#include "framework/painter/command_groups.h"
#include "framework/module/window_base.h"
#include "platform/qxdev/qxdev.h"

inline constexpr char kViewClassName[] = "CQXWS_View";

class CQXWS_View : public CQX_Wnd, public CQX_ComObject<IQXWS_View, IQXWS_NotifySink> {
public:
    // Registers the window class with the first live view. Derived constructors set the
    // family code and end with Activate.
    CQXWS_View(IQXWS_ServiceContainer* container, IQXWS_ViewPane* pane);
    // Unregisters the window class with the last live view.
    ~CQXWS_View() override;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnAttach() override;
    LRESULT OnFinalMessage() override;

    // E_FAIL when the window cannot be made; the view then keeps its groups without a window.
    virtual HRESULT Create(HWND parent);
    virtual LRESULT OnCreate(const CREATESTRUCTA* create);
    virtual void OnDestroy();
    virtual LRESULT OnMouseWheel(UINT keyState, short delta, int x, int y);
    // Posts the command to the host's frame window.
    virtual LRESULT OnCommand(UINT commandId, HWND control, UINT notifyCode);
    virtual void Activate();
    virtual void ActivateAndShow();
    virtual void GetEditCommandStates(CommandStateList* list);
    virtual void GetViewCommandStates(CommandStateList* list);
    virtual void DisableEditCommands(CommandStateList* list);
    virtual void DisableViewCommands(CommandStateList* list);
    virtual BOOL ExecEditCommand(UINT commandId);
    virtual BOOL ExecViewCommand(UINT commandId);

    // Binds the view to an existing window and runs OnCreate with an empty creation record.
    HRESULT Attach(HWND existing);

    // IQXWS_View and IQXWS_NotifySink.
    HRESULT GetStatusFlags(DWORD* flags) override;
    HRESULT CanClose() override;
    HRESULT Close() override;
    HRESULT Reserved6() override { return 0; }
    HRESULT SetRect(LPCRECT rect) override;
    HRESULT GetRect(LPRECT rect) override;
    HRESULT SetParent(HWND parent) override;
    HRESULT SetFocus() override;
    HRESULT BringToTop() override;
    HRESULT GetCode(IQXVM_String** code) override;
    HRESULT GetState(IQXVM_String** state) override;
    HRESULT SetState(IQXVM_String* state) override;
    HRESULT OnNotify(UINT message, WPARAM wParam, LPARAM lParam) override;
    HRESULT NotifyAux(DWORD) override { return 0; }

    static LONG LiveViewCount();

    CQX_IfacePtr<IQXWS_ServiceContainer> serviceContainer;
    CQX_IfacePtr<IQXWS_ViewPane> pane;
    CQX_IfacePtr<IQXWS_NotifyBus> bus;
    BOOL ownsEditGroup;
    BOOL ownsViewGroup;
    BOOL scriptViewFlag;  // read by the script views
    char familyCode[10];
    LONG horizontalWheelRemainder;
    LONG verticalWheelRemainder;

protected:
    IQXWS_NotifySink* Sink() { return this; }
    void BroadcastStates(CommandStateList* list);
    void TellPaneStatusChanged();
    bool HasFamily() const { return familyCode[0] != '\0'; }
    BOOL OwnsViewGroup() const { return ownsViewGroup; }

private:
    void OnViewActivated(const char* activatedFamily);
    void OnQueryCommandStates();
    void OnExecCommand(const ExecCommandRecord* record, BOOL* answer);
    void OnClaimViewCommands(const char* family, BOOL* answer);
    void OnActiveViewClosed(BOOL* answer);
    void ScrollNotches(LONG* remainder, UINT message, UINT towardsNegative, UINT towardsPositive);
};
