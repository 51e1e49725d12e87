// CQXWS_WindowLayoutView: the view "WSL", the scrollable pane in which the painted object is
// shown and edited. It owns the layout surface window (its only child) from OnCreate to
// OnDestroy: it sizes and places it, draws a raised frame around it, shows the resize cursors
// at its right and bottom edges, scrolls it, hands clicks around it to the surface's mouse
// handling, and takes drops only over it. On the control-editing view it adds nothing else:
// the drop target, the command groups and the family come from there.
//
// Ownership: the view's window class "CQXWS_WindowLayoutView" is registered by the first live
// view and unregistered by the last. The surface, the control windows and the painter's
// surface fields belong to the view while its window lives.
#pragma once

#include "painters/window/control_edit_view.h"

inline constexpr char kWindowLayoutViewClass[] = "CQXWS_WindowLayoutView";

class CQXWS_WindowLayoutView final : public CQXWS_ControlEditView {
public:
    CQXWS_WindowLayoutView(IQXWS_ServiceContainer* container, IQXWS_ViewPane* pane);
    ~CQXWS_WindowLayoutView() override;

    HRESULT Create(HWND parent) override;
    LRESULT OnCreate(const CREATESTRUCTA* create) override;
    void OnDestroy() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    HRESULT GetCode(IQXVM_String** code) override;
    HRESULT OnNotify(UINT message, WPARAM wParam, LPARAM lParam) override;
    HRESULT DragOver(DWORD kind, LPVOID data, DWORD keyState, LONG x, LONG y, DWORD allowed, DWORD* effect) override;

    static LONG LiveCount();

private:
    SIZE SurfaceSize(CQXWS_ControlPainter* painter) const;
    void Paint();
    LRESULT HitTest(WPARAM wParam, LPARAM lParam);
    bool EdgeCursorsOff(CQXWS_ControlPainter* painter) const;
    void KeepRowsheetSyntaxes(CQXWS_ControlPainter* painter);
    void ActivateFromFrame();
};
