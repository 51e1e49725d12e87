#include "platform/qxvm/qxvm.h"
#include "platform/qxvm/runtime_instance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A window w_two holding two buttons, a tab with a page holding a button, a control of the
// user object u_button (which holds a button of its own), a non-visual object of the
// top-level class n_tr and an instance of it that is not marked a non-visual object; w_desc inherits it as a painter does (a group of its own, the main class
// declared from the ancestor), and w_three inherits w_desc.
class InheritedWindow : public ::testing::Test {
protected:
    void SetUp() override {
        table = QXVM_CreateClassTable();
        qxvm::ClassBuilder button(table, kLibrary, "u_button", QXVM_CLASS_USEROBJECT);
        button.AddControl("cb_inner", QXVM_CLASS_COMMANDBUTTON);
        qxvm::ClassBuilder transaction(table, kLibrary, "n_tr", QXVM_CLASS_NONVISUALOBJECT);
        qxvm::ClassBuilder two(table, kLibrary, "w_two", QXVM_CLASS_WINDOW);
        two.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
        two.AddControl("cb_2", QXVM_CLASS_COMMANDBUTTON);
        TypeId tab = two.AddControl("tab_1", QXVM_CLASS_TAB);
        TypeId page = two.AddControl("tabpage_1", QXVM_CLASS_USEROBJECT, tab);
        two.AddControl("cb_paged", QXVM_CLASS_COMMANDBUTTON, page);
        two.AddInheritedControl("uo_1", button.Main(), two.Main());
        two.SetDescriptor(two.AddInheritedControl("n_tr", transaction.Main(), two.Main()), "qx_nvo", "true");
        two.AddInheritedControl("n_plain", transaction.Main(), two.Main());
        w_two = two.Main();
        w_desc = Inherit("w_desc", w_two);
        w_three = Inherit("w_three", w_desc);
    }
    void TearDown() override { QXVM_DestroyClassTable(table); }

    TypeId Inherit(const char* name, TypeId ancestor) {
        WORD group = QXVM_ClassOp2067(table, kLibrary, name, QXVM_CLASS_WINDOW);
        return QXVM_DeclareInstanceVariable(table, QXVM_MakeTypeId(group, QXVM_CLASS_NONE), name, ancestor, QXVM_CLASS_NONE);
    }
    TypeId In(TypeId owner, const char* name) { return QXVM_FindClassInGroup(table, QXVM_GroupWord(owner), name); }
    std::string NameOf(TypeId id) {
        const char* name = QXVM_GetClassName(table, id);
        return name == nullptr ? "<none>" : name;
    }
    // "name from ancestor within outer" of the class of that name in the window's group.
    std::string Describe(TypeId window, const char* name) {
        TypeId id = In(window, name);
        if (QXVM_IsNoneClass(id)) return "<none>";
        TypeId ancestor = QXVM_GetAncestorClass(table, id);
        return NameOf(id) + " from " + NameOf(QXVM_GetOuterClass(table, ancestor)) + "`" + NameOf(ancestor) + " within " +
               NameOf(QXVM_GetOuterClass(table, id));
    }

    static constexpr const char* kLibrary = "/tmp/inherit.qxl";
    ClassTableRecord* table = nullptr;
    TypeId w_two = 0, w_desc = 0, w_three = 0;
};

// Only a class that comes from the ancestor answers inherited: the descendant itself, and the
// descendant's classes of the ancestor's controls; never a window's own control, even one of a
// user class (a user object, a non-visual object named like its class).
TEST_F(InheritedWindow, OnlyClassesFromTheAncestorAreInherited) {
    const WORD desc = QXVM_GroupWord(w_desc);
    TypeId strayed = QXVM_DeclareInstanceVariable(table, w_desc, "cb_other", In(w_two, "cb_1"), QXVM_ClassWord(w_desc));
    struct Case {
        TypeId id;
        bool inherited;
        const char* what;
    } const cases[] = {
        {w_two, false, "a window of a system class"},
        {In(w_two, "cb_1"), false, "its own button"},
        {In(w_two, "uo_1"), false, "its own control of a user object"},
        {In(w_two, "n_tr"), false, "its own non-visual object of a class of the same name"},
        {w_desc, true, "a descendant"},
        {In(w_desc, "cb_1"), true, "a descendant's class of an inherited button"},
        {In(w_desc, "uo_1"), true, "a descendant's class of an inherited user object control"},
        {In(w_desc, "tabpage_1"), true, "a page of an inherited tab"},
        {In(w_desc, "cb_paged"), true, "a button of that page"},
        {In(w_three, "cb_1"), true, "the button in a descendant of the descendant"},
        {In(w_desc, "n_tr"), true, "a descendant's class of an inherited non-visual object"},
        {In(w_three, "n_tr"), true, "the non-visual object in a descendant of the descendant"},
        {strayed, false, "a class of another name derived from an inherited button"},
        {QXVM_MakeTypeId(desc, 0x7FFF), false, "no class"},
    };
    for (const Case& c : cases) EXPECT_EQ(QXVM_IsInheritedClass(table, c.id) != FALSE, c.inherited) << c.what;
}

// Inheriting gives the descendant a class of its own for each control and non-visual object of
// the ancestor, nested as there; a user object's own controls stay in the user object, and a
// variable not marked a non-visual object gets none.
TEST_F(InheritedWindow, TheDescendantHoldsClassesOfTheAncestorsControls) {
    struct Case {
        TypeId window;
        const char* name;
        const char* described;
    } const cases[] = {
        {w_desc, "cb_1", "cb_1 from w_two`cb_1 within w_desc"},
        {w_desc, "tab_1", "tab_1 from w_two`tab_1 within w_desc"},
        {w_desc, "tabpage_1", "tabpage_1 from tab_1`tabpage_1 within tab_1"},
        {w_desc, "cb_paged", "cb_paged from tabpage_1`cb_paged within tabpage_1"},
        {w_desc, "uo_1", "uo_1 from w_two`uo_1 within w_desc"},
        {w_desc, "cb_inner", "<none>"},
        {w_three, "cb_2", "cb_2 from w_desc`cb_2 within w_three"},
        {w_three, "cb_paged", "cb_paged from tabpage_1`cb_paged within tabpage_1"},
        {w_desc, "n_tr", "n_tr from w_two`n_tr within w_desc"},
        {w_three, "n_tr", "n_tr from w_desc`n_tr within w_three"},
        {w_desc, "n_plain", "<none>"},
    };
    for (const Case& c : cases) EXPECT_EQ(Describe(c.window, c.name), c.described);
    EXPECT_EQ(QXVM_GroupWord(QXVM_GetAncestorClass(table, In(w_three, "cb_paged"))), QXVM_GroupWord(w_desc));
}

// A descendant's instance holds instances of its own classes, in the ancestor's control order.
TEST_F(InheritedWindow, ADescendantsInstanceHoldsItsOwnClassesOfTheControls) {
    for (TypeId window : {w_desc, w_three}) {
        RuntimeInstance* instance = QXVM_CreateInstance(table, window);
        ASSERT_NE(instance, nullptr);
        std::vector<std::string> children;
        for (RuntimeInstance* child : instance->children) {
            TypeId id = QXVM_GetInstanceClass(table, child);
            EXPECT_EQ(QXVM_GroupWord(id), QXVM_GroupWord(window)) << NameOf(id);
            children.push_back(NameOf(id));
        }
        EXPECT_EQ(children, (std::vector<std::string>{"cb_1", "cb_2", "tab_1", "uo_1"}));
        QXVM_DestroyInstance(table, instance);
    }
}

}  // namespace
