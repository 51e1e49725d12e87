// CQXWS_GraphObject: the design-time object of a graph control, a live graph window of the
// rowsheet engine. It keeps the graph's settings in the definition's graph record, pushes the
// defaults of a new graph, applies changed properties to the record and to the engine's graph,
// and rebuilds the engine's graph when a whole definition is applied to it (a pasted graph).
// For a single selected graph the property list also shows the graph's own Axis and Text
// entries (graph_entries.h), whose changes are applied to the engine's graph with undo.
//
// Ownership: as the control object. The record's 21 texts are copies on the painter heap that
// the record owns; the engine's graph belongs to the definition (the run-time frees it with the
// window's record).
#pragma once

#include "platform/qxrse/qxrse.h"
#include "surface/objects/control_object.h"
#include "surface/objects/graph_entries.h"

class CQXWS_GraphObject : public CQXWS_ControlObject {
public:
    explicit CQXWS_GraphObject(IQXWS_ServiceContainer* container);
    ~CQXWS_GraphObject() override;

    HRESULT CreateControlWindow(HWND parent) override;
    HRESULT ApplyStyle(ControlDefinition* before) override;
    HRESULT ReadDefinition(ControlDefinition* definition) override;
    HRESULT PushInitialValues() override;
    HRESULT SetProperty(IQXWS_Property* property, NameAtom name) override;
    HRESULT DuplicateDefinition(ControlDefinition** copy) override;
    HRESULT DescribeProperties(IQXWS_PropertyList* list, BOOL severalSelected) override;
    HRESULT ApplyProperty(IQXWS_PropertyList* list, IQXWS_PropertyEntry* entry, BOOL severalSelected) override;
    HRESULT EditProperty(IQXWS_PropertyList* list, IQXWS_PropertyEntry* entry, BOOL severalSelected, LONG kind,
                         PropertyEditRequest* request) override;

    // The graph's own entries of the last single-graph description (graph_entries.cpp).
    QXWS_GraphEntryState EntryState;

    GraphRecord* Record() const;
    QXRSE_GRAPH Graph() const;
    // The definition's Text becomes a heap copy of the title (the one it replaces let go).
    void TakeTitle(const char* title);

private:
    // A record field changed: the engine's graph takes the whole record again.
    template <typename Change>
    HRESULT ApplyToRecord(Change change);
    // The named text objects' Format and DisplayExpression (and an axis's Label) are dropped.
    void DropTexts(std::initializer_list<LONG> textObjects, LONG axis);
    void PushRecordToGraph(const ControlDefinition& other);
    void TakeOtherRecord(const GraphRecord& other);
};
