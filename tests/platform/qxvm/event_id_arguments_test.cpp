/*
 * Checks the argument lists declared for predefined event ids and the names given to type ids. A
 * helper reads a list through the C interface into comparable values, so whole lists can be
 * matched in one expectation. Ids fall into families sharing a list, such as keys, mouse and plain
 * messages, and some have an empty list.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/qxvm/class_builder.h"
#include "platform/qxvm/qxvm.h"

namespace {

struct ArgumentOf {
    std::string name;
    std::string type;
    DWORD pass;
    bool operator==(const ArgumentOf&) const = default;
};

// An id with no arguments still has a list, so an empty result here doesn't tell it apart from an
// unknown id; the tests check the list pointer for that.
std::vector<ArgumentOf> ArgumentsOf(ClassTableRecord* table, const char* eventId) {
    const QXVM_RoutineArgList* list = QXVM_GetRoutineArgList(table, eventId);
    std::vector<ArgumentOf> arguments;
    // Index -1 asks for the number of arguments instead of one of them, so the output pointers may
    // be null.
    for (LONG at = 0, count = QXVM_GetRoutineArgument(list, -1, nullptr, nullptr, nullptr); at < count; ++at) {
        const char* name = nullptr;
        TypeId type = 0;
        // Starts at a value no expected list contains, so a pass mode that is never written shows
        // up as a mismatch.
        DWORD pass = 9;
        EXPECT_EQ(QXVM_GetRoutineArgument(list, at, &name, &type, &pass), 1);
        arguments.push_back({name, QXVM_GetTypeName(table, type), pass});
    }
    return arguments;
}

// Each predefined event id declares the arguments a user event mapped to it receives.
TEST(EventIdArguments, EveryEventIdHasItsArgumentList) {
    ClassTableRecord* table = QXVM_CreateClassTable();
    const std::vector<ArgumentOf> key{{"keycode", "unsignedlong", 0}, {"keyflags", "unsignedlong", 0}};
    const std::vector<ArgumentOf> mouse{{"flags", "unsignedlong", 0}, {"xpos", "integer", 0}, {"ypos", "integer", 0}};
    const std::vector<ArgumentOf> message{{"wparam", "unsignedlong", 0}, {"lparam", "long", 0}};
    EXPECT_EQ(ArgumentsOf(table, "qxe_keydown"), key);
    // The upper-case spelling checks that ids are found regardless of letter case.
    EXPECT_EQ(ArgumentsOf(table, "QXE_KEYUP"), key);
    EXPECT_EQ(ArgumentsOf(table, "qxe_lbuttondown"), mouse);
    EXPECT_EQ(ArgumentsOf(table, "qxe_custom07"), message);
    EXPECT_TRUE(ArgumentsOf(table, "qxe_paint").empty());
    EXPECT_TRUE(ArgumentsOf(table, "qxe_timer").empty());
    for (UINT id = 0; id < QXVM_EventIdCount(); ++id)
        EXPECT_NE(QXVM_GetRoutineArgList(table, QXVM_EventIdName(id)), nullptr) << QXVM_EventIdName(id);
    // A text that names no id has no list; past the end nothing is answered.
    EXPECT_EQ(QXVM_GetRoutineArgList(table, "qxe_nothing"), nullptr);
    EXPECT_EQ(QXVM_GetRoutineArgument(nullptr, -1, nullptr, nullptr, nullptr), 0);
    const char* name = "kept";
    // The key list has two arguments, at 0 and 1, so 2 is the first index past the end and must
    // leave the name untouched.
    EXPECT_EQ(QXVM_GetRoutineArgument(QXVM_GetRoutineArgList(table, "qxe_keydown"), 2, &name, nullptr, nullptr), 0);
    EXPECT_STREQ(name, "kept");
    QXVM_DestroyClassTable(table);
}

TEST(EventIdArguments, TypeNamesOfBasicSystemAndUserTypes) {
    ClassTableRecord* table = QXVM_CreateClassTable();
    qxvm::ClassBuilder window(table, "a.qxl", "w_main", QXVM_CLASS_WINDOW);
    EXPECT_STREQ(QXVM_GetTypeName(table, QXVM_MakeTypeId(QXVM_SYSTEM_GROUP, QXVM_TYPE_STRING)), "string");
    EXPECT_STREQ(QXVM_GetTypeName(table, QXVM_MakeTypeId(QXVM_SYSTEM_GROUP, QXVM_CLASS_WINDOW)), "window");
    EXPECT_STREQ(QXVM_GetTypeName(table, window.Main()), "w_main");
    QXVM_DestroyClassTable(table);
}

}  // namespace
