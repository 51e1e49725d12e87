// The 21 texts a graph settings record holds (the Format and DisplayExpression of its nine text
// objects and its three axis labels), walked as one list so that copying, freeing and
// comparing them is one loop.
#pragma once

#include <functional>

#include "platform/qxrse/graph_records.h"
#include "platform/qxvm/heap.h"

// Calls visit with each text field of the record; axisText is true for the Format and
// DisplayExpression of the six axis text objects (2 to 7).
void QXWS_ForEachGraphText(GraphRecord& record, const std::function<void(char*& text, bool axisText)>& visit);
// Replaces each text of the record by a heap copy of itself (null stays null, or becomes the
// empty text for an axis text when emptyAxisTexts).
void QXWS_CopyGraphTexts(QXVM_HEAP heap, GraphRecord& record, bool emptyAxisTexts);
// Frees each text of the record that the heap holds and leaves every text null.
void QXWS_FreeGraphTexts(QXVM_HEAP heap, GraphRecord& record);
