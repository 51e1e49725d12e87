/*
 * Copies a graph's state out of the engine into its control definition, mostly by walking tables
 * that pair a getter with the GraphRecord field it fills. Plain settings and colours come first,
 * then the title, which goes through the owning graph object, and the texts last. The text steps
 * depend on their order: the old texts are freed, the engine fills the record, and the result is
 * copied to the painter's heap.
 */
#include "framework/controls/graph_settings.h"

#include <cstring>

#include "framework/controls/controls_painter.h"
#include "platform/qxrse/qxrse.h"
#include "platform/qxvm/type_codes.h"
#include "surface/objects/graph_object.h"
#include "surface/objects/graph_texts.h"
#include "surface/objects/object_root.h"

namespace {

struct EnumSetting {
    LONG (*get)(QXRSE_GRAPH);
    LONG GraphRecord::*field;
    LONG highest;  // codes above it leave the field as it was
};
// A value equal to the limit is stored: a Legend of 4 is taken, while 5 or -1 leaves the old one.
constexpr EnumSetting kEnumSettings[] = {
    {QXRSE_GraphGetType, &GraphRecord::GraphType, 16},
    {QXRSE_GraphGetLegend, &GraphRecord::Legend, 4},
    {QXRSE_GraphGetSeriesSort, &GraphRecord::SeriesSort, 2},
    {QXRSE_GraphGetCategorySort, &GraphRecord::CategorySort, 2},
};

struct NumberSetting {
    LONG (*get)(QXRSE_GRAPH);
    LONG GraphRecord::*field;
};
constexpr NumberSetting kNumberSettings[] = {
    {QXRSE_GraphGetDepth, &GraphRecord::Depth},           {QXRSE_GraphGetElevation, &GraphRecord::Elevation},
    {QXRSE_GraphGetOverlapPercent, &GraphRecord::OverlapPercent}, {QXRSE_GraphGetPerspective, &GraphRecord::Perspective},
    {QXRSE_GraphGetRotation, &GraphRecord::Rotation},     {QXRSE_GraphGetSpacing, &GraphRecord::Spacing},
};

// The design-time object whose definition it is (null when none of the painter's).
CQXWS_Object* OwnerOf(CQXWS_ControlPainter* painter, const ControlDefinition* definition) {
    // Owners are found by the definition's address, not its contents, with the painted object
    // tried before the controls.
    if (painter->PaintedObject != nullptr && painter->PaintedObject->Definition == definition) return painter->PaintedObject;
    for (QXVM_ListNode* node = painter->ControlList != nullptr ? painter->ControlList->first : nullptr; node != nullptr; node = node->next)
        if (auto* control = static_cast<CQXWS_Object*>(node->item); control->Definition == definition) return control;
    return nullptr;
}

// The graph object's title becomes the engine's (a definition no graph object of the painter
// holds keeps its own).
void TakeTitle(CQXWS_ControlPainter* painter, const ControlDefinition& definition, const char* title) {
    CQXWS_Object* owner = OwnerOf(painter, &definition);
    // An equal title is not set again; a null one on either side never counts as equal.
    const bool same = definition.Text != nullptr && title != nullptr && std::strcmp(definition.Text, title) == 0;
    // The type code must be checked before the cast, as only a graph object may be treated as
    // CQXWS_GraphObject.
    if (owner != nullptr && owner->TypeCode == QXVM_CLASS_GRAPH && !same) static_cast<CQXWS_GraphObject*>(owner)->TakeTitle(title);
}

}  // namespace

void QXWS_UtilReadGraphSettings(CQXWS_ControlPainter* painter, ControlDefinition* definition) {
    auto* record = definition != nullptr ? static_cast<GraphRecord*>(definition->Extension1) : nullptr;
    auto* holder = definition != nullptr ? static_cast<GraphDefinitionExtension2*>(definition->Extension2) : nullptr;
    if (painter == nullptr || record == nullptr || holder == nullptr || holder->Graph == nullptr) return;
    QXRSE_GRAPH graph = holder->Graph;
    for (const EnumSetting& row : kEnumSettings)
        if (LONG value = row.get(graph); value >= 0 && value <= row.highest) record->*row.field = value;
    record->EngineSetting = QXRSE_GraphOp1045(graph);
    // Only the low 16 bits count, so a getter's 65526 is stored as -10.
    for (const NumberSetting& row : kNumberSettings) record->*row.field = LONG(SHORT(row.get(graph)));
    record->ShadeColor = QXRSE_GraphGetShadeColor(graph);
    definition->TextColor = QXRSE_GraphGetTextColor(graph);
    definition->BackColor = QXRSE_GraphGetBackColor(graph);
    TakeTitle(painter, *definition, QXRSE_GraphGetTitle(graph));
    // Must precede the reads, which overwrite the record's text attributes.
    QXWS_FreeGraphTexts(painter->Heap, *record);
    for (LONG object : {QXRSE_TEXT_TITLE, QXRSE_TEXT_LEGEND, QXRSE_TEXT_PIE})
        QXRSE_GraphGetTextAttrs(graph, object, GraphTextAttributesOf(*record, object));
    for (LONG axis : {QXRSE_AXIS_CATEGORY, QXRSE_AXIS_VALUES, QXRSE_AXIS_SERIES}) QXRSE_GraphGetAxis(graph, axis, GraphAxisOf(*record, axis));
    // Comes after both loops, since it works on what they have just put into the record.
    QXWS_CopyGraphTexts(painter->Heap, *record, false);
}
