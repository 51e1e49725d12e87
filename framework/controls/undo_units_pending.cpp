#include "framework/controls/undo_units.h"

// Not built yet: the rename and move/size units (nothing is recorded).
HRESULT QXWS_CreateRenameUndo(IQXWS_ServiceContainer*, CQXWS_Object*, IQXVM_String*, IQXVM_String*,
                              IQXWS_UndoUnit** unit) {
    if (unit != nullptr) *unit = nullptr;
    return E_NOTIMPL;
}

HRESULT QXWS_CreateMoveSizeUndo(CQXWS_Object*, BOOL, IQXWS_UndoUnit** unit) {
    if (unit != nullptr) *unit = nullptr;
    return E_NOTIMPL;
}
