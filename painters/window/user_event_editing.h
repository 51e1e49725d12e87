// The user event dialog run on the painted class of a controls painter (the window, user
// object and application painters), and the rows OK leaves stored in that class: an event whose
// row was deleted goes with its script, a renamed row or a changed event id rewrites the event's
// prototype (arguments, return type and script kept, the script's header renamed), and a new row
// declares a new event, which takes the arguments of its event id when it has one. The painter
// is told it was modified and the event list shows the class again.
//
// Ownership: the rows and their list are made by the dialog on the context heap and freed here
// once stored (or cancelled).
#pragma once

#include "framework/module/exports.h"
#include "platform/qxvm/qxvm.h"
#include "platform/win32/windows.h"

class CQXWS_ControlPainter;

// The host's "User Events..." on a painter window: 1 when OK stored the rows, 0 when the dialog
// was cancelled, -1 when the window is no controls painter's or its object has no class yet.
QXWS_EXPORT INT_PTR PU_EventEditPaintedClass(HWND painterWindow);

// Stores the rows of the dialog into the class; TRUE when the class changed.
BOOL PU_EventStoreRows(CQXWS_ControlPainter* painter, TypeId classId, QXVM_LIST rows);
