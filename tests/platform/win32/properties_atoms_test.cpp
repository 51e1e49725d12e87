#include <gtest/gtest.h>

#include "tests/support/window_test.h"

namespace {

using qxtest::WindowTest;

class PropertiesTest : public WindowTest {};

TEST(AtomsTest, NamesAreCountedAndFoundIgnoringCase) {
    ATOM atom = GlobalAddAtomA("QxTestAtom");
    ASSERT_GE(atom, MAXINTATOM);
    EXPECT_EQ(GlobalAddAtomA("qxtestatom"), atom);
    EXPECT_EQ(GlobalFindAtomA("QXTESTATOM"), atom);
    char name[32];
    EXPECT_EQ(GlobalGetAtomNameA(atom, name, sizeof name), 10u);
    EXPECT_STREQ(name, "QxTestAtom");
    EXPECT_EQ(GlobalDeleteAtom(atom), 0);
    EXPECT_EQ(GlobalFindAtomA("QxTestAtom"), atom) << "one reference is left";
    EXPECT_EQ(GlobalDeleteAtom(atom), 0);
    EXPECT_EQ(GlobalFindAtomA("QxTestAtom"), 0);
    EXPECT_EQ(GlobalDeleteAtom(atom), atom) << "a deleted atom cannot be deleted again";
}

TEST(AtomsTest, NumbersAreTheirOwnAtomsAndTheLocalTableIsSeparate) {
    EXPECT_EQ(GlobalAddAtomA("#123"), 123);
    EXPECT_EQ(GlobalAddAtomA(MAKEINTATOM(123)), 123);
    char name[8];
    GlobalGetAtomNameA(123, name, sizeof name);
    EXPECT_STREQ(name, "#123");
    EXPECT_EQ(GlobalAddAtomA(""), 0);
    EXPECT_EQ(GlobalAddAtomA(std::string(256, 'x').c_str()), 0);
    ATOM local = AddAtomA("QxLocalOnly");
    EXPECT_NE(local, 0);
    EXPECT_EQ(GlobalFindAtomA("QxLocalOnly"), 0);
    EXPECT_EQ(DeleteAtom(local), 0);
}

TEST_F(PropertiesTest, ANameAndItsAtomReachTheSameEntry) {
    HWND window = Make(WS_POPUP);
    int data = 0;
    ASSERT_TRUE(SetPropA(window, "QxProp", &data));
    ATOM atom = GlobalFindAtomA("QxProp");
    EXPECT_EQ(GetPropA(window, MAKEINTATOM(atom)), &data);
    SetPropA(window, MAKEINTATOM(atom), &window);
    EXPECT_EQ(GetPropA(window, "QxProp"), &window);

    EnumPropsA(window, [](HWND, LPCSTR name, HANDLE) {
        EXPECT_STREQ(name, "QxProp");
        return TRUE;
    });
    EXPECT_EQ(RemovePropA(window, MAKEINTATOM(atom)), &window);
    EXPECT_EQ(GetPropA(window, "QxProp"), nullptr);
    EXPECT_EQ(GlobalFindAtomA("QxProp"), 0) << "the property gave its atom reference back";
}

TEST_F(PropertiesTest, ADestroyedWindowGivesItsAtomReferencesBack) {
    HWND window = Make(WS_POPUP);
    SetPropA(window, "QxGoesWithWindow", window);
    DestroyWindow(window);
    EXPECT_EQ(GlobalFindAtomA("QxGoesWithWindow"), 0);
    EXPECT_EQ(GetPropA(window, "QxGoesWithWindow"), nullptr);
}

}  // namespace
