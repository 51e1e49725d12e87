// CQX_SimpleDialog: a dialog object with no template of its own (template id 0), for operations
// that run another module's dialog on the module's behalf and keep the dialog object's place
// in the class family.
//
// Ownership: as CQX_Dialog, the code that makes the object destroys it.
#pragma once

#include "framework/module/dialog_base.h"
#include "framework/module/module_startup.h"

class CQX_SimpleDialog : public CQX_Dialog {
public:
    explicit CQX_SimpleDialog(ContextRecord* context) : CQX_Dialog(context, g_qxwsProcess.workspaceInstance) { templateId = 0; }
};
