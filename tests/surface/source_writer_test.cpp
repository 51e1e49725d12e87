/*
 * Paints windows from classes built in memory, runs the source writer over them and compares the
 * texts each class ends up with. A test builds classes with a ClassBuilder, paints the window and
 * then its controls through the fixture, calls QXWS_WriteObjectSource on the shared painter, and
 * reads back the forward section and the declaration, create and destroy texts by type id. Two of
 * the tests go on to compile the written texts and compare a snapshot of the group taken before
 * the run with one taken after it. Expected texts stand on one line, with a slash where a source
 * line ends.
 */
#include "surface/source_writer.h"

#include "platform/qxcmp/qxcmp.h"
#include "platform/qxsys/qxsys.h"
#include "surface/objects/nonvisual_container.h"
#include "tests/surface/painted_source_fixture.h"
#include "tests/support/temporary_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

namespace {

using namespace qxtest;

class SourceWriter : public PaintedSourceTest {
public:  // the case tables' painting functions use the fixture
    // w_two: a window with two buttons.
    struct Two {
        WORD group;
        TypeId main, cb1, cb2;
    };
    // The title contains double quotes on purpose: the writer has to put a tilde before each, so
    // Two "buttons" appears in the declaration as "Two ~"buttons~"". The ids are returned because
    // painting needs the main class and each button separately, and descendants need them as
    // ancestors.
    Two BuildTwo() {
        qxvm::ClassBuilder w(Table(), Library().c_str(), "w_two", QXVM_CLASS_WINDOW);
        TypeId cb1 = w.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
        TypeId cb2 = w.AddControl("cb_2", QXVM_CLASS_COMMANDBUTTON);
        w.Set(w.Main(), "Width", "1200").Set(w.Main(), "Title", "Two \"buttons\"");
        w.Set(cb1, "Text", "OK").Set(cb2, "Text", "Cancel");
        return {w.Group(), w.Main(), cb1, cb2};
    }

    // Every class of the group as the compile leaves it: name, ancestor, outer class, property
    // values and controls.
    std::map<std::string, std::string> GroupClasses(WORD group) {
        // Keyed by class name, so two snapshots compare equal whatever order the group holds its
        // classes in. The order of a class's controls does count, because they are appended as
        // Controls() yields them.
        std::map<std::string, std::string> classes;
        // The result is used without a null check, so the group must already be in the model when
        // this is called.
        qxvm::Group* found = qxvm::ModelOf(Table()).FindGroup(group);
        for (const qxvm::ClassRecord* record : found->classes) {
            // Ancestor and outer class go in as names instead of ids, so the comparison rests on
            // what the classes are. For cb_1 of w_two the text is "from commandbutton within
            // w_two; Text=OK".
            std::string text = "from " + NameOf(record->ancestor) + " within " + NameOf(record->outer);
            for (const auto& [property, value] : record->overrides) text.append("; ").append(property).append("=").append(value);
            for (WORD control : record->Controls()) text += "; control " + NameOf(QXVM_MakeTypeId(group, control));
            classes[record->name.str()] = text;
        }
        return classes;
    }
    // Changes a value in the painted window's property collection, not in the class record; a test
    // that compares classes afterwards must also set it through the builder. It returns void
    // because ASSERT_EQ needs that, and a failed assertion leaves only this helper, not the
    // calling test.
    static void SetMember(IQXWS_PropertyCollection* type, const char* name, const char* value) {
        IQXVM_String* key = nullptr;
        IQXVM_String* text = nullptr;
        QXVM_NewString(name, &key);
        QXVM_NewString(value, &text);
        void* found = nullptr;
        ASSERT_EQ(type->FindMember(key, IID_IQXWS_PropertyValue, &found), S_OK);
        auto member = CQX_IfacePtr<IQXWS_PropertyValue>::Adopt(static_cast<IQXWS_PropertyValue*>(found));
        EXPECT_EQ(member->SetValue(text), S_OK);
        key->Release();
        text->Release();
    }
    std::string NameOf(TypeId id) {
        const char* name = QXVM_GetClassName(Table(), id);
        // A std::string must not be built from a null pointer, so a type without a name gets a
        // visible placeholder instead.
        return name != nullptr ? name : "<none>";
    }
};

// Each text is handed to its own class whole: the forward section to the group, the main block
// and scripts to the painted class, a block per control.
TEST_F(SourceWriter, WindowsHandEachTextToItsClass) {
    struct Expected {
        const char* className;  // "" the group's forward section
        const char* declaration;
        const char* create;
        const char* destroy;
    };
    const struct {
        const char* label;
        // Builds and paints the case's window and returns its group, in which the loop then looks
        // up the expected classes by name.
        std::function<WORD(SourceWriter&)> paint;
        std::vector<Expected> texts;
    } kCases[] = {
        {"new window",
         [](SourceWriter& t) {
             qxvm::ClassBuilder w(t.Table(), t.Library().c_str(), "w_new", QXVM_CLASS_WINDOW);
             w.Set(w.Main(), "Width", "1500").Set(w.Main(), "Height", "900").Set(w.Main(), "BackColor", "8421504");
             t.PaintWindow(w.Main());
             return w.Group();
         },
         {{"", "global type w_new from window/end type", nullptr, nullptr},
          {"w_new",
           "global type w_new from window/integer Width = 1500/integer Height = 900/unsignedlong BackColor = 8421504/"
           "end type/global w_new w_new",
           "on w_new.create/end on", "on w_new.destroy/end on"}}},
        {"two buttons",
         [](SourceWriter& t) {
             // In the create script the Control list is one statement spread over several lines:
             // an ampersand after the comma continues it, so this.cb_2 stands on a line of its
             // own.
             Two two = t.BuildTwo();
             t.PaintWindow(two.main);
             t.AddControl(two.cb1);
             t.AddControl(two.cb2);
             return two.group;
         },
         {{"",
           "global type w_two from window/end type/type cb_1 from commandbutton within w_two/end type/"
           "type cb_2 from commandbutton within w_two/end type",
           nullptr, nullptr},
          {"w_two",
           "global type w_two from window/integer Width = 1200/string Title = \"Two ~\"buttons~\"\"/cb_1 cb_1/"
           "cb_2 cb_2/end type/global w_two w_two",
           "on w_two.create/this.cb_1=create cb_1/this.cb_2=create cb_2/this.Control[]={this.cb_1,&/this.cb_2}/"
           "end on",
           "on w_two.destroy/destroy(this.cb_1)/destroy(this.cb_2)/end on"},
          {"cb_1", "type cb_1 from commandbutton within w_two/string Text = \"OK\"/end type", nullptr, nullptr},
          {"cb_2", "type cb_2 from commandbutton within w_two/string Text = \"Cancel\"/end type", nullptr, nullptr}}},
        {"descendant adding a button",
         [](SourceWriter& t) {
             Two two = t.BuildTwo();
             // Only what the descendant adds belongs in its main texts: cb_3 is declared, created
             // and destroyed there, while cb_1 and cb_2 are left to the super calls. The new
             // control is appended behind the inherited ones: after super::create the list holds
             // two controls, iCurrent is 2, and cb_3 goes to Control[3].
             auto d = qxvm::ClassBuilder::Inheriting(t.Table(), t.Library().c_str(), "w_desc", two.main);
             TypeId cb1 = d.AddInheritedControl("cb_1", two.cb1, d.Main());
             TypeId cb2 = d.AddInheritedControl("cb_2", two.cb2, d.Main());
             TypeId cb3 = d.AddControl("cb_3", QXVM_CLASS_COMMANDBUTTON);
             // Inherited controls still get blocks of their own, holding just what differs from
             // the ancestor. cb_1 therefore shows Text = "Yes", while cb_2, left as it was, has a
             // block without properties and does not repeat "Cancel".
             d.Set(cb1, "Text", "Yes").Set(cb3, "Text", "Help");
             t.PaintWindow(d.Main());
             t.AddControl(cb1, kInheritedControl);
             t.AddControl(cb2, kInheritedControl);
             t.AddControl(cb3);
             return d.Group();
         },
         {{"", "global type w_desc from w_two/end type/type cb_3 from commandbutton within w_desc/end type",
           nullptr, nullptr},
          {"w_desc", "global type w_desc from w_two/cb_3 cb_3/end type/global w_desc w_desc",
           "on w_desc.create/int iCurrent/call super::create/this.cb_3=create cb_3/"
           "iCurrent=UpperBound(this.Control)/this.Control[iCurrent+1]=this.cb_3/end on",
           "on w_desc.destroy/call super::destroy/destroy(this.cb_3)/end on"},
          {"cb_1", "type cb_1 from w_two`cb_1 within w_desc/string Text = \"Yes\"/end type", nullptr, nullptr},
          {"cb_2", "type cb_2 from w_two`cb_2 within w_desc/end type", nullptr, nullptr},
          {"cb_3", "type cb_3 from commandbutton within w_desc/string Text = \"Help\"/end type", nullptr, nullptr}}},
        {"descendant adding nothing",
         [](SourceWriter& t) {
             Two two = t.BuildTwo();
             auto d = qxvm::ClassBuilder::Inheriting(t.Table(), t.Library().c_str(), "w_same", two.main);
             // An inherited control alone adds nothing to the window's own texts, so the scripts
             // shrink to their super calls, without iCurrent or any Control line.
             TypeId cb1 = d.AddInheritedControl("cb_1", two.cb1, d.Main());
             t.PaintWindow(d.Main());
             t.AddControl(cb1, kInheritedControl);
             return d.Group();
         },
         {{"", "global type w_same from w_two/end type", nullptr, nullptr},
          {"w_same", "global type w_same from w_two/end type/global w_same w_same",
           "on w_same.create/call super::create/end on", "on w_same.destroy/call super::destroy/end on"}}},
        {"MDI frame with a menu",
         [](SourceWriter& t) {
             qxvm::ClassBuilder w(t.Table(), t.Library().c_str(), "w_frame", QXVM_CLASS_WINDOW);
             TypeId cb1 = w.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
             // WindowType is set before MenuName, yet the expected declaration lists MenuName
             // first: the order of the written properties does not follow the order of these
             // calls.
             w.Set(w.Main(), "WindowType", "mdi!").Set(w.Main(), "MenuName", "m_main");
             // The client colour is set on the painted window between painting and writing, and it
             // ends up in the block of mdi_1, not in that of the window: 0x10000000 is written as
             // BackColor=268435456. The client control also comes before cb_1 in the declaration,
             // the scripts and the Control list.
             t.PaintWindow(w.Main(), kMainWindow | kMdiFrame)->Main().MdiClientColor = 0x10000000;
             t.AddControl(cb1);
             return w.Group();
         },
         {{"",
           "global type w_frame from window/end type/type mdi_1 from mdiclient within w_frame/end type/"
           "type cb_1 from commandbutton within w_frame/end type",
           nullptr, nullptr},
          {"w_frame",
           "global type w_frame from window/string MenuName = \"m_main\"/windowtype WindowType = mdi!/"
           "mdi_1 mdi_1/cb_1 cb_1/end type/global w_frame w_frame",
           "on w_frame.create/if this.MenuName = \"m_main\" then this.MenuID = create m_main/"
           "this.mdi_1=create mdi_1/this.cb_1=create cb_1/this.Control[]={this.mdi_1,&/this.cb_1}/end on",
           "on w_frame.destroy/if IsValid(MenuID) then destroy(MenuID)/destroy(this.mdi_1)/destroy(this.cb_1)/"
           "end on"},
          {"mdi_1", "type mdi_1 from mdiclient within w_frame/long BackColor=268435456/end type", nullptr,
           nullptr},
          {"cb_1", "type cb_1 from commandbutton within w_frame/end type", nullptr, nullptr}}},
        {"descendant of an MDI frame",
         [](SourceWriter& t) {
             qxvm::ClassBuilder base(t.Table(), t.Library().c_str(), "w_frame", QXVM_CLASS_WINDOW);
             base.Set(base.Main(), "WindowType", "mdi!").Set(base.Main(), "MenuName", "m_main");
             // The base frame is built but not painted or written, so its mdi_1 has to be added by
             // hand. The descendant then inherits client and menu: neither is declared or created
             // again, but the menu check still appears in its destroy script, after the super
             // call.
             QXVM_ClassOp2024(t.Table(), base.Group(), "mdi_1", QXVM_CLASS_MDICLIENT, QXVM_ClassWord(base.Main()));
             auto d = qxvm::ClassBuilder::Inheriting(t.Table(), t.Library().c_str(), "w_sheet", base.Main());
             t.PaintWindow(d.Main(), kMainWindow | kMdiFrame);
             return d.Group();
         },
         {{"", "global type w_sheet from w_frame/end type", nullptr, nullptr},
          {"w_sheet", "global type w_sheet from w_frame/end type/global w_sheet w_sheet",
           "on w_sheet.create/call super::create/end on",
           "on w_sheet.destroy/call super::destroy/if IsValid(MenuID) then destroy(MenuID)/end on"}}},
        {"MDI frame without controls, client colour with bit 30",
         [](SourceWriter& t) {
             qxvm::ClassBuilder w(t.Table(), t.Library().c_str(), "w_mdi", QXVM_CLASS_WINDOW);
             w.Set(w.Main(), "WindowType", "mdihelp!").Set(w.Main(), "MenuName", "m_main");
             // With bit 30 set in the colour, the block of mdi_1 has no BackColor line at all,
             // although the low bits hold 255. Since the window has no other controls, the Control
             // list has a single entry and needs no continuation.
             t.PaintWindow(w.Main(), kMainWindow | 0x8)->Main().MdiClientColor = 0x40000000 | 255;
             return w.Group();
         },
         {{"", "global type w_mdi from window/end type/type mdi_1 from mdiclient within w_mdi/end type", nullptr,
           nullptr},
          {"w_mdi",
           "global type w_mdi from window/string MenuName = \"m_main\"/windowtype WindowType = mdihelp!/"
           "mdi_1 mdi_1/end type/global w_mdi w_mdi",
           "on w_mdi.create/if this.MenuName = \"m_main\" then this.MenuID = create m_main/"
           "this.mdi_1=create mdi_1/this.Control[]={this.mdi_1}/end on",
           "on w_mdi.destroy/if IsValid(MenuID) then destroy(MenuID)/destroy(this.mdi_1)/end on"},
          {"mdi_1", "type mdi_1 from mdiclient within w_mdi/end type", nullptr, nullptr}}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.label);
        WORD group = c.paint(*this);
        // An expectation and not an assertion, so that a failed case still reaches the clean-up at
        // the end of the loop and the following cases run.
        EXPECT_TRUE(QXWS_WriteObjectSource(painter));
        for (const Expected& expected : c.texts) {
            SCOPED_TRACE(expected.className);
            if (expected.className[0] == '\0') {
                EXPECT_EQ(Forward(group), Lines(expected.declaration));
                continue;
            }
            // Looked up by name after the run, because the painting functions return no ids; for
            // mdi_1 in the frame cases they never have one.
            TypeId id = QXVM_FindClassInGroup(Table(), group, expected.className);
            EXPECT_EQ(Declaration(id), Lines(expected.declaration));
            EXPECT_EQ(Create(id), expected.create != nullptr ? Lines(expected.create) : "<none>");
            EXPECT_EQ(Destroy(id), expected.destroy != nullptr ? Lines(expected.destroy) : "<none>");
        }
        // The cases share one fixture and reuse class names, w_two in three of them and w_frame in
        // two, so the window is closed and the groups are dealt with before the next case builds
        // its own.
        Close();
        painted = nullptr;
        for (qxvm::Group* made : qxvm::ModelOf(Table()).Groups()) QXVM_GroupOp2020(Table(), made->word);
    }
}

// Non-visual objects on a window: forward types, member lines, creates and destroys in the
// window's texts, a block of their own each, none of it in the debug copy; the texts compile
// back into the painted classes.
TEST_F(SourceWriter, NonVisualObjectsJoinTheWindowsTextsAndHaveBlocksOfTheirOwn) {
    qxvm::ClassBuilder counter(Table(), Library().c_str(), "n_counter", QXVM_CLASS_NONVISUALOBJECT);
    counter.AddInstanceVariable(counter.Main(), "ii_count", "integer", "1");
    qxvm::ClassBuilder w(Table(), Library().c_str(), "w_nv", QXVM_CLASS_WINDOW);
    TypeId cb1 = w.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
    // The two objects cover both kinds of ancestor: n_1 descends from a user class in another
    // group and inherits ii_count with the value 1, while n_2 comes straight from the system
    // class.
    TypeId n1 = w.AddInheritedControl("n_1", counter.Main(), w.Main());
    TypeId n2 = w.AddControl("n_2", QXVM_CLASS_NONVISUALOBJECT);
    w.SetDescriptor(n1, "qx_nvo", "true").SetDescriptor(n2, "qx_nvo", "true");
    w.SetScript(w.Main(), "create", "n_1 = create n_counter\r\nn_2 = create nonvisualobject\r\n");
    PaintWindow(w.Main());
    AddControl(cb1);
    // The two instances are needed only while the container loads the window's objects, and are
    // destroyed straight afterwards.
    RuntimeInstance* main = QXVM_CreateInstance(Table(), w.Main());
    RuntimeInstance* ancestor = QXVM_CreateInstance(Table(), QXVM_GetAncestorClass(Table(), w.Main()));
    CQX_IfacePtr<CQXWS_NonVisualContainer> container = CQXWS_NonVisualContainer::OfSite(painter->serviceContainer.Get());
    ASSERT_TRUE(container);
    ASSERT_EQ(container->Load(w.Main(), painted->PropertyCollection(), main, ancestor), S_OK);
    QXVM_DestroyInstance(Table(), main);
    QXVM_DestroyInstance(Table(), ancestor);
    SetMember(TypeWithValues(n1).Get(), "ii_count", "5");  // as the user changes it
    // The same change is made in the class record, so that the snapshot below already holds
    // ii_count=5. Without it the snapshot would lack the 5 that the compile reads from the written
    // block, and the final comparison would fail.
    w.Set(n1, "ii_count", "5");
    std::map<std::string, std::string> before = GroupClasses(w.Group());
    std::filesystem::path copy = directory / "source.txt";
    // Names the file that receives the debug copy, so it has to be set before the run.
    QXSYS_SetProfileString(Context(), "Window", "debug", copy.string().c_str());

    ASSERT_TRUE(QXWS_WriteObjectSource(painter));
    EXPECT_EQ(Forward(w.Group()),
              Lines("global type w_nv from window/end type/type cb_1 from commandbutton within w_nv/end type/"
                    "type n_1 from n_counter within w_nv/end type/type n_2 from nonvisualobject within w_nv/end type"));
    EXPECT_EQ(Declaration(w.Main()), Lines("global type w_nv from window/cb_1 cb_1/n_1 n_1/n_2 n_2/end type/global w_nv w_nv"));
    // The non-visual objects are created after the button but stay out of the Control list, which
    // holds cb_1 alone.
    EXPECT_EQ(Create(w.Main()), Lines("on w_nv.create/this.cb_1=create cb_1/this.n_1=create n_1/this.n_2=create n_2/"
                                      "this.Control[]={this.cb_1}/end on"));
    EXPECT_EQ(Destroy(w.Main()), Lines("on w_nv.destroy/destroy(this.cb_1)/destroy(this.n_1)/destroy(this.n_2)/end on"));
    EXPECT_EQ(Declaration(n1), Lines("type n_1 from n_counter within w_nv descriptor \"qx_nvo\" = \"true\" /"
                                     "integer ii_count = 5/end type"));
    EXPECT_EQ(Create(n1), Lines("on n_1.create/call super::create/end on"));
    EXPECT_EQ(Destroy(n2), Lines("on n_2.destroy/TriggerEvent( this, \"destructor\" )/call super::destroy/end on"));
    std::string copied = ReadFile(copy);
    EXPECT_NE(copied.find("on w_nv.create"), std::string::npos);
    EXPECT_EQ(copied.find("on n_1.create"), std::string::npos);
    // The search includes the word descriptor because the forward section declares n_1 in
    // otherwise identical words; the shorter text could match there and would not tell whether the
    // object's own block was copied.
    EXPECT_EQ(copied.find("type n_1 from n_counter within w_nv descriptor"), std::string::npos);

    // On failure the first compiler message is printed, after a check that there is one.
    ASSERT_EQ(QXCMP_CompileClass(Context()->Compiler, w.Group()), 1)
        << (QXCMP_MessageCount(Context()->Compiler) ? QXCMP_GetMessage(Context()->Compiler, 0)->text : "");
    EXPECT_EQ(GroupClasses(w.Group()), before);
    // The test gives up its own reference to the container before the fixture closes the window.
    container.Reset();
    Close();
}

// A run reads the window's menu once for its scripts; the next run reads the menu as it is then.
TEST_F(SourceWriter, EachRunWritesTheMenuTheWindowHasThen) {
    qxvm::ClassBuilder w(Table(), Library().c_str(), "w_menu", QXVM_CLASS_WINDOW);
    w.Set(w.Main(), "MenuName", "m_main");
    PaintWindow(w.Main());
    ASSERT_TRUE(QXWS_WriteObjectSource(painter));
    EXPECT_EQ(Create(w.Main()), Lines("on w_menu.create/if this.MenuName = \"m_main\" then this.MenuID = create m_main/end on"));
    EXPECT_EQ(Destroy(w.Main()), Lines("on w_menu.destroy/if IsValid(MenuID) then destroy(MenuID)/end on"));
    // Only the painted value changes, and the same painter is used again. The second run must
    // therefore drop the menu line from both scripts, which a menu remembered from the first run
    // would keep.
    SetMember(painted->PropertyCollection(), "MenuName", "");  // as the user clears it
    ASSERT_TRUE(QXWS_WriteObjectSource(painter));
    EXPECT_EQ(Create(w.Main()), Lines("on w_menu.create/end on"));
    EXPECT_EQ(Destroy(w.Main()), Lines("on w_menu.destroy/end on"));
    Close();
}

// The texts compile, and the classes the compile rebuilds are those that were painted.
TEST_F(SourceWriter, TheWrittenTextsCompileBackIntoThePaintedClasses) {
    Two two = BuildTwo();
    PaintWindow(two.main);
    AddControl(two.cb1);
    AddControl(two.cb2);
    // Taken before the run and the compile, so it describes the classes as painted. The comparison
    // also covers the quoted title, which must come back from its tilde form unchanged.
    std::map<std::string, std::string> before = GroupClasses(two.group);
    ASSERT_TRUE(QXWS_WriteObjectSource(painter));
    ASSERT_EQ(QXCMP_CompileClass(Context()->Compiler, two.group), 1)
        << (QXCMP_MessageCount(Context()->Compiler) ? QXCMP_GetMessage(Context()->Compiler, 0)->text : "");
    EXPECT_EQ(GroupClasses(two.group), before);
    Close();
}

}  // namespace
