// The script view's operations that are not built yet: each changes nothing and answers failure,
// 0 or "not allowed". The paste lists' availability and the view's own menu states come with the
// paste lists. Each line goes when its operation is built.
#include "painters/script/script_view.h"

void CQXWS_ScriptView::UpdatePasteAvailability() {}
void CQXWS_ScriptView::OnInitMenu(HMENU) {}
