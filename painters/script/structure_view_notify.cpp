// The structure view's part of the painter's bus: what it is asked to show, its painter's kind,
// the saves it takes part in and the questions it answers.

#include "framework/module/module_startup.h"
#include "framework/module/multibyte_strings.h"
#include "framework/painter/bus_messages.h"
#include "painters/script/prototype_view.h"
#include "painters/script/structure_snapshot.h"
#include "painters/script/structure_view.h"
#include "framework/painter/navigation_records.h"
#include "platform/qxsys/qxsys.h"
#include "resources/string_ids.h"

namespace {

constexpr char kFamily[] = "WSX";

// A null code matches nothing, and letter case does not count.
bool IsStructureView(const char* code) { return code != nullptr && QX_StrICmp(code, kFamily) == 0; }

// Two class ids name one structure when their class words agree and, for a class that is
// there, their group words too.
bool SameStructure(TypeId a, TypeId b) {
    // Two ids without a class count as the same even when their groups differ, because the group
    // is compared only for a class that is there.
    if (QXVM_ClassWord(a) != QXVM_ClassWord(b)) return false;
    return QXVM_IsNoneClass(a) || QXVM_GroupWord(a) == QXVM_GroupWord(b);
}

// A zero lParam means the sender wants no answer. T must match the sender's variable, since the
// value is written straight through the pointer.
template <class T>
void Answer(LPARAM lParam, T value) {
    if (lParam != 0) *reinterpret_cast<T*>(lParam) = value;
}

}  // namespace

// What wParam points to depends on the message, so each case casts it for itself. Handled messages
// return 0 and give their answer through lParam; the rest go to the base class.
HRESULT CQXWS_StructureView::OnNotify(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case QXWSN_OPENOBJECT:
        OpenFromBus(reinterpret_cast<const EntryLocation*>(wParam), lParam);
        return 0;
    case QXWSN_NEWOBJECT: {
        const auto* request = reinterpret_cast<const NewEntryRequest*>(wParam);
        // A view that does not own its view group stays silent and leaves the answer as it was.
        if (request == nullptr || !IsStructureView(request->ViewCode) || !ownsViewGroup) return 0;
        Answer<DWORD>(lParam, 1);
        NewUntitled();
        return 0;
    }
    case QXWSN_QUERYEDITSTATE:
        if (auto* state = reinterpret_cast<EditStateQuery*>(wParam)) *state = {HasEditSelection() ? 1u : 0u, lastAction, 0};
        return 0;
    case QXWSN_SETPAINTERKIND:
        if (wParam != 0) TakePainterKind(*reinterpret_cast<const PainterInfoRecord*>(wParam));
        return 0;
    case QXWSN_ISOBJECTOPEN:
        // Writes on a match only, so a view that shows something else does not wipe out the 1 of
        // the view that has it.
        if (wParam != 0 && ActivateIfOpen(*reinterpret_cast<const EntryLocation*>(wParam))) Answer<DWORD>(lParam, 1);
        return 0;
    case QXWSN_OBJECTDELETED:
        if (const auto* location = reinterpret_cast<const EntryLocation*>(wParam);
            location != nullptr && IsStructureView(location->ViewCode) && location->RoutineKind == QXWS_STRUCTURE_ENTRY_TYPE &&
            SameStructure(location->ClassId, structClassId))
            NewUntitled();
        return 0;
    case QXWSN_DUPLICATEOBJECT: {
        // Here wParam points to a pointer to the family code, while QXWSN_FINDVIEW passes the code
        // itself.
        const auto* code = reinterpret_cast<const char* const*>(wParam);
        if (code == nullptr || !IsStructureView(*code) || !ownsViewGroup) return 0;
        Answer<DWORD>(lParam, 1);
        DetachAsNew();
        return 0;
    }
    case QXWSN_DECLARATIONCOMPILED:
        // Only a structure's declaration names the class a structure view shows; the painters
        // send this for function and event declarations, which leave it alone.
        if (const auto* change = reinterpret_cast<const DeclarationChange*>(wParam);
            change != nullptr && change->RoutineMode != QXWS_ROUTINE_EVENT && change->RoutineMode != QXWS_ROUTINE_FUNCTION)
            structClassId = change->RoutineClass;
        return 0;
    case QXWSN_LOADSTRUCTURE:
        if (wParam != 0 && ownsViewGroup) LoadRecord(*reinterpret_cast<const StructureRecord*>(wParam));
        return 0;
    case QXWSN_FINDVIEW:
        if (IsStructureView(reinterpret_cast<const char*>(wParam))) Answer<DWORD>(lParam, 1);
        return 0;
    case QXWSN_BEFORESAVE:
        if (wParam != 0) BeforeSave(*reinterpret_cast<const SaveRecord*>(wParam), reinterpret_cast<HRESULT*>(lParam));
        return 0;
    case QXWSN_AFTERSAVE:
        if (wParam != 0) AfterSave(*reinterpret_cast<const SaveRecord*>(wParam));
        return 0;
    case QXWSN_BEFORELAYOUTCHANGE:
        // Here 1 is an objection: the shown changes could not be kept. In the cases above it means
        // the request was taken.
        if (!SaveShownBeforeLeaving()) Answer<DWORD>(lParam, 1);
        return 0;
    case QXWSN_COMMITEDITS:
        CommitEdits(reinterpret_cast<HRESULT*>(lParam));
        return 0;
    default:
        return CQXWS_View::OnNotify(message, wParam, lParam);
    }
}

// Selected rows count first, then selected text in the grid's edit window. A bare caret, with
// start equal to end, is no selection.
bool CQXWS_StructureView::HasEditSelection() const {
    if (gridWindow == nullptr) return false;
    if (SendMessageA(gridWindow, QXRSE_GRID_NEXT_SELECTED, 0, 0) != 0) return true;
    HWND edit = reinterpret_cast<HWND>(SendMessageA(gridWindow, QXRSE_GRID_EDIT_WINDOW, 0, 0));
    if (edit == nullptr) return false;
    DWORD start = 0, end = 0;
    // Passing both pointers gives full 32-bit positions; the message's return value packs them
    // into 16 bits each.
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return start != end;
}

// Opens a structure in steps: ask on the bus whether a view already shows it, keep the changes of
// the one shown here, then load the new one.
void CQXWS_StructureView::OpenFromBus(const EntryLocation* location, LPARAM lParam) {
    if (location == nullptr || !IsStructureView(location->ViewCode)) return;
    DWORD shown = 0;
    // The view that shows the structure brings itself to the front through ActivateIfOpen and sets
    // shown to 1, so no second copy is opened. This comes before the ownership test, so a view
    // that does not own its group also reports it.
    if (bus != nullptr)
        bus->Broadcast(nullptr, QXWSN_ISOBJECTOPEN, reinterpret_cast<WPARAM>(location), reinterpret_cast<LPARAM>(&shown));
    if (shown) {
        Answer<DWORD>(lParam, 1);
        return;
    }
    if (!ownsViewGroup) return;
    // A shown structure whose changes cannot be kept stays shown with them.
    if (!SaveShownBeforeLeaving()) {
        // The request is answered as taken although nothing new was opened.
        Answer<DWORD>(lParam, 1);
        return;
    }
    Answer<DWORD>(lParam, DWORD(OpenStructure(location->ClassId, location->LibraryPath)));
}

// The shown structure's changes are declared (in an object) or stored (a global structure)
// before the view shows another; false when that failed and the changes are still only shown.
bool CQXWS_StructureView::SaveShownBeforeLeaving() {
    // Without changes, or while the structure has no class yet, there is nothing to store and the
    // view may leave.
    if (!(modified || rowsDragged) || QXVM_IsNoneClass(structClassId)) return true;
    if (FAILED(AcceptAndValidate(TRUE))) return false;
    // Both calls answer nonzero on success.
    return (kind == QXWS_STRUCTURE_OBJECT ? DeclareObjectStructure(1) : SaveGlobalStructure(1, isNew)) != 0;
}

// Handles two situations: an object's structure view still without a class just takes the
// painter's class id, and otherwise the view that owns its group takes the painter's kind.
void CQXWS_StructureView::TakePainterKind(const PainterInfoRecord& info) {
    if (kind == QXWS_STRUCTURE_OBJECT && QXVM_ClassWord(structClassId) == QXVM_CLASS_NONE) {
        structClassId = info.ClassId;
        return;
    }
    if (!ownsViewGroup) return;
    kind = info.PainterKindCode;
    if (kind != QXWS_STRUCTURE_OBJECT) return;
    // Only a new structure takes the painter's class; an existing one keeps its own, and the group
    // below follows whichever id is in place.
    if (isNew) structClassId = info.ClassId;
    groupId = QXVM_GroupWord(structClassId);
}

// Its nonzero result becomes the 1 that OpenFromBus waits for.
LONG CQXWS_StructureView::ActivateIfOpen(const EntryLocation& location) {
    if (!IsStructureView(location.ViewCode) || !SameStructure(location.ClassId, structClassId)) return 0;
    CQXWS_View::Activate();
    ::SetFocus(gridWindow);
    QXSYS_StatusMessage(context, g_qxwsProcess.workspaceInstance, QXWS_IDS_STRUCTURE_ALREADY_OPEN, kStatusError);
    return 1;
}

// In the structure painter the save record names the entry being stored: the members are
// compiled into its class, whether or not they changed (a Save As names a fresh class), and
// the painter stores the entry right after. In an object the structure is declared first.
void CQXWS_StructureView::BeforeSave(const SaveRecord& record, HRESULT* result) {
    replaceDeclined = 0;
    // Puts the cell still being typed in into the grid, so that the checks below see it.
    SendMessageA(gridWindow, QXRSE_GRID_ACCEPT_TEXT, 0, 0);
    ownerClassId = record.ClassId;
    groupId = QXVM_GroupWord(ownerClassId);
    // Only a refusal is written. When all goes well the result keeps the value it came with,
    // including a failure set by someone else.
    auto refuse = [result]() {
        if (result != nullptr) *result = E_FAIL;
    };
    if (kind == QXWS_STRUCTURE_GLOBAL) {
        // The id and name are taken from the record before compiling, so that the members go into
        // the class being saved and not the one shown before.
        structClassId = ownerClassId;
        structName = record.Name != nullptr ? record.Name : "";
        if (!ValidateMembers() || FAILED(AcceptAndValidate(TRUE))) return refuse();
        char title[121] = {};
        GetWindowTextA(parentWindow, title, sizeof title);
        if (FAILED(DeclareAndCompile(title, structName.c_str(), structClassId, groupId, isNew, 0))) refuse();
        return;
    }
    if (QXVM_ClassWord(ownerClassId) != QXVM_CLASS_NONE) groupId = QXVM_GroupWord(ownerClassId);
    ApplyNameField();
    if (!(modified || rowsDragged)) return;
    if (!ValidateMembers() || FAILED(AcceptAndValidate(TRUE))) return refuse();
    if (DeclareObjectStructure(1) != 0) return;
    char title[64] = {};
    LoadStringA(g_qxwsProcess.workspaceInstance, QXWS_IDS_STRUCTURE_TITLE, title, sizeof title);
    // Asked when the declaration failed. Yes lets the save go on without these changes; No, the
    // default button, refuses it.
    if (QXSYS_MessageBoxFmt(context, window, title, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, g_qxwsProcess.workspaceInstance,
                            QXWS_IDS_DISCARD_AND_CLOSE) == IDNO)
        refuse();
}

void CQXWS_StructureView::AfterSave(const SaveRecord& record) {
    // Only the view that owns its group clears its change flags; the new owner class is taken
    // either way.
    if (ownsViewGroup) {
        isNew = rowsDragged = modified = replaceDeclined = 0;
        declared = 1;
    }
    // Comes after the reset above, which would otherwise clear it: an object's structure still
    // without a name stays new.
    if (structName.empty() && kind == QXWS_STRUCTURE_OBJECT) isNew = 1;
    ownerClassId = record.ClassId;
    groupId = QXVM_GroupWord(ownerClassId);
    // Must follow the new ownerClassId, whose group is searched.
    RelinkAfterSave();
}

// Finds the structure's class id again by name among the structures in the owner's group, ignoring
// case. With no match the old id stays.
void CQXWS_StructureView::RelinkAfterSave() {
    if (kind != QXWS_STRUCTURE_OBJECT) return;
    ClassTableRecord* table = context->ClassTable;
    DWORD count = 0;
    GroupClassEntry* structures = QXVM_GetGroupClassesOfType(table, QXVM_GroupWord(ownerClassId), QXVM_CLASS_STRUCTURE, &count);
    for (DWORD i = 0; i < count; ++i)
        if (structures[i].Name != nullptr && QX_StrICmp(structures[i].Name, structName.c_str()) == 0)
            structClassId = structures[i].ClassId;
    // The list is ours to free once the id has been copied out of it.
    if (structures != nullptr) QXVM_ContextFree(table, structures);
    RefreshStructureList();
}

// Turns the shown structure into an unnamed new one: class, name and caption go, while the grid is
// not touched here.
void CQXWS_StructureView::DetachAsNew() {
    isNew = 1;
    // Keeps the group and drops only the class, so the copy stays with the same owner.
    structClassId = QXVM_MakeTypeId(QXVM_GroupWord(structClassId), QXVM_CLASS_NONE);
    structName.clear();
    SetNameField("");
    char untitled[32] = {};
    LoadStringA(g_qxwsProcess.workspaceInstance, QXWS_IDS_UNTITLED_STRUCTURE, untitled, sizeof untitled);
    SetCaption(untitled);
    ShowMessage(QXWS_IDS_STRUCTURE_NEEDS_NAME);
    // The copy exists nowhere else yet, so it counts as changed from the start.
    modified = 1;
    BroadcastModified();
}

// The painters send the message without a result location; the environment passes one.
void CQXWS_StructureView::CommitEdits(HRESULT* result) {
    // A structure without a class has nothing to commit into, and the result is left unwritten.
    if (QXVM_ClassWord(structClassId) == QXVM_CLASS_NONE) return;
    // A global structure is stored first; if that fails, the change flags stay set and the edits
    // remain pending.
    if (kind == QXWS_STRUCTURE_GLOBAL && SaveGlobalStructure(1, 0) == 0) return;
    ApplyNameField();
    if (!(modified || rowsDragged)) return;
    ValidateMembers();
    if (FAILED(AcceptAndValidate(TRUE))) return;
    if (kind == QXWS_STRUCTURE_OBJECT) {
        // A failed declaration leaves before the flags are cleared, so the changes still count as
        // unsaved.
        if (DeclareObjectStructure(1) == 0) return;
    } else {
        char title[121] = {};
        GetWindowTextA(parentWindow, title, sizeof title);
        const HRESULT compiled = DeclareAndCompile(title, structName.c_str(), structClassId, groupId, isNew, 0);
        if (result != nullptr) *result = compiled;
    }
    isNew = rowsDragged = modified = 0;
    declared = 1;
}
