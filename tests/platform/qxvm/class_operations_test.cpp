#include "platform/qxvm/qxvm.h"

#include <gtest/gtest.h>

namespace {

class ClassOperations : public ::testing::Test {
protected:
    void SetUp() override { table = QXVM_CreateClassTable(); }
    void TearDown() override { QXVM_DestroyClassTable(table); }
    ClassTableRecord* table = nullptr;
};

TEST_F(ClassOperations, BracketsNestAndModesComeBack) {
    QXVM_HEAP heap = nullptr;
    EXPECT_EQ(QXVM_SurfOp5591(table, heap), 1);
    EXPECT_EQ(QXVM_SurfOp5591(table, heap), 2);
    EXPECT_EQ(QXVM_SurfOp5592(table, heap), 1);
    EXPECT_EQ(QXVM_SurfOp5592(table, heap), 0);
    EXPECT_EQ(QXVM_SurfOp5592(table, heap), 0);  // an extra close does not go below 0
    DWORD previous = QXVM_ClassOp2240(table, 9);
    EXPECT_EQ(QXVM_ClassOp2240(table, 4), 9u);
    EXPECT_EQ(QXVM_ClassOp2240(table, previous), 4u);
    EXPECT_EQ(QXVM_ClassOp2240(table, previous), previous);
    EXPECT_TRUE(QXVM_ClassOp2021(table, 1));
}

TEST_F(ClassOperations, ClassesMatchAndAutoInstantiateIsInherited) {
    qxvm::ClassBuilder base(table, "lib.qxl", "n_base", QXVM_CLASS_NONVISUALOBJECT);
    base.SetAutoInstantiate(base.Main(), true);
    auto derived = qxvm::ClassBuilder::Inheriting(table, "lib.qxl", "n_derived", base.Main());
    qxvm::ClassBuilder plain(table, "lib.qxl", "n_plain", QXVM_CLASS_NONVISUALOBJECT);
    struct Case {
        TypeId a, b;
        bool same;
    };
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
    EXPECT_TRUE(QXVM_SameTypeId(table->CurrentClass, window.Main()));
    EXPECT_TRUE(QXVM_ClassOp2203(table, "app.qxl", "A_MAIN"));
    EXPECT_TRUE(QXVM_SameTypeId(table->CurrentClass, application.Main()));
    EXPECT_EQ(QXVM_ClassOp2236(table, window.Main(), "p_main", "app.qxl", "", 0), -1);
}

}  // namespace
