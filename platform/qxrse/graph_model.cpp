/*
 * Keeps graph settings in memory and answers the flat calls that read and change them. A Graph
 * holds a GraphRecord whose text pointers lead into strings the graph owns; SetText and SetAxis
 * copy incoming texts into those strings, and Bind then points the record at them again.
 * ApplyGraphRecord runs the same setters to take over a whole record. Nothing here repaints, so
 * whoever changes a graph must invalidate the window that shows it.
 */
#include "platform/qxrse/graph_model.h"

#include <algorithm>
#include <array>
#include <string>

// The array order is the axis numbering: series 0, category 1, values 2.
GraphAxisRecord* GraphAxisOf(GraphRecord& record, LONG axis) {
    GraphAxisRecord* axes[] = {&record.SeriesAxis, &record.CategoryAxis, &record.ValuesAxis};
    return axis >= QXRSE_AXIS_SERIES && axis <= QXRSE_AXIS_VALUES ? axes[axis] : nullptr;
}

// Text objects count from 1, so number 6 picks objects[5], the category axis's DispAttr. The order
// is title, three axis labels, three axis texts, legend, pie, as in GraphTextObject.
GraphTextAttributes* GraphTextAttributesOf(GraphRecord& record, LONG textObject) {
    GraphTextAttributes* objects[] = {&record.TitleAttrs,
                                      &record.SeriesAxis.LabelDispAttr, &record.CategoryAxis.LabelDispAttr,
                                      &record.ValuesAxis.LabelDispAttr, &record.SeriesAxis.DispAttr,
                                      &record.CategoryAxis.DispAttr,    &record.ValuesAxis.DispAttr,
                                      &record.LegendAttrs,              &record.PieAttrs};
    return textObject >= QXRSE_TEXT_TITLE && textObject <= QXRSE_TEXT_PIE ? objects[textObject - 1] : nullptr;
}

namespace qxrse {

// One graph's settings; the record's texts point into the graph's own copies.
class Graph {
public:
    // Bind runs at once so that an untouched graph has empty texts in its record, not null
    // pointers.
    Graph() : record{} { Bind(); }
    // The copied record still points into the other graph's strings until Bind leads it to this
    // graph's own. The recorded calls and the rowsheet window are left out, so a copy starts with
    // neither.
    Graph(const Graph& other)
        : record(other.record), title(other.title), textColor(other.textColor), backColor(other.backColor),
          formats_(other.formats_), expressions_(other.expressions_), labels_(other.labels_) {
        Bind();
    }
    // A member-by-member assignment would leave the record pointing at the other graph's strings
    // and two graphs holding one rowsheet window.
    Graph& operator=(const Graph&) = delete;
    ~Graph() {
        // DestroyWindow works only on the thread that made the window, so a graph with a rowsheet
        // has to be freed there.
        if (dataRowsheet != nullptr && IsWindow(dataRowsheet)) DestroyWindow(dataRowsheet);
    }

    GraphRecord record;
    std::string title;
    COLORREF textColor = 0;
    COLORREF backColor = 0xFFFFFF;
    std::vector<int> calls;
    HWND dataRowsheet = nullptr;  // the hidden rowsheet of the graph's data, made on first use; a copy makes its own

    // Takes the attributes with copies of their texts (null taken as empty).
    void SetText(LONG textObject, const GraphTextAttributes& attributes) {
        GraphTextAttributes* place = GraphTextAttributesOf(record, textObject);
        if (place == nullptr) return;
        formats_[size_t(textObject - 1)] = attributes.Format != nullptr ? attributes.Format : "";
        expressions_[size_t(textObject - 1)] = attributes.DisplayExpression != nullptr ? attributes.DisplayExpression : "";
        *place = attributes;
        // The assignment brought in the caller's pointers; Bind swaps them for the graph's copies,
        // so the caller may free its texts afterwards.
        Bind();
    }
    // Takes the axis with copies of its label and its two text objects' texts.
    void SetAxis(LONG axis, const GraphAxisRecord& axisRecord) {
        GraphAxisRecord* place = GraphAxisOf(record, axis);
        if (place == nullptr) return;
        const GraphAxisRecord copy = axisRecord;
        // The label string is set first because the Bind inside SetText is what replaces the
        // caller's Label pointer in the record.
        labels_[size_t(axis)] = copy.Label != nullptr ? copy.Label : "";
        *place = copy;
        // Both groups of text objects follow the axis numbers: for the category axis, 2 + 1 = 3 is
        // its label and 5 + 1 = 6 its text.
        SetText(QXRSE_TEXT_SERIES_LABEL + axis, copy.LabelDispAttr);
        SetText(QXRSE_TEXT_SERIES + axis, copy.DispAttr);
    }

private:
    // Points every text of the record at its string. Assigning a string can move its characters,
    // so this must follow each change to the arrays below.
    void Bind() {
        for (LONG object = QXRSE_TEXT_TITLE; object <= QXRSE_TEXT_PIE; ++object) {
            GraphTextAttributes* place = GraphTextAttributesOf(record, object);
            place->Format = formats_[size_t(object - 1)].data();
            place->DisplayExpression = expressions_[size_t(object - 1)].data();
        }
        for (LONG axis = QXRSE_AXIS_SERIES; axis <= QXRSE_AXIS_VALUES; ++axis) GraphAxisOf(record, axis)->Label = labels_[size_t(axis)].data();
    }

    // Indexed by text object number less one; labels_ by the axis number itself.
    std::array<std::string, 9> formats_, expressions_;
    std::array<std::string, 3> labels_;
};

HWND* DataRowsheetPlace(QXRSE_GRAPH graph) { return graph != nullptr ? &graph->dataRowsheet : nullptr; }

const std::vector<int>& RecordedGraphCalls(QXRSE_GRAPH graph) {
    static const std::vector<int> none;
    return graph != nullptr ? graph->calls : none;
}

}  // namespace qxrse

namespace {

constexpr LONG k3DTypes[] = {2, 3, 5, 7, 8, 10, 14, 15, 16};

// The setters and getters of one LONG field of the record.
template <LONG GraphRecord::*Field>
void SetField(QXRSE_GRAPH graph, LONG value) {
    if (graph != nullptr) graph->record.*Field = value;
}
template <LONG GraphRecord::*Field>
LONG GetField(QXRSE_GRAPH graph) {
    return graph != nullptr ? graph->record.*Field : 0;
}

}  // namespace

// The record starts zeroed, so what is not set here is 0: no sorting, no elevation, default axis
// data types. The legend goes to the bottom, and the members' initial colours give black text on
// white.
QXRSE_GRAPH QXRSE_GraphCreate(void) {
    auto* graph = new qxrse::Graph;
    graph->record.GraphType = 6;
    graph->record.Legend = 4;
    graph->record.Spacing = 100;
    graph->record.Depth = 100;
    return graph;
}
QXRSE_GRAPH QXRSE_GraphCopy(QXRSE_GRAPH graph) { return graph != nullptr ? new qxrse::Graph(*graph) : nullptr; }
// Also destroys the graph's rowsheet window. A graph window keeps the bare handle, so it must be
// given another graph or null before it paints again.
void QXRSE_GraphFree(QXRSE_GRAPH graph) { delete graph; }

void QXRSE_GraphSetType(QXRSE_GRAPH graph, LONG type) { SetField<&GraphRecord::GraphType>(graph, type); }
LONG QXRSE_GraphGetType(QXRSE_GRAPH graph) { return GetField<&GraphRecord::GraphType>(graph); }
void QXRSE_GraphSetTitle(QXRSE_GRAPH graph, const char* title) {
    if (graph != nullptr) graph->title = title != nullptr ? title : "";
}
const char* QXRSE_GraphGetTitle(QXRSE_GRAPH graph) { return graph != nullptr ? graph->title.c_str() : ""; }
void QXRSE_GraphSetLegend(QXRSE_GRAPH graph, LONG legend) { SetField<&GraphRecord::Legend>(graph, legend); }
LONG QXRSE_GraphGetLegend(QXRSE_GRAPH graph) { return GetField<&GraphRecord::Legend>(graph); }
void QXRSE_GraphSetSeriesSort(QXRSE_GRAPH graph, LONG sort) { SetField<&GraphRecord::SeriesSort>(graph, sort); }
LONG QXRSE_GraphGetSeriesSort(QXRSE_GRAPH graph) { return GetField<&GraphRecord::SeriesSort>(graph); }
void QXRSE_GraphSetCategorySort(QXRSE_GRAPH graph, LONG sort) { SetField<&GraphRecord::CategorySort>(graph, sort); }
LONG QXRSE_GraphGetCategorySort(QXRSE_GRAPH graph) { return GetField<&GraphRecord::CategorySort>(graph); }
void QXRSE_GraphSetDepth(QXRSE_GRAPH graph, LONG value) { SetField<&GraphRecord::Depth>(graph, value); }
LONG QXRSE_GraphGetDepth(QXRSE_GRAPH graph) { return GetField<&GraphRecord::Depth>(graph); }
void QXRSE_GraphSetElevation(QXRSE_GRAPH graph, LONG value) { SetField<&GraphRecord::Elevation>(graph, value); }
LONG QXRSE_GraphGetElevation(QXRSE_GRAPH graph) { return GetField<&GraphRecord::Elevation>(graph); }
void QXRSE_GraphSetPerspective(QXRSE_GRAPH graph, LONG value) { SetField<&GraphRecord::Perspective>(graph, value); }
LONG QXRSE_GraphGetPerspective(QXRSE_GRAPH graph) { return GetField<&GraphRecord::Perspective>(graph); }
void QXRSE_GraphSetRotation(QXRSE_GRAPH graph, LONG value) { SetField<&GraphRecord::Rotation>(graph, value); }
LONG QXRSE_GraphGetRotation(QXRSE_GRAPH graph) { return GetField<&GraphRecord::Rotation>(graph); }
void QXRSE_GraphSetOverlapPercent(QXRSE_GRAPH graph, SHORT value) { SetField<&GraphRecord::OverlapPercent>(graph, value); }
LONG QXRSE_GraphGetOverlapPercent(QXRSE_GRAPH graph) { return GetField<&GraphRecord::OverlapPercent>(graph); }
void QXRSE_GraphSetSpacing(QXRSE_GRAPH graph, SHORT value) { SetField<&GraphRecord::Spacing>(graph, value); }
LONG QXRSE_GraphGetSpacing(QXRSE_GRAPH graph) { return GetField<&GraphRecord::Spacing>(graph); }
void QXRSE_GraphSetTextColor(QXRSE_GRAPH graph, COLORREF colour) {
    if (graph != nullptr) graph->textColor = colour;
}
COLORREF QXRSE_GraphGetTextColor(QXRSE_GRAPH graph) { return graph != nullptr ? graph->textColor : 0; }
void QXRSE_GraphSetBackColor(QXRSE_GRAPH graph, COLORREF colour) {
    if (graph != nullptr) graph->backColor = colour;
}
COLORREF QXRSE_GraphGetBackColor(QXRSE_GRAPH graph) { return graph != nullptr ? graph->backColor : 0; }
void QXRSE_GraphSetShadeColor(QXRSE_GRAPH graph, COLORREF colour) {
    if (graph != nullptr) graph->record.ShadeColor = colour;
}
COLORREF QXRSE_GraphGetShadeColor(QXRSE_GRAPH graph) { return graph != nullptr ? graph->record.ShadeColor : 0; }
void QXRSE_GraphChangeTextColor(QXRSE_GRAPH graph, COLORREF colour) { QXRSE_GraphSetTextColor(graph, colour); }
void QXRSE_GraphChangeBackColor(QXRSE_GRAPH graph, COLORREF colour) { QXRSE_GraphSetBackColor(graph, colour); }
void QXRSE_GraphSetFocusRectangle(QXRSE_GRAPH graph, BOOL on) {
    if (graph != nullptr) graph->record.FocusRectangle = on;
}

void QXRSE_GraphSetTextAttrs(QXRSE_GRAPH graph, LONG textObject, const GraphTextAttributes* attributes) {
    if (graph != nullptr && attributes != nullptr) graph->SetText(textObject, *attributes);
}
BOOL QXRSE_GraphGetTextAttrs(QXRSE_GRAPH graph, LONG textObject, GraphTextAttributes* attributes) {
    const GraphTextAttributes* place = graph != nullptr ? GraphTextAttributesOf(graph->record, textObject) : nullptr;
    if (place == nullptr || attributes == nullptr) return FALSE;
    *attributes = *place;
    return TRUE;
}
void QXRSE_GraphSetAxis(QXRSE_GRAPH graph, LONG axis, const GraphAxisRecord* record) {
    if (graph != nullptr && record != nullptr) graph->SetAxis(axis, *record);
}
BOOL QXRSE_GraphGetAxis(QXRSE_GRAPH graph, LONG axis, GraphAxisRecord* record) {
    const GraphAxisRecord* place = graph != nullptr ? GraphAxisOf(graph->record, axis) : nullptr;
    if (place == nullptr || record == nullptr) return FALSE;
    *record = *place;
    return TRUE;
}

void QXRSE_GraphOp1041(QXRSE_GRAPH graph, LONG value) { SetField<&GraphRecord::EngineSetting>(graph, value); }
LONG QXRSE_GraphOp1045(QXRSE_GRAPH graph) { return GetField<&GraphRecord::EngineSetting>(graph); }
void QXRSE_GraphOp1039(QXRSE_GRAPH graph) {
    if (graph != nullptr) graph->calls.push_back(1039);
}
LONG QXRSE_GraphOp1046(QXRSE_GRAPH) { return 0; }
void QXRSE_GraphOp1192(QXRSE_GRAPH graph) {
    if (graph != nullptr) graph->calls.push_back(1192);
}
void QXRSE_GraphOp1220(QXRSE_GRAPH graph) {
    if (graph != nullptr) graph->calls.push_back(1220);
}

// A new graph, type 6, answers FALSE; type 8 is in the table and answers TRUE.
BOOL QXRSE_GraphIs3D(QXRSE_GRAPH graph) {
    const LONG type = QXRSE_GraphGetType(graph);
    return graph != nullptr && std::find(std::begin(k3DTypes), std::end(k3DTypes), type) != std::end(k3DTypes);
}
LONG QXRSE_GraphSeriesCount(QXRSE_GRAPH) { return 1; }

// The axis's DataType decides how the two pointers are read: 3 to 5 as QXVM_DateTime, anything
// else as double. It must therefore be set, through QXRSE_GraphSetAxis, before the range. The two
// kinds have their own fields, and a refused range changes neither.
LONG QXRSE_GraphSetMinMax(QXRSE_GRAPH graph, LONG axis, const void* minimum, const void* maximum) {
    GraphAxisRecord* place = graph != nullptr ? GraphAxisOf(graph->record, axis) : nullptr;
    if (place == nullptr || minimum == nullptr || maximum == nullptr) return 1;
    const bool dates = place->DataType >= 3 && place->DataType <= 5;
    if (dates) {
        const auto* low = static_cast<const QXVM_DateTime*>(minimum);
        const auto* high = static_cast<const QXVM_DateTime*>(maximum);
        // Arrays compare element by element, so the year decides first and the microsecond last:
        // 31 December 2020 23:59:59 is below 1 January 2021 0:00:00. The date parts count on a
        // time axis too.
        auto key = [](const QXVM_DateTime* d) {
            return std::array<LONG, 7>{d->Year, d->Month, d->Day, d->Hour, d->Minute, d->Second, d->Microsecond};
        };
        if (!(key(low) < key(high))) return 1;
        place->MinValDateTime = *low;
        place->MaxValDateTime = *high;
        return 0;
    }
    const double low = *static_cast<const double*>(minimum), high = *static_cast<const double*>(maximum);
    // The negated test also refuses NaN, which compares false with everything, along with equal or
    // reversed bounds such as 5 and 5.
    if (!(low < high)) return 1;
    place->MinimumValue = low;
    place->MaximumValue = high;
    return 0;
}

namespace qxrse {
// Goes through the setters so that SetText copies the texts. The title string and the text and
// background colours are not part of a GraphRecord and stay as they are.
void ApplyGraphRecord(QXRSE_GRAPH graph, const GraphRecord& record) {
    if (graph == nullptr) return;
    struct Field {
        void (*set)(QXRSE_GRAPH, LONG);
        LONG GraphRecord::*field;
    };
    static constexpr Field kFields[] = {
        {QXRSE_GraphSetType, &GraphRecord::GraphType},          {QXRSE_GraphSetLegend, &GraphRecord::Legend},
        {QXRSE_GraphSetSeriesSort, &GraphRecord::SeriesSort},   {QXRSE_GraphSetCategorySort, &GraphRecord::CategorySort},
        {QXRSE_GraphSetDepth, &GraphRecord::Depth},             {QXRSE_GraphSetElevation, &GraphRecord::Elevation},
        {QXRSE_GraphSetPerspective, &GraphRecord::Perspective}, {QXRSE_GraphSetRotation, &GraphRecord::Rotation},
        {QXRSE_GraphOp1041, &GraphRecord::EngineSetting},
    };
    for (const Field& row : kFields) row.set(graph, record.*row.field);
    // The record holds LONG but these two setters take SHORT, so the values must fit -32768 to
    // 32767; 40000 would arrive as -25536.
    QXRSE_GraphSetOverlapPercent(graph, SHORT(record.OverlapPercent));
    QXRSE_GraphSetSpacing(graph, SHORT(record.Spacing));
    QXRSE_GraphSetShadeColor(graph, record.ShadeColor);
    for (LONG object = QXRSE_TEXT_TITLE; object <= QXRSE_TEXT_PIE; ++object)
        QXRSE_GraphSetTextAttrs(graph, object, GraphTextAttributesOf(record, object));
    // Each axis record carries its own text attributes, so this sets text objects 2 to 7 a second
    // time with the same values; the axis labels, ranges and line styles come from here alone.
    for (LONG axis : {QXRSE_AXIS_CATEGORY, QXRSE_AXIS_SERIES, QXRSE_AXIS_VALUES})
        QXRSE_GraphSetAxis(graph, axis, GraphAxisOf(record, axis));
}
}  // namespace qxrse
