// The declaration checks, state and apply are not built yet: these change nothing. A check
// answers 0 without a warning, the apply answers 0 (nothing applied), the searches find nothing
// and the state operations do nothing, so a declaration edited in the pane stays in the pane.
#include "painters/script/prototype_view.h"

BOOL CQXWS_PrototypeView::IsDeclarationChanged() { return FALSE; }
BOOL CQXWS_PrototypeView::CommitDeclaration() { return FALSE; }
BOOL CQXWS_PrototypeView::CheckDeclaration() { return FALSE; }
BOOL CQXWS_PrototypeView::CheckRoutineName(const std::string&, const std::string&) { return FALSE; }
BOOL CQXWS_PrototypeView::CheckReturnType(const std::string&) { return FALSE; }
BOOL CQXWS_PrototypeView::CheckArgumentType(int) { return FALSE; }
BOOL CQXWS_PrototypeView::CheckArgumentName(int) { return FALSE; }
BOOL CQXWS_PrototypeView::CheckThrows() { return FALSE; }
void CQXWS_PrototypeView::ReadArgumentRows(BOOL) {}
void CQXWS_PrototypeView::RestoreArguments() {}
BOOL CQXWS_PrototypeView::FindConflictingRoutine() { return FALSE; }
BOOL CQXWS_PrototypeView::ApplyDeclaration() { return FALSE; }
void CQXWS_PrototypeView::ApplyEventDeclaration() {}
void CQXWS_PrototypeView::NewDeclaration(UINT) {}
void CQXWS_PrototypeView::ShowContextMenu() {}
