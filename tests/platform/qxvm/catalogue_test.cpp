/*
 * Checks the built-in classes of a class table against lists written here. Two tests take a row
 * per attribute, create an instance of its class, read the attribute records and look at the one
 * at the row's index; the third walks a range of type codes and needs no instance. Because the
 * rows hold plain positions, an attribute inserted into a class moves the later ones and can fail
 * their rows.
 */
#include "platform/qxvm/qxvm.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// GoogleTest builds a new fixture for each test, so the table is created afresh and nothing one
// test instantiates reaches the next.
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
        {QXVM_CLASS_CHECKBOX, 28, "ThreeState", "boolean", false},     {QXVM_CLASS_ROWSHEET, 15, "DataObject", "string", false},
        {QXVM_CLASS_ROWSHEET, 26, "BorderStyle", "borderstyle", false}, {QXVM_CLASS_DROPDOWNPICTURELISTBOX, 34, "Item", "string", true},
        {QXVM_CLASS_DROPDOWNPICTURELISTBOX, 42, "PictureMaskColor", "unsignedlong", false}, {QXVM_CLASS_DROPDOWNLISTBOX, 26, "AllowEdit", "boolean", false},
        {QXVM_CLASS_EDITMASK, 31, "Alignment", "alignment", false},   {QXVM_CLASS_EDITMASK, 48, "UseCodeTable", "boolean", false},
        {QXVM_CLASS_GRAPH, 15, "GraphType", "grgraphtype", false}, {QXVM_CLASS_GRAPH, 30, "Legend", "grlegendtype", false},
        {QXVM_CLASS_HSCROLLBAR, 13, "StdHeight", "boolean", false},     {QXVM_CLASS_VSCROLLBAR, 13, "StdWidth", "boolean", false},
        {QXVM_CLASS_LINE, 10, "EndY", "integer", false},          {QXVM_CLASS_OVAL, 12, "Height", "integer", false},
        {QXVM_CLASS_ROUNDRECTANGLE, 14, "CornerWidth", "integer", false},   {QXVM_CLASS_PICTURELISTBOX, 37, "PictureName", "string", true},
        {QXVM_CLASS_LISTBOX, 32, "BorderStyle", "borderstyle", false}, {QXVM_CLASS_LISTVIEW, 48, "View", "listviewview", false},
        {QXVM_CLASS_LISTVIEW, 62, "StatePictureMaskColor", "unsignedlong", false}, {QXVM_CLASS_OLECONTROL, 29, "LinkUpdateOptions", "omlinkupdateoptions", false},
        {QXVM_CLASS_OLECUSTOMCONTROL, 33, "UnderLine", "boolean", false},     {QXVM_CLASS_OLECUSTOMCONTROL, 35, "Alignment", "alignment", false},
        {QXVM_CLASS_PICTURE, 15, "PictureName", "string", false},    {QXVM_CLASS_PICTUREHYPERLINK, 18, "BorderStyle", "borderstyle", false},
        {QXVM_CLASS_PICTUREBUTTON, 22, "Text", "string", false},           {QXVM_CLASS_PICTUREBUTTON, 29, "VTextAlign", "vtextalign", false},
        {QXVM_CLASS_RICHTEXTEDIT, 41, "BorderStyle", "borderstyle", false}, {QXVM_CLASS_RICHTEXTEDIT, 35, "DocumentName", "string", false},
        {QXVM_CLASS_STATICHYPERLINK, 24, "Text", "string", false},           {QXVM_CLASS_TAB, 13, "Control", "dragcontrol", true},
        {QXVM_CLASS_TAB, 35, "TabPosition", "tabposition", false}, {QXVM_CLASS_TAB, 21, "UnderLine", "boolean", false},
        {QXVM_CLASS_TREEVIEW, 46, "StatePictureName", "string", true}, {QXVM_CLASS_TREEVIEW, 49, "StatePictureMaskColor", "long", false},
        {QXVM_CLASS_HPROGRESSBAR, 7, "Height", "integer", false},
        {QXVM_CLASS_GRAPH, 34, "TitleDispAttr", "grdispattr", false},  {QXVM_CLASS_GRAPH, 39, "Values", "graxis", false},
        {QXVM_CLASS_GRDISPATTR, 2, "TextSize", "integer", false},     {QXVM_CLASS_GRDISPATTR, 17, "Escapement", "integer", false},
        {QXVM_CLASS_GRAXIS, 8, "RoundToUnit", "grroundtotype", false}, {QXVM_CLASS_GRAXIS, 23, "DataType", "graxisdatatype", false},
        {QXVM_CLASS_GRAXIS, 27, "LabelDispAttr", "grdispattr", false},
    };
    for (const Case& c : cases) {
        RuntimeInstance* instance = QXVM_CreateInstance(table, QXVM_MakeTypeId(0, c.typeCode));
        ASSERT_NE(instance, nullptr) << c.typeCode;
        DWORD count = 0;
        VariableRecord* records = QXVM_GetAttrTable(table, instance, &count, 1);
        // Guards the reads below: the index is zero-based, so ThreeState at 28 needs at least 29
        // records, and a shorter table ends the test here instead of being read past its end.
        ASSERT_GT(count, c.index) << c.typeCode;
        EXPECT_STREQ(records[c.index].Name, c.name) << c.typeCode;
        EXPECT_STREQ(records[c.index].TypeName, c.type) << c.typeCode << " " << c.name;
        // The masked value is turned into a bool first, because 0x2000 is 8192 and would not equal
        // true. Rows with array false are checked too, so a plain attribute that carries the bit
        // fails.
        EXPECT_EQ((records[c.index].Flags & 0x2000) != 0, c.array) << c.typeCode << " " << c.name;
        QXVM_ContextFree(table, records);
        QXVM_DestroyInstance(table, instance);
    }
}

// The same default is read in two ways, as the text in its record and as a number from the
// instance, and both must fit: graph attribute 15 reads "colgraph" and 6.
TEST_F(Catalogue, EnumeratedDefaultsReadAsTheirNames) {
    struct Case {
        WORD typeCode;
        UINT index;
        const char* text;
        LONG value;
    };
    // Six of the ten rows expect 0, which says little alone; the text tells them apart, as 0 is
    // "tabsontop" in one class and "unsorted" in another.
    const Case cases[] = {
        {QXVM_CLASS_GRAPH, 15, "colgraph", 6}, {QXVM_CLASS_TAB, 35, "tabsontop", 0}, {QXVM_CLASS_EDITMASK, 41, "stringmask", 1},
        {QXVM_CLASS_PICTUREBUTTON, 28, "center", 1},   {QXVM_CLASS_PICTUREBUTTON, 29, "bottom", 3},    {QXVM_CLASS_TREEVIEW, 41, "unsorted", 0},
        {QXVM_CLASS_GRAXIS, 12, "continuous", 0},        {QXVM_CLASS_GRAXIS, 19, "linear", 0},          {QXVM_CLASS_GRAXIS, 21, "notic", 0},
        {QXVM_CLASS_GRDISPATTR, 10, "left", 0},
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
    // The last code tried is 16639. Since count starts at 0 on each pass, a code for which the
    // call reports no members is passed over.
    for (WORD code = QXVM_CLASS_BASEOBJECT; code < 16640; ++code) {
        DWORD count = 0;
        VariableRecord* members = QXVM_GetStructMembers(table, QXVM_MakeTypeId(0, code), &count);
        // New for each class, since different classes may share a name, as several do with
        // BorderStyle.
        std::set<std::string> names;
        // The second of the pair is false when the name was already in the set. Names are compared
        // exactly, so two that differ only in letter case would pass.
        for (DWORD i = 0; i < count; ++i) EXPECT_TRUE(names.insert(members[i].Name).second) << code << " " << members[i].Name;
        QXVM_ContextFree(table, members);
    }
}

}  // namespace
