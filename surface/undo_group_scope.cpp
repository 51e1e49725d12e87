/*
 * Opens an undo group when built and ends it when destroyed, but only when BeginGroup succeeded,
 * so every EndGroup answers a group that was really opened.
 */
#include "surface/undo_group_scope.h"

#include "framework/module/module_startup.h"
#include "framework/module/qx_string.h"

CQXWS_UndoGroupScope::CQXWS_UndoGroupScope(CQXWS_ControlPainter* painter, UINT descriptionId)
    : undo_(painter->undoManager.Get()) {
    char text[128] = {};
    LoadStringA(g_qxwsProcess.workspaceInstance, descriptionId, text, sizeof text);
    CQX_String description(text);
    open_ = undo_ != nullptr && SUCCEEDED(undo_->BeginGroup(description.Object()));
}

CQXWS_UndoGroupScope::~CQXWS_UndoGroupScope() {
    if (open_) undo_->EndGroup();
}
