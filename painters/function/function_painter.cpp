// The function painter's object, its frame, opening a function, the caption and its message box.

#include "painters/function/function_painter.h"

#include <utility>

#include "framework/controls/captions_status.h"
#include "framework/module/module_startup.h"
#include "framework/module/module_strings.h"
#include "framework/module/multibyte_strings.h"
#include "framework/painter/bus_messages.h"
#include "framework/painter/command_ids.h"
#include "framework/painter/default_layouts.h"
#include "framework/painter/painter_opening.h"
#include "painters/script/script_view.h"
#include "painters/structure/structure_view.h"
#include "painters/window/window_painter.h"
#include "platform/qxlib/qxlib.h"
#include "platform/qxsys/qxsys.h"
#include "resources/function_painter_strings.h"
#include "resources/prototype_strings.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"

namespace {

constexpr WORD kPainterNumber = 1015;
constexpr WORD kModeOpen = 0;
constexpr char kLayoutName[] = "Function";
constexpr char kPrototypeView[] = "WSP";
constexpr DWORD kFunctionKind = 1;
constexpr DWORD kAnswerTaken = 1;

// A null or empty type, "void" in any letter case and "void" behind a byte of value 1 all become
// "(None)". Any other name is cut to its first 40 characters, so "VOID" gives "(None)" while
// "integer" comes back unchanged.
std::string NoneForVoid(const char* type) {
    if (type == nullptr || type[0] == '\0' || lstrcmpiA(type, "\x01void") == 0 || lstrcmpiA(type, "void") == 0) return "(None)";
    return std::string(type).substr(0, 40);
}

}  // namespace

CQXWS_FunctionPainter::CQXWS_FunctionPainter(ContextRecord* painterContext)
    : CQX_ComExtension<CQXWS_Painter, IQXWS_FunctionPainter>(painterContext) {
    messageOptions = QXWS_ReadMessageOptions(context);
    exportFilter = QXWS_LoadModuleString(QXWS_IDS_FUNCTION_FILE_FILTER, 200);
    // The format number is shared by the whole process and registered by the first painter that
    // finds it 0. InitMenu tests the clipboard for it when it decides whether Paste is enabled.
    if (QXWS_StructureClipFormat == 0) QXWS_StructureClipFormat = RegisterClipboardFormatA("STRUCTURECLIP90");
    // Without a service container registered_ stays false, which makes IsWhole report the painter
    // as incomplete. The bus is then not advised either.
    if (serviceContainer == nullptr) return;
    registered_ = SUCCEEDED(serviceContainer->RegisterService(IID_IQXWS_FunctionPainter, static_cast<IQXWS_FunctionPainter*>(this)));
    advised_ = bus != nullptr && SUCCEEDED(bus->Advise(this));
}

CQXWS_FunctionPainter::~CQXWS_FunctionPainter() {
    // Each flag records a step that succeeded, so a painter that was only half constructed undoes
    // just what it did, and a null bus is not touched.
    if (advised_) bus->Unadvise(this);
    if (registered_) serviceContainer->RevokeService(IID_IQXWS_FunctionPainter);
    ReleaseFunctionLock();
}

HWND CQXWS_FunctionPainter::Open(DWORD, DWORD, PainterRequest* request) {
    classId = QXVM_NONE_ID;
    // The holder lets go of the request when Open returns, so the early returns need no clean-up
    // and StartRequest further down can still read the record.
    const qxhost::PainterRequestHolder held = qxhost::HoldPainterRequest(context, request);
    if (request != nullptr && !PW_RequestLibraryExists(context, *request)) return nullptr;
    ClassTableRecord* table = context->ClassTable;
    // The function is looked up before a window exists: a missing one is reported without an owner
    // window, and there is no frame to take down again.
    if (request != nullptr && request->Mode == kModeOpen) {
        TypeId found = QXVM_NONE_ID;
        if (QXVM_ClassOp2242(table, request->EntryName, request->LibraryPath, &found) == QXWS_NO_ROUTINE) {
            QXLIB_ReportLoadError(context, QXWS_FUNCTION_ENTRY_TYPE, nullptr, request->EntryName, request->LibraryPath);
            return nullptr;
        }
    }

    if (CreateOwnWindow({QXWS_MENU_FUNCTION_PAINTER, QXWS_MENU_MENU_PAINTER_SHORTCUTS, QXWS_ACCELERATORS_FUNCTION_PAINTER,
                         QXWS_ICON_FUNCTION_PAINTER, kPainterNumber}) == nullptr)
        return nullptr;
    if (request != nullptr) {
        // OnFunctionScriptShown reads these copies when it loads the function, so they are filled
        // before the layout is applied and its views come up.
        requestLibrary = request->LibraryPath;
        requestName = request->EntryName;
        requestMode = request->Mode;
        routineNumber = QXVM_ClassOp2242(table, request->EntryName, request->LibraryPath, &classId);
    }
    QXWS_ApplyStoredLayout(context, layoutManager.Get(), kLayoutName);
    StartRequest(request);
    if (!QXVM_IsNoneClass(classId)) {
        // Both records live on the stack, so a receiver has to read and answer them during the
        // broadcast and must not keep their addresses.
        PainterInfoRecord info{kPainterNumber, classId};
        DWORD answer = 0;
        bus->Broadcast(nullptr, QXWSN_PAINTERINFO, reinterpret_cast<WPARAM>(&info), reinterpret_cast<LPARAM>(&answer));
    }
    return Frame();
}

// Without a request the Open command is posted, so the dialog comes up from the message loop after
// Open has returned. A request to open does nothing here, because OnFunctionScriptShown loads that
// function. A request for a new one sets untitled, which keeps a later Open command away from
// OpenChosenFunction.
void CQXWS_FunctionPainter::StartRequest(const PainterRequest* request) {
    if (request == nullptr) {
        PostMessageA(Window(), WM_COMMAND, QXWS_CMD_OPEN_FUNCTION, 0);
        return;
    }
    if (request->Mode != QXWS_FUNCTION_MODE_NEW) return;
    untitled = 1;
    NewEntryRequest record{kPrototypeView, kFunctionKind};
    DWORD answer = 0;
    bus->Broadcast(nullptr, QXWSN_NEWENTRY, reinterpret_cast<WPARAM>(&record), reinterpret_cast<LPARAM>(&answer));
    QXSYS_UpdateToolbars(context, Window());
    SetCaption();
}

LRESULT CQXWS_FunctionPainter::OnCreateWindow(CREATESTRUCTA* create) {
    CQXWS_Painter::OnCreateWindow(create);
    return 0;
}

void CQXWS_FunctionPainter::ReleaseFunctionLock() {
    if (lockedGroup == QXVM_NO_GROUP) return;
    // The exchange clears lockedGroup before the unlock call runs, so calling this again, as the
    // destructor may, does nothing.
    QXVM_UnlockGroup(context->ClassTable, std::exchange(lockedGroup, QXVM_NO_GROUP));
    QXVM_ClassOp2257(context->ClassTable);
}

bool CQXWS_FunctionPainter::LockFunction(TypeId function) {
    if (!QXVM_LockGroup(context->ClassTable, QXVM_GroupWord(function), 1)) return false;
    // ReleaseFunctionLock unlocks whatever lockedGroup names, so the new group is stored only
    // after it. Stored earlier, the lock just taken would be the one released.
    ReleaseFunctionLock();
    lockedGroup = QXVM_GroupWord(function);
    return true;
}

// The new function is locked before the one held so far is let go, so a failed open leaves
// the shown function shown and locked.
BOOL CQXWS_FunctionPainter::OpenFunction(const std::string& library, const std::string& functionName) {
    ClassTableRecord* table = context->ClassTable;
    // The class goes into a local first. The members change only once both the lookup and the lock
    // have succeeded.
    TypeId found = QXVM_NONE_ID;
    const WORD routine = QXVM_ClassOp2242(table, functionName.c_str(), library.c_str(), &found);
    bool opened = false;
    if (routine == QXWS_NO_ROUTINE) {
        QXLIB_ReportLoadError(context, QXWS_FUNCTION_ENTRY_TYPE, Window(), functionName.c_str(), library.c_str());
    } else if (!LockFunction(found)) {
        ShowMessage(MB_ICONEXCLAMATION, QXWS_IDS_FUNCTION_LOCKED, functionName.c_str());
    } else {
        libraryPath = library;
        routineNumber = routine;
        classId = found;
        opened = true;
    }
    if (!opened) {
        // A painter that still holds no function asks the user again. The command is posted, not
        // sent, because this call may itself run inside OpenChosenFunction and a sent command
        // would nest one dialog round in another.
        if (QXVM_IsNoneClass(classId)) PostMessageA(Window(), WM_COMMAND, QXWS_CMD_OPEN_FUNCTION, 0);
        modified = 0;
        return FALSE;
    }
    // The views can read class, routine and library back through IQXWS_FunctionPainter, so the
    // members are set before the views are asked to show the function.
    EntryLocation location = QXWS_FunctionPainterLocation(classId, routineNumber, functionName.c_str(), libraryPath.c_str());
    DWORD answer = QXWS_SendNavigationRequest(bus.Get(), layoutManager.Get(), QXWSN_OPENOBJECT,
                                              reinterpret_cast<WPARAM>(&location), "WSS");
    if (answer != kAnswerTaken) {
        modified = 0;
        return FALSE;
    }
    DWORD count = 0;
    const char* returned = nullptr;
    ArgumentRecord* arguments = QXVM_GetRoutineArguments(table, classId, routineNumber, &count, &returned, &argumentData);
    // The return type is a borrowed pointer, so it is copied into returnType before the argument
    // block is freed.
    returnType = NoneForVoid(returned);
    QXVM_ContextFree(table, arguments);
    name = functionName;
    modified = 0;
    SetCaption();
    return TRUE;
}

void CQXWS_FunctionPainter::SetCaption() {
    std::string title;
    if (routineNumber == QXWS_NO_ROUTINE) {
        title = QXWS_LoadModuleString(QXWS_IDS_UNTITLED_OBJECT, 20);
    } else {
        ClassTableRecord* table = context->ClassTable;
        DWORD count = 0;
        const char* routineName = nullptr;
        const char* returned = nullptr;
        ArgumentRecord* arguments = QXVM_GetRoutineInfo(table, classId, routineNumber, &count, &routineName, &returned, nullptr,
                                                        nullptr, nullptr, nullptr, nullptr, nullptr);
        // The first call has no buffer and only measures. The length leaves out the terminator:
        // for 12 characters the second call gets 13 bytes, and the resize then drops the zero
        // again.
        const DWORD length = QXLIB_FormatPrototype(context, nullptr, 0, routineName, count, arguments, returned);
        title.assign(length + 1, '\0');
        QXLIB_FormatPrototype(context, title.data(), length + 1, routineName, count, arguments, returned);
        title.resize(length);
        QXVM_ContextFree(table, arguments);
    }
    if (modified) title += " *";
    std::string extra;
    std::string caption = title;
    // The library is shown only together with the environment text, whose outer brackets are added
    // last. With title "f" marked as modified, extra "DB" and library "a.lib", the caption begins
    // "f * (DB ) (a.lib) - " and ends with the painter's title.
    if (QXWS_EnvironmentCaption(context, nullptr, &extra)) {
        if (!libraryPath.empty()) extra += " ) (" + libraryPath;
        caption += " (" + extra + ")";
    }
    caption += " - " + QXWS_LoadModuleString(QXWS_IDS_FUNCTION_TITLE, 50);
    SetWindowTextA(Frame(), caption.c_str());
}

// Inserts left null are formatted as empty text. The box belongs to the application's frame, not
// to this painter's, and the button pressed is handed back as MessageBoxA gives it.
int CQXWS_FunctionPainter::ShowMessage(UINT style, UINT stringId, const char* insert, const char* second) {
    const std::string text = QXWS_FormatModuleString(stringId, insert != nullptr ? insert : "", second != nullptr ? second : "");
    const std::string title = QXWS_LoadModuleString(QXWS_IDS_FUNCTION_TITLE, 128);
    return MessageBoxA(context->FrameWindow, text.c_str(), title.c_str(), style);
}

DWORD CQXWS_FunctionPainter::GetGroupMainClass(TypeId* mainClass) {
    ClassTableRecord* table = context->ClassTable;
    const WORD group = QXVM_GroupWord(classId);
    const char* groupName = QXVM_GetGroupName(table, group);
    // The main class is the one that bears the name of its group; a group without a name is
    // searched with an empty one.
    const TypeId found = QXVM_FindClassInGroup(table, group, groupName != nullptr ? groupName : "");
    if (mainClass != nullptr) *mainClass = found;
    return QXVM_GetClassTypeCode(table, found);
}

void CQXWS_FunctionPainter::FillTypeList(HWND comboBox) {
    // The type names are taken from consecutive string ids, so a new type has to extend that range
    // without a gap. The list is not emptied first, and a second call would add every name again.
    for (UINT id = QXWS_IDS_FIRST_DECLARED_TYPE; id < QXWS_IDS_FIRST_DECLARED_TYPE + QXWS_DECLARED_TYPE_COUNT; ++id) {
        const std::string typeName = QXWS_LoadModuleString(id, 256);
        SendMessageA(comboBox, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(typeName.c_str()));
    }
}

HWND QXWS_OpenFunctionPainter(ContextRecord* context, WORD kind, DWORD opener, PainterRequest* request) {
    return QXWS_MakeAndOpenPainter<CQXWS_FunctionPainter>(context, request, DWORD(kind), opener);
}
