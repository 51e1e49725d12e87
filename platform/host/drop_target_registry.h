// The environment's drop targets: every view registers its window here as well as with its
// painter's drag-and-drop service, so that a drag started in one painter reaches the target
// under the point in another. The environment's own drags and OLE drags have a table each.
// A target is kept (with a reference) until its window is revoked, or its window is gone
// when it is looked up.
#pragma once

#include "platform/qxdev/drag_drop_service.h"

// {9C41E5B3-6A2F-11D2-A7C4-0060B0E1F3A1}
QX_DEFINE_IID(IQXWS_DropTargetRegistry, 0x9C41E5B3, 0x6A2F, 0x11D2, 0xA7, 0xC4, 0x00, 0x60, 0xB0, 0xE1, 0xF3, 0xA1);

struct IQXWS_DropTargetRegistry : IUnknown {
    // A second registration of a window replaces the first. E_INVALIDARG for no window or target.
    virtual HRESULT RegisterDropTarget(HWND window, IQXWS_DropTarget* target) = 0;
    virtual HRESULT RevokeDropTarget(HWND window) = 0;  // E_FAIL when not registered
    // The target of the window or of its nearest registered ancestor (environment drags first,
    // then OLE drags), with a reference for the caller; S_FALSE and null when there is none.
    virtual HRESULT FindDropTarget(HWND window, IQXWS_DropTarget** target) = 0;
    virtual HRESULT RegisterOleDropTarget(HWND window, IQXWS_DropTarget* target) = 0;
    virtual HRESULT RevokeOleDropTarget(HWND window) = 0;
};

namespace qxhost {

// The process's registry, which the host's parent service provider hands out; no reference is
// added.
IQXWS_DropTargetRegistry* DropTargetRegistry();

}  // namespace qxhost
