// The views of a painter's workspace as the layout manager sees them: the view itself, the
// pane in which the manager frames it, and the painter's factory that makes views by code.
#pragma once

#include "platform/ole/ole.h"
#include "platform/qxvm/qxvm.h"

// {393A53A2-9BE7-11D1-985C-00805F8A8869}
QX_DEFINE_IID(IQXWS_View, 0x393A53A2, 0x9BE7, 0x11D1, 0x98, 0x5C, 0x00, 0x80, 0x5F, 0x8A, 0x88, 0x69);
// {393A53A4-9BE7-11D1-985C-00805F8A8869}
QX_DEFINE_IID(IQXWS_ViewFactory, 0x393A53A4, 0x9BE7, 0x11D1, 0x98, 0x5C, 0x00, 0x80, 0x5F, 0x8A, 0x88, 0x69);
// {9C41E5B3-6A2F-11D2-A7C4-0060B0E1F3A1}
QX_DEFINE_IID(IQXWS_ViewPane, 0x9C41E5B3, 0x6A2F, 0x11D2, 0xA7, 0xC4, 0x00, 0x60, 0xB0, 0xE1, 0xF3, 0xA1);

// Bus messages to views by their code (wParam: the code text, compared ignoring case): a view of
// that code sets the BOOL lParam points to (QXWSN_FINDVIEW), or takes the focus with its pane
// in front (QXWSN_ACTIVATEVIEW).
constexpr UINT QXWSN_FINDVIEW = 0x70000036;
constexpr UINT QXWSN_ACTIVATEVIEW = 0x70000040;
// The layout manager's notices around a new layout: before it replaces the views (a view that
// cannot let its content go sets the BOOL lParam points to, and the layout stays), and once
// after it has made the new views and handed them their states (each party then tells the
// views what is selected).
constexpr UINT QXWSN_BEFORELAYOUTCHANGE = 0x70000042;
constexpr UINT QXWSN_QUERYSELECTION = 0x70000043;

// Status flags of a view.
constexpr DWORD QXWS_VIEW_OWNSEDITGROUP = 4;
constexpr DWORD QXWS_VIEW_OWNSVIEWGROUP = 8;

struct IQXWS_View : IUnknown {
    virtual HRESULT GetStatusFlags(DWORD* flags) = 0;
    virtual HRESULT CanClose() = 0;  // E_FAIL refuses
    virtual HRESULT Close() = 0;     // destroys the view's window
    virtual HRESULT Reserved6() = 0;  // no caller; views answer 0
    virtual HRESULT SetRect(LPCRECT rect) = 0;
    virtual HRESULT GetRect(LPRECT rect) = 0;
    virtual HRESULT SetParent(HWND parent) = 0;
    virtual HRESULT SetFocus() = 0;
    virtual HRESULT BringToTop() = 0;
    virtual HRESULT GetCode(IQXVM_String** code) = 0;
    // The view's own state string, written into the layout text and handed back on creation.
    virtual HRESULT GetState(IQXVM_String** state) = 0;
    virtual HRESULT SetState(IQXVM_String* state) = 0;
};

// The layout manager's frame of one view; the view holds a reference to it.
struct IQXWS_ViewPane : IUnknown {
    virtual HRESULT Close() = 0;  // closes the view and takes it out of the layout
    virtual HRESULT IsActive(BOOL* active) = 0;
    virtual HRESULT Reserved5() = 0;  // no caller; answers E_NOTIMPL
    virtual HRESULT SetCaption(IQXVM_String* caption) = 0;
    virtual HRESULT StatusChanged() = 0;
    virtual HRESULT GetView(IQXWS_View** view) = 0;  // E_FAIL while the pane has none
    virtual HRESULT SetShortCaption(IQXVM_String* caption) = 0;
    virtual HRESULT Reserved10() = 0;  // no caller; answers E_NOTIMPL
    virtual HRESULT ViewDestroyed() = 0;  // the view's window is gone
    virtual HRESULT BringToFront() = 0;   // shows the pane in front of its tab
};

struct IQXWS_ViewFactory : IUnknown {
    // E_FAIL for a code the factory does not make.
    virtual HRESULT CreateView(IQXWS_ViewPane* pane, HWND parent, IQXVM_String* code, IQXWS_View** view) = 0;
};
