// CQXWS_OleObjectBase: the base of the design-time classes of the OLE object classes (the OLE
// object and the OLE transaction object). It is a simple non-visual object: marked as a
// top-level non-visual object when it is made, and reading no instance text, so that its
// objects show none. It has no definition and no window; it ends with its last Release.
#pragma once

#include "surface/objects/nonvisual_bases.h"

class CQXWS_OleObjectBase : public CQXWS_SimpleNonVisualObject {
public:
    explicit CQXWS_OleObjectBase(IQXWS_ServiceContainer* container) : CQXWS_SimpleNonVisualObject(container) {}
};
