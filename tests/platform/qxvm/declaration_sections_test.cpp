/*
 * Builds a small window class with one button and checks the declaration text produced for its
 * variables. Text comes from the class model until a caller hands over its own, which is then
 * returned verbatim until null clears it. Instance and global sections are asked for by type id,
 * shared ones by group. A last test compares the two ways of reading an instance's attribute
 * values.
 */
#include "platform/qxvm/qxvm.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Lets a null result show up as a readable mismatch, since building a std::string from null is
// undefined.
std::string Or(const char* text) { return text == nullptr ? "<null>" : text; }

class Sections : public ::testing::Test {
protected:
    void SetUp() override {
        table = QXVM_CreateClassTable();
        qxvm::ClassBuilder w(table, "app.qxl", "w_main", QXVM_CLASS_WINDOW);
        window = w.Main();
        button = w.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
        w.AddInstanceVariable(window, "ii_count", "integer", "3");
        // The value is stored unquoted with plain inner quotes; the section writer adds the outer
        // quotes and escapes the inner ones as ~". The last argument, 1, comes out as the word
        // private.
        w.AddInstanceVariable(window, "is_title", "string", "a \"b\"", 1);
        // Array text is stored as it is written in source, so the writer moves the brackets behind
        // the name and copies the braces unchanged.
        w.AddInstanceVariable(window, "is_names", "string[]", "{\"a~\"b\",\"c,d\"}");
        w.AddSharedVariable("si_rows", "long");
        w.AddGlobalVariable("gs_user", "string", "guest");
        group = w.Group();
    }
    void TearDown() override { QXVM_DestroyClassTable(table); }

    ClassTableRecord* table = nullptr;
    TypeId window = 0, button = 0;
    WORD group = 0;
};

TEST_F(Sections, EachSectionIsWrittenFromTheModel) {
    EXPECT_EQ(Or(QXVM_ClassOp2268(table, window)),
              "type variables\r\ninteger ii_count = 3\r\nprivate string is_title = \"a ~\"b~\"\"\r\n"
              "string is_names[] = {\"a~\"b\",\"c,d\"}\r\nend variables\r\n");
    EXPECT_EQ(Or(QXVM_ClassOp2175(table, group, nullptr)), "shared variables\r\nlong si_rows\r\nend variables\r\n");
    EXPECT_EQ(Or(QXVM_ClassOp2174(table, window)), "global variables\r\nstring gs_user = \"guest\"\r\nend variables\r\n");
    // Empty sections, unknown holders.
    EXPECT_EQ(QXVM_ClassOp2268(table, button), nullptr);  // the control holder is no instance variable
    EXPECT_EQ(QXVM_ClassOp2266(table, window), nullptr);
    EXPECT_EQ(QXVM_ClassOp2175(table, QXVM_SYSTEM_GROUP, nullptr), nullptr);
    EXPECT_EQ(QXVM_ClassOp2175(table, 77, nullptr), nullptr);
    // This id has the window's group but a type number no class there uses, so the lookup must
    // fail.
    EXPECT_EQ(QXVM_ClassOp2268(table, QXVM_MakeTypeId(group, 0x8F00)), nullptr);
}

TEST_F(Sections, AHandedOverTextIsAnsweredUntilCleared) {
    const char edited[] = "type variables\r\n// counters\r\ninteger ii_count = 3\r\nend variables\r\n";
    ASSERT_TRUE(QXVM_ClassOp2267(table, window, edited));
    EXPECT_EQ(Or(QXVM_ClassOp2268(table, window)), edited);
    // Shared variables belong to the group, so text set through the button's id is read back
    // through the group.
    ASSERT_TRUE(QXVM_ClassOp2173(table, button, "shared variables\r\nend variables\r\n"));  // to the button's group
    EXPECT_EQ(Or(QXVM_ClassOp2175(table, group, nullptr)), "shared variables\r\nend variables\r\n");
    ASSERT_TRUE(QXVM_ClassOp2265(table, window, "type prototypes\r\nfunction long f() library \"k.dll\"\r\nend prototypes"));
    EXPECT_EQ(Or(QXVM_ClassOp2266(table, window)).substr(0, 16), "type prototypes\r");
    ASSERT_TRUE(QXVM_ClassOp2267(table, window, nullptr));
    // 32 characters reach just past ii_count. The handed-over text has its comment line there, so
    // a match proves the section is generated from the model again.
    EXPECT_EQ(Or(QXVM_ClassOp2268(table, window)).substr(0, 32), "type variables\r\ninteger ii_count");
    EXPECT_FALSE(QXVM_ClassOp2172(table, QXVM_MakeTypeId(group, 0x8F00), "global variables"));
}

TEST_F(Sections, TheAttributeTableIsTheInstancesRecords) {
    RuntimeInstance* instance = QXVM_CreateInstance(table, window);
    ASSERT_NE(instance, nullptr);
    DWORD tableCount = 0, recordCount = 0;
    VariableRecord* attributes = QXVM_GetAttrTable(table, instance, &tableCount, 1);
    VariableRecord* records = QXVM_GetInstanceAttrRecords(table, instance, &recordCount, 1);
    ASSERT_EQ(tableCount, recordCount);
    constexpr UINT kWindowType = 20, kTitle = 10;
    // Stops the test before the fixed indices 10 and 20 could read past the table.
    ASSERT_GT(tableCount, kWindowType);
    EXPECT_STREQ(attributes[kWindowType].ValueText, "main");  // an enumerated value by its name
    EXPECT_STREQ(attributes[kTitle].ValueText, "Untitled");
    for (DWORD i = 0; i < tableCount; ++i) EXPECT_STREQ(attributes[i].ValueText, records[i].ValueText);
    // Both tables are the caller's to free, each on its own.
    QXVM_ContextFree(table, attributes);
    QXVM_ContextFree(table, records);
    QXVM_DestroyInstance(table, instance);
}

}  // namespace
