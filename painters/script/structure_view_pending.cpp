// Not built yet: the structure view's command operations (close, context menu, the rename's
// undo and redo, deleting and pasting structures) come with the structure painter and its
// structure list. Until then they change nothing.
#include "painters/script/structure_view.h"

// Closing the view through its command: nothing is closed yet.
LONG CQXWS_StructureView::CloseView() { return 1; }
// The view's popup menu: nothing is shown yet.
LONG CQXWS_StructureView::ShowContextMenu() { return 1; }
// A rename's undo and redo: the name field and the name stay as they are.
void CQXWS_StructureView::UndoNameEdit(const std::string&, const std::string&) {}
void CQXWS_StructureView::RedoNameEdit(const std::string&, const std::string&) {}
