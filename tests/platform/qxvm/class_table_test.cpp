/*
 * Checks the class table from end to end: groups and nested classes, routines and scripts,
 * members, locks, name look-ups, inheritance and ids that name nothing. Classes are registered
 * with qxvm::ClassBuilder, and the ids, routine numbers and group words it answers are the keys
 * for the later queries. Several tests then rename, remove, copy or drop something and ask again,
 * since names, ids and holding variables must stay in step. Answered arrays are released with
 * QXVM_ContextFree while their table still exists, and strings in their records are read or copied
 * before that.
 */
#include "platform/qxvm/qxvm.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// A window "w_main" with a nested "cb_1" command button, a user event with arguments, an
// instance variable and a function.
class FixtureWindow : public ::testing::Test {
protected:
    void SetUp() override {
        table = QXVM_CreateClassTable();
        // The builder is a local: the classes it registers stay in the table after it is gone, and
        // the tests reach them by the ids kept in the fixture.
        qxvm::ClassBuilder w(table, "/tmp/app.qxl", "w_main", QXVM_CLASS_WINDOW);
        window = w.Main();
        button = w.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
        w.Set(button, "Text", "OK").Set(button, "X", "90").Set(button, "Y", "40");
        w.Set(button, "Width", "180").Set(button, "Height", "100");
        // Each argument is a name, a type and an optional pass kind; the 1 given for "title" is
        // read back later as by reference.
        userEvent = w.AddEvent(window, "ue_print", {{"copies", "integer"}, {"title", "string", 1}}, "long");
        w.AddInstanceVariable(window, "ii_count", "integer", "3");
        function = w.AddFunction(window, "wf_total", "long", {{"amount", "long"}});
        group = w.Group();
    }
    void TearDown() override { QXVM_DestroyClassTable(table); }

    ClassTableRecord* table = nullptr;
    // A type id carries a group word and a class word, while a routine number means something only
    // together with a class.
    TypeId window = 0, button = 0;
    WORD userEvent = 0, function = 0, group = 0;
};

TEST_F(FixtureWindow, NestedControlAnswersItsOuterClassAndGroup) {
    EXPECT_TRUE(QXVM_SameTypeId(QXVM_GetOuterClass(table, button), window));
    EXPECT_TRUE(QXVM_IsNoneClass(QXVM_GetOuterClass(table, window)));
    EXPECT_STREQ(QXVM_GetClassName(table, QXVM_GetAncestorClass(table, button)), "commandbutton");
    // The type code is that of the system class an object comes from, so the nested button answers
    // command button and not the type of its window.
    EXPECT_EQ(QXVM_GetClassTypeCode(table, button), QXVM_CLASS_COMMANDBUTTON);
    EXPECT_EQ(QXVM_GetClassTypeCode(table, window), QXVM_CLASS_WINDOW);
    EXPECT_TRUE(QXVM_SameTypeId(QXVM_FindClassInGroup(table, group, "cb_1"), button));
    EXPECT_TRUE(QXVM_IsNoneClass(QXVM_FindClassInGroup(table, group, "CB_1")));  // look-ups are exact
    EXPECT_STREQ(QXVM_GetGroupName(table, group), "w_main");
    EXPECT_STREQ(QXVM_GetGroupText(table, group), "/tmp/app.qxl");
    EXPECT_FALSE(QXVM_IsInheritedClass(table, button));

    DWORD count = 0;
    // Given the word of a class in the group instead of a system type, the query answers what
    // belongs to that class: the nested button, without the window itself.
    GroupClassEntry* nested = QXVM_GetGroupClassesOfType(table, group, QXVM_ClassWord(window), &count);
    ASSERT_EQ(count, 1u);
    EXPECT_STREQ(nested[0].Name, "cb_1");
    QXVM_ContextFree(table, nested);
    // A command button derives from the drag control type and a window does not, so one class
    // matches here; both match the base object type below.
    GroupClassEntry* controls = QXVM_GetGroupClassesOfType(table, group, QXVM_CLASS_DRAGCONTROL, &count);
    EXPECT_EQ(count, 1u);
    QXVM_ContextFree(table, controls);
    GroupClassEntry* all = QXVM_GetGroupClassesOfType(table, group, QXVM_CLASS_BASEOBJECT, &count);
    EXPECT_EQ(count, 2u);
    QXVM_ContextFree(table, all);
}

// Classes of one group with different ancestors, mixed: each is answered by its own ancestry
// whatever the class before it derives from.
TEST(GroupClassesOfType, EachClassIsAnsweredByItsOwnAncestry) {
    ClassTableRecord* table = QXVM_CreateClassTable();
    qxvm::ClassBuilder w(table, "/tmp/app.qxl", "w_mixed", QXVM_CLASS_WINDOW);
    w.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
    w.AddControl("cb_2", QXVM_CLASS_COMMANDBUTTON);
    w.AddControl("st_1", QXVM_CLASS_STATICTEXT);
    w.AddControl("cb_3", QXVM_CLASS_COMMANDBUTTON);
    struct Case {
        WORD type;
        std::set<std::string> names;
    };
    // The static text stands between command buttons, so an answer carried over from the class
    // before would add or lose a name in the sets.
    const Case cases[] = {
        {QXVM_CLASS_COMMANDBUTTON, {"cb_1", "cb_2", "cb_3"}},
        {QXVM_CLASS_STATICTEXT, {"st_1"}},
        {QXVM_CLASS_DRAGCONTROL, {"cb_1", "cb_2", "st_1", "cb_3"}},
        {QXVM_CLASS_WINDOW, {"w_mixed"}},
        {QXVM_CLASS_BASEOBJECT, {"w_mixed", "cb_1", "cb_2", "st_1", "cb_3"}},
        {QXVM_CLASS_MENU, {}},
    };
    for (const Case& c : cases) {
        DWORD count = 0;
        GroupClassEntry* entries = QXVM_GetGroupClassesOfType(table, w.Group(), c.type, &count);
        std::set<std::string> names;
        for (DWORD i = 0; i < count; ++i) names.insert(entries[i].Name);
        // The set ignores order and hides repeats; the count checked after it catches a class that
        // is listed twice.
        EXPECT_EQ(names, c.names) << c.type;
        EXPECT_EQ(count, c.names.size()) << c.type;
        // No class here is a menu, so that case may come back without an array to release.
        if (entries != nullptr) QXVM_ContextFree(table, entries);
    }
    QXVM_DestroyClassTable(table);
}

TEST_F(FixtureWindow, EventListAndRoutineInfoAgree) {
    DWORD count = 0;
    WORD* events = QXVM_GetEventList(table, window, 0, &count);
    ASSERT_EQ(count, 3u);  // create, destroy, then the class's own event
    EXPECT_EQ(events[2], userEvent);
    QXVM_ContextFree(table, events);

    // The results start at 9, so the zeros expected for excluded and inherited can only have been
    // written by the call.
    DWORD arguments = 0, access = 9, hidden = 9, excluded = 9, inherited = 9, external = 9;
    const char *name = nullptr, *returnType = nullptr;
    WORD code = 0;
    ArgumentRecord* records = QXVM_GetRoutineInfo(table, window, userEvent, &arguments, &name, &returnType, &access,
                                                  &hidden, &excluded, &code, &inherited, &external);
    ASSERT_EQ(arguments, 2u);
    EXPECT_STREQ(name, "ue_print");
    EXPECT_STREQ(returnType, "long");
    EXPECT_STREQ(records[0].Name, "copies");
    EXPECT_STREQ(records[1].TypeName, "string");
    EXPECT_EQ(records[1].PassKind, QXVM_PASS_BY_REFERENCE);
    // The event was added without an event id, which reads back as 0xFFFF.
    EXPECT_EQ(code, 0xFFFF);
    EXPECT_EQ(excluded, 0u);
    EXPECT_EQ(inherited, 0u);
    QXVM_ContextFree(table, records);
    EXPECT_STREQ(QXVM_GetEventName(table, window, userEvent), "ue_print");

    // The ancestor's events keep their numbers in the descendant.
    EventTableEntry* table2161 = QXVM_ClassOp2161(table, window, &count);
    // The window's own three events fill places 0 to 2, so place 3 is the first one it inherits
    // and a count above 3 is needed to read it.
    ASSERT_GT(count, 3u);
    EXPECT_STREQ(table2161[2].Name, "ue_print");
    EXPECT_STREQ(table2161[3].Name, "open");
    EXPECT_STREQ(QXVM_GetEventName(table, window, table2161[3].RoutineNumber), "open");
    EXPECT_STREQ(QXVM_GetEventName(table, table2161[3].DeclaringClass, table2161[3].RoutineNumber), "open");
    QXVM_ContextFree(table, table2161);

    WORD* functions = QXVM_GetFunctionList(table, window, 1, 0, &count);
    ASSERT_EQ(count, 1u);
    EXPECT_EQ(functions[0], function);
    // QXVM_FindEvent names a function here, while QXVM_GetEventName answers null for the same
    // number because it is not an event's.
    EXPECT_STREQ(QXVM_FindEvent(table, window, function), "wf_total");
    EXPECT_EQ(QXVM_GetEventName(table, window, function), nullptr);
    QXVM_ContextFree(table, functions);
}

TEST_F(FixtureWindow, ScriptsBelongToTheClassThatHasThem) {
    EXPECT_FALSE(QXVM_ClassOp2014(table, button));
    // The same library and name lead the builder to the group that exists already, so the script
    // lands on the fixture's button and not on a new window.
    qxvm::ClassBuilder(table, "/tmp/app.qxl", "w_main", QXVM_CLASS_WINDOW).SetScript(button, "clicked", "close(parent)");
    EXPECT_TRUE(QXVM_ClassOp2014(table, button));
    DWORD count = 0;
    EventTableEntry* events = QXVM_ClassOp2161(table, button, &count);
    // "clicked" comes from the system class and its number is not known beforehand, so it is
    // searched by name; 0xFFFF stays if the name is missing.
    WORD clicked = 0xFFFF;
    for (DWORD i = 0; i < count; ++i)
        if (std::string(events[i].Name) == "clicked") clicked = events[i].RoutineNumber;
    QXVM_ContextFree(table, events);
    // SetScript was given only the statements; the stored text has the event line before them and
    // the closing line after them.
    EXPECT_STREQ(QXVM_GetEventScript(table, button, clicked), "event clicked;close(parent)\r\nend event\r\n");
    // The ancestor declares the event under the same number but has no script of its own.
    EXPECT_EQ(QXVM_GetEventScript(table, QXVM_GetAncestorClass(table, button), clicked), nullptr);
    EXPECT_TRUE(QXVM_ClassOp2271(table, button, clicked));
}

// A class scripts a routine only with statements of its own: a script or body in its ancestor, an
// empty script or a function without a body does not count.
TEST(ClassScriptsRoutine, OnlyTheClassWithStatementsAnswers) {
    ClassTableRecord* table = QXVM_CreateClassTable();
    qxvm::ClassBuilder base(table, "/tmp/app.qxl", "w_base", QXVM_CLASS_WINDOW);
    const WORD inBase = base.AddEvent(base.Main(), "ue_base");
    const WORD inMiddle = base.AddEvent(base.Main(), "ue_middle");
    const WORD blank = base.AddEvent(base.Main(), "ue_blank");
    const WORD declaredOnly = base.AddEvent(base.Main(), "ue_declared");
    // Of the four events only this one gets a script in the base. Two others are scripted in the
    // middle class, and ue_declared stays without one.
    base.SetScript(base.Main(), "ue_base", "beep(1)");
    auto middle = qxvm::ClassBuilder::Inheriting(table, "/tmp/app.qxl", "w_middle", base.Main());
    // The second script is only a space, a line break and a tab, so it has text but no statement.
    middle.SetScript(middle.Main(), "ue_middle", "close(this)").SetScript(middle.Main(), "ue_blank", " \r\n\t");
    const WORD withBody = middle.AddFunction(middle.Main(), "wf_body", "long");
    const WORD emptyBody = middle.AddFunction(middle.Main(), "wf_empty", "long");
    const WORD noText = middle.AddFunction(middle.Main(), "wf_untold", "long");
    // Both texts carry the header and the closing line, so having a text proves nothing: only what
    // stands between them decides. wf_untold is given no text at all.
    const char* bodyText = "public function long wf_body ();return 1\r\nend function\r\n";
    const char* emptyText = "public function long wf_empty ();\r\n  \r\nend function\r\n";
    ASSERT_TRUE(QXVM_ClassOp2223(table, middle.Main(), withBody, bodyText, 0));
    ASSERT_TRUE(QXVM_ClassOp2223(table, middle.Main(), emptyBody, emptyText, 0));
    auto child = qxvm::ClassBuilder::Inheriting(table, "/tmp/app.qxl", "w_child", middle.Main());

    // Each row asks one class about one routine number. Rows for the same number in different
    // classes show that neither ancestors nor descendants lend their scripts.
    const struct {
        TypeId id;
        WORD routine;
        BOOL scripted;
    } cases[] = {
        {base.Main(), inBase, TRUE},         {middle.Main(), inBase, FALSE},    // only in the grand-ancestor
        {child.Main(), inBase, FALSE},       {middle.Main(), inMiddle, TRUE},  {base.Main(), inMiddle, FALSE},
        {child.Main(), inMiddle, FALSE},     {middle.Main(), blank, FALSE},    // a script of blanks
        {base.Main(), declaredOnly, FALSE},  {middle.Main(), withBody, TRUE},  {child.Main(), withBody, FALSE},
        {middle.Main(), emptyBody, FALSE},   {middle.Main(), noText, FALSE},   {middle.Main(), WORD(0xFFFF), FALSE},
        {QXVM_GetAncestorClass(table, base.Main()), 0, FALSE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QXVM_ClassOp2162(table, c.id, c.routine), c.scripted)
            << QXVM_GetClassName(table, c.id) << " routine " << c.routine;
    QXVM_DestroyClassTable(table);
}

TEST_F(FixtureWindow, DeclaredEventsJoinTheClass) {
    const char* names[] = {"row"};
    const char* types[] = {"long"};
    DWORD kinds[] = {QXVM_PASS_BY_VALUE};
    // The types, names and pass kinds are parallel arrays, and the 1 before them is how many
    // arguments they describe. A refused declaration answers 0xFFFF.
    WORD declared = QXVM_ClassOp2146(table, button, "ue_row", "qxe_custom01", "", 1, kinds, types, names, nullptr, 0);
    ASSERT_NE(declared, 0xFFFF);
    WORD code = 0;
    // Only the event code is wanted, so the other results are passed as null; the argument records
    // are still answered and have to be released.
    QXVM_ContextFree(table, QXVM_GetRoutineInfo(table, button, declared, nullptr, nullptr, nullptr, nullptr,
                                                nullptr, nullptr, &code, nullptr, nullptr));
    // The stored code is turned back into an event id and then into its name, which must be the
    // one given at the declaration.
    EXPECT_EQ(QXVM_EventIdName(QXVM_MapEventId(table, button, code)), std::string("qxe_custom01"));
    WORD scripted = QXVM_ClassOp2306(table, button, "ue_done", "", 0, nullptr, nullptr, nullptr, nullptr, "return", 7);
    // Unlike SetScript, this call keeps the script text exactly as it was handed over, without an
    // event line or a closing line.
    EXPECT_STREQ(QXVM_GetEventScript(table, button, scripted), "return");
    // A system class is not declared on.
    EXPECT_EQ(QXVM_ClassOp2146(table, QXVM_MakeTypeId(0, QXVM_CLASS_COMMANDBUTTON), "ue_x", "", "", 0, nullptr, nullptr, nullptr,
                               nullptr, 0), 0xFFFF);
}

TEST_F(FixtureWindow, RenameChangesTheNameAndTheHoldingVariable) {
    EXPECT_TRUE(QXVM_RenameClass(table, button, "cb_ok"));
    EXPECT_STREQ(QXVM_GetClassName(table, button), "cb_ok");
    EXPECT_TRUE(QXVM_SameTypeId(QXVM_FindClassInGroup(table, group, "cb_ok"), button));
    DWORD count = 0;
    // The window holds its button through a member of the same name, so renaming the class must
    // rename that member too, or the two would no longer agree.
    VariableRecord* members = QXVM_GetStructMembers(table, window, &count);
    bool held = false;
    for (DWORD i = 0; i < count; ++i) held |= std::string(members[i].Name) == "cb_ok";
    EXPECT_TRUE(held);
    QXVM_ContextFree(table, members);

    const std::string tooLong(41, 'a');
    EXPECT_FALSE(QXVM_RenameClass(table, button, tooLong.c_str()));
    // The clash is with the window itself, which lives in the same group as the button.
    EXPECT_FALSE(QXVM_RenameClass(table, button, "W_MAIN"));  // a clash ignores case
    EXPECT_FALSE(QXVM_RenameClass(table, QXVM_MakeTypeId(0, QXVM_CLASS_COMMANDBUTTON), "button"));
    // None of the three refused renames may leave a trace in the name.
    EXPECT_STREQ(QXVM_GetClassName(table, button), "cb_ok");
}

TEST_F(FixtureWindow, MembersCarryTheirRecordFields) {
    DWORD count = 0;
    VariableRecord* members = QXVM_GetStructMembers(table, window, &count);
    ASSERT_GT(count, 0u);
    // These point into the answered array, so they may be used only until it is released at the
    // end.
    const VariableRecord* own = nullptr;
    const VariableRecord* windowType = nullptr;
    for (DWORD i = 0; i < count; ++i) {
        EXPECT_NE(members[i].Name[0], '\x01');
        if (std::string(members[i].Name) == "ii_count") own = &members[i];
        if (std::string(members[i].Name) == "WindowType") windowType = &members[i];
    }
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->TypeWord, QXVM_TYPE_INTEGER);
    // The mask keeps bits 0x40 and 0x10: the first must be set for an own instance variable, and
    // the second, which marks inherited ones, must be clear.
    EXPECT_EQ(own->VarFlags & 0x50, 0x40);  // an own instance variable, not inherited
    ASSERT_NE(windowType, nullptr);
    // The kind is a three-bit number starting at bit 10: flags with only 0x400 set in that field
    // give 1.
    EXPECT_EQ((windowType->Flags >> 10) & 7, 1);  // enumerated kind
    EXPECT_EQ(windowType->VarFlags & 0x10, 0x10);
    // The type word alone is no id; enumerations are addressed in group 0, as system classes are.
    EXPECT_TRUE(QXVM_IsEnumType(table, QXVM_MakeTypeId(0, windowType->TypeWord)));
    QXVM_ContextFree(table, members);
}

TEST_F(FixtureWindow, ALockOfOnePainterBlocksAnother) {
    // Changing LockOwner plays the part of two painters that share one table, since locks are
    // taken and judged for the current owner.
    table->LockOwner = 1;
    // The last argument is 1 for a lock that shuts others out and 0 for one that readers can
    // share.
    ASSERT_TRUE(QXVM_LockGroup(table, group, 1));
    EXPECT_FALSE(QXVM_IsGroupLocked(table, group));  // not for its holder
    table->LockOwner = 2;
    EXPECT_TRUE(QXVM_IsGroupLocked(table, group));
    EXPECT_TRUE(QXVM_IsGroupReadLocked(table, group));
    // While owner 1 holds the group for itself, owner 2 gets neither kind of lock.
    EXPECT_FALSE(QXVM_LockGroup(table, group, 1));
    EXPECT_FALSE(QXVM_LockGroup(table, group, 0));
    // The release is made as owner 1, who holds the lock; after it owner 2 can read.
    table->LockOwner = 1;
    QXVM_UnlockGroup(table, group);
    table->LockOwner = 2;
    EXPECT_TRUE(QXVM_LockGroup(table, group, 0));
    table->LockOwner = 1;
    // Owner 2 still reads, so owner 1 cannot have the group alone but can join as a second reader.
    EXPECT_FALSE(QXVM_LockGroup(table, group, 1));  // another painter reads it
    EXPECT_TRUE(QXVM_LockGroup(table, group, 0));
}

TEST_F(FixtureWindow, DroppedGroupIsRebuiltAndFoundByName) {
    QXVM_GroupOp2020(table, group);
    // An id kept from before the drop must answer null and not a stale name.
    EXPECT_EQ(QXVM_GetClassName(table, button), nullptr);
    // The group is looked up with the suffix ".win" although it was registered as "w_main"; the
    // same spelling finds the rebuilt group below.
    EXPECT_EQ(QXVM_FindGroupByName(table, "w_main.win"), QXVM_NO_GROUP);
    qxvm::ClassBuilder again(table, "/tmp/app.qxl", "w_main", QXVM_CLASS_WINDOW);
    again.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
    EXPECT_EQ(QXVM_FindGroupByName(table, "w_main.win"), again.Group());
    EXPECT_STREQ(QXVM_GetClassName(table, QXVM_FindClassInGroup(table, again.Group(), "cb_1")), "cb_1");
    WORD found = 0;
    // The look-up answers the class and also writes the word of its group to the last argument.
    EXPECT_TRUE(QXVM_SameTypeId(QXVM_LookupClass(table, "w_main", &found), again.Main()));
    EXPECT_EQ(found, again.Group());
}

// The name look-ups follow every change of the table: a renamed or removed class frees its
// name, a dropped group takes its classes with it, and names of groups, system classes and
// enumerations are found ignoring case.
TEST_F(FixtureWindow, NameLookUpsFollowRenamesRemovalsAndDroppedGroups) {
    qxvm::ClassBuilder w(table, "/tmp/app.qxl", "w_main", QXVM_CLASS_WINDOW);
    ASSERT_TRUE(QXVM_RenameClass(table, button, "cb_ok"));
    EXPECT_TRUE(QXVM_IsNoneClass(QXVM_FindClassInGroup(table, group, "cb_1")));
    // The new name differs from the old "cb_1" only in case, so it is accepted only if the rename
    // also freed the name for the comparison that ignores case.
    TypeId reused = w.AddControl("CB_1", QXVM_CLASS_COMMANDBUTTON);
    EXPECT_FALSE(QXVM_IsNoneClass(reused)) << "the old name is free again";
    EXPECT_TRUE(QXVM_SameTypeId(QXVM_FindClassInGroup(table, group, "CB_1"), reused));
    // A name that is taken makes AddControl answer the none class and not an existing one.
    EXPECT_TRUE(QXVM_IsNoneClass(w.AddControl("Cb_Ok", QXVM_CLASS_COMMANDBUTTON))) << "names clash ignoring case";

    QXVM_ClassOp2027(table, button);
    EXPECT_TRUE(QXVM_IsNoneClass(QXVM_FindClassInGroup(table, group, "cb_ok")));
    TypeId again = w.AddControl("cb_ok", QXVM_CLASS_COMMANDBUTTON);
    EXPECT_TRUE(QXVM_SameTypeId(QXVM_FindClassInGroup(table, group, "cb_ok"), again));
    // The name can be used again but the id is not: a stale id of the removed button must not lead
    // to its successor.
    EXPECT_FALSE(QXVM_SameTypeId(again, button));

    // The call answers the existing group when both library and name match ignoring case. The same
    // name in another library, asked next, is a different group.
    EXPECT_EQ(QXVM_ClassOp2067(table, "/TMP/APP.QXL", "W_Main", QXVM_CLASS_WINDOW), group)
        << "one group per library and name";
    EXPECT_NE(QXVM_ClassOp2067(table, "/tmp/other.qxl", "w_main", QXVM_CLASS_WINDOW), group);
    EXPECT_EQ(QXVM_FindGroupByName(table, "W_MAIN.win"), group) << "the lowest group of the name";

    BOOL enumerated = FALSE;
    EXPECT_TRUE(QXVM_SameTypeId(QXVM_FindTypeByName(table, "CommandButton", &enumerated),
                                QXVM_MakeTypeId(0, QXVM_CLASS_COMMANDBUTTON)));
    EXPECT_FALSE(enumerated);
    // The flag tells an enumeration from a class, since both are answered as ids in group 0.
    EXPECT_TRUE(QXVM_SameTypeId(QXVM_FindTypeByName(table, "ALIGNMENT", &enumerated), QXVM_MakeTypeId(0, 0x4200)));
    EXPECT_TRUE(enumerated);

    QXVM_GroupOp2020(table, group);
    WORD found = 0;
    EXPECT_TRUE(QXVM_IsNoneClass(QXVM_FindClassInGroup(table, group, "cb_ok")));
    EXPECT_NE(QXVM_FindGroupByName(table, "w_main"), group) << "the other library's group is left";
    QXVM_LookupClass(table, "w_main", &found);
    EXPECT_NE(found, group);
    WORD rebuilt = QXVM_ClassOp2067(table, "/tmp/app.qxl", "w_main", QXVM_CLASS_WINDOW);
    // A dropped group's word is not given to the group rebuilt in its place. QXVM_NO_GROUP would
    // pass this check as well, so it is ruled out separately.
    EXPECT_NE(rebuilt, group);
    EXPECT_NE(rebuilt, QXVM_NO_GROUP);
}

// A renamed group is found under its new name only; a copy is found under its own name, with
// classes of its own that the look-ups answer.
TEST_F(FixtureWindow, RenamedAndCopiedGroupsAreFoundUnderTheirNewNames) {
    ASSERT_TRUE(QXVM_GroupOp2017(table, group, "w_renamed"));
    EXPECT_EQ(QXVM_FindGroupByName(table, "W_RENAMED"), group);
    EXPECT_EQ(QXVM_FindGroupByName(table, "w_main"), QXVM_NO_GROUP);
    // The pairing of library and name has to follow the rename, or this call would make a second
    // group.
    EXPECT_EQ(QXVM_ClassOp2067(table, "/tmp/app.qxl", "w_renamed", QXVM_CLASS_WINDOW), group);

    WORD copy = QXVM_GroupOp2018(table, group, "w_copy", "/tmp/app.qxl");
    ASSERT_NE(copy, QXVM_NO_GROUP);
    EXPECT_EQ(QXVM_FindGroupByName(table, "w_copy"), copy);
    TypeId copied = QXVM_FindClassInGroup(table, copy, "cb_1");
    // The copied button must carry the copy's group word; an id still pointing to the original
    // would have a name too and pass the check after this one.
    EXPECT_EQ(QXVM_GroupWord(copied), copy);
    EXPECT_STREQ(QXVM_GetClassName(table, copied), "cb_1");
    EXPECT_TRUE(QXVM_SameTypeId(QXVM_FindClassInGroup(table, group, "cb_1"), button)) << "the original keeps its own";
}

TEST_F(FixtureWindow, RemovedAncestorLeavesOrphans) {
    auto child = qxvm::ClassBuilder::Inheriting(table, "/tmp/app.qxl", "w_child", window);
    // The descendant gets a class of its own for the button, derived from the ancestor's button
    // and nested in the child window.
    TypeId inheritedButton = child.AddInheritedControl("cb_1", button, child.Main());
    EXPECT_TRUE(QXVM_IsInheritedClass(table, child.Main()));
    // What comes back is a class and not a group word: for an inherited control, the window its
    // ancestor is nested in. The original button derives from a system class and answers none.
    EXPECT_TRUE(QXVM_SameTypeId(QXVM_GetClassGroup(table, inheritedButton), window));
    EXPECT_TRUE(QXVM_IsNoneClass(QXVM_GetClassGroup(table, button)));
    QXVM_ClassOp2027(table, button);
    DWORD count = 0;
    // The child's group holds the window and the inherited button, but only the class whose
    // ancestor is gone is answered.
    TypeId* orphans = QXVM_GetGroupClasses(table, child.Group(), &count);
    ASSERT_EQ(count, 1u);
    EXPECT_TRUE(QXVM_SameTypeId(orphans[0], inheritedButton));
    QXVM_ContextFree(table, orphans);
}

// An inherited menu opened in the menu painter: its group holds the descendant menu class and
// the classes of the items it inherits. Releasing what GetGroupClasses answers must leave the
// menu class and the live items alone and remove only items gone from the ancestor.
TEST(GroupClasses, AnInheritedMenuReleasesOnlyItemsGoneFromItsAncestor) {
    ClassTableRecord* table = QXVM_CreateClassTable();
    qxvm::ClassBuilder ancestor(table, "lib.qxl", "m_main", QXVM_CLASS_MENU);
    TypeId file = ancestor.AddControl("m_file", QXVM_CLASS_MENU);
    TypeId edit = ancestor.AddControl("m_edit", QXVM_CLASS_MENU);
    auto menu = qxvm::ClassBuilder::Inheriting(table, "lib.qxl", "m_child", ancestor.Main());
    TypeId inheritedFile = menu.AddInheritedControl("m_file", file, menu.Main());
    TypeId inheritedEdit = menu.AddInheritedControl("m_edit", edit, menu.Main());

    // Removes whatever QXVM_GetGroupClasses reports and answers how many there were, so a live
    // class reported by mistake would be lost and show up in the name checks.
    auto releaseReported = [&] {
        DWORD count = 0;
        TypeId* classes = QXVM_GetGroupClasses(table, menu.Group(), &count);
        for (DWORD i = 0; i < count; ++i) QXVM_ClassOp2027(table, classes[i]);
        QXVM_ContextFree(table, classes);
        return count;
    };
    // Nothing has been deleted from the ancestor yet, so nothing may be reported or removed.
    EXPECT_EQ(releaseReported(), 0u);
    QXVM_ClassOp2027(table, edit);  // deleted from the ancestor
    EXPECT_EQ(releaseReported(), 1u);
    EXPECT_STREQ(QXVM_GetClassName(table, menu.Main()), "m_child");
    EXPECT_STREQ(QXVM_GetClassName(table, inheritedFile), "m_file");
    EXPECT_EQ(QXVM_GetClassName(table, inheritedEdit), nullptr);
    // The orphan was removed in the round before, so asking again finds nothing more.
    EXPECT_EQ(releaseReported(), 0u);
    QXVM_DestroyClassTable(table);
}

TEST(ClassIds, NoneAndNotFoundNeverCrash) {
    ClassTableRecord* table = QXVM_CreateClassTable();
    // The ids are the none id, a group and class that were never made, and two words in group 0
    // that name no class.
    for (TypeId id : {QXVM_NONE_ID, QXVM_MakeTypeId(7, 0x8001), QXVM_MakeTypeId(0, 0xFFFF), QXVM_MakeTypeId(0, 16522)}) {
        EXPECT_EQ(QXVM_GetClassName(table, id), nullptr);
        EXPECT_TRUE(QXVM_IsNoneClass(QXVM_GetAncestorClass(table, id)));
        EXPECT_TRUE(QXVM_IsNoneClass(QXVM_GetOuterClass(table, id)));
        EXPECT_TRUE(QXVM_IsNoneClass(QXVM_LookupType(table, id)));
        EXPECT_EQ(QXVM_GetClassTypeCode(table, id), 0u);
        // Starts at 5 so that the 0 expected below must come from the call.
        DWORD count = 5;
        EXPECT_EQ(QXVM_GetEventList(table, id, 0, &count), nullptr);
        EXPECT_EQ(count, 0u);
    }
    // The two look-ups report a miss differently: by type name the class word is
    // QXVM_CLASS_NOT_FOUND, while by class name both words are QXVM_CLASS_NONE.
    EXPECT_EQ(QXVM_ClassWord(QXVM_FindTypeByName(table, "nosuchtype", nullptr)), QXVM_CLASS_NOT_FOUND);
    TypeId missing = QXVM_LookupClass(table, "nosuchclass", nullptr);
    EXPECT_EQ(QXVM_GroupWord(missing), QXVM_CLASS_NONE);
    EXPECT_EQ(QXVM_ClassWord(missing), QXVM_CLASS_NONE);
    // With no class in the id the group word does not matter, so groups 3 and 9 compare equal;
    // with a real class word the groups must match too.
    EXPECT_TRUE(QXVM_SameTypeId(QXVM_MakeTypeId(3, QXVM_CLASS_NONE), QXVM_MakeTypeId(9, QXVM_CLASS_NONE)));
    EXPECT_FALSE(QXVM_SameTypeId(QXVM_MakeTypeId(3, 0x8001), QXVM_MakeTypeId(9, 0x8001)));
    const std::string tooLong(41, 'x');
    // A group name of 41 characters is refused, as it is for a class rename.
    EXPECT_EQ(QXVM_ClassOp2067(table, "", tooLong.c_str(), QXVM_CLASS_WINDOW), QXVM_NO_GROUP);
    QXVM_DestroyClassTable(table);
}

}  // namespace

// The nested tree in one walk: each class followed by the classes nested in it, at every depth,
// as asking for each nested class's own in turn gives them.
TEST(NestedClassTree, EachClassIsFollowedByItsOwnInTheGroupsOrder) {
    ClassTableRecord* table = QXVM_CreateClassTable();
    qxvm::ClassBuilder w(table, "/tmp/app.qxl", "w_tabs", QXVM_CLASS_WINDOW);
    // Without a last argument a control is nested in the window itself; the tab and its page are
    // passed below to nest controls deeper.
    const TypeId tab = w.AddControl("tab_1", QXVM_CLASS_TAB);
    w.AddControl("cb_ok", QXVM_CLASS_COMMANDBUTTON);
    const TypeId page = w.AddControl("tp_1", QXVM_CLASS_USEROBJECT, tab);
    w.AddControl("sle_1", QXVM_CLASS_SINGLELINEEDIT, page);
    w.AddControl("tp_2", QXVM_CLASS_USEROBJECT, tab);
    DWORD count = 0;
    GroupClassEntry* tree = QXVM_GetNestedClassTree(table, w.Main(), &count);
    std::vector<std::string> names;
    for (DWORD i = 0; i < count; ++i) names.push_back(tree[i].Name);
    // cb_ok was added before the pages but comes last, because everything below tab_1 is listed
    // before the next control of the window: tp_1 is followed by its own sle_1, then tp_2.
    EXPECT_EQ(names, (std::vector<std::string>{"tab_1", "tp_1", "sle_1", "tp_2", "cb_ok"}));
    if (tree != nullptr) QXVM_ContextFree(table, tree);
    // The count holds 5 from the walk above, so a class with nothing nested in it has to reset it
    // to 0 as well as answer null.
    EXPECT_EQ(QXVM_GetNestedClassTree(table, QXVM_MakeTypeId(QXVM_SYSTEM_GROUP, QXVM_CLASS_WINDOW), &count), nullptr);
    EXPECT_EQ(count, 0u);
    QXVM_DestroyClassTable(table);
}
