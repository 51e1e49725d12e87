#include "surface/nonvisual_source.h"
#include "surface/source_lines.h"
#include "surface/source_values.h"
#include "surface/source_writer.h"

#include "framework/module/com_helpers.h"
#include "platform/qxcmp/qxcmp.h"
#include "platform/qxsys/qxsys.h"
#include "resources/string_ids.h"
#include "tests/surface/painted_source_fixture.h"
#include "tests/support/temporary_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

namespace {

using namespace qxtest;

class SourceFragments : public PaintedSourceTest {
public:  // the case tables' functions use the fixture
    // The main type block of the window built by the function, written in one run.
    // With compile set, the texts are compiled and the events and descriptors of the rebuilt
    // class must be those of the built one.
    std::string MainBlock(const std::function<TypeId(qxvm::ClassBuilder&)>& build, bool compile = false) {
        qxvm::ClassBuilder w(Table(), Library().c_str(), "w_d", QXVM_CLASS_WINDOW);
        TypeId main = build(w);
        PaintWindow(main);
        std::string built = Describe(main);
        EXPECT_TRUE(QXWS_WriteObjectSource(painter));
        std::string block = Declaration(main);
        if (compile) {
            EXPECT_EQ(QXCMP_CompileClass(Context()->Compiler, w.Group()), 1);
            EXPECT_EQ(Describe(QXVM_FindClassInGroup(Table(), w.Group(), "w_d")), built);
        }
        Close();
        painted = nullptr;
        return block;
    }
    // Paints the window with the controls, writes its source and expects each control's type
    // block as the case of its place gives it.
    template <typename Control, size_t N>
    void ExpectControlBlocks(TypeId main, const std::vector<TypeId>& controls, const Control (&cases)[N]) {
        PaintWindow(main);
        for (TypeId control : controls) AddControl(control);
        ASSERT_TRUE(QXWS_WriteObjectSource(painter));
        for (size_t i = 0; i < controls.size(); ++i) EXPECT_EQ(Declaration(controls[i]), Lines(cases[i].block)) << cases[i].name;
        Close();
    }
    // The class's own events and its descriptors.
    std::string Describe(TypeId id) {
        qxvm::ClassRecord* record = qxvm::ModelOf(Table()).Find(id);
        if (record == nullptr) return "<none>";
        std::string text;
        for (const auto& [name, value] : record->extras.Read().descriptors) text += name + "=" + value + "; ";
        for (const qxvm::Routine& routine : record->routines) {
            const qxvm::RoutineDeclaration& declared = routine.declared.Read();
            text += routine.name + " " + declared.returnType + " (";
            for (const qxvm::Argument& argument : declared.arguments)
                text += std::to_string(argument.passKind) + " " + argument.typeName + " " + argument.name + ",";
            text += ")";
            for (const std::string& thrown : declared.throws) text += " " + thrown;
            text += routine.external ? " external" : "";
            text += declared.eventIdText.empty() ? "; " : " " + declared.eventIdText + "; ";
        }
        return text;
    }
};

// Descriptors stand on the header line, each group ending in a blank.
TEST_F(SourceFragments, DescriptorsTheAncestorLacksStandOnTheHeaderLine) {
    std::string block = MainBlock([](qxvm::ClassBuilder& w) {
        w.SetDescriptor(w.Main(), "a", "1").SetDescriptor(w.Main(), "b", "2");
        return w.Main();
    }, true);
    EXPECT_EQ(block, Lines("global type w_d from window descriptor \"a\" = \"1\"  descriptor \"b\" = \"2\" /end type/"
                           "global w_d w_d"));
}

// Every form of event declaration: return type or none, pass kinds, throws and External.
TEST_F(SourceFragments, EventsAreDeclaredWithTheirArgumentsThrowsAndExternal) {
    std::string block = MainBlock([this](qxvm::ClassBuilder& w) {
        qxvm::ClassBuilder exceptions(Table(), Library().c_str(), "ex_a", QXVM_CLASS_EXCEPTION);
        QXVM_ClassOp2024(Table(), exceptions.Group(), "ex_b", QXVM_CLASS_EXCEPTION, QXVM_CLASS_NONE);
        WORD go = w.AddEvent(w.Main(), "ue_go", {{"a", "integer", QXVM_PASS_BY_REFERENCE}}, "long");
        w.SetThrows(w.Main(), go, {"ex_a", "ex_b"}).SetExternal(w.Main(), go);
        w.AddEvent(w.Main(), "ue_v");
        WORD read = w.AddEvent(w.Main(), "ue_r", {{"s", "string", QXVM_PASS_READ_ONLY}, {"n", "integer"}});
        w.SetThrows(w.Main(), read, {"ex_b"});
        WORD outside = w.AddEvent(w.Main(), "ue_x", {}, "string");
        w.SetExternal(w.Main(), outside);
        // A mapped event is written without the arguments its event id gives it.
        w.AddEvent(w.Main(), "ue_key", {{"keycode", "unsignedlong"}, {"keyflags", "unsignedlong"}}, "", "qxe_keydown");
        return w.Main();
    }, true);
    EXPECT_EQ(block, Lines("global type w_d from window/"
                           "event type long ue_go ( ref integer a ) throws ex_a,ex_b External/"
                           "event ue_v ( )/"
                           "event ue_r ( readonly string s,  integer n ) throws ex_b/"
                           "event type string ue_x ( ) External/"
                           "event ue_key qxe_keydown/"
                           "end type/global w_d w_d"));
}

// Values the ancestor gives differently: the empty array, an escaped string, dates and times;
// an unchanged value and a variable the ancestor lacks give no line.
TEST_F(SourceFragments, ChangedValuesAreWrittenInTheFormOfTheirType) {
    qxvm::ClassBuilder base(Table(), Library().c_str(), "w_base", QXVM_CLASS_WINDOW);
    base.AddInstanceVariable(base.Main(), "is_list", "string[]", "{\"a\"}")
        .AddInstanceVariable(base.Main(), "is_text", "string")
        .AddInstanceVariable(base.Main(), "is_same", "string", "kept")
        .AddInstanceVariable(base.Main(), "idt_when", "datetime", "2026-01-02 03:04:05.000000")
        .AddInstanceVariable(base.Main(), "id_day", "date", "2026-01-02")
        .AddInstanceVariable(base.Main(), "it_at", "time", "03:04:05.000000");
    auto d = qxvm::ClassBuilder::Inheriting(Table(), Library().c_str(), "w_vals", base.Main());
    d.Set(d.Main(), "is_list", "{}").Set(d.Main(), "is_text", "say \"hi\" ~ok").Set(d.Main(), "is_same", "kept");
    d.Set(d.Main(), "idt_when", "2026-12-19 11:30:00.000000").Set(d.Main(), "id_day", "2026-12-19");
    d.Set(d.Main(), "it_at", "11:30:00.000000");
    d.AddInstanceVariable(d.Main(), "ii_new", "integer", "5");
    PaintWindow(d.Main());
    ASSERT_TRUE(QXWS_WriteObjectSource(painter));
    EXPECT_EQ(Declaration(d.Main()),
              Lines("global type w_vals from w_base/string is_list[]/string is_text = \"say ~\"hi~\" ~~ok\"/"
                    "datetime idt_when = DateTime(Date(\"2026-12-19\"), Time(\"11:30:00.000000\"))/"
                    "date id_day = Date(\"2026-12-19\")/time it_at = Time(\"11:30:00.000000\")/"
                    "end type/global w_vals w_vals"));
    Close();
}

// Controls of one ancestor class are each compared with the ancestor's values, in a run as
// alone: a sibling's changed value never stands for the ancestor's.
TEST_F(SourceFragments, EachControlIsComparedWithItsAncestorsValues) {
    qxvm::ClassBuilder w(Table(), Library().c_str(), "w_many", QXVM_CLASS_WINDOW);
    const TypeId controls[] = {w.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON), w.AddControl("cb_2", QXVM_CLASS_COMMANDBUTTON),
                               w.AddControl("cb_3", QXVM_CLASS_COMMANDBUTTON)};
    w.Set(controls[0], "Text", "one").Set(controls[0], "Width", "7").Set(controls[2], "Text", "three");
    PaintWindow(w.Main());
    std::vector<CQXWS_Object*> objects;
    for (TypeId control : controls) objects.push_back(AddControl(control));
    ASSERT_TRUE(QXWS_WriteObjectSource(painter));
    const char* const expected[] = {"type cb_1 from commandbutton within w_many/integer Width = 7/string Text = \"one\"/end type",
                                    "type cb_2 from commandbutton within w_many/end type",
                                    "type cb_3 from commandbutton within w_many/string Text = \"three\"/end type"};
    for (size_t i = 0; i < std::size(controls); ++i) {
        EXPECT_EQ(Declaration(controls[i]), Lines(expected[i]));
        void* found = nullptr;
        ASSERT_EQ(objects[i]->QueryCollectionInterface(IID_IQXWS_PropertyCollection, &found), S_OK);
        auto type = CQX_IfacePtr<IQXWS_PropertyCollection>::Adopt(static_cast<IQXWS_PropertyCollection*>(found));
        std::string alone;
        QXWS_WriteInitialValues(FALSE, type.Get(), alone);
        EXPECT_NE(Declaration(controls[i]).find(alone), std::string::npos) << alone;
    }
    Close();
}

// The controls that keep their system class's value of a member are compared with the
// ancestor's value as it stands: once the ancestor gives another, each of them writes the
// member, in a run as alone, and the control that sets the ancestor's value writes nothing. A
// control's lines follow its members' order whether a value is its own or such a kept one,
// however its own values were set.
TEST_F(SourceFragments, KeptSystemValuesAreComparedWithTheAncestorsValueAsItStands) {
    struct Control {
        const char* name;
        WORD kind;
        std::vector<std::pair<const char*, const char*>> values;  // set in this order
        const char* block;
    };
    struct KeptCase {
        const char* window;
        const char* ancestorMember;  // given another value in the first control's ancestor
        const char* ancestorValue;
        std::vector<Control> controls;
    };
    const KeptCase cases[] = {
        {"w_kept", "Text", "changed",
         {{"cb_1", QXVM_CLASS_COMMANDBUTTON, {}, "type cb_1 from commandbutton within w_kept/string Text = \"none\"/end type"},
          {"cb_2", QXVM_CLASS_COMMANDBUTTON, {{"Text", "changed"}}, "type cb_2 from commandbutton within w_kept/end type"},
          {"st_1", QXVM_CLASS_STATICTEXT, {{"Text", "st"}}, "type st_1 from statictext within w_kept/string Text = \"st\"/end type"},
          {"cb_3", QXVM_CLASS_COMMANDBUTTON, {}, "type cb_3 from commandbutton within w_kept/string Text = \"none\"/end type"}}},
        {"w_order", "X", "3",
         {{"cb_1", QXVM_CLASS_COMMANDBUTTON, {{"Text", "one"}, {"Height", "9"}, {"Width", "7"}},
           "type cb_1 from commandbutton within w_order/integer X = 0/integer Width = 7/integer Height = 9/string Text = \"one\"/end type"},
          {"cb_2", QXVM_CLASS_COMMANDBUTTON, {}, "type cb_2 from commandbutton within w_order/integer X = 0/end type"},
          {"cb_3", QXVM_CLASS_COMMANDBUTTON, {{"X", "3"}, {"Text", "three"}},
           "type cb_3 from commandbutton within w_order/string Text = \"three\"/end type"}}},
    };
    for (const KeptCase& c : cases) {
        qxvm::ClassBuilder w(Table(), Library().c_str(), c.window, QXVM_CLASS_WINDOW);
        std::vector<TypeId> controls;
        for (const Control& control : c.controls) {
            controls.push_back(w.AddControl(control.name, control.kind));
            for (const auto& [member, value] : control.values) w.Set(controls.back(), member, value);
        }
        PaintWindow(w.Main());
        std::vector<CQX_IfacePtr<IQXWS_PropertyCollection>> types;
        for (TypeId control : controls) {
            void* found = nullptr;
            ASSERT_EQ(AddControl(control)->QueryCollectionInterface(IID_IQXWS_PropertyCollection, &found), S_OK);
            types.push_back(CQX_IfacePtr<IQXWS_PropertyCollection>::Adopt(static_cast<IQXWS_PropertyCollection*>(found)));
        }
        void* found = nullptr;
        ASSERT_EQ(types[0]->GetAncestor(IID_IQXWS_PropertyCollection, &found), S_OK);
        auto ancestor = CQX_IfacePtr<IQXWS_PropertyCollection>::Adopt(static_cast<IQXWS_PropertyCollection*>(found));
        ASSERT_EQ(ancestor->FindMember(QX_MakeString(c.ancestorMember).Get(), IID_IQXWS_PropertyValue, &found), S_OK);
        auto member = CQX_IfacePtr<IQXWS_PropertyValue>::Adopt(static_cast<IQXWS_PropertyValue*>(found));
        ASSERT_EQ(member->SetValue(QX_MakeString(c.ancestorValue).Get()), S_OK);
        ASSERT_TRUE(QXWS_WriteObjectSource(painter));
        for (size_t i = 0; i < controls.size(); ++i) {
            EXPECT_EQ(Declaration(controls[i]), Lines(c.controls[i].block)) << c.window;
            std::string alone;
            QXWS_WriteInitialValues(FALSE, types[i].Get(), alone);
            EXPECT_NE(Declaration(controls[i]).find(alone), std::string::npos) << c.window << ": " << alone;
        }
        Close();
    }
}

// In a run the controls of one class that give a member the value the control before gave it
// write that line again; one that gives another value (or none, or the ancestor's) writes its
// own, and the next one giving the first value writes that again.
TEST_F(SourceFragments, EachControlWritesItsOwnValuesWhateverTheControlBeforeWrote) {
    struct Control {
        const char* name;
        const char* width;  // null: none set
        const char* text;
        const char* block;
    };
    const Control kControls[] = {
        {"cb_1", "7", "one", "type cb_1 from commandbutton within w_runs/integer Width = 7/string Text = \"one\"/end type"},
        {"cb_2", "7", "one", "type cb_2 from commandbutton within w_runs/integer Width = 7/string Text = \"one\"/end type"},
        {"cb_3", "8", "one", "type cb_3 from commandbutton within w_runs/integer Width = 8/string Text = \"one\"/end type"},
        {"cb_4", "7", "two", "type cb_4 from commandbutton within w_runs/integer Width = 7/string Text = \"two\"/end type"},
        {"cb_5", nullptr, nullptr, "type cb_5 from commandbutton within w_runs/end type"},
        {"cb_6", "07", "one", "type cb_6 from commandbutton within w_runs/integer Width = 7/string Text = \"one\"/end type"},
        {"cb_7", "70", "on", "type cb_7 from commandbutton within w_runs/integer Width = 70/string Text = \"on\"/end type"},
        // The ancestor's value (as given and as another text of it) writes no line, and the value
        // before it is written again after it.
        {"cb_8", "0", "one", "type cb_8 from commandbutton within w_runs/string Text = \"one\"/end type"},
        {"cb_9", "00", nullptr, "type cb_9 from commandbutton within w_runs/end type"},
        {"cb_10", "70", nullptr, "type cb_10 from commandbutton within w_runs/integer Width = 70/end type"},
    };
    qxvm::ClassBuilder w(Table(), Library().c_str(), "w_runs", QXVM_CLASS_WINDOW);
    std::vector<TypeId> controls;
    for (const Control& control : kControls) {
        controls.push_back(w.AddControl(control.name, QXVM_CLASS_COMMANDBUTTON));
        if (control.width != nullptr) w.Set(controls.back(), "Width", control.width);
        if (control.text != nullptr) w.Set(controls.back(), "Text", control.text);
    }
    ExpectControlBlocks(w.Main(), controls, kControls);
}

// A text a run meets first is made into the value it gives its attribute afresh for each control:
// what an earlier control's text gave that attribute never shows through (an array's elements
// least of all).
TEST_F(SourceFragments, EachAttributeTextGivesItsOwnValueWhateverTheControlsBeforeGave) {
    struct Control {
        const char* name;
        WORD classCode;
        std::vector<std::pair<const char*, const char*>> values;
        const char* block;
    };
    const Control kControls[] = {
        {"pb_1", QXVM_CLASS_PICTUREBUTTON, {{"HTextAlign", "left"}, {"Enabled", "false"}, {"Width", "07"}},
         "type pb_1 from picturebutton within w_fills/integer Width = 7/boolean Enabled = false/alignment HTextAlign = left!/end type"},
        {"pb_2", QXVM_CLASS_PICTUREBUTTON, {{"HTextAlign", "right"}, {"Enabled", "TRUE"}},
         "type pb_2 from picturebutton within w_fills/alignment HTextAlign = right!/end type"},
        {"pb_3", QXVM_CLASS_PICTUREBUTTON, {{"Width", "8"}, {"HTextAlign", "center"}, {"Enabled", "0"}},
         "type pb_3 from picturebutton within w_fills/integer Width = 8/boolean Enabled = false/end type"},
        {"pb_4", QXVM_CLASS_PICTUREBUTTON, {{"HTextAlign", "left"}, {"Width", "-3"}},
         "type pb_4 from picturebutton within w_fills/integer Width = -3/alignment HTextAlign = left!/end type"},
        {"pb_5", QXVM_CLASS_PICTUREBUTTON, {}, "type pb_5 from picturebutton within w_fills/end type"},
        {"lb_1", QXVM_CLASS_LISTBOX, {{"Item", "{\"a\",\"b\"}"}},
         "type lb_1 from listbox within w_fills/string Item[] = {\"a\",\"b\"}/end type"},
        {"lb_2", QXVM_CLASS_LISTBOX, {{"Item", "{\"c\"}"}}, "type lb_2 from listbox within w_fills/string Item[] = {\"c\"}/end type"},
        {"lb_3", QXVM_CLASS_LISTBOX, {{"Item", "{\"a\",\"b\"}"}},
         "type lb_3 from listbox within w_fills/string Item[] = {\"a\",\"b\"}/end type"},
    };
    qxvm::ClassBuilder w(Table(), Library().c_str(), "w_fills", QXVM_CLASS_WINDOW);
    std::vector<TypeId> controls;
    for (const Control& control : kControls) {
        controls.push_back(w.AddControl(control.name, control.classCode));
        for (const auto& [member, value] : control.values) w.Set(controls.back(), member, value);
    }
    ExpectControlBlocks(w.Main(), controls, kControls);
}

// In one scope a member's line takes the form asked for each time, the assignment form and the
// declaration form of the same members of one ancestor in turn.
TEST_F(SourceFragments, AScopeWritesEachLineInTheFormAskedEachTime) {
    qxvm::ClassBuilder w(Table(), Library().c_str(), "w_forms", QXVM_CLASS_WINDOW);
    const TypeId button = w.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
    w.Set(button, "Text", "one").Set(button, "Width", "7");
    PaintWindow(w.Main());
    void* found = nullptr;
    ASSERT_EQ(AddControl(button)->QueryCollectionInterface(IID_IQXWS_PropertyCollection, &found), S_OK);
    auto type = CQX_IfacePtr<IQXWS_PropertyCollection>::Adopt(static_cast<IQXWS_PropertyCollection*>(found));
    std::string lines;
    {
        CQXWS_InheritedValueScope scope;
        for (BOOL assignment : {TRUE, FALSE, TRUE}) QXWS_WriteInitialValues(assignment, type.Get(), lines);
    }
    EXPECT_EQ(lines, Lines("this.Width = 7/this.Text = \"one\"/integer Width = 7/string Text = \"one\"/"
                           "this.Width = 7/this.Text = \"one\""));
    Close();
}

// One stored text gives each member type its own value text in a run: "080" is the integer 80
// and the string "080", whichever a run meets first.
TEST_F(SourceFragments, OneTextGivesEachMemberTypeItsOwnValueInARun) {
    qxvm::ClassBuilder w(Table(), Library().c_str(), "w_texts", QXVM_CLASS_WINDOW);
    const TypeId controls[] = {w.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON), w.AddControl("cb_2", QXVM_CLASS_COMMANDBUTTON),
                               w.AddControl("cb_3", QXVM_CLASS_COMMANDBUTTON)};
    w.Set(controls[0], "Text", "080").Set(controls[1], "Width", "080").Set(controls[2], "Text", "080");
    w.Set(controls[2], "Width", "080");
    PaintWindow(w.Main());
    for (TypeId control : controls) AddControl(control);
    ASSERT_TRUE(QXWS_WriteObjectSource(painter));
    const char* const expected[] = {"type cb_1 from commandbutton within w_texts/string Text = \"080\"/end type",
                                    "type cb_2 from commandbutton within w_texts/integer Width = 80/end type",
                                    "type cb_3 from commandbutton within w_texts/integer Width = 80/string Text = \"080\"/end type"};
    for (size_t i = 0; i < std::size(controls); ++i) EXPECT_EQ(Declaration(controls[i]), Lines(expected[i]));
    Close();
}

// A non-visual object's block and scripts go to its own class; an inherited one gets the
// grave-accent header, no scripts, and no block at all when it changes nothing.
TEST_F(SourceFragments, NonVisualObjectsHandTheirBlocksToTheirClasses) {
    qxvm::ClassBuilder counter(Table(), Library().c_str(), "n_counter", QXVM_CLASS_NONVISUALOBJECT);
    counter.AddInstanceVariable(counter.Main(), "ii_count", "integer", "1");
    qxvm::ClassBuilder base(Table(), Library().c_str(), "w_base", QXVM_CLASS_WINDOW);
    TypeId baseKept = base.AddInheritedControl("n_kept", counter.Main(), base.Main());
    TypeId baseChanged = base.AddInheritedControl("n_changed", counter.Main(), base.Main());
    auto w = qxvm::ClassBuilder::Inheriting(Table(), Library().c_str(), "w_nv", base.Main());
    TypeId own = w.AddInheritedControl("n_1", counter.Main(), w.Main());
    TypeId plain = w.AddControl("n_2", QXVM_CLASS_NONVISUALOBJECT);
    TypeId kept = w.AddInheritedControl("n_kept", baseKept, w.Main());
    TypeId changed = w.AddInheritedControl("n_changed", baseChanged, w.Main());
    w.Set(own, "ii_count", "5").Set(changed, "ii_count", "7");
    PaintWindow(w.Main());
    const struct {
        TypeId id;
        const char* name;
        const char* ancestor;
        BOOL inherited;
        const char* declaration;
        const char* create;
        const char* destroy;
    } kCases[] = {
        {own, "n_1", "n_counter", FALSE, "type n_1 from n_counter within w_nv/integer ii_count = 5/end type",
         "on n_1.create/call super::create/end on", "on n_1.destroy/call super::destroy/end on"},
        {plain, "n_2", "nonvisualobject", FALSE, "type n_2 from nonvisualobject within w_nv/end type",
         "on n_2.create/call super::create/TriggerEvent( this, \"constructor\" )/end on",
         "on n_2.destroy/TriggerEvent( this, \"destructor\" )/call super::destroy/end on"},
        {kept, "n_kept", "n_kept", TRUE, nullptr, nullptr, nullptr},
        {changed, "n_changed", "n_changed", TRUE,
         "type n_changed from w_base`n_changed within w_nv/integer ii_count = 7/end type", nullptr, nullptr},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        CQX_IfacePtr<IQXWS_PropertyCollection> type = TypeWithValues(c.id);
        TypeWithValues(QXVM_GetAncestorClass(Table(), c.id));
        QXWS_WriteNonVisualTypeBlock(painter, {type.Get(), c.name, c.ancestor, "w_base", c.inherited}, "w_nv");
        EXPECT_EQ(Declaration(c.id), c.declaration != nullptr ? Lines(c.declaration) : "<none>");
        EXPECT_EQ(Create(c.id), c.create != nullptr ? Lines(c.create) : "<none>");
        EXPECT_EQ(Destroy(c.id), c.destroy != nullptr ? Lines(c.destroy) : "<none>");
    }
    Close();
}

// A run fills each template as one filling alone does: every source template, with fewer
// inserts than conversions, as many, and more.
TEST_F(SourceFragments, ARunFillsTemplatesAsAloneWithAnyNumberOfInserts) {
    const UINT ids[] = {QXWS_IDS_SOURCE_END_TYPE,     QXWS_IDS_SOURCE_ON_CREATE,        QXWS_IDS_SOURCE_MENU_CREATE,
                        QXWS_IDS_SOURCE_LONG_BACKCOLOR, QXWS_IDS_SOURCE_TYPE_WITHIN,    QXWS_IDS_SOURCE_INT_CURRENT,
                        QXWS_IDS_SOURCE_THIS_MENU_ID,   QXWS_IDS_SOURCE_BACKCOLOR,      QXWS_IDS_SOURCE_DESTROY_IF_VALID,
                        QXWS_IDS_SOURCE_INPUT_FIELD_BACKCOLOR, QXWS_IDS_SOURCE_CALL_SUPER_CREATE};
    const std::string longer(300, 'x');  // longer than a filled line is put together in
    for (UINT id : ids) {
        std::string alone[6], inRun[6];
        auto fill = [&](std::string* texts) {
            QXWS_AppendResource(texts[0], id, {});
            QXWS_AppendResource(texts[1], id, {"a"});
            QXWS_AppendResource(texts[2], id, {"b", "%s", "", "d"});
            QXWS_AppendResource(texts[3], id, {"e", longer, longer});
            // Inserts of each size a part is copied by (2-3, 4-7, 8-16 bytes, longer).
            QXWS_AppendResource(texts[4], id, {"fg", "hij", "klmn", "opqrstu"});
            QXWS_AppendResource(texts[5], id, {"12345678", "123456789abcdef0", "123456789abcdef01", "123456789"});
        };
        fill(alone);
        {
            CQXWS_TemplateScope run;
            fill(inRun);
            fill(inRun);  // the second filling reads what the first split
        }
        for (int i = 0; i < 6; ++i) EXPECT_EQ(inRun[i], alone[i] + alone[i]) << id << " " << i;
        EXPECT_NE(alone[2], "") << id;
    }
}

// Each typed writer writes its line unless the value is its default, and always when forced.
TEST_F(SourceFragments, TypedLinesAreWrittenUnlessTheValueIsTheDefault) {
    painter = Open();
    std::strcpy(painter->TrueText, "true");
    std::strcpy(painter->FalseText, "false");
    CQXWS_ControlPainter* p = painter;
    constexpr UINT kColour = QXWS_IDS_SOURCE_LONG_BACKCOLOR;
    constexpr UINT kAny = QXWS_IDS_SOURCE_ON_CREATE;  // any template with one insert: "on %s.create"
    const struct {
        const char* label;
        std::function<void(std::string&)> write;
        const char* expected;
    } kCases[] = {
        {"colour", [&](std::string& t) { QXWS_WriteLongLine(p, t, nullptr, kColour, 0, FALSE); }, "long BackColor=0\r\n"},
        {"colour bit 30", [&](std::string& t) { QXWS_WriteLongLine(p, t, nullptr, kColour, 0x40000005, FALSE); }, ""},
        {"colour bit 30 forced",
         [&](std::string& t) { QXWS_WriteLongLine(p, t, nullptr, kColour, 0x40000000, TRUE); },
         "long BackColor=1073741824\r\n"},
        {"other long 0", [&](std::string& t) { QXWS_WriteLongLine(p, t, nullptr, kAny, 0, FALSE); }, ""},
        {"other long with prefix",
         [&](std::string& t) { QXWS_WriteLongLine(p, t, "Category.DispAttr.", kAny, 0xFFFFFFFF, FALSE); },
         "Category.DispAttr.on 4294967295.create\r\n"},
        {"int", [&](std::string& t) { QXWS_WriteIntLine(p, t, nullptr, kAny, -3, FALSE); }, "on -3.create\r\n"},
        {"int 0", [&](std::string& t) { QXWS_WriteIntLine(p, t, nullptr, kAny, 0, FALSE); }, ""},
        {"boolean differs", [&](std::string& t) { QXWS_WriteBooleanLine(p, t, nullptr, kAny, FALSE, TRUE, FALSE); },
         "on false.create\r\n"},
        {"booleans equal as truths", [&](std::string& t) { QXWS_WriteBooleanLine(p, t, nullptr, kAny, 5, TRUE, FALSE); },
         ""},
        {"boolean forced", [&](std::string& t) { QXWS_WriteBooleanLine(p, t, nullptr, kAny, 5, TRUE, TRUE); },
         "on true.create\r\n"},
        {"fill pattern", [&](std::string& t) { QXWS_WriteFillPatternLine(p, t, nullptr, kAny, 3, FALSE); },
         "on fdiagonal.create\r\n"},
        {"fill pattern solid", [&](std::string& t) { QXWS_WriteFillPatternLine(p, t, nullptr, kAny, 0, FALSE); }, ""},
        {"fill pattern forced", [&](std::string& t) { QXWS_WriteFillPatternLine(p, t, nullptr, kAny, 9, TRUE); },
         "on solid.create\r\n"},
        {"charset default", [&](std::string& t) { QXWS_WriteCharSetLine(p, t, nullptr, kAny, 1, FALSE); }, ""},
        {"charset", [&](std::string& t) { QXWS_WriteCharSetLine(p, t, nullptr, kAny, 128, FALSE); },
         "on ShiftJIS.create\r\n"},
        {"charset unknown", [&](std::string& t) { QXWS_WriteCharSetLine(p, t, nullptr, kAny, 99, FALSE); },
         "on DefaultCharSet.create\r\n"},
        {"family", [&](std::string& t) { QXWS_WriteFontFamilyLine(p, t, nullptr, kAny, 0x22, FALSE); },
         "on Swiss.create\r\n"},
        {"family bits 0", [&](std::string& t) { QXWS_WriteFontFamilyLine(p, t, nullptr, kAny, 0x02, FALSE); }, ""},
        {"pitch", [&](std::string& t) { QXWS_WriteFontPitchLine(p, t, nullptr, kAny, 0x23, FALSE); },
         "on Variable.create\r\n"},
        {"pitch bits 0", [&](std::string& t) { QXWS_WriteFontPitchLine(p, t, nullptr, kAny, 0x20, FALSE); }, ""},
        {"text empty", [&](std::string& t) { QXWS_WriteTextLine(p, t, nullptr, kAny, "", FALSE); }, ""},
        {"text unescaped", [&](std::string& t) { QXWS_WriteTextLine(p, t, nullptr, kAny, "a\"b", FALSE); },
         "on a\"b.create\r\n"},
        {"text escaped", [&](std::string& t) { QXWS_WriteEscapedTextLine(p, t, nullptr, kAny, "a\"b~c\nd", FALSE); },
         "on a~\"b~~c~nd.create\r\n"},
        {"alignment by value",
         [&](std::string& t) { QXWS_WriteAlignmentLine(p, t, nullptr, nullptr, kAny, 1, QXWS_ALIGN_LEFT, FALSE); },
         "on Center.create\r\n"},
        {"alignment default",
         [&](std::string& t) { QXWS_WriteAlignmentLine(p, t, nullptr, nullptr, kAny, 7, QXWS_ALIGN_RIGHT, FALSE); },
         ""},
    };
    for (const auto& c : kCases) {
        std::string text;
        c.write(text);
        EXPECT_EQ(text, c.expected) << c.label;
    }
    Close();
}

// With the setting, the debug copy holds exactly the texts handed over, in order, and is made
// anew at each run; without it no file is made.
TEST_F(SourceFragments, TheDebugCopyHoldsTheHandedTextsInOrder) {
    qxvm::ClassBuilder w(Table(), Library().c_str(), "w_two", QXVM_CLASS_WINDOW);
    TypeId cb1 = w.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
    w.Set(cb1, "Text", "OK");
    PaintWindow(w.Main());
    AddControl(cb1);
    std::filesystem::path copy = directory / "source.txt";
    ASSERT_TRUE(QXWS_WriteObjectSource(painter));
    EXPECT_FALSE(std::filesystem::exists(copy));

    WriteFile(copy, "stale text that the run must not keep");
    ASSERT_TRUE(QXSYS_SetProfileString(Context(), "Window", "debug", copy.string().c_str()));
    ASSERT_TRUE(QXWS_WriteObjectSource(painter));
    std::string handed;
    for (std::string_view text : qxvm::HandedTexts(Table(), w.Group())) handed += text;
    EXPECT_EQ(ReadFile(copy), handed);
    EXPECT_EQ(painter->DebugFile, HFILE_ERROR);
    Close();
}

}  // namespace
