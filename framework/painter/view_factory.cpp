/*
 * Turns the text code of a view into a finished view by searching one constant table of codes and
 * creation functions. The same table is handed out as a span, so a code added there shows in both.
 */
#include "framework/painter/view_factory.h"

#include "framework/module/multibyte_strings.h"

namespace {

constexpr QXWS_ViewCode kViewCodes[] = {
    {"WSL", QXWS_CreateWindowLayoutView},   {"WSCL", QXWS_CreateControlListView},
    {"WSNC", QXWS_CreateNonVisualObjectListView}, {"WSBM", QXWS_CreateBarMenuLayoutView},
    {"WSTM", QXWS_CreateTreeMenuView},      {"WSX", QXWS_CreateStructureView},
    {"WSS", QXWS_CreateScriptView},         {"QXPL", QXDEV_CreatePropertiesView},
    {"WSEL", QXWS_CreateEventListView},     {"WSFL", QXWS_CreateFunctionListView},
    {"WSSL", QXWS_CreateStructureListView}, {"QXPS", QXDEV_CreatePSView},
    {"WSV", QXWS_CreateScriptViewWSV},
};

}  // namespace

std::span<const QXWS_ViewCode> QXWS_ViewCodeTable() { return kViewCodes; }

HRESULT CQXWS_ViewFactory::CreateView(IQXWS_ViewPane* pane, HWND parent, IQXVM_String* code, IQXWS_View** view) {
    const char* text = nullptr;
    // The tests run in this order so that GetText is not called on a null code and a null text
    // never reaches QX_StrCmp.
    if (code == nullptr || FAILED(code->GetText(&text)) || text == nullptr) return E_FAIL;
    for (const QXWS_ViewCode& entry : kViewCodes)
        if (QX_StrCmp(text, entry.code) == 0) return entry.create(container_, pane, parent, view);
    return E_FAIL;
}
