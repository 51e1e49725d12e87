/*
 * Runs a modal list of code assistants and hands back the CLSID and name of the accepted one. Run
 * calls DoModal, whose messages reach DialogProc: initialisation fills the list, and OK or a
 * double click goes through Accept, which stores the choice in chosenClsid_ and chosenName_ for
 * Run to copy out after the modal loop. Each list item owns one reference to its entry through its
 * lParam, so ReleaseListedEntries must run before the items are deleted or the window goes. The
 * mode picks the template and the list's id and changes nothing else.
 */
#include "framework/controls/code_assist_dialog.h"

#include "framework/module/com_helpers.h"
#include "framework/module/module_startup.h"
#include "platform/host/context_record.h"
#include "platform/host/image_services.h"
#include "platform/qxsys/qxsys.h"
#include "platform/win32/common_controls.h"
#include "resources/resource_ids.h"

CQXWS_CodeAssistDialog::CQXWS_CodeAssistDialog(ContextRecord* context, IEnumUnknown* entries, int mode)
    : CQX_Dialog(context, g_qxwsProcess.workspaceInstance), mode_(mode), entries_(entries) {
    templateId = mode != 0 ? QXWS_DIALOG_CODE_ASSIST_ADD : QXWS_DIALOG_CODE_ASSIST_REMOVE;
    if (context != nullptr) services_ = CQX_IfacePtr<IQXWS_ServiceProvider>(context->ServiceProvider);
}

CQXWS_CodeAssistDialog::~CQXWS_CodeAssistDialog() = default;

HRESULT CQXWS_CodeAssistDialog::RunAdd(CLSID* clsid, IQXVM_String** name) { return Run(clsid, name); }
HRESULT CQXWS_CodeAssistDialog::RunRemove(CLSID* clsid, IQXVM_String** name) { return Run(clsid, name); }

HRESULT CQXWS_CodeAssistDialog::Run(CLSID* clsid, IQXVM_String** name) {
    // Checked before the dialog is shown, so that the user is not asked for a choice that could
    // not be handed back. The CLSID is optional by contrast.
    if (name == nullptr) return E_FAIL;
    if (DoModal() != IDOK) return E_FAIL;
    if (clsid != nullptr) *clsid = chosenClsid_;
    return QXVM_NewString(QX_TextOf(chosenName_.Get()).c_str(), name);
}

// Each item keeps its entry, with a reference, as its parameter until the window goes.
void CQXWS_CodeAssistDialog::FillList() {
    // The references go first: deleting the items would drop their parameters, the only record of
    // what must be released.
    ReleaseListedEntries();
    SendMessageA(list_, LVM_DELETEALLITEMS, 0, 0);
    if (entries_ == nullptr) return;
    entries_->Reset();
    CQX_IfacePtr<IUnknown> item;
    for (int index = 0; entries_->Next(1, item.Receive(), nullptr) == S_OK && item;) {
        auto entry = QueryAs<IQXWS_CodeAssistInfo>(item.Get());
        item.Reset();
        // An entry without the information interface is left out, and the next one takes the same
        // index.
        if (!entry) continue;
        CLSID clsid{};
        IQXVM_String* name = nullptr;
        LONG image = 0;
        entry->GetInfo(&clsid, &name, &image);
        const std::string text = QX_TextOf(QX_Adopt(name).Get());
        LVITEMA listed{};
        listed.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
        listed.iItem = index;
        listed.pszText = const_cast<char*>(text.c_str());
        listed.iImage = image;
        listed.lParam = reinterpret_cast<LPARAM>(entry.Get());
        // On a failed insert the smart pointer still owns the entry and releases it, and index
        // stays, so the list has no gaps.
        if (SendMessageA(list_, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&listed)) < 0) continue;
        // The item has the pointer now, so its reference passes from the smart pointer to the
        // item.
        entry.Detach();
        ++index;
    }
}

void CQXWS_CodeAssistDialog::ReleaseListedEntries() {
    const int count = static_cast<int>(SendMessageA(list_, LVM_GETITEMCOUNT, 0, 0));
    for (int index = 0; index < count; ++index) {
        LVITEMA listed{};
        listed.mask = LVIF_PARAM;
        listed.iItem = index;
        if (SendMessageA(list_, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&listed)) && listed.lParam != 0) {
            // By hand: the item's parameter, a plain word, held one reference on its entry.
            reinterpret_cast<IQXWS_CodeAssistInfo*>(listed.lParam)->Release();
            listed.mask = LVIF_PARAM;
            listed.lParam = 0;
            // The cleared parameter makes a second pass harmless: the test for 0 above skips an
            // item whose reference has been given back.
            SendMessageA(list_, LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&listed));
        }
    }
}

void CQXWS_CodeAssistDialog::Accept() {
    // Starting at -1 searches from the first item; the answer is -1 when nothing is selected,
    // which ends as Cancel below.
    const int selected = static_cast<int>(SendMessageA(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    LVITEMA listed{};
    listed.mask = LVIF_PARAM;
    listed.iItem = selected;
    if (selected < 0 || !SendMessageA(list_, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&listed)) || listed.lParam == 0) {
        EndDialog(window, IDCANCEL);
        return;
    }
    IQXVM_String* name = nullptr;
    // The entry is asked again rather than the item's text read, as the CLSID is not in the list.
    // The item keeps its reference; only the name is adopted here.
    reinterpret_cast<IQXWS_CodeAssistInfo*>(listed.lParam)->GetInfo(&chosenClsid_, &name, nullptr);
    chosenName_ = QX_Adopt(name);
    EndDialog(window, IDOK);
}

BOOL CQXWS_CodeAssistDialog::DialogProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const int listId = mode_ != 0 ? QXWS_ITEM_CODE_ASSIST_ADD_LIST : QXWS_ITEM_CODE_ASSIST_REMOVE_LIST;
    switch (message) {
    case WM_INITDIALOG: {
        QXSYS_InitDialog(context, window);
        list_ = GetDlgItem(window, listId);
        HIMAGELIST images = nullptr;
        if (auto service = QueryServiceAs<IQXWS_ImageListService>(services_.Get(), IID_IQXWS_ImageListService))
            service->GetCodeAssistImageList(&images);
        // The glyph index each entry answers in GetInfo counts within this image list.
        SendMessageA(list_, LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(images));
        FillList();
        return TRUE;
    }
    case WM_DESTROY:
        // The parent gets WM_DESTROY before its child windows are destroyed, so the list can still
        // answer for its items here.
        ReleaseListedEntries();
        // The image list is taken off again because a list view without the LVS_SHAREIMAGELISTS
        // style destroys its image lists together with itself.
        SendMessageA(list_, LVM_SETIMAGELIST, LVSIL_NORMAL, 0);
        return TRUE;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header == nullptr || static_cast<int>(header->idFrom) != listId || header->code != static_cast<UINT>(NM_DBLCLK)) return FALSE;
        Accept();
        return TRUE;
    }
    case WM_COMMAND:
        // A button click has notification code 0, as do Enter and Esc in a dialog; other
        // notifications are left alone.
        if (HIWORD(wParam) != 0) return FALSE;
        if (LOWORD(wParam) == IDOK) return Accept(), TRUE;
        if (LOWORD(wParam) == IDCANCEL) return EndDialog(window, IDCANCEL), TRUE;
        return FALSE;
    default:
        return FALSE;
    }
}
