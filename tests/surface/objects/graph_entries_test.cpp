#include "tests/support/control_class_fixture.h"

#include "framework/module/com_helpers.h"
#include "platform/qxdev/property_list.h"
#include "platform/qxrse/qxrse.h"
#include "platform/qxrsp/format_list.h"
#include "platform/win32/responder.h"
#include "surface/objects/graph_object.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace qxtest;

// Answers the modals of one step strictly, the painter's windows left as they are.
struct StepResponder : qxwin::Responder {
    StepResponder() : qxwin::Responder(qxwin::ResponderMode::Strict, [](const std::string& problem) { ADD_FAILURE() << problem; }) {
        qxwin::InstallResponder(this);
    }
    ~StepResponder() { qxwin::InstallResponder(nullptr); }
};

class GraphEntriesTest : public ControlClassTest {
protected:
    GraphEntriesTest() : graph(static_cast<CQXWS_GraphObject*>(Live(QXVM_CLASS_GRAPH))) {}

    // A property list with the class's ordinary entries the graph enables, then its description.
    CQX_IfacePtr<CQXDEV_PropertyList> Describe(BOOL several = FALSE) {
        CQX_IfacePtr<CQXDEV_PropertyList> made;
        made.Attach(new CQXDEV_PropertyList());
        for (const char* name : {"OverlapPercent", "Spacing", "Elevation", "Rotation", "Perspective", "Depth", "Legend"}) {
            IQXWS_PropertyEntry* entry = nullptr;
            made->AddProperty(QX_MakeString(name).Get(), QX_MakeString("").Get(), &entry);
            if (entry != nullptr) entry->Release();
        }
        graph->DescribeProperties(made.Get(), several);
        return made;
    }
    CQXDEV_PropertyEntry* Entry(const char* name) { return list->Find(name); }
    std::string Value(const char* name) { return Entry(name) != nullptr ? Entry(name)->Value() : "(none)"; }
    bool Enabled(const char* name) { return Entry(name) != nullptr && Entry(name)->IsEnabled(); }
    std::vector<std::string> ChoiceTexts(const char* name) {
        std::vector<std::string> texts;
        for (const QXDEV_PropertyChoice& choice : Entry(name)->Choices()) texts.push_back(choice.text);
        return texts;
    }
    // Types the text into the entry, as the property list does, and hands it to the graph.
    void Type(const char* name, const char* text) {
        CQXDEV_PropertyEntry* entry = Entry(name);
        ASSERT_NE(entry, nullptr) << name;
        entry->SetText(QX_MakeString(text).Get());
        graph->ApplyProperty(list.Get(), entry, FALSE);
    }
    GraphAxisRecord Axis(LONG axis) {
        GraphAxisRecord record{};
        QXRSE_GraphGetAxis(graph->Graph(), axis, &record);
        return record;
    }
    GraphTextAttributes Text(LONG textObject) {
        GraphTextAttributes attributes{};
        QXRSE_GraphGetTextAttrs(graph->Graph(), textObject, &attributes);
        return attributes;
    }
    BOOL CanUndo() {
        BOOL can = FALSE;
        painter->undoManager->CanUndo(&can);
        return can;
    }

    void SetType(SHORT type) { ASSERT_EQ(graph->SetEnumProperty(QXWS_Atom(QXWS_PropertyAtom::GraphType), type), S_OK); }

    static constexpr SHORT kBarGraph = 1, kBar3D = 2, kPieGraph = 12, kPie3D = 14;

    CQXWS_GraphObject* graph;
    CQX_IfacePtr<CQXDEV_PropertyList> list;
};


TEST_F(GraphEntriesTest, ASingleGraphShowsItsAxisAndTextEntriesSeveralShowNone) {
    list = Describe(TRUE);
    EXPECT_EQ(Entry("Axis"), nullptr);
    EXPECT_EQ(Entry("TextObject"), nullptr);
    SetType(kBarGraph);
    list = Describe();
    EXPECT_EQ(Value("Axis"), "1");
    EXPECT_EQ(Value("TextObject"), "1");
    EXPECT_EQ(Entry("Label")->Description().Group(), "Axis");
    EXPECT_EQ(Entry("Format")->Description().Group(), "Text");
}

// Pie graphs hide the Axis group and offer their own text objects; the Series axis is offered
// for three-dimensional graphs only, and a graph that loses it shows the Category axis.
TEST_F(GraphEntriesTest, TheGraphTypeDecidesTheGroupsAxesAndTextObjects) {
    SetType(kBar3D);
    list = Describe();
    Type("Axis", "Series");
    EXPECT_EQ(graph->EntryState.CurrentAxis, 0);
    EXPECT_EQ(ChoiceTexts("Axis"), (std::vector<std::string>{"Category", "Value", "Series"}));
    EXPECT_FALSE(Enabled("DataType"));
    SetType(kBarGraph);
    EXPECT_EQ(ChoiceTexts("Axis"), (std::vector<std::string>{"Category", "Value"}));
    EXPECT_EQ(graph->EntryState.CurrentAxis, 1);
    EXPECT_EQ(Value("Axis"), "1");
    EXPECT_FALSE(Enabled("Legend"));
    EXPECT_TRUE(list->IsVisible(*Entry("Label")));
    for (SHORT pie : {kPieGraph, kPie3D}) {
        SetType(pie);
        EXPECT_FALSE(list->IsVisible(*Entry("Label"))) << pie;
        EXPECT_EQ(ChoiceTexts("TextObject"), (std::vector<std::string>{"Title", "Legend", "Pie Graph Labels"}));
        EXPECT_TRUE(Enabled("Legend"));
    }
    SetType(kBarGraph);
    EXPECT_TRUE(list->IsVisible(*Entry("Label")));
    EXPECT_EQ(ChoiceTexts("TextObject").size(), 8u);
}

// adtText is offered for the Category axis, never for the Values axis; AutoScale on the Values
// axis enables RoundTo and empties the range, off the reverse.
TEST_F(GraphEntriesTest, TheValuesAxisEntriesFollowAutoScale) {
    SetType(kBarGraph);
    list = Describe();
    auto offersText = [&] {
        std::vector<std::string> texts = ChoiceTexts("DataType");
        return std::find(texts.begin(), texts.end(), "adtText!") != texts.end();
    };
    EXPECT_TRUE(offersText());
    Type("Axis", "Value");
    EXPECT_FALSE(offersText());
    Type("AutoScale", "1");
    EXPECT_TRUE(Enabled("RoundTo"));
    EXPECT_FALSE(Enabled("MinimumValue"));
    EXPECT_EQ(Value("MinimumValue"), "");
    Type("AutoScale", "0");
    EXPECT_FALSE(Enabled("RoundTo"));
    EXPECT_TRUE(Enabled("MinimumValue"));
    EXPECT_TRUE(Enabled("MaximumValue"));
}

// A changed entry reaches the engine's graph and the record with one Property Change step;
// undo puts the old value back, also while another axis is shown (the entries left alone).
TEST_F(GraphEntriesTest, AChangeIsOneUndoStepAppliedToTheAxisOfTheChange) {
    SetType(kBarGraph);
    list = Describe();
    ASSERT_TRUE(painter->undoManager);
    painter->undoManager->Clear();
    Type("Axis", "Value");
    EXPECT_FALSE(CanUndo()) << "choosing the axis is no change";
    painter->Modified = 0;
    Type("MajorDivisions", "5");
    EXPECT_EQ(Axis(QXRSE_AXIS_VALUES).MajorDivisions, 5);
    EXPECT_EQ(graph->Record()->ValuesAxis.MajorDivisions, 5);
    EXPECT_EQ(painter->Modified, 1u);
    ASSERT_TRUE(CanUndo());
    IQXVM_String* description = nullptr;
    ASSERT_EQ(painter->undoManager->GetUndoDescription(&description), S_OK);
    EXPECT_EQ(QX_TextOf(CQX_StringPtr::Adopt(description).Get()), "Property Change");
    Type("Axis", "Category");
    Type("Label", "Months");
    Entry("MajorDivisions")->SetText(QX_MakeString("7").Get());
    ASSERT_EQ(painter->undoManager->Undo(), S_OK);
    EXPECT_EQ(Axis(QXRSE_AXIS_CATEGORY).Label, std::string());
    ASSERT_EQ(painter->undoManager->Undo(), S_OK);
    EXPECT_EQ(Axis(QXRSE_AXIS_VALUES).MajorDivisions, 0);
    EXPECT_EQ(Value("MajorDivisions"), "7") << "the Category axis's entry is left alone";
    ASSERT_EQ(painter->undoManager->Redo(), S_OK);
    EXPECT_EQ(graph->Record()->ValuesAxis.MajorDivisions, 5);
}

// A text the engine cannot take is refused with its message, the entry shows the old value and
// no step is recorded; an empty RoundTo is 0.
TEST_F(GraphEntriesTest, RefusedValuesAreReportedAndPutBack) {
    SetType(kBarGraph);
    list = Describe();
    painter->undoManager->Clear();
    Type("Axis", "Value");
    Type("AutoScale", "0");
    painter->undoManager->Clear();
    Type("MaximumValue", "10");
    ASSERT_EQ(Axis(QXRSE_AXIS_VALUES).MaximumValue, 10.0);
    painter->undoManager->Clear();
    struct Case {
        const char* entry;
        const char* typed;
        const char* message;
        const char* shownAfter;
    };
    const Case cases[] = {
        {"MinimumValue", "20", "Entry '20' not valid!\n\nMinimum Value must be a valid value less than Maximum Value.", "0"},
        {"MaximumValue", "-1", "Entry '-1' not valid!\n\nMaximum Value must be a valid value greater than Minimum Value.", "10"},
        {"MinimumValue", "abc", "Entry 'abc' not valid!\n\nMinimum Value must be a valid value less than Maximum Value.", "0"},
        {"RoundTo", "2x", "Entry '2x' not valid!", "0"},
        {"MajorDivisions", "abc", "Entry 'abc' not valid!", "0"},
        {"MajorDivisions", "4x", "Entry '4x' not valid!", "0"},
        {"MinorDivisions", "", "Entry '' not valid!", "0"},
    };
    for (const Case& row : cases) {
        qxwin::ClearShownModals();
        Type(row.entry, row.typed);
        ASSERT_EQ(qxwin::ShownModals().size(), 1u) << row.entry;
        EXPECT_EQ(qxwin::ShownModals()[0].text, row.message);
        EXPECT_EQ(qxwin::ShownModals()[0].caption, "Graph");
        EXPECT_EQ(Value(row.entry), row.shownAfter);
        EXPECT_FALSE(CanUndo()) << row.entry;
    }
    EXPECT_EQ(Axis(QXRSE_AXIS_VALUES).MinimumValue, 0.0);
    Type("AutoScale", "1");
    Type("RoundTo", "2.5");
    EXPECT_EQ(Axis(QXRSE_AXIS_VALUES).RoundTo, 2.5);
    Type("RoundTo", "");
    EXPECT_EQ(Axis(QXRSE_AXIS_VALUES).RoundTo, 0.0);
}

// TextSize shows points and carries the font height: undo restores the exact height. FontFamily
// keeps the pitch bits and shows the family again after an undo.
TEST_F(GraphEntriesTest, TextEntriesCarryTheFontsOwnValues) {
    SetType(kBarGraph);
    GraphTextAttributes title = Text(QXRSE_TEXT_TITLE);
    title.Font.lfHeight = -13;
    title.Font.lfPitchAndFamily = 0x22;
    QXRSE_GraphSetTextAttrs(graph->Graph(), QXRSE_TEXT_TITLE, &title);
    list = Describe();
    painter->undoManager->Clear();
    Type("TextSize", "14");
    EXPECT_LT(Text(QXRSE_TEXT_TITLE).Font.lfHeight, 0);
    EXPECT_EQ(Value("TextSize"), "14");
    Type("FontFamily", "3");
    EXPECT_EQ(Text(QXRSE_TEXT_TITLE).Font.lfPitchAndFamily, 0x32);
    ASSERT_EQ(painter->undoManager->Undo(), S_OK);
    EXPECT_EQ(Text(QXRSE_TEXT_TITLE).Font.lfPitchAndFamily, 0x22);
    EXPECT_EQ(Value("FontFamily"), "2");
    ASSERT_EQ(painter->undoManager->Undo(), S_OK);
    EXPECT_EQ(Text(QXRSE_TEXT_TITLE).Font.lfHeight, -13);
    Type("AutoSize", "1");
    EXPECT_FALSE(Enabled("TextSize"));
    Type("TextObject", "Legend");
    EXPECT_FALSE(Enabled("Escapement"));
    EXPECT_FALSE(Enabled("Alignment"));
    EXPECT_EQ(Value("Alignment"), "4");
}

// The DisplayExpression button opens the expression dialog over the graph's data columns,
// starting from the entry's text; a confirmed text goes to the request, which applies it as a
// change of the entry, and the graph itself is left alone. Cancel hands nothing back.
TEST_F(GraphEntriesTest, TheDisplayExpressionEditorEditsOverTheDataColumns) {
    SetType(kBarGraph);
    list = Describe();
    Type("TextObject", "Value Axis Text");
    Type("DisplayExpression", "value");
    for (const bool confirm : {true, false}) {
        SCOPED_TRACE(confirm ? "OK" : "Cancel");
        StepResponder responder;
        std::string caption, columns, start;
        responder.HandleDialog([&](qxwin::DialogDriver& dialog) {
            char text[64] = {};
            GetWindowTextA(dialog.Dialog(), text, sizeof text);
            caption = text;
            const HWND names = dialog.Item(102);
            for (int i = 0; i < int(SendMessageA(names, LB_GETCOUNT, 0, 0)); ++i) {
                char name[64] = {};
                SendMessageA(names, LB_GETTEXT, WPARAM(i), LPARAM(name));
                columns += std::string(name) + " ";
            }
            start = dialog.Text(101);
            dialog.Type(101, "value * 2");
            dialog.Click(confirm ? IDOK : IDCANCEL);
        });
        PropertyEditRequest request{list.Get(), Entry("DisplayExpression"), nullptr};
        graph->EditProperty(list.Get(), Entry("DisplayExpression"), FALSE, QXDEV_EDIT_BUTTON, &request);
        const CQX_StringPtr edited = CQX_StringPtr::Adopt(request.editedText);
        EXPECT_EQ(caption, "Modify Expression");
        EXPECT_EQ(columns, "category value series ");
        EXPECT_EQ(start, "value");
        EXPECT_EQ(edited ? QX_TextOf(edited.Get()) : "(none)", confirm ? "value * 2" : "(none)");
        EXPECT_STREQ(Text(QXRSE_TEXT_VALUES).DisplayExpression, "value");
    }
    StepResponder none;
    PropertyEditRequest several{list.Get(), Entry("DisplayExpression"), nullptr};
    graph->EditProperty(list.Get(), Entry("DisplayExpression"), TRUE, QXDEV_EDIT_BUTTON, &several);
    EXPECT_EQ(several.editedText, nullptr);
}

// The Format button lists the display formats of the data type of the column the text object
// shows; the list is loaded once a data type, so another text object of the same data type keeps
// it.
TEST_F(GraphEntriesTest, TheFormatListFollowsTheTextObjectsDataType) {
    SetType(kBarGraph);
    list = Describe();
    const auto press = [&] {
        PropertyEditRequest request{list.Get(), Entry("Format"), nullptr};
        graph->EditProperty(list.Get(), Entry("Format"), FALSE, QXDEV_EDIT_BUTTON, &request);
        EXPECT_EQ(request.editedText, nullptr);
    };
    Type("TextObject", "Value Axis Text");
    press();
    const std::vector<std::string> numbers = {"#,##0", "#,##0.00", "$#,##0.00;($#,##0.00)", "0%"};
    EXPECT_EQ(ChoiceTexts("Format"), numbers);
    EXPECT_EQ(qxrsp::FormatKindOfValueType(2), 81u);
    Entry("Format")->AddItem(QX_MakeString("mine").Get(), 0);
    Type("TextObject", "Value Axis Label");
    press();
    EXPECT_EQ(ChoiceTexts("Format").back(), "mine");
    Type("TextObject", "Category Axis Text");
    press();
    EXPECT_EQ(ChoiceTexts("Format"), std::vector<std::string>{"[General]"});
    Type("Format", "[General]");
    EXPECT_STREQ(Text(QXRSE_TEXT_CATEGORY).Format, "[General]");
}

// The character set, pitch and family entries show the chosen text object's font, and show it
// again when the face changes.
TEST_F(GraphEntriesTest, TheFontKindEntriesFollowTheTextObjectAndTheFace) {
    SetType(kBarGraph);
    GraphTextAttributes title = Text(QXRSE_TEXT_TITLE);
    title.Font.lfCharSet = 2;
    title.Font.lfPitchAndFamily = 0x31;
    QXRSE_GraphSetTextAttrs(graph->Graph(), QXRSE_TEXT_TITLE, &title);
    list = Describe();
    const auto shown = [&] { return Value("FontCharSet") + " " + Value("FontPitch") + " " + Value("FontFamily"); };
    EXPECT_EQ(shown(), "2 1 3");
    Type("TextObject", "Legend");
    EXPECT_EQ(shown(), "0 0 0");
    Type("TextObject", "Title");
    EXPECT_EQ(shown(), "2 1 3");
    for (const char* name : {"FontCharSet", "FontPitch", "FontFamily"}) Entry(name)->SetText(QX_MakeString("").Get());
    Type("FaceName", "Arial");
    EXPECT_EQ(shown(), "2 1 3");
    ASSERT_EQ(painter->undoManager->Undo(), S_OK);
    EXPECT_EQ(Value("FaceName"), std::string(title.Font.lfFaceName));
    EXPECT_EQ(shown(), "2 1 3");
}

}  // namespace
