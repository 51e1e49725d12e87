// The type block and scripts of one non-visual object placed on a painted object (an instance
// variable whose class is nested in the painted class), handed to the run-time only: these
// texts never go to the debug copy of the source.
#pragma once

#include "framework/controls/controls_painter.h"
#include "framework/types/type_interfaces.h"

// One non-visual object as its container lists it.
struct QXWS_NonVisualInstance {
    IQXWS_PropertyCollection* type;  // the type object of the instance's own class (borrowed)
    const char* name;
    const char* ancestorName;        // its class's ancestor
    const char* holderAncestorName;  // for an inherited instance: the ancestor of the class holding it
    BOOL inherited;                  // declared by the painted class's ancestor
};

// Hands the instance's type block to its class: the header (the grave-accent form for an
// inherited one) with its descriptors, its own events, its changed property values and "end
// type". An inherited instance whose values are all inherited gets no block. An instance of its
// own also gets its create and destroy scripts, which trigger its constructor and destructor
// events when its class comes straight from a system class.
void QXWS_WriteNonVisualTypeBlock(CQXWS_ControlPainter* painter, const QXWS_NonVisualInstance& instance,
                                  const char* paintedClassName);
