// The pane's popup menu (menus 6208 and 6210) is not built yet: a right click shows nothing.
#include "painters/script/prototype_view.h"

void CQXWS_PrototypeView::ShowContextMenu() {}
