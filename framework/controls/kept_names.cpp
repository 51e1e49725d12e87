/*
 * Frees a painter's kept names, clearing each field so a second call finds nothing.
 */
#include "framework/controls/kept_names.h"

void QXWS_FreeCachedStrings(CQXWS_ControlPainter* painter) {
    if (painter == nullptr) return;
    for (char*& name : painter->KeptNames) {
        if (name != nullptr && painter->Heap != nullptr) QXVM_HeapFree(painter->Heap, name);
        name = nullptr;
    }
}
