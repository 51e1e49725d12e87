// The layout manager of a painter: it reads the layout text, makes a pane for each view and
// asks the painter's view factory for the view, keeps track of the active pane, shows views
// on request and writes the layout text back.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/qxdev/view.h"

// {393A53A3-9BE7-11D1-985C-00805F8A8869}
QX_DEFINE_IID(IQXWS_LayoutManager, 0x393A53A3, 0x9BE7, 0x11D1, 0x98, 0x5C, 0x00, 0x80, 0x5F, 0x8A, 0x88, 0x69);

struct IQXWS_LayoutManager : IUnknown {
    virtual HRESULT SetViewFactory(IQXWS_ViewFactory* factory) = 0;  // keeps a reference
    virtual HRESULT Reserved4() = 0;  // no caller; answers E_NOTIMPL
    // Brings the view of that code to the front and activates it, making it in a floating
    // frame when the layout has none; every mode does the same. The pane (a new reference)
    // goes to *pane when pane is not null.
    virtual HRESULT ShowView(IQXVM_String* code, LONG mode, IQXWS_ViewPane** pane) = 0;
    // Replaces the views by those of the text; a text that does not parse gives the default
    // layout instead (S_FALSE), and with neither readable nothing changes (E_FAIL). The bus
    // hears QXWSN_BEFORELAYOUTCHANGE first (a veto leaves the views: E_ABORT) and
    // QXWSN_QUERYSELECTION once the new views hold their states.
    virtual HRESULT ApplyLayout(IQXVM_String* text) = 0;
    virtual HRESULT GetLayout(IQXVM_String** text) = 0;
    // Nonzero when the manager handled the message, *result then being the answer. The
    // manager places the views again on the painter window's WM_SIZE and lets the painter
    // have the message too.
    virtual BOOL PreTranslateMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) = 0;
    virtual HRESULT Reserved9() = 0;   // no caller; answers E_NOTIMPL
    virtual HRESULT Reserved10() = 0;  // no caller; answers E_NOTIMPL
    virtual HRESULT HoldsView(IQXWS_View* view, BOOL* holds) = 0;
    virtual HRESULT SetDefaultLayout(IQXVM_String* name, IQXVM_String* text) = 0;
};

// The painter's service container is not counted (the container holds the manager); the
// manager keeps the container's notification bus, when it has one.
extern "C" HRESULT QXDEV_CreateLayoutManager(IQXWS_ServiceContainer* serviceContainer, HWND painterWindow,
                                             IQXWS_LayoutManager** manager);

// For the host: a view that a painter window's layout manager holds, by its code, with the
// window it made (null when it made none) and whether it is the active one.
struct QXDEV_ShownView {
    std::string code;
    HWND window = nullptr;
    bool active = false;
    std::string caption;  // the long caption its view gave the pane
};

namespace qxdev {
// The views of the layout manager of that painter window, in layout order (none: no manager).
std::vector<QXDEV_ShownView> ShownViews(HWND painterWindow);
// Brings the view of that code to the front of its tabs as a click on its tab does (the layout
// remembers the tab shown); false when that painter window's layout holds no such view.
bool ClickViewTab(HWND painterWindow, const std::string& code);
// The layout text of that painter window's manager as GetLayout writes it (none: no manager).
std::optional<std::string> LayoutText(HWND painterWindow);
}  // namespace qxdev
