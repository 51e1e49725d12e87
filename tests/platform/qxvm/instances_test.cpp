/*
 * Builds small classes in a class table, makes instances of them and checks the values, children
 * and records they give back. A test declares its classes through a builder, creates instances
 * from the type ids, and reads them by attribute index or by a name first turned into an index.
 * Attributes of the system class come first in that index order and instance variables follow,
 * which many of the expected numbers rest on. Instances and record arrays are released through the
 * table, so this happens before the table is destroyed. Several tests also compare a count of live
 * instances that spans the whole process, so an instance left behind by one test would disturb
 * another.
 */
#include "platform/qxvm/qxvm.h"
#include "platform/qxvm/runtime_instance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <utility>
#include <vector>
#include <string>

namespace {

// Gives each test a class table of its own, so names such as w_main in lib.qxl can be declared
// again in the next test. Tests destroy their instances themselves, because TearDown destroys just
// the table and destroying an instance needs that table.
class Instances : public ::testing::Test {
protected:
    void SetUp() override { table = QXVM_CreateClassTable(); }
    void TearDown() override { QXVM_DestroyClassTable(table); }
    ClassTableRecord* table = nullptr;
};

// Indexes into the attributes of one system class, so they mean something only together with an
// instance of that class: 22 is the text of a command button but the control array of a window.
constexpr UINT kButtonText = 22, kButtonWidth = 6, kWindowControls = 22;

// Width is set on the ancestor alone and Text on both classes, so one instance of the descendant
// shows an overridden value, an inherited one and, with Visible, one that neither class sets.
TEST_F(Instances, ValuesComeFromTheDefaultThenTheAncestorThenTheClass) {
    qxvm::ClassBuilder base(table, "lib.qxl", "u_button", QXVM_CLASS_COMMANDBUTTON);
    base.Set(base.Main(), "Text", "Base").Set(base.Main(), "Width", "300");
    // The descendant is built from the ancestor's type id, so the ancestor has to be declared
    // first.
    auto derived = qxvm::ClassBuilder::Inheriting(table, "lib.qxl", "u_ok", base.Main());
    derived.Set(derived.Main(), "Text", "OK");

    // Group 0 holds the system classes, so this id names the plain command button with no user
    // class between it and its defaults.
    RuntimeInstance* system = QXVM_CreateInstance(table, QXVM_MakeTypeId(0, QXVM_CLASS_COMMANDBUTTON));
    RuntimeInstance* ancestor = QXVM_CreateInstance(table, base.Main());
    RuntimeInstance* own = QXVM_CreateInstance(table, derived.Main());
    ASSERT_TRUE(system && ancestor && own);
    // Nothing in this test sets that text on the system class, so it is the catalogue's own
    // default.
    EXPECT_STREQ(QXVM_GetAttrString(table, system, kButtonText), "none");
    EXPECT_STREQ(QXVM_GetAttrString(table, ancestor, kButtonText), "Base");
    EXPECT_STREQ(QXVM_GetAttrString(table, own, kButtonText), "OK");
    EXPECT_EQ(QXVM_GetAttrInt(table, own, kButtonWidth), 300);  // the ancestor's, not overridden
    EXPECT_EQ(QXVM_GetAttrInt(table, own, 2), 1);                // Visible, the system default
    EXPECT_TRUE(QXVM_SameTypeId(QXVM_GetInstanceClass(table, own), derived.Main()));
    for (RuntimeInstance* instance : {system, ancestor, own}) QXVM_DestroyInstance(table, instance);
}

// The instances of a system class and of its user classes start from one set of attributes;
// a user class's instance reports them inherited, its own variables as declared.
TEST_F(Instances, UserClassesShareTheSystemClassesAttributesAndInheritThem) {
    qxvm::ClassBuilder base(table, "lib.qxl", "u_button", QXVM_CLASS_COMMANDBUTTON);
    auto derived = qxvm::ClassBuilder::Inheriting(table, "lib.qxl", "u_ok", base.Main());
    derived.AddInstanceVariable(derived.Main(), "ii_clicks", "integer", "1");
    struct Case {
        const char* name;
        TypeId id;
        bool inherited;
    };
    const Case cases[] = {
        {"the system class", QXVM_MakeTypeId(QXVM_SYSTEM_GROUP, QXVM_CLASS_COMMANDBUTTON), false},
        {"a user class", base.Main(), true},
        {"a user class of a user class, with a variable", derived.Main(), true},
    };
    // Taken from the first case, the system class. The later cases are compared with it by
    // address, so a template with equal contents but a separate copy would fail.
    const AttributeTemplate* shared = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RuntimeInstance* instance = QXVM_CreateInstance(table, c.id);
        ASSERT_NE(instance, nullptr);
        if (shared == nullptr) shared = instance->attributes.get();
        EXPECT_EQ(instance->attributes.get(), shared);
        DWORD count = 0;
        VariableRecord* records = QXVM_GetInstanceAttrRecords(table, instance, &count, 1);
        // One record is made per member, attributes and instance variables together, which lets
        // the loop below use the same index for the record and for the member.
        ASSERT_EQ(count, instance->MemberCount());
        for (DWORD i = 0; i < count; ++i) {
            // Members below AttributeCount belong to the system class's template, those from there
            // on are instance variables. The two groups get their inherited flag from different
            // places.
            const bool attribute = i < instance->AttributeCount();
            const BYTE declared = instance->Member(i).varFlags;
            // The inherited bit is masked out on both sides, since it is the one flag that may
            // differ between the shared declaration and the record. The remaining flags have to be
            // carried over unchanged.
            EXPECT_EQ(records[i].VarFlags & ~qxvm::kVarInherited, declared & ~qxvm::kVarInherited) << records[i].Name;
            // The template is shared, so it cannot say whether an attribute is inherited: that
            // depends on the class asked, false for the system class and true for both user
            // classes. A variable such as ii_clicks keeps the flag it was declared with.
            EXPECT_EQ((records[i].VarFlags & qxvm::kVarInherited) != 0, attribute ? c.inherited : (declared & qxvm::kVarInherited) != 0)
                << records[i].Name;
        }
        // The record array is a separate allocation that the caller owns. Destroying the instance
        // is not relied on to release it.
        QXVM_ContextFree(table, records);
        QXVM_DestroyInstance(table, instance);
    }
}

TEST_F(Instances, AbstractOrUnknownClassesGiveNoInstance) {
    // The first two ids are system classes that exist but cannot be instantiated. The third points
    // into group 4, where this test has declared nothing, so the class itself is unknown.
    for (TypeId id : {QXVM_MakeTypeId(0, QXVM_CLASS_DRAGCONTROL), QXVM_MakeTypeId(0, QXVM_CLASS_BASEOBJECT),
                      QXVM_MakeTypeId(4, 0x8001)}) {
        // Cleared in every round, otherwise the error of the round before would satisfy the check
        // even if this call reported nothing.
        table->ErrorWord = 0;
        EXPECT_EQ(QXVM_CreateInstance(table, id), nullptr);
        EXPECT_NE(table->ErrorWord, 0u);
    }
}

// Reads the same members in two ways, as text records and through the typed readers, to show that
// both use one index order: WindowType at 20 is the text response in its record and the number 3
// as an integer.
TEST_F(Instances, AttributeRecordsAndTypedReaders) {
    qxvm::ClassBuilder w(table, "lib.qxl", "w_main", QXVM_CLASS_WINDOW);
    // The enumerated value is written with its exclamation mark here, while the record further
    // down gives it back without one.
    w.Set(w.Main(), "WindowType", "response!").Set(w.Main(), "Title", "Orders").AddInstanceVariable(w.Main(), "ib_ready", "boolean", "true");
    RuntimeInstance* instance = QXVM_CreateInstance(table, w.Main());
    ASSERT_NE(instance, nullptr);
    DWORD count = 0;
    VariableRecord* records = QXVM_GetInstanceAttrRecords(table, instance, &count, 1);
    // Guards the fixed indexes used below, the highest of which is 23.
    ASSERT_GT(count, 23u);
    EXPECT_STREQ(records[10].Name, "Title");  // the class's own values among the shared ones
    EXPECT_STREQ(records[10].ValueText, "Orders");
    EXPECT_STREQ(records[20].Name, "WindowType");
    EXPECT_STREQ(records[20].ValueText, "response");
    // The variable is the last record because instance variables follow all attributes, and this
    // class declares just the one.
    EXPECT_STREQ(records[count - 1].Name, "ib_ready");
    EXPECT_STREQ(records[count - 1].ValueText, "true");
    QXVM_ContextFree(table, records);
    EXPECT_EQ(QXVM_GetAttrInt(table, instance, 20), 3);
    // The class does not set this attribute, so the value comes from the window's system defaults.
    EXPECT_EQ(QXVM_GetAttrULong(table, instance, 23), 12632256u);
    EXPECT_STREQ(QXVM_GetAttrString(table, instance, 10), "Orders");
    // An index far past the last member reads as zero instead of failing.
    EXPECT_EQ(QXVM_GetAttrInt(table, instance, 9999), 0);
    QXVM_DestroyInstance(table, instance);
}

TEST_F(Instances, ContainerHoldsAChildPerControlInControlOrder) {
    qxvm::ClassBuilder w(table, "lib.qxl", "w_main", QXVM_CLASS_WINDOW);
    // AddControl returns the type id of the control's own class within the window. The children
    // are compared with these ids, not with the system classes they derive from.
    TypeId first = w.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
    TypeId second = w.AddControl("st_1", QXVM_CLASS_STATICTEXT);
    RuntimeInstance* instance = QXVM_CreateInstance(table, w.Main());
    DWORD count = 0;
    // The window's control array is an attribute like the others, and its count comes back through
    // the last argument. Its elements are the child instances themselves.
    AttributeArray* controls = QXVM_GetArrayAttr(table, instance, kWindowControls, &count);
    ASSERT_EQ(count, 2u);
    // Elements are handed out as const void pointers because their form depends on the array's
    // type, so the caller has to cast. No room is passed for a converted value, since an instance
    // pointer needs none.
    auto* child1 = static_cast<RuntimeInstance*>(const_cast<void*>(QXVM_GetArrayElement(table, controls, 1, nullptr)));
    auto* child2 = static_cast<RuntimeInstance*>(const_cast<void*>(QXVM_GetArrayElement(table, controls, 2, nullptr)));
    EXPECT_TRUE(QXVM_SameTypeId(QXVM_GetInstanceClass(table, child1), first));
    EXPECT_TRUE(QXVM_SameTypeId(QXVM_GetInstanceClass(table, child2), second));
    // Element numbers run from 1 to the count. With two controls both 3 and 0 lie outside, and
    // each gives null.
    EXPECT_EQ(QXVM_GetArrayElement(table, controls, 3, nullptr), nullptr);
    EXPECT_EQ(QXVM_GetArrayElement(table, controls, 0, nullptr), nullptr);
    QXVM_DestroyInstance(table, instance);
}

// A control's instance destroyed before its container's: the container holds it no more, in its
// children or its control array, makes no record of it, and destroys the others with itself (the
// sanitizers catch a child destroyed twice); a wrong place is made up for, a child of another
// container is left.
TEST_F(Instances, AChildDestroyedEarlyLeavesItsContainerNoPointerToIt) {
    qxvm::ClassBuilder w(table, "lib.qxl", "w_main", QXVM_CLASS_WINDOW);
    w.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
    w.AddControl("st_1", QXVM_CLASS_STATICTEXT);
    w.AddControl("cb_2", QXVM_CLASS_COMMANDBUTTON);
    struct Case {
        const char* what;
        size_t child;   // which control is destroyed early
        size_t place;   // the place given for it
        bool another;   // it is asked of another instance of the window, which does not hold it
    };
    const Case cases[] = {
        {"the first, at its place", 0, 0, false},
        {"the last, at its place", 2, 2, false},
        {"a middle one, at a wrong place", 1, 0, false},
        {"a middle one, at a place past the last", 1, 7, false},
        {"a control of another instance", 1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RuntimeInstance* instance = QXVM_CreateInstance(table, w.Main());
        RuntimeInstance* other = QXVM_CreateInstance(table, w.Main());
        ASSERT_TRUE(instance && other);
        // Counted once both windows exist, each with three controls, so 2 x (1 + 3) = 8 of these
        // instances belong to this round. The last check of the round subtracts that 8.
        const size_t live = qxvm::LiveInstanceCount();
        DWORD count = 0;
        AttributeArray* controls = QXVM_GetArrayAttr(table, instance, kWindowControls, &count);
        ASSERT_EQ(count, 3u);
        // Turns a place in the children, counted from 0, into an element number, counted from 1.
        // It asks the array afresh at every call, so it sees the state after the early
        // destruction.
        auto element = [&](size_t place) { return QXVM_GetArrayElement(table, controls, DWORD(place + 1), nullptr); };
        RuntimeInstance* child = instance->children[c.child];
        // The place is a hint for finding the child in its container. In the last case the
        // container given is the other window, which does not hold this child.
        qxvm::DestroyChildInstance(table, c.another ? other : instance, child, c.place);
        // One instance fewer when the container holds the child. Asked of the wrong window the
        // call destroys nothing, so the count stays the same.
        EXPECT_EQ(qxvm::LiveInstanceCount(), c.another ? live : live - 1);
        for (size_t place = 0; place < 3; ++place) {
            const bool gone = !c.another && place == c.child;
            // The destroyed child's place becomes null and is not removed, so the children keep
            // three places and the later ones do not move. Destroying the control at 1 leaves the
            // one at 2 where it was.
            EXPECT_EQ(instance->children[place] == nullptr, gone) << place;
            if (gone) {
                // Compares the address alone. The child has been destroyed by now and must not be
                // read through this pointer.
                EXPECT_NE(element(place), child);
            } else {
                // The children and the control array are two views of the same controls, and must
                // still agree at each place that was not emptied.
                EXPECT_EQ(element(place), instance->children[place]) << place;
            }
        }
        // The records of the controls left are made as before; the destroyed one gives none.
        QXVM_HEAP heap = QXVM_HeapCreate();
        WindowContextRecord windowContext{table, heap, nullptr};
        ControlDefinition* chain = QXVM_CtlOp103(&windowContext, instance, 0);
        // The definitions form a list linked by NextSibling, so the emptied place shows as a
        // shorter chain, not as an entry with no contents.
        size_t records = 0;
        for (ControlDefinition* record = chain; record != nullptr; record = record->NextSibling) ++records;
        EXPECT_EQ(records, c.another ? 3u : 2u);
        // The chain is released before the heap it was made in is destroyed.
        qxvm::FreeDefinitionChain(chain);
        QXVM_HeapDestroy(heap);
        QXVM_DestroyInstance(table, instance);
        QXVM_DestroyInstance(table, other);
        // Holds in both kinds of case. After an early destruction the two windows take the
        // remaining seven instances with them, otherwise all eight.
        EXPECT_EQ(qxvm::LiveInstanceCount(), live - 8);
    }
}

// Instances of one system class start from the same values; what one is given (its controls,
// its class's values) stays its own.
TEST_F(Instances, WhatAnInstanceIsGivenStaysItsOwn) {
    qxvm::ClassBuilder full(table, "lib.qxl", "w_full", QXVM_CLASS_WINDOW);
    full.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
    full.Set(full.Main(), "Title", "Full");
    qxvm::ClassBuilder empty(table, "lib2.qxl", "w_empty", QXVM_CLASS_WINDOW);
    // Three instances over one system class: a window with a control and a title, a user class
    // that adds nothing, and the system window itself. The richest is made first, so anything it
    // wrote into the shared values would show in the other two.
    RuntimeInstance* made[] = {QXVM_CreateInstance(table, full.Main()), QXVM_CreateInstance(table, empty.Main()),
                               QXVM_CreateInstance(table, QXVM_MakeTypeId(0, QXVM_CLASS_WINDOW))};
    const struct {
        DWORD controls;
        const char* title;
    } expected[] = {{1, "Full"}, {0, "Untitled"}, {0, "Untitled"}};
    for (size_t i = 0; i < std::size(made); ++i) {
        ASSERT_NE(made[i], nullptr);
        // A starting value that no case expects, so the zero for a window without controls must
        // have been written by the call.
        DWORD count = 99;
        QXVM_GetArrayAttr(table, made[i], kWindowControls, &count);
        EXPECT_EQ(count, expected[i].controls) << i;
        // Index 10 is the window's title. The two windows that set none must still show the
        // default although the first instance has a title of its own.
        EXPECT_STREQ(QXVM_GetAttrString(table, made[i], 10), expected[i].title) << i;
    }
    for (RuntimeInstance* instance : made) QXVM_DestroyInstance(table, instance);
}

// Follows a button's attributes into the definition a window is made from. Across, 90 units become
// 20 pixels and 180 become 40, which is 4.5 units to a pixel. Down, 40 become 10 and 100 become
// 25, which is 4 units to a pixel.
TEST_F(Instances, ControlDefinitionHasThePixelsOfTheUnits) {
    qxvm::ClassBuilder w(table, "lib.qxl", "w_main", QXVM_CLASS_WINDOW);
    TypeId button = w.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
    w.Set(button, "X", "90").Set(button, "Y", "40").Set(button, "Width", "180").Set(button, "Height", "100");
    // Enabled is turned off while Visible is left at its default, so the style checked below has
    // to carry one bit from a set value and one from a default.
    w.Set(button, "Text", "OK").Set(button, "Enabled", "false");
    RuntimeInstance* instance = QXVM_CreateInstance(table, w.Main());
    QXVM_HEAP heap = QXVM_HeapCreate();
    // The heap named here is where the definitions are allocated, which is why the block count
    // taken on it further down says something about them.
    WindowContextRecord windowContext{table, heap, nullptr};
    ControlDefinition* child = QXVM_CtlOp103(&windowContext, instance, 0);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->TypeCode, QXVM_CLASS_COMMANDBUTTON);
    EXPECT_EQ(child->X, QXVM_PixelsToUnits(90, QXVM_UNITS_TO_PIXELS_X));
    EXPECT_EQ(child->X, 20);
    EXPECT_EQ(child->Y, 10);
    EXPECT_EQ(child->Width, 40);
    EXPECT_EQ(child->Height, 25);
    EXPECT_STREQ(child->Text, "OK");
    EXPECT_STREQ(child->RuntimeText, "Button");
    EXPECT_NE(child->Style & 0x10000000u, 0u);  // visible
    EXPECT_NE(child->Style & 0x08000000u, 0u);  // disabled
    EXPECT_STREQ(child->Font->lfFaceName, "Arial");
    EXPECT_NE(child->Extension1, nullptr);
    // The window has one control, so the chain ends after its first record.
    EXPECT_EQ(child->NextSibling, nullptr);
    ControlDefinition* again = QXVM_CtlOp103(&windowContext, instance, 0);
    EXPECT_NE(again, child);  // each call hands out a chain of its own
    qxvm::FreeDefinitionChain(again);
    qxvm::FreeDefinitionChain(child);
    // Both chains have been freed, so a block still counted here would be some part of a
    // definition, such as its text, font or extension, that freeing the chain leaves behind.
    EXPECT_EQ(qxvm::HeapBlockCount(heap), 0u);
    QXVM_HeapDestroy(heap);

    // This record lives on the stack and starts zeroed. The call fills in the window's own
    // definition, where the chain above described its controls.
    ControlDefinition own{};
    QXVM_InitControlDefinition(table, instance, QXVM_CLASS_WINDOW, &own);
    // The extension's layout depends on the type code passed to the call, so this cast holds for a
    // window and for no other class.
    auto* window = static_cast<WindowDefinitionExtension*>(own.Extension1);
    ASSERT_NE(window, nullptr);
    // WindowType was not set, so it is the default 0, unlike the response window of an earlier
    // test, which reads as 3.
    EXPECT_EQ(window->WindowType, 0);
    EXPECT_EQ(window->ToolbarAlignment, 1);
    // Releases what was attached to the record. The record itself is a local variable and goes
    // with the test.
    QXVM_FreeControlWindow(nullptr, &own);
    QXVM_DestroyInstance(table, instance);
}

// An instance variable is found by its name in any letter case, as often as it is asked (past
// the look-ups an instance answers before it makes its name index), both in an instance of a
// few variables and in one of many; a name no variable has is never found.
TEST_F(Instances, VariablesAreFoundByNameInAnyCaseHoweverOftenAsked) {
    for (int variables : {1, 3, 20}) {
        SCOPED_TRACE(variables);
        // The three sizes share one table, so the variable count goes into the class name to keep
        // the classes apart.
        qxvm::ClassBuilder w(table, "lib.qxl", ("w_vars" + std::to_string(variables)).c_str(), QXVM_CLASS_WINDOW);
        for (int i = 0; i < variables; ++i) w.AddInstanceVariable(w.Main(), ("il_value" + std::to_string(i)).c_str(), "long", "0");
        RuntimeInstance* instance = QXVM_CreateInstance(table, w.Main());
        ASSERT_NE(instance, nullptr);
        // The first variable follows the last attribute, so variable i is expected at first + i.
        const int first = int(instance->AttributeCount());
        // Twelve rounds of four look-ups make 48 even for the class with a single variable. Even
        // rounds ask the name as declared and odd ones in capitals, so both spellings are asked
        // early and late.
        for (int round = 0; round < 12; ++round)
            for (int i = 0; i < variables; ++i) {
                const std::string name = "il_value" + std::to_string(i);
                std::string upper = name;
                for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
                EXPECT_EQ(qxvm::FindAttribute(*instance, (round % 2 == 0 ? name : upper).c_str()), first + i) << name;
                // Near misses on purpose: one character too long, one too short, then a name of 70
                // characters. A look-up that compared a prefix, or cut long names off, would find
                // something here.
                EXPECT_EQ(qxvm::FindAttribute(*instance, (name + "x").c_str()), -1);
                EXPECT_EQ(qxvm::FindAttribute(*instance, "il_valu"), -1);
                EXPECT_EQ(qxvm::FindAttribute(*instance, std::string(70, 'i').c_str()), -1);
            }
        QXVM_DestroyInstance(table, instance);
    }
}

// An attribute is found by its name in any letter case, as the first of the template's attributes
// of that name, however the names asked follow each other (again and again, more of them than the
// look-ups kept, a name of none); an instance of another system class answers its own indexes.
TEST_F(Instances, AttributesAreFoundByNameInAnyCaseInAnyOrder) {
    RuntimeInstance* button = QXVM_CreateInstance(table, QXVM_MakeTypeId(0, QXVM_CLASS_COMMANDBUTTON));
    RuntimeInstance* window = QXVM_CreateInstance(table, QXVM_MakeTypeId(0, QXVM_CLASS_WINDOW));
    ASSERT_TRUE(button && window);
    // The expected answer comes from a plain scan in index order that ignores case and stops at
    // the first match. It keeps nothing between calls, so it cannot share a mistake with look-ups
    // that remember earlier answers.
    auto firstNamed = [](const RuntimeInstance& instance, const std::string& name) {
        for (size_t index = 0; index < instance.AttributeCount(); ++index)
            if (lstrcmpiA(instance.Member(index).name.c_str(), name.c_str()) == 0) return int(index);
        return -1;
    };
    const char* const names[] = {"X", "Y", "Width", "Height", "Text", "x", "TEXT", "Visible", "Tag", "Enabled",
                                 "NoSuchAttribute", "", "Title", "BringToTop", "dragauto", "Name"};
    for (int round = 0; round < 3; ++round)
        for (size_t i = 0; i < std::size(names); ++i) {
            // The step through the 16 names grows with the round. Round 0 takes them in order,
            // round 1 takes every second name and so asks eight of them twice, and round 2 takes
            // every third, which reaches all 16 in another order.
            const char* name = names[(i * (round + 1)) % std::size(names)];
            // The same name is asked of both classes in turn, so an answer kept for the button and
            // wrongly given to the window would show at once.
            for (RuntimeInstance* instance : {button, window})
                EXPECT_EQ(qxvm::FindAttribute(*instance, name), firstNamed(*instance, name))
                    << '"' << name << "\" in " << QXVM_GetInstanceClass(table, instance);
        }
    // Makes sure that the comparison above could tell the classes apart: with equal answers for
    // both, a mix-up would go unnoticed.
    EXPECT_NE(qxvm::FindAttribute(*button, "Text"), qxvm::FindAttribute(*window, "Text"));
    for (RuntimeInstance* instance : {button, window}) QXVM_DestroyInstance(table, instance);
}

// A property value's name given with its number (a system attribute's name) is found as a
// look-up by name finds it, asked in turns with look-ups by name, of more names than the
// template keeps answers for, in each system class; a numbered name the template lacks is still
// found among an instance's variables.
TEST_F(Instances, PropertyValueNamesGivenWithTheirNumbersAreFoundAsByName) {
    qxvm::ClassBuilder button(table, "lib.qxl", "u_titled", QXVM_CLASS_COMMANDBUTTON);
    // Title is an attribute of a window but not of a command button. This class declares a
    // variable of that name, so the name has a number and yet has to be found among the variables.
    button.AddInstanceVariable(button.Main(), "Title", "string", "");
    button.AddInstanceVariable(button.Main(), "il_count", "long", "0");
    // Without a number for Title, the checks at the end would not reach the case of a numbered
    // name that the template lacks.
    ASSERT_GE(qxvm::AttributeNames::NumberOf("Title"), 0);
    const char* const names[] = {"X", "Y", "Width", "Height", "Text", "x", "TEXT", "Visible", "Tag", "Enabled",
                                 "Title", "il_count", "NoSuchAttribute", "BringToTop", "WindowType", "Name"};
    RuntimeInstance* made[] = {QXVM_CreateInstance(table, QXVM_MakeTypeId(0, QXVM_CLASS_WINDOW)),
                               QXVM_CreateInstance(table, button.Main()),
                               QXVM_CreateInstance(table, QXVM_MakeTypeId(0, QXVM_CLASS_COMMANDBUTTON))};
    for (RuntimeInstance* instance : made) ASSERT_NE(instance, nullptr);
    for (int round = 0; round < 3; ++round)
        for (size_t i = 0; i < std::size(names); ++i) {
            const char* name = names[(i * (round + 1)) % std::size(names)];
            // A second name, seven places on for each step of i, used just to disturb the order of
            // look-ups.
            const char* other = names[(i * 7 + round) % std::size(names)];
            for (RuntimeInstance* instance : made) {
                const int byName = qxvm::FindAttribute(*instance, name);
                // The look-up by name runs first and gives the expected index. The numbered
                // look-up then has to agree, also when both say -1.
                EXPECT_EQ(qxvm::FindValueMember(*instance, name, qxvm::AttributeNames::NumberOf(name)), byName)
                    << '"' << name << "\" in " << QXVM_GetInstanceClass(table, instance);
                // The result is dropped on purpose. The call puts another name between two checks,
                // so that answers kept from earlier look-ups are replaced or reused in a mixed
                // order.
                qxvm::FindAttribute(*instance, other);
            }
        }
    // The user class has the variable and the plain button does not, though both use the same
    // system class. An answer found among variables must therefore not be remembered for the whole
    // class.
    EXPECT_GE(qxvm::FindValueMember(*made[1], "Title", qxvm::AttributeNames::NumberOf("Title")), 0);
    EXPECT_EQ(qxvm::FindValueMember(*made[2], "Title", qxvm::AttributeNames::NumberOf("Title")), -1);
    for (RuntimeInstance* instance : made) QXVM_DestroyInstance(table, instance);
}

// A slotted look-up answers as a look-up by name does, each system class with its own indexes
// (the slots' answers are kept per system class), asked in any order and again; a name the
// template lacks is still found among an instance's variables, per instance.
TEST_F(Instances, SlottedLookUpsAnswerAsLookUpsByNameForEachClass) {
    qxvm::ClassBuilder button(table, "lib.qxl", "u_counted", QXVM_CLASS_COMMANDBUTTON);
    button.AddInstanceVariable(button.Main(), "il_count", "long", "0");
    // A name's position in this array is its slot, and the array's size is passed along with every
    // look-up. A slot has to keep its name from call to call, since the answer is kept under the
    // slot.
    const char* const names[] = {"Text", "Width", "il_count", "NoSuchAttribute", "WindowType"};
    RuntimeInstance* made[] = {QXVM_CreateInstance(table, QXVM_MakeTypeId(0, QXVM_CLASS_WINDOW)),
                               QXVM_CreateInstance(table, button.Main()),
                               QXVM_CreateInstance(table, QXVM_MakeTypeId(0, QXVM_CLASS_COMMANDBUTTON))};
    for (RuntimeInstance* instance : made) ASSERT_NE(instance, nullptr);
    for (int round = 0; round < 2; ++round)
        for (RuntimeInstance* instance : made)
            for (size_t slot = std::size(names); slot-- > 0;)
                EXPECT_EQ(qxvm::FindSlottedAttribute(*instance, slot, names[slot], std::size(names)),
                          qxvm::FindAttribute(*instance, names[slot]))
                    << names[slot] << " in " << QXVM_GetInstanceClass(table, instance);
    // Slot 2 is asked of two instances with the same system class. It must find the variable in
    // one and give -1 in the other, so what is kept per class may say that the template lacks the
    // name, but not where a variable lies.
    EXPECT_GE(qxvm::FindSlottedAttribute(*made[1], 2, "il_count", std::size(names)), 0);
    EXPECT_EQ(qxvm::FindSlottedAttribute(*made[2], 2, "il_count", std::size(names)), -1);
    // Slot 0 is Text in both calls, yet the window and the button must each answer with their own
    // index.
    EXPECT_NE(qxvm::FindSlottedAttribute(*made[0], 0, "Text", std::size(names)),
              qxvm::FindSlottedAttribute(*made[2], 0, "Text", std::size(names)));
    for (RuntimeInstance* instance : made) QXVM_DestroyInstance(table, instance);
}

// An integer's text is read as strtoll reads it: plain digits with a sign or none, and every
// other form (spaces, a plus sign, trailing text, too many digits to fit).
TEST_F(Instances, IntegerValuesAreReadAsTheStandardLibraryReadsThem) {
    // The 18-digit numbers fit a 64-bit integer with room to spare, and 9223372036854775807 is the
    // largest that fits. The 20-digit ones overflow, and the others check signs without digits,
    // leading spaces and trailing text.
    const char* const texts[] = {"0", "42", "-7", "007", "-", "", "123456789012345678", "-123456789012345678",
                                 "1234567890123456789", "9223372036854775807", "99999999999999999999", "-99999999999999999999",
                                 " 5", "+5", "5x", "--5", "12 "};
    qxvm::ClassBuilder w(table, "lib.qxl", "w_numbers", QXVM_CLASS_WINDOW);
    // Each text becomes the initial value of a variable of its own, named after its position, so
    // that one instance carries them all and the second loop can find them again by name.
    for (size_t i = 0; i < std::size(texts); ++i)
        w.AddInstanceVariable(w.Main(), ("ll_value" + std::to_string(i)).c_str(), "longlong", texts[i]);
    RuntimeInstance* instance = QXVM_CreateInstance(table, w.Main());
    ASSERT_NE(instance, nullptr);
    for (size_t i = 0; i < std::size(texts); ++i) {
        const int index = qxvm::FindAttribute(*instance, ("ll_value" + std::to_string(i)).c_str());
        ASSERT_GE(index, 0) << texts[i];
        // The expected number is computed by strtoll itself. It gives 0 for a lone minus sign, for
        // no text and for --5, gives 5 for 5x, and stops at the largest or smallest 64-bit value
        // for the 20-digit texts.
        EXPECT_EQ(instance->Value(size_t(index)).integer, std::strtoll(texts[i], nullptr, 10)) << '"' << texts[i] << '"';
    }
    QXVM_DestroyInstance(table, instance);
}

// An instance answers its own value at each index it was given one, the shared value at every
// other, also where the indexes of own and shared values lie 64 apart (as in a class of more
// than 64 attributes); whether a value was given afresh or as a copy of the shared one to change.
TEST_F(Instances, OwnValuesAnswerAtTheirIndexesAndSharedOnesElsewhere) {
    // More than twice 64, so that three indexes can lie exactly 64 apart: 3, 67 and 131.
    constexpr size_t kAttributes = 140;
    // The template is put together by hand and no class table takes part, so the test can choose
    // the number of attributes freely.
    auto shared = std::make_shared<AttributeTemplate>();
    shared->attributes.resize(kAttributes);
    for (size_t index = 0; index < kAttributes; ++index) shared->values.emplace_back().text = "shared " + std::to_string(index);
    // The sets cover no own value, one on either side of 64, a pair 64 apart, three given out of
    // index order, and the first and last index of each of the first two groups of 64.
    const std::vector<std::vector<size_t>> ownSets = {{}, {3}, {67}, {3, 67}, {67, 3, 131}, {0, 63, 64, 127}};
    for (const std::vector<size_t>& owns : ownSets) {
        RuntimeInstance instance;
        instance.attributes = shared;
        for (size_t own : owns) {
            // Even indexes take the fresh way and odd ones the copying way. In the last set that
            // means 0 and 64 are fresh while 63 and 127 start as copies. The text is overwritten
            // in both cases, so either way must end with the same result.
            AttributeValue& value = own % 2 == 0 ? instance.FreshValue(own) : instance.OwnValue(own);
            value.text = "own " + std::to_string(own);
        }
        // Walks all indexes, not just the own ones, because the likely mistake is an own value
        // also answering at an index 64 away.
        for (size_t index = 0; index < kAttributes; ++index) {
            const bool isOwn = std::ranges::find(owns, index) != owns.end();
            EXPECT_EQ(instance.Value(index).text, (isOwn ? "own " : "shared ") + std::to_string(index)) << owns.size() << " own values";
        }
    }
}

// Non-visual members exist in an instance once its class's create script makes them.
TEST_F(Instances, CreateScriptsGiveTheNonVisualMembersTheirInstances) {
    // The non-visual class is declared before the window whose variables use it as their type.
    qxvm::ClassBuilder nvo(table, "lib.qxl", "n_timer", QXVM_CLASS_NONVISUALOBJECT);
    nvo.AddInstanceVariable(nvo.Main(), "il_interval", "long", "250");
    qxvm::ClassBuilder w(table, "lib.qxl", "w_main", QXVM_CLASS_WINDOW);
    w.AddInstanceVariable(w.Main(), "t_1", "n_timer").AddInstanceVariable(w.Main(), "t_2", "n_timer");
    w.AddInstanceVariable(w.Main(), "t_3", "n_timer").AddInstanceVariable(w.Main(), "cb_x", "commandbutton");
    // Each statement tests one rule. The second differs in letter case and spacing and must still
    // work. The third names a visual class, the fourth a class that does not exist, and the last
    // one stands inside a condition, so t_2 ends up without an instance.
    w.SetScript(w.Main(), "create", "t_1 = create n_timer\r\nT_3=Create N_TIMER\r\ncb_x = create commandbutton\r\n"
                                    "t_2 = create n_missing\r\nif x then t_2 = create n_timer end if");
    RuntimeInstance* instance = QXVM_CreateInstance(table, w.Main());
    ASSERT_NE(instance, nullptr);
    struct Case {
        const char* variable;
        bool hasInstance;
    };
    for (const Case& c : {Case{"t_1", true}, Case{"T_3", true}, Case{"t_2", false}, Case{"cb_x", false}}) {
        SCOPED_TRACE(c.variable);
        // Finds the variable's record by its name, in any case, as T_3 shows. The record's
        // Variable is the handle that the next call turns into the member instance.
        InstanceVariableRecord* record = QXVM_ClassOp2396(table, instance, c.variable);
        ASSERT_NE(record, nullptr);
        RuntimeInstance* member = QXVM_ClassOp2006(table, instance, record->Variable);
        // The record belongs to the caller. It is released as soon as its handle has been used,
        // ahead of the checks that may leave the test.
        QXVM_ContextFree(table, record);
        ASSERT_EQ(member != nullptr, c.hasInstance);
        if (member == nullptr) continue;
        EXPECT_TRUE(QXVM_SameTypeId(QXVM_GetInstanceClass(table, member), nvo.Main()));
        // The 250 was declared on the class n_timer, so the member is a full instance with its
        // class's initial values, and its index is looked up in the member and not in the window.
        EXPECT_EQ(QXVM_GetAttrLong(table, member, UINT(qxvm::FindAttribute(*member, "il_interval"))), 250);
    }
    EXPECT_EQ(QXVM_ClassOp2396(table, instance, "t_none"), nullptr);
    EXPECT_EQ(QXVM_ClassOp2396(table, instance, "Title"), nullptr);  // an attribute, no variable
    // With no instance to search, the look-up gives null just as it does for an unknown name.
    EXPECT_EQ(QXVM_ClassOp2396(table, nullptr, "t_1"), nullptr);
    QXVM_DestroyInstance(table, instance);
}

// An instance made for its values holds every value a fresh one holds, without a child
// instance for a control or for a create script's non-visual member.
TEST_F(Instances, AValueInstanceHoldsAFreshInstancesValuesWithoutItsChildren) {
    qxvm::ClassBuilder nvo(table, "lib.qxl", "n_timer", QXVM_CLASS_NONVISUALOBJECT);
    qxvm::ClassBuilder w(table, "lib.qxl", "w_main", QXVM_CLASS_WINDOW);
    const TypeId button = w.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
    w.AddControl("st_1", QXVM_CLASS_STATICTEXT);
    w.Set(w.Main(), "MenuName", "m_main").Set(w.Main(), "Width", "500").Set(button, "Text", "OK");
    w.AddInstanceVariable(w.Main(), "t_1", "n_timer").AddInstanceVariable(w.Main(), "ii_count", "integer", "3");
    w.SetScript(w.Main(), "create", "t_1 = create n_timer");
    const struct {
        const char* label;
        TypeId id;
        // The window counts three: its two controls and the member t_1 that its create script
        // makes. The control and the system window have none.
        size_t children;  // of the fresh instance
    } kCases[] = {{"window", w.Main(), 3}, {"control", button, 0}, {"system class", QXVM_MakeTypeId(0, QXVM_CLASS_WINDOW), 0}};
    // Turns each record into one line of name, type, text, type number and flags, so that two
    // instances can be compared as a whole and a difference shows in the failure message. The
    // records can be freed at once because the lines are copies.
    auto records = [&](RuntimeInstance* instance) {
        std::vector<std::string> lines;
        DWORD count = 0;
        VariableRecord* read = QXVM_GetInstanceAttrRecords(table, instance, &count, 1);
        for (DWORD i = 0; i < count; ++i)
            lines.push_back(std::string(read[i].Name) + "|" + read[i].TypeName + "|" + read[i].ValueText + "|" +
                            std::to_string(read[i].TypeWord) + "|" + std::to_string(read[i].Flags));
        QXVM_ContextFree(table, read);
        return lines;
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.label);
        RuntimeInstance* fresh = QXVM_CreateInstance(table, c.id);
        const size_t live = qxvm::LiveInstanceCount();
        // Works only while no other instance is alive, so each round has to clean up before the
        // next. For the window this is 3 + 1 = 4.
        EXPECT_EQ(live, c.children + 1);
        RuntimeInstance* values = qxvm::CreateValueInstance(table, c.id);
        ASSERT_TRUE(fresh && values);
        // The value instance adds exactly one, also for the window, whose fresh instance took
        // four.
        EXPECT_EQ(qxvm::LiveInstanceCount(), live + 1);
        EXPECT_EQ(records(values), records(fresh));
        QXVM_DestroyInstance(table, values);
        QXVM_DestroyInstance(table, fresh);
    }
    // Cleared first, so that the error checked two lines further down is the one set by this call.
    // An abstract class is refused here as it is by the ordinary creation.
    table->ErrorWord = 0;
    EXPECT_EQ(qxvm::CreateValueInstance(table, QXVM_MakeTypeId(0, QXVM_CLASS_DRAGCONTROL)), nullptr);
    EXPECT_EQ(table->ErrorWord, QXVM_ERROR_ABSTRACT_CLASS);
    EXPECT_EQ(qxvm::LiveInstanceCount(), 0u);
}

// Modes 1 and 3 undo each other, and so do 2 and 4. Units are whole numbers, so at 4.5 units to a
// pixel, as the control definition test shows across, one pixel is not a whole number of units.
// Dividing 4 by 4.5 and cutting off would give 0, so the conversion has to round. The value -5
// asks the same of negative numbers.
TEST(UnitConversion, PixelsSurviveTheRoundTrip) {
    for (LONG pixels : {0, 1, 3, 17, 640, -5}) {
        EXPECT_EQ(QXVM_PixelsToUnits(QXVM_PixelsToUnits(pixels, 1), 3), pixels);
        EXPECT_EQ(QXVM_PixelsToUnits(QXVM_PixelsToUnits(pixels, 2), 4), pixels);
    }
}

TEST(SystemCatalogue, EveryFactoryClassIsPresentWithItsTypeCode) {
    ClassTableRecord* table = QXVM_CreateClassTable();
    // A row with a null name requires the class to exist and to have some name, without saying
    // which.
    struct { WORD code; const char* name; } classes[] = {
        {QXVM_CLASS_NONVISUALOBJECT, "nonvisualobject"}, {QXVM_CLASS_USEROBJECT, "userobject"},
        {QXVM_CLASS_APPLICATION, "application"}, {QXVM_CLASS_ROWSHEET, "rowsheet"},
        {QXVM_CLASS_DATASTORE, "datastore"}, {QXVM_CLASS_WINDOW, "window"}, {QXVM_CLASS_TRANSACTION, "transaction"},
        {QXVM_CLASS_DYNAMICDESCRIPTIONAREA, "dynamicdescriptionarea"},
        {QXVM_CLASS_DYNAMICSTAGINGAREA, "dynamicstagingarea"}, {QXVM_CLASS_ERROR, "error"},
        {QXVM_CLASS_MESSAGE, "message"}, {QXVM_CLASS_MAILSESSION, "mailsession"}, {QXVM_CLASS_PIPELINE, "pipeline"},
        {QXVM_CLASS_OLEOBJECT, "oleobject"}, {QXVM_CLASS_OLESTORAGE, "olestorage"},
        {QXVM_CLASS_OLESTREAM, "olestream"}, {QXVM_CLASS_OLETXNOBJECT, "oletxnobject"},
        {QXVM_CLASS_PICTURE, "picture"}, {QXVM_CLASS_STATICTEXT, "statictext"}, {QXVM_CLASS_CHECKBOX, "checkbox"},
        {QXVM_CLASS_COMMANDBUTTON, "commandbutton"}, {QXVM_CLASS_SYSCLASS16521, nullptr},
        {QXVM_CLASS_DROPDOWNLISTBOX, "dropdownlistbox"},
        {QXVM_CLASS_DROPDOWNPICTURELISTBOX, "dropdownpicturelistbox"}, {QXVM_CLASS_GRAPH, "graph"},
        {QXVM_CLASS_GROUPBOX, "groupbox"}, {QXVM_CLASS_HPROGRESSBAR, "hprogressbar"},
        {QXVM_CLASS_HSCROLLBAR, "hscrollbar"}, {QXVM_CLASS_HTRACKBAR, "htrackbar"}, {QXVM_CLASS_LINE, "line"},
        {QXVM_CLASS_LISTBOX, "listbox"}, {QXVM_CLASS_PICTURELISTBOX, "picturelistbox"},
        {QXVM_CLASS_LISTVIEW, "listview"}, {QXVM_CLASS_MENU, "menu"}, {QXVM_CLASS_MULTILINEEDIT, "multilineedit"},
        {QXVM_CLASS_OVAL, "oval"}, {QXVM_CLASS_OLECONTROL, "olecontrol"},
        {QXVM_CLASS_OLECUSTOMCONTROL, "olecustomcontrol"}, {QXVM_CLASS_RADIOBUTTON, "radiobutton"},
        {QXVM_CLASS_RECTANGLE, "rectangle"}, {QXVM_CLASS_RICHTEXTEDIT, "richtextedit"},
        {QXVM_CLASS_ROUNDRECTANGLE, "roundrectangle"}, {QXVM_CLASS_SINGLELINEEDIT, "singlelineedit"},
        {QXVM_CLASS_STATICHYPERLINK, "statichyperlink"}, {QXVM_CLASS_TAB, "tab"}, {QXVM_CLASS_TREEVIEW, "treeview"},
        {QXVM_CLASS_VPROGRESSBAR, "vprogressbar"}, {QXVM_CLASS_VSCROLLBAR, "vscrollbar"},
        {QXVM_CLASS_VTRACKBAR, "vtrackbar"}, {QXVM_CLASS_EDITMASK, "editmask"},
        {QXVM_CLASS_PICTUREBUTTON, "picturebutton"}, {QXVM_CLASS_PICTUREHYPERLINK, "picturehyperlink"},
        {QXVM_CLASS_SYSCLASS16570, nullptr}, {QXVM_CLASS_CONNECTION, "connection"}, {QXVM_CLASS_PROXY, "proxy"},
        {QXVM_CLASS_PROFILING, "profiling"}, {QXVM_CLASS_TRACETREE, "tracetree"}, {QXVM_CLASS_TRACEFILE, "tracefile"},
        {QXVM_CLASS_INTERNETRESULT, "internetresult"}, {QXVM_CLASS_SERVICE, "service"},
        {QXVM_CLASS_CONTEXTKEYWORD, "contextkeyword"}, {QXVM_CLASS_INET, "inet"},
        {QXVM_CLASS_CONTEXTINFORMATION, "contextinformation"}, {QXVM_CLASS_TRANSACTIONSERVER, "transactionserver"},
        {QXVM_CLASS_ERRORLOGGING, "errorlogging"}, {QXVM_CLASS_TIMING, "timing"},
        {QXVM_CLASS_CORBAUNION, "corbaunion"}, {QXVM_CLASS_TORVANORB, "torvanorb"},
        {QXVM_CLASS_SSLSERVICEPROVIDER, "sslserviceprovider"}, {QXVM_CLASS_SSLCALLBACK, "sslcallback"},
        {QXVM_CLASS_ADORESULTSET, "adoresultset"}, {QXVM_CLASS_THROWABLE, "throwable"},
        {QXVM_CLASS_EXCEPTION, "exception"}, {QXVM_CLASS_RUNTIMEERROR, "runtimeerror"},
        {QXVM_CLASS_SYSCLASS16635, nullptr},
    };
    // Each class is checked in both directions: from its code to a name and a type code, then from
    // that name back to the same id. A name that two classes shared would fail the second step for
    // one of them.
    for (const auto& expected : classes) {
        TypeId id = QXVM_MakeTypeId(table->SystemGroup, expected.code);
        const char* name = QXVM_GetClassName(table, id);
        ASSERT_NE(name, nullptr) << expected.code;
        if (expected.name != nullptr) {
            EXPECT_STREQ(name, expected.name);
        }
        EXPECT_EQ(QXVM_GetClassTypeCode(table, id), expected.code);
        EXPECT_TRUE(QXVM_SameTypeId(QXVM_LookupClass(table, name, nullptr), id));
        // Every chain ends at the root.
        TypeId walk = id;
        while (!QXVM_IsNoneClass(QXVM_GetAncestorClass(table, walk))) walk = QXVM_GetAncestorClass(table, walk);
        // The walk ends at the first class without an ancestor, and that must be the base object
        // whatever class it started from.
        EXPECT_EQ(QXVM_ClassWord(walk), QXVM_CLASS_BASEOBJECT) << name;
    }
    QXVM_DestroyClassTable(table);
}

TEST(SystemCatalogue, BasicAndEnumeratedTypes) {
    ClassTableRecord* table = QXVM_CreateClassTable();
    // The basic types take the codes from 0 up to the count without a gap, so each one must have a
    // name that leads back to its id.
    for (WORD code = 0; code < QXVM_BASIC_TYPE_COUNT; ++code) {
        TypeId id = QXVM_MakeTypeId(table->SystemGroup, code);
        // Starts as the opposite of what is expected, so the check fails if the call leaves it
        // alone. The look-up of an enumerated type below starts from FALSE for the same reason.
        BOOL enumerated = TRUE;
        EXPECT_EQ(QXVM_FindTypeByName(table, QXVM_GetClassName(table, id), &enumerated), id);
        EXPECT_FALSE(enumerated);
    }
    BOOL enumerated = FALSE;
    TypeId alignment = QXVM_FindTypeByName(table, "alignment", &enumerated);
    EXPECT_TRUE(enumerated);
    EXPECT_TRUE(QXVM_IsEnumType(table, alignment));
    EXPECT_FALSE(QXVM_IsEnumType(table, QXVM_MakeTypeId(0, QXVM_CLASS_COMMANDBUTTON)));
    DWORD count = 0;
    EnumValueEntry* values = QXVM_GetEnumValues(table, alignment, &count);
    ASSERT_EQ(count, 4u);
    EXPECT_STREQ(values[2].Name, "right");
    // The number matches the position in the array for this entry: position 2, value 2.
    EXPECT_EQ(values[2].Value, 2);
    QXVM_ContextFree(table, values);
    // A class is not an enumerated type, so it gives no list. The count still holds 4 from the
    // call before, which shows that the failing call sets it to 0.
    EXPECT_EQ(QXVM_GetEnumValues(table, QXVM_MakeTypeId(0, QXVM_CLASS_COMMANDBUTTON), &count), nullptr);
    EXPECT_EQ(count, 0u);
    QXVM_DestroyClassTable(table);
}

// Decimals must keep their digits as written: 12.50 and 9.990 come back with their final zeros,
// which a floating-point number would lose. Text that is no number, such as n/a, is stored as 0.
TEST_F(Instances, DecimalsAreStoredAsDecimalsAndReadAsTheirText) {
    qxvm::ClassBuilder base(table, "lib.qxl", "n_prices", QXVM_CLASS_NONVISUALOBJECT);
    base.AddInstanceVariable(base.Main(), "id_price", "decimal", "12.50");
    base.AddInstanceVariable(base.Main(), "id_rebate", "decimal", "-0.125");
    base.AddInstanceVariable(base.Main(), "id_bad", "decimal", "n/a");
    auto derived = qxvm::ClassBuilder::Inheriting(table, "lib.qxl", "n_sale", base.Main());
    // A descendant can set an inherited instance variable in the same way as a property.
    derived.Set(derived.Main(), "id_price", "9.990");
    struct Case {
        TypeId id;
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {base.Main(), "id_price", "12.50"}, {base.Main(), "id_rebate", "-0.125"},
        {base.Main(), "id_bad", "0"},       {derived.Main(), "id_price", "9.990"},
    };
    for (const Case& c : cases) {
        RuntimeInstance* instance = QXVM_CreateInstance(table, c.id);
        ASSERT_NE(instance, nullptr);
        DWORD count = 0;
        VariableRecord* records = QXVM_GetInstanceAttrRecords(table, instance, &count, 1);
        // The count itself serves as the mark for not found, since valid indexes end one below it.
        // The check after the loop relies on this.
        UINT index = count;
        for (DWORD i = 0; i < count; ++i)
            if (std::string(records[i].Name) == c.name) index = i;
        ASSERT_LT(index, count) << c.name;
        EXPECT_STREQ(records[index].ValueText, c.text);
        QXVM_ContextFree(table, records);
        // For a decimal the string reader hands out the address of a decimal record, not of text,
        // so the cast is needed and the result must not be read as a string.
        const auto* stored = reinterpret_cast<const QXVM_Decimal*>(QXVM_GetAttrString(table, instance, index));
        ASSERT_NE(stored, nullptr);
        char text[QXVM_DECIMAL_TEXT_SIZE];
        // The caller supplies the buffer, and QXVM_DECIMAL_TEXT_SIZE is the room it needs. The
        // text from the stored record must match the text in the variable's record.
        QXVM_DecimalToText(stored, text);
        EXPECT_STREQ(text, c.text) << c.name;
        QXVM_DestroyInstance(table, instance);
    }
}

// An array element is handed out in its type's own form (a 16-bit integer, a 32-bit long, a
// float, a double, a decimal record, a text), and a date variable as its date record: each form
// a value of one type holds alone, the narrow integers made in the caller's room.
TEST_F(Instances, ArrayElementsAndDatesAreReadInTheFormOfTheirType) {
    qxvm::ClassBuilder n(table, "lib.qxl", "n_forms", QXVM_CLASS_NONVISUALOBJECT);
    struct Case {
        const char* type;
        const char* value;
        // Counted from 1, as array elements are throughout.
        DWORD element;
        std::string read;
    };
    // The second and third rows share one array. Its last number does not fit 16 bits: 70000 -
    // 65536 = 4464. The long row holds the same 70000 whole.
    const Case cases[] = {
        {"integer[]", "{7,-2,70000}", 2, "-2"},   {"integer[]", "{7,-2,70000}", 3, "4464"},  // 70000 in 16 bits
        {"long[]", "{70000,-5}", 1, "70000"},     {"long[]", "{70000,-5}", 2, "-5"},
        {"real[]", "{1.5,-0.25}", 2, "-0.25"},   {"double[]", "{2.125}", 1, "2.125"},
        {"decimal[]", "{3.750,1}", 1, "3.750"},   {"string[]", "{a,\"b c\"}", 2, "b c"},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        n.AddInstanceVariable(n.Main(), ("i_" + std::to_string(i)).c_str(), cases[i].type, cases[i].value);
    n.AddInstanceVariable(n.Main(), "id_when", "datetime", "2024-03-05 17:08:09");
    RuntimeInstance* instance = QXVM_CreateInstance(table, n.Main());
    ASSERT_NE(instance, nullptr);
    // Holds a converted integer. The next conversion writes over it, so each element is turned
    // into text before another one is asked for.
    DWORD scratch = 0;
    // Finds the variable's array by name and hands out the element of case i. A missing array or
    // an element past the count gives null, so the caller's check covers those as well.
    auto element = [&](size_t i, DWORD* room) {
        const int index = qxvm::FindAttribute(*instance, ("i_" + std::to_string(i)).c_str());
        DWORD count = 0;
        AttributeArray* array = QXVM_GetArrayAttr(table, instance, UINT(index), &count);
        return array == nullptr || cases[i].element > count ? nullptr : QXVM_GetArrayElement(table, array, cases[i].element, room);
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const void* read = element(i, &scratch);
        ASSERT_NE(read, nullptr) << cases[i].type;
        const std::string type = cases[i].type;
        // The 16- and 32-bit forms are made in the caller's room, and need it.
        if (type == "integer[]" || type == "long[]") {
            EXPECT_EQ(element(i, nullptr), nullptr) << type;
        }
        // Exactly one of the following lines applies to a case, and each reads the element in the
        // form its type has. Reading it as another type would misinterpret the bytes, for instance
        // a float read as a double.
        char text[QXVM_DECIMAL_TEXT_SIZE] = {};
        if (type == "integer[]") std::snprintf(text, sizeof text, "%d", *static_cast<const SHORT*>(read));
        if (type == "long[]") std::snprintf(text, sizeof text, "%d", int(*static_cast<const LONG*>(read)));
        if (type == "real[]") std::snprintf(text, sizeof text, "%g", double(*static_cast<const FLOAT*>(read)));
        if (type == "double[]") std::snprintf(text, sizeof text, "%g", *static_cast<const double*>(read));
        if (type == "decimal[]") QXVM_DecimalToText(static_cast<const QXVM_Decimal*>(read), text);
        if (type == "string[]") std::snprintf(text, sizeof text, "%s", static_cast<const char*>(read));
        EXPECT_EQ(text, cases[i].read) << type << " " << cases[i].value << " element " << cases[i].element;
    }
    // For the date declared above, 124 is 2024 less 1900, and 2 is March counted from 0. The day 5
    // and the time 17, 8, 9 stand as they are.
    const BYTE date[12] = {0xFF, 0xFF, 0xFF, 0xFF, 124, 0, 2, 5, 17, 8, 9, 0};  // marker, year - 1900, month 0-11, ...
    const char* stored = QXVM_GetAttrString(table, instance, UINT(qxvm::FindAttribute(*instance, "id_when")));
    ASSERT_NE(stored, nullptr);
    // Compares all 12 bytes, so the marker in front and the zero at the end have to match as well
    // as the date.
    EXPECT_EQ(std::memcmp(stored, date, sizeof date), 0);
    QXVM_DestroyInstance(table, instance);
}

}  // namespace

// Reading a class's fresh values from its records gives what a fresh instance holds: the
// system class's values where the class sets none, and its own (inherited property values, its
// own, those set in other case, instance variables with their initial values, arrays, a
// variable that a property value sets) in index order.
TEST_F(Instances, FreshValuesReadFromTheRecordsAreThoseOfAFreshInstance) {
    qxvm::ClassBuilder base(table, "lib.qxl", "u_button", QXVM_CLASS_COMMANDBUTTON);
    base.Set(base.Main(), "Text", "Base").Set(base.Main(), "Width", "300");
    base.AddInstanceVariable(base.Main(), "ii_base", "integer", "7");
    auto derived = qxvm::ClassBuilder::Inheriting(table, "lib.qxl", "u_ok", base.Main());
    // The name is written in lower case but sets the attribute Text, so the list must show it
    // once, under the attribute's own spelling and with the descendant's value.
    derived.Set(derived.Main(), "text", "OK").Set(derived.Main(), "Visible", "0");
    derived.AddInstanceVariable(derived.Main(), "is_list", "string[]", "{\"a\",\"b\"}");
    // The variable starts at 1 and is then set through its name in capitals. The list is expected
    // to hold one entry, ii_set, with the later value 2.
    derived.AddInstanceVariable(derived.Main(), "ii_set", "integer", "1").Set(derived.Main(), "II_SET", "2");
    qxvm::ClassBuilder w(table, "lib2.qxl", "w_main", QXVM_CLASS_WINDOW);
    const TypeId plain = w.AddControl("st_1", QXVM_CLASS_STATICTEXT);
    w.Set(plain, "Text", "label");
    // A chain of more user classes than most: each sets Text, the third and the tenth declare a
    // variable, the eleventh sets the third's.
    TypeId longest = base.Main();
    // After eleven levels the chain has 12 user classes with the base. Text is replaced at every
    // level, so just u_level_11 remains, while Width and ii_base come all the way from the base.
    for (int level = 1; level <= 11; ++level) {
        const std::string name = "u_level_" + std::to_string(level);
        auto next = qxvm::ClassBuilder::Inheriting(table, "lib3.qxl", name.c_str(), longest);
        next.Set(next.Main(), "Text", name.c_str());
        if (level == 3 || level == 10) next.AddInstanceVariable(next.Main(), ("ii_" + std::to_string(level)).c_str(), "integer", "5");
        // The variable was declared eight levels further up with the value 5, so the expected 33
        // shows that a distant ancestor's variable can still be set.
        if (level == 11) next.Set(next.Main(), "ii_3", "33");
        longest = next.Main();
    }
    struct Case {
        const char* label;
        TypeId id;
        std::vector<std::pair<std::string, std::string>> own;  // name, text
        // Speaks of the class itself and not of its ancestors. The long chain inherits three
        // variables but its last class declares none, so false is expected there.
        bool declaresVariables;
    };
    // The expected entries stand in index order, not in the order they were set: Visible is at 2,
    // Width at 6 and Text at 22, with the variables after them from the oldest ancestor down.
    const Case kCases[] = {
        {"system class", QXVM_MakeTypeId(0, QXVM_CLASS_COMMANDBUTTON), {}, false},
        {"control", plain, {{"Text", "label"}}, false},
        {"user object", base.Main(), {{"Width", "300"}, {"Text", "Base"}, {"ii_base", "7"}}, true},
        {"inherited",
         derived.Main(),
         {{"Visible", "0"}, {"Width", "300"}, {"Text", "OK"}, {"ii_base", "7"}, {"is_list", "{\"a\",\"b\"}"}, {"ii_set", "2"}},
         true},
        {"long chain", longest, {{"Width", "300"}, {"Text", "u_level_11"}, {"ii_base", "7"}, {"ii_3", "33"}, {"ii_10", "5"}}, false},
    };
    for (const Case& c : kCases) {
        qxvm::FreshValues fresh;
        // This reads the values from the class's records. The real instance made further down is
        // what the result is measured against.
        ASSERT_TRUE(qxvm::ReadFreshValues(table, c.id, fresh)) << c.label;
        EXPECT_EQ(fresh.declaresVariables, c.declaresVariables) << c.label;
        std::vector<std::pair<std::string, std::string>> own;
        for (const qxvm::FreshValue& value : fresh.own) own.emplace_back(value.name, value.text);
        EXPECT_EQ(own, c.own) << c.label;

        RuntimeInstance* instance = QXVM_CreateInstance(table, c.id);
        // The system class the values are based on is named by the result. An instance of it
        // supplies the values expected wherever the class sets none of its own.
        RuntimeInstance* system = QXVM_CreateInstance(table, fresh.system);
        ASSERT_TRUE(instance && system) << c.label;
        DWORD count = 0, systemCount = 0;
        VariableRecord* records = QXVM_GetInstanceAttrRecords(table, instance, &count, 1);
        VariableRecord* defaults = QXVM_GetInstanceAttrRecords(table, system, &systemCount, 1);
        // The shared part is as long as the system class's record list, so an index from
        // sharedCount on belongs to an instance variable.
        EXPECT_EQ(systemCount, fresh.sharedCount) << c.label;
        std::set<UINT> ownIndexes;
        for (const qxvm::FreshValue& value : fresh.own) {
            // The index is used on the records right below, so it has to be checked before that.
            ASSERT_LT(value.index, count) << c.label;
            EXPECT_STREQ(records[value.index].Name, value.name) << c.label;
            EXPECT_EQ(records[value.index].TypeWord, value.typeWord) << c.label << " " << value.name;
            EXPECT_EQ(records[value.index].Flags, value.flags) << c.label << " " << value.name;
            // Remembers which indexes the list covers. The loop that follows looks at the
            // remaining ones.
            ownIndexes.insert(value.index);
        }
        for (DWORD i = 1; i < count; ++i) {  // 0 is the run-time's name
            if (ownIndexes.count(i) != 0) continue;
            // Past the shared part there is no default to fall back on, so a variable that the
            // list leaves out is an error. It is also what keeps the next line from reading past
            // the end of the defaults.
            ASSERT_LT(i, systemCount) << c.label << ": a variable not listed";
            EXPECT_STREQ(records[i].ValueText, defaults[i].ValueText) << c.label << " " << records[i].Name;
        }
        QXVM_ContextFree(table, records);
        QXVM_ContextFree(table, defaults);
        QXVM_DestroyInstance(table, instance);
        QXVM_DestroyInstance(table, system);
    }
    EXPECT_EQ(qxvm::LiveInstanceCount(), 0u);
}

// Classes whose values are not read so: no instance would be made (unknown, abstract), or it
// would hold an instance of each control; asking makes no instance and, where one could not be
// made, sets the error word as making one would.
TEST_F(Instances, SomeClassesAreNotReadFromTheirRecords) {
    qxvm::ClassBuilder w(table, "lib.qxl", "w_main", QXVM_CLASS_WINDOW);
    w.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
    // The window can be instantiated but has a control, so its values are not read from the
    // records. The other two classes cannot be instantiated at all. The flag tells these two
    // reasons apart.
    const struct {
        TypeId id;
        bool instantiable;
    } kCases[] = {{w.Main(), true}, {QXVM_MakeTypeId(0, QXVM_CLASS_DRAGCONTROL), false}, {QXVM_MakeTypeId(4, 0x8001), false}};
    for (const auto& c : kCases) {
        qxvm::FreshValues fresh;
        EXPECT_FALSE(qxvm::ReadFreshValues(table, c.id, fresh));
        // A refusal leaves the list empty, so a caller does not find half of the values in it.
        EXPECT_TRUE(fresh.own.empty());
        table->ErrorWord = 0;
        EXPECT_EQ(QXVM_CanCreateInstance(table, c.id) != 0, c.instantiable);
        // Kept aside because the word is cleared again before the instance is made. The two errors
        // can then be compared, and for the window both must be the cleared value or the same one.
        const DWORD asked = table->ErrorWord;
        table->ErrorWord = 0;
        RuntimeInstance* made = QXVM_CreateInstance(table, c.id);
        EXPECT_EQ(made != nullptr, c.instantiable);
        EXPECT_EQ(asked, table->ErrorWord);
        QXVM_DestroyInstance(table, made);
    }
    // Neither the question nor the refused creations may leave an instance behind, and the window
    // made in the first round has been destroyed together with its button.
    EXPECT_EQ(qxvm::LiveInstanceCount(), 0u);
}
