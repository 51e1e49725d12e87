// The engine's graphs: each graph handle is a model of a graph's settings (a GraphRecord with
// texts the graph owns, its title and colours). The design-time graph object and the run-time
// read and change it through these operations; the graph window draws from it.
//
// Ownership: a graph is made with its window (QXRSE_GraphCreate) or by QXRSE_GraphCopy and
// freed by QXRSE_GraphFree; texts it answers stay valid until it changes or is freed.
#pragma once

#include <vector>

#include "platform/qxrse/graph_records.h"

namespace qxrse {
class Graph;
}
using QXRSE_GRAPH = qxrse::Graph*;

extern "C" {
QXRSE_GRAPH QXRSE_GraphCreate(void);
// A new graph with the same settings and texts; null for a null graph.
QXRSE_GRAPH QXRSE_GraphCopy(QXRSE_GRAPH graph);
void QXRSE_GraphFree(QXRSE_GRAPH graph);

void QXRSE_GraphSetType(QXRSE_GRAPH graph, LONG type);
LONG QXRSE_GraphGetType(QXRSE_GRAPH graph);
void QXRSE_GraphSetTitle(QXRSE_GRAPH graph, const char* title);
const char* QXRSE_GraphGetTitle(QXRSE_GRAPH graph);
void QXRSE_GraphSetLegend(QXRSE_GRAPH graph, LONG legend);
LONG QXRSE_GraphGetLegend(QXRSE_GRAPH graph);
void QXRSE_GraphSetSeriesSort(QXRSE_GRAPH graph, LONG sort);
LONG QXRSE_GraphGetSeriesSort(QXRSE_GRAPH graph);
void QXRSE_GraphSetCategorySort(QXRSE_GRAPH graph, LONG sort);
LONG QXRSE_GraphGetCategorySort(QXRSE_GRAPH graph);
void QXRSE_GraphSetDepth(QXRSE_GRAPH graph, LONG value);
LONG QXRSE_GraphGetDepth(QXRSE_GRAPH graph);
void QXRSE_GraphSetElevation(QXRSE_GRAPH graph, LONG value);
LONG QXRSE_GraphGetElevation(QXRSE_GRAPH graph);
void QXRSE_GraphSetPerspective(QXRSE_GRAPH graph, LONG value);
LONG QXRSE_GraphGetPerspective(QXRSE_GRAPH graph);
void QXRSE_GraphSetRotation(QXRSE_GRAPH graph, LONG value);
LONG QXRSE_GraphGetRotation(QXRSE_GRAPH graph);
void QXRSE_GraphSetOverlapPercent(QXRSE_GRAPH graph, SHORT value);
LONG QXRSE_GraphGetOverlapPercent(QXRSE_GRAPH graph);
void QXRSE_GraphSetSpacing(QXRSE_GRAPH graph, SHORT value);
LONG QXRSE_GraphGetSpacing(QXRSE_GRAPH graph);
void QXRSE_GraphSetTextColor(QXRSE_GRAPH graph, COLORREF colour);
COLORREF QXRSE_GraphGetTextColor(QXRSE_GRAPH graph);
void QXRSE_GraphSetBackColor(QXRSE_GRAPH graph, COLORREF colour);
COLORREF QXRSE_GraphGetBackColor(QXRSE_GRAPH graph);
void QXRSE_GraphSetShadeColor(QXRSE_GRAPH graph, COLORREF colour);
COLORREF QXRSE_GraphGetShadeColor(QXRSE_GRAPH graph);
void QXRSE_GraphChangeTextColor(QXRSE_GRAPH graph, COLORREF colour);
void QXRSE_GraphChangeBackColor(QXRSE_GRAPH graph, COLORREF colour);
void QXRSE_GraphSetFocusRectangle(QXRSE_GRAPH graph, BOOL on);
// The text object's attributes (texts copied in); a text object outside 1 to 9 is ignored.
void QXRSE_GraphSetTextAttrs(QXRSE_GRAPH graph, LONG textObject, const GraphTextAttributes* attributes);
// Fills the record with the text object's attributes (texts pointing into the graph); FALSE
// for a text object outside 1 to 9.
BOOL QXRSE_GraphGetTextAttrs(QXRSE_GRAPH graph, LONG textObject, GraphTextAttributes* attributes);
void QXRSE_GraphSetAxis(QXRSE_GRAPH graph, LONG axis, const GraphAxisRecord* record);
BOOL QXRSE_GraphGetAxis(QXRSE_GRAPH graph, LONG axis, GraphAxisRecord* record);
// The engine's own setting: written with 1041, read with 1045.
void QXRSE_GraphOp1041(QXRSE_GRAPH graph, LONG value);
LONG QXRSE_GraphOp1045(QXRSE_GRAPH graph);
// Recorded only: the engine has nothing to do for them.
void QXRSE_GraphOp1039(QXRSE_GRAPH graph);
LONG QXRSE_GraphOp1046(QXRSE_GRAPH graph);
void QXRSE_GraphOp1192(QXRSE_GRAPH graph);
void QXRSE_GraphOp1220(QXRSE_GRAPH graph);
// Nonzero for the three-dimensional graph types.
BOOL QXRSE_GraphIs3D(QXRSE_GRAPH graph);
LONG QXRSE_GraphSeriesCount(QXRSE_GRAPH graph);
// Sets the axis's range; 0 when taken (minimum below maximum), nonzero otherwise. Date axes
// take date-time values, the others numbers (the value pointers are of that kind).
LONG QXRSE_GraphSetMinMax(QXRSE_GRAPH graph, LONG axis, const void* minimum, const void* maximum);
}

namespace qxrse {
// Where the graph keeps its hidden data rowsheet window (graph_data_rowsheet.cpp); null for no graph.
HWND* DataRowsheetPlace(QXRSE_GRAPH graph);
// Gives the graph every setting of the record but FocusRectangle's, texts copied.
void ApplyGraphRecord(QXRSE_GRAPH graph, const GraphRecord& record);
// The calls recorded for a graph (1039, 1192, 1220), in order, for tests.
const std::vector<int>& RecordedGraphCalls(QXRSE_GRAPH graph);
}  // namespace qxrse

// A graph control definition's second extension record: the graph its window shows (made with
// the window, freed with it; null while the control has none).
struct GraphDefinitionExtension2 {
    QXRSE_GRAPH Graph;
    BYTE Reserved[48];
};
