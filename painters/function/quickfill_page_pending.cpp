// The Quickfill options page is not built yet: the Options sheet gets no page from it.
#include "painters/function/quickfill_page.h"

HRESULT QXWS_CreateQuickfillPage(ContextRecord*, CQXWS_FunctionPainter*, void** page) {
    if (page != nullptr) *page = nullptr;
    return E_NOTIMPL;
}
