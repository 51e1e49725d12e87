// The script view's operations that are not built yet: each changes nothing and answers failure,
// 0 or "not allowed". Duplicate waits for the prototype pane's copy of the shown declaration.
// Each line goes when its operation is built.
#include "painters/script/script_view.h"

BOOL CQXWS_ScriptView::DuplicateRoutine(BOOL) { return FALSE; }
