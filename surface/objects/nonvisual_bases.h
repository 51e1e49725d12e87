// The plain bases of the design-time classes that have no window: they keep the root's fields
// and operations and differ only in how an object is marked as a top-level non-visual object.
//
// CQXWS_NonVisualObject reads the instance's name text (attribute 0) into Texts().InstanceName
// and marks the object when its class is not nested in another; CQXWS_SimpleNonVisualObject
// marks every object at construction and reads nothing from the instance;
// CQXWS_ConnectionObjectBase is a non-visual object marked at construction.
// CQXWS_MarkedNonVisualObject is the one class of the many system classes that are non-visual
// objects marked at construction and add nothing else.
#pragma once

#include "surface/objects/object_root.h"

class CQXWS_NonVisualObject : public CQXWS_Object {
public:
    explicit CQXWS_NonVisualObject(IQXWS_ServiceContainer* container) : CQXWS_Object(container) {}

    HRESULT ReadInstance(RuntimeInstance* instance) override;

protected:
    // FrameFlags gets the non-visual mark unless the class is nested in another.
    void MarkTopLevel();
};

class CQXWS_SimpleNonVisualObject : public CQXWS_Object {
public:
    explicit CQXWS_SimpleNonVisualObject(IQXWS_ServiceContainer* container) : CQXWS_Object(container) {
        FrameFlags |= QXWS_FRAME_NON_VISUAL;
    }
};

class CQXWS_ConnectionObjectBase : public CQXWS_NonVisualObject {
public:
    explicit CQXWS_ConnectionObjectBase(IQXWS_ServiceContainer* container) : CQXWS_NonVisualObject(container) {
        FrameFlags |= QXWS_FRAME_NON_VISUAL;
    }
};

// A non-visual system class marked as a top-level non-visual object at construction; the code
// only tells the classes apart.
template <WORD Code>
class CQXWS_MarkedNonVisualObject : public CQXWS_NonVisualObject {
public:
    explicit CQXWS_MarkedNonVisualObject(IQXWS_ServiceContainer* container) : CQXWS_NonVisualObject(container) {
        FrameFlags |= QXWS_FRAME_NON_VISUAL;
    }
};
