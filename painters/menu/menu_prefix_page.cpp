/*
 * Fills one edit field from the menu model's prefix when the dialog starts, and on the property
 * sheet's apply notification copies a changed text to the profile and back into the model. The
 * model is fetched anew for each message and may be null; the field then starts empty and applying
 * does nothing.
 */
#include "painters/menu/menu_prefix_page.h"

#include <cstring>

#include "framework/module/module_startup.h"
#include "painters/menu/menu_painter.h"
#include "platform/qxsys/qxsys.h"
#include "resources/option_pages.h"

namespace {

// One number bounds the field's input limit, the read buffer (one byte more for the terminator)
// and, through the static_assert in Apply, the model's field, so the copy there fits.
constexpr int kPrefixLength = 17;
constexpr DWORD kMenuPrefixHelp = 287;

}  // namespace

CQXWS_MenuPrefixPage::CQXWS_MenuPrefixPage(CQXWS_MenuPainter* painter)
    : CQX_Dialog(painter->Context, g_qxwsProcess.workspaceInstance), menuPainter(painter) {
    templateId = QXWS_DIALOG_MENU_PREFIX;
}

BOOL CQXWS_MenuPrefixPage::DialogProc(UINT message, WPARAM wParam, LPARAM lParam) {
    CQXWS_MenuModel* model = menuPainter->Model();
    switch (message) {
    case WM_INITDIALOG:
        SetDlgItemTextA(window, QXWS_ITEM_MENU_PREFIX, model != nullptr ? model->ItemPrefix : "");
        SendDlgItemMessageA(window, QXWS_ITEM_MENU_PREFIX, EM_LIMITTEXT, kPrefixLength, 0);
        return TRUE;
    case WM_COMMAND:
        QXVM_DialogCommand(window, message, wParam, lParam);
        return TRUE;
    case WM_NOTIFY:
        switch (reinterpret_cast<const NMHDR*>(lParam)->code) {
        case PSN_APPLY:
            Apply();
            // A property sheet reads the page's answer from DWLP_MSGRESULT; returning TRUE only
            // says that the message was handled.
            SetWindowLongPtrA(window, DWLP_MSGRESULT, PSNRET_NOERROR);
            SendMessageA(GetParent(window), PSM_UNCHANGED, reinterpret_cast<WPARAM>(window), 0);
            return TRUE;
        case PSN_HELP:
            QXSYS_ShowHelp(context, kMenuPrefixHelp);
            return TRUE;
        default:
            return TRUE;
        }
    default:
        return FALSE;
    }
}

void CQXWS_MenuPrefixPage::Apply() {
    CQXWS_MenuModel* model = menuPainter->Model();
    if (model == nullptr) return;
    char typed[kPrefixLength + 1] = "";
    GetDlgItemTextA(window, QXWS_ITEM_MENU_PREFIX, typed, sizeof typed);
    if (std::strcmp(typed, model->ItemPrefix) == 0) return;
    QXSYS_SetProfileString(context, "menu", "Prefix", typed);
    static_assert(sizeof model->ItemPrefix > kPrefixLength);
    std::strcpy(model->ItemPrefix, typed);
}

CQX_Dialog* CQXWS_MenuPainter::CreateOwnOptionsPage() { return new CQXWS_MenuPrefixPage(this); }
