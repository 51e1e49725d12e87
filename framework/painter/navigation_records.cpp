/*
 * Builds the records that name a routine, class or structure for a view to act on, and sends such
 * requests over the notification bus. Most builders start from one shared helper and then set only
 * the fields their sender knows; the rest keep their zero defaults. Texts and paths are stored as
 * bare pointers, so the caller's strings must outlive every use of the record.
 */
#include "framework/painter/navigation_records.h"

#include "framework/module/qx_string.h"

namespace {

constexpr const char* kScriptView = "WSS";
constexpr const char* kStructureView = "WSX";
constexpr LONG kShowViewMode = 3;

// A routine of a class, to be shown in the view of that code.
EntryLocation RoutineLocation(TypeId classId, WORD routine, DWORD routineKind, const char* viewCode) {
    EntryLocation location;
    location.ClassId = classId;
    location.RoutineNumber = routine;
    location.RoutineKind = routineKind;
    location.ViewCode = viewCode;
    return location;
}

}  // namespace

EntryLocation QXWS_EventListOpenLocation(TypeId classId, WORD routine, DWORD painterKindCode, DWORD declarationKind) {
    EntryLocation location = RoutineLocation(classId, routine, QXWS_ENTRY_EVENT, kScriptView);
    location.PainterKindCode = painterKindCode;
    location.DeclarationKind = declarationKind;
    // Text stays null here: the event is identified by class and routine number alone.
    location.EventListFlag = 1;
    location.NotOpenedFlag = 0;
    return location;
}

EntryLocation QXWS_EventListDeletionLocation(TypeId classId, WORD routine, const char* name, const char* viewCode) {
    // The painter kind and declaration kind stay 0, so a receiver has only the class, number and
    // name to go by.
    EntryLocation location = RoutineLocation(classId, routine, QXWS_ENTRY_EVENT, viewCode);
    location.Text = name;
    return location;
}

EntryLocation QXWS_FunctionListLocation(TypeId classId, WORD routine, const char* prototype, const char* viewCode,
                                        DWORD painterKindCode) {
    EntryLocation location = RoutineLocation(classId, routine, QXWS_ENTRY_OBJECT_FUNCTION, viewCode);
    location.Text = prototype;
    location.PainterKindCode = painterKindCode;
    location.DeclarationKind = QXWS_DECL_OBJECT_FUNCTION;
    return location;
}

EntryLocation QXWS_FunctionListDragLocation(TypeId classId, WORD routine, const char* name, const char* viewCode,
                                            DWORD painterKindCode) {
    // Differs from the list's own record only in Text, which holds the plain name instead of the
    // formatted prototype.
    return QXWS_FunctionListLocation(classId, routine, name, viewCode, painterKindCode);
}

EntryLocation QXWS_ObjectListDragLocation(TypeId classId) {
    // Only a class is dragged, so the routine number is 0xFFFF; 0 could be taken for a real
    // routine.
    EntryLocation location = RoutineLocation(classId, QXWS_NO_ROUTINE, QXWS_ENTRY_EVENT, kScriptView);
    location.PainterKindCode = 0;
    location.DeclarationKind = QXWS_DECL_WINDOW_EVENT;
    return location;
}

EntryLocation QXWS_PrototypeViewLocation(TypeId classId, WORD routine, DWORD routineKind, const char* name,
                                         DWORD painterKindCode, DWORD declarationKind) {
    EntryLocation location = RoutineLocation(classId, routine, routineKind, kScriptView);
    location.Text = name;
    location.PainterKindCode = painterKindCode;
    location.DeclarationKind = declarationKind;
    // Set whatever the routine kind, so this flag alone does not show that the record came from
    // the event list.
    location.EventListFlag = 1;
    return location;
}

EntryLocation QXWS_FunctionPainterLocation(TypeId classId, WORD routine, const char* name, const char* libraryPath) {
    EntryLocation location = RoutineLocation(classId, routine, QXWS_ENTRY_GLOBAL_FUNCTION, kScriptView);
    location.Text = name;
    location.DeclarationKind = QXWS_DECL_GLOBAL_FUNCTION;
    location.LibraryPath = libraryPath;
    return location;
}

EntryLocation QXWS_StructurePainterLocation(TypeId classId, const char* libraryPath) {
    // Built without the helper: the routine number stays 0, not QXWS_NO_ROUTINE, and the kind
    // stays 0, which equals QXWS_ENTRY_EVENT. The view code "WSX" is what marks the record as a
    // structure.
    EntryLocation location;
    location.ClassId = classId;
    location.ViewCode = kStructureView;
    location.LibraryPath = libraryPath;
    return location;
}

SaveNotice QXWS_StructureSaveNotice(TypeId classId, const char* name) {
    SaveNotice record;
    record.ClassId = classId;
    record.EntryName = name;
    return record;
}

ScriptLocator QXWS_MenuScriptLocator(TypeId classId) {
    ScriptLocator locator = RoutineLocation(classId, QXWS_NO_ROUTINE, QXWS_ENTRY_EVENT, kScriptView);
    locator.DeclarationKind = QXWS_DECL_MENU_EVENT;
    return locator;
}

DWORD QXWS_SendNavigationRequest(IQXWS_NotifyBus* bus, IQXWS_LayoutManager* layoutManager, UINT message,
                                 WPARAM record, const char* viewCode) {
    DWORD answer = 0;
    // The answer is a local variable, so a receiver must write it before the broadcast returns and
    // must not keep the pointer.
    bus->Broadcast(nullptr, message, record, reinterpret_cast<LPARAM>(&answer));
    // Any nonzero answer ends the request: if a view sets 1 here, no view is shown and nothing is
    // sent again.
    if (answer != 0) return answer;
    if (layoutManager != nullptr && viewCode != nullptr) {
        CQX_String code(viewCode);
        layoutManager->ShowView(code.Object(), kShowViewMode, nullptr);
    }
    // Runs even when no view could be shown, so a receiver that left the answer at 0 can see the
    // same record twice; the record must stay valid through both broadcasts.
    bus->Broadcast(nullptr, message, record, reinterpret_cast<LPARAM>(&answer));
    return answer;
}
