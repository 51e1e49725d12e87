/*
 * Exercises the atom tables and the window properties built on them. The atom tests count
 * references by hand: an add is paired with a delete, and a failed find shows that the last
 * reference has gone. The property tests use the same probe to tell who owns a name's atom, the
 * property or the caller. The global table is shared beyond a single window, so a test that adds
 * atoms itself also has to release them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/window_test.h"

namespace {

using qxtest::WindowTest;

class PropertiesTest : public WindowTest {};

TEST(AtomsTest, NamesAreCountedAndFoundIgnoringCase) {
    ATOM atom = GlobalAddAtomA("QxTestAtom");
    ASSERT_GE(atom, MAXINTATOM);
    // Adding the name in another case takes a second reference on the same atom, which is why two
    // deletes are needed below before the name disappears. The spelling of the first add is the
    // one kept.
    EXPECT_EQ(GlobalAddAtomA("qxtestatom"), atom);
    EXPECT_EQ(GlobalFindAtomA("QXTESTATOM"), atom);
    char name[32];
    // The length returned leaves out the terminating null: "QxTestAtom" has 10 characters.
    EXPECT_EQ(GlobalGetAtomNameA(atom, name, sizeof name), 10u);
    EXPECT_STREQ(name, "QxTestAtom");
    EXPECT_EQ(GlobalDeleteAtom(atom), 0);
    EXPECT_EQ(GlobalFindAtomA("QxTestAtom"), atom) << "one reference is left";
    EXPECT_EQ(GlobalDeleteAtom(atom), 0);
    EXPECT_EQ(GlobalFindAtomA("QxTestAtom"), 0);
    EXPECT_EQ(GlobalDeleteAtom(atom), atom) << "a deleted atom cannot be deleted again";
}

TEST(AtomsTest, NumbersAreTheirOwnAtomsAndTheLocalTableIsSeparate) {
    // Values below MAXINTATOM are integer atoms: they stand for themselves, take no table entry
    // and are not counted, so nothing has to be deleted afterwards.
    EXPECT_EQ(GlobalAddAtomA("#123"), 123);
    EXPECT_EQ(GlobalAddAtomA(MAKEINTATOM(123)), 123);
    char name[8];
    GlobalGetAtomNameA(123, name, sizeof name);
    EXPECT_STREQ(name, "#123");
    EXPECT_EQ(GlobalAddAtomA(""), 0);
    // An atom name may have at most 255 characters, so 256 is the shortest length that fails.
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
    // Finding an atom adds no reference. The property's own reference is therefore the only one,
    // and the last check can expect the name to be gone after the removal.
    ATOM atom = GlobalFindAtomA("QxProp");
    EXPECT_EQ(GetPropA(window, MAKEINTATOM(atom)), &data);
    // Setting through the atom replaces the value of the existing entry; the enumeration below
    // would still see the one name.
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

// What EnumPropsA gives, in order, as "atom=value" with the value a number.
std::vector<std::string> Listed(HWND window) {
    // A lambda passed as a plain callback cannot capture, but it can reach a static local. The
    // pointer is set anew on each call and refers to a vector on the stack, so it is good only
    // while the enumeration runs.
    static std::vector<std::string>* listed = nullptr;
    std::vector<std::string> found;
    listed = &found;
    EnumPropsA(window, [](HWND, LPCSTR name, HANDLE data) {
        // Properties set by integer atom are enumerated with the atom itself in place of a name
        // pointer. It must be printed as a number, never read as a string: atom 11 with value 1
        // gives "11=1".
        listed->push_back(std::to_string(reinterpret_cast<ULONG_PTR>(name)) + "=" + std::to_string(reinterpret_cast<ULONG_PTR>(data)));
        return TRUE;
    });
    return found;
}

HANDLE Value(int value) { return reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(value)); }

// Properties set, changed and removed in any order are listed in the order they were set, each
// with its last value; a window whose every property went takes new ones.
TEST_F(PropertiesTest, PropertiesKeepTheOrderTheyWereSetInAsTheyComeAndGo) {
    HWND window = Make(WS_POPUP);
    const struct {
        char action;  // 's': set, 'r': remove
        int atom, value;
        std::vector<std::string> listed;
    } kSteps[] = {
        {'s', 11, 1, {"11=1"}},
        {'s', 12, 2, {"11=1", "12=2"}},
        {'s', 13, 3, {"11=1", "12=2", "13=3"}},
        {'s', 14, 4, {"11=1", "12=2", "13=3", "14=4"}},
        {'s', 15, 5, {"11=1", "12=2", "13=3", "14=4", "15=5"}},
        {'s', 12, 20, {"11=1", "12=20", "13=3", "14=4", "15=5"}},
        {'r', 13, 3, {"11=1", "12=20", "14=4", "15=5"}},
        {'r', 11, 1, {"12=20", "14=4", "15=5"}},
        {'r', 15, 5, {"12=20", "14=4"}},
        {'s', 11, 6, {"12=20", "14=4", "11=6"}},
        {'r', 12, 20, {"14=4", "11=6"}},
        {'r', 14, 4, {"11=6"}},
        {'r', 11, 6, {}},
        {'s', 16, 7, {"16=7"}},
    };
    // The steps build on one another in a single window, so their order matters. Atom 12 set again
    // keeps its place and only changes to 20, whereas atom 11, removed and set again, comes back
    // at the end: 12=20, 14=4, 11=6.
    for (const auto& step : kSteps) {
        if (step.action == 's') {
            ASSERT_TRUE(SetPropA(window, MAKEINTATOM(step.atom), Value(step.value)));
        } else {
            EXPECT_EQ(RemovePropA(window, MAKEINTATOM(step.atom)), Value(step.value)) << step.atom;
            // A second removal finds nothing, which shows that the first left no duplicate behind.
            EXPECT_EQ(RemovePropA(window, MAKEINTATOM(step.atom)), nullptr) << step.atom;
        }
        EXPECT_EQ(Listed(window), step.listed) << step.action << step.atom;
    }
    EXPECT_EQ(GetPropA(window, MAKEINTATOM(16)), Value(7));
}

// Which properties hold their atom follows each one as others come and go (across more than
// eight properties): a property set by name gives its atom reference back when the window goes;
// one set by a caller's atom leaves that atom to the caller.
TEST_F(PropertiesTest, EachPropertyKeepsWhetherItHoldsItsAtomAsOthersComeAndGo) {
    HWND window = Make(WS_POPUP);
    std::vector<std::string> named, callers;
    std::vector<ATOM> callerAtoms;
    for (int i = 0; i < 12; ++i) {
        const std::string name = "QxHeld" + std::to_string(i);
        // Even numbers are set by name and odd ones by atom, so the two kinds of ownership
        // alternate and a flag that slipped to a neighbouring entry would show.
        if (i % 2 == 0) {
            ASSERT_TRUE(SetPropA(window, name.c_str(), Value(100 + i)));
            named.push_back(name);
        } else {
            const ATOM atom = GlobalAddAtomA(name.c_str());
            ASSERT_TRUE(SetPropA(window, MAKEINTATOM(atom), Value(100 + i)));
            callers.push_back(name);
            callerAtoms.push_back(atom);
        }
    }
    for (const char* gone : {"QxHeld0", "QxHeld5", "QxHeld8"}) {
        // The removal goes through the atom even for properties set by name: what decides whether
        // the reference is released is how the property was set, not how it is removed.
        const ATOM atom = GlobalFindAtomA(gone);
        ASSERT_NE(RemovePropA(window, MAKEINTATOM(atom)), nullptr) << gone;
        EXPECT_EQ(GetPropA(window, gone), nullptr) << gone;
    }
    EXPECT_EQ(GlobalFindAtomA("QxHeld0"), 0) << "set by name: its reference went with it";
    EXPECT_EQ(GlobalFindAtomA("QxHeld8"), 0);
    EXPECT_NE(GlobalFindAtomA("QxHeld5"), 0) << "set by the caller's atom: the caller's reference stays";
    // Three of the twelve are gone, so these additions bring the window from nine properties to
    // eleven and test entries made after removals.
    for (const char* added : {"QxHeldLate1", "QxHeldLate2"}) {
        ASSERT_TRUE(SetPropA(window, added, Value(99)));
        named.push_back(added);
    }
    EXPECT_EQ(GetPropA(window, "QxHeld11"), Value(111));
    EXPECT_EQ(GetPropA(window, "QxHeldLate2"), Value(99));
    DestroyWindow(window);
    // The list still holds QxHeld0 and QxHeld8, removed earlier, along with the names that only
    // the window's destruction releases.
    for (const std::string& name : named) EXPECT_EQ(GlobalFindAtomA(name.c_str()), 0) << name;
    for (size_t i = 0; i < callers.size(); ++i) {
        EXPECT_EQ(GlobalFindAtomA(callers[i].c_str()), callerAtoms[i]) << callers[i];
        // The caller's reference outlives both the property and the window, so it is given back
        // here, also for QxHeld5.
        GlobalDeleteAtom(callerAtoms[i]);
    }
}

}  // namespace
