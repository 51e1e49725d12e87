// What opening a painted object calls that is not built yet: the graph settings of a new graph.
// It changes nothing.
#pragma once

#include "platform/qxvm/control_definition.h"

class CQXWS_ControlPainter;

void QXWS_UtilReadGraphSettings(CQXWS_ControlPainter* painter, ControlDefinition* definition);
