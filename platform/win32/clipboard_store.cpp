/*
 * Holds the clipboard's handles as pairs in a vector, each format at most once because Set looks
 * for it before appending. Release picks the way a handle is freed when Set replaces it or Empty
 * drops it.
 */
#include "platform/win32/clipboard_store.h"

#include <algorithm>

#include "platform/win32/clipboard_formats.h"
#include "platform/win32/gdi_objects.h"
#include "platform/win32/kernel.h"

namespace qxwin {
namespace {

bool HoldsGdiObject(UINT format) {
    return format == CF_BITMAP || format == CF_PALETTE || format == CF_DSPBITMAP ||
           (format >= CF_GDIOBJFIRST && format <= CF_GDIOBJLAST);
}

void Release(UINT format, HANDLE data) {
    // A null handle only marks its format as available, so there is nothing to free.
    if (data == nullptr || format == CF_OWNERDISPLAY) return;
    if (HoldsGdiObject(format)) DeleteObject(data);
    else GlobalFree(data);
}

}  // namespace

ClipboardStore::Entries::const_iterator ClipboardStore::Find(UINT format) const {
    return std::find_if(entries_.begin(), entries_.end(), [format](const auto& e) { return e.first == format; });
}

void ClipboardStore::Set(UINT format, HANDLE data) {
    // Find gives a const iterator; its distance from the start makes one that can be written
    // through.
    auto found = entries_.begin() + (Find(format) - entries_.cbegin());
    if (found == entries_.end()) {
        entries_.emplace_back(format, data);
        return;
    }
    // Setting the same handle again must not free it, as the entry goes on holding it.
    if (found->second != data) Release(format, found->second);
    found->second = data;
}

HANDLE ClipboardStore::Get(UINT format) const {
    auto found = Find(format);
    return found == entries_.end() ? nullptr : found->second;
}

bool ClipboardStore::Has(UINT format) const { return Find(format) != entries_.end(); }

int ClipboardStore::Count() const { return static_cast<int>(entries_.size()); }

UINT ClipboardStore::Next(UINT format) const {
    if (format == 0) return entries_.empty() ? 0 : entries_.front().first;
    auto found = Find(format);
    // An unknown format and the last one both answer 0. With 1 and 13 set, 1 leads to 13 and 13 to
    // 0.
    if (found == entries_.end() || ++found == entries_.end()) return 0;
    return found->first;
}

void ClipboardStore::Empty() {
    for (const auto& [format, data] : entries_) Release(format, data);
    entries_.clear();
}

ClipboardStore& TheClipboardStore() {
    static ClipboardStore store;
    return store;
}

}  // namespace qxwin
