/*
 * Runs the painter window in which user objects are made, opened, inherited, saved, printed and
 * closed. Open derives the object's kind from the request, picks the matching frame, then paints
 * the entry at once or, for a new object, posts a command that returns through OnCommand to
 * NewUserObject. Replacing, printing and closing all pass through PU_MainAskSaveUserObject, which
 * reads Modified and whose go-on answer depends on the button set: IDNO with three buttons, IDYES
 * with two. The closing and host save paths commit pending view edits before they ask.
 */
#include "painters/window/user_object_painter.h"

#include <string>

#include "framework/controls/controls_painter_pending.h"
#include "framework/module/module_startup.h"
#include "framework/module/module_strings.h"
#include "framework/module/wait_cursor.h"
#include "framework/painter/bus_messages.h"
#include "framework/painter/command_ids.h"
#include "framework/painter/painter_factory.h"
#include "framework/painter/painter_opening.h"
#include "painters/window/application_painter.h"
#include "painters/window/user_object_dialogs.h"
#include "painters/window/window_painter.h"
#include "platform/qxsys/qxsys.h"
#include "platform/qxvm/key_value_set.h"
#include "platform/qxvm/qxvm.h"
#include "platform/qxvm/type_codes.h"
#include "reports/library_reports.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"
#include "surface/control_records.h"
#include "surface/group_save.h"
#include "surface/objects/object_root.h"
#include "surface/paint_surface.h"

namespace {

constexpr DWORD kFrameFirstFlags = 12;
// The request modes Open acts on. A request with another mode still gets its window, but no
// surface is created in it.
constexpr WORD kRequestOpen = 0;
constexpr WORD kRequestNew = 1;
constexpr WORD kRequestInherit = 6;
constexpr int kCaptionCapacity = 121;
constexpr WORD kUserObjectGroupType = QXVM_CLASS_USEROBJECT;

// Visual covers custom, external and standard visual objects alike, and is also the answer
// whenever the kind can't be determined.
enum class ObjectKind { Visual, CustomClass, StandardClass };

// The frame of each kind of user object.
struct FrameChoice {
    ObjectKind kind;
    UINT menu;
    UINT shortcutsMenu;
    UINT accelerators;
    WORD painterNumber;
    UINT subkind;
};
// The two class kinds differ in their menu only. The Visual row must stay first, because FrameOf
// falls back on the first row.
constexpr FrameChoice kFrames[] = {
    {ObjectKind::Visual, QXWS_MENU_USER_OBJECT_PAINTER, QXWS_MENU_PAINTER_SHORTCUTS, QXWS_ACCELERATORS_USER_OBJECT_PAINTER,
     1036, QXWS_USER_OBJECT_VISUAL},
    {ObjectKind::CustomClass, QXWS_MENU_CUSTOM_NONVISUAL_PAINTER, QXWS_MENU_MENU_PAINTER_SHORTCUTS,
     QXWS_ACCELERATORS_NONVISUAL_PAINTER, 1048, QXWS_USER_OBJECT_NONVISUAL},
    {ObjectKind::StandardClass, QXWS_MENU_STANDARD_NONVISUAL_PAINTER, QXWS_MENU_MENU_PAINTER_SHORTCUTS,
     QXWS_ACCELERATORS_NONVISUAL_PAINTER, 1048, QXWS_USER_OBJECT_NONVISUAL},
};

const FrameChoice& FrameOf(ObjectKind kind) {
    for (const FrameChoice& choice : kFrames)
        if (choice.kind == kind) return choice;
    return kFrames[0];
}

// How each "udotype" value makes a new user object; the standard kinds choose their class in
// the type dialog first.
struct NewObjectKind {
    // Compared exactly, case included, with the value QXWS_UserObjectType reads from the option
    // text.
    const char* udotype;
    UINT mode;
    WORD classCode;  // 0: the code the painter holds (the surface sets it for these modes)
    UINT typeList;   // 0: no type dialog
};
// For example, "sv" shows the type dialog over list 4294 and takes the class code stored there,
// while "cv" needs no dialog and brings its own code.
constexpr NewObjectKind kNewObjectKinds[] = {
    {"cv", QXWS_OPEN_NEW, QXVM_CLASS_USEROBJECT, 0},
    {"ev", QXWS_OPEN_NEW_EXTERNAL_VISUAL, 0, 0},
    {"cnv", QXWS_OPEN_NEW_CUSTOM_CLASS, 0, 0},
    {"sv", QXWS_OPEN_NEW_STANDARD_VISUAL, 0, QXWS_TYPES_STANDARD_VISUALS},
    {"snv", QXWS_OPEN_NEW_STANDARD_CLASS, 0, QXWS_TYPES_STANDARD_CLASSES},
};

// Null for an empty or unknown udotype; NewUserObject then makes nothing.
const NewObjectKind* FindNewObjectKind(const std::string& udotype) {
    for (const NewObjectKind& kind : kNewObjectKinds)
        if (udotype == kind.udotype) return &kind;
    return nullptr;
}

// Only the two class values are singled out: "cv", "ev", "sv", an unknown value and a missing one
// all give Visual. A value added to kNewObjectKinds that needs a class frame must be added here
// too.
ObjectKind KindOfOptions(const char* options) {
    const std::string udotype = QXWS_UserObjectType(options);
    if (udotype == "cnv") return ObjectKind::CustomClass;
    if (udotype == "snv") return ObjectKind::StandardClass;
    return ObjectKind::Visual;
}

// The kind of the entry the request names, from its class in the run-time class table; visual
// when the class is not there.
ObjectKind KindOfEntry(ContextRecord* context, const PainterRequest& request) {
    ClassTableRecord* table = context->ClassTable;
    const WORD group = QXVM_FindGroup(table, request.LibraryPath, request.EntryName, kUserObjectGroupType);
    // 0xFFFF is the table's answer for a group it doesn't hold, so it must be ruled out before the
    // number is used to look up the class.
    if (group == 0xFFFF) return ObjectKind::Visual;
    const TypeId id = QXVM_FindClassInGroup(table, group, request.EntryName);
    if (QXVM_IsNoneClass(id) || !QXWS_IsNonVisualClass(context, id)) return ObjectKind::Visual;
    // A non-visual class whose type code is plain nonvisualobject is a custom class; one with
    // another code is built on a standard class.
    return QXVM_GetClassTypeCode(table, id) == QXVM_CLASS_NONVISUALOBJECT ? ObjectKind::CustomClass
                                                                           : ObjectKind::StandardClass;
}

ObjectKind KindOfRequest(ContextRecord* context, const PainterRequest& request) {
    // A new object has no entry to look up, so its kind comes from the option text in Location, as
    // it does when the entry or library name is empty.
    if (request.Mode != kRequestNew && request.EntryName[0] != '\0' && request.LibraryPath[0] != '\0')
        return KindOfEntry(context, request);
    return request.Location != nullptr ? KindOfOptions(request.Location) : ObjectKind::Visual;
}

void StoreContext(ContextRecord* context, LPARAM lParam) {
    // The sender passes the address of a context pointer in lParam; zero means there is nowhere to
    // store it.
    if (lParam != 0) *reinterpret_cast<ContextRecord**>(lParam) = context;
}

std::string Formatted(UINT id, const char* first, const char* second) {
    const std::string format = QXWS_LoadModuleString(id, 1024);
    // Sized for the format plus both texts plus the final NUL, which is enough while the format
    // holds plain %s placeholders only. With "%s(%s)", "a" and "bc" that is 6 + 1 + 2 + 1 = 10
    // bytes for the 5 characters of "a(bc)".
    std::string text(format.size() + std::string(first).size() + std::string(second).size() + 1, '\0');
    const int length = wsprintfA(text.data(), format.c_str(), first, second);
    // The returned length excludes the NUL, so this cuts the unused tail that would otherwise
    // remain in the string as NUL characters.
    text.resize(length > 0 ? static_cast<size_t>(length) : 0);
    return text;
}

}  // namespace

std::string QXWS_UserObjectType(const char* options) {
    if (options == nullptr) return "";
    CQX_IfacePtr<IQXVM_String> text;
    CQX_IfacePtr<IQXVM_KeyValueSet> set;
    CQX_IfacePtr<IQXVM_String> name;
    CQX_IfacePtr<IQXVM_String> value;
    // Each step uses the object the one before it received, so the chain has to stop at the first
    // failure; a missing key ends here as well.
    if (FAILED(QXVM_NewString(options, text.Receive())) || FAILED(QXVM_SvcOp9125(text.Get(), set.Receive())) ||
        FAILED(QXVM_NewString("udotype", name.Receive())) || FAILED(set->Lookup(name.Get(), value.Receive())))
        return "";
    const char* found = nullptr;
    // The characters belong to the string object, so they are copied into the returned std::string
    // before value is released.
    return SUCCEEDED(value->GetText(&found)) && found != nullptr ? found : "";
}

CQXWS_UserObjectPainter::CQXWS_UserObjectPainter(ContextRecord* context) : CQXWS_ControlPainter(context) {
    // Without a service container there is neither a registration nor a property source, which is
    // why OnNotify and the destructor test for both.
    if (serviceContainer == nullptr) return;
    registered_ = SUCCEEDED(serviceContainer->RegisterService(IID_IQXWS_UserObjectPainter, static_cast<IQXWS_NotifySink*>(this)));
    PropertySource.Attach(new CQXWS_UserObjectPropertySource(bus.Get(), undoManager.Get()));
}

CQXWS_UserObjectPainter::~CQXWS_UserObjectPainter() {
    if (NewObjectOptions != nullptr) QXVM_HeapFree(Heap, NewObjectOptions);
    // The source can outlive this object through other references, so it must drop its pointer to
    // the painter before the painter is gone.
    if (PropertySource) PropertySource->ForgetPainter();
    // registered_ is set only when a container existed and accepted the service, so the container
    // pointer needs no test of its own here.
    if (registered_) serviceContainer->RevokeService(IID_IQXWS_UserObjectPainter);
}

HWND CQXWS_UserObjectPainter::Open(PainterRequest* request) {
    // Taken before the first return, so that the early exits below release the request too. Its
    // strings may be used only until Open returns.
    const qxhost::PainterRequestHolder held = qxhost::HoldPainterRequest(Context, request);
    QXWS_SetCurrentContext(Context);
    if (request == nullptr || !PW_RequestLibraryExists(Context, *request)) return nullptr;
    // The kind must be settled before the window is made, since menu, accelerators and painter
    // number are all handed to CreateOwnWindow.
    const FrameChoice& frame = FrameOf(KindOfRequest(Context, *request));
    PainterKind = QXWS_PAINTER_USER_OBJECT;
    UserObjectKind = frame.subkind;

    HWND window = CreateOwnWindow({.menu = frame.menu,
                                   .shortcutsMenu = frame.shortcutsMenu,
                                   .accelerators = frame.accelerators,
                                   .icon = QXWS_ICON_USER_OBJECT_PAINTER,
                                   .painterNumber = frame.painterNumber,
                                   .frameFlags = kFrameFirstFlags,
                                   .frameChildFlags = 0});
    if (window == nullptr) return nullptr;
    switch (request->Mode) {
    case kRequestNew:
        // The option text is copied because the posted command runs after Open has returned and
        // the request has been freed.
        NewObjectOptions = QXVM_HeapStrDup(Heap, request->Location, 0);
        // The painter window rides along as the command's control window, so that the host
        // hands the command back to this painter.
        PostMessageA(Context->FrameWindow, WM_COMMAND, QXWS_CMD_NEW_USER_OBJECT, reinterpret_cast<LPARAM>(window));
        break;
    case kRequestInherit:
        QXWS_CreatePaintSurface(this, QXWS_OPEN_INHERIT, reinterpret_cast<LPARAM>(request->EntryName), request->LibraryPath);
        break;
    case kRequestOpen:
        QXWS_CreatePaintSurface(this, QXWS_OPEN_ENTRY, reinterpret_cast<LPARAM>(request->EntryName), request->LibraryPath);
        // A failed opening leaves no painted object, and then there is no place to go to. In this
        // mode Location names a place in the object, not options.
        if (PaintedObject != nullptr) QXWS_GoToLocation(this, request->Location);
        break;
    default:
        break;
    }
    // The painter's own window is a child; callers get the frame around it.
    return GetParent(window);
}

LRESULT CQXWS_UserObjectPainter::OnCreateWindow(CREATESTRUCTA* create) {
    CQXWS_ControlPainter::OnCreateWindow(create);
    PainterKindCode = QXWS_KIND_CODE_USER_OBJECT;
    return 0;
}

HRESULT CQXWS_UserObjectPainter::OnNotify(UINT message, WPARAM wParam, LPARAM lParam) {
    // wParam carries the address of the property request. The source fills it in first, and the
    // base class still sees the notification afterwards.
    if (message == QXWSN_PROPERTYREQUEST && PropertySource != nullptr && wParam != 0)
        PropertySource->Describe(this, reinterpret_cast<PropertyRequest*>(wParam));
    return CQXWS_ControlPainter::OnNotify(message, wParam, lParam);
}

// A new object replaces the painted one: a modified one is offered for saving first. A udotype
// that names no kind makes nothing, and a painter left without a surface goes, as after a
// cancelled type dialog.
void CQXWS_UserObjectPainter::NewUserObject() {
    // With three buttons IDNO is the go-on answer: nothing was modified, the user dropped the
    // changes, or the save succeeded. Cancel and a failed save leave the present object in place.
    if (PU_MainAskSaveUserObject(this, MB_YESNOCANCEL, 0) != IDNO) return;
    const NewObjectKind* kind = FindNewObjectKind(QXWS_UserObjectType(NewObjectOptions));
    // The type dialog runs only for the kinds that have a list, and cancelling it counts as no
    // choice.
    const bool chosen = kind != nullptr && (kind->typeList == 0 || PU_RunTypeDialog(this, kind->typeList));
    if (!chosen) {
        // The close is posted rather than sent, so the window isn't destroyed while this method
        // still runs on its painter.
        if (SurfaceWindow == nullptr) PostMessageA(GetParent(Window()), WM_CLOSE, 0, 0);
        return;
    }
    // Only a fixed code overrides the painter's; for the standard kinds the code the type dialog
    // just stored must be kept.
    if (kind->classCode != 0) NewObjectClassCode = kind->classCode;
    QXWS_CreatePaintSurface(this, kind->mode, NewObjectClassCode, nullptr);
    QXSYS_UpdateToolbars(Context, Window());
}

// A modified object is saved first when the user says so; No, or a failed save, prints nothing.
bool CQXWS_UserObjectPainter::Print() {
    // Here the two-button rule holds: IDYES means unmodified or saved, so printing goes on.
    if (PU_MainAskSaveUserObject(this, MB_YESNO, 0) == IDNO) return false;
    if (PaintedObject == nullptr) return true;
    CQX_WaitCursor wait;
    // The report record only borrows these characters, so the string has to live until PW_Print
    // returns. An object named u_main is printed as "u_main.sru".
    const std::string entry = std::string(PaintedObject->Name()) + ".sru";
    ReportEntryRecord printed{PaintedLibrary(), entry.c_str()};
    QXVM_LIST list = QXVM_ListCreate(Heap, 0);
    if (list == nullptr) return true;
    if (QXVM_ListAppend(list, &printed) != nullptr) PW_Print(Context, Window(), list, 1);
    QXVM_ListDestroy(list);
    return true;
}

// Visual user objects open their script, classes their instance variables.
void CQXWS_UserObjectPainter::SetAttributes() {
    if (PaintedObject == nullptr) return;
    const DWORD flags = PaintedObject->FrameFlags;
    // The visual flags are tested first, so an object carrying flags of both groups opens its
    // script. One with none of these flags gets no command.
    if ((flags & (QXWS_FRAME_STANDARD_VISUAL | QXWS_FRAME_TAB | QXWS_FRAME_EXTERNAL_VISUAL)) != 0)
        PostMessageA(Window(), WM_COMMAND, QXWS_CMD_SCRIPT, 0);
    else if ((flags & (QXWS_FRAME_CUSTOM_CLASS | QXWS_FRAME_NON_VISUAL)) != 0)
        PostMessageA(Window(), WM_COMMAND, QXWS_CMD_DECLARE_INSTANCE_VARIABLES, 0);
}

LRESULT CQXWS_UserObjectPainter::OnCommand(UINT commandId, HWND control, UINT notifyCode) {
    switch (commandId) {
    case QXWS_CMD_NEW_USER_OBJECT:
        NewUserObject();
        return 0;
    case QXWS_CMD_SAVE_USER_OBJECT:
        QXWS_GroupSave(this, QXWS_GroupSaveMode::Save);
        QXSYS_UpdateToolbars(Context, Window());
        return 0;
    case QXWS_CMD_PRINT_USER_OBJECT: {
        const bool printed = Print();
        QXSYS_UpdateToolbars(Context, Window());
        // 1 reports that the save prompt stopped the printing; having no object to print still
        // answers 0.
        return printed ? 0 : 1;
    }
    case QXWS_CMD_SAVE_AS_USER_OBJECT:
        QXWS_GroupSave(this, QXWS_GroupSaveMode::SaveAs);
        return 0;
    case QXWS_CMD_USER_OBJECT_ATTRIBUTES:
        SetAttributes();
        return 0;
    default:
        return CQXWS_ControlPainter::OnCommand(commandId, control, notifyCode);
    }
}

void CQXWS_UserObjectPainter::CommitViews() {
    // Goes first, so that text still being edited in a view reaches the object before the menu
    // states are computed and before callers test Modified.
    bus->Broadcast(nullptr, QXWSN_COMMITEDITS, 0, 0);
    // Windows sends this message when a menu is about to open; sending it by hand makes the frame
    // refresh the item states now.
    SendMessageA(GetParent(Window()), WM_INITMENU, reinterpret_cast<WPARAM>(QXSYS_GetPainterMenu(Context, Window())), 0);
}

void CQXWS_UserObjectPainter::CloseQuery() {
    CommitViews();
    QXSYS_UpdateToolbars(Context, Window());
}

LRESULT CQXWS_UserObjectPainter::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CLOSE:
    case WM_QUERYENDSESSION: {
        CloseQuery();
        // For WM_CLOSE a nonzero wParam is passed on as skip and closes without asking.
        const LONG keep = PU_MainQueryClose(this, wParam);
        QXSYS_UpdateToolbars(Context, Window());
        return keep;
    }
    case QXWS_HOST_SAVE_REQUEST:
    case QXWS_HOST_SAVE_REQUEST2:
        CommitViews();
        // 1 tells the host that the user said No or the save failed, 0 that it may go on.
        return PU_MainAskSaveUserObject(this, MB_YESNO, 0) == IDNO ? 1 : 0;
    case QXWS_HOST_QUERY_3C:
    case QXWS_HOST_QUERY_3D:
        return 1;
    case QXWS_HOST_QUERY_CLOSE: {
        StoreContext(Context, lParam);
        CloseQuery();
        const LONG keep = PU_MainQueryClose(this, 0);
        QXSYS_UpdateToolbars(Context, Window());
        // The host's question has the opposite sense of PU_MainQueryClose: keep 1 becomes 0, the
        // painter stays; keep 0 becomes 1, it may close.
        return keep != 0 ? 0 : 1;
    }
    case QXWS_HOST_CONTEXT:
        StoreContext(Context, lParam);
        break;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        // Beginning and ending without drawing marks the update region as painted before the base
        // class receives the message.
        BeginPaint(Window(), &paint);
        EndPaint(Window(), &paint);
        break;
    }
    }
    return CQXWS_ControlPainter::WindowProc(message, wParam, lParam);
}

int PU_MainAskSaveUserObject(CQXWS_UserObjectPainter* painter, UINT style, WPARAM skip) {
    const bool yesNoCancel = (style & MB_TYPEMASK) == MB_YESNOCANCEL;
    // The value that means "go on" to the caller. An unmodified object gives IDNO (7) under
    // MB_YESNOCANCEL and IDYES (6) under MB_YESNO, so callers must compare with the value that
    // fits the style they passed.
    const int goOn = yesNoCancel ? IDNO : IDYES;
    if (painter->Modified == 0 || skip != 0) return goOn;
    const bool application = painter->PainterKind == QXWS_PAINTER_APPLICATION;
    const std::string caption =
        QXWS_LoadModuleString(application ? QXWS_IDS_APPLICATION_KIND : QXWS_IDS_USER_OBJECT_CAPTION, kCaptionCapacity);
    const CQXWS_Object* object = painter->PaintedObject;
    // A named object is described by its library and name; one without a name yet, or no object at
    // all, gets the untitled text.
    const std::string objectText = object != nullptr && object->Name()[0] != '\0'
                                       ? Formatted(QXWS_IDS_USER_OBJECT_SAVE_TEXT, painter->PaintedLibrary(), object->Name())
                                       : QXWS_LoadModuleString(QXWS_IDS_USER_OBJECT_UNTITLED, kCaptionCapacity);
    const int answer = QXSYS_MessageBoxFmt(painter->Context, painter->Window(), caption.c_str(), style,
                                           g_qxwsProcess.workspaceInstance, QXWS_IDS_USER_OBJECT_SAVE_CHANGES,
                                           objectText.c_str());
    // With three buttons No and Cancel go back as they are, and No means go on without saving.
    // With two, whatever isn't Yes becomes IDNO, the stop answer.
    if (answer != IDYES) return yesNoCancel ? answer : IDNO;
    // A failed save must not look like go on, so it returns the other value of each pair: IDYES
    // with three buttons, IDNO with two.
    if (!QXWS_GroupSave(painter, QXWS_GroupSaveMode::Save)) return yesNoCancel ? IDYES : IDNO;
    if (application) QXWS_MakeSavedApplicationCurrent(painter);
    return goOn;
}

LONG PU_MainQueryClose(CQXWS_UserObjectPainter* painter, WPARAM skip) {
    // Only IDNO lets the painter close; Cancel (2) and a Yes whose save failed (6) both keep it
    // open, so unsaved work isn't lost.
    return PU_MainAskSaveUserObject(painter, MB_YESNOCANCEL, skip) == IDNO ? 0 : 1;
}

// The painter factory's entry for kind 1024.
HWND QXWS_OpenUserObjectPainter(ContextRecord* context, WORD, DWORD, PainterRequest* request) {
    return QXWS_MakeAndOpenPainter<CQXWS_UserObjectPainter>(context, request);
}
