/*
 * Holds the property entry descriptions of a graph as tab-separated key=value texts, along with
 * its messages, each under a string id. One constant table carries them all: the first 38 rows
 * count up from a base id, a macro builds the line style rows among them, and the later rows have
 * ids of their own. The accessor at the end lends the table out as a read-only span; the
 * descriptions are plain text here and are not parsed.
 */
#include "resources/graph_entry_strings.h"

namespace {

// Base of the numbered rows: an id is this value plus the entry number, so entry 37 gets 51425 +
// 37 = 51462. Renumbering a row changes the id its text is found under.
constexpr UINT kFirst = QXWS_IDS_GRAPH_ENTRY_FIRST;

// Joins adjacent string literals into one description, so all three arguments must be literals,
// the order number included. The extra text goes in without a separator and must bring its own
// leading tab: for PrimaryLine it adds a Divider field between SystemType and Images, while an
// empty literal adds nothing.
#define QXWS_LINE_STYLE(order, label, extra) \
    "Group=Axis\tOrder=" order "\tStyle=Enum\tLabel=" label "\tSystemType=LineStyle" extra "\tImages=102|24|0|1|2|3|4|-1"

// Items and Values are parallel lists split at '|' and matched by position: in entry 0 Category
// goes with 1, Value with 2 and Series with 0, so a change to one list needs the same change in
// the other. Order is independent of the row's place; entry 14 has Order=4. The four ROUND rows
// repeat the Group, Order and Label of entry 5 with other choices, and a unit keeps its number
// across them: rndHours! is 4 for both time and date-time. The pie row does likewise for entry 22,
// where Title stays 1 and Legend 8.
constexpr qxwin::StringResource kTexts[] = {
    {kFirst + 0, "Group=Axis\tOrder=1\tStyle=SingleChoice\tLabel=Axis\tItems=Category|Value|Series\tValues=1|2|0"},
    {kFirst + 1, "Group=Axis\tOrder=3\tStyle=EditText\tLabel=Label\tDivider="},
    {kFirst + 2, "Group=Axis\tOrder=6\tStyle=Boolean\tLabel=AutoScale\tDivider=Scale"},
    {kFirst + 3,
     "Group=Axis\tOrder=7\tStyle=SingleChoice\tLabel=DataType\tItems=adtDouble!|adtDateTime!|adtDate!|adtTime!|adtText!"
     "\tValues=2|3|4|5|1"},
    {kFirst + 4, "Group=Axis\tOrder=8\tStyle=EditText\tLabel=RoundTo"},
    {kFirst + 5, "Group=Axis\tOrder=9\tStyle=SingleChoice\tLabel=RoundToUnit\tItems=rndDefault!\tValues=0"},
    {kFirst + 6, "Group=Axis\tOrder=10\tStyle=EditText\tLabel=MinimumValue"},
    {kFirst + 7, "Group=Axis\tOrder=11\tStyle=EditText\tLabel=MaximumValue"},
    {kFirst + 8, "Group=Axis\tOrder=12\tStyle=Enum\tLabel=ScaleType\tSystemType=grScaleType"},
    {kFirst + 9, "Group=Axis\tOrder=15\tStyle=Number\tMax=32767\tLabel=MajorDivisions\tDivider=Major Divisions"},
    {kFirst + 10, "Group=Axis\tOrder=16\tStyle=Enum\tLabel=MajorTic\tSystemType=grTicType"},
    {kFirst + 11, QXWS_LINE_STYLE("17", "MajorGridLine", "")},
    {kFirst + 12, QXWS_LINE_STYLE("18", "DropLines", "")},
    {kFirst + 13, "Group=Axis\tOrder=19\tStyle=Number\tMax=32767\tLabel=DisplayEveryNLabels"},
    {kFirst + 14, "Group=Axis\tOrder=4\tStyle=Boolean\tLabel=ShadeBackEdge"},
    {kFirst + 15, "Group=Axis\tOrder=20\tStyle=Number\tMax=32767\tLabel=MinorDivisions\tDivider=Minor Divisions"},
    {kFirst + 16, "Group=Axis\tOrder=21\tStyle=Enum\tLabel=MinorTic\tSystemType=grTicType"},
    {kFirst + 17, QXWS_LINE_STYLE("22", "MinorGridLine", "")},
    {kFirst + 18, QXWS_LINE_STYLE("25", "PrimaryLine", "\tDivider=Line Style")},
    {kFirst + 19, QXWS_LINE_STYLE("26", "SecondaryLine", "")},
    {kFirst + 20, QXWS_LINE_STYLE("27", "OriginLine", "")},
    {kFirst + 21, QXWS_LINE_STYLE("28", "Frame", "")},
    {kFirst + 22,
     "Group=Text\tOrder=1\tStyle=SingleChoice\tItems=Title|Legend|Category Axis Label|Category Axis Text|Value Axis "
     "Label|Value Axis Text|Series Axis Label|Series Axis Text\tLabel=Text Object\tValues=1|8|3|6|4|7|2|5"},
    {kFirst + 23,
     "Group=Text\tOrder=10\tStyle=Font\tLabel=FaceName\tFontProperty=FaceName\tPrinter=true\tScreen=true\tDivider=Font"},
    {kFirst + 24, "Group=Text\tOrder=11\tStyle=Font\tLabel=TextSize\tFontProperty=TextSize"},
    {kFirst + 25, "Group=Text\tOrder=13\tStyle=Font\tLabel=Bold\tFontProperty=Weight"},
    {kFirst + 26, "Group=Text\tOrder=14\tStyle=Font\tLabel=Italic\tFontProperty=Italic"},
    {kFirst + 27, "Group=Text\tOrder=15\tStyle=Font\tLabel=UnderLine\tFontProperty=UnderLine"},
    {kFirst + 28, "Group=Text\tOrder=18\tStyle=Font\tLabel=TextColor\tFontProperty=TextColor"},
    {kFirst + 29, "Group=Text\tOrder=19\tStyle=Font\tLabel=BackColor\tFontProperty=BackColor\tShowTransparent=true"},
    {kFirst + 30, "Group=Text\tOrder=16\tStyle=Font\tLabel=Escapement\tFontProperty=Escapement"},
    {kFirst + 31, "Group=Text\tOrder=20\tStyle=Font\tLabel=FontCharSet\tFontProperty=FontCharSet"},
    {kFirst + 32, "Group=Text\tOrder=21\tStyle=Font\tLabel=FontPitch\tFontProperty=FontPitch"},
    {kFirst + 33, "Group=Text\tOrder=22\tStyle=Font\tLabel=FontFamily\tFontProperty=FontFamily"},
    {kFirst + 34,
     "Group=Text\tOrder=17\tStyle=SingleChoice\tLabel=Alignment\tItems=Center!|Left!|Right!\tValues=1|0|2\tImages=106|16|2|0|1"},
    {kFirst + 35, "Group=Text\tOrder=3\tStyle=EditDialog\tLabel=DisplayExpression\tDivider="},
    {kFirst + 36, "Group=Text\tOrder=12\tStyle=Boolean\tLabel=AutoSize"},
    {kFirst + 37, "Group=Text\tOrder=4\tStyle=EditMenu\tLabel=Format\tReplaceSel=False"},
    {QXWS_IDS_GRAPH_SERIES_CHOICE, "Series\t0"},
    {QXWS_IDS_GRAPH_AXIS_GROUP, "Axis"},
    {QXWS_IDS_GRAPH_TEXT_CHOICE, "adtText!\t1"},
    {QXWS_IDS_GRAPH_ROUND_NUMBER, "Group=Axis\tOrder=9\tStyle=SingleChoice\tLabel=RoundToUnit\tItems=rndNumber!\tValues=8"},
    {QXWS_IDS_GRAPH_ROUND_DATE,
     "Group=Axis\tOrder=9\tStyle=SingleChoice\tLabel=RoundToUnit\tItems=rndDefault!|rndYears!|rndMonths!|rndDays!"
     "\tValues=0|1|2|3"},
    {QXWS_IDS_GRAPH_ROUND_TIME,
     "Group=Axis\tOrder=9\tStyle=SingleChoice\tLabel=RoundToUnit\tItems=rndDefault!|rndHours!|rndMinutes!|rndSeconds!"
     "|rndMicroSeconds!\tValues=0|4|5|6|7"},
    {QXWS_IDS_GRAPH_ROUND_DATETIME,
     "Group=Axis\tOrder=9\tStyle=SingleChoice\tLabel=RoundToUnit\tItems=rndDefault!|rndYears!|rndMonths!|rndDays!"
     "|rndHours!|rndMinutes!|rndSeconds!|rndMicroSeconds!\tValues=0|1|2|3|4|5|6|7"},
    {QXWS_IDS_GRAPH_PIE_TEXT_OBJECTS,
     "Group=Text\tOrder=1\tStyle=SingleChoice\tItems=Title|Legend|Pie Graph Labels\tLabel=Text Object\tValues=1|8|9"},
    {QXWS_IDS_GRAPH_AUTO_ALIGNMENT, "Group=Text\tOrder=17\tStyle=SingleChoice\tLabel=Alignment\tItems=Auto\tValues=4"},
    {QXWS_IDS_GRAPH_EXPRESSION_TITLE, "rowsheet.message.title='Graph Expression'"},
    {QXWS_IDS_GRAPH_ENTRY_NOT_VALID, "Entry '%s' not valid!"},
    {QXWS_IDS_GRAPH_MINIMUM_NOT_VALID, "Minimum Value must be a valid value less than Maximum Value."},
    {QXWS_IDS_GRAPH_MAXIMUM_NOT_VALID, "Maximum Value must be a valid value greater than Minimum Value."},
    {QXWS_IDS_GRAPH_MESSAGE_TITLE, "Graph"},
};

#undef QXWS_LINE_STYLE

}  // namespace

// The span takes its length from the array, so a new row needs no count elsewhere, and it stays
// valid because the array has static storage.
std::span<const qxwin::StringResource> QXWS_GraphEntryStrings() { return kTexts; }
