// The records with which painters and views tell one another which routine, class or entry to
// show: carried as the wParam of the navigation messages on the notification bus and as the data
// of a routine, control or non-visual object dragged from a list. Text fields point to texts the
// sender owns; a receiver reads a record only while the broadcast or the drag lasts.
// Pointer fields are native pointers, so the records are laid out by their named fields and
// never addressed by byte offsets.
#pragma once

#include "framework/painter/bus_payloads.h"
#include "platform/qxdev/layout_manager.h"
#include "platform/qxdev/notify_bus.h"
#include "platform/qxvm/type_id.h"

// Routine kinds of a location and of a new-entry request; the script views also name the
// declare sections by the kinds after them (their "section kinds").
enum QXWS_EntryRoutineKind : DWORD {
    QXWS_ENTRY_EVENT = 0,
    QXWS_ENTRY_GLOBAL_FUNCTION = 1,
    QXWS_ENTRY_OBJECT_FUNCTION = 2,
    QXWS_ENTRY_GLOBAL_VARIABLES = 3,
    QXWS_ENTRY_SHARED_VARIABLES = 4,
    QXWS_ENTRY_INSTANCE_VARIABLES = 5,
    QXWS_ENTRY_LOCAL_EXTERNALS = 6,
    QXWS_ENTRY_GLOBAL_EXTERNALS = 7,
};

// Declaration kinds: what a routine declaration belongs to.
enum QXWS_DeclarationKind : DWORD {
    QXWS_DECL_GLOBAL_FUNCTION = 1015,
    QXWS_DECL_OBJECT_FUNCTION = 1019,
    QXWS_DECL_APPLICATION_EVENT = 1040,
    QXWS_DECL_WINDOW_EVENT = 1041,  // also any other owner
    QXWS_DECL_MENU_EVENT = 1042,
    QXWS_DECL_USER_OBJECT_EVENT = 1043,
    QXWS_DECL_FORM_EVENT = 1044,
};

inline constexpr WORD QXWS_NO_ROUTINE = 0xFFFF;

// The one navigation record: the wParam of QXWSN_OPENOBJECT, QXWSN_OPENOBJECT, QXWSN_OPENOBJECT
// and QXWSN_OBJECTDELETED, the data of a dragged routine, control or non-visual object, and the
// script views' locator. Writers start from a zeroed record. The script views name its fields
// otherwise: the painter kind code is their mode value, the declaration kind their object kind,
// the event-list flag their resolve flag (a dragged control's item sets it too), the library
// path the global function's name (the function painter's library text), the not-opened flag
// their quiet flag, and the routine kind their section kind.
struct EntryLocation {
    TypeId ClassId = 0;          // low word the group, high word the class (0xC000: no class)
    WORD RoutineNumber = 0;      // QXWS_NO_ROUTINE: no routine
    DWORD RoutineKind = 0;       // QXWS_EntryRoutineKind
    const char* Text = nullptr;  // the routine's name, or a function list's formatted prototype
    DWORD Unused1 = 0;
    const char* ViewCode = nullptr;  // the view that is to act: "WSS", "WSP", "WSX", "WSEL", "WSFL"
    DWORD PainterKindCode = 0;       // of the object the routine belongs to
    DWORD DeclarationKind = 0;       // QXWS_DeclarationKind
    DWORD EventListFlag = 0;         // 1 when the event list opens or drags an event
    DWORD Unused2 = 0;
    const char* LibraryPath = nullptr;  // global functions and structures
    DWORD Unused3 = 0;
    DWORD NotOpenedFlag = 0;  // 0 when a list opens a routine
};

// The script views name the same record a script locator.
using ScriptLocator = EntryLocation;

// The wParam of QXWSN_NEWSCRIPT.
struct NewDeclarationRequest {
    DWORD RoutineKind;      // 1 event, 2 function
    DWORD DeclarationKind;  // QXWS_DeclarationKind
    DWORD PainterKindCode;  // of the owning object
    DWORD EmptyFlag;        // 1 an empty declaration, 0 one copied from the routine shown
};
static_assert(sizeof(NewDeclarationRequest) == 16);

// The wParam of QXWSN_NEWENTRY.
struct NewEntryRequest {
    const char* ViewCode;
    DWORD RoutineKind;  // QXWS_EntryRoutineKind
};

// The wParam of QXWSN_QUERYEDITSTATE, filled by the view that answers.
struct EditStateQuery {
    DWORD HasSelection;  // nonzero when something is selected
    DWORD State2;
    DWORD State3;
};
static_assert(sizeof(EditStateQuery) == 12);

// The wParam of QXWSN_PAINTERINFO.
struct PainterInfoRecord {
    DWORD PainterKindCode;
    TypeId ClassId;
};
static_assert(sizeof(PainterInfoRecord) == 8);

// The wParam of QXWSN_DUPLICATEOBJECT.
struct DuplicateRequest {
    const char* ViewCode;
};

// The wParam of QXWSN_REFRESHLIST; its lParam points to a 32-bit result.
struct RefreshListRequest {
    const char* ViewCode;
    TypeId ClassId;
    DWORD KeepFlag;
};

// The wParam of QXWSN_ROUTINELISTCHANGED.
struct RoutineListChange {
    const char* ViewCode;
    TypeId ClassId;
};


// One writer per sender; each fills only its own fields of a zeroed record.
EntryLocation QXWS_EventListOpenLocation(TypeId classId, WORD routine, DWORD painterKindCode, DWORD declarationKind);
EntryLocation QXWS_EventListDeletionLocation(TypeId classId, WORD routine, const char* name, const char* viewCode);
EntryLocation QXWS_FunctionListLocation(TypeId classId, WORD routine, const char* prototype, const char* viewCode,
                                        DWORD painterKindCode);
EntryLocation QXWS_FunctionListDragLocation(TypeId classId, WORD routine, const char* name, const char* viewCode,
                                            DWORD painterKindCode);
EntryLocation QXWS_ObjectListDragLocation(TypeId classId);
EntryLocation QXWS_PrototypeViewLocation(TypeId classId, WORD routine, DWORD routineKind, const char* name,
                                         DWORD painterKindCode, DWORD declarationKind);
EntryLocation QXWS_FunctionPainterLocation(TypeId classId, WORD routine, const char* name, const char* libraryPath);
EntryLocation QXWS_StructurePainterLocation(TypeId classId, const char* libraryPath);
SaveNotice QXWS_StructureSaveNotice(TypeId classId, const char* name);
// The menu painter's Script command: the event scripts of a menu item's class.
ScriptLocator QXWS_MenuScriptLocator(TypeId classId);

// Sends a navigation request and answers what the views set in its 32-bit answer. While the
// answer is still 0 the view of viewCode is shown through the layout manager (when there is one)
// and the request is broadcast once more.
DWORD QXWS_SendNavigationRequest(IQXWS_NotifyBus* bus, IQXWS_LayoutManager* layoutManager, UINT message,
                                 WPARAM record, const char* viewCode);
