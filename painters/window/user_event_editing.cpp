/*
 * Runs the user event dialog on the class behind a painter window and carries the edited rows over
 * into the class table. The dialog changes its own row list, and the class is touched only after
 * OK, when rows and event table are compared by routine number. Own events without a row are
 * deleted first, each deletion being announced at once; then rows without a number are declared,
 * and rows with a new name or event id are rewritten. If the class changed, the wider refresh
 * notices follow at the end. The rows are freed last, stored or not.
 */
#include "painters/window/user_event_editing.h"

#include <cstring>
#include <string>
#include <vector>

#include "framework/controls/controls_painter.h"
#include "framework/module/com_helpers.h"
#include "framework/module/module_startup.h"
#include "framework/module/multibyte_strings.h"
#include "framework/painter/bus_messages.h"
#include "framework/painter/navigation_records.h"
#include "painters/window/user_event_rows.h"
#include "platform/qxvm/event_id_arguments.h"
#include "resources/resource_ids.h"
#include "surface/objects/object_root.h"

namespace {

// The argument columns the run-time's declarations take, with the texts they point into.
struct DeclaredArguments {
    // typeTexts holds copies, but names keeps the pointers it was given, so the source of the
    // names must stay alive until the declaring call has returned.
    std::vector<std::string> typeTexts;
    std::vector<const char*> names, types;
    std::vector<DWORD> passKinds, suffixFlags;

    void Add(const char* name, const char* type, DWORD passKind, DWORD suffixFlag) {
        names.push_back(name);
        typeTexts.emplace_back(type != nullptr ? type : "");
        passKinds.push_back(passKind);
        suffixFlags.push_back(suffixFlag);
    }
    // Called once every argument is added: the type texts no longer move.
    DWORD Count() {
        // A short std::string keeps its characters inside itself, so a pointer taken in Add would
        // dangle as soon as typeTexts grew.
        types.clear();
        for (const std::string& type : typeTexts) types.push_back(type.c_str());
        return static_cast<DWORD>(names.size());
    }
};

// The arguments a user event mapped to the event id receives; none for no id or one without.
DeclaredArguments ArgumentsOfEventId(ClassTableRecord* table, const char* eventId) {
    DeclaredArguments declared;
    const QXVM_RoutineArgList* list = QXVM_GetRoutineArgList(table, eventId);
    // Index -1 asks for the number of arguments; an argument that cannot be read is left out
    // below, so fewer than this may be declared.
    const LONG count = QXVM_GetRoutineArgument(list, -1, nullptr, nullptr, nullptr);
    for (LONG index = 0; index < count; ++index) {
        const char* name = nullptr;
        TypeId type = QXVM_NONE_ID;
        DWORD passKind = QXVM_PASS_BY_VALUE;
        if (QXVM_GetRoutineArgument(list, index, &name, &type, &passKind))
            declared.Add(name, QXVM_GetTypeName(table, type), passKind, 0);
    }
    return declared;
}

const char* EventIdOrNone(const UserEventRow& row) {
    return row.EventId != nullptr && row.EventId[0] != '\0' ? row.EventId : nullptr;
}

// Null and empty text count as equal and case does not matter, so an event id retyped in another
// case is no change.
bool SameText(const char* first, const char* second) {
    return QX_StrICmp(first != nullptr ? first : "", second != nullptr ? second : "") == 0;
}

// The event's prototype written again with the row's name and event id; its arguments, return
// type, external flag and exceptions stay. A script of its own is renamed with it.
bool RewriteEvent(ClassTableRecord* table, TypeId classId, const UserEventRow& row) {
    DWORD count = 0, access = 0, hidden = 0, excluded = 0, inherited = 0, external = 0;
    const char* name = nullptr;
    const char* returnType = nullptr;
    WORD eventCode = 0;
    ArgumentRecord* arguments = QXVM_GetRoutineInfo(table, classId, row.RoutineNumber, &count, &name, &returnType, &access,
                                                    &hidden, &excluded, &eventCode, &inherited, &external);
    DeclaredArguments declared;
    for (DWORD at = 0; at < count; ++at)
        declared.Add(arguments[at].Name, arguments[at].TypeName, arguments[at].PassKind, arguments[at].SuffixFlag);
    const std::string returns = returnType != nullptr ? returnType : "";
    WORD* classWords = nullptr;
    DWORD throwsCount = 0;
    WORD group = 0;
    std::vector<const char*> throwsNames;
    // The exceptions come as class words that share one group; each word and the group make a type
    // id, and a class without a name is dropped from the list.
    if (QXVM_ClassOp2589(table, classId, row.RoutineNumber, &classWords, &throwsCount, &group))
        for (DWORD at = 0; at < throwsCount; ++at)
            if (const char* thrown = QXVM_GetClassName(table, QXVM_MakeTypeId(group, classWords[at]))) throwsNames.push_back(thrown);
    // Count also fills types, and C++ leaves the order of evaluating call arguments open, so it
    // has to run before the call takes types.data().
    const DWORD argumentCount = declared.Count();
    const BOOL written = QXVM_ClassOp2610(table, classId, row.RoutineNumber, row.Name, EventIdOrNone(row), returns.c_str(),
                                          argumentCount, declared.passKinds.data(), declared.types.data(),
                                          declared.names.data(), declared.suffixFlags.data(), external,
                                          static_cast<DWORD>(throwsNames.size()), throwsNames.data());
    // Freed only after the write, which still used the name pointers read from these argument
    // records.
    if (classWords != nullptr) QXVM_ContextFree(table, classWords);
    if (arguments != nullptr) QXVM_ContextFree(table, arguments);
    if (!written) return false;
    if (const char* script = QXVM_GetEventScript(table, classId, row.RoutineNumber)) {
        // The header up to the first ';' is replaced and the rest kept: "event ue_a;return 1"
        // becomes "event ue_b;return 1". A script without a ';' stays as it is.
        if (const char* rest = std::strchr(script, ';')) {
            const std::string renamed = std::string("event ") + row.Name + rest;
            QXVM_SetEventScript(table, classId, row.RoutineNumber, renamed.c_str(), static_cast<DWORD>(renamed.size() + 1));
        }
    }
    return true;
}

// The new event gets an empty return type; a result of kUserEventNoRoutine means that it was not
// declared.
bool DeclareEvent(ClassTableRecord* table, TypeId classId, const UserEventRow& row) {
    DeclaredArguments declared = ArgumentsOfEventId(table, EventIdOrNone(row));
    const DWORD count = declared.Count();
    return QXVM_ClassOp2146(table, classId, row.Name, EventIdOrNone(row), "", count, declared.passKinds.data(), declared.types.data(),
                            declared.names.data(), declared.suffixFlags.data(), 0) != kUserEventNoRoutine;
}

// The controls painter bound to the window, or null.
CQXWS_ControlPainter* ControlsPainterOf(HWND painterWindow) {
    auto* part = dynamic_cast<CQXWS_Painter::WindowPart*>(CQX_Wnd::FromWindow(painterWindow));
    if (part == nullptr || part->painter == nullptr) return nullptr;
    auto service = QueryServiceAs<IUnknown>(part->painter->serviceContainer.Get(), IID_IQXWS_ControlPainter);
    return service ? CQXWS_ControlPainter::FromService(service.Get()) : nullptr;
}

void FreeRows(QXVM_HEAP heap, QXVM_LIST rows) {
    if (rows == nullptr) return;
    for (void* row = QXVM_ListFirst(rows); row != nullptr; row = QXVM_ListNext(rows))
        PU_EventFreeRow(heap, static_cast<UserEventRow*>(row));
    QXVM_ListDestroy(rows);
}

}  // namespace

BOOL PU_EventStoreRows(CQXWS_ControlPainter* painter, TypeId classId, QXVM_LIST rows) {
    ClassTableRecord* table = painter->Context->ClassTable;
    std::vector<const UserEventRow*> kept;
    // The last row is the empty one for typing a new event, and inherited rows belong to an
    // ancestor, so neither is stored.
    const void* last = QXVM_ListLast(rows);
    for (void* item = QXVM_ListFirst(rows); item != nullptr && item != last; item = QXVM_ListNext(rows))
        if (static_cast<const UserEventRow*>(item)->Inherited == 0) kept.push_back(static_cast<const UserEventRow*>(item));
    bool changed = false;
    // The class's own events that lost their row go first, so that a row may take a name freed so.
    DWORD count = 0;
    EventTableEntry* entries = QXVM_ClassOp2161(table, classId, &count);
    std::vector<std::pair<WORD, std::string>> deleted;
    // Starts at the same entry as PU_EventLoadRows; an own entry that the dialog never showed as a
    // row would be taken for deleted here.
    for (DWORD at = 2; at < count; ++at) {
        if (!QXVM_SameTypeId(entries[at].DeclaringClass, classId)) continue;
        bool listed = false;
        // Rows are matched by number, not by name, so a renamed event still has its row and is not
        // deleted.
        for (const UserEventRow* row : kept) listed = listed || row->RoutineNumber == entries[at].RoutineNumber;
        if (!listed) deleted.emplace_back(entries[at].RoutineNumber, entries[at].Name);
    }
    if (entries != nullptr) QXVM_ContextFree(table, entries);
    IQXWS_NotifyBus* bus = painter->bus.Get();
    for (const auto& [routine, name] : deleted) {
        if (!QXVM_ClassOp2158(table, classId, name.c_str())) continue;
        changed = true;
        for (const char* viewCode : {"WSP", "WSS"}) {
            EntryLocation location = QXWS_EventListDeletionLocation(classId, routine, name.c_str(), viewCode);
            DWORD flag = 0;
            if (bus != nullptr) bus->Broadcast(nullptr, QXWSN_OBJECTDELETED, reinterpret_cast<WPARAM>(&location), reinterpret_cast<LPARAM>(&flag));
        }
    }
    for (const UserEventRow* row : kept) {
        if (row->RoutineNumber == kUserEventNoRoutine) {
            // The call stands left of ||, because with changed already true the other order would
            // skip it.
            changed = DeclareEvent(table, classId, *row) || changed;
            continue;
        }
        // LoadedName is the name as it was loaded, and this comparison heeds case: ue_save typed
        // as ue_Save is rewritten, while an event id changed only in case is not.
        if (std::string(row->Name) != row->LoadedName || !SameText(row->EventId, QXWS_StoredEventId(table, classId, row->RoutineNumber).c_str()))
            changed = RewriteEvent(table, classId, *row) || changed;
    }
    if (!changed || bus == nullptr) return changed ? TRUE : FALSE;
    DWORD flag = 0;
    bus->Broadcast(nullptr, QXWSN_MODIFIED, 0, reinterpret_cast<LPARAM>(&flag));
    // The script view's lists show the class's events again.
    bus->Broadcast(nullptr, QXWSN_CONTROLSCHANGED, 0, 0);
    for (const char* viewCode : {"WSEL", "WSFL"}) {
        RefreshListRequest request{viewCode, classId, 0};
        DWORD answer = 0;
        bus->Broadcast(nullptr, QXWSN_REFRESHLIST, reinterpret_cast<WPARAM>(&request), reinterpret_cast<LPARAM>(&answer));
    }
    return TRUE;
}

INT_PTR PU_EventEditPaintedClass(HWND painterWindow) {
    CQXWS_ControlPainter* painter = ControlsPainterOf(painterWindow);
    if (painter == nullptr || painter->PaintedObject == nullptr || QXVM_IsNoneClass(painter->PaintedObject->ClassId)) return -1;
    const TypeId classId = painter->PaintedObject->ClassId;
    // Zeroed, so that Rows is null if the dialog never gets as far as loading them; FreeRows
    // accepts that.
    UserEventDialogData data{};
    data.Context = painter->Context;
    data.SystemContext = painter->Context;
    data.ClassId = classId;
    const INT_PTR answer = DialogBoxParamA(g_qxwsProcess.workspaceInstance, MAKEINTRESOURCEA(QXWS_DIALOG_USER_EVENTS),
                                           GetParent(painterWindow), PU_EventDialogProc, reinterpret_cast<LPARAM>(&data));
    if (answer == 1) PU_EventStoreRows(painter, classId, data.Rows);
    FreeRows(data.Heap, data.Rows);
    // DialogBoxParamA returns -1 when it cannot run the dialog; that is reported as 0, which keeps
    // -1 for a window without a painted class.
    return answer == 1 ? 1 : 0;
}
