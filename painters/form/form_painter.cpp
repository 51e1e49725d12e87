/*
 * Runs the form painter: its window, its commands and notifications, and the saving and running of
 * a form. Open makes the window, insists on a database connection and then passes the request on
 * to open an entry or start a new form. Commands mostly hand over to PF_Form functions, while a
 * close that asks, a print and a run first scan the rowsheets for syntax changes. What has changed
 * is kept in the painter's Modified and in each record's modified and tempModified; Modified
 * decides whether a save is offered and whether the open script is generated.
 */
#include "painters/form/form_painter.h"

#include <span>
#include <string>

#include "framework/controls/controls_painter_pending.h"
#include "framework/module/com_helpers.h"
#include "framework/module/module_startup.h"
#include "framework/module/module_strings.h"
#include "framework/painter/bus_messages.h"
#include "framework/painter/command_ids.h"
#include "framework/painter/painter_opening.h"
#include "painters/form/action_scripts.h"
#include "painters/form/form_dialogs.h"
#include "painters/form/form_objects.h"
#include "painters/form/form_painter_pending.h"
#include "painters/form/form_record.h"
#include "painters/form/update_setup.h"
#include "painters/form/form_utilities.h"
#include "framework/module/wait_cursor.h"
#include "platform/qxlib/qxlib.h"
#include "painters/window/window_painter.h"
#include "platform/qxdts/qxdts.h"
#include "platform/qxrse/qxrse.h"
#include "platform/qxsys/object_run.h"
#include "platform/qxsys/qxsys.h"
#include "platform/qxvm/qxvm.h"
#include "reports/library_reports.h"
#include "platform/qxvm/type_codes.h"
#include "platform/qxcmp/qxcmp.h"
#include "resources/action_strings.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"
#include "surface/group_save.h"
#include "surface/objects/object_root.h"
#include "surface/objects/visual_object.h"
#include "surface/paint_surface.h"

namespace {

constexpr WORD kPainterNumber = 1010;
constexpr WORD kRequestOpen = 0;
constexpr WORD kRequestNew = 1;
constexpr WORD kRequestOpenAndBuild = 2;
constexpr int kCaptionCapacity = 260;
constexpr UINT kQueryAnswer = WM_USER + 61;

std::string Caption() { return QXWS_LoadModuleString(QXWS_IDS_FORM_CAPTION, kCaptionCapacity); }

// "DefaultDataSource" of section "window": 2 SQL Select, 3 Query, anything else Quick Select.
UINT DataSourceOfSetting(int value) {
    // A missing setting is read as 1 by OnCreateWindow and so ends as Quick Select; a stray 0 or 7
    // does too.
    if (value == 2) return QXWS_FORM_SQL_SELECT;
    if (value == 3) return QXWS_FORM_QUERY;
    return QXWS_FORM_QUICK_SELECT;
}

// Needs a request that is not null, which Open checks first. An unknown mode does nothing and
// leaves the painter window as it was created.
void OpenRequest(CQXWS_FormPainter* painter, PainterRequest* request) {
    switch (request->Mode) {
    case kRequestOpen:
    case kRequestOpenAndBuild:
        // Both open modes share this path and differ only in the code handed over. The entry's
        // name goes along as a pointer inside the LPARAM, so its text must stay alive during the
        // call.
        QXWS_CreatePaintSurface(painter, request->Mode == kRequestOpen ? QXWS_OPEN_ENTRY : QXWS_OPEN_ENTRY_AND_BUILD,
                                reinterpret_cast<LPARAM>(request->EntryName), request->LibraryPath);
        break;
    case kRequestNew:
        PF_FormNewForm(painter);
        break;
    default:
        break;
    }
}

// What a form's property list offers read-only: these entries and the group "Toolbar".
constexpr const char* kSwitchedOffNames[] = {"bitmapname", "HideSnaked", "Name",    "Protect",   "Tag",
                                             "DragIcon",   "DragAuto",   "DragIcon_Divider", "Enabled", "MaxBox",
                                             "MinBox",     "Resizable",  "ControlMenu", "Icon",  "DisabledName"};
constexpr char kSwitchedOffGroup[] = "Toolbar";
// The window's toolbar properties, which the list shows among the member rows rather than in a
// group of their own: switched off with the group.
constexpr const char* kToolbarNames[] = {"ToolbarVisible", "ToolbarAlignment", "ToolbarX",
                                         "ToolbarY",       "ToolbarWidth",     "ToolbarHeight"};

void SwitchOff(IQXWS_PropertyList* list, std::span<const char* const> names) {
    for (const char* name : names) {
        CQX_IfacePtr<IQXWS_PropertyEntry> entry;
        // A list need not hold every name: a failed lookup or an empty answer is passed over, and
        // the names after it are still handled.
        if (SUCCEEDED(list->FindProperty(QX_MakeString(name).Get(), entry.Receive())) && entry) entry->Enable(FALSE);
    }
}

void SwitchOff(IQXWS_PropertyList* list) {
    SwitchOff(list, kSwitchedOffNames);
    list->EnableGroup(QX_MakeString(kSwitchedOffGroup).Get(), FALSE);
    SwitchOff(list, kToolbarNames);
}

}  // namespace

bool CQXWS_FormPropertySource::Describe(CQXWS_ControlPainter* painter, PropertyRequest* request) {
    // The window's description has to run first, since it is what the entries are switched off in
    // afterwards. Its refusal is passed on unchanged, and a request without a list still counts as
    // described.
    if (!CQXWS_WindowPropertySource::Describe(painter, request)) return false;
    if (request->list != nullptr) SwitchOff(request->list);
    return true;
}

CQXWS_FormPainter* QXWS_AsFormPainter(CQXWS_ControlPainter* painter) {
    // (By its class, not its kind alone: a painter may say it paints forms without being the form painter.)
    return painter != nullptr && painter->PainterKind == QXWS_PAINTER_FORM ? dynamic_cast<CQXWS_FormPainter*>(painter) : nullptr;
}

// Answers a snapshot in the order of the control list. A null painter or a missing list gives an
// empty vector, so callers can loop over the result without a check.
std::vector<CQXWS_Object*> PF_FormRowsheetControls(CQXWS_ControlPainter* painter) {
    std::vector<CQXWS_Object*> controls;
    if (painter == nullptr || painter->ControlList == nullptr) return controls;
    for (QXVM_ListNode* node = painter->ControlList->first; node != nullptr; node = node->next) {
        auto* control = static_cast<CQXWS_Object*>(node->item);
        // The flag alone is not enough: callers use FormRecord() of each answered control without
        // testing it, so a control without a record must be kept out here.
        if ((control->AttributeFlags & QXWS_ATTR_FORM_ROWSHEET) != 0 && control->FormRecord() != nullptr) controls.push_back(control);
    }
    return controls;
}

CQXWS_FormPainter::CQXWS_FormPainter(ContextRecord* context) : CQXWS_ControlPainter(context) {
    // Without a service container neither the registration nor the property source is made, which
    // is why later code tests PropertySource and registered_ before using them.
    if (serviceContainer == nullptr) return;
    registered_ = SUCCEEDED(serviceContainer->RegisterService(IID_IQXWS_FormPainter, static_cast<IQXWS_NotifySink*>(this)));
    PropertySource.Attach(new CQXWS_FormPropertySource(bus.Get(), undoManager.Get()));
}

CQXWS_FormPainter::~CQXWS_FormPainter() {
    // The source keeps a way back to this painter and may be held elsewhere, so it is told to drop
    // the painter before the painter's memory goes.
    if (PropertySource) PropertySource->ForgetPainter();
    // The group is made in OnCreateWindow; 0 means that the window never got that far and there is
    // nothing to free.
    if (AllocationGroup != 0) QXVM_HeapFreeGroup(Heap, AllocationGroup);
    if (registered_) serviceContainer->RevokeService(IID_IQXWS_FormPainter);
}

// Posted, not sent: the close is handled from the message queue later, so Open can still return
// the frame's handle to its caller.
void CQXWS_FormPainter::CloseFrame() const { PostMessageA(GetParent(Window()), WM_CLOSE, 0, 0); }

// Answers null when the library is missing or no window could be made. Otherwise it answers the
// frame, even where a close has already been posted to it, so a handle does not prove that a form
// is open.
HWND CQXWS_FormPainter::Open(PainterRequest* request) {
    // Opening an entry of a library that is not there says so, as the other painters do.
    const qxhost::PainterRequestHolder held = qxhost::HoldPainterRequest(Context, request);
    if (request != nullptr && request->Mode != kRequestNew && !PW_RequestLibraryExists(Context, *request)) return nullptr;
    QXWS_SetCurrentContext(Context);
    // Set before the window is created, so that code running during the creation already finds a
    // form painter through QXWS_AsFormPainter.
    PainterKind = QXWS_PAINTER_FORM;
    HWND window = CreateOwnWindow({.menu = QXWS_MENU_FORM_PAINTER,
                                   .shortcutsMenu = QXWS_MENU_PAINTER_SHORTCUTS,
                                   .accelerators = QXWS_ACCELERATORS_WINDOW_PAINTER,
                                   .icon = QXWS_ICON_WINDOW_PAINTER,
                                   .painterNumber = kPainterNumber,
                                   .frameChildFlags = 0});
    if (window == nullptr) return nullptr;
    HWND frame = GetParent(window);
    // Connects only when the context has no live connection yet; a second painter on the same
    // context skips the whole step.
    if (Context->Database == nullptr || Context->Database->Connection == nullptr) {
        QXSYS_StatusMessage(Context, g_qxwsProcess.workspaceInstance, QXWS_IDS_CONNECTING_TO_DATABASE, 0);
        const std::string title = Caption();
        const bool connected = QXDTS_ConnectDatabase(Context, title.c_str(), window, 0) != nullptr;
        // The status line is put back before the result is looked at, so neither outcome leaves
        // the connecting message standing.
        QXSYS_StatusMessage(Context, g_qxwsProcess.workspaceInstance, QXWS_IDS_READY, 0);
        if (!connected) {
            // The box has no owner: the painter is about to go.
            QXSYS_MessageBoxFmt(Context, nullptr, title.c_str(), MB_ICONQUESTION, g_qxwsProcess.workspaceInstance,
                                QXWS_IDS_FORM_NEEDS_DATABASE);
            CloseFrame();
            return frame;
        }
    }
    // A null request passes the library check above and still needs the connection; only then is
    // the frame closed, as there is nothing to open.
    if (request == nullptr) {
        CloseFrame();
        return frame;
    }
    OpenRequest(this, request);
    return frame;
}

LRESULT CQXWS_FormPainter::OnCreateWindow(CREATESTRUCTA* create) {
    CQXWS_ControlPainter::OnCreateWindow(create);
    // A form has no script view: a button's script is its action (action_scripts.h).
    ScriptsEnabled = 0;
    // The resource numbers run on from a base: i = 0 to 4 loads icons 4120 to 4124, and the next
    // loop loads 4131 to 4133.
    for (int i = 0; i < 5; ++i) StylePictures[i] = LoadIconA(g_qxwsProcess.workspaceInstance, MAKEINTRESOURCEA(4120 + i));
    for (int i = 0; i < 3; ++i) DataSourcePictures[i] = LoadIconA(g_qxwsProcess.workspaceInstance, MAKEINTRESOURCEA(4131 + i));
    AllocationGroup = QXVM_HeapNewGroup(Heap);
    DefaultDataSource = DataSourceOfSetting(QXSYS_GetProfileInt(Context, "window", "DefaultDataSource", 1));
    return 0;
}

void CQXWS_FormPainter::OnDestroyWindow() {
    // The icons are the module's shared resources: they are only forgotten.
    for (HICON& icon : StylePictures) icon = nullptr;
    for (HICON& icon : DataSourcePictures) icon = nullptr;
    StyleList.clear();
    // The painter's own lists and settings are released before the base class handles the
    // destruction, while the window part of the painter is still whole.
    PF_ActionFreeBuiltins(this);
    PF_ActionFreeFunctions(this);
    while (!PendingUpdateSettings.empty()) PF_FormFreeUpdateSettings(this, PendingUpdateSettings.back());
    CQXWS_ControlPainter::OnDestroyWindow();
}

HRESULT CQXWS_FormPainter::OnNotify(UINT message, WPARAM wParam, LPARAM lParam) {
    // The SQL painter this painter started is the one whose report it takes.
    if (message == QXWSN_QUERYSQLPAINTER && SqlPainterWindow != nullptr && wParam != 0 && lParam != 0) {
        *reinterpret_cast<HWND*>(wParam) = SqlPainterWindow;
        *reinterpret_cast<BOOL*>(lParam) = TRUE;
        // The query ends here with both answers filled in. Without a started SQL painter, or with
        // a null answer pointer, it goes on to the base class instead.
        return S_OK;
    }
    // Unlike the query above, a property request is not used up: Describe's answer is ignored and
    // the base class gets the notification as well.
    if (message == QXWSN_PROPERTYREQUEST && PropertySource != nullptr && wParam != 0)
        PropertySource->Describe(this, reinterpret_cast<PropertyRequest*>(wParam));
    return CQXWS_ControlPainter::OnNotify(message, wParam, lParam);
}

LRESULT CQXWS_FormPainter::OnCommand(UINT commandId, HWND control, UINT notifyCode) {
    switch (commandId) {
    case QXWS_CMD_FORM_CHOOSE_DATA_SOURCE:
        PF_FormChooseDataSource(this);
        return 0;
    case QXWS_CMD_DATA_SOURCE:
    case QXWS_CMD_EDIT_DATA_SOURCE:
        // The target rowsheet is settled first; when that step answers false, the choice of a data
        // source is not opened.
        if (PF_FormSelectTargetRS(this, commandId)) PF_FormChooseDataSource(this);
        return 0;
    case QXWS_CMD_SAVE_FORM:
        QXSYS_UpdateToolbars(Context, Window());
        PF_FormOpenScript(this, QXWS_GroupSaveMode::Save);
        return 0;
    case QXWS_CMD_FORM_SAVE_AS:
        // The next save names every rowsheet object anew.
        for (CQXWS_Object* rowsheet : PF_FormRowsheetControls(this)) {
            FormRecord* record = rowsheet->FormRecord();
            // The pointer is cleared in the same step that frees the name, so the record never
            // refers to freed text. A record without a name is only marked as modified.
            if (record->objectName != nullptr) QXVM_HeapFree(Heap, std::exchange(record->objectName, nullptr));
            record->modified = record->tempModified = 1;
        }
        PF_FormOpenScript(this, QXWS_GroupSaveMode::SaveAs);
        return 0;
    case QXWS_CMD_RUN:
        PF_FormRun(this);
        return 0;
    case QXWS_CMD_FORM_RESTORE_UPDATE:
        // For this command the control parameter carries a pointer to the posted update settings,
        // not a window handle, hence the cast.
        PF_FormRestorePostedUpdateSettings(this, reinterpret_cast<FormUpdateSettings*>(control));
        return 0;
    case QXWS_CMD_UPDATE_CHARACTERISTICS:
    case QXWS_CMD_FORM_UPDATE_PROPERTIES:
        PF_FormEditUpdateProperties(this, commandId);
        return 0;
    case QXWS_CMD_FORM_MASTER_DETAIL:
        PF_FormMasterDetail(this);
        return 0;
    case QXWS_CMD_FORM_PROMPT_FOR_CRITERIA:
        PF_FormPromptForCriteria(this);
        return 0;
    case QXWS_CMD_FORM_OVERRIDE_EDIT:
        PF_FormToggleOverrideEdit(this);
        return 0;
    case QXWS_CMD_FORM_CRITERIA_REQUIRED:
        PF_FormToggleCriteriaRequired(this);
        return 0;
    case QXWS_CMD_FORM_GRID_LINES:
        PF_FormToggleGridLines(this);
        return 0;
    case QXWS_CMD_FORM_OBJECT_PROPERTIES:
        // The form object's Properties: the property list, opened when no view shows it.
        return CQXWS_ControlPainter::OnCommand(QXWS_CMD_PROPERTIES, control, notifyCode);
    case QXWS_CMD_FORM_DETAIL_HEIGHT:
    case QXWS_CMD_FORM_HEADER_HEIGHT:
        PF_FormRunDialog(this, QXWS_DIALOG_GRID_HEIGHT, PF_DlgGridHgtProc);
        return 0;
    case QXWS_CMD_FORM_OBJECT_TEXT:
        PF_FormRunDialog(this, QXWS_DIALOG_GRID_TEXT, PF_DlgGridTextProc);
        return 0;
    case QXWS_CMD_FORM_DELETE:
        QXLIB_Op60(Context, QXLIB_OP_DELETE_FORM, Window());
        // With every flag set, the next close asks about saving even if nothing else is edited.
        PF_FormMarkAllModified(this);
        return 0;
    case QXWS_CMD_PRINT_FORM: {
        QXSYS_UpdateToolbars(Context, Window());
        // The Yes/No style makes the prompt answer only IDYES or IDNO. An unmodified form gives
        // IDYES without a box and prints; a refused or failed save gives IDNO, and the command
        // answers 1.
        if (PF_FormSaveChangesPrompt(this, MB_YESNO | MB_ICONQUESTION) == IDNO) return 1;
        if (PaintedObject == nullptr) return 0;
        const std::string entry = std::string(PaintedObject->Name()) + ".srw";
        // The record only points at the entry's text, and the list is handed the record's address,
        // so both locals must live until PW_Print returns. A form named w_main is printed as
        // w_main.srw.
        ReportEntryRecord printed{PaintedLibrary(), entry.c_str()};
        QXVM_LIST list = QXVM_ListCreate(Heap, AllocationGroup);
        if (list != nullptr && QXVM_ListAppend(list, &printed) != nullptr) PW_Print(Context, Window(), list, 1);
        if (list != nullptr) QXVM_ListDestroy(list);
        return 0;
    }
    default:
        return CQXWS_ControlPainter::OnCommand(commandId, control, notifyCode);
    }
}

LRESULT CQXWS_FormPainter::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CLOSE:
    case WM_QUERYENDSESSION:
        QXSYS_UpdateToolbars(Context, Window());
        // A frame closing without asking (the host going) keeps nothing.
        if (wParam != 0) return 0;
        // IDNO stands for nothing left to save: unmodified, declined or saved without error. It
        // gives 0, while Cancel or a failed save gives 1.
        return PF_FormSaveChangesPrompt(this, MB_YESNOCANCEL | MB_ICONQUESTION) == IDNO ? 0 : 1;
    case kQueryAnswer:
        return 1;
    case WM_INITMENU:
        // The menu item is brought up to date just before the menu shows, but left alone while the
        // tab order is being edited.
        if (TabOrderMode == 0) UpdateFormMenu();
        break;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        BeginPaint(Window(), &paint);
        EndPaint(Window(), &paint);
        break;
    }
    default:
        break;
    }
    return CQXWS_ControlPainter::WindowProc(message, wParam, lParam);
}

// Master/Detail Relationship is offered only to a form with a master rowsheet.
void CQXWS_FormPainter::UpdateFormMenu() {
    bool master = false;
    for (CQXWS_Object* control : PF_FormRowsheetControls(this))
        if ((control->FormRecord()->styleCode & QXWS_FORM_MASK_MASTER) != 0) master = true;
    // One control with a master bit is enough. A form without rowsheet controls leaves the flag
    // false, so the item is grayed.
    EnableMenuItem(QXSYS_GetPainterMenu(Context, Window()), QXWS_CMD_FORM_MASTER_DETAIL, MF_BYCOMMAND | (master ? MF_ENABLED : MF_GRAYED));
}

void PF_FormScanSyntaxModified(CQXWS_FormPainter* painter) {
    for (CQXWS_Object* control : PF_FormRowsheetControls(painter)) {
        FormRecord* record = control->FormRecord();
        // A record already marked needs no question to the engine, and a control without a
        // definition has no rowsheet window to ask.
        if (record->tempModified != 0 || control->Definition == nullptr) continue;
        HWND rowsheet = control->Definition->Window;
        char* answer = QXRSE_Describe(rowsheet, "rowsheet.syntax.modified");
        if (answer != nullptr && lstrcmpiA(answer, "yes") == 0) {
            painter->Modified = 1;
            record->modified = record->tempModified = 1;
            // The engine's own mark is reset once it has been noted in the flags, so a later scan
            // reports only newer changes. Modify answers a text too, which is released like the
            // one from Describe.
            char* reset = QXRSE_Modify(rowsheet, "rowsheet.syntax.modified=no");
            QXRSE_FreeText(rowsheet, reset);
        }
        QXRSE_FreeText(rowsheet, answer);
    }
}

// The answer depends on the style. With Yes/No and the question icon it is IDYES for go on and
// IDNO for stop; with any other style IDNO means that nothing is left to save.
int PF_FormSaveChangesPrompt(CQXWS_FormPainter* painter, UINT style) {
    PF_FormScanSyntaxModified(painter);
    int answer = IDNO;
    bool success = true;
    if (painter->Modified != 0) {
        const char* name = painter->PaintedObject != nullptr ? painter->PaintedObject->Name() : "";
        const std::string shown = name[0] != '\0' ? name : QXWS_LoadModuleString(QXWS_IDS_FORM_UNTITLED, kCaptionCapacity);
        answer = QXSYS_MessageBoxFmt(painter->Context, painter->Window(), Caption().c_str(), style,
                                     g_qxwsProcess.workspaceInstance, QXWS_IDS_FORM_SAVE_CHANGES, shown.c_str());
        // No and Cancel both count as no success, which matters only to the Yes/No answer; the
        // other styles get the button itself.
        if (answer != IDYES) success = false;
    }
    if (answer == IDYES) {
        // A save that worked turns IDYES into IDNO, so a closing caller sees the same answer as
        // for an unmodified form. After a failed save IDYES remains and the close is held back.
        if (PF_FormOpenScript(painter, QXWS_GroupSaveMode::Save)) answer = IDNO;
        else success = false;
    }
    // Only the button and icon bits are compared, so further flags such as a default button do not
    // change which kind of answer is given.
    if ((style & (MB_TYPEMASK | MB_ICONMASK)) == (MB_YESNO | MB_ICONQUESTION)) return success ? IDYES : IDNO;
    return answer;
}

namespace {

// The window's open script connects and retrieves each of its plain rowsheet controls (those
// that are no form rowsheet); compiled as generated, kept as its body. Without such a control
// the script is left as it is.
void GenerateOpenScript(CQXWS_FormPainter* painter) {
    CQXWS_Object* window = painter->PaintedObject;
    if (window == nullptr || painter->ControlList == nullptr) return;
    std::string lines;
    for (QXVM_ListNode* node = painter->ControlList->first; node != nullptr; node = node->next) {
        auto* control = static_cast<CQXWS_Object*>(node->item);
        if (control->Definition != nullptr && control->Definition->TypeCode == QXVM_CLASS_ROWSHEET && control->FormRecord() == nullptr)
            lines += PF_UtilFillTemplate(QXWS_IDS_FORM_OPEN_SCRIPT_RETRIEVE, control->Name(), control->Name());
    }
    ClassTableRecord* table = painter->Context->ClassTable;
    // The value 0xFFFF is taken as no open event to fill; the function then leaves before anything
    // is compiled or stored.
    const WORD routine = PF_UtilEventRoutine(table, window->ClassId, "open");
    if (lines.empty() || routine == 0xFFFF) return;
    const std::string script = QXWS_LoadModuleString(QXWS_IDS_FORM_OPEN_SCRIPT_HEAD, kCaptionCapacity) + lines +
                               QXWS_LoadModuleString(QXWS_IDS_ACTION_SCRIPT_END, kCaptionCapacity);
    PF_UtilSetCompileSource(script.c_str());
    // The text is pulled character by character through a lambda that captures nothing, so the
    // script has to be set as the compile source beforehand.
    QXCMP_CompileText(painter->Context->Compiler, window->ClassId, [] { return char(PF_UtilCompileNextChar()); });
    QXCMP_ResetErrors(painter->Context->Compiler);
    // The source points into the local script string and must be cleared before that string goes
    // out of scope.
    PF_UtilSetCompileSource(nullptr);
    const std::string body = PF_UtilGeneratedBody(script);
    // The length counts the closing zero: a body of 10 characters is stored with length 11.
    QXVM_SetEventScript(table, window->ClassId, routine, body.c_str(), DWORD(body.size() + 1));
}

}  // namespace

// The window and its rowsheet controls are saved (their temporary copies named) with their own
// property collections; a changed form's open script is generated first.
BOOL PF_FormOpenScript(CQXWS_FormPainter* painter, BOOL saveAs, BOOL noTemporary) {
    if (painter->bus) painter->bus->Broadcast(nullptr, 0x70000044, 0, 0);
    // From here to the attach below there must be no early return, or the controls would be left
    // without their property collections. Failures are carried in the two results instead.
    PF_FormDetachPropertyCollections(painter);
    // With noTemporary set, the temporary copies are not attempted at all. If writing them fails,
    // both the script and the group save are skipped and the answer is false.
    const bool temporaries = noTemporary || PF_FormSaveTempObjects(painter);
    if (temporaries && painter->Modified != 0) GenerateOpenScript(painter);
    const BOOL saved = temporaries && QXWS_GroupSave(painter, saveAs, noTemporary);
    PF_FormAttachPropertyCollections(painter);
    return saved;
}

void PF_FormMarkAllModified(CQXWS_FormPainter* painter) {
    painter->Modified = 1;
    for (CQXWS_Object* control : PF_FormRowsheetControls(painter)) {
        FormRecord* record = control->FormRecord();
        record->modified = record->tempModified = 1;
    }
}

void PF_FormRun(CQXWS_FormPainter* painter) {
    CQX_WaitCursor wait;
    // The scan comes first because it can set Modified, which decides below whether the form is
    // compiled again before it runs.
    PF_FormScanSyntaxModified(painter);
    if (painter->PaintedObject == nullptr) return;
    // An unmodified form runs as it stands; a modified one must compile, and a failure ends the
    // run here.
    if (painter->Modified != 0 && !PF_FormOpenScript(painter, QXWS_GroupSaveMode::CompileOnly)) return;
    QXSYS_RunObject(painter->Context, painter->Window(), painter->PaintedObject->ClassId);
}

// The painter factory's entry for kind 1027.
HWND QXWS_OpenFormPainter(ContextRecord* context, WORD, DWORD, PainterRequest* request) {
    return QXWS_MakeAndOpenPainter<CQXWS_FormPainter>(context, request);
}
