// CQX_Wnd: the base of every object of the module that owns or watches a window (painters'
// window parts, views, design-time objects with live controls, the subclass wrappers of edit
// and list controls). The object is bound to its window by the window property "PROP_QXWND"
// and gets the window's messages through the exported QX_WndProc.
//
// Ownership: whoever makes the object owns it until it is bound; from then on the window's
// life decides. After the window's final message QX_WndProc removes the property and calls
// OnFinalMessage, which destroys the object when autoDelete is set. Objects embedded in
// others clear autoDelete in their constructors.
#pragma once

#include "framework/module/exports.h"
#include "platform/qxvm/qxvm.h"
#include "platform/qxvm/vm_allocated.h"
#include "platform/win32/windows.h"

class CQX_Wnd : public CQX_VmAllocated {
public:

    // Counts the object; the first live object adds the property atom.
    CQX_Wnd();
    // The deleting destructor is the first operation of the table: it neither destroys the
    // window nor removes the property. The last live object deletes the atom.
    virtual ~CQX_Wnd();
    // Destroys the object, and frees it when bit 0 of the flags is set.
    void DeletingDestructor(UINT flags);

    // The previous procedure when subclassed, else DefWindowProcA.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // A message of the parent that concerns this object's window; nonzero when handled, with
    // the answer in *result (preset to 0).
    virtual BOOL OnReflectedMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual LRESULT OnAttach();
    virtual LRESULT OnFinalMessage();

    // The class's procedure is QX_WndProc, its background the system colour index plus 1.
    static HRESULT RegisterWndClass(CQX_Wnd* object, LPCSTR className, UINT classStyle, HINSTANCE instance, HICON icon,
                                    HCURSOR cursor, int colourIndex, int classExtra, int windowExtra);
    // S_OK when the object was bound to the new window during its creation.
    static HRESULT CreateWnd(CQX_Wnd* object, DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x,
                             int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance);
    static HRESULT SubclassWnd(CQX_Wnd* object, HWND window);
    // For objects that outlive their own OnFinalMessage (autoDelete 0).
    static HRESULT UnsubclassWnd(CQX_Wnd* object);

    // Process-wide state: the live objects, the atom of "PROP_QXWND", and the pending object
    // that binds the next unbound window (for windows other modules create from a descriptor).
    static LONG LiveCount();
    static ATOM PropertyAtom();
    static void SetPendingObject(CQX_Wnd* object);
    static CQX_Wnd* PendingObject();
    // The object bound to a window, or null.
    static CQX_Wnd* FromWindow(HWND window);

    // The four-byte fields in pairs, so that the pointers leave no gaps.
    char tag[4];           // "WND" while the object lives, "DES" once destroyed
    BOOL autoDelete;
    HWND window;           // 0 while unbound
    WNDPROC previousProc;  // the procedure SubclassWnd replaced, or 0
    BOOL destroyed;        // WM_NCDESTROY has been processed
    LONG nestingDepth;     // WindowProc calls in progress for the window

    CQX_Wnd(const CQX_Wnd&) = delete;
    CQX_Wnd& operator=(const CQX_Wnd&) = delete;
};

inline constexpr const char kWndPropertyName[] = "PROP_QXWND";

QXWS_EXPORT LRESULT CALLBACK QX_WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
