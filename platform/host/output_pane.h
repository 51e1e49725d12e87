// The environment's output service and its pane "Default" of the host frame: named tabs, each
// with a title and lines, shown or hidden as a whole. The pane is hidden until a tab is shown;
// showing a tab makes it visible and the tab the active one. The two closing operations P and Q
// are the environment's; the stand-in records them and they change nothing.
//
// The host's parent service provider offers the service; it owns the one pane.
#pragma once

#include <string>
#include <vector>

#include "platform/qxvm/string_object.h"

// {4D291CD0-070B-11D3-810B-00104BA05E59}
QX_DEFINE_IID(IQXWS_OutputService, 0x4D291CD0, 0x070B, 0x11D3, 0x81, 0x0B, 0x00, 0x10, 0x4B, 0xA0, 0x5E, 0x59);
// {4D291CD1-070B-11D3-810B-00104BA05E59}
QX_DEFINE_IID(IQXWS_OutputPane, 0x4D291CD1, 0x070B, 0x11D3, 0x81, 0x0B, 0x00, 0x10, 0x4B, 0xA0, 0x5E, 0x59);

struct IQXWS_OutputPane : IUnknown {
    // A new tab, or the title of the tab of that name replaced.
    virtual HRESULT AddTab(IQXVM_String* name, IQXVM_String* title) = 0;
    virtual HRESULT IsVisible(BOOL* visible) = 0;
    virtual HRESULT CloseQ() = 0;
    // Shows the pane with the tab in front, its title replaced when one is given; E_INVALIDARG
    // for a tab the pane lacks.
    virtual HRESULT ShowTab(IQXVM_String* name, IQXVM_String* title) = 0;
    // Whether the pane is the frame's active pane (it is from the time it shows a tab).
    virtual HRESULT IsActive(BOOL* active) = 0;
    virtual HRESULT CloseP() = 0;
    // A line at the end of the tab, which is made (untitled) when missing.
    virtual HRESULT AddLine(IQXVM_String* name, IQXVM_String* line) = 0;
};

struct IQXWS_OutputService : IUnknown {
    // The pane of that name ("Default" is the only one) with a reference; E_INVALIDARG else.
    virtual HRESULT GetPane(IQXVM_String* name, DWORD flags, IQXWS_OutputPane** pane) = 0;
};

namespace qxhost {

// What the pane shows, for the host's dumps and for tests.
struct OutputTab {
    std::string name;
    std::string title;
    std::vector<std::string> lines;
};
struct OutputPaneState {
    bool visible = false;
    bool active = false;
    std::string front;                    // the tab in front ("" none)
    std::vector<OutputTab> tabs;          // in the order they were added
    std::vector<std::string> operations;  // "add NAME", "show NAME", "visible?", "active?", "P", "Q"
};

// One reference for the caller.
IQXWS_OutputService* NewOutputService();
// The pane's state; null for an object that is not this service.
const OutputPaneState* OutputPaneStateOf(IUnknown* service);

}  // namespace qxhost
