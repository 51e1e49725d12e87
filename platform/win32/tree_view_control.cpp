// "QXTreeView32_90": items under items, each with a text (or one the parent gives through
// TVN_GETDISPINFOA), images, a state and a value for the owner. The caret (the selected item)
// changes with TVN_SELCHANGING (which may refuse) and TVN_SELCHANGED; expanding and collapsing
// with TVN_ITEMEXPANDING/ITEMEXPANDED; removals send TVN_DELETEITEM. Besides the caret, the
// parent may mark any items TVIS_SELECTED, and each is drawn highlighted.
// A label is edited in an "Edit" child that exists, hidden, while TVN_BEGINLABELEDIT asks the
// parent (which may refuse, or set up the edit through TVM_GETEDITCONTROL); TVN_ENDLABELEDIT
// accepts the new text with TRUE. A press on an item becomes TVN_BEGINDRAG once the mouse moves
// past the drag distance; otherwise its release gives NM_CLICK (a nonzero answer keeps the
// caret) and then the caret moves there. A click on the caret's label, in a focused tree,
// starts editing once the double-click time has passed without a second click.
// Shown items are laid out one row each of the font's line height, indented by level.
#include "platform/win32/tree_view_control.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <utility>

#include "platform/win32/control_support.h"
#include "platform/win32/image_lists.h"
#include "platform/win32/label_editor.h"

namespace qxwin {
namespace {

// Keeps a tree of items for each window and shows its expanded part as a flat list of rows. An
// HTREEITEM is a node's address, and NodeOf checks it against the set of live nodes before it is
// used. Shown flattens the tree, and drawing, hit tests, scrolling and the up and down keys all
// count in the rows it returns. Caret changes go through Select and expansion through Expand,
// which ask the parent first. The parent may change the tree while it answers a notification, so
// pointers held across one are looked up in the live set again in several places.
struct TreeNode {
    std::string text;
    // True when the text comes from the parent; text is then empty and NodeText asks each time.
    bool callback = false;
    int image = 0;
    int selectedImage = 0;
    // TVIS_ bits. TVIS_EXPANDED decides whether the children get rows, TVIS_SELECTED whether the
    // item is drawn highlighted.
    UINT state = 0;
    LPARAM param = 0;
    // Null only for the hidden root, which is how the code recognises it; top-level items have the
    // root as parent.
    TreeNode* parent = nullptr;
    // The parent owns its children. Each node is allocated on its own, so its address, and with it
    // the handle, survives when the vector grows or shifts.
    std::vector<std::unique_ptr<TreeNode>> children;
};

struct TreeViewState : ControlState {
    // Never shown and never handed out as a handle; it only owns the top-level items.
    TreeNode root;
    // The nodes a handle may refer to, without the root. A lookup compares addresses only, so a
    // stale handle is never dereferenced.
    std::set<const TreeNode*> live;
    TreeNode* caret = nullptr;
    int indent = 19;
    // Index, among the shown rows, of the row drawn at the window's top edge.
    int top = 0;
    // Indexed by the TVSIL_ constants; only the normal list is drawn and measured here.
    HIMAGELIST images[3] = {};
    // The item whose label is being edited. FinishEdit does nothing while this is null, and
    // OnPaint leaves out the item's text.
    TreeNode* editing = nullptr;
    LabelEditor editor;
    // The left button from its press here to its release.
    struct Press {
        // Set by a press on empty space too, so that its release still sends NM_CLICK.
        bool buttonDown = false;
        TreeNode* item = nullptr;  // the item pressed, until the release or a drag
        POINT at{};
        bool onCaretLabel = false;  // the press was on the caret's label in the focused tree
        bool dragging = false;      // the press became a drag: its release is no click
    } press;
};

// The timer that starts editing the caret's label after a click on it.
constexpr UINT_PTR kEditLabelTimer = 1;

TreeViewState* StateOfTree(HWND tree) { return StateOf<TreeViewState>(tree); }
HTREEITEM Handle(TreeNode* node) { return reinterpret_cast<HTREEITEM>(node); }

// Gives null for a null, removed or unknown handle, and for TVI_ROOT, which is not in the live
// set.
TreeNode* NodeOf(HWND tree, HTREEITEM item) {
    auto* node = reinterpret_cast<TreeNode*>(item);
    return StateOfTree(tree)->live.count(node) ? node : nullptr;
}

TreeNode* ParentOf(HWND tree, HTREEITEM item) {
    return item == nullptr || item == TVI_ROOT ? &StateOfTree(tree)->root : NodeOf(tree, item);
}

// The root has no expand state and counts as open.
bool Expanded(const TreeNode& node) { return node.parent == nullptr || (node.state & TVIS_EXPANDED); }

// A callback item is asked for its text on every call, so measuring, hit testing and painting each
// send TVN_GETDISPINFOA. The parent may fill the buffer or point pszText at its own string; either
// is copied before the buffer goes out of scope.
std::string NodeText(HWND tree, TreeNode* node) {
    if (!node->callback) return node->text;
    char buffer[260] = "";
    NMTVDISPINFOA info{};
    info.item = TVITEMA{TVIF_TEXT, Handle(node), node->state, 0, buffer, sizeof(buffer), 0, 0, 0, node->param};
    SendNotify(tree, TVN_GETDISPINFOA, &info.hdr);
    // A null pointer or the callback marker is no readable string and becomes an empty text.
    return info.item.pszText != nullptr && info.item.pszText != LPSTR_TEXTCALLBACKA ? info.item.pszText : "";
}

// The text is left out, so the mask lacks TVIF_TEXT. A null node gives an all-zero record, as for
// the old item when there was no caret.
TVITEMA Describe(TreeNode* node) {
    if (node == nullptr) return TVITEMA{};
    return TVITEMA{TVIF_HANDLE | TVIF_STATE | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE, Handle(node), node->state,
                   0xFFFF, nullptr, 0, node->image, node->selectedImage, 0, node->param};
}

// Returns the parent's answer; for the codes sent before a change, nonzero means refusal.
LRESULT NotifyTree(HWND tree, UINT code, UINT action, TreeNode* oldNode, TreeNode* newNode) {
    NMTREEVIEWA info{};
    info.action = action;
    info.itemOld = Describe(oldNode);
    info.itemNew = Describe(newNode);
    return SendNotify(tree, code, &info.hdr);
}

void SetText(TreeNode& node, LPCSTR text) {
    // LPSTR_TEXTCALLBACKA is a marker, not an address, so it must be compared before the pointer
    // is read as a string.
    node.callback = text == LPSTR_TEXTCALLBACKA;
    node.text = node.callback || text == nullptr ? "" : text;
}

void Apply(TreeNode& node, const TVITEMA& item) {
    if (item.mask & TVIF_TEXT) SetText(node, item.pszText);
    if (item.mask & TVIF_IMAGE) node.image = item.iImage;
    if (item.mask & TVIF_SELECTEDIMAGE) node.selectedImage = item.iSelectedImage;
    if (item.mask & TVIF_PARAM) node.param = item.lParam;
    // Only bits in stateMask change: state 0x22 with mask 0x02 and new state 0 becomes 0x20.
    // Setting TVIS_SELECTED this way highlights the item without moving the caret.
    if (item.mask & TVIF_STATE) node.state = (node.state & ~item.stateMask) | (item.state & item.stateMask);
}

size_t InsertPosition(HWND tree, TreeNode& parent, HTREEITEM after, const std::string& text) {
    auto& children = parent.children;
    if (after == TVI_FIRST) return 0;
    // Stops at the first sibling with a greater text, ignoring case, so the siblings must already
    // be in order. "b" goes between "a" and "c", and an equal text goes after those already there.
    if (after == TVI_SORT) {
        size_t at = 0;
        while (at < children.size() && _stricmp(NodeText(tree, children[at].get()).c_str(), text.c_str()) <= 0) ++at;
        return at;
    }
    for (size_t i = 0; i < children.size(); ++i)
        if (Handle(children[i].get()) == after) return i + 1;
    return children.size();  // TVI_LAST, or an item that is not a child there
}

LRESULT Insert(HWND tree, const TVINSERTSTRUCTA* insert) {
    if (insert == nullptr) return 0;
    TreeNode* parent = ParentOf(tree, insert->hParent);
    if (parent == nullptr) return 0;
    auto node = std::make_unique<TreeNode>();
    Apply(*node, insert->item);
    // A new item is not the caret, so it must not start out highlighted like one.
    node->state &= ~TVIS_SELECTED;
    node->parent = parent;
    // The plain pointer is taken before ownership moves into the parent's list, which empties the
    // unique_ptr.
    TreeNode* made = node.get();
    size_t at = InsertPosition(tree, *parent, insert->hInsertAfter, made->text);
    parent->children.insert(parent->children.begin() + static_cast<std::ptrdiff_t>(at), std::move(node));
    // From here on NodeOf accepts the new handle.
    StateOfTree(tree)->live.insert(made);
    InvalidateRect(tree, nullptr, TRUE);
    return reinterpret_cast<LRESULT>(made);
}

// Counts a node as within itself, so Remove also catches the case where the item removed is the
// caret.
bool Within(const TreeNode* node, const TreeNode* ancestor) {
    for (; node != nullptr; node = node->parent)
        if (node == ancestor) return true;
    return false;
}

bool Select(HWND tree, TreeNode* node, UINT action);

// The caret leaves a subtree about to go or be hidden for the nearest item that stays.
TreeNode* Neighbour(TreeNode* node) {
    // Prefers the next sibling, then the previous one, then the parent. The last child of a
    // top-level item yields that item; the last top-level item yields null, since the root cannot
    // hold the caret.
    auto& siblings = node->parent->children;
    auto at = std::find_if(siblings.begin(), siblings.end(), [&](const auto& child) { return child.get() == node; });
    if (at + 1 != siblings.end()) return (at + 1)->get();
    if (at != siblings.begin()) return (at - 1)->get();
    return node->parent->parent != nullptr ? node->parent : nullptr;
}

// Goes depth first: the parent hears of an item's descendants before the item itself. Each node is
// still allocated and live during its own notification and leaves the live set right after it.
void Forget(HWND tree, TreeNode* node) {
    for (auto& child : node->children) Forget(tree, child.get());
    NotifyTree(tree, TVN_DELETEITEMA, 0, node, nullptr);
    StateOfTree(tree)->live.erase(node);
}

void Remove(HWND tree, TreeNode* node) {
    TreeViewState* state = StateOfTree(tree);
    if (state->caret != nullptr && Within(state->caret, node)) {
        // The parent may refuse the change, but the caret cannot stay on an item about to be
        // destroyed, so it is then dropped.
        if (!Select(tree, Neighbour(node), TVC_UNKNOWN)) state->caret = nullptr;
    }
    // Cancels the edit while the node is still live, so that FinishEdit can describe it to the
    // parent.
    if (state->editing != nullptr && Within(state->editing, node)) SendMessageA(tree, TVM_ENDEDITLABELNOW, TRUE, 0);
    if (state->press.item != nullptr && Within(state->press.item, node)) state->press.item = nullptr;
    // Must come before the erase below, which destroys the node and its whole subtree. The node's
    // place is searched for only after the notifications.
    Forget(tree, node);
    auto& siblings = node->parent->children;
    siblings.erase(std::find_if(siblings.begin(), siblings.end(), [&](const auto& child) { return child.get() == node; }));
}

LRESULT Delete(HWND tree, LPARAM item) {
    TreeViewState* state = StateOfTree(tree);
    // A null item or TVI_ROOT empties the tree from the last top-level item backwards. A caret in
    // the last of three moves to the second, the first and then to none, with selection
    // notifications at each step.
    if (item == 0 || reinterpret_cast<HTREEITEM>(item) == TVI_ROOT) {
        while (!state->root.children.empty()) Remove(tree, state->root.children.back().get());
        state->top = 0;
    } else {
        TreeNode* node = NodeOf(tree, reinterpret_cast<HTREEITEM>(item));
        if (node == nullptr) return FALSE;
        Remove(tree, node);
    }
    InvalidateRect(tree, nullptr, TRUE);
    return TRUE;
}

LRESULT GetItem(HWND tree, TVITEMA* item) {
    TreeNode* node = item != nullptr ? NodeOf(tree, item->hItem) : nullptr;
    if (node == nullptr) return FALSE;
    // Only the fields named in the mask are written, and of the state only the bits in stateMask,
    // so the caller has to set both.
    if (item->mask & TVIF_TEXT) CopyTextOut(NodeText(tree, node), item->pszText, item->cchTextMax);
    if (item->mask & TVIF_IMAGE) item->iImage = node->image;
    if (item->mask & TVIF_SELECTEDIMAGE) item->iSelectedImage = node->selectedImage;
    if (item->mask & TVIF_PARAM) item->lParam = node->param;
    if (item->mask & TVIF_STATE) item->state = node->state & item->stateMask;
    if (item->mask & TVIF_CHILDREN) item->cChildren = node->children.empty() ? 0 : 1;
    return TRUE;
}

LRESULT SetItem(HWND tree, const TVITEMA* item) {
    TreeNode* node = item != nullptr ? NodeOf(tree, item->hItem) : nullptr;
    if (node == nullptr) return FALSE;
    Apply(*node, *item);
    InvalidateRect(tree, nullptr, TRUE);
    return TRUE;
}

// Sets the bits directly, without TVN_ITEMEXPANDING, so the parent cannot refuse. The node's own
// state stays as it is, and the loop stops below the root.
void ExpandAncestors(TreeNode* node) {
    for (TreeNode* up = node != nullptr ? node->parent : nullptr; up != nullptr && up->parent != nullptr; up = up->parent)
        up->state |= TVIS_EXPANDED;
}

bool Select(HWND tree, TreeNode* node, UINT action) {
    TreeViewState* state = StateOfTree(tree);
    TreeNode* old = state->caret;
    // Selecting the caret again succeeds without any notification.
    if (old == node) return true;
    if (NotifyTree(tree, TVN_SELCHANGINGA, action, old, node) != 0) return false;
    // Only the old caret loses its highlight; other items that the parent marked TVIS_SELECTED
    // keep theirs.
    if (old != nullptr) old->state &= ~TVIS_SELECTED;
    if (node != nullptr) node->state |= TVIS_SELECTED;
    // Stored before TVN_SELCHANGED goes out, so a parent that asks for the caret in its handler
    // gets the new one.
    state->caret = node;
    ExpandAncestors(node);
    NotifyTree(tree, TVN_SELCHANGEDA, action, old, node);
    InvalidateRect(tree, nullptr, TRUE);
    return true;
}

LRESULT SelectItem(HWND tree, WPARAM how, LPARAM item) {
    TreeNode* node = item != 0 ? NodeOf(tree, reinterpret_cast<HTREEITEM>(item)) : nullptr;
    // A null item means "no caret" and is allowed; a handle that is not live is an error.
    if (item != 0 && node == nullptr) return FALSE;
    if (how != TVGN_CARET) return FALSE;
    return Select(tree, node, TVC_UNKNOWN);
}

LRESULT Expand(HWND tree, WPARAM how, LPARAM item) {
    TreeNode* node = NodeOf(tree, reinterpret_cast<HTREEITEM>(item));
    if (node == nullptr || node->children.empty()) return FALSE;
    // The mask keeps the collapse and expand bits, which together make TVE_TOGGLE, and drops other
    // flags.
    UINT action = static_cast<UINT>(how) & TVE_TOGGLE;
    bool expand = action == TVE_EXPAND || (action == TVE_TOGGLE && !(node->state & TVIS_EXPANDED));
    // An item already in the wanted state answers TRUE without a notification; a request with
    // neither bit answers FALSE.
    if (action == 0 || expand == ((node->state & TVIS_EXPANDED) != 0)) return action != 0;
    // A toggle is reported as what it turns out to be: on an expanded item the parent hears
    // TVE_COLLAPSE.
    UINT code = expand ? TVE_EXPAND : TVE_COLLAPSE;
    if (NotifyTree(tree, TVN_ITEMEXPANDINGA, code, nullptr, node) != 0) return FALSE;
    TreeViewState* state = StateOfTree(tree);
    // A caret below the item would lose its row, so it is moved up to the item first. The collapse
    // goes on whatever the parent answers to that change.
    if (!expand && state->caret != nullptr && state->caret != node && Within(state->caret, node)) Select(tree, node, TVC_UNKNOWN);
    node->state = expand ? node->state | TVIS_EXPANDED : node->state & ~TVIS_EXPANDED;
    NotifyTree(tree, TVN_ITEMEXPANDEDA, code, nullptr, node);
    InvalidateRect(tree, nullptr, TRUE);
    return TRUE;
}

// The shown items in order, with their levels.
void CollectShown(const TreeNode& parent, int level, std::vector<std::pair<TreeNode*, int>>& shown) {
    // Each item is followed by its open subtree, top-level items being level 0. Expanded A with
    // child B, then C, gives A 0, B 1, C 0.
    for (const auto& child : parent.children) {
        shown.emplace_back(child.get(), level);
        if (Expanded(*child)) CollectShown(*child, level + 1, shown);
    }
}

// Built anew on each call, so rows and levels taken from an earlier result no longer hold once the
// tree has changed.
std::vector<std::pair<TreeNode*, int>> Shown(HWND tree) {
    std::vector<std::pair<TreeNode*, int>> shown;
    CollectShown(StateOfTree(tree)->root, 0, shown);
    return shown;
}

// Gives -1 for an item below a collapsed one, which has no row.
int RowOf(HWND tree, const TreeNode* node) {
    auto shown = Shown(tree);
    for (size_t i = 0; i < shown.size(); ++i)
        if (shown[i].first == node) return static_cast<int>(i);
    return -1;
}

// The normal images' size (0 by 0 without a list). A row is as high as the font's line or the
// images, whichever is higher; the images' slot left of the label is at least 16 pixels wide.
SIZE ImageSize(HWND tree) {
    int cx = 0, cy = 0;
    if (HIMAGELIST images = StateOfTree(tree)->images[TVSIL_NORMAL]) ImageList_GetIconSize(images, &cx, &cy);
    return SIZE{cx, cy};
}
// At least 1, because HitTest and EnsureVisible divide by it.
int RowHeight(HWND tree) { return std::max({1, ItemHeight(tree), static_cast<int>(ImageSize(tree).cy)}); }
// With an indent of 19, level 2 starts at 38, or at 57 with TVS_LINESATROOT, which adds a column
// in front of the top level.
int LevelIndent(HWND tree, int level) {
    bool rootLines = (StyleOf(tree) & TVS_LINESATROOT) != 0;
    return (level + (rootLines ? 1 : 0)) * StateOfTree(tree)->indent;
}
int IconWidth(HWND tree) {
    constexpr int kNarrowestSlot = 16;
    return StateOfTree(tree)->images[TVSIL_NORMAL] != nullptr ? std::max(kNarrowestSlot, static_cast<int>(ImageSize(tree).cx)) : 0;
}

RECT LabelRect(HWND tree, int row, int level, TreeNode* node) {
    // Measured from the first row drawn: row 5 with top 2 and height 16 starts at 48. Rows
    // scrolled off the top get negative values.
    int y = (row - StateOfTree(tree)->top) * RowHeight(tree);
    int left = LevelIndent(tree, level) + IconWidth(tree);
    // The 4 extra pixels leave room for the 2 by which OnPaint sets the text in from the label's
    // left edge.
    return RECT{left, y, left + TextWidth(tree, NodeText(tree, node)) + 4, y + RowHeight(tree)};
}

LRESULT GetItemRect(HWND tree, WPARAM textOnly, RECT* rect) {
    if (rect == nullptr) return FALSE;
    HTREEITEM item = nullptr;
    // The caller passes the item's handle in the first bytes of the rectangle that receives the
    // answer. It is copied out bytewise because a RECT need not be aligned for a pointer.
    std::memcpy(&item, rect, sizeof item);
    TreeNode* node = NodeOf(tree, item);
    int row = node != nullptr ? RowOf(tree, node) : -1;
    // Fails for an item under a collapsed parent. One that is merely scrolled out of view still
    // gets its rectangle, outside the client area.
    if (row < 0) return FALSE;
    int level = Shown(tree)[static_cast<size_t>(row)].second;
    RECT label = LabelRect(tree, row, level, node);
    RECT client{};
    GetClientRect(tree, &client);
    *rect = textOnly ? label : RECT{0, label.top, client.right, label.bottom};
    return TRUE;
}

LRESULT HitTest(HWND tree, TVHITTESTINFO* hit) {
    if (hit == nullptr) return 0;
    hit->hItem = nullptr;
    RECT client{};
    GetClientRect(tree, &client);
    auto shown = Shown(tree);
    // A negative y is handled apart because integer division rounds towards zero: -5 / 16 is 0 and
    // would hit the top row. With top 3 and height 16, y 40 gives row 5.
    int row = hit->pt.y < 0 ? -1 : StateOfTree(tree)->top + hit->pt.y / RowHeight(tree);
    hit->flags = hit->pt.y < 0 ? TVHT_ABOVE : TVHT_NOWHERE;
    if (row < 0 || row >= static_cast<int>(shown.size()) || hit->pt.x < 0 || hit->pt.x >= client.right) return 0;
    auto [node, level] = shown[static_cast<size_t>(row)];
    RECT label = LabelRect(tree, row, level, node);
    // The button takes the one indent left of the icon. With TVS_LINESATROOT, indent 19 and
    // 16-pixel icons, level 1 has its button from 19, icon from 38 and label from 54. Without that
    // style a top-level button would start at -19, so the icon or label test below matches first.
    int buttonLeft = LevelIndent(tree, level) - StateOfTree(tree)->indent;
    hit->hItem = Handle(node);
    // Tested from right to left, so each part needs only its left edge compared.
    if (hit->pt.x >= label.right) hit->flags = TVHT_ONITEMRIGHT;
    else if (hit->pt.x >= label.left) hit->flags = TVHT_ONITEMLABEL;
    else if (hit->pt.x >= label.left - IconWidth(tree)) hit->flags = TVHT_ONITEMICON;
    else if (hit->pt.x >= buttonLeft && !node->children.empty() && (StyleOf(tree) & TVS_HASBUTTONS)) hit->flags = TVHT_ONITEMBUTTON;
    else hit->flags = TVHT_ONITEMINDENT;
    return reinterpret_cast<LRESULT>(node);
}

TreeNode* Sibling(TreeNode* node, int step) {
    auto& siblings = node->parent->children;
    auto at = std::find_if(siblings.begin(), siblings.end(), [&](const auto& child) { return child.get() == node; });
    // A step past either end of the list gives null.
    std::ptrdiff_t index = (at - siblings.begin()) + step;
    return index >= 0 && index < static_cast<std::ptrdiff_t>(siblings.size()) ? siblings[static_cast<size_t>(index)].get() : nullptr;
}

// Steps through rows, so it crosses levels: the row after an expanded item is its first child.
TreeNode* ShownNeighbour(HWND tree, TreeNode* node, int step) {
    int row = RowOf(tree, node);
    auto shown = Shown(tree);
    int next = row + step;
    return row >= 0 && next >= 0 && next < static_cast<int>(shown.size()) ? shown[static_cast<size_t>(next)].first : nullptr;
}

TreeNode* NextItem(HWND tree, WPARAM how, LPARAM item) {
    TreeViewState* state = StateOfTree(tree);
    TreeNode* node = NodeOf(tree, reinterpret_cast<HTREEITEM>(item));
    // These requests need no item, so they are answered before a missing one is rejected below.
    switch (how) {
    case TVGN_ROOT: return state->root.children.empty() ? nullptr : state->root.children.front().get();
    case TVGN_CARET: return state->caret;
    case TVGN_FIRSTVISIBLE: {
        auto shown = Shown(tree);
        // The top row may lie past the last row when fewer are shown than before; there is then no
        // first visible item.
        return state->top < static_cast<int>(shown.size()) ? shown[static_cast<size_t>(state->top)].first : nullptr;
    }
    }
    if (node == nullptr) return nullptr;
    switch (how) {
    case TVGN_NEXT: return Sibling(node, 1);
    case TVGN_PREVIOUS: return Sibling(node, -1);
    // The root stays hidden from callers: a top-level item has no parent.
    case TVGN_PARENT: return node->parent != &state->root ? node->parent : nullptr;
    case TVGN_CHILD: return node->children.empty() ? nullptr : node->children.front().get();
    // "Visible" here means having a row, whether or not it is scrolled into view.
    case TVGN_NEXTVISIBLE: return ShownNeighbour(tree, node, 1);
    case TVGN_PREVIOUSVISIBLE: return ShownNeighbour(tree, node, -1);
    }
    return nullptr;
}

LRESULT EnsureVisible(HWND tree, LPARAM item) {
    TreeNode* node = NodeOf(tree, reinterpret_cast<HTREEITEM>(item));
    if (node == nullptr) return FALSE;
    // Must come before RowOf, which finds no row for an item under a collapsed parent.
    ExpandAncestors(node);
    int row = RowOf(tree, node);
    RECT client{};
    GetClientRect(tree, &client);
    // Counts whole rows only, and at least one in a very low window.
    int rows = std::max(1, client.bottom / RowHeight(tree));
    int& top = StateOfTree(tree)->top;
    // Scrolls no further than needed. With 10 rows and top 0, row 14 sets top to 5; row 3 with top
    // 5 sets it to 3.
    if (row < top) top = row;
    else if (row >= top + rows) top = row - rows + 1;
    InvalidateRect(tree, nullptr, TRUE);
    return TRUE;
}

// The parent gets the new text (none when cancelled) and keeps it by answering TRUE.
void FinishEdit(HWND tree, const std::string* text) {
    TreeViewState* state = StateOfTree(tree);
    // Taken out before the parent is told, so a second finish, even one from within the
    // notification, finds no item and does nothing.
    TreeNode* node = std::exchange(state->editing, nullptr);
    if (node == nullptr || !state->live.count(node)) return;
    // A copy, because the record needs a writable buffer; whatever the parent writes there is not
    // taken over as the label.
    std::string shown = text != nullptr ? *text : "";
    NMTVDISPINFOA info{};
    info.item = Describe(node);
    info.item.mask |= TVIF_TEXT;
    info.item.pszText = text != nullptr ? shown.data() : nullptr;
    info.item.cchTextMax = static_cast<int>(shown.size()) + 1;
    bool accepted = SendNotify(tree, TVN_ENDLABELEDITA, &info.hdr) != 0;
    // The parent may have deleted the item while answering, so it is looked up again before its
    // text is set.
    if (accepted && text != nullptr && state->live.count(node)) SetText(*node, text->c_str());
}

// The edit exists while the parent is asked; a refusal (or the item going meanwhile) abandons it
// without TVN_ENDLABELEDIT.
LRESULT BeginEdit(HWND tree, LPARAM item) {
    TreeViewState* state = StateOfTree(tree);
    TreeNode* node = NodeOf(tree, reinterpret_cast<HTREEITEM>(item));
    if (node == nullptr) return 0;
    // An edit started by key or message makes a pending one from a click pointless.
    KillTimer(tree, kEditLabelTimer);
    // Finishes an edit still open, without cancelling it. This has to precede the next line, since
    // FinishEdit reads editing to know which item the text belongs to.
    state->editor.End(false);
    state->editing = node;
    HWND edit = state->editor.Open(tree, NodeText(tree, node), state->font, [tree](const std::string* text) { FinishEdit(tree, text); });
    if (edit == nullptr) return state->editing = nullptr, 0;
    NMTVDISPINFOA info{};
    info.item = Describe(node);
    bool refused = SendNotify(tree, TVN_BEGINLABELEDITA, &info.hdr) != 0;
    // Besides refusing, the parent's handler may have deleted the item or closed or replaced the
    // edit; in each case this attempt is given up.
    if (refused || !state->live.count(node) || state->editor.Window() != edit) {
        // Cleared before the edit is abandoned, so that a finish arriving from it would find no
        // item.
        state->editing = nullptr;
        state->editor.Abandon();
        return 0;
    }
    // Scrolls first, since the label's rectangle below depends on the top row.
    EnsureVisible(tree, item);
    RECT label{};
    HTREEITEM shown = Handle(node);
    // GetItemRect expects the handle in the rectangle's first bytes.
    std::memcpy(&label, &shown, sizeof shown);
    GetItemRect(tree, TRUE, &label);
    state->editor.Show(label);
    return reinterpret_cast<LRESULT>(edit);
}

LRESULT EndEdit(HWND tree, bool cancel) { return StateOfTree(tree)->editor.End(cancel); }

LRESULT NotifyPlain(HWND tree, UINT code) {
    NMHDR header{};
    return SendNotify(tree, code, &header);
}

TreeNode* NodeAtPoint(HWND tree, LPARAM point, UINT* flags) {
    TVHITTESTINFO hit{{GET_X_LPARAM(point), GET_Y_LPARAM(point)}, 0, nullptr};
    auto* node = reinterpret_cast<TreeNode*>(HitTest(tree, &hit));
    *flags = hit.flags;
    return node;
}

LRESULT OnButtonDown(HWND tree, LPARAM point) {
    TreeViewState* state = StateOfTree(tree);
    KillTimer(tree, kEditLabelTimer);
    // Read before SetFocus, so that a click which only brings the focus to the tree does not start
    // editing.
    bool wasFocused = GetFocus() == tree;
    SetFocus(tree);
    state->press = TreeViewState::Press{};
    state->press.buttonDown = true;
    UINT flags = 0;
    TreeNode* node = NodeAtPoint(tree, point, &flags);
    if (node == nullptr) return 0;
    // The button only toggles. The press keeps no item, so the release sends NM_CLICK but leaves
    // the caret alone.
    if (flags & TVHT_ONITEMBUTTON) return Expand(tree, TVE_TOGGLE, reinterpret_cast<LPARAM>(node)), 0;
    // Presses on the indent or to the right of the label pick no item either.
    if (!(flags & TVHT_ONITEM)) return 0;
    state->press.item = node;
    state->press.at = POINT{GET_X_LPARAM(point), GET_Y_LPARAM(point)};
    // Noted at the press, since by the release a click on another label could no longer be told
    // from one on the caret.
    state->press.onCaretLabel = wasFocused && node == state->caret && (flags & TVHT_ONITEMLABEL);
    SetCapture(tree);
    return 0;
}

LRESULT OnMouseMove(HWND tree, WPARAM keys, LPARAM point) {
    TreeViewState* state = StateOfTree(tree);
    TreeViewState::Press& press = state->press;
    if (press.item == nullptr || !(keys & MK_LBUTTON) || !PassedDragDistance(press.at, point)) return 0;
    // The item is taken out before ReleaseCapture, whose WM_CAPTURECHANGED clears press.item.
    TreeNode* node = std::exchange(press.item, nullptr);
    press.dragging = true;
    // Let go before TVN_BEGINDRAG, so that a parent which captures the mouse for its drag in that
    // handler keeps it.
    if (GetCapture() == tree) ReleaseCapture();
    NMTREEVIEWA info{};
    info.itemNew = Describe(node);
    // The drag starts where the button went down, not where the mouse is now.
    info.ptDrag = press.at;
    SendNotify(tree, TVN_BEGINDRAGA, &info.hdr);
    return 0;
}

LRESULT OnButtonUp(HWND tree) {
    TreeViewState* state = StateOfTree(tree);
    // Works on a copy and resets the state, since ReleaseCapture clears the pressed item through
    // WM_CAPTURECHANGED.
    TreeViewState::Press press = std::exchange(state->press, TreeViewState::Press{});
    if (GetCapture() == tree) ReleaseCapture();
    if (!press.buttonDown || press.dragging) return 0;
    // NM_CLICK goes out first, even when no item was pressed. The copied pointer is checked
    // against the live set only afterwards, because the parent may delete the item in its handler.
    if (NotifyPlain(tree, NM_CLICK) != 0 || press.item == nullptr || !state->live.count(press.item)) return 0;
    // Decided before Select, which makes the pressed item the caret and would make this test true
    // for any of them.
    bool editable = press.onCaretLabel && press.item == state->caret && (StyleOf(tree) & TVS_EDITLABELS);
    Select(tree, press.item, TVC_BYMOUSE);
    // OnDoubleClick stops this timer, so a second click in time toggles the item instead of
    // editing it.
    if (editable) SetTimer(tree, kEditLabelTimer, GetDoubleClickTime(), nullptr);
    return 0;
}

LRESULT OnEditLabelTimer(HWND tree) {
    // Timers repeat until killed, and this one is meant to fire once.
    KillTimer(tree, kEditLabelTimer);
    TreeNode* caret = StateOfTree(tree)->caret;
    // The caret, the focus or the style may have changed during the wait, so they are read afresh.
    if (caret != nullptr && GetFocus() == tree && (StyleOf(tree) & TVS_EDITLABELS)) BeginEdit(tree, reinterpret_cast<LPARAM>(caret));
    return 0;
}

LRESULT OnDoubleClick(HWND tree, LPARAM point) {
    KillTimer(tree, kEditLabelTimer);
    UINT flags = 0;
    TreeNode* node = NodeAtPoint(tree, point, &flags);
    // A nonzero answer keeps the item from toggling. Expand looks the handle up again, so an item
    // the parent has just deleted is simply not found.
    if (NotifyPlain(tree, NM_DBLCLK) == 0 && node != nullptr && (flags & TVHT_ONITEM))
        Expand(tree, TVE_TOGGLE, reinterpret_cast<LPARAM>(node));
    return 0;
}

TreeNode* KeyTarget(HWND tree, TreeNode* caret, WPARAM key) {
    switch (key) {
    case VK_UP: return ShownNeighbour(tree, caret, -1);
    case VK_DOWN: return ShownNeighbour(tree, caret, 1);
    // Left goes to the parent and right to the first child; OnKeyDown has by then dealt with the
    // cases where these keys collapse or expand.
    case VK_LEFT: return (caret->state & TVIS_EXPANDED) ? nullptr : NextItem(tree, TVGN_PARENT, reinterpret_cast<LPARAM>(caret));
    case VK_RIGHT: return (caret->state & TVIS_EXPANDED) ? NextItem(tree, TVGN_CHILD, reinterpret_cast<LPARAM>(caret)) : nullptr;
    }
    return nullptr;
}

LRESULT OnKeyDown(HWND tree, WPARAM key) {
    NMTVKEYDOWN info{};
    info.wVKey = static_cast<WORD>(key);
    SendNotify(tree, TVN_KEYDOWN, &info.hdr);
    // Read after TVN_KEYDOWN, whose handler may have moved or removed the caret.
    TreeNode* caret = StateOfTree(tree)->caret;
    if (key == VK_RETURN) return NotifyPlain(tree, NM_RETURN), 0;
    if (caret == nullptr) return 0;
    if (key == VK_F2 && (StyleOf(tree) & TVS_EDITLABELS)) return BeginEdit(tree, reinterpret_cast<LPARAM>(caret)), 0;
    // Left on an expanded item closes it and right on a closed one opens it, leaving the caret in
    // place. For an item without children, Expand does nothing.
    if ((key == VK_LEFT && (caret->state & TVIS_EXPANDED)) || (key == VK_RIGHT && !(caret->state & TVIS_EXPANDED)))
        return Expand(tree, key == VK_LEFT ? TVE_COLLAPSE : TVE_EXPAND, reinterpret_cast<LPARAM>(caret)), 0;
    if (TreeNode* target = KeyTarget(tree, caret, key)) Select(tree, target, TVC_BYKEYBOARD);
    return 0;
}

LRESULT OnPaint(HWND tree) {
    return PaintRows(tree, [&](HDC dc, const RECT& client) {
        TreeViewState* state = StateOfTree(tree);
        // Without the focus the highlight is hidden unless TVS_SHOWSELALWAYS is set; the image
        // below still follows the selected state.
        bool showSelection = GetFocus() == tree || (StyleOf(tree) & TVS_SHOWSELALWAYS);
        auto shown = Shown(tree);
        for (int row = state->top; row < static_cast<int>(shown.size()); ++row) {
            auto [node, level] = shown[static_cast<size_t>(row)];
            RECT label = LabelRect(tree, row, level, node);
            // Rows run downwards, so the first one below the window ends the drawing.
            if (label.top >= client.bottom) break;
            bool selected = (node->state & TVIS_SELECTED) != 0;
            if (HIMAGELIST images = state->images[TVSIL_NORMAL])
                ImageList_Draw(images, selected ? node->selectedImage : node->image, dc, label.left - IconWidth(tree), label.top,
                               ILD_TRANSPARENT);
            // The edit child shows the text of the item being edited, so the row leaves it blank.
            if (node != state->editing) DrawTextRow(dc, label, label.left + 2, NodeText(tree, node), showSelection && selected);
        }
    });
}

template <typename Record>
Record* Arg(LPARAM lParam) {
    return reinterpret_cast<Record*>(lParam);
}

LRESULT TreeMessage(HWND tree, UINT message, WPARAM wParam, LPARAM lParam) {
    TreeViewState* state = StateOfTree(tree);
    switch (message) {
    case TVM_INSERTITEMA: return Insert(tree, Arg<TVINSERTSTRUCTA>(lParam));
    case TVM_DELETEITEM: return Delete(tree, lParam);
    case TVM_GETITEMA: return GetItem(tree, Arg<TVITEMA>(lParam));
    case TVM_SETITEMA: return SetItem(tree, Arg<TVITEMA>(lParam));
    case TVM_SELECTITEM: return SelectItem(tree, wParam, lParam);
    case TVM_EXPAND: return Expand(tree, wParam, lParam);
    case TVM_GETNEXTITEM: return reinterpret_cast<LRESULT>(NextItem(tree, wParam, lParam));
    // Counts every item, including those under collapsed parents.
    case TVM_GETCOUNT: return static_cast<LRESULT>(state->live.size());
    case TVM_HITTEST: return HitTest(tree, Arg<TVHITTESTINFO>(lParam));
    case TVM_GETITEMRECT: return GetItemRect(tree, wParam, Arg<RECT>(lParam));
    case TVM_GETINDENT: return state->indent;
    case TVM_SETINDENT: state->indent = std::max(1, static_cast<int>(wParam)); return InvalidateRect(tree, nullptr, TRUE), 0;
    case TVM_SETIMAGELIST: return SwapImageList(tree, state->images, 3, wParam, lParam);
    // The bound keeps wParam within the three entries of the array.
    case TVM_GETIMAGELIST: return wParam <= TVSIL_STATE ? reinterpret_cast<LRESULT>(state->images[wParam]) : 0;
    case TVM_ENSUREVISIBLE: return EnsureVisible(tree, lParam);
    case TVM_EDITLABELA: return BeginEdit(tree, lParam);
    case TVM_GETEDITCONTROL: return reinterpret_cast<LRESULT>(state->editor.Window());
    case TVM_ENDEDITLABELNOW: return EndEdit(tree, wParam != 0);
    }
    return 0;
}

}  // namespace

LRESULT CALLBACK TreeViewProc(HWND tree, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT answer = 0;
    // Has to run before the common handling sees WM_DESTROY, so that the parent gets
    // TVN_DELETEITEM for the remaining items while the state can still be reached.
    if (message == WM_DESTROY && StateOfTree(tree) != nullptr) Delete(tree, 0);
    if (HandleCommonMessage<TreeViewState>(tree, message, wParam, &answer)) return answer;
    // The tree's own messages never reach DefWindowProcA; without a state they answer 0.
    if (message >= TV_FIRST && message < TV_FIRST + 0x100) return StateOfTree(tree) ? TreeMessage(tree, message, wParam, lParam) : 0;
    switch (message) {
    case WM_LBUTTONDOWN: return OnButtonDown(tree, lParam);
    case WM_MOUSEMOVE: return OnMouseMove(tree, wParam, lParam);
    case WM_LBUTTONUP: return OnButtonUp(tree);
    // Losing the capture drops the pressed item, so a later release cannot move the caret or start
    // a drag from it.
    case WM_CAPTURECHANGED: StateOfTree(tree)->press.item = nullptr; return 0;
    case WM_TIMER: return wParam == kEditLabelTimer ? OnEditLabelTimer(tree) : 0;
    case WM_RBUTTONDOWN: SetFocus(tree); return 0;
    // Only reports the click; the caret stays where it is.
    case WM_RBUTTONUP: return NotifyPlain(tree, NM_RCLICK), 0;
    case WM_LBUTTONDBLCLK: return OnDoubleClick(tree, lParam);
    case WM_KEYDOWN: return OnKeyDown(tree, wParam);
    // The highlight depends on the focus, so gaining or losing it repaints the rows.
    case WM_SETFOCUS: NotifyPlain(tree, NM_SETFOCUS); return InvalidateRect(tree, nullptr, TRUE), 0;
    case WM_KILLFOCUS: NotifyPlain(tree, NM_KILLFOCUS); return InvalidateRect(tree, nullptr, TRUE), 0;
    // Keeps a dialog from using the arrow keys to move the focus and has it pass characters on to
    // the tree.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_PAINT: return OnPaint(tree);
    }
    return DefWindowProcA(tree, message, wParam, lParam);
}

}  // namespace qxwin
