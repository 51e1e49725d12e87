// A graph control's settings that its class's create event holds: the lines that set the
// attributes of its sub-objects ("TitleDispAttr.TextSize=-12", "Category.Label=\"Months\"" …),
// read into the graph record of its definition, so that a saved graph opens as it was.
#pragma once

#include <string_view>

#include "platform/qxrse/graph_records.h"
#include "platform/qxvm/heap.h"

namespace qxvm {

// Takes every line of the create event that names a sub-object attribute; other lines are
// passed over. Texts (labels, formats, expressions) are copies on the heap (none without one).
void ReadGraphEventLines(std::string_view createEvent, QXVM_HEAP heap, GraphRecord& record);

}  // namespace qxvm
