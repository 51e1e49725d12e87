// The menu views' clipboard operations over the records of the format, and the process-wide
// clip state.
#include "painters/menu/menu_clipboard.h"

#include "painters/menu/menu_clip_records.h"
#include "painters/menu/menu_clip_writer.h"
#include "painters/menu/menu_layout_view.h"

#include <algorithm>
#include <cstring>

namespace {

UINT SubtreeCount(const CQXWS_MenuItem* item) {
    UINT count = 1;
    for (const CQXWS_MenuItem* child = item->FirstChild; child != nullptr; child = child->NextSibling)
        count += SubtreeCount(child);
    return count;
}

// The items a copy writes: the selected children of the current item's parent, or the current
// item alone.
std::vector<CQXWS_MenuItem*> CopiedItems(CQXWS_MenuLayoutView* view) {
    CQXWS_MenuItem* current = view->CurrentItem();
    if (current == nullptr || current->Parent == nullptr) return {};
    if (view->HasMultiSelection()) return view->SelectedChildrenOf(current->Parent);
    return {current};
}

// The block's size as the estimate gives it: the current item's, or with a selection that of
// every child of the parent.
SIZE_T EstimatedSize(CQXWS_MenuLayoutView* view) {
    CQXWS_MenuItem* current = view->CurrentItem();
    if (!view->HasMultiSelection()) return QXWS_GetMenuClipItemSize(current);
    SIZE_T size = 0;
    for (CQXWS_MenuItem* child = current->Parent->FirstChild; child != nullptr; child = child->NextSibling)
        size += QXWS_GetMenuClipItemSize(child);
    return size;
}

// Places the records in a new zero-filled global block of at least the estimated size; null
// when no memory could be had.
HGLOBAL CopyToGlobal(const std::vector<BYTE>& records, SIZE_T estimate) {
    HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, std::max(estimate, SIZE_T(records.size())));
    if (handle == nullptr) return nullptr;
    void* bytes = GlobalLock(handle);
    if (bytes == nullptr) {
        GlobalFree(handle);
        return nullptr;
    }
    std::memcpy(bytes, records.data(), records.size());
    GlobalUnlock(handle);
    return handle;
}

// Everything but the registered format goes back to 0.
void ForgetBlock() {
    QXWS_MenuClipState& state = QXWS_MenuClip();
    const UINT format = state.Format;
    state = QXWS_MenuClipState{};
    state.Format = format;
}

}  // namespace

QXWS_MenuClipState& QXWS_MenuClip() {
    static QXWS_MenuClipState state;
    return state;
}

void QXWS_RegisterMenuClipFormat() {
    QXWS_MenuClipState& state = QXWS_MenuClip();
    state = QXWS_MenuClipState{};
    state.Format = RegisterClipboardFormatA(QXWS_MENU_CLIP_FORMAT);
}

BOOL QXWS_MenuClipboardPending() {
    const QXWS_MenuClipState& state = QXWS_MenuClip();
    return state.Address != nullptr && GetClipboardOwner() == state.Owner && IsClipboardFormatAvailable(state.Format);
}

BOOL QXWS_CopyMenuItemsToClipboard(CQXWS_MenuLayoutView* view) {
    CQXWS_MenuItem* current = view != nullptr ? view->CurrentItem() : nullptr;
    if (current == nullptr || current->Parent == nullptr) return FALSE;
    if (!OpenClipboard(view->ViewWindow())) return FALSE;
    EmptyClipboard();
    const std::vector<CQXWS_MenuItem*> items = CopiedItems(view);
    UINT count = 0;
    for (const CQXWS_MenuItem* item : items) count += SubtreeCount(item);
    const std::vector<BYTE> records = count != 0 ? QXWS_WriteMenuClipRecords(items, view->MovingFlag()) : std::vector<BYTE>{};
    HGLOBAL handle = records.empty() ? nullptr : CopyToGlobal(records, EstimatedSize(view));
    if (handle != nullptr && SetClipboardData(QXWS_MenuClip().Format, handle) == nullptr) {
        GlobalFree(handle);
        handle = nullptr;
    }
    if (handle != nullptr) {
        QXWS_MenuClipState& state = QXWS_MenuClip();
        state.Handle = handle;
        state.Address = static_cast<BYTE*>(GlobalLock(handle));
        GlobalUnlock(handle);
        state.Count = count;
        state.Size = GlobalSize(handle);
        state.Owner = view->ViewWindow();
    }
    CloseClipboard();
    return handle != nullptr;
}

// Only the block this process placed is read: data another program put under the format
// since (or a block of another process) is left alone.
BOOL QXWS_PasteMenuItemsFromClipboard(CQXWS_MenuLayoutView* view, UINT mode) {
    if (view == nullptr || view->CurrentItem() == nullptr) return TRUE;
    QXWS_MenuClipState& state = QXWS_MenuClip();
    if (state.Handle == nullptr || !OpenClipboard(view->ViewWindow())) return FALSE;
    HANDLE data = GetClipboardData(state.Format);
    const BYTE* bytes = data == state.Handle ? static_cast<const BYTE*>(GlobalLock(data)) : nullptr;
    if (bytes == nullptr) {
        CloseClipboard();
        return FALSE;
    }
    const SIZE_T size = GlobalSize(data);
    state.End = bytes + size;
    view->PasteBlock(bytes, size, mode);
    GlobalUnlock(data);
    ForgetBlock();
    EmptyClipboard();
    CloseClipboard();
    return TRUE;
}
