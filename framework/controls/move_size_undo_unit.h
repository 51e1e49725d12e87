// The factory of the undo unit of a move or resize bracket, and the merge kind of its units.
// It answers as the undo units' factories do (undo_unit.h): S_OK with the caller's one
// reference, E_OUTOFMEMORY, E_POINTER or E_INVALIDARG with a null unit.
#pragma once

#include "framework/types/member_interfaces.h"
#include "platform/ole/iface_ptr.h"
#include "platform/qxdev/undo_manager.h"

class CQXWS_Object;

// {00E541BF-AF00-11D1-BB3E-000086095DDA}
QX_DEFINE_GUID(CLSID_QXWS_MoveSizeUndoUnit, 0x00E541BF, 0xAF00, 0x11D1, 0xBB, 0x3E, 0x00, 0x00, 0x86, 0x09, 0x5D,
               0xDA);

// One bracket of a move or resize of a visual object: begin 1 when it starts, 0 when it ends.
HRESULT QXWS_CreateMoveSizeUndo(CQXWS_Object* object, BOOL begin, IQXWS_UndoUnit** out);
// The same with the unit in a holder (empty when it was not made).
inline HRESULT QXWS_CreateMoveSizeUndo(CQXWS_Object* object, BOOL begin, CQX_IfacePtr<IQXWS_UndoUnit>* out) {
    return out != nullptr ? QXWS_CreateMoveSizeUndo(object, begin, out->Receive()) : E_POINTER;
}
