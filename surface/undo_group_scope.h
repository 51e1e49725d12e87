// CQXWS_UndoGroupScope: one undo group of the painter's undo manager for the edits of a scope,
// described by a text of the module's string table ("Size/Move", "Control Add"). The group is
// closed when the scope ends, on every path; without an undo manager nothing is grouped.
//
// Ownership: the scope borrows the painter's undo manager, which outlives it.
#pragma once

#include "framework/controls/controls_painter.h"

class CQXWS_UndoGroupScope {
public:
    CQXWS_UndoGroupScope(CQXWS_ControlPainter* painter, UINT descriptionId);
    ~CQXWS_UndoGroupScope();
    CQXWS_UndoGroupScope(const CQXWS_UndoGroupScope&) = delete;
    CQXWS_UndoGroupScope& operator=(const CQXWS_UndoGroupScope&) = delete;

private:
    IQXWS_UndoManager* undo_;
    bool open_ = false;
};
