/*
 * Makes a structure's renaming undoable: the unit keeps the old and the new name and hands both to
 * the view, which does the edit in either direction.
 */
#include "painters/script/structure_name_undo.h"

#include "resources/string_ids.h"

CQXWS_StructureNameUndo::CQXWS_StructureNameUndo(IQXWS_ServiceContainer* container, CQXWS_StructureView* view,
                                                 const std::string& oldName, const std::string& newName)
    : CQXWS_StructureEditUndo(container, view->gridWindow, QXWS_IDS_STRUCTURE_NAME_CHANGE, view),
      record_{CQX_IfacePtr<IQXWS_ServiceContainer>(container), 1, oldName, newName, view} {}

HRESULT CQXWS_StructureNameUndo::Create(IQXWS_ServiceContainer* container, CQXWS_StructureView* view, const std::string& oldName,
                                        const std::string& newName, CQX_IfacePtr<IQXWS_UndoUnit>* unit) {
    return QXWS_MakeUndoUnit<CQXWS_StructureNameUndo>(unit, container, view, oldName, newName);
}

HRESULT CQXWS_StructureNameUndo::Undo() {
    // Must come before record_.View is used: the unit can outlive the view, and then it fails
    // without touching it. Redo keeps the same rule.
    if (!ViewExists()) return E_FAIL;
    record_.View->UndoNameEdit(record_.OldName, record_.NewName);
    return S_OK;
}

HRESULT CQXWS_StructureNameUndo::Redo() {
    if (!ViewExists()) return E_FAIL;
    record_.View->RedoNameEdit(record_.OldName, record_.NewName);
    return S_OK;
}
