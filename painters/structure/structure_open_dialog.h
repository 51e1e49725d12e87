// CQXWS_StructureOpenDialog: runs the library's open-entry dialog for structures on behalf of one
// structure painter and carries out the choice on it: open the chosen structure, start a new
// one, or close the painter.
//
// Ownership: the painter is borrowed; the object must not outlive it.
#pragma once

#include "framework/module/simple_dialog.h"

class CQXWS_StructurePainter;

class CQXWS_StructureOpenDialog final : public CQX_SimpleDialog {
public:
    explicit CQXWS_StructureOpenDialog(CQXWS_StructurePainter* painter);

    // 1 when the chosen structure was opened (or failed to and its painter closes) or a new one
    // was started; 0 when the dialog was cancelled (the painter closes) or gave another action.
    LONG OpenEntry();

    CQXWS_StructurePainter* painter;
};
