// The creation functions of the views that the view factory makes by code. Each allocates its
// view, constructs it on the painter's service container and the layout manager's pane,
// creates its window under the parent, puts its IQXWS_View into the out pointer and drops
// its creation reference; the result is that of the view's QueryInterface. The property
// views ("QXPL", "QXPS") are the environment's (platform/qxdev/properties_view.h).
#pragma once

#include "platform/qxdev/qxdev.h"

typedef HRESULT (*QXWS_ViewCreator)(IQXWS_ServiceContainer* container, IQXWS_ViewPane* pane, HWND parent,
                                    IQXWS_View** view);

HRESULT QXWS_CreateWindowLayoutView(IQXWS_ServiceContainer* container, IQXWS_ViewPane* pane, HWND parent, IQXWS_View** view);
HRESULT QXWS_CreateControlListView(IQXWS_ServiceContainer* container, IQXWS_ViewPane* pane, HWND parent, IQXWS_View** view);
HRESULT QXWS_CreateNonVisualObjectListView(IQXWS_ServiceContainer* container, IQXWS_ViewPane* pane, HWND parent, IQXWS_View** view);
HRESULT QXWS_CreateEventListView(IQXWS_ServiceContainer* container, IQXWS_ViewPane* pane, HWND parent, IQXWS_View** view);
HRESULT QXWS_CreateFunctionListView(IQXWS_ServiceContainer* container, IQXWS_ViewPane* pane, HWND parent, IQXWS_View** view);
HRESULT QXWS_CreateBarMenuLayoutView(IQXWS_ServiceContainer* container, IQXWS_ViewPane* pane, HWND parent, IQXWS_View** view);
HRESULT QXWS_CreateTreeMenuView(IQXWS_ServiceContainer* container, IQXWS_ViewPane* pane, HWND parent, IQXWS_View** view);
HRESULT QXWS_CreateStructureView(IQXWS_ServiceContainer* container, IQXWS_ViewPane* pane, HWND parent, IQXWS_View** view);
HRESULT QXWS_CreateScriptView(IQXWS_ServiceContainer* container, IQXWS_ViewPane* pane, HWND parent, IQXWS_View** view);
HRESULT QXWS_CreateStructureListView(IQXWS_ServiceContainer* container, IQXWS_ViewPane* pane, HWND parent, IQXWS_View** view);
HRESULT QXWS_CreateScriptViewWSV(IQXWS_ServiceContainer* container, IQXWS_ViewPane* pane, HWND parent, IQXWS_View** view);

// The body every creator shares: E_OUTOFMEMORY when the view cannot be allocated (the views'
// operator new answers null then).
template <class View>
HRESULT QXWS_MakeView(IQXWS_ServiceContainer* container, IQXWS_ViewPane* pane, HWND parent, IQXWS_View** view) {
    if (view == nullptr) return E_POINTER;
    *view = nullptr;
    auto made = CQX_IfacePtr<View>::Adopt(new View(container, pane));
    if (!made) return E_OUTOFMEMORY;
    made->Create(parent);
    return made->QueryInterface(IID_IQXWS_View, reinterpret_cast<void**>(view));
}
