/*
 * Checks the create and destroy events written for a graph and its sub-objects. PaintGraph hangs
 * the fixture's record on the graph's definition, the test changes fields, QXWS_WriteObjectSource
 * writes the source, and the text of both events is compared. Painting has to come first, while
 * the record may be changed and written again as often as a test likes.
 */
#include "surface/graph_source.h"

#include "platform/qxrse/qxrse.h"
#include "platform/qxvm/type_codes.h"
#include "surface/objects/nonvisual_container.h"
#include "surface/source_writer.h"
#include "tests/surface/painted_source_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace qxtest;

// Stops short of the closing "end on", so a test can append the attribute lines it expects before
// the end.
const std::string kDefaultCreate = Lines(
    "on gr_1.create/TitleDispAttr = create grDispAttr/LegendDispAttr = create grDispAttr/PieDispAttr = create grDispAttr/"
    "Series = create grAxis/Series.DispAttr = create grDispAttr/Series.LabelDispAttr = create grDispAttr/"
    "Category = create grAxis/Category.DispAttr = create grDispAttr/Category.LabelDispAttr = create grDispAttr/"
    "Values = create grAxis/Values.DispAttr = create grDispAttr/Values.LabelDispAttr = create grDispAttr");
// An axis is created before its attribute objects, and here they are destroyed before the axis.
const std::string kDefaultDestroy = Lines(
    "on gr_1.destroy/destroy TitleDispAttr/destroy LegendDispAttr/destroy PieDispAttr/destroy Series.DispAttr/"
    "destroy Series.LabelDispAttr/destroy Series/destroy Category.DispAttr/destroy Category.LabelDispAttr/"
    "destroy Category/destroy Values.DispAttr/destroy Values.LabelDispAttr/destroy Values/end on");

// A window holding gr_1, whose definition carries the record the test fills.
class GraphSource : public PaintedSourceTest {
public:
    CQXWS_Object* PaintGraph(DWORD bindingFlags = 0) {
        qxvm::ClassBuilder w(Table(), Library().c_str(), "w_graph", QXVM_CLASS_WINDOW);
        graphClass = w.AddControl("gr_1", QXVM_CLASS_GRAPH);
        PaintWindow(w.Main());
        CQXWS_Object* graph = AddControl(graphClass, bindingFlags);
        definition.TypeCode = QXVM_CLASS_GRAPH;
        // The definition points to the fixture's own record, so fields set after painting still
        // reach the next write.
        definition.Extension1 = &record;
        graph->Definition = &definition;
        return graph;
    }
    // The definition is a member here and ends before the base class is destroyed, so pointers to
    // it are taken out of the controls first. painter is null if nothing was painted.
    ~GraphSource() override {
        for (QXVM_ListNode* node = painter != nullptr ? painter->ControlList->first : nullptr; node != nullptr; node = node->next)
            if (static_cast<CQXWS_Object*>(node->item)->Definition == &definition) static_cast<CQXWS_Object*>(node->item)->Definition = nullptr;
    }

    TypeId graphClass{};
    GraphRecord record{};
    ControlDefinition definition{};
};

TEST_F(GraphSource, AGraphLikeItsClassCreatesAndDestroysItsSubObjectsOnly) {
    PaintGraph();
    ASSERT_TRUE(QXWS_WriteObjectSource(painter));
    EXPECT_EQ(Create(graphClass), kDefaultCreate + "end on\r\n");
    EXPECT_EQ(Destroy(graphClass), kDefaultDestroy);
}

// Changed attributes are written after the header, each with its sub-object's prefix; a face
// name that differs only in case is no change.
TEST_F(GraphSource, ChangedAttributesFollowTheHeader) {
    PaintGraph();
    // The quote inside the label has to come out escaped, as ~".
    char months[] = "Mon\"ths";
    record.CategoryAxis.Label = months;
    record.TitleAttrs.Font.lfHeight = -12;
    record.TitleAttrs.Font.lfWeight = 700;
    std::strcpy(record.TitleAttrs.Font.lfFaceName, "Arial");
    record.CategoryAxis.MajorGridLine = 1;
    record.ValuesAxis.MaximumValue = 2.5;
    record.LegendAttrs.Alignment = 2;
    ASSERT_TRUE(QXWS_WriteObjectSource(painter));
    EXPECT_EQ(Create(graphClass),
              kDefaultCreate + Lines("TitleDispAttr.TextSize=-12/TitleDispAttr.Weight=700/TitleDispAttr.FaceName=\"Arial\"/"
                                     "Category.Label=\"Mon~\"ths\"/Category.MajorGridLine=dash!/Values.MaximumValue=2.5/"
                                     "LegendDispAttr.Alignment=Right!/end on"));
}

// A date axis without AutoScale writes its range as date-time values.
TEST_F(GraphSource, ADateAxisWithoutAutoScaleWritesItsRange) {
    PaintGraph();
    record.ValuesAxis.DataType = 4;
    // Years count from 1900 and months from 0: 126 and 11 give 2026-12, and the 24 is the day as
    // it stands.
    record.ValuesAxis.MinValDateTime = {0, 126, 11, 24, 10, 30, 0, 0};
    record.ValuesAxis.MaxValDateTime = {0, 127, 0, 1, 0, 0, 0, 0};
    ASSERT_TRUE(QXWS_WriteObjectSource(painter));
    EXPECT_EQ(Create(graphClass), kDefaultCreate + Lines("Values.DataType=adtDate!/"
                                                         "Values.MinValDateTime=DateTime(2026-12-24,10:30:00.000000)/"
                                                         "Values.MaxValDateTime=DateTime(2027-01-01,00:00:00.000000)/end on"));
    // The range is still in the record, but with AutoScale on it is left out of the text. The
    // second write replaces the first event instead of adding to it.
    record.ValuesAxis.AutoScale = TRUE;
    ASSERT_TRUE(QXWS_WriteObjectSource(painter));
    EXPECT_EQ(Create(graphClass), kDefaultCreate + Lines("Values.AutoScale=true/Values.DataType=adtDate!/end on"));
}

// An inherited graph with nothing changed from its ancestor's gets neither event.
TEST_F(GraphSource, AnInheritedGraphWithNothingChangedGetsNoEvents) {
    PaintGraph(kInheritedControl);
    ASSERT_TRUE(QXWS_WriteObjectSource(painter));
    EXPECT_EQ(Create(graphClass), "<none>");
    EXPECT_EQ(Destroy(graphClass), "<none>");
    // One change is enough for a create event, which calls the ancestor's instead of creating the
    // sub-objects again. The destroy event stays away.
    record.PieAttrs.TextColor = 255;
    ASSERT_TRUE(QXWS_WriteObjectSource(painter));
    EXPECT_EQ(Create(graphClass), Lines("on gr_1.create/call super::create/PieDispAttr.TextColor=255/end on"));
    EXPECT_EQ(Destroy(graphClass), "<none>");
}

// A graph that is the painted user object carries the painter's non-visual objects: their
// create statements end its create event and their destroy statements its destroy event.
TEST_F(GraphSource, APaintedGraphMakesAndDestroysTheNonVisualObjects) {
    qxvm::ClassBuilder u(Table(), Library().c_str(), "gr_1", QXVM_CLASS_GRAPH);
    PaintWindow(u.Main(), QXWS_FRAME_STANDARD_VISUAL, QXWS_PAINTER_USER_OBJECT);
    definition.TypeCode = QXVM_CLASS_GRAPH;
    definition.Extension1 = &record;
    // Here the graph is the painted object itself and not a control on a window, so PaintGraph
    // can't be used and the record is attached by hand.
    painted->Definition = &definition;
    CQX_IfacePtr<CQXWS_NonVisualContainer> container = CQXWS_NonVisualContainer::OfSite(painter->serviceContainer.Get());
    ASSERT_TRUE(container);
    IQXWS_PropertyCollection* member = nullptr;
    ASSERT_EQ(container->DeclareInstance("n_1", "nonvisualobject", u.Main(), &member), S_OK);
    container->Insert(member, nullptr);
    // Gives up the reference that DeclareInstance handed to the test.
    member->Release();
    record.TitleAttrs.TextColor = 255;
    ASSERT_TRUE(QXWS_WriteObjectSource(painter));
    EXPECT_EQ(Create(u.Main()), kDefaultCreate + Lines("TitleDispAttr.TextColor=255/this.n_1=create n_1/end on"));
    // The 8 characters cut off are "end on" with its line break, so that the object's destroy
    // statement can stand before the end.
    EXPECT_EQ(Destroy(u.Main()), kDefaultDestroy.substr(0, kDefaultDestroy.size() - 8) + Lines("destroy(this.n_1)/end on"));
}

}  // namespace
