// Saving a global structure (the structure painter's view) as a library entry of its own.

#include "framework/module/module_startup.h"
#include "framework/module/multibyte_strings.h"
#include "framework/module/wait_cursor.h"
#include "painters/structure/structure_view.h"
#include "platform/qxcmp/compiler.h"
#include "platform/qxdev/qxdev.h"
#include "platform/qxlib/qxlib.h"
#include "platform/qxsys/qxsys.h"
#include "resources/string_ids.h"

// Returns 1 once the entry is written and 0 when the dialog is cancelled or a step fails. The
// target comes from a dialog opened on the current library, from the view's own name and path, or
// from a dialog preset with them; saveAsInCurrentLibrary wins over namedSave.
LONG CQXWS_StructureView::SaveGlobalStructure(DWORD namedSave, DWORD saveAsInCurrentLibrary) {
    ClassTableRecord* table = context->ClassTable;
    // A new structure has no group yet: it keeps its library path.
    if (groupId != QXVM_NO_GROUP) {
        const char* groupText = QXVM_GetGroupText(table, groupId);
        libraryPath = groupText != nullptr ? groupText : "";
    }
    SaveAsRecord record{};
    bool dialog = true;
    if (saveAsInCurrentLibrary) {
        char current[260] = {};
        QXDEV_GetCurrentLibrary(context, current);
        record = QXLIB_SaveAsDialog(context, QXWS_STRUCTURE_ENTRY_TYPE, window, nullptr, current, 0);
    } else if (namedSave) {
        // A named save keeps the view's existing group and class ids as well as its name and path,
        // so both dialog blocks below are skipped.
        dialog = false;
        QX_StrCpyBounded(record.EntryName, sizeof record.EntryName, structName.c_str());
        QX_StrCpyBounded(record.LibraryPath, sizeof record.LibraryPath, libraryPath.c_str());
    } else {
        record = QXLIB_SaveAsDialog(context, QXWS_STRUCTURE_ENTRY_TYPE, window, structName.c_str(), libraryPath.c_str(), 0);
    }
    if (record.Cancelled == 1) return 0;
    CQX_WaitCursor wait;
    QXSYS_StatusMessage(context, g_qxwsProcess.workspaceInstance, QXWS_IDS_SAVING_STRUCTURE, 0);
    // The chosen library and name need their own group and class ids before DeclareAndCompile,
    // which takes both.
    if (dialog) {
        groupId = QXVM_ClassOp2067(table, record.LibraryPath, record.EntryName, QXVM_CLASS_STRUCTURE);
        structClassId = QXVM_ClassOp2024(table, groupId, record.EntryName, QXVM_CLASS_STRUCTURE, QXVM_CLASS_NONE);
    }
    char caption[256] = {};
    GetWindowTextA(parentWindow, caption, sizeof caption);
    if (FAILED(DeclareAndCompile(caption, record.EntryName, structClassId, groupId, isNew, 0))) return 0;
    // Any result but 1 counts as a failed write and is reported to the user.
    if (QXVM_ClassOp2016(table, groupId, record.LibraryPath, record.Text) != 1) {
        ShowMessage(QXWS_IDS_STRUCTURE_SAVE_FAILED);
        return 0;
    }
    // The view takes over the new name and path only after the write succeeded.
    if (dialog) {
        structName = record.EntryName;
        libraryPath = record.LibraryPath;
    }
    QXCMP_ResetErrors(context->Compiler);
    QXSYS_StatusMessage(context, g_qxwsProcess.workspaceInstance, QXWS_IDS_IDLE_STATUS, 0);
    return 1;
}
