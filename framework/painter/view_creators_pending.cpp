// The views whose classes are not built yet: their creation functions answer E_NOTIMPL, so
// the layout manager leaves their places empty. The issue that builds a view removes its
// line here and defines the function with the view.
#include "framework/painter/view_creators.h"

HRESULT QXWS_CreateNonVisualObjectListView(IQXWS_ServiceContainer*, IQXWS_ViewPane*, HWND, IQXWS_View**) { return E_NOTIMPL; }
