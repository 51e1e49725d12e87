// QXWS_CreateObjectForType: the one place where the design-time object of a control or system
// object is made, by the RuntimeClassTypeCode of its class. The factory keeps no state.
#pragma once

#include "surface/objects/object_creators.h"

// The class's create function for the code; null for a code without a design-time class.
QXWS_ObjectCreator QXWS_FindObjectCreator(WORD typeCode);

// The create function's result; a code without a class answers S_OK and leaves out as it was
// (callers set it to null first and test it).
HRESULT QXWS_CreateObjectForType(WORD typeCode, IQXWS_ServiceContainer* container, CQXWS_Object** out);
