#include "painters/script/script_view.h"

// The message options are read again (the compiler follows two of them) and the editor fills the
// page; the sheet counts the page only when the editor gave one, so no empty record is shown.
bool CQXWS_ScriptView::AddMessageOptionsPage(const OptionPageRequest* request) {
    messageOptions = QXWS_ReadMessageOptions(context);
    if (editor == nullptr || request->Page == nullptr) return false;
    char optionText[260] = "";
    DWORD result = 0;
    DWORD second = 0;
    HRESULT filled = S_FALSE;
    switch (request->Number) {
    case 0:
        filled = editor->CreateOptionsPage(0, 0, 0, 0, 0, messageOptions, optionText, &result, request->Page);
        break;
    case 1:
        filled = editor->CreateOptionsPage1(&result, request->Page);
        break;
    case 2:
        filled = editor->CreateOptionsPage2(optionText, 1, &result, request->Page, &second, 0, 0);
        break;
    default:
        break;
    }
    return filled == S_OK;
}
