// The item and picture lists of the list-type controls (drop-down list boxes, list boxes,
// list views, tree views), kept as string arrays and index arrays on the painter heap in the
// first extension record of the control's definition. Which list a routine works on follows
// from the control's type code, the pictures flag and, for the picture-name lists of list
// views and tree views, the property's attribute code.
#pragma once

#include "platform/qxvm/qxvm.h"

// The base size plus the room the source writer needs for the definition's lists: the length
// of every string of every item and picture list of its type, plus 10 each. Without a
// definition the painted object's is taken when its FrameFlags has bit 0x400 or 0x800 (a
// windowed control or a tab); otherwise the base size is the answer.
DWORD QXWS_UtilItemListSourceSize(const ControlDefinition* paintedDefinition, DWORD paintedFrameFlags,
                                  DWORD baseSize, const ControlDefinition* definition);

// Repacks one list of the source definition (and, for the items of the picture list boxes and
// list views, their picture indexes) into new blocks on the heap (the painter heap): stored in
// the target's record when there is a target, else in the source's own in place of the old
// blocks, which are freed. The new index array holds one index per item (0 where the old one
// ended early) and the end mark. Nothing happens for a list that is missing or empty, or for a
// target of another type or without a record.
void QXWS_UtilCopyItemList(QXVM_HEAP heap, ControlDefinition* source, ControlDefinition* target,
                           BOOL pictures, int attribute);

// Refills the definition's live window with its items, redraw off meanwhile, then erases it:
// a combo box or list box gets the items (with, for the picture kinds, each item's picture
// index as its item data) and then the definition's text; a list view gets the items with
// their pictures. It needs nothing else of the painter. Nothing happens without a live window
// or for other controls.
void QXWS_UtilFillItemList(const ControlDefinition* definition);
