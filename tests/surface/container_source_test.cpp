/*
 * Checks the source text the painter writes for objects that hold other controls: tabs, tab pages
 * and custom user objects. A test first defines its classes with a ClassBuilder, then paints the
 * main class and adds controls parent first, so that a child can be given its parent's object.
 * QXWS_WriteObjectSource then writes the source, and Declaration, Create and Destroy fetch the
 * text of one class by its type id for comparison. Some tests also compile the group, which shows
 * that the written text is accepted as source and not merely spelled as expected.
 */
#include "surface/source_writer.h"

#include "platform/qxcmp/qxcmp.h"
#include "platform/qxvm/type_codes.h"
#include "tests/surface/painted_source_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace qxtest;

// A window holding tab_1, whose pages are defined inside the tab.
class ContainerSource : public PaintedSourceTest {
public:
    // The ids handed out while building, kept so that a test can ask for the text of one class.
    // The entry buttons[i] belongs to pages[i], and PaintTab relies on the two lists having the
    // same length.
    struct Tab {
        WORD group;
        TypeId main, tab;
        std::vector<TypeId> pages;
        std::vector<std::vector<TypeId>> buttons;  // per page
    };
    // The tab with one page per entry, each with that many buttons of its own.
    Tab BuildTab(const std::vector<int>& buttonsPerPage) {
        qxvm::ClassBuilder w(Table(), Library().c_str(), "w_tab", QXVM_CLASS_WINDOW);
        // Braced initialisers run from left to right, so these values must stand in the order of
        // the members of Tab.
        Tab built{w.Group(), w.Main(), w.AddControl("tab_1", QXVM_CLASS_TAB), {}, {}};
        // The number runs on across the pages: {2, 1} gives cb_1 and cb_2 to tabpage_a and cb_3 to
        // tabpage_b. Named looks in the group by name alone, so a count restarted on each page
        // would make its answer ambiguous.
        int button = 0;
        for (size_t index = 0; index < buttonsPerPage.size(); ++index) {
            std::string name = "tabpage_" + std::string(1, char('a' + index));
            TypeId page = w.AddControl(name.c_str(), QXVM_CLASS_USEROBJECT, built.tab);
            built.pages.push_back(page);
            // Added before the buttons are counted, so that a page with none still has its own
            // empty list.
            built.buttons.emplace_back();
            for (int count = 0; count < buttonsPerPage[index]; ++count)
                built.buttons.back().push_back(
                    w.AddControl(("cb_" + std::to_string(++button)).c_str(), QXVM_CLASS_COMMANDBUTTON, page));
        }
        return built;
    }
    // Paints the window with the tab, its pages and their buttons listed.
    CQXWS_Object* PaintTab(const Tab& built, DWORD tabFlags = 0) {
        PaintWindow(built.main);
        // The caller's flags go to the tab alone. Its pages are listed as new even when the tab is
        // inherited, which is what the numbering test below depends on.
        CQXWS_Object* tab = AddControl(built.tab, tabFlags);
        for (size_t index = 0; index < built.pages.size(); ++index) {
            CQXWS_Object* page = AddControl(built.pages[index], QXWS_BIND_TAB_PAGE_NO_GROUP, tab);
            for (TypeId button : built.buttons[index]) AddControl(button, 0, page);
        }
        return tab;
    }
    TypeId Named(WORD group, const char* name) { return QXVM_FindClassInGroup(Table(), group, name); }
};

TEST_F(ContainerSource, TabsAndPagesWriteTheirMembersAndScripts) {
    Tab built = BuildTab({2, 0});
    PaintTab(built);
    ASSERT_TRUE(QXWS_WriteObjectSource(painter));
    TypeId tab = built.tab, pageA = built.pages[0], pageB = built.pages[1];
    EXPECT_EQ(Declaration(tab), Lines("type tab_1 from tab within w_tab/tabpage_a tabpage_a/tabpage_b tabpage_b/end type"));
    EXPECT_EQ(Create(tab), Lines("on tab_1.create/this.tabpage_a=create tabpage_a/this.tabpage_b=create tabpage_b/"
                                 "this.Control[]={this.tabpage_a,&/this.tabpage_b}/end on"));
    EXPECT_EQ(Destroy(tab), Lines("on tab_1.destroy/destroy(this.tabpage_a)/destroy(this.tabpage_b)/end on"));
    EXPECT_EQ(Declaration(pageA), Lines("type tabpage_a from userobject within tab_1/cb_1 cb_1/cb_2 cb_2/end type"));
    EXPECT_EQ(Create(pageA), Lines("on tabpage_a.create/this.cb_1=create cb_1/this.cb_2=create cb_2/"
                                   "this.Control[]={this.cb_1,&/this.cb_2}/end on"));
    EXPECT_EQ(Destroy(pageA), Lines("on tabpage_a.destroy/destroy(this.cb_1)/destroy(this.cb_2)/end on"));
    // The second page was built with no buttons, so it has nothing to create or destroy and gets
    // neither script.
    EXPECT_EQ(Create(pageB), "<none>");
    EXPECT_EQ(Destroy(pageB), "<none>");
    EXPECT_EQ(Declaration(Named(built.group, "cb_1")), Lines("type cb_1 from commandbutton within tabpage_a/end type"));
    // Compiling comes after the text checks because it rebuilds the classes; the nesting checks
    // that follow look the classes up by name again instead of using the ids from BuildTab.
    EXPECT_EQ(QXCMP_CompileClass(Context()->Compiler, built.group), 1);
    // The rebuilt classes nest as the painted ones did.
    EXPECT_TRUE(QXVM_SameTypeId(QXVM_GetOuterClass(Table(), Named(built.group, "cb_2")), Named(built.group, "tabpage_a")));
    EXPECT_TRUE(QXVM_SameTypeId(QXVM_GetOuterClass(Table(), Named(built.group, "tabpage_b")), Named(built.group, "tab_1")));
}

TEST_F(ContainerSource, ATabWithoutPagesGetsNoScripts) {
    Tab built = BuildTab({});
    PaintTab(built);
    ASSERT_TRUE(QXWS_WriteObjectSource(painter));
    // The declaration is still written; only the create and destroy scripts depend on there being
    // pages.
    EXPECT_EQ(Declaration(built.tab), Lines("type tab_1 from tab within w_tab/end type"));
    EXPECT_EQ(Create(built.tab), "<none>");
    EXPECT_EQ(Destroy(built.tab), "<none>");
}

TEST_F(ContainerSource, AnInheritedTabNumbersItsNewPagesAfterTheAncestors) {
    Tab built = BuildTab({0});
    PaintTab(built, kInheritedControl);
    ASSERT_TRUE(QXWS_WriteObjectSource(painter));
    // The ancestor's create must run before UpperBound is read, or the new page would take an
    // index the ancestor uses. With three ancestor pages iCurrent is 3 and this page goes to index
    // 4. For a tab the page is created ahead of the super call, unlike the control of the user
    // object u_desc below.
    EXPECT_EQ(Create(built.tab), Lines("on tab_1.create/this.tabpage_a=create tabpage_a/int iCurrent/"
                                       "call super::create/iCurrent=UpperBound(this.Control)/"
                                       "this.Control[iCurrent+1]=this.tabpage_a/end on"));
    EXPECT_EQ(Destroy(built.tab), Lines("on tab_1.destroy/call super::destroy/destroy(this.tabpage_a)/end on"));
}

}  // namespace

namespace {

using namespace qxtest;

// A painted custom visual user object with its own controls; a descendant adds one.
TEST_F(ContainerSource, APaintedCustomUserObjectCreatesItsControls) {
    qxvm::ClassBuilder u(Table(), Library().c_str(), "u_box", QXVM_CLASS_USEROBJECT);
    TypeId cb1 = u.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
    // A value set on the painted object itself shows up as a line of its declaration, ahead of the
    // controls.
    u.Set(u.Main(), "Width", "300");
    PaintWindow(u.Main(), QXWS_FRAME_CUSTOM_VISUAL, QXWS_PAINTER_USER_OBJECT);
    AddControl(cb1);
    ASSERT_TRUE(QXWS_WriteObjectSource(painter));
    EXPECT_EQ(Declaration(u.Main()), Lines("global type u_box from userobject/integer Width = 300/cb_1 cb_1/end type/"
                                           "global u_box u_box"));
    EXPECT_EQ(Create(u.Main()), Lines("on u_box.create/this.cb_1=create cb_1/this.Control[]={this.cb_1}/end on"));
    EXPECT_EQ(Destroy(u.Main()), Lines("on u_box.destroy/destroy(this.cb_1)/end on"));
    EXPECT_EQ(QXCMP_CompileClass(Context()->Compiler, u.Group()), 1);
    // The first painting is closed, and the fixture's pointer to it cleared, before PaintWindow is
    // called for the descendant.
    Close();
    painted = nullptr;

    auto d = qxvm::ClassBuilder::Inheriting(Table(), Library().c_str(), "u_desc", u.Main());
    TypeId inherited = d.AddInheritedControl("cb_1", cb1, d.Main());
    TypeId cb2 = d.AddControl("cb_2", QXVM_CLASS_COMMANDBUTTON);
    PaintWindow(d.Main(), QXWS_FRAME_CUSTOM_VISUAL | QXWS_FRAME_INHERITED, QXWS_PAINTER_USER_OBJECT);
    // Listed as inherited, cb_1 is left to the ancestor's script, so the expected text creates
    // cb_2 alone.
    AddControl(inherited, kInheritedControl);
    AddControl(cb2);
    ASSERT_TRUE(QXWS_WriteObjectSource(painter));
    // The ancestor's script leaves one control in the array, so UpperBound gives 1 and cb_2 lands
    // at index 2.
    EXPECT_EQ(Create(d.Main()), Lines("on u_desc.create/int iCurrent/call super::create/this.cb_2=create cb_2/"
                                      "iCurrent=UpperBound(this.Control)/this.Control[iCurrent+1]=this.cb_2/end on"));
}

}  // namespace

namespace {

using namespace qxtest;

// A painted user object of the tab class writes its pages as a tab control does.
TEST_F(ContainerSource, APaintedTabWritesItsPages) {
    qxvm::ClassBuilder u(Table(), Library().c_str(), "u_tab", QXVM_CLASS_TAB);
    TypeId page = u.AddControl("tabpage_a", QXVM_CLASS_USEROBJECT);
    TypeId button = u.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON, page);
    PaintWindow(u.Main(), QXWS_FRAME_TAB, QXWS_PAINTER_USER_OBJECT);
    // The tab is the painted object here and not a control on it, so the page is added without a
    // parent object; the button still names its page.
    CQXWS_Object* pageObject = AddControl(page, QXWS_BIND_TAB_PAGE_NO_GROUP);
    AddControl(button, 0, pageObject);
    ASSERT_TRUE(QXWS_WriteObjectSource(painter));
    EXPECT_EQ(Declaration(u.Main()), Lines("global type u_tab from tab/tabpage_a tabpage_a/end type/global u_tab u_tab"));
    EXPECT_EQ(Create(u.Main()), Lines("on u_tab.create/this.tabpage_a=create tabpage_a/this.Control[]={this.tabpage_a}/"
                                      "end on"));
    EXPECT_EQ(Create(page), Lines("on tabpage_a.create/this.cb_1=create cb_1/this.Control[]={this.cb_1}/end on"));
    EXPECT_EQ(Declaration(button), Lines("type cb_1 from commandbutton within tabpage_a/end type"));
    EXPECT_EQ(QXCMP_CompileClass(Context()->Compiler, u.Group()), 1);
}

}  // namespace
