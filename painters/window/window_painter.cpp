/*
 * Takes a window painter from opening through its commands to closing. Open checks the request's
 * library, stores the request in PendingRequest and posts the open command; when that arrives,
 * PW_MainOpenRequest uses the request or, with none pending, shows the entry dialog. OnCommand
 * runs the commands listed in a table, asking to save first where the entry says so, and leaves
 * the others to the base painter. The closing paths commit the views' edits before they look at
 * Modified, and -1 from a save or its question means that the operation must stop.
 */
#include "painters/window/window_painter.h"

#include <cstdio>
#include <string>
#include <utility>

#include "framework/controls/captions_status.h"
#include "framework/controls/controls_painter_pending.h"
#include "framework/module/module_startup.h"
#include "framework/module/module_strings.h"
#include "framework/module/multibyte_strings.h"
#include "framework/painter/bus_messages.h"
#include "framework/painter/command_ids.h"
#include "framework/painter/painter_factory.h"
#include "framework/painter/painter_opening.h"
#include "painters/window/window_property_source.h"
#include "platform/qxdev/qxdev.h"
#include "platform/qxlib/library_dialogs.h"
#include "platform/qxsys/qxsys.h"
#include "platform/qxvm/qxvm.h"
#include "platform/qxvm/type_codes.h"
#include "reports/library_reports.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"
#include "surface/group_save.h"
#include "surface/objects/object_root.h"
#include "surface/paint_surface.h"

namespace {

constexpr UINT kWindowEntryType = 16;
constexpr WORD kWindowClassCode = QXVM_CLASS_WINDOW;
constexpr WORD kPainterNumber = 1037;
constexpr DWORD kFrameFirstFlags = 12;
constexpr WORD kOpenFileRecordWord = 268;  // the first word of the open-file record of the library test
constexpr LONG_PTR kPainterWindowStyleBit = 0x0008;
constexpr DWORD kPreviewSubRunBit = 0x20;
constexpr UINT kPreviewRunMode = 2;
constexpr UINT kPreviewSubRunMode = 4;

// Modes of a request and actions of the entry dialogs.
constexpr WORD kRequestOpen = 0;
constexpr WORD kRequestNew = 1;
constexpr WORD kRequestInherit = 6;

// The third argument of QXWS_CreatePaintSurface depends on the mode: here it is the address of the
// entry name, in NewSurface a class code.
void OpenSurface(CQXWS_WindowPainter* painter, UINT mode, PainterRequest& request) {
    QXWS_CreatePaintSurface(painter, mode, reinterpret_cast<LPARAM>(request.EntryName), request.LibraryPath);
}

void NewSurface(CQXWS_WindowPainter* painter, WORD classCode) {
    QXWS_CreatePaintSurface(painter, QXWS_OPEN_NEW, classCode, nullptr);
}

// The commands the window painter takes itself. Those that replace the window ask to save a
// modified one first; a -1 from that question ends the command.
struct WindowCommand {
    UINT id;
    bool asksToSave;
    bool updatesToolbars;
    void (*run)(CQXWS_WindowPainter* painter);
};

// Class code 0 is passed here, while the request and dialog paths pass the window class code.
void RunNew(CQXWS_WindowPainter* painter) { NewSurface(painter, 0); }
void RunSave(CQXWS_WindowPainter* painter) { PW_MainSave(painter, painter->Window()); }
void RunSaveAs(CQXWS_WindowPainter* painter) { PW_MainSaveAs(painter, painter->Window()); }
void RunPreview(CQXWS_WindowPainter* painter) { painter->Preview(); }
void RunInherit(CQXWS_WindowPainter* painter) { PW_MainInherit(painter, painter->Window()); }
// A cancelled open in a painter that never showed a window closes it.
void RunOpen(CQXWS_WindowPainter* painter) {
    // The close is posted, not sent, because OnCommand still uses the painter for its toolbars
    // after this returns.
    if (PW_MainOpenRequest(painter, painter->Window()) == -1 && painter->SurfaceWindow == nullptr)
        PostMessageA(GetParent(painter->Window()), WM_CLOSE, 0, 0);
}

constexpr WindowCommand kWindowCommands[] = {
    {QXWS_CMD_NEW_WINDOW, true, true, RunNew},
    {QXWS_CMD_SAVE_WINDOW, false, true, RunSave},
    {QXWS_CMD_PREVIEW, false, true, RunPreview},
    {QXWS_CMD_OPEN_WINDOW, true, true, RunOpen},
    {QXWS_CMD_INHERIT_WINDOW, true, false, RunInherit},
    {QXWS_CMD_SAVE_AS_WINDOW, false, false, RunSaveAs},
};

// The first match wins, so an id may stand only once in the table. Null sends the command on to
// the base painter.
const WindowCommand* FindWindowCommand(UINT id) {
    for (const WindowCommand& command : kWindowCommands)
        if (command.id == id) return &command;
    return nullptr;
}

// lParam is the address of the sender's own context pointer; 0 means that no answer is wanted.
void StoreContext(ContextRecord* context, LPARAM lParam) {
    if (lParam != 0) *reinterpret_cast<ContextRecord**>(lParam) = context;
}

}  // namespace

CQXWS_WindowPainter::CQXWS_WindowPainter(ContextRecord* context) : CQXWS_ControlPainter(context) {
    // Without a service container the painter gets neither its registration nor a property source,
    // which is why later code tests PropertySource before use.
    if (serviceContainer == nullptr) return;
    registered_ = SUCCEEDED(serviceContainer->RegisterService(IID_IQXWS_WindowPainter, static_cast<IQXWS_NotifySink*>(this)));
    PropertySource.Attach(new CQXWS_WindowPropertySource(bus.Get(), undoManager.Get()));
}

CQXWS_WindowPainter::~CQXWS_WindowPainter() {
    // The property source is told first, so that it does not keep pointing at a painter that is
    // going away. The service is revoked only if registering it succeeded.
    if (PropertySource) PropertySource->ForgetPainter();
    if (registered_) serviceContainer->RevokeService(IID_IQXWS_WindowPainter);
}

HWND CQXWS_WindowPainter::Open(PainterRequest* request) {
    qxhost::PainterRequestHolder held = qxhost::HoldPainterRequest(Context, request);
    // Opening without a request passes this test. With one, a missing library has already been
    // reported to the user when null is returned, and no window was made.
    if (held && !PW_RequestLibraryExists(Context, *held)) return nullptr;
    // Ownership moves to the painter, because the request is needed only when the posted open
    // command is handled, after this method has returned.
    PendingRequest = std::move(held);
    QXWS_SetCurrentContext(Context);
    PainterKind = QXWS_PAINTER_WINDOW;
    HWND window = CreateOwnWindow({.menu = QXWS_MENU_WINDOW_PAINTER,
                                   .shortcutsMenu = QXWS_MENU_PAINTER_SHORTCUTS,
                                   .accelerators = QXWS_ACCELERATORS_WINDOW_PAINTER,
                                   .icon = QXWS_ICON_WINDOW_PAINTER,
                                   .painterNumber = kPainterNumber,
                                   .frameFlags = kFrameFirstFlags,
                                   .frameChildFlags = 0});
    if (window == nullptr) return nullptr;
    // Queued and not run here, so the caller has the frame handle before a surface or the entry
    // dialog comes up.
    PostMessageA(window, WM_COMMAND, QXWS_CMD_OPEN_WINDOW, 0);
    return GetParent(window);
}

LRESULT CQXWS_WindowPainter::OnCreateWindow(CREATESTRUCTA* create) {
    CQXWS_ControlPainter::OnCreateWindow(create);
    // The bit is added to the style as it stands, so the bits already set on the window are kept.
    SetWindowLongPtrA(Window(), GWL_STYLE, GetWindowLongPtrA(Window(), GWL_STYLE) | kPainterWindowStyleBit);
    return 0;
}

HRESULT CQXWS_WindowPainter::OnNotify(UINT message, WPARAM wParam, LPARAM lParam) {
    // Describing the object does not use up the message; the base painter gets it as well.
    if (message == QXWSN_PROPERTYREQUEST && PropertySource != nullptr && wParam != 0)
        PropertySource->Describe(this, reinterpret_cast<PropertyRequest*>(wParam));
    return CQXWS_ControlPainter::OnNotify(message, wParam, lParam);
}

LRESULT CQXWS_WindowPainter::OnCommand(UINT commandId, HWND control, UINT notifyCode) {
    // Printing is not in the table because it still goes to the base painter afterwards, whereas
    // the table's commands end here with 0.
    if (commandId == QXWS_CMD_PRINT_WINDOW) {
        Print();
        return CQXWS_ControlPainter::OnCommand(commandId, control, notifyCode);
    }
    const WindowCommand* command = FindWindowCommand(commandId);
    if (command == nullptr) return CQXWS_ControlPainter::OnCommand(commandId, control, notifyCode);
    // The question appears only for a modified window and a command that asks. Cancel and a failed
    // save both give -1 and stop the command; No gives 0 and lets it run.
    const bool stopped = command->asksToSave && Modified != 0 && PW_MainQuerySave(this, Window()) == -1;
    if (!stopped) command->run(this);
    // Done even when the command was stopped, since the save question may have saved the window
    // and changed what the toolbars should show.
    if (command->updatesToolbars) QXSYS_UpdateToolbars(Context, Window());
    return 0;
}

// A modified window is saved first when the user says so; No, or a failed save, prints nothing.
void CQXWS_WindowPainter::Print() {
    if (Modified != 0) {
        if (PW_MainAskSave(this, Window(), MB_YESNO) != IDYES) return;
        if (PW_MainSave(this, Window()) == -1) return;
    }
    if (PaintedObject == nullptr) return;
    PW_DoPrintReport(Context, PaintedObject->Texts().GroupName, PaintedLibrary(), PW_REPORT_WINDOW, 1);
}

void CQXWS_WindowPainter::Preview() {
    if (PaintedObject == nullptr) return;
    ClassTableRecord* table = Context->ClassTable;
    const char* className = QXVM_GetClassName(table, PaintedObject->ClassId);
    if (className == nullptr) className = "";
    // An unmodified object with a name skips this block and runs as it is. Otherwise it is
    // compiled first under its class name, without an ordinary save.
    if (Modified != 0 || PaintedObject->Name()[0] == '\0') {
        // Real copies are needed here, because both originals are overwritten a few lines down.
        const std::string keptName = PaintedObject->Name();
        const std::string keptEntry = PaintedObject->Texts().GroupName;
        const std::string previewName = className;
        PaintedObject->SetName(previewName.c_str());
        QX_StrCpyBounded(PaintedObject->Texts().GroupName, sizeof PaintedObject->Texts().GroupName, previewName.c_str());
        if (PaintedLibrary()[0] == '\0') {
            char current[MAX_PATH] = {};
            QXDEV_GetCurrentLibrary(Context, current);
            // The old text is freed before its pointer is replaced, on the same heap that the new
            // copy comes from.
            if (PaintedObject->Main().GroupText != nullptr) QXVM_HeapFree(Heap, PaintedObject->Main().GroupText);
            PaintedObject->Main().GroupText = QXVM_HeapStrDup(Heap, current, 0);
        }
        const BOOL saved = QXWS_GroupSave(this, QXWS_GroupSaveMode::CompileOnly);
        // The name and entry are put back before the result is tested, so a failed compile leaves
        // the object with its own names too.
        PaintedObject->SetName(keptName.c_str());
        QX_StrCpyBounded(PaintedObject->Texts().GroupName, sizeof PaintedObject->Texts().GroupName, keptEntry.c_str());
        if (!saved) return;
    }
    HWND hostFrame = Context->FrameWindow;
    ShowWindow(hostFrame, SW_SHOWMINNOACTIVE);
    // Only the one bit decides: option flags of 0x21 contain 0x20 and give mode 4, while 0x11 does
    // not and gives mode 2.
    const UINT runMode = (Context->OptionFlags & kPreviewSubRunBit) != 0 ? kPreviewSubRunMode : kPreviewRunMode;
    QXVM_CtlOp460(Context->WindowContext, Context->RunValue, Context->Application->LibraryPath, Context->Application,
                  runMode, PaintedObject->ClassId, 1);
    // An exit asked for by now closes the frame through a posted message. Otherwise it is restored
    // only if still minimized, so a frame that was already brought back keeps its state.
    if (Context->ExitRequested != 0) {
        PostMessageA(hostFrame, WM_CLOSE, 0, 0);
    } else if (IsIconic(hostFrame)) {
        ShowWindow(hostFrame, SW_RESTORE);
    }
}

// The views commit what they hold, the menu states and the toolbars are brought up to date.
void CQXWS_WindowPainter::CloseQuery() {
    // Has to come first: an edit still held by a view may set Modified, so callers must read that
    // field only after this method.
    bus->Broadcast(nullptr, QXWSN_COMMITEDITS, 0, 0);
    // The frame gets the message it would get when its menu opens, which refreshes the item states
    // without the user opening it.
    SendMessageA(GetParent(Window()), WM_INITMENU, reinterpret_cast<WPARAM>(QXSYS_GetPainterMenu(Context, Window())), 0);
    QXSYS_UpdateToolbars(Context, Window());
}

LRESULT CQXWS_WindowPainter::AnswerCloseRequest(UINT message, WPARAM wParam, LPARAM lParam) {
    CloseQuery();
    // A wParam other than 0 skips the question, as does an unmodified window; both go straight to
    // the base painter.
    if (Modified != 0 && wParam == 0) {
        const LONG answer = PW_MainQuerySave(this, Window());
        QXSYS_UpdateToolbars(Context, Window());
        if (answer == -1) return 1;
    }
    return CQXWS_ControlPainter::WindowProc(message, wParam, lParam);
}

LRESULT CQXWS_WindowPainter::AnswerSaveRequest(UINT message, WPARAM wParam, LPARAM lParam) {
    CloseQuery();
    // The base painter sees the message only if nothing was modified or the save succeeded. No
    // stops the request here, whereas in the closing paths it means going on without saving.
    if (Modified != 0) {
        if (PW_MainAskSave(this, Window(), MB_YESNO) != IDYES) return 1;
        if (PW_MainSave(this, Window()) == -1) return 1;
    }
    return CQXWS_ControlPainter::WindowProc(message, wParam, lParam);
}

LRESULT CQXWS_WindowPainter::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CLOSE:
    case WM_QUERYENDSESSION:
        return AnswerCloseRequest(message, wParam, lParam);
    case QXWS_HOST_SAVE_REQUEST:
    case QXWS_HOST_SAVE_REQUEST2:
        return AnswerSaveRequest(message, wParam, lParam);
    case QXWS_HOST_QUERY_3C:
    case QXWS_HOST_QUERY_3D:
        return 1;
    case QXWS_HOST_QUERY_CLOSE: {
        StoreContext(Context, lParam);
        CloseQuery();
        LONG answer = 0;
        if (Modified != 0) {
            answer = PW_MainQuerySave(this, Window());
            QXSYS_UpdateToolbars(Context, Window());
        }
        // Turns the save answer into the reply to the host: -1 becomes 0, a refusal, while 1 for
        // saved and 0 for No both become 1.
        return answer == -1 ? 0 : 1;
    }
    case QXWS_HOST_CONTEXT:
        // Unlike the close query, this one goes on to the base painter after storing the context.
        StoreContext(Context, lParam);
        break;
    }
    return CQXWS_ControlPainter::WindowProc(message, wParam, lParam);
}

BOOL PW_RequestLibraryExists(ContextRecord* context, const PainterRequest& request) {
    OFSTRUCT record{};
    // The first two bytes of the record together hold the word: 268 is 0x010C, so the low byte 12
    // goes into cBytes and the high byte 1 into fFixedDisk.
    record.cBytes = static_cast<BYTE>(kOpenFileRecordWord & 0xFF);
    record.fFixedDisk = static_cast<BYTE>(kOpenFileRecordWord >> 8);
    // OF_EXIST asks only whether the file can be opened, so no handle is left to close.
    if (QXVM_OpenFile(request.LibraryPath, &record, OF_EXIST) != HFILE_ERROR) return TRUE;
    const std::string title = QXWS_LoadModuleString(QXWS_IDS_LIBRARY_MISSING_TITLE, 1024);
    // There is no owner window to give, since Open runs this check before the painter's window is
    // created.
    QXSYS_MessageBoxFmt(context, nullptr, title.c_str(), MB_ICONHAND, g_qxwsProcess.workspaceInstance,
                        QXWS_IDS_LIBRARY_MISSING, request.LibraryPath);
    return FALSE;
}

// Turns the group save's yes or no into 1 or -1, the values that the save question passes on to
// its callers.
LONG PW_MainSave(CQXWS_WindowPainter* painter, HWND) { return QXWS_GroupSave(painter, QXWS_GroupSaveMode::Save) ? 1 : -1; }

LONG PW_MainSaveAs(CQXWS_WindowPainter* painter, HWND) { return QXWS_GroupSave(painter, QXWS_GroupSaveMode::SaveAs) ? 1 : -1; }

int PW_MainAskSave(CQXWS_WindowPainter* painter, HWND, UINT buttons) {
    const CQXWS_Object* object = painter->PaintedObject;
    // An object without a name, or no object at all, is called untitled in the question; otherwise
    // the text gives its library and name.
    const std::string objectText = object != nullptr && object->Name()[0] != '\0'
                                       ? QXWS_FormatModuleString(QXWS_IDS_SAVE_OBJECT_TEXT, painter->PaintedLibrary(), object->Name())
                                       : QXWS_LoadModuleString(QXWS_IDS_SAVE_UNTITLED, 1024);
    const std::string message = QXWS_FormatModuleString(QXWS_IDS_SAVE_CHANGES, objectText.c_str());
    return PW_MessageBox(painter->Window(), 0, message.c_str(), QXWS_IDS_SAVE_CAPTION_WINDOW, nullptr,
                         buttons | MB_ICONQUESTION);
}

// Gives 1 when saved, 0 when the user declines to save, and -1 for Cancel or a failed save.
// Callers need only compare with -1 to know whether to stop.
LONG PW_MainQuerySave(CQXWS_WindowPainter* painter, HWND window) {
    switch (PW_MainAskSave(painter, window, MB_YESNOCANCEL)) {
    case IDYES: return PW_MainSave(painter, window);
    case IDNO: return 0;
    default: return -1;
    }
}

LONG PW_MainOpenRequest(CQXWS_WindowPainter* painter, HWND window) {
    // Moving the request out empties PendingRequest, so it serves one open command only and the
    // next one shows the dialog. The request is released when this function returns.
    const qxhost::PainterRequestHolder request = std::move(painter->PendingRequest);
    if (request == nullptr) return PW_MainOpenDialog(painter, window);
    switch (request->Mode) {
    case kRequestNew:
        NewSurface(painter, kWindowClassCode);
        break;
    case kRequestOpen:
        OpenSurface(painter, QXWS_OPEN_ENTRY, *request);
        // The location means something only in an object that was really opened, so a failed open
        // skips the jump.
        if (painter->PaintedObject != nullptr) QXWS_GoToLocation(painter, request->Location);
        break;
    case kRequestInherit:
        OpenSurface(painter, QXWS_OPEN_INHERIT, *request);
        break;
    default:
        break;  // nothing to open: the painter stays empty
    }
    return 0;
}

// The dialog's action is its 16-bit word after the library path.
LONG PW_MainOpenDialog(CQXWS_WindowPainter* painter, HWND) {
    PainterRequest record = QXLIB_OpenEntryDialog(painter->Context, kWindowEntryType, painter->Window());
    // Only -1 means that nothing was chosen; RunOpen tests for that value alone and does not tell
    // 0 from 2.
    switch (record.Mode) {
    case QXLIB_ACTION_CANCEL:
        return -1;
    case QXLIB_ACTION_OPEN:
        OpenSurface(painter, QXWS_OPEN_ENTRY, record);
        return 0;
    case QXLIB_ACTION_INHERIT:
        OpenSurface(painter, QXWS_OPEN_INHERIT, record);
        return 2;
    // Every action other than cancel, open and inherit starts a new window.
    default:
        NewSurface(painter, kWindowClassCode);
        return 2;
    }
}

LONG PW_MainInherit(CQXWS_WindowPainter* painter, HWND) {
    PainterRequest record = QXLIB_SelectEntryDialog(painter->Context, kWindowEntryType, painter->Window());
    // Cancelling or any other action leaves the present surface as it is. RunInherit drops the
    // result, so the -1 has no further effect on the command.
    if (record.Mode != QXLIB_ACTION_INHERIT) return -1;
    OpenSurface(painter, QXWS_OPEN_INHERIT, record);
    return 0;
}

// The painter factory's entry for kind 1013.
HWND QXWS_OpenWindowPainter(ContextRecord* context, WORD, DWORD, PainterRequest* request) {
    return QXWS_MakeAndOpenPainter<CQXWS_WindowPainter>(context, request);
}
