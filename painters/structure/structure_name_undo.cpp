/*
 * Builds the undo units for two kinds of structure edit and replays them on the view. Each factory
 * goes through QXWS_MakeUndoUnit to its own constructor, and the constructors differ in the Kind
 * they record: 1 keeps two names, 2 keeps a whole structure. Undo and Redo branch on that Kind and
 * leave the change itself to the view.
 */
#include "painters/structure/structure_name_undo.h"

#include "resources/string_ids.h"

CQXWS_StructureNameUndo::CQXWS_StructureNameUndo(IQXWS_ServiceContainer* container, CQXWS_StructureView* view,
                                                 const std::string& oldName, const std::string& newName)
    : CQXWS_StructureEditUndo(container, view->gridWindow, QXWS_IDS_STRUCTURE_NAME_CHANGE, view),
      record_{CQX_IfacePtr<IQXWS_ServiceContainer>(container), 1, oldName, newName, view, {}} {}

// Braced initializers run from left to right, so deleted.Name is copied into OldName before the
// last one moves the record away. Deleted has to stay behind OldName in StructureEditRecord.
CQXWS_StructureNameUndo::CQXWS_StructureNameUndo(IQXWS_ServiceContainer* container, CQXWS_StructureView* view,
                                                 StructureRecord deleted)
    : CQXWS_StructureEditUndo(container, view->gridWindow, QXWS_IDS_STRUCTURE_DELETE, view),
      record_{CQX_IfacePtr<IQXWS_ServiceContainer>(container), 2, deleted.Name, "", view, std::move(deleted)} {}

HRESULT CQXWS_StructureNameUndo::CreateDeletion(IQXWS_ServiceContainer* container, CQXWS_StructureView* view,
                                                StructureRecord deleted, CQX_IfacePtr<IQXWS_UndoUnit>* unit) {
    return QXWS_MakeUndoUnit<CQXWS_StructureNameUndo>(unit, container, view, std::move(deleted));
}

HRESULT CQXWS_StructureNameUndo::Create(IQXWS_ServiceContainer* container, CQXWS_StructureView* view, const std::string& oldName,
                                        const std::string& newName, CQX_IfacePtr<IQXWS_UndoUnit>* unit) {
    return QXWS_MakeUndoUnit<CQXWS_StructureNameUndo>(unit, container, view, oldName, newName);
}

HRESULT CQXWS_StructureNameUndo::Undo() {
    // View is a plain pointer that keeps nothing alive, so this check comes before any use of it.
    if (!ViewExists()) return E_FAIL;
    if (record_.Kind == 2) record_.View->LoadRecord(record_.Deleted);
    else record_.View->UndoNameEdit(record_.OldName, record_.NewName);
    return S_OK;
}

HRESULT CQXWS_StructureNameUndo::Redo() {
    if (!ViewExists()) return E_FAIL;
    if (record_.Kind == 2) record_.View->DeleteStructure(false);
    else record_.View->RedoNameEdit(record_.OldName, record_.NewName);
    return S_OK;
}
