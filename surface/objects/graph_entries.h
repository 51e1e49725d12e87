// The graph control's own property entries: the "Axis" group, which shows the settings of one
// axis at a time, and the "Text" group, which shows the font and display settings of one text
// object at a time; the first entry of each group chooses the axis or the text object. A single
// selected graph adds them when it describes its properties, keeps their choices and enabled
// states in step with the graph type, the axis, its data type and the text object, applies a
// changed entry to the engine's graph and records a "Property Change" undo step for it.
//
// Ownership: the state holds the property list and one reference on each entry (45 places,
// by the entry table's index; entries 38 to 44 are the class's ordinary properties, found to
// be enabled and disabled). Values carried by an undo step are string objects it holds.
#pragma once

#include <vector>

#include "platform/ole/iface_ptr.h"
#include "platform/qxdev/property_entry.h"
#include "platform/qxdev/property_list.h"
#include "platform/qxdev/property_source.h"
#include "platform/qxrse/graph_records.h"

class CQXWS_GraphObject;

// The graph entry table's indexes.
enum QXWS_GraphEntry : int {
    QXWS_GE_AXIS = 0, QXWS_GE_LABEL, QXWS_GE_AUTOSCALE, QXWS_GE_DATATYPE, QXWS_GE_ROUNDTO, QXWS_GE_ROUNDTOUNIT,
    QXWS_GE_MINIMUM, QXWS_GE_MAXIMUM, QXWS_GE_SCALETYPE, QXWS_GE_MAJORDIVISIONS, QXWS_GE_MAJORTIC,
    QXWS_GE_MAJORGRIDLINE, QXWS_GE_DROPLINES, QXWS_GE_EVERYNLABELS, QXWS_GE_SHADEBACKEDGE, QXWS_GE_MINORDIVISIONS,
    QXWS_GE_MINORTIC, QXWS_GE_MINORGRIDLINE, QXWS_GE_PRIMARYLINE, QXWS_GE_SECONDARYLINE, QXWS_GE_ORIGINLINE,
    QXWS_GE_FRAME, QXWS_GE_TEXTOBJECT, QXWS_GE_FACENAME, QXWS_GE_TEXTSIZE, QXWS_GE_WEIGHT, QXWS_GE_ITALIC,
    QXWS_GE_UNDERLINE, QXWS_GE_TEXTCOLOR, QXWS_GE_BACKCOLOR, QXWS_GE_ESCAPEMENT, QXWS_GE_CHARSET, QXWS_GE_PITCH,
    QXWS_GE_FAMILY, QXWS_GE_ALIGNMENT, QXWS_GE_EXPRESSION, QXWS_GE_AUTOSIZE, QXWS_GE_FORMAT,
    QXWS_GE_OVERLAP, QXWS_GE_SPACING, QXWS_GE_ELEVATION, QXWS_GE_ROTATION, QXWS_GE_PERSPECTIVE, QXWS_GE_DEPTH,
    QXWS_GE_LEGEND,
    QXWS_GE_COUNT,
    QXWS_GE_OWN_COUNT = QXWS_GE_FORMAT + 1,  // the entries the graph adds itself
};

// The entry's name in the table ("Axis" ... "Legend").
const char* QXWS_GraphEntryName(int index);

struct QXWS_GraphEntryState {
    CQX_IfacePtr<IQXWS_PropertyList> PropertyList;
    std::vector<CQX_IfacePtr<IQXWS_PropertyEntry>> Entries;  // empty: no entries described
    LONG AxisGroupShown = 1;
    LONG CurrentAxis = QXRSE_AXIS_CATEGORY;
    LONG CurrentTextObject = QXRSE_TEXT_TITLE;
    LONG FormatListType = 0xFFFF;
};

// Adds the graph's entries after the common ones (nothing beyond releasing the earlier ones
// when several objects are selected).
void QXWS_DescribeGraphEntries(CQXWS_GraphObject* object, IQXWS_PropertyList* list, BOOL severalSelected);
// Applies a changed entry of the graph's own to the engine's graph; nothing for another entry.
void QXWS_ApplyGraphEntry(CQXWS_GraphObject* object, IQXWS_PropertyEntry* entry, BOOL severalSelected);

// The editor button of an entry of the graph's own: DisplayExpression opens the expression
// dialog over the graph's data rowsheet and hands the confirmed text to the request (which
// applies it as a change of the entry); Format loads the display formats of the text object's
// data type. Nothing for another entry or kind, or when several objects are selected.
void QXWS_EditGraphEntry(CQXWS_GraphObject* object, IQXWS_PropertyEntry* entry, BOOL severalSelected, LONG kind,
                         PropertyEditRequest* request);
// The Format entry's choices become the connection's display formats of the data type of the
// column the current text object shows, as the rowsheet painter library lists them; loaded once
// a data type, even when the library cannot be loaded.
void QXWS_LoadGraphFormatList(CQXWS_GraphObject* object);

// The refresh steps: each does nothing without described entries.
void QXWS_RefreshGraphEntries(CQXWS_GraphObject* object);
void QXWS_RefreshGraphAxisEntries(CQXWS_GraphObject* object);
void QXWS_RefreshGraphDataTypeEntries(CQXWS_GraphObject* object, const GraphAxisRecord& axis);
void QXWS_RefreshGraphScaleEntries(CQXWS_GraphObject* object, const GraphAxisRecord& axis);
void QXWS_RefreshGraphTextEntries(CQXWS_GraphObject* object);
void QXWS_RefreshGraphTextSizeEntry(CQXWS_GraphObject* object);
// True while the property list still shows this object's graph entries.
bool QXWS_GraphEntriesShown(CQXWS_GraphObject* object);

// A stored value put back into the graph (an undo or redo step), and into the shown entry when
// the list still shows it for the same axis or text object. Choosing the axis or the text object
// records no step, so their indexes never come here.
void QXWS_ApplyStoredGraphValue(CQXWS_GraphObject* object, int index, LONG axis, LONG textObject, IQXVM_String* value);
// The value as a string object in the place, the one it held released: a number in decimal, a
// double in the "[GENERAL]" number format; null when the string cannot be made.
void QXWS_LongToString(LONG value, IQXVM_String** place);
void QXWS_DoubleToString(double value, IQXVM_String** place);
// Marks the painter modified, reads the engine's graph back into the record and repaints.
void QXWS_GraphChanged(CQXWS_GraphObject* object);
// Records the change as a "Property Change" step of the painter's undo manager.
void QXWS_AddGraphPropertyUndo(CQXWS_GraphObject* object, int index, IQXVM_String* oldValue, IQXVM_String* newValue);
// "Entry '...' not valid!" (with the second sentence of the message id when it is not 0), then
// the entry shows the old value again.
void QXWS_ReportInvalidGraphEntry(CQXWS_GraphObject* object, int index, IQXVM_String* newValue,
                                  IQXVM_String* oldValue, UINT messageId);

