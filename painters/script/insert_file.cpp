// From File...: the editor asks for a file and puts its text in at the caret; the view records
// the change as one "Script Change". External function declarations take prototype files.
#include "painters/script/script_undo_unit.h"
#include "painters/script/script_view.h"
#include "resources/string_ids.h"

void CQXWS_ScriptView::ImportFromFile() {
    if (editor == nullptr) return;
    BeginScriptChange(QXWS_CHANGE_WHOLE_TEXT);
    if (scriptMode == QXWS_MODE_EXTERNAL_FUNCTIONS)
        editor->InsertFile(1, LoadResourceText(QXWS_IDS_PASTE_PROTOTYPES_TITLE), LoadResourceText(QXWS_IDS_PROTOTYPE_FILE_FILTER));
    else
        editor->InsertFile(1, defaultExtension, filterText != nullptr ? filterText : fileFilter);
    CommitScriptChange(TRUE);
    RemarkBreakpoints();
}
