// Brace lists: the texts in which list properties are edited, such as {1, 2, 30} and
// {"first", "a~tb"}. The parsers never fail: they stop at the first character that breaks the
// syntax and keep what they have read, terminated. Blanks are tested by the multi-byte or
// single-byte routine that the process multi-byte flag selects.
#pragma once

#include "platform/qxvm/qxvm.h"

// Replaces *array (freed from the heap when there is one) by a new array on the heap (the
// painter heap) of the numbers of the text: with countFirst their count in element 0 and the
// numbers after it, else the numbers followed by QXVM_INDEX_LIST_END. Null when no block
// could be made.
void QXWS_UtilParseNumberList(QXVM_HEAP heap, const char* text, LONG** array, BOOL countFirst);
// Replaces *block (freed from the heap when there is one) by a new string array on the heap of
// the double-quoted strings of the text, their tilde escapes decoded. Null when no block could
// be made.
void QXWS_UtilParseStringList(QXVM_HEAP heap, const char* text, char*** block);
