// The graph settings records the run-time, the design-time graph object and the engine
// exchange: a graph's own settings, the display attributes of its nine text objects and its
// three axes. Texts are pointers whose owner each holder names (a definition's record owns heap
// copies; a record the engine fills points into the engine's graph, valid until it changes).
#pragma once

#include "platform/qxvm/display_format.h"
#include "platform/win32/windows.h"

struct GraphTextAttributes {
    DWORD Reserved[2];
    COLORREF TextColor;
    COLORREF BackColor;
    WORD FillPattern;
    BOOL AutoSize;
    LONG Alignment;  // 0 left, 1 center, 2 right, 4 auto
    LOGFONTA Font;
    char* Format;
    char* DisplayExpression;
};

struct GraphAxisRecord {
    char* Label;
    BOOL AutoScale;
    double MinimumValue;
    double MaximumValue;
    double RoundTo;
    SHORT MajorDivisions;
    SHORT MinorDivisions;
    LONG ScaleValue;  // 0 actual, 1 cumulative, 2 percentage, 3 cumulative percent
    LONG ScaleType;   // 0 linear, 1 log10, 2 logE
    LONG Frame, PrimaryLine, SecondaryLine, MajorGridLine, MinorGridLine, DropLines, OriginLine;  // line styles
    LONG MajorTic, MinorTic;  // tic types
    BOOL ShadeBackEdge;
    GraphTextAttributes DispAttr;
    GraphTextAttributes LabelDispAttr;
    LONG DataType;  // 0 default, 1 text, 2 double, 3 datetime, 4 date, 5 time
    LONG RoundToUnit;
    SHORT DisplayEveryNLabels;
    QXVM_DateTime MinValDateTime;
    QXVM_DateTime MaxValDateTime;
};

struct GraphRecord {
    LONG GraphType;  // 0 AreaGraph ... 16 Line3D
    COLORREF ShadeColor;
    LONG EngineSetting;
    LONG OverlapPercent;
    LONG Spacing;
    GraphTextAttributes TitleAttrs;
    LONG Elevation, Rotation, Perspective, Depth;
    GraphAxisRecord SeriesAxis;
    GraphAxisRecord CategoryAxis;
    GraphAxisRecord ValuesAxis;
    LONG Legend;  // 0 none, 1 left, 2 right, 3 top, 4 bottom
    GraphTextAttributes LegendAttrs;
    BOOL FocusRectangle;
    LONG SeriesSort, CategorySort;  // 0 unsorted, 1 ascending, 2 descending, 3 user defined
    GraphTextAttributes PieAttrs;
};

// Text objects (the text-attribute calls' second argument) and axes.
enum GraphTextObject : LONG {
    QXRSE_TEXT_TITLE = 1,
    QXRSE_TEXT_SERIES_LABEL = 2,
    QXRSE_TEXT_CATEGORY_LABEL = 3,
    QXRSE_TEXT_VALUES_LABEL = 4,
    QXRSE_TEXT_SERIES = 5,
    QXRSE_TEXT_CATEGORY = 6,
    QXRSE_TEXT_VALUES = 7,
    QXRSE_TEXT_LEGEND = 8,
    QXRSE_TEXT_PIE = 9,
};
enum GraphAxis : LONG { QXRSE_AXIS_SERIES = 0, QXRSE_AXIS_CATEGORY = 1, QXRSE_AXIS_VALUES = 2 };

// The graph's own settings' places in the record, for code that walks its texts.
GraphTextAttributes* GraphTextAttributesOf(GraphRecord& record, LONG textObject);  // null: no such object
GraphAxisRecord* GraphAxisOf(GraphRecord& record, LONG axis);                      // null: no such axis
inline const GraphTextAttributes* GraphTextAttributesOf(const GraphRecord& record, LONG textObject) {
    return GraphTextAttributesOf(const_cast<GraphRecord&>(record), textObject);
}
inline const GraphAxisRecord* GraphAxisOf(const GraphRecord& record, LONG axis) {
    return GraphAxisOf(const_cast<GraphRecord&>(record), axis);
}
