// The stand-in's own query beside GetDlgItem: the lowest id a parent's children leave free,
// found without asking for each id taken below it in turn.
#pragma once

#include "platform/win32/win32_types.h"

namespace qxwin {

// The lowest id from `from` up for which GetDlgItem(parent, id) answers null; `from` for a
// window that is no window.
int LowestFreeChildId(HWND parent, int from);

}  // namespace qxwin
