// Go To Event..., Function... and Control... and the three drop-down commands: the selector's
// list opens for the person to pick from, the editor keeping the focus until the pick.
#include "painters/script/script_view.h"

LONG CQXWS_ScriptView::GoToEvent() {
    if (selector != nullptr) selector->DropDown("Events");
    return DropDownScripts();
}

LONG CQXWS_ScriptView::GoToFunction() {
    if (selector != nullptr) selector->DropDown("Functions");
    return DropDownScripts();
}

namespace {

LONG DropDownList(IQXSCR_Editor* editor, IQXSCR_ScriptSelector* selector, const char* list) {
    if (editor != nullptr) editor->Activate();
    if (selector != nullptr) selector->DropDown(list);
    return 1;
}

}  // namespace

LONG CQXWS_ScriptView::DropDownControls() { return DropDownList(editor.Get(), selector.Get(), "Control"); }
LONG CQXWS_ScriptView::DropDownScripts() { return DropDownList(editor.Get(), selector.Get(), "Script"); }
LONG CQXWS_ScriptView::DropDownAncestors() { return DropDownList(editor.Get(), selector.Get(), "Ancestor"); }
