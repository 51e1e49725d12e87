// The data on the clipboard, for the clipboard functions: one handle per format in the order
// the formats were set. The store owns the handles it holds: replacing a format's data or
// emptying the store frees them (global memory blocks with GlobalFree, bitmaps and palettes
// with DeleteObject). What is left at the end of the process is not freed.
#pragma once

#include <utility>
#include <vector>

#include "platform/win32/win32_types.h"

namespace qxwin {

class ClipboardStore {
public:
    ClipboardStore() = default;
    ClipboardStore(const ClipboardStore&) = delete;
    ClipboardStore& operator=(const ClipboardStore&) = delete;

    void Set(UINT format, HANDLE data);  // a null handle marks the format available without data
    HANDLE Get(UINT format) const;       // null when the format is not there
    bool Has(UINT format) const;
    int Count() const;
    UINT Next(UINT format) const;  // the format set after this one (0 gives the first), 0 after the last
    void Empty();

private:
    using Entries = std::vector<std::pair<UINT, HANDLE>>;
    Entries::const_iterator Find(UINT format) const;

    Entries entries_;
};

// The one clipboard of the session.
ClipboardStore& TheClipboardStore();

}  // namespace qxwin
