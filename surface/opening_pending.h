// What opening a painted object and the window object call that is not built yet: the graph
// settings of a new graph. It changes nothing. Opening a class's script and the painted
// object's background colour come from the painted-object services, included here for the
// code that calls them.
#pragma once

#include "platform/qxvm/control_definition.h"
#include "surface/painted_object_services.h"

class CQXWS_ControlPainter;

void QXWS_UtilReadGraphSettings(CQXWS_ControlPainter* painter, ControlDefinition* definition);
