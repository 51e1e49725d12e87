// The prototype pane is not built yet: these change nothing and answer failure or 0. No script
// view makes a pane, so nothing reaches them until it is.
#include "painters/script/prototype_view.h"

HWND CQXWS_PrototypeView::Window() const { return nullptr; }
void CQXWS_PrototypeView::ShowRequest(const EntryLocation*) {}
BOOL CQXWS_PrototypeView::IsDeclarationChanged() { return FALSE; }
BOOL CQXWS_PrototypeView::CommitDeclaration() { return FALSE; }
BOOL CQXWS_PrototypeView::GetShowLabels() { return FALSE; }
void CQXWS_PrototypeView::SetShowLabels(BOOL) {}
