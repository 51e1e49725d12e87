// The factory of the undo unit of a non-visual object's addition or deletion. It answers as
// the undo units' factories do (undo_unit.h): S_OK with the caller's one reference,
// E_OUTOFMEMORY, E_POINTER or E_INVALIDARG with a null unit.
#pragma once

#include "framework/types/member_interfaces.h"
#include "platform/qxdev/undo_manager.h"

// A non-visual object of the painted object's container put into it (present 1: it was just
// added) or taken out of it (present 0: making the unit takes it out).
HRESULT QXWS_CreateNonVisualAddDeleteUndo(IQXWS_ServiceContainer* container, IQXWS_PropertyCollection* object,
                                          BOOL present, IQXWS_UndoUnit** out);
