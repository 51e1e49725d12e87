// What opening a painted object and the window object call besides the surface: the graph
// settings of a new graph (read back from the rowsheet engine), opening a class's script and
// the painted object's background colour (the painted-object services).
#pragma once

#include "platform/qxvm/control_definition.h"
#include "framework/controls/graph_settings.h"
#include "surface/painted_object_services.h"

class CQXWS_ControlPainter;


