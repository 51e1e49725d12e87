// The menu views' clipboard format "MENUCLIP90": one or more menu items, each with its whole
// subtree, its properties and the scripts of its events, as plain little-endian records in a
// global memory block. Cut, Copy, Duplicate and the drag move and copy write it; Paste,
// Duplicate and the drags read it back under a parent of the same or of another menu.
//
// The clip state is process-wide, shared by every menu view: the registered format, the last
// block written (its handle and locked address while it is pending), and during a paste the end
// of the block being read. The clipboard owns the blocks it holds; the state only points at them.
#pragma once

#include "platform/win32/windows.h"

class CQXWS_MenuLayoutView;

struct QXWS_MenuClipState {
    UINT Format = 0;           // "MENUCLIP90", registered by every menu view as it is made
    HGLOBAL Handle = nullptr;  // the last block written
    BYTE* Address = nullptr;   // its locked address; nonzero while a block of this process is pending
    UINT Count = 0;            // items counted for the last copy
    SIZE_T Size = 0;           // the last block's size
    const BYTE* End = nullptr; // during a paste: one past the last byte of the block read
    HWND Owner = nullptr;      // the window that placed the last block (the clipboard's owner then)
};

QXWS_MenuClipState& QXWS_MenuClip();

// Registers the format and resets the rest of the clip state (every menu view's constructor).
void QXWS_RegisterMenuClipFormat();
// Nonzero while a block this process copied is waiting on the clipboard to be pasted (the
// state of Paste).
BOOL QXWS_MenuClipboardPending();

// 1 when the current item (or the selection) was placed on the clipboard, else 0: no current
// item, the root, nothing to count, or no memory.
BOOL QXWS_CopyMenuItemsToClipboard(CQXWS_MenuLayoutView* view);
// Mode 0 after the current item, 1 before it, 2 as its first children. 1, or 0 when the
// clipboard holds no readable block of this format.
BOOL QXWS_PasteMenuItemsFromClipboard(CQXWS_MenuLayoutView* view, UINT mode);

