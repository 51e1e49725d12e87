#include "tests/support/control_class_fixture.h"

#include "framework/controls/graph_settings.h"
#include "platform/qxrse/qxrse.h"
#include "surface/objects/graph_object.h"

namespace {

using namespace qxtest;

class GraphObjectTest : public ControlClassTest {
protected:
    static CQXWS_GraphObject* AsGraph(CQXWS_Object* object) { return static_cast<CQXWS_GraphObject*>(object); }
};

// A new graph is a ColGraph titled "(None)", legend at the bottom, both sorts ascending, Spacing
// and Depth 100, OverlapPercent 0, and its record's Spacing -1.
TEST_F(GraphObjectTest, ANewGraphTakesTheDefaults) {
    CQXWS_Object* graph = Make(QXVM_CLASS_GRAPH, TRUE);
    ASSERT_NE(graph, nullptr);
    const GraphRecord* record = AsGraph(graph)->Record();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GraphType, 6);
    EXPECT_EQ(record->Legend, 4);
    EXPECT_EQ(record->SeriesSort, 1);
    EXPECT_EQ(record->CategorySort, 1);
    EXPECT_EQ(record->Depth, 100);
    EXPECT_EQ(record->OverlapPercent, 0);
    EXPECT_EQ(record->Spacing, -1);
    EXPECT_STREQ(graph->Definition->Text, "(None)");
    EXPECT_FALSE(record->FocusRectangle);
}

// The live graph takes each change; the record reads the engine's settings back.
TEST_F(GraphObjectTest, ChangesReachTheEnginesGraph) {
    CQXWS_Object* graph = Live(QXVM_CLASS_GRAPH);
    QXRSE_GRAPH engine = AsGraph(graph)->Graph();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(qxrse::RecordedGraphCalls(engine), std::vector<int>{1039});
    EXPECT_EQ(QXRSE_GraphOfWindow(graph->Definition->Window), engine);
    ASSERT_EQ(graph->SetEnumProperty(QXWS_Atom(QXWS_PropertyAtom::GraphType), 12), S_OK);
    EXPECT_EQ(QXRSE_GraphGetType(engine), 12);
    ASSERT_EQ(graph->SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::Rotation), -30), S_OK);
    EXPECT_EQ(QXRSE_GraphGetRotation(engine), -30);
    EXPECT_EQ(AsGraph(graph)->Record()->Rotation, -30);
    ASSERT_EQ(graph->SetLongProperty(QXWS_Atom(QXWS_PropertyAtom::TextColor), 255), S_OK);
    EXPECT_EQ(QXRSE_GraphGetTextColor(engine), 255u);
    EXPECT_EQ(graph->Definition->TextColor, 255u);
}

// Only the known codes come back (UserDefinedSort leaves the sort as it was); the numbers come
// back as 16-bit values, sign-extended.
TEST_F(GraphObjectTest, ReadingTheEnginesSettingsTakesKnownCodesAndSignExtends) {
    CQXWS_Object* graph = Live(QXVM_CLASS_GRAPH);
    QXRSE_GRAPH engine = AsGraph(graph)->Graph();
    GraphRecord* record = AsGraph(graph)->Record();
    record->SeriesSort = 2;
    QXRSE_GraphSetSeriesSort(engine, 3);
    QXRSE_GraphSetType(engine, 40);
    QXRSE_GraphSetLegend(engine, 3);
    QXRSE_GraphSetDepth(engine, 0xFFFF);
    const LONG type = record->GraphType;
    QXWS_UtilReadGraphSettings(painter, graph->Definition);
    EXPECT_EQ(record->SeriesSort, 2);
    EXPECT_EQ(record->GraphType, type);
    EXPECT_EQ(record->Legend, 3);
    EXPECT_EQ(record->Depth, -1);
}

}  // namespace
