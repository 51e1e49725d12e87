// "QXListView32_90": rows of items with subitem texts, an image, a state (selected, focused)
// and a value for the owner. Texts may be kept by the parent (LPSTR_TEXTCALLBACK, asked for
// with LVN_GETDISPINFOA). Every state change goes to the parent as LVN_ITEMCHANGING (which may
// refuse it) and LVN_ITEMCHANGED; removals as LVN_DELETEITEM, so the owner can release what the
// item's value refers to. A click selects one item; with Shift it selects the items from the
// anchor (the last item clicked alone or with Ctrl, the selection mark) to it, with Ctrl it turns
// one item's selection over; Shift and the arrow keys extend from the anchor the same way, Ctrl
// and an arrow moves only the focus; LVS_SINGLESEL takes every click as a plain one. A label is
// edited in an "Edit" child (LVM_EDITLABEL): the parent may refuse to start (LVN_BEGINLABELEDIT)
// and keeps the new text by answering LVN_ENDLABELEDIT with TRUE; LVM_CANCELEDITLABEL ends the
// edit as Esc does. All views are laid out as one row per item of the font's line
// height, below a header row in report view, each with its small image when there is a list of them.
#include "platform/win32/list_view_control.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/win32/control_support.h"
#include "platform/win32/image_lists.h"
#include "platform/win32/label_editor.h"

namespace qxwin {
namespace {

// An item's cells, its label and then each subitem, packed: each cell is a mark saying whether
// the parent keeps its text, the text the list keeps (none for the parent's), and a '\0'. The
// cells after the last one set are empty. Cells as short as most items' (a name and a class
// name) are kept in the item itself (27 bytes); longer ones in one exact-size block of the heap.
class Cells {
public:
    Cells() = default;
    Cells(Cells&& other) noexcept { TakeFrom(other); }
    Cells& operator=(Cells&& other) noexcept {
        if (this != &other) {
            FreeBlock();
            TakeFrom(other);
        }
        return *this;
    }
    ~Cells() { FreeBlock(); }

    // The text the list keeps for the cell, and whether the parent keeps it instead.
    std::string_view Text(size_t cell, bool* callback = nullptr) const {
        const std::string_view packed = Packed();
        const size_t start = Start(packed, cell);
        const bool set = start < packed.size();
        if (callback != nullptr) *callback = set && packed[start] == kCallback;
        return set ? packed.substr(start + 1, packed.find('\0', start) - start - 1) : std::string_view();
    }
    // LPSTR_TEXTCALLBACKA: the parent keeps the text.
    void Set(size_t cell, LPCSTR text) {
        const std::string_view packed = Packed();
        const bool callback = text == LPSTR_TEXTCALLBACKA;
        const std::string_view kept = callback || text == nullptr ? std::string_view() : std::string_view(text);
        const size_t held = size_t(std::count(packed.begin(), packed.end(), '\0'));
        // What stays before and after the cell's text; the cells up to it empty when not held yet.
        const size_t start = cell < held ? Start(packed, cell) : packed.size();
        const size_t emptyBefore = cell < held ? 0 : cell - held;
        const std::string_view after = cell < held ? packed.substr(packed.find('\0', start)) : std::string_view("", 1);
        const size_t size = start + 2 * emptyBefore + 1 + kept.size() + after.size();
        if (size > UINT32_MAX) throw std::length_error("list view item texts");
        // Written apart first (the text may lie in the cells being replaced), then moved in.
        auto write = [&](char* at) {
            at = std::copy_n(packed.data(), start, at);
            for (size_t i = 0; i < emptyBefore; ++i) {
                *at++ = kKept;
                *at++ = '\0';
            }
            *at++ = callback ? kCallback : kKept;
            at = std::copy(kept.begin(), kept.end(), at);
            std::copy(after.begin(), after.end(), at);
        };
        if (size <= kRoom) {
            char written[kRoom];
            write(written);
            FreeBlock();
            std::memcpy(room_, written, size);
            length_ = static_cast<unsigned char>(size);
            return;
        }
        auto* made = static_cast<uint32_t*>(std::malloc(sizeof(uint32_t) + size));
        if (made == nullptr) throw std::bad_alloc();
        *made = static_cast<uint32_t>(size);
        write(reinterpret_cast<char*>(made + 1));
        FreeBlock();
        std::memcpy(room_, &made, sizeof made);
        length_ = kInBlock;
    }

private:
    static constexpr char kKept = 1, kCallback = 2;
    static constexpr size_t kRoom = 27;
    static constexpr unsigned char kInBlock = 0xFF;  // length_: room_ holds the block's address
    static_assert(kRoom < kInBlock);

    uint32_t* Block() const {
        uint32_t* block = nullptr;
        if (length_ == kInBlock) std::memcpy(&block, room_, sizeof block);
        return block;
    }
    void FreeBlock() {
        std::free(Block());
        length_ = 0;
    }
    // Leaves the other's cells empty.
    void TakeFrom(Cells& other) {
        std::memcpy(room_, other.room_, sizeof room_);
        length_ = std::exchange(other.length_, 0);
    }
    std::string_view Packed() const {
        if (const uint32_t* block = Block()) return std::string_view(reinterpret_cast<const char*>(block + 1), *block);
        return std::string_view(room_, length_);
    }
    // Where the cell's mark is; past the end for a cell never set.
    static size_t Start(std::string_view packed, size_t cell) {
        size_t at = 0;
        for (; cell > 0 && at < packed.size(); --cell) at = packed.find('\0', at) + 1;
        return cell > 0 ? packed.size() : at;
    }
    char room_[kRoom] = {};     // the cells while they fit, else the address of their block
    unsigned char length_ = 0;  // of the cells in room_; kInBlock
};
static_assert(sizeof(Cells) == 28);

// Laid out so that the cells' room fills the item: 48 bytes.
struct ListItem {
    LPARAM param = 0;
    Cells cells;
    int image = 0;
    UINT state = 0;
    int indent = 0;
};
static_assert(sizeof(ListItem) == 48);

// The items in order, in blocks of 16 so that an index finds its item with shifts. As in a
// deque, the items on the shorter side of an insertion or erasure move, so that emptying the
// list from the front or filling it at either end moves none; a block goes once it holds none.
class ItemStore {
public:
    size_t size() const { return size_; }
    ListItem& operator[](size_t index) { return Slot(first_ + index); }
    const ListItem& operator[](size_t index) const { return Slot(first_ + index); }

    void Insert(size_t at, ListItem item) {
        if (at < size_ / 2) {
            if (first_ == 0) {
                blocks_.insert(blocks_.begin(), NewBlock());
                first_ = kBlockItems;
            }
            --first_;
            ++size_;
            for (size_t index = 0; index < at; ++index) (*this)[index] = std::move((*this)[index + 1]);
        } else {
            if (first_ + size_ == blocks_.size() * kBlockItems) blocks_.push_back(NewBlock());
            ++size_;
            for (size_t index = size_ - 1; index > at; --index) (*this)[index] = std::move((*this)[index - 1]);
        }
        (*this)[at] = std::move(item);
    }
    void Erase(size_t at) {
        if (at < size_ / 2) {
            for (size_t index = at; index > 0; --index) (*this)[index] = std::move((*this)[index - 1]);
            (*this)[0] = ListItem();
            ++first_;
            --size_;
            if (first_ == kBlockItems) {
                blocks_.erase(blocks_.begin());
                first_ = 0;
            }
        } else {
            for (size_t index = at; index + 1 < size_; ++index) (*this)[index] = std::move((*this)[index + 1]);
            --size_;
            Slot(first_ + size_) = ListItem();
            if (first_ + size_ <= (blocks_.size() - 1) * kBlockItems) blocks_.pop_back();
        }
        if (size_ == 0) Clear();
    }
    void Clear() {
        blocks_.clear();
        first_ = size_ = 0;
    }
    // Stable: items the order leaves equal keep their places.
    template <typename Less>
    void StableSort(Less less) {
        std::vector<ListItem> sorted;
        sorted.reserve(size_);
        for (size_t index = 0; index < size_; ++index) sorted.push_back(std::move((*this)[index]));
        std::stable_sort(sorted.begin(), sorted.end(), less);
        for (size_t index = 0; index < size_; ++index) (*this)[index] = std::move(sorted[index]);
    }

private:
    static constexpr size_t kBlockShift = 4, kBlockItems = size_t(1) << kBlockShift;
    using Block = std::unique_ptr<ListItem[]>;
    static Block NewBlock() { return std::make_unique<ListItem[]>(kBlockItems); }
    ListItem& Slot(size_t slot) const { return blocks_[slot >> kBlockShift][slot & (kBlockItems - 1)]; }

    std::vector<Block> blocks_;
    size_t first_ = 0;  // the first item's slot in the first block
    size_t size_ = 0;
};

struct Column {
    std::string text;
    int width = 0;
    int format = LVCFMT_LEFT;
};

// The items' places sorted by their values (equal values in item order), so that finding items by
// their value does not walk the list each time; made once a few searches followed a change
// (taking out, reordering items or giving one another value), which drops it. An item added
// joins it.
class ParamIndex {
public:
    // The item at `at` of the items has just been inserted.
    void Inserted(const ItemStore& items, size_t at) {
        if (!built_) return Drop();
        for (uint32_t& index : byValue_) index += index >= at;
        auto key = [&](uint32_t index) { return std::pair(items[index].param, index); };
        byValue_.insert(std::ranges::lower_bound(byValue_, key(uint32_t(at)), {}, key), uint32_t(at));
    }
    void Drop() {
        built_ = false;
        searches_ = 0;
        byValue_.clear();
    }
    // The first index holding the value, -1 for none; nullopt when the value is held by more
    // than one item, or while searches are still few.
    std::optional<int> Find(const ItemStore& items, LPARAM param) {
        if (!built_ && ++searches_ <= kWalkedSearches) return std::nullopt;
        if (!built_) Build(items);
        auto valueAt = [&](uint32_t index) { return items[index].param; };
        auto found = std::ranges::lower_bound(byValue_, param, {}, valueAt);
        if (found == byValue_.end() || valueAt(*found) != param) return -1;
        if (found + 1 != byValue_.end() && valueAt(found[1]) == param) return std::nullopt;
        return int(*found);
    }

private:
    void Build(const ItemStore& items) {
        byValue_.resize(items.size());
        for (size_t i = 0; i < items.size(); ++i) byValue_[i] = uint32_t(i);
        std::ranges::stable_sort(byValue_, {}, [&](uint32_t index) { return items[index].param; });
        built_ = true;
    }
    static constexpr int kWalkedSearches = 4;
    std::vector<uint32_t> byValue_;
    bool built_ = false;
    int searches_ = 0;
};

// The indexes, in order, of the items whose state has one of the bits (the selected items, or
// those with any state), kept as items change state, are inserted, erased and sorted, so that
// looking for them does not walk the whole list.
class RowsWithState {
public:
    explicit RowsWithState(UINT bits) : bits_(bits) {}
    size_t size() const { return rows_.size(); }
    const std::vector<int>& rows() const { return rows_; }
    void Follow(int index, UINT oldState, UINT newState) {
        if (((oldState & bits_) != 0) == ((newState & bits_) != 0)) return;
        auto at = std::ranges::lower_bound(rows_, index);
        if (newState & bits_)
            rows_.insert(at, index);
        else
            rows_.erase(at);
    }
    void Inserted(int index, UINT state) {
        for (int& row : rows_) row += row >= index;
        Follow(index, 0, state);
    }
    void Erased(int index) {
        std::erase(rows_, index);
        for (int& row : rows_) row -= row > index;
    }
    void Clear() { rows_.clear(); }
    void Rebuild(const ItemStore& items) {
        rows_.clear();
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].state & bits_) rows_.push_back(int(i));
    }
    // The first selected index from `from` on that matches, -1 for none.
    template <typename Matches>
    int FirstFrom(int from, Matches matches) const {
        for (auto at = std::ranges::lower_bound(rows_, from); at != rows_.end(); ++at)
            if (matches(*at)) return *at;
        return -1;
    }

private:
    UINT bits_;
    std::vector<int> rows_;
};

// The focused item's index, -1 for none, or unknown (after a parent refused to let another item
// lose the focus, or a sort): then the items are looked through.
constexpr int kFocusUnknown = -2;

struct ListViewState : ControlState {
    ItemStore items;
    ParamIndex byParam;
    RowsWithState selected{LVIS_SELECTED};
    RowsWithState stated{~0U};
    int focused = -1;
    std::vector<Column> columns;
    int top = 0;
    DWORD extended = 0;
    HIMAGELIST images[3] = {};
    int pressed = -1;  // the item under a pressed button, until it is released or dragged
    POINT pressedAt{};
    bool dragged = false;
    int anchor = -1;  // where Shift selections start
    int editing = -1;  // the item whose label is being edited
    LabelEditor editor;
};

constexpr int kIconWidth = 16;
constexpr int kTextMargin = 2;

ListViewState* StateOfList(HWND list) { return StateOf<ListViewState>(list); }
int Count(HWND list) { return static_cast<int>(StateOfList(list)->items.size()); }
bool Valid(HWND list, int index) { return index >= 0 && index < Count(list); }
ListItem& ItemOf(HWND list, int index) { return StateOfList(list)->items[static_cast<size_t>(index)]; }
// The value of the item at the index; 0 when there is none.
LPARAM ParamOf(HWND list, int index) {
    const ItemStore& items = StateOfList(list)->items;
    return index >= 0 && size_t(index) < items.size() ? items[size_t(index)].param : 0;
}
bool IsReport(HWND list) { return (StyleOf(list) & LVS_TYPEMASK) == LVS_REPORT; }
int RowHeight(HWND list) { return std::max(1, ItemHeight(list)); }
int FirstRowTop(HWND list) { return IsReport(list) && !(StyleOf(list) & LVS_NOCOLUMNHEADER) ? RowHeight(list) : 0; }

LRESULT NotifyItem(HWND list, UINT code, int index, UINT newState = 0, UINT oldState = 0, UINT changed = 0) {
    NMLISTVIEW info{};
    info.iItem = index;
    info.uNewState = newState;
    info.uOldState = oldState;
    info.uChanged = changed;
    info.lParam = ParamOf(list, index);
    return SendNotify(list, code, &info.hdr);
}

// The text of a subitem, from the parent when it keeps it.
std::string ItemText(HWND list, int index, int subItem) {
    const ListItem& item = ItemOf(list, index);
    if (subItem < 0) return "";
    bool callback = false;
    const std::string_view kept = item.cells.Text(static_cast<size_t>(subItem), &callback);
    if (!callback) return std::string(kept);
    char buffer[260] = "";
    NMLVDISPINFOA info{};
    info.item.mask = LVIF_TEXT;
    info.item.iItem = index;
    info.item.iSubItem = subItem;
    info.item.pszText = buffer;
    info.item.cchTextMax = sizeof(buffer);
    info.item.lParam = item.param;
    SendNotify(list, LVN_GETDISPINFOA, &info.hdr);
    return info.item.pszText != nullptr && info.item.pszText != LPSTR_TEXTCALLBACKA ? info.item.pszText : "";
}

bool ChangeItem(HWND list, int index, const LVITEMA& change);
RECT RowRect(HWND list, int index);

// The item's row across the whole width, where a change of the item shows (nothing while it
// is scrolled out of view).
void InvalidateRow(HWND list, int index) {
    RECT client{};
    GetClientRect(list, &client);
    RECT row = RowRect(list, index);
    row.right = std::max(row.right, client.right);
    InvalidateRect(list, &row, TRUE);
}

// Takes the bits off every other item that has them (one focus; one selection in LVS_SINGLESEL).
// The focus alone is taken off the one item known to hold it.
void ClearOthers(HWND list, int except, UINT bits) {
    LVITEMA change{};
    change.mask = LVIF_STATE;
    change.stateMask = bits;
    ListViewState* state = StateOfList(list);
    if (bits == LVIS_FOCUSED && state->focused != kFocusUnknown) {
        int holder = state->focused;
        if (holder >= 0 && holder != except && !ChangeItem(list, holder, change)) state->focused = kFocusUnknown;
        return;
    }
    bool allCleared = true;
    const ItemStore& items = state->items;
    for (size_t i = 0; i < items.size(); ++i)
        if (int(i) != except && (items[i].state & bits) && !ChangeItem(list, int(i), change)) allCleared = false;
    if ((bits & LVIS_FOCUSED) && allCleared) state->focused = -1;
}

// Notes where the focus is after an item's state became newState.
void TrackFocus(ListViewState* state, int index, UINT newState) {
    int& focused = state->focused;
    if (focused == kFocusUnknown) return;
    if (newState & LVIS_FOCUSED)
        focused = focused < 0 || focused == index ? index : kFocusUnknown;
    else if (focused == index)
        focused = -1;
}

UINT UniqueBits(DWORD style) { return LVIS_FOCUSED | ((style & LVS_SINGLESEL) ? LVIS_SELECTED : 0); }

void Apply(ListItem& item, const LVITEMA& change, UINT newState) {
    if (change.mask & LVIF_TEXT) item.cells.Set(0, change.pszText);
    if (change.mask & LVIF_IMAGE) item.image = change.iImage;
    if (change.mask & LVIF_PARAM) item.param = change.lParam;
    if (change.mask & LVIF_INDENT) item.indent = change.iIndent;
    item.state = newState;
}

// Applies the item-level fields the change sets, asking the parent first; false when refused.
bool ChangeItem(HWND list, int index, const LVITEMA& change) {
    UINT oldState = ItemOf(list, index).state;
    UINT newState = (change.mask & LVIF_STATE) ? (oldState & ~change.stateMask) | (change.state & change.stateMask) : oldState;
    UINT changed = change.mask & (LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_STATE);
    if (newState == oldState) changed &= ~LVIF_STATE;
    if (changed == 0) return true;
    if (NotifyItem(list, LVN_ITEMCHANGING, index, newState, oldState, changed) != 0) return false;
    if (UINT gained = newState & ~oldState & UniqueBits(StyleOf(list))) ClearOthers(list, index, gained);
    ListViewState* state = StateOfList(list);
    ListItem& item = state->items[size_t(index)];
    const UINT oldItemState = std::exchange(item.state, newState);
    state->selected.Follow(index, oldItemState, newState);
    state->stated.Follow(index, oldItemState, newState);
    Apply(item, change, newState);
    TrackFocus(state, index, newState);
    if (change.mask & LVIF_PARAM) state->byParam.Drop();
    NotifyItem(list, LVN_ITEMCHANGED, index, newState, oldState, changed);
    InvalidateRow(list, index);
    return true;
}

bool SetState(HWND list, int index, UINT state, UINT mask) {
    LVITEMA change{};
    change.mask = LVIF_STATE;
    change.state = state;
    change.stateMask = mask;
    return ChangeItem(list, index, change);
}

LRESULT SetItemState(HWND list, WPARAM index, const LVITEMA* item) {
    if (item == nullptr) return FALSE;
    int at = static_cast<int>(index);
    if (at == -1) {
        // An item whose state would stay as it is is not asked about: the change would be none.
        // A change that gives no bit changes only items with a state: only those are looked at.
        const ListViewState* state = StateOfList(list);
        auto changes = [&](int i) {
            const UINT now = state->items[size_t(i)].state;
            return ((now & ~item->stateMask) | (item->state & item->stateMask)) != now;
        };
        if ((item->state & item->stateMask) == 0) {
            for (int i : std::vector<int>(state->stated.rows()))
                if (Valid(list, i) && changes(i)) SetState(list, i, item->state, item->stateMask);
            return TRUE;
        }
        for (int i = 0; i < Count(list); ++i)
            if (changes(i)) SetState(list, i, item->state, item->stateMask);
        return TRUE;
    }
    return Valid(list, at) && SetState(list, at, item->state, item->stateMask);
}

int SortedPosition(HWND list, const std::string& text) {
    bool descending = (StyleOf(list) & LVS_SORTDESCENDING) != 0;
    int at = 0;
    for (; at < Count(list); ++at) {
        int order = _stricmp(ItemText(list, at, 0).c_str(), text.c_str());
        if (descending ? order < 0 : order > 0) break;
    }
    return at;
}

LRESULT Insert(HWND list, const LVITEMA* item) {
    if (item == nullptr || item->iSubItem != 0) return -1;
    ListItem made;
    Apply(made, *item, (item->mask & LVIF_STATE) ? item->state & item->stateMask : 0);
    ListViewState* state = StateOfList(list);
    const DWORD style = StyleOf(list);
    int at = std::clamp(item->iItem, 0, int(state->items.size()));
    if (style & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) at = SortedPosition(list, std::string(made.cells.Text(0)));
    const UINT itemState = made.state;
    state->items.Insert(size_t(at), std::move(made));
    state->selected.Inserted(at, itemState);
    state->stated.Inserted(at, itemState);
    state->byParam.Inserted(state->items, size_t(at));
    if (state->focused >= at) ++state->focused;
    if (UINT unique = itemState & UniqueBits(style)) ClearOthers(list, at, unique);
    TrackFocus(state, at, itemState);
    NotifyItem(list, LVN_INSERTITEM, at);
    InvalidateRect(list, nullptr, TRUE);
    return at;
}

// An index kept of an item follows it past the erased item, or goes (-1) with it.
void FollowErase(int& kept, int index) {
    if (kept >= index) kept = kept == index ? -1 : kept - 1;
}

// The label edit of the erased item ends cancelled, without a word to the parent of an item
// that is gone.
void Erase(HWND list, int index) {
    ListViewState* state = StateOfList(list);
    state->items.Erase(size_t(index));
    state->selected.Erased(index);
    state->stated.Erased(index);
    state->byParam.Drop();
    FollowErase(state->focused, index);
    if (state->top > index) --state->top;
    FollowErase(state->pressed, index);
    FollowErase(state->anchor, index);
    bool editedGoes = state->editing == index;
    FollowErase(state->editing, index);
    if (editedGoes) state->editor.End(true);
    InvalidateRect(list, nullptr, TRUE);
}

// Every item erased at once: the list as erasing the first item until none is left leaves it.
void EraseAll(HWND list) {
    ListViewState* state = StateOfList(list);
    state->items.Clear();
    state->selected.Clear();
    state->stated.Clear();
    state->byParam.Drop();
    state->focused = state->pressed = state->anchor = -1;
    state->top = 0;
    if (state->editing >= 0) {
        state->editing = -1;
        state->editor.End(true);
    }
    InvalidateRect(list, nullptr, TRUE);
}

LRESULT Delete(HWND list, WPARAM index) {
    int at = static_cast<int>(index);
    if (!Valid(list, at)) return FALSE;
    NotifyItem(list, LVN_DELETEITEM, at);
    Erase(list, at);
    return TRUE;
}

// A parent that answers LVN_DELETEALLITEMS with TRUE gets no LVN_DELETEITEM for each item.
LRESULT DeleteAll(HWND list) {
    if (Count(list) == 0) return TRUE;
    if (NotifyItem(list, LVN_DELETEALLITEMS, -1) != 0) {
        EraseAll(list);
    } else {
        while (Count(list) > 0) {
            NotifyItem(list, LVN_DELETEITEM, 0);
            Erase(list, 0);
        }
    }
    StateOfList(list)->top = 0;
    StateOfList(list)->focused = -1;
    return TRUE;
}

LRESULT GetItem(HWND list, LVITEMA* item) {
    if (item == nullptr || !Valid(list, item->iItem)) return FALSE;
    const ListItem& stored = ItemOf(list, item->iItem);
    if (item->mask & LVIF_TEXT) CopyTextOut(ItemText(list, item->iItem, item->iSubItem), item->pszText, item->cchTextMax);
    if (item->mask & LVIF_IMAGE) item->iImage = stored.image;
    if (item->mask & LVIF_PARAM) item->lParam = stored.param;
    if (item->mask & LVIF_STATE) item->state = stored.state & item->stateMask;
    if (item->mask & LVIF_INDENT) item->iIndent = stored.indent;
    return TRUE;
}

void SetSubItemText(HWND list, int index, int subItem, LPCSTR text) {
    ItemOf(list, index).cells.Set(static_cast<size_t>(subItem), text);
    InvalidateRect(list, nullptr, TRUE);
}

LRESULT SetItem(HWND list, const LVITEMA* item) {
    if (item == nullptr || !Valid(list, item->iItem) || item->iSubItem < 0) return FALSE;
    if (item->iSubItem == 0) return ChangeItem(list, item->iItem, *item);
    if (item->mask & LVIF_TEXT) SetSubItemText(list, item->iItem, item->iSubItem, item->pszText);
    return TRUE;
}

// SetItem checks the index.
LRESULT SetItemText(HWND list, WPARAM index, const LVITEMA* item) {
    if (item == nullptr) return FALSE;
    LVITEMA change = *item;
    change.mask = LVIF_TEXT;
    change.iItem = static_cast<int>(index);
    return SetItem(list, &change);
}

LRESULT GetItemText(HWND list, WPARAM index, LVITEMA* item) {
    if (item == nullptr || !Valid(list, static_cast<int>(index))) return 0;
    return CopyTextOut(ItemText(list, static_cast<int>(index), item->iSubItem), item->pszText, item->cchTextMax);
}

// The first item after the start with every state asked for: the focused item when it is known,
// else the first fitting selected item; only a search for neither walks the items.
LRESULT GetNextItem(HWND list, WPARAM start, LPARAM flags) {
    const UINT wanted = static_cast<UINT>(flags) & (LVNI_SELECTED | LVNI_FOCUSED);
    const ListViewState* state = StateOfList(list);
    const ItemStore& items = state->items;
    const int from = std::max(0, static_cast<int>(start) + 1);
    auto fits = [&](int index) { return (items[size_t(index)].state & wanted) == wanted; };
    if ((wanted & LVNI_FOCUSED) && state->focused != kFocusUnknown)
        return state->focused >= from && fits(state->focused) ? state->focused : -1;
    if (wanted & LVNI_SELECTED) return state->selected.FirstFrom(from, fits);
    for (int i = from; i < static_cast<int>(items.size()); ++i)
        if (fits(i)) return i;
    return -1;
}

bool Matches(HWND list, int index, const LVFINDINFOA& find) {
    if ((find.flags & LVFI_PARAM) && ItemOf(list, index).param != find.lParam) return false;
    if (!(find.flags & (LVFI_STRING | LVFI_PARTIAL)) || find.psz == nullptr) return (find.flags & LVFI_PARAM) != 0;
    std::string text = ItemText(list, index, 0);
    if (find.flags & LVFI_PARTIAL) return _strnicmp(text.c_str(), find.psz, std::strlen(find.psz)) == 0;
    return _stricmp(text.c_str(), find.psz) == 0;
}

LRESULT FindItem(HWND list, WPARAM start, const LVFINDINFOA* find) {
    if (find == nullptr) return -1;
    ListViewState* state = StateOfList(list);
    const ItemStore& items = state->items;
    int count = static_cast<int>(items.size());
    int from = std::max(-1, static_cast<int>(start));
    bool wraps = (find->flags & LVFI_WRAP) != 0;
    if ((find->flags & (LVFI_PARAM | LVFI_STRING | LVFI_PARTIAL)) == LVFI_PARAM) {
        // A value the index knows one item holds: that item, when the search reaches it.
        if (std::optional<int> only = state->byParam.Find(items, find->lParam))
            return *only >= 0 && (wraps || *only > from) ? *only : -1;
    }
    int steps = wraps ? count : count - from - 1;
    for (int step = 1; step <= steps; ++step) {
        int index = (from + step) % count;
        if ((find->flags & LVFI_PARAM) && items[size_t(index)].param != find->lParam) continue;
        if (Matches(list, index, *find)) return index;
    }
    return -1;
}

LRESULT Sort(HWND list, WPARAM sortParam, LPARAM compare) {
    auto order = reinterpret_cast<PFNLVCOMPARE>(compare);
    if (order == nullptr) return FALSE;
    ListViewState* state = StateOfList(list);
    state->items.StableSort([&](const ListItem& a, const ListItem& b) { return order(a.param, b.param, static_cast<LPARAM>(sortParam)) < 0; });
    state->selected.Rebuild(state->items);
    state->stated.Rebuild(state->items);
    state->byParam.Drop();
    state->focused = kFocusUnknown;
    InvalidateRect(list, nullptr, TRUE);
    return TRUE;
}

LRESULT SetExtendedStyle(HWND list, WPARAM mask, LPARAM style) {
    DWORD& extended = StateOfList(list)->extended;
    DWORD previous = extended;
    DWORD changing = mask == 0 ? 0xFFFFFFFF : static_cast<DWORD>(mask);
    extended = (extended & ~changing) | (static_cast<DWORD>(style) & changing);
    return previous;
}

int AutoWidth(HWND list, int column, bool withHeader) {
    int widest = withHeader ? TextWidth(list, StateOfList(list)->columns[static_cast<size_t>(column)].text) : 0;
    for (int i = 0; i < Count(list); ++i) widest = std::max(widest, TextWidth(list, ItemText(list, i, column)));
    return widest + 2 * kTextMargin;
}

LRESULT SetColumnWidth(HWND list, WPARAM column, LPARAM width) {
    int at = static_cast<int>(column);
    std::vector<Column>& columns = StateOfList(list)->columns;
    if (at < 0 || at >= static_cast<int>(columns.size())) return FALSE;
    int cx = static_cast<int>(width);
    columns[column].width = cx >= 0 ? cx : AutoWidth(list, at, cx == LVSCW_AUTOSIZE_USEHEADER);
    InvalidateRect(list, nullptr, TRUE);
    return TRUE;
}

LRESULT InsertColumn(HWND list, WPARAM index, const LVCOLUMNA* column) {
    if (column == nullptr) return -1;
    std::vector<Column>& columns = StateOfList(list)->columns;
    int at = std::clamp(static_cast<int>(index), 0, static_cast<int>(columns.size()));
    Column made;
    if ((column->mask & LVCF_TEXT) && column->pszText != nullptr) made.text = column->pszText;
    if (column->mask & LVCF_WIDTH) made.width = column->cx;
    if (column->mask & LVCF_FMT) made.format = column->fmt;
    columns.insert(columns.begin() + at, made);
    InvalidateRect(list, nullptr, TRUE);
    return at;
}

LRESULT GetColumn(HWND list, WPARAM index, LVCOLUMNA* column) {
    std::vector<Column>& columns = StateOfList(list)->columns;
    if (column == nullptr || index >= columns.size()) return FALSE;
    if (column->mask & LVCF_TEXT) CopyTextOut(columns[index].text, column->pszText, column->cchTextMax);
    if (column->mask & LVCF_WIDTH) column->cx = columns[index].width;
    if (column->mask & LVCF_FMT) column->fmt = columns[index].format;
    if (column->mask & LVCF_SUBITEM) column->iSubItem = static_cast<int>(index);
    return TRUE;
}

LRESULT DeleteColumn(HWND list, WPARAM index) {
    std::vector<Column>& columns = StateOfList(list)->columns;
    if (index >= columns.size()) return FALSE;
    columns.erase(columns.begin() + static_cast<std::ptrdiff_t>(index));
    InvalidateRect(list, nullptr, TRUE);
    return TRUE;
}

int RowsShown(HWND list) {
    RECT client{};
    GetClientRect(list, &client);
    return std::max(1, (client.bottom - FirstRowTop(list)) / RowHeight(list));
}

LRESULT EnsureVisible(HWND list, WPARAM index) {
    int at = static_cast<int>(index);
    if (!Valid(list, at)) return FALSE;
    int& top = StateOfList(list)->top;
    const int before = top;
    int shown = RowsShown(list);
    if (at < top) top = at;
    else if (at >= top + shown) top = at - shown + 1;
    if (top != before) InvalidateRect(list, nullptr, TRUE);
    return TRUE;
}

// The x of each column's left edge, and one past the last; a single column as wide as the
// window outside report view.
std::vector<int> ColumnEdges(HWND list) {
    RECT client{};
    GetClientRect(list, &client);
    std::vector<int> edges{0};
    if (!IsReport(list) || StateOfList(list)->columns.empty()) {
        edges.push_back(client.right);
        return edges;
    }
    for (const Column& column : StateOfList(list)->columns) edges.push_back(edges.back() + column.width);
    return edges;
}

int IconWidth(HWND list) { return StateOfList(list)->images[LVSIL_SMALL] != nullptr ? kIconWidth : 0; }

RECT RowRect(HWND list, int index) {
    int y = FirstRowTop(list) + (index - StateOfList(list)->top) * RowHeight(list);
    return RECT{0, y, ColumnEdges(list).back(), y + RowHeight(list)};
}

LRESULT GetItemRect(HWND list, WPARAM index, RECT* rect) {
    if (rect == nullptr || !Valid(list, static_cast<int>(index))) return FALSE;
    int part = rect->left;
    RECT row = RowRect(list, static_cast<int>(index));
    int labelLeft = IconWidth(list);
    if (part == LVIR_ICON) row.right = labelLeft;
    if (part == LVIR_LABEL) {
        row.left = labelLeft;
        row.right = ColumnEdges(list)[1];
    }
    *rect = row;
    return TRUE;
}

int ColumnAt(HWND list, int x) {
    std::vector<int> edges = ColumnEdges(list);
    for (size_t i = 1; i < edges.size(); ++i)
        if (x >= edges[i - 1] && x < edges[i]) return static_cast<int>(i) - 1;
    return -1;
}

LRESULT HitTest(HWND list, LVHITTESTINFO* hit) {
    if (hit == nullptr) return -1;
    hit->iItem = -1;
    hit->iSubItem = 0;
    hit->flags = LVHT_NOWHERE;
    int y = hit->pt.y - FirstRowTop(list);
    int column = ColumnAt(list, hit->pt.x);
    int index = y < 0 ? -1 : StateOfList(list)->top + y / RowHeight(list);
    if (!Valid(list, index) || column < 0) return -1;
    hit->iItem = index;
    hit->iSubItem = column;
    hit->flags = hit->pt.x < IconWidth(list) ? LVHT_ONITEMICON : LVHT_ONITEMLABEL;
    return index;
}

int ItemAtPoint(HWND list, LPARAM point) {
    LVHITTESTINFO hit{{GET_X_LPARAM(point), GET_Y_LPARAM(point)}, 0, -1, 0};
    return static_cast<int>(HitTest(list, &hit));
}

LRESULT NotifyActivate(HWND list, UINT code, int index, LPARAM point) {
    NMITEMACTIVATE info{};
    info.iItem = index;
    info.iSubItem = 0;
    info.ptAction = POINT{GET_X_LPARAM(point), GET_Y_LPARAM(point)};
    info.lParam = ParamOf(list, index);
    return SendNotify(list, code, &info.hdr);
}

// The item becomes the only one selected, and the focused one.
void SelectAlone(HWND list, int index) {
    LVITEMA clear{};
    clear.mask = LVIF_STATE;
    clear.stateMask = LVIS_SELECTED;
    for (int i = 0; i < Count(list); ++i)
        if (i != index && (ItemOf(list, i).state & LVIS_SELECTED)) ChangeItem(list, i, clear);
    if (Valid(list, index)) SetState(list, index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// Only the items from the anchor to the index are selected; the index gets the focus.
void SelectRange(HWND list, int index) {
    ListViewState* state = StateOfList(list);
    int anchor = Valid(list, state->anchor) ? state->anchor : index;
    int low = std::min(anchor, index), high = std::max(anchor, index);
    for (int i = 0; i < Count(list); ++i) {
        bool wanted = i >= low && i <= high;
        if (((ItemOf(list, i).state & LVIS_SELECTED) != 0) != wanted) SetState(list, i, wanted ? LVIS_SELECTED : 0, LVIS_SELECTED);
    }
    SetState(list, index, LVIS_FOCUSED, LVIS_FOCUSED);
}

bool Pressed(int key) { return (GetKeyState(key) & 0x8000) != 0; }
bool MultipleSelection(HWND list) { return !(StyleOf(list) & LVS_SINGLESEL); }

// A click on an item with the modifier keys held as the mouse message says.
void ClickSelect(HWND list, int index, WPARAM keys) {
    ListViewState* state = StateOfList(list);
    bool multiple = MultipleSelection(list) && Valid(list, index);
    if (multiple && (keys & MK_SHIFT)) return SelectRange(list, index);
    if (multiple && (keys & MK_CONTROL)) {
        UINT selected = ItemOf(list, index).state & LVIS_SELECTED;
        SetState(list, index, (selected ^ LVIS_SELECTED) | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        state->anchor = index;
        return;
    }
    SelectAlone(list, index);
    state->anchor = index;
}

bool OnHeader(HWND list, LPARAM point) { return GET_Y_LPARAM(point) < FirstRowTop(list); }

LRESULT OnButtonDown(HWND list, WPARAM keys, LPARAM point) {
    SetFocus(list);
    ListViewState* state = StateOfList(list);
    if (OnHeader(list, point)) {
        NMLISTVIEW info{};
        info.iItem = -1;
        info.iSubItem = ColumnAt(list, GET_X_LPARAM(point));
        if (info.iSubItem >= 0) SendNotify(list, LVN_COLUMNCLICK, &info.hdr);
        return 0;
    }
    int index = ItemAtPoint(list, point);
    ClickSelect(list, index, keys);
    state->pressed = index;
    state->pressedAt = POINT{GET_X_LPARAM(point), GET_Y_LPARAM(point)};
    state->dragged = false;
    return 0;
}

LRESULT OnButtonUp(HWND list, UINT code, LPARAM point) {
    ListViewState* state = StateOfList(list);
    bool dragged = state->dragged;
    state->pressed = -1;
    if (!dragged && !OnHeader(list, point)) NotifyActivate(list, code, ItemAtPoint(list, point), point);
    return 0;
}

// A pressed item moved by more than the drag distance starts a drag, which the parent runs.
LRESULT OnMouseMove(HWND list, WPARAM keys, LPARAM point) {
    ListViewState* state = StateOfList(list);
    if (state->pressed < 0 || state->dragged || !(keys & (MK_LBUTTON | MK_RBUTTON))) return 0;
    if (!PassedDragDistance(state->pressedAt, point)) return 0;
    state->dragged = true;
    NMLISTVIEW info{};
    info.iItem = state->pressed;
    info.ptAction = state->pressedAt;
    info.lParam = ItemOf(list, state->pressed).param;
    SendNotify(list, (keys & MK_LBUTTON) ? LVN_BEGINDRAG : LVN_BEGINRDRAG, &info.hdr);
    return 0;
}

int KeyTarget(HWND list, WPARAM key) {
    int focused = static_cast<int>(GetNextItem(list, static_cast<WPARAM>(-1), LVNI_FOCUSED));
    int last = Count(list) - 1;
    switch (key) {
    case VK_UP: return std::max(0, focused - 1);
    case VK_DOWN: return std::min(last, focused + 1);
    case VK_HOME: return 0;
    case VK_END: return last;
    }
    return -1;
}

LRESULT OnKeyDown(HWND list, WPARAM key) {
    NMLVKEYDOWN info{};
    info.wVKey = static_cast<WORD>(key);
    SendNotify(list, LVN_KEYDOWN, &info.hdr);
    if (key == VK_RETURN) {
        NMHDR header{};
        SendNotify(list, NM_RETURN, &header);
        return 0;
    }
    int target = KeyTarget(list, key);
    if (!Valid(list, target)) return 0;
    if (MultipleSelection(list) && Pressed(VK_SHIFT)) SelectRange(list, target);
    else if (MultipleSelection(list) && Pressed(VK_CONTROL)) SetState(list, target, LVIS_FOCUSED, LVIS_FOCUSED);
    else {
        SelectAlone(list, target);
        StateOfList(list)->anchor = target;
    }
    EnsureVisible(list, static_cast<WPARAM>(target));
    return 0;
}

void PaintHeader(HWND list, HDC dc) {
    std::vector<int> edges = ColumnEdges(list);
    RECT band{0, 0, edges.back(), FirstRowTop(list)};
    FillRect(dc, &band, GetSysColorBrush(COLOR_3DFACE));
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    const std::vector<Column>& columns = StateOfList(list)->columns;
    for (size_t i = 0; i < columns.size(); ++i)
        TextOutA(dc, edges[i] + kTextMargin, 0, columns[i].text.c_str(), static_cast<int>(columns[i].text.size()));
}

void PaintItem(HWND list, HDC dc, int index, bool showSelection) {
    RECT row = RowRect(list, index);
    std::vector<int> edges = ColumnEdges(list);
    bool highlighted = showSelection && (ItemOf(list, index).state & LVIS_SELECTED);
    size_t shownColumns = IsReport(list) ? edges.size() - 1 : 1;
    if (HIMAGELIST images = StateOfList(list)->images[LVSIL_SMALL])
        ImageList_Draw(images, ItemOf(list, index).image, dc, row.left, row.top, ILD_TRANSPARENT | (highlighted ? ILD_SELECTED : 0));
    for (size_t column = 0; column < shownColumns; ++column) {
        RECT cell{edges[column] + (column == 0 ? IconWidth(list) : 0), row.top, edges[column + 1], row.bottom};
        DrawTextRow(dc, cell, cell.left + kTextMargin, ItemText(list, index, static_cast<int>(column)),
                    highlighted && (column == 0 || (StateOfList(list)->extended & LVS_EX_FULLROWSELECT)));
    }
}

LRESULT OnPaint(HWND list) {
    return PaintRows(list, [&](HDC dc, const RECT&) {
        // Only the parts the update reaches are drawn: the others would be clipped away whole.
        RECT reached{};
        GetClipBox(dc, &reached);
        if (FirstRowTop(list) > reached.top) PaintHeader(list, dc);
        bool showSelection = GetFocus() == list || (StyleOf(list) & LVS_SHOWSELALWAYS);
        int top = StateOfList(list)->top;
        for (int i = top; i < Count(list) && i < top + RowsShown(list) + 1; ++i) {
            const RECT row = RowRect(list, i);
            if (row.bottom > reached.top && row.top < reached.bottom) PaintItem(list, dc, i, showSelection);
        }
    });
}

LRESULT NotifyLabel(HWND list, UINT code, int index, const std::string* text) {
    NMLVDISPINFOA info{};
    info.item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
    info.item.iItem = index;
    info.item.state = ItemOf(list, index).state;
    info.item.lParam = ItemOf(list, index).param;
    std::string shown = text != nullptr ? *text : ItemText(list, index, 0);
    info.item.pszText = code == LVN_ENDLABELEDITA && text == nullptr ? nullptr : shown.data();
    info.item.cchTextMax = static_cast<int>(shown.size()) + 1;
    return SendNotify(list, code, &info.hdr);
}

LRESULT EditLabel(HWND list, WPARAM index) {
    ListViewState* state = StateOfList(list);
    int at = static_cast<int>(index);
    state->editor.End(false);
    if (!Valid(list, at) || NotifyLabel(list, LVN_BEGINLABELEDITA, at, nullptr) != 0) return 0;
    EnsureVisible(list, index);
    RECT label{LVIR_LABEL, 0, 0, 0};
    GetItemRect(list, index, &label);
    state->editing = at;
    HWND edit = state->editor.Begin(list, label, ItemText(list, at, 0), state->font, [list](const std::string* text) {
        ListViewState* ending = StateOfList(list);
        int item = std::exchange(ending->editing, -1);
        if (!Valid(list, item)) return;
        bool kept = NotifyLabel(list, LVN_ENDLABELEDITA, item, text) != 0;
        if (kept && text != nullptr) SetSubItemText(list, item, 0, text->c_str());
    });
    if (edit == nullptr) state->editing = -1;
    return reinterpret_cast<LRESULT>(edit);
}

LRESULT NotifyPlain(HWND list, UINT code) {
    NMHDR header{};
    SendNotify(list, code, &header);
    InvalidateRect(list, nullptr, TRUE);
    return 0;
}

std::optional<LRESULT> ItemMessage(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case LVM_GETITEMCOUNT: return Count(list);
    case LVM_INSERTITEMA: return Insert(list, Arg<LVITEMA>(lParam));
    case LVM_DELETEITEM: return Delete(list, wParam);
    case LVM_DELETEALLITEMS: return DeleteAll(list);
    case LVM_GETITEMA: return GetItem(list, Arg<LVITEMA>(lParam));
    case LVM_SETITEMA: return SetItem(list, Arg<LVITEMA>(lParam));
    case LVM_GETITEMTEXTA: return GetItemText(list, wParam, Arg<LVITEMA>(lParam));
    case LVM_SETITEMTEXTA: return SetItemText(list, wParam, Arg<LVITEMA>(lParam));
    case LVM_SETITEMSTATE: return SetItemState(list, wParam, Arg<LVITEMA>(lParam));
    case LVM_GETITEMSTATE:
        return Valid(list, static_cast<int>(wParam)) ? ItemOf(list, static_cast<int>(wParam)).state & static_cast<UINT>(lParam) : 0;
    case LVM_GETNEXTITEM: return GetNextItem(list, wParam, lParam);
    case LVM_GETSELECTEDCOUNT: return static_cast<LRESULT>(StateOfList(list)->selected.size());
    case LVM_FINDITEMA: return FindItem(list, wParam, Arg<LVFINDINFOA>(lParam));
    case LVM_SORTITEMS: return Sort(list, wParam, lParam);
    }
    return std::nullopt;
}

LRESULT ViewMessage(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
    ListViewState* state = StateOfList(list);
    switch (message) {
    case LVM_SETIMAGELIST: return SwapImageList(list, state->images, 3, wParam, lParam);
    case LVM_GETIMAGELIST: return wParam <= LVSIL_STATE ? reinterpret_cast<LRESULT>(state->images[wParam]) : 0;
    case LVM_SETEXTENDEDLISTVIEWSTYLE: return SetExtendedStyle(list, wParam, lParam);
    case LVM_GETEXTENDEDLISTVIEWSTYLE: return state->extended;
    case LVM_INSERTCOLUMNA: return InsertColumn(list, wParam, Arg<LVCOLUMNA>(lParam));
    case LVM_GETCOLUMNA: return GetColumn(list, wParam, Arg<LVCOLUMNA>(lParam));
    case LVM_DELETECOLUMN: return DeleteColumn(list, wParam);
    case LVM_SETCOLUMNWIDTH: return SetColumnWidth(list, wParam, lParam);
    case LVM_GETCOLUMNWIDTH: return wParam < state->columns.size() ? state->columns[wParam].width : 0;
    case LVM_ENSUREVISIBLE: return EnsureVisible(list, wParam);
    case LVM_GETTOPINDEX: return state->top;
    case LVM_GETITEMRECT: return GetItemRect(list, wParam, Arg<RECT>(lParam));
    case LVM_HITTEST: return HitTest(list, Arg<LVHITTESTINFO>(lParam));
    case LVM_GETSTRINGWIDTHA: return lParam != 0 ? TextWidth(list, reinterpret_cast<LPCSTR>(lParam)) : 0;
    case LVM_EDITLABELA: return EditLabel(list, wParam);
    case LVM_GETEDITCONTROL: return reinterpret_cast<LRESULT>(state->editor.Window());
    case LVM_CANCELEDITLABEL: return state->editor.End(true), 0;
    case LVM_GETSELECTIONMARK: return state->anchor;
    case LVM_SETSELECTIONMARK: {
        int previous = state->anchor;
        state->anchor = Valid(list, static_cast<int>(lParam)) ? static_cast<int>(lParam) : -1;
        return previous;
    }
    }
    return 0;
}

// The mouse, keyboard and focus messages, each with its handler.
struct InputHandler {
    UINT message;
    LRESULT (*handle)(HWND list, WPARAM wParam, LPARAM lParam);
};
constexpr InputHandler kInputHandlers[] = {
    {WM_LBUTTONDOWN, [](HWND list, WPARAM wParam, LPARAM lParam) { return OnButtonDown(list, wParam, lParam); }},
    {WM_RBUTTONDOWN,
     [](HWND list, WPARAM wParam, LPARAM lParam) { return OnButtonDown(list, wParam & ~(MK_SHIFT | MK_CONTROL), lParam); }},
    {WM_LBUTTONUP, [](HWND list, WPARAM, LPARAM lParam) { return OnButtonUp(list, NM_CLICK, lParam); }},
    {WM_RBUTTONUP, [](HWND list, WPARAM, LPARAM lParam) { return OnButtonUp(list, NM_RCLICK, lParam); }},
    {WM_LBUTTONDBLCLK,
     [](HWND list, WPARAM, LPARAM lParam) { return NotifyActivate(list, NM_DBLCLK, ItemAtPoint(list, lParam), lParam); }},
    {WM_MOUSEMOVE, [](HWND list, WPARAM wParam, LPARAM lParam) { return OnMouseMove(list, wParam, lParam); }},
    {WM_KEYDOWN, [](HWND list, WPARAM wParam, LPARAM) { return OnKeyDown(list, wParam); }},
    {WM_SETFOCUS, [](HWND list, WPARAM, LPARAM) { return NotifyPlain(list, NM_SETFOCUS); }},
    {WM_KILLFOCUS, [](HWND list, WPARAM, LPARAM) { return NotifyPlain(list, NM_KILLFOCUS); }},
};

const InputHandler* InputHandlerOf(UINT message) {
    for (const InputHandler& handler : kInputHandlers)
        if (handler.message == message) return &handler;
    return nullptr;
}

}  // namespace

LRESULT CALLBACK ListViewProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT answer = 0;
    if (message == WM_DESTROY && StateOfList(list) != nullptr) DeleteAll(list);
    if (HandleCommonMessage<ListViewState>(list, message, wParam, &answer)) return answer;
    if (message >= LVM_FIRST && message < LVM_FIRST + 0x100) {
        if (StateOfList(list) == nullptr) return 0;
        std::optional<LRESULT> result = ItemMessage(list, message, wParam, lParam);
        return result ? *result : ViewMessage(list, message, wParam, lParam);
    }
    if (const InputHandler* input = InputHandlerOf(message)) return input->handle(list, wParam, lParam);
    switch (message) {
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_PAINT: return OnPaint(list);
    }
    return DefWindowProcA(list, message, wParam, lParam);
}

}  // namespace qxwin
