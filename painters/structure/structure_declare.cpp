// The structure view's commands, its name field with the rename's undo, and declaring a
// structure inside its owning object.

#include "framework/controls/selection.h"
#include "framework/module/com_helpers.h"
#include "framework/module/module_startup.h"
#include "framework/module/multibyte_strings.h"
#include "framework/module/wait_cursor.h"
#include "framework/painter/bus_messages.h"
#include "framework/painter/command_ids.h"
#include "painters/script/function_painter_service.h"
#include "painters/structure/structure_name_undo.h"
#include "painters/structure/structure_view.h"
#include "platform/qxlib/qxlib.h"
#include "platform/qxsys/qxsys.h"
#include "resources/string_ids.h"

namespace {

constexpr UINT kCloseCommand = QXWS_CMD_CLOSE_STRUCTURE;
constexpr UINT kDefaultButton = 1;
constexpr UINT kSaveCommand = QXWS_CMD_SAVE_STRUCTURE;
constexpr char kStructureListCode[] = "WSSL";

}  // namespace

LRESULT CQXWS_StructureView::OnCommand(UINT commandId, HWND control, UINT notifyCode) {
    // Only the grid's notifications are grid events: the name field's own (its EN_SETFOCUS has
    // the code of the grid's first change) leave the structure as it is.
    if (control != nullptr) return control == gridWindow ? OnGridEvent(commandId, control, notifyCode) : 0;
    // The executors go first; the commands below are those they leave. Here 1 means handled and 0
    // not handled.
    if (ExecViewCommand(commandId) || ExecEditCommand(commandId)) return 1;
    switch (commandId) {
    case kCloseCommand:
        PostMessageA(parentWindow, WM_CLOSE, 0, 0);
        return 1;
    case kDefaultButton:
        // Enter declares the structure; the structure painter then saves as its own Save does.
        if (kind == QXWS_STRUCTURE_GLOBAL) {
            // Sent, not posted, so the painter has dealt with the save before this command
            // returns.
            if (HWND painter = GetAncestor(window, GA_ROOT)) SendMessageA(painter, WM_COMMAND, kSaveCommand, 0);
        } else if (SUCCEEDED(AcceptAndValidate(TRUE)) && DeclareObjectStructure(1)) {
            modified = 0;
        }
        return 1;
    case QXWS_CMD_LIST_CLOSE_PANE: return CloseView();
    case QXWS_CMD_FOCUS_STRUCTURE_GRID: return FocusGrid();
    case QXWS_CMD_COMMIT_STRUCTURE_NAME: return CommitNameField();
    default: return 0;
    }
}

LONG CQXWS_StructureView::CommitNameField() {
    // While the view is being destroyed, the name field must not start a rename or a declaration.
    if (destroying) return 1;
    if (!isNew) {
        ApplyNameField();
    } else if (!NameFieldText().empty()) {
        ApplyNameField();
        ValidateMembers();
        DeclareObjectStructure(1);
    }
    return 1;
}

LONG CQXWS_StructureView::FocusGrid() {
    ::SetFocus(gridWindow);
    QXRSE_SetCurrentCell(gridWindow, 1, QXWS_STRUCTURE_TYPE_COLUMN);
    return 1;
}

void CQXWS_StructureView::BroadcastModified() {
    if (bus != nullptr) bus->Broadcast(Sink(), QXWSN_MODIFIED, 0, 0);
}

void CQXWS_StructureView::RefreshStructureList() {
    // The record lives on this stack frame, so its address is good only until the broadcast
    // returns.
    QXWS_ListRefreshRecord record{kStructureListCode, structClassId, 0};
    if (bus != nullptr) bus->Broadcast(nullptr, QXWSN_REFRESHLIST, reinterpret_cast<WPARAM>(&record), 0);
}

void CQXWS_StructureView::ApplyNameField() {
    if (kind != QXWS_STRUCTURE_OBJECT) return;
    const std::string text = NameFieldText();
    // An unchanged name ends here, so committing the field repeatedly neither redeclares the
    // structure nor records an undo step.
    if (QX_StrICmp(text.c_str(), structName.c_str()) == 0) return;
    // The old name is saved before it is overwritten, for the undo step. The new one must be in
    // place before BeginRedeclare, since the declaration reads structName.
    const std::string oldName = structName;
    structName = text;
    BeginRedeclare();
    modified = 1;
    BroadcastModified();
    RecordNameUndo(oldName, text);
}

// The structure is declared under its new name first; the old class goes only once that
// declaration succeeded, so a refused name or a compile error keeps the structure as it was.
void CQXWS_StructureView::BeginRedeclare() {
    if (isNew) return;
    // Remembers the class to remove once the new declaration has succeeded. It is filled only when
    // empty, so a class already waiting for removal isn't lost.
    if (QXVM_IsNoneClass(renamedClass_)) renamedClass_ = structClassId;
    // Marking the structure as new makes DeclareObjectStructure(1) declare it again instead of
    // just compiling it under its existing class.
    isNew = 1;
    ValidateMembers();
    DeclareObjectStructure(1);
    RefreshStructureList();
    modified = 1;
    BroadcastModified();
}

void CQXWS_StructureView::RecordNameUndo(const std::string& oldName, const std::string& newName) {
    CQX_IfacePtr<IQXWS_UndoUnit> unit;
    if (SUCCEEDED(CQXWS_StructureNameUndo::Create(serviceContainer.Get(), this, oldName, newName, &unit)))
        QXWS_AddStructureUndo(serviceContainer.Get(), unit.Get());
}

// Runs in stages: find the owner, check the name and members, ask about a structure of the same
// name, then declare and compile. A nonzero onlyWhenNew lets a structure already declared skip the
// checks and the question and be compiled under its present class. The answer 0 means refused or
// failed.
LONG CQXWS_StructureView::DeclareObjectStructure(DWORD onlyWhenNew) {
    ClassTableRecord* table = context->ClassTable;
    // Runs only until the owner is known. Without a function painter or an answer on the bus the
    // result is 1 with nothing declared, so a 1 alone doesn't prove a declaration.
    if (kind == QXWS_STRUCTURE_OBJECT && QXVM_IsNoneClass(ownerClassId)) {
        CQX_IfacePtr<IQXWS_FunctionPainter> painter = QueryServiceAs<IQXWS_FunctionPainter>(serviceContainer.Get(), IID_IQXWS_FunctionPainter);
        if (!painter) return 1;
        TypeId owner = QXVM_NONE_ID;
        BOOL answered = FALSE;
        if (bus != nullptr)
            bus->Broadcast(Sink(), QXWSN_QUERYSCRIPTCLASS, reinterpret_cast<WPARAM>(&owner), reinterpret_cast<LPARAM>(&answered));
        if (!answered || QXVM_IsNoneClass(owner)) return 1;
        structClassId = ownerClassId = owner;
        clipboardOwner = painter->GetFrameWindow();
        // ownerClassId keeps the class the bus answered, while structClassId moves on to what
        // FindOwnerClass gives; the group is taken from the latter.
        structClassId = FindOwnerClass(structClassId);
        groupId = QXVM_GroupWord(structClassId);
    }
    const bool toDeclare = isNew || onlyWhenNew == 0;
    if (toDeclare) {
        const char* owner = QXVM_GetGroupName(table, QXVM_GroupWord(ownerClassId));
        UINT refusal = 0;
        if (structName.empty()) refusal = QXWS_IDS_STRUCTURE_NEEDS_NAME;
        else if (!QXLIB_CheckName(context, structName.c_str(), 0)) refusal = QXWS_IDS_STRUCTURE_NAME_INVALID;
        else if (owner != nullptr && QX_StrICmp(owner, structName.c_str()) == 0) refusal = QXWS_IDS_STRUCTURE_NAME_IS_PARENT;
        // A structure without a member to declare is not declared.
        else if (!HasMemberRow()) refusal = QXWS_IDS_STRUCTURE_NEEDS_VARIABLE;
        // Only the first failed check is reported, and no class has been created or removed by
        // then.
        if (refusal != 0) {
            ShowMessage(refusal);
            return 0;
        }
        UpdateWindow(window);
    }
    CQX_WaitCursor wait;
    QXSYS_StatusMessage(context, g_qxwsProcess.workspaceInstance, QXWS_IDS_SAVING_STRUCTURE, 0);
    LONG result = 1;
    if (toDeclare) {
        DWORD count = 0;
        GroupClassEntry* structures = QXVM_GetGroupClassesOfType(table, groupId, QXVM_CLASS_STRUCTURE, &count);
        // A refusal ends the loop through result rather than a return, so the array is still freed
        // below.
        for (DWORD i = 0; i < count && result != 0; ++i) {
            if (structures[i].Name == nullptr || structName != structures[i].Name) continue;
            // The structure's own class under that name (a rename undone and redone) is no other
            // structure to replace.
            if (QXVM_SameTypeId(structures[i].ClassId, structClassId) || QXVM_SameTypeId(structures[i].ClassId, renamedClass_))
                continue;
            // Once the user has said no, later attempts are refused without asking again for as
            // long as the flag stays set.
            if (replaceDeclined) {
                result = 0;
            } else if (!AskToReplace()) {
                replaceDeclined = 1;
                result = 0;
            }
            UpdateWindow(window);
        }
        if (structures != nullptr) QXVM_ContextFree(table, structures);
    }
    if (result == 0) return 0;
    TypeId classId = structClassId;
    // Has to be asked before the class is created, or the name would always be found and a failed
    // declaration would never clean up its new class.
    const bool existed = !QXVM_IsNoneClass(QXVM_FindClassInGroup(table, groupId, structName.c_str()));
    if (toDeclare) {
        classId = compileClassId = QXVM_ClassOp2024(table, groupId, structName.c_str(), QXVM_CLASS_STRUCTURE, QXVM_CLASS_NONE);
    } else if (kind == QXWS_STRUCTURE_OBJECT) {
        classId = QXVM_FindClassInGroup(table, groupId, structName.c_str());
    }
    if (FAILED(DeclareAndCompile(structName.c_str(), structName.c_str(), classId, groupId, toDeclare, 1))) {
        // A class made for this declaration goes again; a structure declared before keeps its members.
        if (toDeclare && !existed) QXVM_ClassOp2027(table, classId);
        return 0;
    }
    if (toDeclare) {
        structClassId = classId;
        // A structure declared again under its own class has equal ids here; without the
        // comparison the class just declared would be removed.
        if (!QXVM_IsNoneClass(renamedClass_) && renamedClass_ != classId) QXVM_ClassOp2027(table, renamedClass_);
        renamedClass_ = QXVM_NONE_ID;
    }
    // isNew is read before it is reset below, so compiling an existing structure again doesn't
    // refresh the list.
    if (isNew) RefreshStructureList();
    QXSYS_StatusMessage(context, g_qxwsProcess.workspaceInstance, QXWS_IDS_IDLE_STATUS, 0);
    isNew = 0;
    declared = 1;
    return result;
}

bool CQXWS_StructureView::AskToReplace() {
    char title[64] = {};
    LoadStringA(g_qxwsProcess.workspaceInstance, QXWS_IDS_STRUCTURE_TITLE, title, sizeof title);
    const int answer = QXSYS_MessageBoxFmt(context, window, title, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2,
                                           g_qxwsProcess.workspaceInstance, QXWS_IDS_REPLACE_STRUCTURE, structName.c_str());
    // No is the default button, and anything but Yes keeps the existing structure.
    return answer == IDYES;
}

bool CQXWS_StructureView::HasMemberRow() {
    MemberRowRecord member;
    // Row 0 is not looked at and the count is exclusive: with a count of 4, rows 1 to 3 are tried
    // until one reads as a member. A count of 1 gives false.
    for (LONG row = 1; row < RowCount(); ++row)
        if (ReadMemberRow(&member, row)) return true;
    return false;
}
