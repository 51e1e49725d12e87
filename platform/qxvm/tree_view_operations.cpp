/*
 * Expands a whole branch of a tree view through window messages, after a trial read of the item
 * shows the control knows it.
 */
#include "platform/qxvm/tree_view_operations.h"

namespace {

HTREEITEM NextItem(HWND tree, UINT how, HTREEITEM item) {
    return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, how, reinterpret_cast<LPARAM>(item)));
}

void ExpandSubtree(HWND tree, HTREEITEM item) {
    SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
    // Children are looked up only after their parent is expanded, so items added during that
    // expansion are visited too.
    for (HTREEITEM child = NextItem(tree, TVGN_CHILD, item); child != nullptr; child = NextItem(tree, TVGN_NEXT, child))
        ExpandSubtree(tree, child);
}

}  // namespace

BOOL QXVM_WndOp5697(HWND tree, HTREEITEM item) {
    if (!IsWindow(tree) || item == nullptr) return FALSE;
    TVITEMA probe{TVIF_HANDLE, item, 0, 0, nullptr, 0, 0, 0, 0, 0};
    if (!SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&probe))) return FALSE;
    ExpandSubtree(tree, item);
    return TRUE;
}
