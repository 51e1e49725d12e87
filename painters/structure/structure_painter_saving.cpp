// The structure painter's New, Save and Save As, the prompt to save, closing and the end of its
// window.

#include "framework/module/module_startup.h"
#include "framework/module/module_strings.h"
#include "framework/module/multibyte_strings.h"
#include "framework/module/wait_cursor.h"
#include "framework/painter/bus_messages.h"
#include "framework/painter/default_layouts.h"
#include "painters/structure/structure_painter.h"
#include "painters/structure/structure_view.h"
#include "framework/painter/navigation_records.h"
#include "platform/host/host_frame.h"
#include "platform/qxcmp/compiler.h"
#include "platform/qxdev/qxdev.h"
#include "platform/qxlib/library_dialogs.h"
#include "platform/qxsys/qxsys.h"
#include "resources/string_ids.h"

namespace {

constexpr UINT kIdleStatus = 150;
constexpr char kStructureView[] = "WSX";
constexpr char kLayoutName[] = "Structure";

std::string WindowText(HWND window) {
    const int length = GetWindowTextLengthA(window);
    // GetWindowTextA counts the terminating zero in its limit, so a text of 5 characters needs a
    // buffer of 6. The resize drops the extra character again.
    std::string text(size_t(length) + 1, '\0');
    GetWindowTextA(window, text.data(), length + 1);
    text.resize(size_t(length));
    return text;
}

}  // namespace

void CQXWS_StructurePainter::New() {
    // Makes later saves ask for a name and library, since both are cleared here.
    untitled = 1;
    name.clear();
    libraryPath.clear();
    // An untitled structure has no class yet: a save names one.
    classId = QXVM_NONE_ID;
    group = QXVM_NO_GROUP;
    NewEntryRequest request{kStructureView, 0};
    QXWS_SendNavigationRequest(bus.Get(), layoutManager.Get(), QXWSN_NEWENTRY, reinterpret_cast<WPARAM>(&request),
                               kStructureView);
    // A new structure counts as changed from the start; otherwise the Save command would do
    // nothing and closing would not prompt. It is set before SetCaption so that the star shows.
    modified = 1;
    SetCaption(nullptr);
    QXSYS_UpdateToolbars(context, Window());
}

// answer starts as S_OK, so a save goes ahead when no listener objects. The callers differ in
// strictness: Save stops only on E_FAIL, QuerySave on anything but S_OK.
HRESULT CQXWS_StructurePainter::BroadcastBeforeSave(const char* savedName) {
    SaveNotice record = QXWS_StructureSaveNotice(classId, savedName);
    HRESULT answer = S_OK;
    bus->Broadcast(nullptr, QXWSN_BEFORESAVE, reinterpret_cast<WPARAM>(&record), reinterpret_cast<LPARAM>(&answer));
    return answer;
}

// Settles the target first, then sets group and class for a dialog save, lets the view object,
// stores the entry, and only at the end updates the painter's state. untitledSave takes precedence
// over isSave, so a plain Save of an untitled structure still opens the dialog.
LONG CQXWS_StructurePainter::Save(BOOL isSave, BOOL untitledSave) {
    QXSYS_StatusMessage(context, g_qxwsProcess.workspaceInstance, kIdleStatus, 0);
    const bool dialog = untitledSave || !isSave;
    SaveAsRecord record{};
    if (untitledSave) {
        char current[260] = {};
        QXDEV_GetCurrentLibrary(context, current);
        record = QXLIB_SaveAsDialog(context, QXWS_STRUCTURE_ENTRY_TYPE, Window(), nullptr, current, 0);
    } else if (!isSave) {
        record = QXLIB_SaveAsDialog(context, QXWS_STRUCTURE_ENTRY_TYPE, Window(), name.c_str(), libraryPath.c_str(), 0);
    } else {
        QX_StrCpyBounded(record.EntryName, sizeof record.EntryName, name.c_str());
        QX_StrCpyBounded(record.LibraryPath, sizeof record.LibraryPath, libraryPath.c_str());
    }
    // Nothing has been changed up to here, so a cancelled dialog needs no rollback.
    if (record.Cancelled == 1) return 0;
    CQX_WaitCursor wait;
    QXSYS_StatusMessage(context, g_qxwsProcess.workspaceInstance, QXWS_IDS_SAVING_STRUCTURE, 0);

    // What a dialog save that does not end stored puts back.
    const std::string keptName = name, keptLibrary = libraryPath;
    const WORD keptGroup = group;
    const TypeId keptClass = classId;
    ClassTableRecord* table = context->ClassTable;
    if (dialog) {
        // The group comes first because the class is requested within it. Both must be in place
        // before BroadcastBeforeSave, which sends classId to the view.
        group = QXVM_ClassOp2067(table, record.LibraryPath, record.EntryName, QXVM_CLASS_STRUCTURE);
        classId = QXVM_ClassOp2024(table, group, record.EntryName, QXVM_CLASS_STRUCTURE, QXVM_CLASS_NONE);
        name = record.EntryName;
    }
    // A save without the dialog has not touched these fields, so there is nothing to put back.
    // RollBackFirstSave must run before name is restored, because it reads the rejected name from
    // there.
    auto rollBack = [&]() {
        if (!dialog) return;
        QXVM_ClassOp2197(table, record.LibraryPath, record.EntryName, QXVM_CLASS_STRUCTURE);
        if (untitledSave) RollBackFirstSave(record.LibraryPath);
        name = keptName;
        libraryPath = keptLibrary;
        group = untitledSave ? 0 : keptGroup;
        classId = keptClass;
    };
    if (BroadcastBeforeSave(record.EntryName) == E_FAIL) {
        rollBack();
        return 0;
    }
    if (QXVM_ClassOp2016(table, group, record.LibraryPath, record.Text) != 1) {
        const std::string title = WindowText(Window());
        QXSYS_MessageBoxFmt(context, Window(), title.c_str(), MB_ICONEXCLAMATION, g_qxwsProcess.workspaceInstance,
                            QXWS_IDS_STRUCTURE_SAVE_FAILED);
        rollBack();
        return 0;
    }
    name = record.EntryName;
    libraryPath = record.LibraryPath;
    QXCMP_ResetErrors(context->Compiler);
    // Both flags are cleared before SetCaption, or the stored structure would keep its star.
    untitled = 0;
    modified = 0;
    SetCaption(name.c_str());
    SaveNotice saved = QXWS_StructureSaveNotice(classId, name.c_str());
    bus->Broadcast(nullptr, QXWSN_AFTERSAVE, reinterpret_cast<WPARAM>(&saved), 0);
    return 1;
}

// The host is told of the entry the failed first save named; it opens nothing for an entry
// its library does not hold.
void CQXWS_StructurePainter::RollBackFirstSave(const char* library) {
    PainterRequest request{};
    QX_StrCpyBounded(request.EntryName, sizeof request.EntryName, name.c_str());
    QX_StrCpyBounded(request.LibraryPath, sizeof request.LibraryPath, library);
    request.EntryKind = QXWS_STRUCTURE_ENTRY_KIND;
    // The request lives on this stack frame. SendMessageA returns only after the host has handled
    // it, and the pointer is cleared afterwards so that it never outlives the record.
    context->Request = &request;
    SendMessageA(context->FrameWindow, qxhost::kRequestOpenPainter, qxhost::kOpenContextRequest, 0);
    context->Request = nullptr;
}

// No returns 1 with modified still set, so the caller goes on and the changes stay unsaved. Yes
// returns the result of Save, which makes a failed save look like Cancel to the caller.
LONG CQXWS_StructurePainter::QuerySave(BOOL untitledSave) {
    const std::string title = WindowText(Frame()).substr(0, 120);
    const std::string insert = untitledSave
                                   ? QXWS_LoadModuleString(QXWS_IDS_UNTITLED_STRUCTURE, 1024)
                                   : QXWS_FormatModuleString(QXWS_IDS_STRUCTURE_SAVE_INSERT, libraryPath.c_str(), name.c_str());
    const int answer = QXSYS_MessageBoxFmt(context, Frame(), title.c_str(), MB_YESNOCANCEL | MB_ICONQUESTION,
                                           g_qxwsProcess.workspaceInstance, QXWS_IDS_SAVE_STRUCTURE_CHANGES, insert.c_str());
    if (answer == IDCANCEL) return 0;
    if (answer == IDNO) return 1;
    if (!modified) return 0;
    // An untitled structure has no class to announce yet; Save creates one and sends the notice
    // itself.
    if (!QXVM_IsNoneClass(classId) && BroadcastBeforeSave(name.c_str()) != S_OK) return 0;
    return Save(TRUE, untitledSave);
}

// The prompt comes first, so a refusal leaves the layout unstored and the caller window
// unnotified.
LONG CQXWS_StructurePainter::QueryClose(CloseQuery query) {
    if (modified && !query.noPrompt && QuerySave(untitled) == 0) return 1;
    QXWS_StoreLayout(context, layoutManager.Get(), kLayoutName);
    if (callerWindow != nullptr && query.closing) {
        SendMessageA(callerWindow, QXWS_STRUCTURE_REQ_CALLER_CLOSED, reinterpret_cast<WPARAM>(Frame()), 0);
        // Cleared so that OnDestroyWindow does not notify the caller a second time.
        callerWindow = nullptr;
    }
    QXSYS_StatusMessage(context, g_qxwsProcess.workspaceInstance, kIdleStatus, 0);
    return 0;
}

// Also notifies the caller when the window goes without a closing QueryClose. The exchange clears
// callerWindow before the message is sent, so a nested call finds it null. The base class comes
// last, because Frame() still needs the window.
void CQXWS_StructurePainter::OnDestroyWindow() {
    name.clear();
    libraryPath.clear();
    QXVM_ClassOp2257(context->ClassTable);
    if (callerWindow != nullptr)
        SendMessageA(std::exchange(callerWindow, nullptr), QXWS_STRUCTURE_REQ_CALLER_CLOSED, reinterpret_cast<WPARAM>(Frame()), 0);
    CQXWS_Painter::OnDestroyWindow();
}
