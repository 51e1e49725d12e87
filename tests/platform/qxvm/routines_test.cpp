/*
 * Checks how a class table numbers, stores, inherits and removes the events and functions of its
 * classes. Tests build classes with ClassBuilder, change them through the builder or the QXVM_
 * calls, and then ask the table from the changed class, its ancestors and its descendants. Most of
 * them share the RoutineNumbers fixture, a chain of three user objects; the others make and
 * destroy a table of their own. A routine's number is the key throughout: descendants use it to
 * reach an inherited event and to hold their own script for it, so it has to stay distinct along
 * the chain. Arrays the table hands out are given back with QXVM_ContextFree.
 */
#include "platform/qxvm/qxvm.h"

#include "platform/qxvm/class_model.h"
#include "platform/qxvm/library_entries.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// The numbers cover inherited events as well as the class's own. Putting them in a set drops
// duplicates, so a size below the count shows that two events share a number. Some tests call this
// for that check alone.
std::set<WORD> EventNumbers(ClassTableRecord* table, TypeId id) {
    DWORD count = 0;
    EventTableEntry* events = QXVM_ClassOp2161(table, id, &count);
    std::set<WORD> numbers;
    for (DWORD i = 0; i < count; ++i) numbers.insert(events[i].RoutineNumber);
    EXPECT_EQ(numbers.size(), count) << "two events share a number";
    QXVM_ContextFree(table, events);
    return numbers;
}

// What a class answers about its create and destroy and its own routines.
std::string EveryClassEventsOf(ClassTableRecord* table, TypeId id) {
    std::string text;
    // Routine 0 is create and routine 1 is destroy.
    for (WORD routine : {WORD(0), WORD(1)}) {
        DWORD count = 0, external = 0;
        const char *name = nullptr, *returnType = nullptr;
        WORD code = 0;
        ArgumentRecord* arguments = QXVM_GetRoutineInfo(table, id, routine, &count, &name, &returnType, nullptr, nullptr,
                                                        nullptr, &code, nullptr, &external);
        // Only the argument array is given back; the name is still read further down, so it must
        // not be part of that array.
        QXVM_ContextFree(table, arguments);
        // Starts as null because a routine without a throws list has no array to hand out.
        WORD* thrown = nullptr;
        DWORD thrownCount = 0;
        WORD thrownGroup = 0;
        QXVM_ClassOp2589(table, id, routine, &thrown, &thrownCount, &thrownGroup);
        QXVM_ContextFree(table, thrown);
        // A null name is spelled out, since appending a null pointer to a std::string is
        // undefined.
        text.append(name == nullptr ? "(none)" : name).append(" external ").append(std::to_string(external));
        text.append(" throws ").append(std::to_string(thrownCount)).append("; ");
    }
    // The set gives the numbers in ascending order, so two classes with the same events produce
    // the same text.
    for (WORD number : EventNumbers(table, id)) text.append(std::to_string(number)).append(" ");
    return text;
}

// Classes that gain no routine of their own share one create and destroy: whatever one class
// changes in its own reaches neither a class made before it nor one made after, and the class
// answers its change.
TEST(EveryClassEvents, AClassChangesItsOwnCreateAndDestroyAlone) {
    // Each change touches a different part of what is shared: the external flag, the throws list
    // and the list of events. All three show in the text of EveryClassEventsOf.
    const struct {
        const char* what;
        void (*change)(qxvm::ClassBuilder&, TypeId);
    } changes[] = {
        {"create made external", [](qxvm::ClassBuilder& builder, TypeId id) { builder.SetExternal(id, 0); }},
        {"destroy throws", [](qxvm::ClassBuilder& builder, TypeId id) { builder.SetThrows(id, 1, {"n_failure"}); }},
        {"an event added", [](qxvm::ClassBuilder& builder, TypeId id) { builder.AddEvent(id, "ue_more"); }},
    };
    for (const auto& change : changes) {
        ClassTableRecord* table = QXVM_CreateClassTable();
        // Made first because one of the changes names this class in a throws list.
        qxvm::ClassBuilder failures(table, "lib.qxl", "n_failure", QXVM_CLASS_NONVISUALOBJECT);
        qxvm::ClassBuilder before(table, "lib.qxl", "u_before", QXVM_CLASS_USEROBJECT);
        qxvm::ClassBuilder changed(table, "lib.qxl", "u_changed", QXVM_CLASS_USEROBJECT);
        // The system class that the user objects descend from is watched too, since a change
        // written through to it would reach every user object.
        const std::vector<TypeId> others = {before.Main(), failures.Main(), QXVM_MakeTypeId(QXVM_SYSTEM_GROUP, QXVM_CLASS_USEROBJECT)};
        std::vector<std::string> answers;
        for (TypeId other : others) answers.push_back(EveryClassEventsOf(table, other));
        // The changed class must start out the same as the one before it; otherwise a difference
        // found later would prove nothing about the change.
        ASSERT_EQ(EveryClassEventsOf(table, changed.Main()), answers[0]);
        change.change(changed, changed.Main());
        // Made after the change on purpose: it would pick the change up if that had been written
        // to the shared create and destroy.
        qxvm::ClassBuilder after(table, "lib.qxl", "u_after", QXVM_CLASS_USEROBJECT);
        // Guards the comparisons around it: a change that did nothing would pass them all.
        EXPECT_NE(EveryClassEventsOf(table, changed.Main()), answers[0]) << change.what;
        EXPECT_EQ(EveryClassEventsOf(table, after.Main()), answers[0]) << change.what;
        for (size_t i = 0; i < others.size(); ++i)
            EXPECT_EQ(EveryClassEventsOf(table, others[i]), answers[i]) << change.what << " " << QXVM_GetClassName(table, others[i]);
        QXVM_DestroyClassTable(table);
    }
}

// A user object, a descendant and the descendant's descendant, each with an event of its own.
class RoutineNumbers : public ::testing::Test {
protected:
    // An ancestor has to exist before a class can inherit from it. The events come after all three
    // classes are made, and only ue_child gets a script; tests below rely on ue_base and
    // ue_grandchild having none.
    void SetUp() override {
        table = QXVM_CreateClassTable();
        qxvm::ClassBuilder base(table, "lib.qxl", "u_base", QXVM_CLASS_USEROBJECT);
        auto child = qxvm::ClassBuilder::Inheriting(table, "lib.qxl", "u_child", base.Main());
        auto grandchild = qxvm::ClassBuilder::Inheriting(table, "lib.qxl", "u_grandchild", child.Main());
        baseClass = base.Main(), childClass = child.Main(), grandchildClass = grandchild.Main();
        baseEvent = base.AddEvent(baseClass, "ue_base");
        childEvent = child.AddEvent(childClass, "ue_child");
        grandchildEvent = grandchild.AddEvent(grandchildClass, "ue_grandchild");
        child.SetScript(childClass, "ue_child", "return 1");
    }
    void TearDown() override { QXVM_DestroyClassTable(table); }

    // Declares an event with no event id, return type or arguments, and not external. The answer
    // is the new number, or 0xFFFF when nothing was declared.
    WORD Declare(TypeId id, const char* name) {
        return QXVM_ClassOp2146(table, id, name, "", "", 0, nullptr, nullptr, nullptr, nullptr, 0);
    }

    ClassTableRecord* table = nullptr;
    TypeId baseClass = 0, childClass = 0, grandchildClass = 0;
    WORD baseEvent = 0, childEvent = 0, grandchildEvent = 0;
};

// The base gains its event after the descendants have numbered theirs. Counting on from the base's
// own last number could give one that a descendant already uses, and one number would then mean
// two events in that descendant.
TEST_F(RoutineNumbers, AnAncestorGainingARoutineTakesNoDescendantsNumber) {
    WORD late = Declare(baseClass, "ue_late");
    ASSERT_NE(late, 0xFFFF);
    EXPECT_NE(late, childEvent);
    EXPECT_NE(late, grandchildEvent);
    EventNumbers(table, grandchildClass);  // all distinct
    EXPECT_STREQ(QXVM_GetEventName(table, grandchildClass, late), "ue_late");
    // The descendant's event and its script must still be reached by the number it had before.
    EXPECT_STREQ(QXVM_GetEventName(table, grandchildClass, childEvent), "ue_child");
    EXPECT_STREQ(QXVM_GetEventScript(table, childClass, childEvent), "event ue_child;return 1\r\nend event\r\n");
    // What the descendants gain next comes after the ancestor's new routine.
    WORD next = Declare(grandchildClass, "ue_next");
    EXPECT_GT(next, late);
    EXPECT_EQ(EventNumbers(table, grandchildClass).count(next), 1u);
}

// The descendant stores an override under the number before the base drops the event. If the
// number were given again, that leftover script would become the script of an unrelated event.
TEST_F(RoutineNumbers, ARemovedRoutinesNumberIsNotGivenAgain) {
    WORD late = Declare(baseClass, "ue_late");
    ASSERT_TRUE(QXVM_SetEventScript(table, childClass, late, "override", 0));
    // Written in capitals: the name is matched without regard to letter case.
    ASSERT_TRUE(QXVM_ClassOp2158(table, baseClass, "UE_LATE"));
    EXPECT_EQ(QXVM_GetEventName(table, childClass, late), nullptr);
    WORD again = Declare(baseClass, "ue_again");
    EXPECT_NE(again, late);
    EXPECT_EQ(QXVM_GetEventScript(table, childClass, again), nullptr);  // the old override does not attach
}

// One call does two things: for an inherited event it takes away the class's script, for an own
// event the declaration too. It answers true when something was removed, so repeating it on the
// grandchild answers false.
TEST_F(RoutineNumbers, RemovingAnEventDeclarationOrOnlyAScript) {
    ASSERT_TRUE(QXVM_SetEventScript(table, grandchildClass, childEvent, "inherited override", 0));
    // Inherited event: only the class's script goes, the ancestor keeps the event.
    EXPECT_TRUE(QXVM_ClassOp2158(table, grandchildClass, "ue_child"));
    EXPECT_EQ(QXVM_GetEventScript(table, grandchildClass, childEvent), nullptr);
    EXPECT_STREQ(QXVM_GetEventName(table, grandchildClass, childEvent), "ue_child");
    EXPECT_FALSE(QXVM_ClassOp2158(table, grandchildClass, "ue_child"));  // nothing left to remove
    // Own event: the declaration and its script go.
    EXPECT_TRUE(QXVM_ClassOp2158(table, childClass, "ue_child"));
    EXPECT_EQ(QXVM_GetEventName(table, grandchildClass, childEvent), nullptr);
    EXPECT_EQ(QXVM_GetEventScript(table, childClass, childEvent), nullptr);
    // With ue_child gone the child declares no event of its own, while the grandchild still has
    // ue_grandchild.
    EXPECT_FALSE(QXVM_ClassOp2315(table, childClass));
    EXPECT_TRUE(QXVM_ClassOp2315(table, grandchildClass));
    // Create and destroy stay; an unknown name or a system class changes nothing.
    EXPECT_FALSE(QXVM_ClassOp2158(table, childClass, "create"));
    EXPECT_STREQ(QXVM_GetEventName(table, childClass, 0), "create");
    EXPECT_FALSE(QXVM_ClassOp2158(table, childClass, "ue_none"));
    EXPECT_FALSE(QXVM_ClassOp2158(table, QXVM_MakeTypeId(0, QXVM_CLASS_USEROBJECT), "constructor"));
}

// A class keeps its scripts among the extras that few classes have: taking away a script it
// does not have leaves them unmade, and one it has goes as it went before.
TEST_F(RoutineNumbers, TakingAwayAScriptAClassNeverHadMakesNoExtras) {
    const struct {
        const char* what;
        // The three ways share one signature so that one loop can run them. Clearing has no answer
        // to pass on, so its lambda gives TRUE, and the last one goes by name and leaves the
        // number unused.
        BOOL (*takeAway)(ClassTableRecord*, TypeId, WORD);  // its answer for a class with the script
    } cases[] = {
        {"set to none", [](ClassTableRecord* t, TypeId id, WORD event) { return QXVM_SetEventScript(t, id, event, nullptr, 0); }},
        {"cleared", [](ClassTableRecord* t, TypeId id, WORD event) { return QXVM_ClearEventScript(t, id, event), TRUE; }},
        {"an inherited event's removed", [](ClassTableRecord* t, TypeId id, WORD) { return QXVM_ClassOp2158(t, id, "ue_base"); }},
    };
    for (const auto& c : cases) {
        // The difference of the two addresses is the case's index, which gives u_made0, u_made1
        // and u_made2, a fresh class for each case.
        const std::string name = "u_made" + std::to_string(&c - cases);
        auto made = qxvm::ClassBuilder::Inheriting(table, "lib.qxl", name.c_str(), childClass);
        // Looked up once and kept, so the check below sees the state of the record itself and not
        // only what the calls answer.
        const qxvm::ClassRecord& record = *qxvm::ModelOf(table).Find(made.Main());
        // The first call finds no script to take. Its answer is not checked, because it matters
        // only that no extras are made.
        c.takeAway(table, made.Main(), baseEvent);
        EXPECT_FALSE(record.extras) << c.what;
        EXPECT_FALSE(QXVM_ClassOp2014(table, made.Main())) << c.what;
        // A script is stored now, so that the same call can be seen to succeed when there is
        // something to take.
        ASSERT_TRUE(QXVM_SetEventScript(table, made.Main(), baseEvent, "return 2", 0)) << c.what;
        EXPECT_TRUE(QXVM_ClassOp2014(table, made.Main())) << c.what;
        EXPECT_TRUE(c.takeAway(table, made.Main(), baseEvent)) << c.what;
        EXPECT_EQ(QXVM_GetEventScript(table, made.Main(), baseEvent), nullptr) << c.what;
        EXPECT_FALSE(QXVM_ClassOp2014(table, made.Main())) << c.what;
    }
    // An own event without a script removed with its declaration.
    EXPECT_TRUE(QXVM_ClassOp2158(table, grandchildClass, "ue_grandchild"));
    EXPECT_FALSE(qxvm::ModelOf(table).Find(grandchildClass)->extras);
    EXPECT_EQ(QXVM_GetEventName(table, grandchildClass, grandchildEvent), nullptr);
}

// The last made routine is asked per class: the base answers its new function, while the child
// still answers its own event. Once the function is removed the base answers 0xFFFF and does not
// go back to ue_base.
TEST_F(RoutineNumbers, FunctionsAreRemovedStoredAndFoundAsTheLastMade) {
    qxvm::ClassBuilder base(table, "lib.qxl", "u_base", QXVM_CLASS_USEROBJECT);
    WORD function = base.AddFunction(baseClass, "of_total", "long", {{"amount", "long"}});
    EXPECT_EQ(QXVM_ClassOp2224(table, baseClass), function);
    EXPECT_EQ(QXVM_ClassOp2224(table, childClass), childEvent);
    const char text[] = "public function long of_total (long amount);return amount\r\nend function";
    // The size counts the terminating null, yet the text read back equals the original.
    EXPECT_TRUE(QXVM_ClassOp2223(table, baseClass, function, text, sizeof text));
    EXPECT_STREQ(QXVM_GetRoutineDeclText(table, baseClass, function), text);
    // A function belongs to the class that declares it: a descendant can neither store its text
    // nor remove it.
    EXPECT_FALSE(QXVM_ClassOp2223(table, childClass, function, "x", 0));  // not the child's own
    EXPECT_FALSE(QXVM_ClassOp2221(table, childClass, function));
    EXPECT_FALSE(QXVM_ClassOp2221(table, baseClass, baseEvent));         // an event, not a function
    EXPECT_TRUE(QXVM_ClassOp2221(table, baseClass, function));
    // Asked through the child, to show that the function is gone for descendants as well.
    EXPECT_EQ(QXVM_FindEvent(table, childClass, function), nullptr);
    EXPECT_EQ(QXVM_ClassOp2224(table, baseClass), 0xFFFF);
}

// An event's declaration text is the script the asked class holds for it, not an ancestor's;
// an event id number's text is its name in declarations.
TEST_F(RoutineNumbers, AnEventsDeclarationTextIsTheClassesOwnScript) {
    EXPECT_STREQ(QXVM_GetRoutineDeclText(table, childClass, childEvent), "event ue_child;return 1\r\nend event\r\n");
    // The grandchild inherits the event but holds no script for it, so the answer is null and not
    // the child's text. The base's own event below has no script at all.
    EXPECT_EQ(QXVM_GetRoutineDeclText(table, grandchildClass, childEvent), nullptr);
    EXPECT_EQ(QXVM_GetRoutineDeclText(table, baseClass, baseEvent), nullptr);
    const WORD last = WORD(QXVM_EventIdCount() - 1);
    const struct { WORD code; const char* text; } cases[] = {
        {0, QXVM_EventIdName(0)}, {last, QXVM_EventIdName(last)}, {WORD(last + 1), nullptr}, {0xFFFF, nullptr}};
    // EXPECT_EQ compares the pointers here, not the characters, so both calls have to answer the
    // very same string. One past the last number answers null.
    for (const auto& c : cases) EXPECT_EQ(QXVM_MenuOp139(c.code), c.text) << c.code;
    EXPECT_NE(QXVM_MenuOp139(0), nullptr);
}

// Name, event id, return type and arguments are replaced, while the routine keeps its number and
// its script. The stored text therefore still says ue_base after the event is called ue_renamed.
TEST_F(RoutineNumbers, APrototypeIsWrittenAgainInPlace) {
    ASSERT_TRUE(QXVM_SetEventScript(table, baseClass, baseEvent, "event ue_base;return", 0));
    const char* names[] = {"rows", "title"};
    const char* types[] = {"long", "string"};
    DWORD kinds[] = {QXVM_PASS_BY_VALUE, QXVM_PASS_READ_ONLY};
    const char* throws[] = {"n_failure"};
    ASSERT_TRUE(QXVM_ClassOp2610(table, baseClass, baseEvent, "ue_renamed", "qxe_custom02", "long", 2, kinds, types,
                                 names, nullptr, 0, 1, throws));
    DWORD count = 0;
    const char *name = nullptr, *returnType = nullptr;
    WORD code = 0;
    // Asked through the grandchild, because a rewritten prototype has to show in the descendants
    // that inherit the event.
    ArgumentRecord* arguments = QXVM_GetRoutineInfo(table, grandchildClass, baseEvent, &count, &name, &returnType,
                                                    nullptr, nullptr, nullptr, &code, nullptr, nullptr);
    // Stops the test when the count is wrong, as arguments[1] would otherwise be read past the
    // end.
    ASSERT_EQ(count, 2u);
    EXPECT_STREQ(name, "ue_renamed");
    EXPECT_STREQ(returnType, "long");
    EXPECT_EQ(arguments[1].PassKind, QXVM_PASS_READ_ONLY);
    EXPECT_STREQ(QXVM_EventIdName(code), "qxe_custom02");
    QXVM_ContextFree(table, arguments);
    EXPECT_STREQ(QXVM_GetEventScript(table, baseClass, baseEvent), "event ue_base;return");
    // Only the declaring class writes it; names keep their limit.
    EXPECT_FALSE(QXVM_ClassOp2610(table, childClass, baseEvent, "ue_x", "", "", 0, nullptr, nullptr, nullptr,
                                  nullptr, 0, 0, nullptr));
    // 41 characters are over the limit for a name. The refused calls must leave the prototype
    // alone, so the name set before them is read back at the end.
    const std::string tooLong(41, 'e');
    EXPECT_FALSE(QXVM_ClassOp2610(table, baseClass, baseEvent, tooLong.c_str(), "", "", 0, nullptr, nullptr, nullptr,
                                  nullptr, 0, 0, nullptr));
    EXPECT_STREQ(QXVM_GetEventName(table, baseClass, baseEvent), "ue_renamed");
}

// The external flag and the throws list of an event, as the script painters read them back.
TEST_F(RoutineNumbers, ExternalEventsAndThrownClasses) {
    qxvm::ClassBuilder failures(table, "lib.qxl", "n_failure", QXVM_CLASS_NONVISUALOBJECT);
    qxvm::ClassBuilder other(table, "other.qxl", "n_other", QXVM_CLASS_NONVISUALOBJECT);
    const char* throws[] = {"n_failure", "n_unknown", "n_other"};
    ASSERT_TRUE(QXVM_ClassOp2610(table, baseClass, baseEvent, "ue_base", "qxe_custom02", "", 0, nullptr, nullptr,
                                 nullptr, nullptr, 1, 3, throws));
    // The last argument makes this event external, with an empty event id.
    WORD external = QXVM_ClassOp2146(table, childClass, "ue_plain_external", "", "", 0, nullptr, nullptr, nullptr,
                                     nullptr, 1);
    struct Case {
        TypeId id;
        WORD routine;
        const char* eventIdText;  // null: none answered
    };
    // Three answers have to be kept apart: the id's name where one was given, also when asked
    // through a descendant; an empty text for an external event without an id; and null for a
    // plain event, for create and for a class that is not in the table.
    const Case cases[] = {
        {baseClass, baseEvent, "qxe_custom02"},  {grandchildClass, baseEvent, "qxe_custom02"},
        {childClass, external, ""},              {childClass, childEvent, nullptr},
        {baseClass, 0, nullptr},                 {QXVM_MakeTypeId(9, 0x8001), baseEvent, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.routine);
        const char* text = QXVM_GetEventIdText(table, c.id, c.routine);
        if (c.eventIdText == nullptr) {
            EXPECT_EQ(text, nullptr);
        } else {
            EXPECT_STREQ(text, c.eventIdText);
        }
    }
    WORD* words = nullptr;
    DWORD count = 0;
    WORD group = 0;
    ASSERT_TRUE(QXVM_ClassOp2589(table, baseClass, baseEvent, &words, &count, &group));
    ASSERT_EQ(count, 1u);  // the unknown name and the class of another group are left out
    EXPECT_TRUE(QXVM_SameTypeId(QXVM_MakeTypeId(group, words[0]), failures.Main()));
    QXVM_ContextFree(table, words);
    // The variables still hold the previous answer, and its array has been given back. A routine
    // that throws nothing must overwrite them with null and 0, so that no stale pointer remains.
    EXPECT_FALSE(QXVM_ClassOp2589(table, childClass, childEvent, &words, &count, &group));
    EXPECT_EQ(words, nullptr);
    EXPECT_EQ(count, 0u);
    // The array's address may be null when the caller does not want it.
    EXPECT_FALSE(QXVM_ClassOp2589(table, childClass, childEvent, nullptr, &count, &group));
    (void)other;
}

}  // namespace

namespace {

TEST(ScriptQueries, TheLastStoredEventSystemNamesAndControlsOfInheritedWindows) {
    ClassTableRecord* table = QXVM_CreateClassTable();
    qxvm::ClassBuilder base(table, "lib.qxl", "w_base", QXVM_CLASS_WINDOW);
    const TypeId baseButton = base.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
    qxvm::ClassBuilder child = qxvm::ClassBuilder::Inheriting(table, "lib.qxl", "w_child", base.Main());
    const TypeId ownButton = child.AddControl("cb_2", QXVM_CLASS_COMMANDBUTTON);

    // A control without scripts answers 0xFFFF.
    EXPECT_EQ(QXVM_ClassOp2037(table, baseButton), 0xFFFF);
    // Two scripts are stored one after the other, so that the later one can be told from the
    // earlier.
    base.SetScript(baseButton, "clicked", "x = 1");
    base.SetScript(baseButton, "getfocus", "x = 2");
    DWORD count = 0;
    // The number of getfocus is looked up by name, so the test does not depend on how system
    // events are numbered.
    EventTableEntry* events = QXVM_ClassOp2161(table, baseButton, &count);
    WORD getfocus = 0xFFFF;
    for (DWORD i = 0; i < count; ++i)
        if (std::string(events[i].Name) == "getfocus") getfocus = events[i].RoutineNumber;
    QXVM_ContextFree(table, events);
    EXPECT_EQ(QXVM_ClassOp2037(table, baseButton), getfocus);

    struct NameCase {
        const char* name;
        BOOL system;
    };
    // Only the names of system classes count; w_base is in the table but is a user's class, and it
    // answers as an unknown name does.
    for (const NameCase& c : {NameCase{"commandbutton", TRUE}, NameCase{"window", TRUE}, NameCase{"w_base", FALSE},
                              NameCase{"no_such_class", FALSE}})
        EXPECT_EQ(QXVM_ClassOp2289(table, c.name) != FALSE, c.system != FALSE) << c.name;
    EXPECT_FALSE(QXVM_ClassOp2289(table, nullptr));

    struct ControlCase {
        const char* what;
        TypeId id;
        BOOL answer;
    };
    // The answer depends on the window that holds the control: w_child has a user-made ancestor
    // and w_base has none. The window itself is not a control and answers false.
    const ControlCase controls[] = {
        {"a control of a window of no user ancestor", baseButton, FALSE},
        {"a control of an inherited window", ownButton, TRUE},
        {"the inherited window itself", child.Main(), FALSE},
    };
    // A BOOL may be any nonzero number for true, so both sides are reduced to a bool before they
    // are compared.
    for (const ControlCase& c : controls) EXPECT_EQ(QXVM_ClassOp2338(table, c.id) != FALSE, c.answer != FALSE) << c.what;
    QXVM_DestroyClassTable(table);
}

// The walk of a window's ancestors: a class found by name only as a window, a function's name
// by its number (an event's is none).
TEST(ScriptQueries, AWindowClassByNameAndAFunctionsNameByNumber) {
    ClassTableRecord* table = QXVM_CreateClassTable();
    qxvm::ClassBuilder base(table, "lib.qxl", "w_base", QXVM_CLASS_WINDOW);
    const WORD filter = base.AddFunction(base.Main(), "of_filter", "long", {{"as_text", "string"}, {"al_row", "long"}});
    qxvm::ClassBuilder other(table, "lib.qxl", "u_other", QXVM_CLASS_USEROBJECT);
    struct ClassCase {
        const char* name;
        bool window;
    };
    // The name is matched in any letter case, and the system's own window class counts as well.
    // u_other exists but is no window, so it answers like a missing class, and so does a null
    // name.
    for (const ClassCase& c : {ClassCase{"w_base", true}, ClassCase{"W_BASE", true}, ClassCase{"window", true},
                               ClassCase{"u_other", false}, ClassCase{"no_such_class", false}, ClassCase{nullptr, false}}) {
        // Zero is the group of a system class, so a failed search has to write QXVM_CLASS_NONE
        // here and may not leave the variable as it was.
        WORD group = 0;
        const TypeId found = QXVM_ClassOp2313(table, c.name, &group, QXVM_CLASS_WINDOW);
        EXPECT_EQ(QXVM_ClassWord(found) != QXVM_CLASS_NONE, c.window) << (c.name != nullptr ? c.name : "(null)");
        EXPECT_EQ(group != QXVM_CLASS_NONE, c.window) << (c.name != nullptr ? c.name : "(null)");
    }
    // The group may be left out by passing null.
    EXPECT_TRUE(QXVM_SameTypeId(QXVM_ClassOp2313(table, "w_base", nullptr, QXVM_CLASS_WINDOW), base.Main()));
    EXPECT_STREQ(QXVM_ClassOp2219(table, base.Main(), filter), "of_filter");
    EXPECT_EQ(QXVM_ClassOp2219(table, base.Main(), 0), nullptr);  // create, an event
    // A number that no routine has and, below, a class that does not own the function both answer
    // null.
    EXPECT_EQ(QXVM_ClassOp2219(table, base.Main(), 0x7FFF), nullptr);
    EXPECT_EQ(QXVM_ClassOp2219(table, other.Main(), filter), nullptr);
    QXVM_DestroyClassTable(table);
}

}  // namespace

namespace {

// A global function is found by its name in its library, in any letter case; a name or a
// library that holds none answers no routine and no class.
TEST_F(RoutineNumbers, AGlobalFunctionIsFoundByNameInItsLibrary) {
    qxvm::ClassBuilder made(table, "lib.qxl", "f_add", QXVM_CLASS_FUNCTION_OBJECT);
    const WORD function = made.AddFunction(made.Main(), "f_add", "long", {{"ai_a", "integer"}});
    struct Case {
        const char* name;
        const char* library;
        WORD routine;
    };
    // The case with other.qxl shows that the library counts: the function is in the table, but not
    // in that library.
    for (const Case& c : {Case{"f_add", "lib.qxl", function}, Case{"F_ADD", "LIB.qxl", function}, Case{"f_sub", "lib.qxl", 0xFFFF},
                          Case{"f_add", "other.qxl", 0xFFFF}, Case{"", "lib.qxl", 0xFFFF}}) {
        // Starts as 0, which differs from QXVM_NONE_ID, so a failed search must write its answer
        // too.
        TypeId found = 0;
        EXPECT_EQ(QXVM_ClassOp2242(table, c.name, c.library, &found), c.routine) << c.name << " " << c.library;
        EXPECT_EQ(found, c.routine == 0xFFFF ? QXVM_NONE_ID : made.Main()) << c.name << " " << c.library;
    }
}

// Stored function texts follow one another each on lines of its own, whether or not the text
// ends its last line.
TEST_F(RoutineNumbers, AGroupSourceEndsEachStoredFunctionsLastLine) {
    qxvm::ClassBuilder made(table, "lib.qxl", "u_two", QXVM_CLASS_USEROBJECT);
    const WORD first = made.AddFunction(made.Main(), "of_one", "long", {});
    const WORD second = made.AddFunction(made.Main(), "of_two", "long", {});
    // The first text lacks its last line end and the second has one. Were they simply joined, the
    // second declaration would run on behind the first "end function".
    const char one[] = "public function long of_one ();return 1\r\nend function";
    const char two[] = "public function long of_two ();return 2\r\nend function\r\n";
    ASSERT_TRUE(QXVM_ClassOp2223(table, made.Main(), first, one, sizeof one));
    ASSERT_TRUE(QXVM_ClassOp2223(table, made.Main(), second, two, sizeof two));
    const std::string source = qxvm::GroupSourceText(table, made.Group());
    // The expected piece runs across the seam and allows exactly one line end there; the null
    // counted in the stored size must not turn up in it either.
    EXPECT_NE(source.find("end function\r\npublic function long of_two ();return 2\r\nend function\r\n"), std::string::npos) << source;
}

}  // namespace

// A descendant's script of an inherited event remembers the arguments it was stored against:
// the ancestor redeclaring them makes the script stale until it is stored again.
TEST(EventScriptArguments, AnAncestorsChangedArgumentsMarkTheStoredScript) {
    ClassTableRecord* table = QXVM_CreateClassTable();
    qxvm::ClassBuilder base(table, "lib.qxl", "w_base", QXVM_CLASS_WINDOW);
    auto child = qxvm::ClassBuilder::Inheriting(table, "lib.qxl", "w_child", base.Main());
    const WORD go = base.AddEvent(base.Main(), "ue_go", {{"al_x", "long"}}, "long");
    // The script belongs to the child while the event is declared in the base, so changing the
    // declaration does not touch the script. The mark is what tells that the two no longer agree.
    ASSERT_TRUE(QXVM_SetEventScript(table, child.Main(), go, "event ue_go;return al_x\r\nend event\r\n", 0));
    EXPECT_FALSE(QXVM_ClassOp2872(table, child.Main(), go));
    // The arrays hold two arguments, and the count in each case says how many are used: with 1,
    // only al_x is declared.
    const DWORD passKinds[] = {0, 0};
    const char* const types[] = {"long", "string"};
    const char* const names[] = {"al_x", "as_y"};
    const DWORD suffixes[] = {0, 0};
    struct Redeclared {
        const char* what;
        DWORD count;
        bool stale;
    };
    // The event is declared again in both cases. The first leaves the script fresh, so it is the
    // arguments that are compared; declaring them anew is not enough to make it stale.
    for (const Redeclared& c : {Redeclared{"the same arguments", 1, false}, Redeclared{"an argument added", 2, true}}) {
        ASSERT_TRUE(QXVM_ClassOp2610(table, base.Main(), go, "ue_go", nullptr, "long", c.count, passKinds, types, names, suffixes,
                                     0, 0, nullptr))
            << c.what;
        EXPECT_EQ(QXVM_ClassOp2872(table, child.Main(), go) != FALSE, c.stale) << c.what;
    }
    // Stored again, the script follows the new arguments; a class without its own script is never stale.
    ASSERT_TRUE(QXVM_SetEventScript(table, child.Main(), go, "event ue_go;return 0\r\nend event\r\n", 0));
    EXPECT_FALSE(QXVM_ClassOp2872(table, child.Main(), go));
    EXPECT_FALSE(QXVM_ClassOp2872(table, base.Main(), go));
    QXVM_DestroyClassTable(table);
}
