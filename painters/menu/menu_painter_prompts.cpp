// The menu painter's frame caption, its save and close prompts, and the Save, Save As and
// environment save requests, each turned into calls of the menu model.
#include "painters/menu/menu_painter.h"

#include "framework/module/module_strings.h"
#include "framework/module/module_startup.h"
#include "framework/module/multibyte_strings.h"
#include "framework/painter/bus_messages.h"
#include "framework/painter/command_ids.h"
#include "framework/painter/default_layouts.h"
#include "platform/host/context_services.h"
#include "platform/qxlib/qxlib.h"
#include "platform/qxsys/qxsys.h"
#include "reports/library_reports.h"
#include "resources/string_ids.h"
#include "surface/objects/nonvisual_classes.h"

#include <cstdio>
#include <string>

namespace {

constexpr size_t kCaptionSize = 519;  // 518 characters and the terminator

std::string Filled(UINT id, const char* a, const char* b = nullptr) {
    char text[1024] = {};
    // wsprintfA writes at most 1024 bytes with the terminator, which is the size of text. A
    // template with one placeholder leaves the second argument unused.
    wsprintfA(text, QXWS_LoadModuleString(id, 256).c_str(), a != nullptr ? a : "", b != nullptr ? b : "");
    return text;
}

// The environment's caption text, or nothing when it offers none.
std::optional<std::string> EnvironmentCaption(ContextRecord* context) {
    if (context == nullptr || context->ServiceProvider == nullptr) return std::nullopt;
    void* found = nullptr;
    if (FAILED(context->ServiceProvider->QueryService(IID_IQXWS_CaptionContextService, &found)) || found == nullptr)
        return std::nullopt;
    auto service = QX_Adopt(static_cast<IUnknown*>(found));
    auto caption = QueryAs<IQXWS_CaptionContext>(service.Get());
    if (!caption) return std::nullopt;
    IQXVM_String* text = nullptr;
    // A service that fails to give its text still yields a value and not nothing, so UpdateCaption
    // keeps to the environment's form of the caption.
    if (FAILED(caption->GetCaption(&text))) text = nullptr;
    return QX_TextOf(QX_Adopt(text).Get());
}

}  // namespace

void CQXWS_MenuPainter::UpdateCaption() {
    ClassTableRecord* table = model_->ClassTable;
    const char* ancestorName = QXVM_GetClassName(table, QXVM_GetAncestorClass(table, model_->MenuClassId));
    std::string ancestor = ancestorName != nullptr ? ancestorName : "";
    std::string name = model_->Untitled || model_->EntryName == nullptr ? "(Untitled)" : model_->EntryName;
    std::string caption;
    if (std::optional<std::string> environment = EnvironmentCaption(context)) {
        std::string text = *environment;
        if (!model_->Untitled && model_->LibraryPath != nullptr && *model_->LibraryPath != '\0')
            text += std::string(" ) (") + model_->LibraryPath;
        // With entry m_main, library app.lib, environment text Work and ancestor menu, a modified
        // menu reads: m_main * (Work ) (app.lib) inherited from menu - Menu. Without an
        // environment text there is neither a star nor a library.
        caption = name + (model_->Modified ? " * (" : " (") + text + ") inherited from " + ancestor + " - Menu";
    } else {
        caption = name + " inherited from " + ancestor + " - Menu";
    }
    // MarkModified tests this to rebuild the caption only on the first change, so it must follow
    // every new caption.
    captionModified_ = model_->Modified != 0;
    char bounded[kCaptionSize] = {};
    QX_StrCpyBounded(bounded, sizeof bounded, caption.c_str());
    if (frame_ != nullptr) SetWindowTextA(frame_, bounded);
    // Open first calls this before the menu object exists and fills the object itself; later calls
    // bring it the model's present class and name.
    if (menuObject_ && model_->RootItem != nullptr) {
        menuObject_->ClassId = model_->MenuClassId;
        menuObject_->SetName(model_->RootItem->Name);
    }
}

void CQXWS_MenuPainter::OnInitMenu(HMENU menu) {
    if (menu == nullptr) return;
    // Read before the next line changes it. Save going from grayed to enabled shows that the
    // caption may still have its unmodified form.
    bool wasGrayed = (GetMenuState(menu, QXWS_CMD_SAVE_MENU, MF_BYCOMMAND) & MF_GRAYED) != 0;
    EnableMenuItem(menu, QXWS_CMD_SAVE_MENU, MF_BYCOMMAND | (model_->Modified ? MF_ENABLED : MF_GRAYED));
    if (wasGrayed && model_->Modified) UpdateCaption();
    // A modified menu without an entry may be printed too, because Print has it saved first.
    bool printable = (model_->EntryName != nullptr && !model_->Untitled) || model_->Modified;
    EnableMenuItem(menu, QXWS_CMD_PRINT_MENU, MF_BYCOMMAND | (printable ? MF_ENABLED : MF_GRAYED));
}

int CQXWS_MenuPainter::AskSaveChanges(UINT buttons) {
    std::string name = model_->Untitled ? QXWS_LoadModuleString(QXWS_IDS_MENU_UNTITLED, 256)
                                        : Filled(QXWS_IDS_MENU_NAME_IN_LIBRARY, model_->LibraryPath, model_->EntryName);
    std::string message = Filled(QXWS_IDS_MENU_SAVE_CHANGES, name.c_str());
    return QXWS_MenuMessageBox(context->FrameWindow, 0, message.c_str(), QXWS_IDS_MENU, nullptr, buttons | MB_ICONQUESTION);
}

int CQXWS_MenuPainter::QuerySaveChanges() {
    switch (AskSaveChanges(MB_YESNOCANCEL)) {
    case IDNO: return 0;
    // A save that fails or is cancelled counts as a cancel, so a close stops instead of dropping
    // the changes.
    case IDYES: return (model_->Untitled ? SaveAs() : Save()) ? 1 : -1;
    default: return -1;
    }
}

BOOL CQXWS_MenuPainter::Save() {
    SaveAsRecord record = QXLIB_SaveAsDialog(context, QXWS_MENU_ENTRY_TYPE, Window(), model_->Untitled ? "" : model_->EntryName,
                                             model_->LibraryPath, 1);
    // The model is asked to save only when the dialog was not cancelled; either failure leaves the
    // caption as it was.
    if (record.Cancelled || FAILED(model_->Save())) return FALSE;
    UpdateCaption();
    return TRUE;
}

BOOL CQXWS_MenuPainter::SaveAs() {
    SaveAsRecord record = QXLIB_SaveAsDialog(context, QXWS_MENU_ENTRY_TYPE, Window(), model_->Untitled ? "" : model_->EntryName,
                                             model_->LibraryPath, 0);
    if (record.Cancelled) return FALSE;
    CQXWS_MenuItem* root = model_->RootItem.get();
    if (root != nullptr && !root->IsNameUnique(record.EntryName, root->FirstChild)) {
        // The menu may not take the name of one of its items: the user is told and asked again.
        QXWS_MenuMessageBox(Window(), QXWS_IDS_MENU_NAME_DUPLICATES_ITEM, nullptr, QXWS_IDS_MENU, nullptr, MB_ICONEXCLAMATION);
        // Posted so that this call ends before the dialog opens again. FALSE goes back meanwhile,
        // which a pending close takes as a cancel.
        PostMessageA(frame_, WM_COMMAND, QXWS_CMD_SAVE_AS_MENU, 0);
        return FALSE;
    }
    if (FAILED(model_->SaveAs(record.EntryName, record.LibraryPath, record.Text))) return FALSE;
    UpdateCaption();
    return TRUE;
}

BOOL CQXWS_MenuPainter::QueryClose(CloseQuery query) {
    // Edits still open in a view are committed first, so that the Modified test below counts them.
    Broadcast(nullptr, QXWSN_COMMITEDITS, 0);
    if (frame_ != nullptr) SendMessageA(frame_, WM_INITMENU, reinterpret_cast<WPARAM>(QXSYS_GetPainterMenu(context, Window())), 0);
    QXSYS_UpdateToolbars(context, Window());
    // Only -1 refuses; the answer No gives 0 and lets the close go on with the changes unsaved.
    if (model_->Modified && !query.noPrompt && QuerySaveChanges() == -1) return TRUE;
    if (query.closing) {
        QXWS_StoreLayout(context, layoutManager.Get(), "Menu");
        // The views are told to let go of the model here, while the painter still owns it.
        Broadcast(this, QXWSN_MENUDETACH, 0);
    }
    return FALSE;
}

LRESULT CQXWS_MenuPainter::Print() {
    QXSYS_UpdateToolbars(context, Window());
    if (model_->Modified) {
        if (AskSaveChanges(MB_YESNO) != IDYES) return 0;
        model_->Untitled ? SaveAs() : Save();
        // The results of the saves are not looked at; the flag tells whether one went through. The
        // report is given only the entry name and library, so it cannot show unsaved changes.
        if (model_->Modified) return 0;
    }
    PW_DoPrintReport(context, model_->EntryName, model_->LibraryPath, PW_REPORT_MENU, 1);
    return 0;
}

// Gives 0 when the request may go on and 1 when it may not. Unlike the close question, No stops
// the request here. An untitled menu goes straight to the Save As dialog, where a cancel stops it
// as well.
LRESULT CQXWS_MenuPainter::SaveBeforeRequest() {
    QXSYS_UpdateToolbars(context, Window());
    if (!model_->Modified) return 0;
    if (model_->Untitled) {
        if (!SaveAs()) return 1;
    } else {
        if (AskSaveChanges(MB_YESNO) != IDYES) return 1;
        Save();
    }
    // Also catches a Save that was cancelled or failed, as its result is not used above.
    return model_->Modified ? 1 : 0;
}
