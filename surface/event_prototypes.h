// Event declarations in object source text: one line per event a class declares, written from
// the run-time's description of the event (its arguments, return type, thrown classes and
// whether it is external).
#pragma once

#include "platform/qxvm/qxvm.h"

#include <string>

// Appends the declaration of the event of the record:
//   "event NAME ID" for an event mapped to a system event id;
//   "event NAME (" or "event type TYPE NAME (" (nothing returned: an empty return type or the
//   run-time's void marker, compared ignoring case), the arguments " [ref|readonly] TYPE NAME
//   BOUNDS" separated by ", ", and " )", " ) throws A,B", " ) External" or
//   " ) throws A,B External".
void QXWS_WriteEventPrototypes(ClassTableRecord* table, std::string& text, const EventTableEntry& record);
