/*
 * Passes each text pointer of a graph record to a visitor by reference, so that copying and
 * freeing can replace the pointer in place.
 */
#include "surface/objects/graph_texts.h"

void QXWS_ForEachGraphText(GraphRecord& record, const std::function<void(char*& text, bool axisText)>& visit) {
    for (LONG object = QXRSE_TEXT_TITLE; object <= QXRSE_TEXT_PIE; ++object) {
        GraphTextAttributes* attributes = GraphTextAttributesOf(record, object);
        const bool axisText = object >= QXRSE_TEXT_SERIES_LABEL && object <= QXRSE_TEXT_VALUES;
        visit(attributes->Format, axisText);
        visit(attributes->DisplayExpression, axisText);
    }
    for (LONG axis = QXRSE_AXIS_SERIES; axis <= QXRSE_AXIS_VALUES; ++axis) visit(GraphAxisOf(record, axis)->Label, false);
}

void QXWS_CopyGraphTexts(QXVM_HEAP heap, GraphRecord& record, bool emptyAxisTexts) {
    // The old pointers are overwritten, not freed, so another holder must still own those texts.
    QXWS_ForEachGraphText(record, [&](char*& text, bool axisText) {
        const char* source = text != nullptr ? text : (emptyAxisTexts && axisText ? "" : nullptr);
        text = source != nullptr ? QXVM_HeapStrDup(heap, source, 0) : nullptr;
    });
}

void QXWS_FreeGraphTexts(QXVM_HEAP heap, GraphRecord& record) {
    QXWS_ForEachGraphText(record, [&](char*& text, bool) {
        // Texts from another heap are only forgotten; nulling every pointer lets the call be
        // repeated without freeing twice.
        if (text != nullptr && qxvm::HeapOf(text) == heap) QXVM_HeapFree(heap, text);
        text = nullptr;
    });
}
