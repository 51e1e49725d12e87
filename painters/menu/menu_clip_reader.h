// Making menu items from menu clipboard records (menu_clip_records.h gives their layout).
#pragma once

#include "painters/menu/menu_item.h"

// Makes an item for every record of the block: the first after the target (mode 0), before it
// (1) or as the parent's first child (2, the target being the parent); the next top-level ones
// after the previous; children under their item. The item of the last top-level record, or 0
// when the block held no record.
CQXWS_MenuItem* QXWS_ReadMenuClipRecords(CQXWS_MenuItem* target, CQXWS_MenuItem* parent, const BYTE* block, SIZE_T size,
                                         UINT mode);

// 16537 (a cascading item) for "MENUCASCADE" in any case, else 16536.
WORD QXWS_MenuClipTypeCode(const char* typeName);
// The compiler's character source while a pasted script compiles: the next character of the
// script the reader points it at, 0 at its end.
char QXWS_MenuClipGetChar();
