/*
 * Keeps a graph control's settings in step across the definition, the graph record in its first
 * extension and the engine's graph held by its second. Single changes enter through SetProperty,
 * which writes the record or the definition. ApplyStyle instead takes a whole definition and
 * either adopts a copy of its engine graph or pushes the record into the present one. Record and
 * Graph can return null, because a definition may lack either extension. The record's texts live
 * on the painter heap, so code that replaces or drops one must free it there exactly once.
 */
#include "surface/objects/graph_object.h"

#include <utility>

#include "framework/controls/graph_settings.h"
#include "framework/module/com_helpers.h"
#include "framework/module/invalidate_arguments.h"
#include "framework/module/module_strings.h"
#include "platform/qxvm/type_codes.h"
#include "resources/string_ids.h"
#include "surface/new_control_defaults.h"
#include "surface/objects/control_style_steps.h"
#include "surface/objects/graph_texts.h"

namespace {

constexpr DWORD kGraphClassFlags = 0x320;
constexpr LONG kNewGraphType = 6;  // ColGraph
constexpr LONG kAscending = 1;
constexpr LONG kLegendAtBottom = 4;
constexpr LONG kNewRecordSpacing = -1;

// How a record field reads its property's value.
enum class ValueKind { Enum, Short, Long };
// A row lets SetProperty store a value through the member pointer without a branch of its own.
// OverlapPercent, for example, is read as a short and widened to LONG, while GraphType goes
// through the enum reader.
struct RecordProperty {
    QXWS_PropertyAtom name;
    LONG GraphRecord::*field;
    ValueKind kind;
};
constexpr RecordProperty kRecordProperties[] = {
    {QXWS_PropertyAtom::GraphType, &GraphRecord::GraphType, ValueKind::Enum},
    {QXWS_PropertyAtom::OverlapPercent, &GraphRecord::OverlapPercent, ValueKind::Short},
    {QXWS_PropertyAtom::Spacing, &GraphRecord::Spacing, ValueKind::Short},
    {QXWS_PropertyAtom::Elevation, &GraphRecord::Elevation, ValueKind::Short},
    {QXWS_PropertyAtom::Rotation, &GraphRecord::Rotation, ValueKind::Short},
    {QXWS_PropertyAtom::Perspective, &GraphRecord::Perspective, ValueKind::Short},
    {QXWS_PropertyAtom::Depth, &GraphRecord::Depth, ValueKind::Short},
    {QXWS_PropertyAtom::Legend, &GraphRecord::Legend, ValueKind::Short},
    {QXWS_PropertyAtom::SeriesSort, &GraphRecord::SeriesSort, ValueKind::Enum},
    {QXWS_PropertyAtom::CategorySort, &GraphRecord::CategorySort, ValueKind::Enum},
};

// The sub-objects whose texts a change of the sub-object drops.
struct SubObject {
    QXWS_PropertyAtom name;
    std::initializer_list<LONG> textObjects;
    LONG axis;  // -1: none
};
// Together the rows cover nine text objects with two strings each and three axis labels: 9 * 2 + 3
// = 21 texts, each in one row only. A Series change, for instance, drops two formats, two display
// expressions and the series axis's label, five strings in all.
const SubObject kSubObjects[] = {
    {QXWS_PropertyAtom::TitleDispAttr, {QXRSE_TEXT_TITLE}, -1},
    {QXWS_PropertyAtom::Series, {QXRSE_TEXT_SERIES_LABEL, QXRSE_TEXT_SERIES}, QXRSE_AXIS_SERIES},
    {QXWS_PropertyAtom::Category, {QXRSE_TEXT_CATEGORY_LABEL, QXRSE_TEXT_CATEGORY}, QXRSE_AXIS_CATEGORY},
    {QXWS_PropertyAtom::Values, {QXRSE_TEXT_VALUES_LABEL, QXRSE_TEXT_VALUES}, QXRSE_AXIS_VALUES},
    {QXWS_PropertyAtom::LegendDispAttr, {QXRSE_TEXT_LEGEND}, -1},
    {QXWS_PropertyAtom::PieDispAttr, {QXRSE_TEXT_PIE}, -1},
};

// The order the engine's graph takes the text objects in.
constexpr LONG kTextObjectOrder[] = {1, 8, 9, 2, 5, 3, 6, 4, 7};

}  // namespace

CQXWS_GraphObject::CQXWS_GraphObject(IQXWS_ServiceContainer* container) : CQXWS_ControlObject(container) {
    FrameFlags |= QXWS_FRAME_STANDARD_VISUAL;
    TypeCode = QXVM_CLASS_GRAPH;
}

// The texts are freed while Definition can still be reached, since the base destructors run after
// this body. The record block itself is not freed here.
CQXWS_GraphObject::~CQXWS_GraphObject() {
    if (GraphRecord* record = Record()) QXWS_FreeGraphTexts(Heap(), *record);
}

GraphRecord* CQXWS_GraphObject::Record() const {
    return Definition != nullptr ? static_cast<GraphRecord*>(Definition->Extension1) : nullptr;
}

QXRSE_GRAPH CQXWS_GraphObject::Graph() const {
    auto* holder = Definition != nullptr ? static_cast<GraphDefinitionExtension2*>(Definition->Extension2) : nullptr;
    return holder != nullptr ? holder->Graph : nullptr;
}

// The copy leaves with neither record nor engine graph: both extension blocks are freed and their
// pointers cleared. Only the blocks go; the texts and the graph they point to are left alone. If
// such a copy reaches ApplyStyle, both extension tests fail there, so the object pushes its own
// record again and takes the title and colours from the copy.
HRESULT CQXWS_GraphObject::DuplicateDefinition(ControlDefinition** copy) {
    HRESULT result = CQXWS_VisualObject::DuplicateDefinition(copy);
    if (FAILED(result) || *copy == nullptr) return result;
    for (void** extension : {&(*copy)->Extension1, &(*copy)->Extension2})
        if (*extension != nullptr) QXVM_HeapFree(Heap(), std::exchange(*extension, nullptr));
    return S_OK;
}

HRESULT CQXWS_GraphObject::ReadDefinition(ControlDefinition* definition) {
    AttributeFlags = kGraphClassFlags;
    HRESULT result = CQXWS_ControlObject::ReadDefinition(definition);
    // The texts become heap copies that this object owns, which is what lets DropTexts and the
    // destructor free them later. It happens even when the base call reports a failure, provided
    // there is a record.
    if (GraphRecord* record = Record()) QXWS_CopyGraphTexts(Heap(), *record, true);
    return result;
}

// The base defaults go first, so the graph's values win where both set the same property. Without
// a painter or a definition only the base defaults are pushed.
HRESULT CQXWS_GraphObject::PushInitialValues() {
    HRESULT result = CQXWS_ControlObject::PushInitialValues();
    CQXWS_ControlPainter* painter = Painter();
    if (painter == nullptr || Definition == nullptr) return result;
    SetLongProperty(QXWS_Atom(QXWS_PropertyAtom::BackColor), LONG(QXWS_KeptBackColor(painter, QXWS_ColorKind::Input)));
    SetLongProperty(QXWS_Atom(QXWS_PropertyAtom::TextColor), LONG(QXWS_KeptTextColor(painter, QXWS_ColorKind::Input)));
    LONG width = 0, height = 0;
    DefaultSizeFromDialogUnits(110, 90, &width, &height);
    SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::Width), SHORT(width));
    SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::Height), SHORT(height));
    QXWS_ObjectInitBorder(painter, this);
    SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::FocusRectangle), FALSE);
    SetEnumProperty(QXWS_Atom(QXWS_PropertyAtom::GraphType), SHORT(kNewGraphType));
    SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::OverlapPercent), 0);
    SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::Spacing), 100);
    SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::Depth), 100);
    SetEnumProperty(QXWS_Atom(QXWS_PropertyAtom::SeriesSort), SHORT(kAscending));
    SetEnumProperty(QXWS_Atom(QXWS_PropertyAtom::CategorySort), SHORT(kAscending));
    SetEnumProperty(QXWS_Atom(QXWS_PropertyAtom::Legend), SHORT(kLegendAtBottom));
    SetStringProperty(QXWS_Atom(QXWS_PropertyAtom::Title), QX_MakeString(QXWS_LoadModuleString(QXWS_IDS_GRAPH_NO_TITLE, 260)).Get());
    // Written straight into the record rather than as a property, so the property was given 100
    // while the record ends with -1. It has to stay after the property calls, because SetProperty
    // for Spacing would store 100 over it.
    if (GraphRecord* record = Record()) record->Spacing = kNewRecordSpacing;
    return result;
}

HRESULT CQXWS_GraphObject::CreateControlWindow(HWND parent) {
    HRESULT result = CQXWS_ControlObject::CreateControlWindow(parent);
    // Asked for after the base call, so that a graph which arrives with the window is found. With
    // no graph the two engine calls are skipped and the base result still stands.
    if (QXRSE_GRAPH graph = Graph()) {
        QXRSE_GraphOp1041(graph, 0);
        QXRSE_GraphOp1039(graph);
    }
    return result;
}

// The definition handed to the callback is ignored, since the change goes to the record block
// instead. Without a record the change is dropped and S_OK returned, so the caller cannot tell it
// from a stored value.
template <typename Change>
HRESULT CQXWS_GraphObject::ApplyToRecord(Change change) {
    GraphRecord* record = Record();
    if (record == nullptr) return S_OK;
    return ChangeStyleProperty([&](ControlDefinition&) { change(*record); });
}

void CQXWS_GraphObject::DropTexts(std::initializer_list<LONG> textObjects, LONG axis) {
    GraphRecord* record = Record();
    if (record == nullptr) return;
    // Clearing the pointer after the free matters: the record's texts are freed again as a set in
    // the destructor and in TakeOtherRecord, and a stale pointer would be freed twice.
    auto drop = [&](char*& text) {
        if (text != nullptr) QXVM_HeapFree(Heap(), text);
        text = nullptr;
    };
    for (LONG object : textObjects) {
        GraphTextAttributes* attributes = GraphTextAttributesOf(*record, object);
        drop(attributes->Format);
        drop(attributes->DisplayExpression);
    }
    if (axis >= 0) drop(GraphAxisOf(*record, axis)->Label);
}

HRESULT CQXWS_GraphObject::DescribeProperties(IQXWS_PropertyList* list, BOOL severalSelected) {
    HRESULT result = CQXWS_ControlObject::DescribeProperties(list, severalSelected);
    QXWS_DescribeGraphEntries(this, list, severalSelected);
    return result;
}

HRESULT CQXWS_GraphObject::ApplyProperty(IQXWS_PropertyList* list, IQXWS_PropertyEntry* entry, BOOL severalSelected) {
    HRESULT result = CQXWS_ControlObject::ApplyProperty(list, entry, severalSelected);
    // Runs for common entries too, and whatever the base call returned; the callee passes over
    // entries that are not the graph's own.
    QXWS_ApplyGraphEntry(this, entry, severalSelected);
    return result;
}

HRESULT CQXWS_GraphObject::EditProperty(IQXWS_PropertyList* list, IQXWS_PropertyEntry* entry, BOOL severalSelected,
                                        LONG kind, PropertyEditRequest* request) {
    HRESULT result = CQXWS_ControlObject::EditProperty(list, entry, severalSelected, kind, request);
    QXWS_EditGraphEntry(this, entry, severalSelected, kind, request);
    return result;
}

// The first matching branch returns, and a name that matches none goes to the base class.
// BorderStyle does its own work and then still calls the base class, and the two colours fall
// through to it when there is no definition.
HRESULT CQXWS_GraphObject::SetProperty(IQXWS_Property* property, NameAtom name) {
    const QXWS_PropertyName named(name);
    CQXWS_ControlPainter* painter = Painter();
    if (named.Is(QXWS_PropertyAtom::Border)) return QXWS_ApplyBorderProperty(this, property, [](BOOL) {});
    for (const RecordProperty& row : kRecordProperties) {
        if (!named.Is(row.name)) continue;
        const LONG value = row.kind == ValueKind::Enum ? LONG(GetPropertyEnum(property)) : LONG(GetPropertyShort(property));
        HRESULT result = ApplyToRecord([&](GraphRecord& record) { record.*row.field = value; });
        // Comes after the store, because which entries are enabled depends on the graph type.
        if (row.name == QXWS_PropertyAtom::GraphType) QXWS_RefreshGraphEntries(this);
        return result;
    }
    if (named.Is(QXWS_PropertyAtom::ShadeColor)) {
        const COLORREF colour = COLORREF(GetPropertyLong(property));
        return ApplyToRecord([&](GraphRecord& record) { record.ShadeColor = colour; });
    }
    if (named.Is(QXWS_PropertyAtom::FocusRectangle)) {
        const BOOL on = GetPropertyBool(property);
        return ApplyToRecord([&](GraphRecord& record) { record.FocusRectangle = on; });
    }
    if (named.Is(QXWS_PropertyAtom::Title)) {
        // Has to precede the engine call below, which passes on Definition->Text.
        ApplyTextProperty(property);
        // The graph draws its own title: it takes the new one and is drawn again at once.
        if (QXRSE_GRAPH graph = Graph(); graph != nullptr && Definition != nullptr) QXRSE_GraphSetTitle(graph, Definition->Text);
        if (Definition != nullptr && Definition->Window != nullptr) InvalidateRect(Definition->Window, kWholeClientArea, kKeepBackground);
        return S_OK;
    }
    for (const SubObject& row : kSubObjects)
        if (named.Is(row.name)) {
            DropTexts(row.textObjects, row.axis);
            return S_OK;
        }
    if (named.Is(QXWS_PropertyAtom::BorderStyle)) {
        // An object without the border attribute ignores the change but reports success; neither
        // the style bar nor the base class hears of it.
        if ((AttributeFlags & QXWS_ATTR_BORDER) == 0) return S_OK;
        if (painter != nullptr) painter->StyleBarRefresh |= QXWS_STYLE_BAR_BORDER;
        return CQXWS_ControlObject::SetProperty(property, name);
    }
    const bool text = named.Is(QXWS_PropertyAtom::TextColor);
    if ((text || named.Is(QXWS_PropertyAtom::BackColor)) && Definition != nullptr) {
        // The definition keeps the colour as it was given; only the engine receives the converted
        // RGB value.
        const DWORD colour = DWORD(GetPropertyLong(property));
        (text ? Definition->TextColor : Definition->BackColor) = colour;
        if (QXRSE_GRAPH graph = Graph())
            (text ? QXRSE_GraphChangeTextColor : QXRSE_GraphChangeBackColor)(graph, QXVM_ColorToRGB(colour));
        if (Definition->Window != nullptr) InvalidateRect(Definition->Window, kWholeClientArea, kKeepBackground);
        return S_OK;
    }
    return CQXWS_ControlObject::SetProperty(property, name);
}

// The order protects the heap texts. The old ones are freed before the assignment overwrites their
// pointers, and the assigned pointers, which still belong to the other record, are then replaced
// by copies. Without that last step both records would free the same strings. The caller must have
// checked that a record exists.
void CQXWS_GraphObject::TakeOtherRecord(const GraphRecord& other) {
    GraphRecord* record = Record();
    QXWS_FreeGraphTexts(Heap(), *record);
    // Focus rectangle and both sort orders stay this object's own, so they are saved across the
    // assignment of the whole structure.
    const BOOL focus = record->FocusRectangle;
    const LONG seriesSort = record->SeriesSort, categorySort = record->CategorySort;
    *record = other;
    record->FocusRectangle = focus;
    record->SeriesSort = seriesSort;
    record->CategorySort = categorySort;
    QXWS_CopyGraphTexts(Heap(), *record, false);
    for (LONG axis : {QXRSE_AXIS_CATEGORY, QXRSE_AXIS_SERIES, QXRSE_AXIS_VALUES})
        QXRSE_GraphSetAxis(Graph(), axis, GraphAxisOf(other, axis));
}

void CQXWS_GraphObject::TakeTitle(const char* title) {
    if (Definition == nullptr || title == Definition->Text) return;
    // Copied before the old text is freed, so a title that points into the old text is still
    // readable. A null title becomes an empty string.
    char* copy = QXVM_HeapStrDup(Heap(), title != nullptr ? title : "", 0);
    // Only a text marked as owned may be freed here. Setting the flag afterwards lets the next
    // call free this copy.
    if ((AttributeFlags & QXWS_ATTR_OWN_TEXT) != 0) FreeHeapText(&Definition->Text);
    AttributeFlags |= QXWS_ATTR_OWN_TEXT;
    Definition->Text = copy;
}

// Title and colours come from the other definition, while the settings and text attributes come
// from this object's record. TakeOtherRecord must therefore run first when the other definition
// brings a record.
void CQXWS_GraphObject::PushRecordToGraph(const ControlDefinition& other) {
    QXRSE_GRAPH graph = Graph();
    GraphRecord* record = Record();
    TakeTitle(other.Text);
    // The engine call works on a local copy, so it cannot change the record's own fields.
    GraphRecord settings = *record;
    qxrse::ApplyGraphRecord(graph, settings);
    QXRSE_GraphSetTitle(graph, Definition->Text);
    Definition->TextColor = other.TextColor;
    Definition->BackColor = other.BackColor;
    QXRSE_GraphSetTextColor(graph, QXVM_ColorToRGB(Definition->TextColor));
    QXRSE_GraphSetBackColor(graph, QXVM_ColorToRGB(Definition->BackColor));
    for (LONG object : kTextObjectOrder) QXRSE_GraphSetTextAttrs(graph, object, GraphTextAttributesOf(*record, object));
}

// Takes the settings from the definition passed in, despite the parameter's name. Without a
// window, a record or either definition it does nothing and returns S_OK.
HRESULT CQXWS_GraphObject::ApplyStyle(ControlDefinition* before) {
    if (Definition == nullptr || before == nullptr || Definition->Window == nullptr || Record() == nullptr) return S_OK;
    HWND window = Definition->Window;
    SendMessageA(window, WM_SETREDRAW, FALSE, 0);
    auto* pasted = static_cast<GraphDefinitionExtension2*>(before->Extension2);
    auto* holder = static_cast<GraphDefinitionExtension2*>(Definition->Extension2);
    if (pasted != nullptr && pasted->Graph != nullptr && holder != nullptr) {
        // The window is given the new graph before the old one is freed, so it is not left
        // pointing at freed memory.
        QXRSE_GRAPH copy = QXRSE_GraphCopy(pasted->Graph);
        QXRSE_SetGraphOfWindow(window, copy);
        QXRSE_GraphFree(std::exchange(holder->Graph, copy));
    } else {
        if (before->Extension1 != nullptr) TakeOtherRecord(*static_cast<const GraphRecord*>(before->Extension1));
        PushRecordToGraph(*before);
    }
    // The other definition's border serves only for the comparison; the style applied is the one
    // already in this object's definition.
    if (before->BorderStyle != Definition->BorderStyle) {
        QXVM_ApplyBorder(window, Definition->BorderStyle);
        Definition->Style = QXVM_BorderStyle(Definition->Style, Definition->BorderStyle);
        Definition->ExStyle = QXVM_BorderExStyle(Definition->ExStyle, Definition->BorderStyle);
        QXVM_UpdateControlColors(WindowContext(), Definition);
    }
    SendMessageA(window, WM_SETREDRAW, TRUE, 0);
    // Painting held back by WM_SETREDRAW is not made up by itself, so the window is invalidated
    // explicitly. RDW_FRAME includes the non-client area, where a border changed above is drawn.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
    UpdateWindow(window);
    QXWS_UtilReadGraphSettings(Painter(), Definition);
    return S_OK;
}
