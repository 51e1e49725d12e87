// CQXWS_MenuObjectBase: the base of the menu's design-time class. It keeps the root's fields
// and operations unchanged: a menu is neither marked as a non-visual object nor given an
// instance text, and it has no definition and no window. It ends with its last Release.
#pragma once

#include "surface/objects/object_root.h"

class CQXWS_MenuObjectBase : public CQXWS_Object {
public:
    explicit CQXWS_MenuObjectBase(IQXWS_ServiceContainer* container) : CQXWS_Object(container) {}
};
