// The layout surface window: the class "qxwssurface90" on which a painted object's controls
// stand. Its client area is the client area of the window being designed; the window layout
// view creates it with the painter's service container as the creation parameter.
#pragma once

#include "framework/controls/controls_painter.h"
#include "framework/module/exports.h"
#include "platform/qxvm/vm_allocated.h"
#include "platform/win32/windows.h"
#include "surface/repaint_flags.h"

class CQXWS_Object;

// Sent to the layout view when the surface takes the focus, so that the view activates itself.
inline constexpr UINT QXWSM_ACTIVATEVIEW = WM_USER + 100;
// The control identifier the layout view gives the surface.
inline constexpr UINT QXWS_SURFACE_ID = 7281;
inline constexpr const char kSurfaceStateProperty[] = "PROP_QXWSSURFACE";

// QXWS_SurfaceState: the per-window state of one surface, kept in its "PROP_QXWSSURFACE"
// property from WM_NCCREATE to WM_NCDESTROY. It holds one reference on the controls painter
// (given back when the state is freed) and routes every message of the window to the painter.
// The property's name is a global atom shared by all surfaces of the process: added with the
// first state and deleted with the last.
struct QXWS_SurfaceState : CQX_VmAllocated {
    HWND Window = nullptr;
    CQX_IfacePtr<CQXWS_ControlPainter> Painter;

    LRESULT MessageHandler(UINT message, WPARAM wParam, LPARAM lParam);

private:
    HCURSOR CursorToShow() const;
    LRESULT OnSize(LPARAM lParam);
    LRESULT OnEraseBackground(HDC dc);
    LRESULT OnDrawItem(const DRAWITEMSTRUCT* item);
    LRESULT OnHitTest(UINT message, WPARAM wParam, LPARAM lParam);
    void OnKeyDown(UINT key);
    void OnChar(WPARAM wParam, LPARAM lParam);
    void OnCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnControlColor(UINT message, WPARAM wParam, LPARAM lParam);
    void OnRightButtonDown(UINT message, LPARAM lParam);
};

// The surface states alive in the process (each holds a use of the property's atom).
LONG QXWS_SurfaceStateCount();
// The atom naming the state property (0 while no surface exists).
ATOM QXWS_SurfaceStateAtom();

QXWS_EXPORT LRESULT CALLBACK QXWS_SurfaceProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

void QXWS_SurfacePaint(CQXWS_ControlPainter* painter, HWND surface);

// One user step's repaints: while a batch is open, a repaint asked "at once" of a control's
// window only invalidates it and notes the window; the outermost batch paints the noted windows
// when it closes. A step that selects, moves or deselects many controls then paints each one
// once instead of once per call that touched it. A repaint that must happen while the selection
// is hidden is still done at once. The painter outlives every batch opened on it.
class CQXWS_PaintBatch {
public:
    explicit CQXWS_PaintBatch(CQXWS_ControlPainter* painter);
    ~CQXWS_PaintBatch();
    CQXWS_PaintBatch(const CQXWS_PaintBatch&) = delete;
    CQXWS_PaintBatch& operator=(const CQXWS_PaintBatch&) = delete;

private:
    CQXWS_ControlPainter* painter_;
};

// Repaints the object with its selection handles; the flags choose erasing, the handles alone,
// hiding the selection for the repaint and updating at once.
QXWS_EXPORT void QXWS_InvalidateObject(CQXWS_ControlPainter* painter, CQXWS_Object* object, BOOL erase,
                                       BOOL handlesOnly, BOOL hideSelection, BOOL updateNow);
// The same with the four flags by name.
inline void QXWS_InvalidateObject(CQXWS_ControlPainter* painter, CQXWS_Object* object, QXWS_Repaint how) {
    QXWS_InvalidateObject(painter, object, how.erase, how.handlesOnly, how.hideSelection, how.updateNow);
}
// The same for a sub-object inside a form's rowsheet control.
QXWS_EXPORT void QXWS_SurfaceInvalidateRSObj(CQXWS_ControlPainter* painter, CQXWS_Object* object, BOOL erase,
                                             BOOL handlesOnly, BOOL hideSelection, BOOL updateNow);
// A control of the painted object itself, in a window of its own on the surface, whose
// selection shows as nothing but the four handle squares that its paint draws in the corners of
// its client area: selecting it changes no other pixel, deselecting it only the client area
// under the squares, and moving its window takes its handles along.
bool QXWS_HandlesAloneShowSelection(const CQXWS_ControlPainter* painter, const CQXWS_Object* control);
// A control just selected gets its handles: drawn at once where they alone show the selection
// (its face does not change), otherwise by repainting it with them at once.
void QXWS_ShowNewHandles(CQXWS_ControlPainter* painter, CQXWS_Object* control);
// A control just deselected loses its handles: where they alone showed the selection its client
// area is invalidated, otherwise the control with the room of its handles; painted by the next
// update.
void QXWS_WipeHandles(CQXWS_ControlPainter* painter, CQXWS_Object* control);
// Draws the handles of the control that holds the window after the control painted itself.
QXWS_EXPORT void QXWS_PaintSelectionHandles(CQXWS_ControlPainter* painter, HWND window);

// Brings the page of the tab window to the front; answers the page window shown (null when none is).
HWND QXWS_SelectTabPage(CQXWS_ControlPainter* painter, HWND tabWindow, int pageIndex);
