// The script services: the editor control, the script selector, the compiler message pane and
// the breakpoint service of a script view, and the call-back interfaces the view implements.
//
// Slot numbers of the other numbering of these interfaces, by name:
//   editor   4 Copy, 5 Cut, 6 Paste, 8 SelectAll, 9 DeleteSelection, 22 CanUndo, 23 GetSearchState,
//            24 HasSearchText, 27 ReplaceSelection, 28 GetTextLength, 29 GetText, 31 HasSelection,
//            32 GetSelection, 33 SetSelection, 35 SetModified, 36 IsModified, 38 GetCaretLine,
//            40 GetLineCount, 41 GetLineData, 42 SetLineData, 47 Activate, 66 NamePasted,
//            75 SetAutoPopup, 83 and 84 the line object holder, 86 ResetLine; 7, 52 and 56 answer
//            the view's messages 0x433, 0x42A and 0x40F
//   "script list" (the selector)          10 CloseDropDowns
//   "error pane" (the message pane)       4 SetState, 8 Show
//   breakpoint service                    3 Advise, 4 Attach, 10 MarkerCleared, 11 Detach
#pragma once

#include "platform/qxscr/script_services.h"
#include "platform/qxscr/script_sites.h"
