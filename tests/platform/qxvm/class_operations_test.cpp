/*
 * Drives the class operations through their plain function calls: nesting counts and mode swaps,
 * class comparison, the choice of the application class, variables by scope, and window and
 * function queries. Tests that need classes register them with qxvm::ClassBuilder and then read
 * them back by the id or routine number the builder gave. Arrays that a query answers are released
 * with QXVM_ContextFree on the same table, before TearDown destroys it. The variable tests turn
 * records into one string, so names, types, array marks and order are compared together.
 */
#include "platform/qxvm/qxvm.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Googletest makes a new fixture object for each test, so every test registers its classes in a
// table made for it alone.
class ClassOperations : public ::testing::Test {
protected:
    void SetUp() override { table = QXVM_CreateClassTable(); }
    void TearDown() override { QXVM_DestroyClassTable(table); }
    ClassTableRecord* table = nullptr;
};

TEST_F(ClassOperations, BracketsNestAndModesComeBack) {
    QXVM_HEAP heap = nullptr;
    // The result is the depth after the call: two opens give 1 and 2, two closes give 1 and 0.
    EXPECT_EQ(QXVM_SurfOp5591(table, heap), 1);
    EXPECT_EQ(QXVM_SurfOp5591(table, heap), 2);
    EXPECT_EQ(QXVM_SurfOp5592(table, heap), 1);
    EXPECT_EQ(QXVM_SurfOp5592(table, heap), 0);
    EXPECT_EQ(QXVM_SurfOp5592(table, heap), 0);  // an extra close does not go below 0
    // Each call sets a mode and answers the one it replaces: 9 goes in and the starting mode comes
    // out, then 4 goes in and 9 comes out. The starting mode is saved rather than assumed, and
    // setting it twice shows that it is back.
    DWORD previous = QXVM_ClassOp2240(table, 9);
    EXPECT_EQ(QXVM_ClassOp2240(table, 4), 9u);
    EXPECT_EQ(QXVM_ClassOp2240(table, previous), 4u);
    EXPECT_EQ(QXVM_ClassOp2240(table, previous), previous);
    EXPECT_TRUE(QXVM_ClassOp2021(table, 1));
}

TEST_F(ClassOperations, ClassesMatchAndAutoInstantiateIsInherited) {
    qxvm::ClassBuilder base(table, "lib.qxl", "n_base", QXVM_CLASS_NONVISUALOBJECT);
    // Only the base is marked. The descendant must find the mark through its ancestor, and
    // n_plain, which has the same system ancestor as the base, must not.
    base.SetAutoInstantiate(base.Main(), true);
    auto derived = qxvm::ClassBuilder::Inheriting(table, "lib.qxl", "n_derived", base.Main());
    qxvm::ClassBuilder plain(table, "lib.qxl", "n_plain", QXVM_CLASS_NONVISUALOBJECT);
    struct Case {
        TypeId a, b;
        bool same;
    };
    // The group exists but the word belongs to no class in it. Equal ids are not enough for a
    // match: this one and the none id must both fail against themselves.
    const TypeId removed = QXVM_MakeTypeId(base.Group(), 0x8999);
    for (const Case& c : {Case{base.Main(), base.Main(), true}, Case{base.Main(), derived.Main(), false},
                          Case{removed, removed, false}, Case{QXVM_NONE_ID, QXVM_NONE_ID, false}})
        EXPECT_EQ(QXVM_ClassOp2674(table, c.a, c.b) != 0, c.same) << std::hex << c.a << " " << c.b;
    EXPECT_TRUE(QXVM_ClassOp2621(table, base.Main()));
    EXPECT_TRUE(QXVM_ClassOp2621(table, derived.Main()));
    EXPECT_FALSE(QXVM_ClassOp2621(table, plain.Main()));
    EXPECT_FALSE(QXVM_ClassOp2621(table, QXVM_GetAncestorClass(table, base.Main())));  // the system class
}

TEST_F(ClassOperations, TheApplicationEntryBecomesTheCurrentClass) {
    qxvm::ClassBuilder application(table, "app.qxl", "a_main", QXVM_CLASS_APPLICATION);
    qxvm::ClassBuilder window(table, "app.qxl", "w_main", QXVM_CLASS_WINDOW);
    table->CurrentClass = window.Main();
    EXPECT_FALSE(QXVM_ClassOp2203(table, "app.qxl", "w_main"));  // not an application
    EXPECT_FALSE(QXVM_ClassOp2203(table, "other.qxl", "a_main"));
    // The two refused calls must leave the current class as it was set above.
    EXPECT_TRUE(QXVM_SameTypeId(table->CurrentClass, window.Main()));
    // The entry is found although its name was registered as "a_main", so case is ignored here.
    EXPECT_TRUE(QXVM_ClassOp2203(table, "app.qxl", "A_MAIN"));
    EXPECT_TRUE(QXVM_SameTypeId(table->CurrentClass, application.Main()));
    EXPECT_EQ(QXVM_ClassOp2236(table, window.Main(), "p_main", "app.qxl", "", 0), -1);
}

// Writes a variable as name, colon, type and a closing space; bit 0x2000 of the flags adds the
// array mark, as in "ss_names:string[] ".
std::string Shown(const QXVM_GlobalVariableRecord& variable) {
    return std::string(variable.Name) + ":" + variable.ClassName + ((variable.Flags & 0x2000) != 0 ? "[]" : "") + " ";
}

// Each scope query's names, type names and array marks, "" for none.
template <typename Query>
std::string Listed(ClassTableRecord* table, Query query) {
    // Starts above zero so that a query with nothing to list has to write 0 itself; otherwise the
    // loop would read records that were not answered.
    DWORD count = 7;
    QXVM_GlobalVariableRecord* records = query(&count);
    std::string listed;
    for (DWORD i = 0; i < count; ++i) listed += Shown(records[i]);
    // The text is already copied into the string, so the records can go. A query may answer null,
    // which is not passed on.
    if (records != nullptr) QXVM_ContextFree(table, records);
    return listed;
}

TEST_F(ClassOperations, ScopeVariablesComeByForm) {
    qxvm::ClassBuilder application(table, "app.qxl", "a_main", QXVM_CLASS_APPLICATION);
    application.AddGlobalVariable("gi_count", "integer");
    qxvm::ClassBuilder window(table, "app.qxl", "w_main", QXVM_CLASS_WINDOW);
    window.AddSharedVariable("ss_names", "string[]").AddInstanceVariable(window.Main(), "ii_rows", "long");
    const TypeId button = window.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
    struct Case {
        TypeId id;
        DWORD shared, global;
        const char* listed;
    };
    // Shared variables are answered for the window and equally for the button nested in it. Global
    // ones are listed for the application but not for the window.
    for (const Case& c : {Case{window.Main(), 1, 0, "ss_names:string[] "}, Case{button, 1, 0, "ss_names:string[] "},
                          Case{window.Main(), 0, 1, ""}, Case{application.Main(), 0, 1, "gi_count:integer "},
                          Case{application.Main(), 1, 0, ""}, Case{QXVM_NONE_ID, 1, 1, ""}}) {
        EXPECT_EQ(Listed(table, [&](DWORD* count) { return QXVM_ClassOp2177(table, c.id, c.shared, c.global, count); }), c.listed)
            << std::hex << c.id << " " << c.shared << c.global;
    }
    // A window's controls are its instance variables too, each of its own class.
    struct Instances {
        TypeId id;
        const char* listed;
    };
    // The button and its system ancestor declare no instance variables, so both list nothing.
    for (const Instances& c : {Instances{window.Main(), "ii_rows:long cb_1:cb_1 "}, Instances{button, ""},
                               Instances{QXVM_GetAncestorClass(table, button), ""}})
        EXPECT_EQ(Listed(table, [&](DWORD* count) { return QXVM_ClassOp2284(table, c.id, count); }), c.listed) << std::hex << c.id;
}

// A compiled declaration section is kept as its text: its variables are listed after the model's.
TEST_F(ClassOperations, CompiledSectionsAddTheirVariables) {
    qxvm::ClassBuilder window(table, "app.qxl", "w_main", QXVM_CLASS_WINDOW);
    window.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
    // The access word and the initial value do not reach the listing, and the bound in is_names[5]
    // is reduced to the array mark.
    ASSERT_TRUE(QXVM_ClassOp2267(table, window.Main(), "type variables\r\nprivate integer ii_count = 1\r\nstring is_names[5]\r\nend variables\r\n"));
    ASSERT_TRUE(QXVM_ClassOp2173(table, window.Main(), "shared variables\r\nlong sl_total\r\nend variables\r\n"));
    EXPECT_EQ(Listed(table, [&](DWORD* count) { return QXVM_ClassOp2284(table, window.Main(), count); }),
              "cb_1:cb_1 ii_count:integer is_names:string[] ");
    EXPECT_EQ(Listed(table, [&](DWORD* count) { return QXVM_ClassOp2177(table, window.Main(), 1, 0, count); }), "sl_total:long ");
    // Visited one at a time they come in the same order, and the walk stops when it is told to.
    struct Walk {
        // How many variables the visitor takes before it asks to stop.
        int most;
        const char* visited;
    };
    // Three variables exist, so 1 and 2 cut the walk short while 10 lets it run out by itself.
    for (const Walk& walk : {Walk{1, "cb_1:cb_1 "}, Walk{2, "cb_1:cb_1 ii_count:integer "},
                             Walk{10, "cb_1:cb_1 ii_count:integer is_names:string[] "}}) {
        std::string visited;
        int taken = 0;
        qxvm::VisitInstanceVariables(table, window.Main(), [&](const QXVM_GlobalVariableRecord& variable) {
            visited += Shown(variable);
            // The answer is given after the variable is noted, so the one that ends the walk is
            // still visited: with a limit of 2, the second call compares 2 < 2 and stops.
            return ++taken < walk.most;
        });
        EXPECT_EQ(visited, walk.visited) << walk.most;
    }
}

TEST_F(ClassOperations, WindowClassesAndFunctionNames) {
    // The system window class alone does not count; a window has to be registered first.
    EXPECT_FALSE(QXVM_ClassOp2908(table, QXVM_CLASS_WINDOW, QXVM_CLASS_WINDOW));
    qxvm::ClassBuilder base(table, "app.qxl", "w_base", QXVM_CLASS_WINDOW);
    base.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
    auto derived = qxvm::ClassBuilder::Inheriting(table, "app.qxl", "w_derived", base.Main());
    qxvm::ClassBuilder object(table, "app.qxl", "n_object", QXVM_CLASS_NONVISUALOBJECT);
    EXPECT_TRUE(QXVM_ClassOp2908(table, QXVM_CLASS_WINDOW, QXVM_CLASS_WINDOW));
    DWORD count = 0;
    GroupClassEntry* windows = QXVM_GetClassesOfType(table, QXVM_CLASS_WINDOW, &count);
    ASSERT_EQ(count, 2u);  // the nested button and the object are no windows
    EXPECT_STREQ(windows[0].Name, "w_base");
    EXPECT_STREQ(windows[1].Name, "w_derived");
    EXPECT_TRUE(QXVM_SameTypeId(windows[1].ClassId, derived.Main()));
    QXVM_ContextFree(table, windows);

    qxvm::ClassBuilder application(table, "app.qxl", "a_main", QXVM_CLASS_APPLICATION);
    // The count still holds 2 from the window query, so the 0 checked next must have been written
    // by this call.
    EXPECT_EQ(QXVM_ClassOp2278(table, application.Main(), &count), nullptr);
    EXPECT_EQ(count, 0u);
    const WORD local = application.AddFunction(application.Main(), "of_local", "long");
    // AddFunction answers the routine number that SetExternal then marks. of_local stays unmarked,
    // so just one name is expected below.
    application.SetExternal(application.Main(), application.AddFunction(application.Main(), "GetTickCount", "ulong"));
    const char** externals = QXVM_ClassOp2278(table, application.Main(), &count);
    ASSERT_EQ(count, 1u);
    EXPECT_STREQ(externals[0], "GetTickCount");
    QXVM_ContextFree(table, externals);
    EXPECT_STREQ(QXVM_ClassOp2656(table, application.Main(), local), "of_local");
    EXPECT_EQ(QXVM_ClassOp2656(table, application.Main(), 0), nullptr);  // create is an event
}

}  // namespace
