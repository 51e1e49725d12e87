// The rowsheet of a graph's data: a hidden rowsheet window of three columns, category
// char(20), value number and series char(20), which the graph's text objects show and whose
// columns their expressions and formats are edited against.
//
// Ownership: the graph makes the window on first use and destroys it when it is freed.
#pragma once

#include "platform/qxrse/graph_model.h"

extern "C" {
// The graph's data rowsheet in *rowsheet; FALSE (and null) for no graph or no window.
BOOL QXRSE_GraphGetDataRowsheet(QXRSE_GRAPH graph, HWND* rowsheet);
// The rowsheet a text object's display expression is edited against: the data rowsheet.
BOOL QXRSE_GraphGetExpressionRowsheet(QXRSE_GRAPH graph, HWND owner, HWND* rowsheet, LONG textObject);
// The data column a text object shows: 1 category (category label and text), 2 value (value
// label and text), 3 series (series label and text), 0 for the title, the legend and the pie
// labels.
LONG QXRSE_GraphGetTextColumn(QXRSE_GRAPH graph, LONG textObject);
}
