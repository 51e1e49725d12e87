// QXWS_CreateObjectForType: the one place where the design-time object of a control or system
// object is made, by the RuntimeClassTypeCode of its class. The factory keeps no state.
#pragma once

#include "surface/objects/object_creators.h"

// The class's create function for the code; null for a code without a design-time class.
QXWS_ObjectCreator QXWS_FindObjectCreator(WORD typeCode);

// The create function's result; a code without a class answers S_OK and leaves out as it was
// (callers set it to null first and test it).
HRESULT QXWS_CreateObjectForType(WORD typeCode, IQXWS_ServiceContainer* container, CQXWS_Object** out);

namespace qxws {
// Stands a create function in for one type code while it lives, in place of the factory's
// row: code that builds objects (opening a painted object) can be exercised with stand-in
// classes. Overrides nest and may end in any order;
// the latest one alive for a code wins.
class ObjectCreatorOverride {
public:
    ObjectCreatorOverride(WORD typeCode, QXWS_ObjectCreator create);
    ~ObjectCreatorOverride();
    ObjectCreatorOverride(const ObjectCreatorOverride&) = delete;
    ObjectCreatorOverride& operator=(const ObjectCreatorOverride&) = delete;

    static QXWS_ObjectCreator Find(WORD typeCode);

private:
    WORD typeCode_;
    QXWS_ObjectCreator create_;
    ObjectCreatorOverride* outer_;
};
}  // namespace qxws
