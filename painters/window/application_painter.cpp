/*
 * Opens, saves and prints the environment's current application in a painter window, with an
 * ApplicationRecord kept beside the painted object. Open settles which application is current
 * before it makes a window, then creates the paint surface and loads the record. The property
 * sheet, the class id refresh and the step that makes a saved application current read that record
 * and do nothing while it is null. The constructor registers the painter as a service, through
 * which QXWS_ApplicationPainterOf finds it again from a base painter pointer.
 */
#include "painters/window/application_painter.h"

#include "painters/window/application_properties.h"

#include <cstring>
#include <string>

#include "framework/controls/controls_painter_pending.h"
#include "framework/controls/selection.h"
#include "framework/module/com_helpers.h"
#include "framework/module/module_startup.h"
#include "framework/module/module_strings.h"
#include "framework/module/multibyte_strings.h"
#include "framework/painter/bus_messages.h"
#include "framework/painter/command_ids.h"
#include "framework/painter/painter_factory.h"
#include "framework/painter/painter_opening.h"
#include "platform/qxdev/qxdev.h"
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

constexpr WORD kRequestOpen = 0;
constexpr int kCaptionCapacity = 512;
constexpr UINT kRefreshRecordRequest = 0x0430;

// A null text counts as an empty one, so the two compare equal, and letter case makes no
// difference.
bool SameText(const char* a, const char* b) { return QX_StrICmp(a != nullptr ? a : "", b != nullptr ? b : "") == 0; }

// The request names an application other than the current one.
bool NamesAnother(const ApplicationRecord& current, const PainterRequest& request) {
    return !SameText(request.EntryName, current.Name) || !SameText(request.LibraryPath, current.LibraryPath);
}

}  // namespace


CQXWS_ApplicationPropertySource::~CQXWS_ApplicationPropertySource() = default;

// The object list ends with a null, so a request for one object has objects[0] set and objects[1]
// null. The base class answers with the ordinary properties first; the application's own entries
// are then changed or added in the connected list.
bool CQXWS_ApplicationPropertySource::Describe(CQXWS_ApplicationPainter* painter, PropertyRequest* request) {
    CQXWS_Object* painted = painter->PaintedObject;
    if (painted == nullptr || request == nullptr || request->objects == nullptr || request->objects[0] == nullptr ||
        request->objects[1] != nullptr || request->objects[0] != painted->PropertyCollection())
        return false;
    if (!AnswerRequest(painter, request)) return false;
    additionalProperties_.Reset();
    painter_ = painter;
    IQXWS_PropertyList* list = ConnectedList();
    if (list == nullptr) return true;
    CQX_IfacePtr<IQXWS_PropertyEntry> name;
    if (SUCCEEDED(list->FindProperty(QX_MakeString("AppName").Get(), name.Receive())) && name != nullptr) name->Enable(FALSE);
    const std::string description = QXWS_LoadModuleString(QXWS_IDS_APP_ADDITIONAL_PROPERTIES, 1024);
    // The new entry is kept because EditProperty recognises it by its pointer, not by its name.
    list->AddProperty(QX_MakeString("AppAddlProps").Get(), QX_MakeString(description).Get(), additionalProperties_.Receive());
    return true;
}

// An edit of another entry, or one after ForgetPainter, opens nothing and still returns S_OK. The
// sheet ignores the -1 and starts at page 0.
HRESULT CQXWS_ApplicationPropertySource::EditProperty(IQXWS_PropertyEntry* entry, LONG, PropertyEditRequest*) {
    if (entry != nullptr && entry == additionalProperties_.Get() && painter_ != nullptr)
        QXWS_ShowApplicationProperties(painter_, 0, -1);
    return S_OK;
}

// The references are bound to the base class's window fields, so writing through FrameWindowRef
// changes MdiChildFrame itself. Without a service container the painter has no property source.
CQXWS_ApplicationPainter::CQXWS_ApplicationPainter(ContextRecord* context)
    : CQXWS_UserObjectPainter(context), PainterWindowRef(&PainterWindow), FrameWindowRef(&MdiChildFrame) {
    if (serviceContainer == nullptr) return;
    // Registered as IQXWS_NotifySink because QXWS_ApplicationPainterOf casts back from exactly
    // that type; the two must change together.
    registered_ = SUCCEEDED(serviceContainer->RegisterService(IID_IQXWS_ApplicationPainter, static_cast<IQXWS_NotifySink*>(this)));
    ApplicationSource.Attach(new CQXWS_ApplicationPropertySource(bus.Get(), undoManager.Get()));
}

// The property source is reference counted and may outlive the painter, so its borrowed pointer is
// cleared first. registered_ is true only if the container existed.
CQXWS_ApplicationPainter::~CQXWS_ApplicationPainter() {
    if (ApplicationSource) ApplicationSource->ForgetPainter();
    FreeRecord();
    if (registered_) serviceContainer->RevokeService(IID_IQXWS_ApplicationPainter);
}

// Clearing the pointer lets the window's end, the destructor and each new load all call this.
void CQXWS_ApplicationPainter::FreeRecord() {
    if (Record != nullptr) QXVM_HeapFree(Heap, Record);
    Record = nullptr;
}

// With application A current, a request for A goes on. A request for B is refused with a message
// if an application painter is open, and otherwise makes B current first. Without a current
// application, or with a null request or another mode, the answer is null. On success it is the
// frame, not the painter window.
HWND CQXWS_ApplicationPainter::Open(PainterRequest* request) {
    const qxhost::PainterRequestHolder held = qxhost::HoldPainterRequest(Context, request);
    const ApplicationRecord* current = Context->Application;
    const bool hasCurrent = current != nullptr && current->Name[0] != '\0';
    const bool anotherOpen = hasCurrent && QXSYS_SendFrameMessage(Context, QXWS_REQ_FIND_PAINTER, QXWS_APPLICATION_PAINTER_NUMBER) != 0;
    const bool refused = !hasCurrent || request == nullptr || request->Mode != kRequestOpen ||
                         (anotherOpen && NamesAnother(*current, *request));
    if (hasCurrent && anotherOpen && request != nullptr && NamesAnother(*current, *request)) {
        const std::string caption = QXWS_LoadModuleString(QXWS_IDS_APPLICATION, kCaptionCapacity);
        QXSYS_MessageBoxFmt(Context, GetParent(Window()), caption.c_str(), MB_ICONHAND, g_qxwsProcess.workspaceInstance,
                            QXWS_IDS_APPLICATION_IN_USE);
    }
    // Not refused implies that current and request are both set. The switch comes before any
    // window exists, so a failure leaves none to take down.
    const bool switchRefused = !refused && NamesAnother(*current, *request) &&
                               QXDEV_SetCurrentApplication(Context, request->EntryName, request->LibraryPath, 0, 0, 0) != 0;
    if (refused || switchRefused) return nullptr;
    QXWS_SetCurrentContext(Context);
    PainterKind = QXWS_PAINTER_APPLICATION;
    *FrameWindowRef = nullptr;

    HWND window = CreateOwnWindow({.menu = QXWS_MENU_APPLICATION_PAINTER,
                                   .shortcutsMenu = QXWS_MENU_MENU_PAINTER_SHORTCUTS,
                                   .accelerators = QXWS_ACCELERATORS_APPLICATION_PAINTER,
                                   .icon = QXWS_ICON_APPLICATION_PAINTER,
                                   .painterNumber = static_cast<WORD>(QXWS_APPLICATION_PAINTER_NUMBER)});
    HWND frame = window != nullptr ? GetParent(window) : nullptr;
    if (window != nullptr) {
        *FrameWindowRef = frame;
        QXWS_CreatePaintSurface(this, QXWS_OPEN_ENTRY, reinterpret_cast<LPARAM>(request->EntryName), request->LibraryPath);
        // Without a painted object no record is loaded and the location is skipped, yet the frame
        // is still returned.
        if (PaintedObject != nullptr) {
            QXWS_LoadApplicationRecord(this, request->LibraryPath, request->EntryName);
            QXWS_GoToLocation(this, request->Location);
        }
    }
    return frame;
}

LRESULT CQXWS_ApplicationPainter::OnCreateWindow(CREATESTRUCTA* create) {
    CQXWS_UserObjectPainter::OnCreateWindow(create);
    PainterKindCode = QXWS_KIND_CODE_APPLICATION;
    return 0;
}

// The last call names CQXWS_ControlPainter directly, so a handler of the user object painter's own
// is passed over.
void CQXWS_ApplicationPainter::OnDestroyWindow() {
    FreeRecord();
    QXVM_ClassOp2257(Context->ClassTable);
    CQXWS_ControlPainter::OnDestroyWindow();
}

// Both messages handled here return S_OK, even when Describe declines the request or there is no
// property source.
HRESULT CQXWS_ApplicationPainter::OnNotify(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == QXWSN_PROPERTYREQUEST) {
        if (ApplicationSource != nullptr && wParam != 0)
            ApplicationSource->Describe(this, reinterpret_cast<PropertyRequest*>(wParam));
        return S_OK;
    }
    if (message == QXWSN_QUERYSELECTION) {
        QXWS_UtilShowSelectionProperties(this);
        return S_OK;
    }
    return CQXWS_UserObjectPainter::OnNotify(message, wParam, lParam);
}

// A modified application is saved first when the user says so; the report is printed as the
// application's.
void CQXWS_ApplicationPainter::Print() {
    if (Modified != 0) {
        const std::string caption = QXWS_LoadModuleString(QXWS_IDS_APPLICATION, kCaptionCapacity);
        if (QXSYS_MessageBoxFmt(Context, Window(), caption.c_str(), MB_YESNO, g_qxwsProcess.workspaceInstance,
                                QXWS_IDS_USER_OBJECT_SAVE_CHANGES, PaintedLibrary()) != IDYES)
            return;
        if (QXWS_ApplicationSave(this) == 0) return;
    }
    if (PaintedObject != nullptr)
        PW_DoPrintReport(Context, PaintedObject->Name(), PaintedLibrary(), PW_REPORT_APPLICATION, 1);
}

// Save and Save As are finished here. Printing goes on to the controls painter's handler and skips
// the user object painter's, which gets the commands not listed.
LRESULT CQXWS_ApplicationPainter::OnCommand(UINT commandId, HWND control, UINT notifyCode) {
    switch (commandId) {
    case QXWS_CMD_SAVE_USER_OBJECT:
        QXWS_ApplicationSave(this);
        return 0;
    case QXWS_CMD_SAVE_AS_USER_OBJECT:
        QXWS_ApplicationSaveAs(this);
        return 0;
    case QXWS_CMD_PRINT_WINDOW:
        Print();
        return CQXWS_ControlPainter::OnCommand(commandId, control, notifyCode);
    default:
        return CQXWS_UserObjectPainter::OnCommand(commandId, control, notifyCode);
    }
}

// Looks the class up afresh by the recorded name and library, since the stored id can go stale
// when the class changes.
void CQXWS_ApplicationPainter::RefreshClassId() {
    if (Record == nullptr) return;
    WORD group = QXVM_NO_GROUP;
    Record->ClassId = QXVM_ClassOp2069(Context->ClassTable, Record->Name, Record->LibraryPath, &group, QXVM_CLASS_APPLICATION);
}

LRESULT CQXWS_ApplicationPainter::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == QXWS_REQ_FIND_PAINTER && wParam == QXWS_APPLICATION_PAINTER_NUMBER)
        return reinterpret_cast<LRESULT>(*FrameWindowRef);
    if (message == kRefreshRecordRequest && wParam == 1) RefreshClassId();
    // The test for nonzero keeps a zero handle from matching a SqlPainterWindow that is null
    // because no such painter is open.
    if (message == QXWS_REQ_SQL_PAINTER_CLOSED && wParam != 0 && reinterpret_cast<HWND>(wParam) == SqlPainterWindow) {
        // The painter opened from the application is gone: it may have changed the application's class.
        SqlPainterWindow = nullptr;
        QXSYS_ActivatePainterWindow(Context, *FrameWindowRef);
        RefreshClassId();
        Modified = 1;
    }
    return CQXWS_UserObjectPainter::WindowProc(message, wParam, lParam);
}

CQXWS_ApplicationPainter* QXWS_ApplicationPainterOf(CQXWS_ControlPainter* painter) {
    if (painter == nullptr || painter->serviceContainer == nullptr) return nullptr;
    // The painter lives as long as the caller's painter: the answer is a borrowed pointer.
    const auto service = QueryServiceAs<IUnknown>(painter->serviceContainer.Get(), IID_IQXWS_ApplicationPainter);
    if (!service) return nullptr;
    auto* sink = static_cast<IQXWS_NotifySink*>(service.Get());
    return static_cast<CQXWS_ApplicationPainter*>(static_cast<CQXWS_ControlPainter*>(sink));
}

BOOL QXWS_LoadApplicationRecord(CQXWS_ApplicationPainter* painter, const char* library, const char* name) {
    painter->FreeRecord();
    auto* record = static_cast<ApplicationRecord*>(QXVM_HeapAlloc(painter->Heap, sizeof(ApplicationRecord), 0));
    // The old record is already freed, so a failed allocation leaves Record null while the caller
    // still gets TRUE. Code that uses the record has to test it.
    if (record == nullptr) return TRUE;
    *record = ApplicationRecord{};
    lstrcpynA(record->Name, name, sizeof record->Name);
    lstrcpynA(record->LibraryPath, library, sizeof record->LibraryPath);
    ClassTableRecord* table = painter->Context->ClassTable;
    WORD group = QXVM_NO_GROUP;
    record->ClassId = QXVM_ClassOp2069(table, name, library, &group, QXVM_CLASS_APPLICATION);
    // The defaults go in first so that the classes the application declares can replace them; in
    // the other order the declared ones would be lost.
    SetDefaultGlobalClasses(record);
    ReadApplicationGlobals(table, record->ClassId, record);
    QXDEV_GetApplicationRecord(painter->Context, name, library, record);
    painter->Record = record;
    return TRUE;
}

void QXWS_MakeSavedApplicationCurrent(CQXWS_ControlPainter* painter) {
    CQXWS_ApplicationPainter* application = QXWS_ApplicationPainterOf(painter);
    if (application == nullptr || application->Record == nullptr) return;
    QXDEV_SetCurrentApplication(painter->Context, application->Record->Name, application->Record->LibraryPath, 0, 0, 0);
}

// A failed group save returns 0 before the environment's current application is touched, and Print
// relies on that to stop.
LONG QXWS_ApplicationSave(CQXWS_ApplicationPainter* painter) {
    if (!QXWS_GroupSave(painter, QXWS_GroupSaveMode::Save)) return 0;
    QXWS_MakeSavedApplicationCurrent(painter);
    if (painter->PaintedObject != nullptr) QXVM_ClassOp2021(painter->Context->ClassTable, QXVM_ClassWord(painter->PaintedObject->ClassId));
    return 1;
}

void QXWS_ApplicationSaveAs(CQXWS_ApplicationPainter* painter) {
    // A result of 1 passes and 2 is refused, before the group save has begun.
    if (QXVM_ClassOp2370(painter->Context->ClassTable) > 1) {
        QXWS_AppMessageBox(painter->Context, painter->Window(), QXWS_IDS_APPLICATION, QXWS_IDS_APPLICATION_IN_USE, nullptr,
                           MB_ICONEXCLAMATION);
        return;
    }
    if (QXWS_GroupSave(painter, QXWS_GroupSaveMode::SaveAs)) QXWS_MakeSavedApplicationCurrent(painter);
}

// With text id 0 the insert is never used as a format, so percent signs in it are shown as they
// are.
int QXWS_AppMessageBox(ContextRecord*, HWND owner, UINT captionId, UINT textId, const char* insert, UINT style) {
    const UINT caption = captionId == QXWS_IDS_APPLICATION_CAPTION ? QXWS_IDS_APPLICATION : captionId;
    const std::string title = QXWS_LoadModuleString(caption, kCaptionCapacity);
    std::string text = textId == 0 ? (insert != nullptr ? insert : "") : QXWS_LoadModuleString(textId, kCaptionCapacity);
    if (textId != 0 && insert != nullptr) {
        // The size fits a format with one %s: 20 characters and a 5-character insert give 20 - 2 +
        // 5 = 23 plus a terminator, and the buffer has 26. The resize then cuts the unused zeros.
        std::string filled(text.size() + std::strlen(insert) + 1, '\0');
        const int length = wsprintfA(filled.data(), text.c_str(), insert);
        filled.resize(length > 0 ? static_cast<size_t>(length) : 0);
        text = filled;
    }
    const int answer = MessageBoxA(owner, text.c_str(), title.c_str(), style);
    if (owner != nullptr) UpdateWindow(owner);
    return answer;
}

// The painter factory's entry for kind 1012.
HWND QXWS_OpenApplicationPainter(ContextRecord* context, WORD, DWORD, PainterRequest* request) {
    // The unnamed WORD and DWORD are ignored; the context and the request are all that is passed
    // on.
    return QXWS_MakeAndOpenPainter<CQXWS_ApplicationPainter>(context, request);
}
