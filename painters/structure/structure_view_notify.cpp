// The structure view's part of the painter's bus: what it is asked to show, its painter's kind,
// the saves it takes part in and the questions it answers.

#include "framework/module/module_startup.h"
#include "framework/module/multibyte_strings.h"
#include "framework/painter/bus_handlers.h"
#include "painters/script/prototype_view.h"
#include "painters/structure/structure_snapshot.h"
#include "painters/structure/structure_view.h"
#include "framework/painter/navigation_records.h"
#include "platform/qxsys/qxsys.h"
#include "resources/string_ids.h"

namespace {

constexpr char kFamily[] = "WSX";

bool IsStructureView(const char* code) { return code != nullptr && QX_StrICmp(code, kFamily) == 0; }

// Two class ids name one structure when their class words agree and, for a class that is
// there, their group words too.
bool SameStructure(TypeId a, TypeId b) {
    if (QXVM_ClassWord(a) != QXVM_ClassWord(b)) return false;
    return QXVM_IsNoneClass(a) || QXVM_GroupWord(a) == QXVM_GroupWord(b);
}

}  // namespace

HRESULT CQXWS_StructureView::OnNotify(UINT message, WPARAM wParam, LPARAM lParam) {
    using qxws::bus::On;
    using View = CQXWS_StructureView;
    static constexpr qxws::bus::Handler<View> kHandlers[] = {
        On<QXWSN_OPENOBJECT, &View::OpenFromBus>(),
        On<QXWSN_NEWENTRY, &View::NewFromBus>(),
        On<QXWSN_QUERYEDITSTATE, &View::TellEditState>(),
        On<QXWSN_PAINTERINFO, &View::TakePainterKind>(),
        On<QXWSN_ISOBJECTOPEN, &View::AnswerIsOpen>(),
        On<QXWSN_OBJECTDELETED, &View::OnEntryDeleted>(),
        On<QXWSN_DUPLICATEOBJECT, &View::DuplicateFromBus>(),
        On<QXWSN_DECLARATIONAPPLIED, &View::OnDeclarationApplied>(),
        On<QXWSN_LOADSTRUCTURE, &View::OnLoadStructure>(),
        On<QXWSN_FINDVIEW, &View::AnswerFindView>(),
        On<QXWSN_BEFORESAVE, &View::OnBeforeSave>(),
        On<QXWSN_AFTERSAVE, &View::OnAfterSave>(),
        On<QXWSN_BEFORELAYOUTCHANGE, &View::OnBeforeLayoutChange>(),
        On<QXWSN_COMMITEDITS, &View::CommitEdits>(),
    };
    if (qxws::bus::Dispatch(kHandlers, *this, message, wParam, lParam)) return 0;
    return CQXWS_View::OnNotify(message, wParam, lParam);
}

void CQXWS_StructureView::NewFromBus(const NewEntryRequest& request, DWORD& taken) {
    if (!IsStructureView(request.ViewCode) || !ownsViewGroup) return;
    taken = 1;
    NewUntitled();
}

void CQXWS_StructureView::TellEditState(EditStateQuery& state) { state = {HasEditSelection() ? 1u : 0u, lastAction, 0}; }

void CQXWS_StructureView::AnswerIsOpen(const EntryLocation& location, DWORD& open) {
    if (ActivateIfOpen(location)) open = 1;
}

void CQXWS_StructureView::OnEntryDeleted(const EntryLocation& location) {
    if (IsStructureView(location.ViewCode) && location.RoutineKind == QXWS_STRUCTURE_ENTRY_TYPE &&
        SameStructure(location.ClassId, structClassId))
        NewUntitled();
}

void CQXWS_StructureView::DuplicateFromBus(const DuplicateRequest& request, DWORD& taken) {
    if (!IsStructureView(request.ViewCode) || !ownsViewGroup) return;
    taken = 1;
    DetachAsNew();
}

// Only a structure's declaration names the class a structure view shows; the painters send this
// for function and event declarations, which leave it alone.
void CQXWS_StructureView::OnDeclarationApplied(const DeclarationChange& change) {
    if (change.RoutineMode != QXWS_ROUTINE_EVENT && change.RoutineMode != QXWS_ROUTINE_FUNCTION) structClassId = change.RoutineClass;
}

void CQXWS_StructureView::OnLoadStructure(const StructureRecord& record) {
    if (ownsViewGroup) LoadRecord(record);
}

void CQXWS_StructureView::AnswerFindView(const char* code, DWORD& found) {
    if (IsStructureView(code)) found = 1;
}

void CQXWS_StructureView::OnBeforeLayoutChange(BOOL& refused) {
    if (!SaveShownBeforeLeaving()) refused = TRUE;
}

bool CQXWS_StructureView::HasEditSelection() const {
    if (gridWindow == nullptr) return false;
    if (SendMessageA(gridWindow, QXRSE_GRID_NEXT_SELECTED, 0, 0) != 0) return true;
    HWND edit = reinterpret_cast<HWND>(SendMessageA(gridWindow, QXRSE_GRID_EDIT_WINDOW, 0, 0));
    if (edit == nullptr) return false;
    DWORD start = 0, end = 0;
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return start != end;
}

void CQXWS_StructureView::OpenFromBus(const EntryLocation& location, DWORD& taken) {
    if (!IsStructureView(location.ViewCode)) return;
    DWORD shown = 0;
    if (bus != nullptr)
        bus->Broadcast(nullptr, QXWSN_ISOBJECTOPEN, reinterpret_cast<WPARAM>(&location), reinterpret_cast<LPARAM>(&shown));
    if (shown) {
        taken = 1;
        return;
    }
    if (!ownsViewGroup) return;
    // A shown structure whose changes cannot be kept stays shown with them.
    if (!SaveShownBeforeLeaving()) {
        taken = 1;
        return;
    }
    taken = DWORD(OpenStructure(location.ClassId, location.LibraryPath));
}

// The shown structure's changes are declared (in an object) or stored (a global structure)
// before the view shows another; false when that failed and the changes are still only shown.
bool CQXWS_StructureView::SaveShownBeforeLeaving() {
    if (!(modified || rowsDragged) || QXVM_IsNoneClass(structClassId)) return true;
    if (FAILED(AcceptAndValidate(TRUE))) return false;
    return (kind == QXWS_STRUCTURE_OBJECT ? DeclareObjectStructure(1) : SaveGlobalStructure(1, isNew)) != 0;
}

void CQXWS_StructureView::TakePainterKind(const PainterInfoRecord& info) {
    if (kind == QXWS_STRUCTURE_OBJECT && QXVM_ClassWord(structClassId) == QXVM_CLASS_NONE) {
        structClassId = info.ClassId;
        return;
    }
    if (!ownsViewGroup) return;
    kind = info.PainterKindCode;
    if (kind != QXWS_STRUCTURE_OBJECT) return;
    if (isNew) structClassId = info.ClassId;
    groupId = QXVM_GroupWord(structClassId);
}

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
void CQXWS_StructureView::OnBeforeSave(const SaveNotice& record, HRESULT& verdict) {
    replaceDeclined = 0;
    SendMessageA(gridWindow, QXRSE_GRID_ACCEPT_TEXT, 0, 0);
    ownerClassId = record.ClassId;
    groupId = QXVM_GroupWord(ownerClassId);
    auto refuse = [&verdict]() { verdict = E_FAIL; };
    if (kind == QXWS_STRUCTURE_GLOBAL) {
        structClassId = ownerClassId;
        structName = record.EntryName != nullptr ? record.EntryName : "";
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
    if (QXSYS_MessageBoxFmt(context, window, title, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, g_qxwsProcess.workspaceInstance,
                            QXWS_IDS_DISCARD_AND_CLOSE) == IDNO)
        refuse();
}

void CQXWS_StructureView::OnAfterSave(const SaveNotice& record) {
    if (ownsViewGroup) {
        isNew = rowsDragged = modified = replaceDeclined = 0;
        declared = 1;
    }
    if (structName.empty() && kind == QXWS_STRUCTURE_OBJECT) isNew = 1;
    ownerClassId = record.ClassId;
    groupId = QXVM_GroupWord(ownerClassId);
    RelinkAfterSave();
}

void CQXWS_StructureView::RelinkAfterSave() {
    if (kind != QXWS_STRUCTURE_OBJECT) return;
    ClassTableRecord* table = context->ClassTable;
    DWORD count = 0;
    GroupClassEntry* structures = QXVM_GetGroupClassesOfType(table, QXVM_GroupWord(ownerClassId), QXVM_CLASS_STRUCTURE, &count);
    for (DWORD i = 0; i < count; ++i)
        if (structures[i].Name != nullptr && QX_StrICmp(structures[i].Name, structName.c_str()) == 0)
            structClassId = structures[i].ClassId;
    if (structures != nullptr) QXVM_ContextFree(table, structures);
    RefreshStructureList();
}

void CQXWS_StructureView::DetachAsNew() {
    isNew = 1;
    structClassId = QXVM_MakeTypeId(QXVM_GroupWord(structClassId), QXVM_CLASS_NONE);
    structName.clear();
    SetNameField("");
    char untitled[32] = {};
    LoadStringA(g_qxwsProcess.workspaceInstance, QXWS_IDS_UNTITLED_STRUCTURE, untitled, sizeof untitled);
    SetCaption(untitled);
    ShowMessage(QXWS_IDS_STRUCTURE_NEEDS_NAME);
    modified = 1;
    BroadcastModified();
}

// The painters send the message without a result location (the verdict is then a spare); the
// environment passes one.
void CQXWS_StructureView::CommitEdits(HRESULT& verdict) {
    if (QXVM_ClassWord(structClassId) == QXVM_CLASS_NONE) return;
    if (kind == QXWS_STRUCTURE_GLOBAL && SaveGlobalStructure(1, 0) == 0) return;
    ApplyNameField();
    if (!(modified || rowsDragged)) return;
    ValidateMembers();
    if (FAILED(AcceptAndValidate(TRUE))) return;
    if (kind == QXWS_STRUCTURE_OBJECT) {
        if (DeclareObjectStructure(1) == 0) return;
    } else {
        char title[121] = {};
        GetWindowTextA(parentWindow, title, sizeof title);
        verdict = DeclareAndCompile(title, structName.c_str(), structClassId, groupId, isNew, 0);
    }
    isNew = rowsDragged = modified = 0;
    declared = 1;
}
