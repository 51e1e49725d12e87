#include "platform/qxvm/qxvm.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

class Catalogue : public ::testing::Test {
protected:
    void SetUp() override { table = QXVM_CreateClassTable(); }
    void TearDown() override { QXVM_DestroyClassTable(table); }
    ClassTableRecord* table = nullptr;
};

// Attribute indexes that the reports and the picture read by number, with the value text a new
// instance shows there.
TEST_F(Catalogue, AttributesSitAtTheIndexesTheirReadersUse) {
    struct Case {
        WORD typeCode;
        UINT index;
        const char* name;
        const char* type;
        bool array;
    };
    const Case cases[] = {
        {16519, 28, "ThreeState", "boolean", false},     {16498, 15, "DataObject", "string", false},
        {16498, 26, "BorderStyle", "borderstyle", false}, {16524, 34, "Item", "string", true},
        {16524, 42, "PictureMaskColor", "unsignedlong", false}, {16523, 26, "AllowEdit", "boolean", false},
        {16557, 31, "Alignment", "alignment", false},   {16557, 48, "UseCodeTable", "boolean", false},
        {16525, 15, "GraphType", "grgraphtype", false}, {16525, 30, "Legend", "grlegendtype", false},
        {16528, 13, "StdHeight", "boolean", false},     {16555, 13, "StdWidth", "boolean", false},
        {16530, 10, "EndY", "integer", false},          {16539, 12, "Height", "integer", false},
        {16548, 14, "CornerWidth", "integer", false},   {16532, 37, "PictureName", "string", true},
        {16531, 32, "BorderStyle", "borderstyle", false}, {16534, 48, "View", "listviewview", false},
        {16534, 62, "StatePictureMaskColor", "unsignedlong", false}, {16543, 29, "LinkUpdateOptions", "omlinkupdateoptions", false},
        {16544, 33, "UnderLine", "boolean", false},     {16544, 35, "Alignment", "alignment", false},
        {16517, 15, "PictureName", "string", false},    {16559, 18, "BorderStyle", "borderstyle", false},
        {16558, 22, "Text", "string", false},           {16558, 29, "VTextAlign", "vtextalign", false},
        {16547, 41, "BorderStyle", "borderstyle", false}, {16547, 35, "DocumentName", "string", false},
        {16550, 24, "Text", "string", false},           {16551, 13, "Control", "dragcontrol", true},
        {16551, 35, "TabPosition", "tabposition", false}, {16551, 21, "UnderLine", "boolean", false},
        {16553, 46, "StatePictureName", "string", true}, {16553, 49, "StatePictureMaskColor", "long", false},
        {16527, 7, "Height", "integer", false},
    };
    for (const Case& c : cases) {
        RuntimeInstance* instance = QXVM_CreateInstance(table, QXVM_MakeTypeId(0, c.typeCode));
        ASSERT_NE(instance, nullptr) << c.typeCode;
        DWORD count = 0;
        VariableRecord* records = QXVM_GetAttrTable(table, instance, &count, 1);
        ASSERT_GT(count, c.index) << c.typeCode;
        EXPECT_STREQ(records[c.index].Name, c.name) << c.typeCode;
        EXPECT_STREQ(records[c.index].TypeName, c.type) << c.typeCode << " " << c.name;
        EXPECT_EQ((records[c.index].Flags & 0x2000) != 0, c.array) << c.typeCode << " " << c.name;
        QXVM_ContextFree(table, records);
        QXVM_DestroyInstance(table, instance);
    }
}

TEST_F(Catalogue, EnumeratedDefaultsReadAsTheirNames) {
    struct Case {
        WORD typeCode;
        UINT index;
        const char* text;
        LONG value;
    };
    const Case cases[] = {
        {16525, 15, "colgraph", 6}, {16551, 35, "tabsontop", 0}, {16557, 41, "stringmask", 1},
        {16558, 28, "center", 1},   {16558, 29, "bottom", 3},    {16553, 41, "unsorted", 0},
    };
    for (const Case& c : cases) {
        RuntimeInstance* instance = QXVM_CreateInstance(table, QXVM_MakeTypeId(0, c.typeCode));
        ASSERT_NE(instance, nullptr);
        DWORD count = 0;
        VariableRecord* records = QXVM_GetAttrTable(table, instance, &count, 1);
        ASSERT_GT(count, c.index);
        EXPECT_STREQ(records[c.index].ValueText, c.text) << c.typeCode;
        EXPECT_EQ(QXVM_GetAttrInt(table, instance, c.index), c.value) << c.typeCode;
        QXVM_ContextFree(table, records);
        QXVM_DestroyInstance(table, instance);
    }
}

// Shared blocks placed at overlapping offsets would give one class two attributes of one name.
TEST_F(Catalogue, NoClassHasAnAttributeNameTwice) {
    for (WORD code = 16480; code < 16640; ++code) {
        DWORD count = 0;
        VariableRecord* members = QXVM_GetStructMembers(table, QXVM_MakeTypeId(0, code), &count);
        std::set<std::string> names;
        for (DWORD i = 0; i < count; ++i) EXPECT_TRUE(names.insert(members[i].Name).second) << code << " " << members[i].Name;
        QXVM_ContextFree(table, members);
    }
}

}  // namespace
