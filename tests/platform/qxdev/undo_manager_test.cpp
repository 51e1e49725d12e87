/*
 * Drives an undo manager through its interface with units that log their Undo and Redo calls, and
 * judges it by the restored values, the log and the units' reference counts. Change reads the old
 * value from the target, makes the edit and hands the unit to the manager, so a test body reads
 * like a series of user edits. The fixture owns those units while the manager just holds
 * references, so the manager has to be released first and the counts checked afterwards. Units
 * declared inside a test body must have left the manager before the body returns.
 */
#include <gtest/gtest.h>

#include "tests/support/test_object.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/qxdev/string_conversions.h"
#include "platform/qxdev/qxdev.h"

namespace {

// {6B0F7E21-3A4C-4D5E-9F60-718293A4B5C6}
QX_DEFINE_GUID(kValueChangeKind, 0x6B0F7E21, 0x3A4C, 0x4D5E, 0x9F, 0x60, 0x71, 0x82, 0x93, 0xA4, 0xB5, 0xC6);

// A unit that sets an int back and forth; units of one int merge (the later's new value
// wins). It logs its calls and can be told to fail.
class ValueUnit final : public qxtest::TestObject<IQXWS_UndoUnit, IQXWS_UndoUnitMerge> {
public:
    ValueUnit(int& target, int oldValue, int newValue, std::vector<std::string>& log, bool mergeable = true)
        : target_(target), old_(oldValue), new_(newValue), log_(log), mergeable_(mergeable) {}
    HRESULT Undo() override { return Apply("undo", old_); }
    HRESULT Redo() override { return Apply("redo", new_); }
    HRESULT GetDescription(IQXVM_String** description) override { return qxdev::AnswerString("Value Change", description); }
    // Compares the addresses of the two targets, not their values. The cast is unchecked, so a
    // unit that offers this merge kind has to be a ValueUnit.
    HRESULT CanMerge(IQXWS_UndoUnitMerge* other, BOOL* canMerge) override {
        *canMerge = &static_cast<ValueUnit*>(other)->target_ == &target_;
        return S_OK;
    }
    HRESULT Merge(IQXWS_UndoUnitMerge* other) override {
        // old_ stays as it was: 1 to 2 merged with 2 to 3 and then 3 to 4 leaves one unit that
        // goes from 1 to 4.
        new_ = static_cast<ValueUnit*>(other)->new_;
        return S_OK;
    }
    HRESULT GetMergeKind(GUID* kind) override {
        *kind = kValueChangeKind;
        return S_OK;
    }

    // Set after the unit was added, to make its next Undo or Redo answer E_FAIL without touching
    // the target.
    bool fail = false;

private:
    // The class implements the merge interface in any case; a unit made with mergeable false hides
    // it from the query instead, so a caller sees a plain undo unit.
    void* FindInterface(REFIID iid) override {
        if (!mergeable_ && IsEqualGUID(iid, IID_IQXWS_UndoUnitMerge)) return nullptr;
        return TestObject::FindInterface(iid);
    }

    HRESULT Apply(const char* what, int value) {
        // Logged before the failure check, so a call that fails shows in the log too.
        log_.push_back(std::string(what) + " " + std::to_string(value));
        if (fail) return E_FAIL;
        target_ = value;
        return S_OK;
    }
    int& target_;
    int old_, new_;
    std::vector<std::string>& log_;
    bool mergeable_;
};

class UndoManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        IQXWS_UndoManager* raw = nullptr;
        ASSERT_EQ(QXDEV_CreateUndoManager(&raw), S_OK);
        // Takes over the reference the create call returned, so emptying the pointer in TearDown
        // lets the manager go.
        manager = CQX_IfacePtr<IQXWS_UndoManager>::Adopt(raw);
    }
    // Makes a unit, changes the value as the edit would, and hands the unit over.
    ValueUnit& Change(int& target, int to, bool mergeable = true) {
        // The old value is read from target here, so this has to come before the assignment below.
        // With value at 1, Change(value, 2) makes a unit from 1 to 2.
        units.push_back(std::make_unique<ValueUnit>(target, target, to, log, mergeable));
        target = to;
        // Accepts any success code, because Change is also used while the manager is suspended.
        EXPECT_TRUE(SUCCEEDED(manager->Add(units.back().get())));
        // The unit lives on the heap, so this reference stays valid when the vector grows.
        return *units.back();
    }
    bool CanUndo() {
        // Starts as FALSE, so a call that fails without writing the flag reads as nothing to undo.
        BOOL flag = FALSE;
        manager->CanUndo(&flag);
        return flag != FALSE;
    }
    bool CanRedo() {
        BOOL flag = FALSE;
        manager->CanRedo(&flag);
        return flag != FALSE;
    }
    // Copies the description and releases the string it was given. A failing call becomes
    // "(none)", which tests compare like any other text.
    std::string UndoText() {
        IQXVM_String* text = nullptr;
        if (FAILED(manager->GetUndoDescription(&text))) return "(none)";
        std::string result = qxdev::TextOf(text);
        text->Release();
        return result;
    }
    // The manager goes first, so that a count above 1 can only mean a reference it did not give
    // back. The ints the units refer to were locals of the test body and are gone by now, so no
    // unit may be run here.
    void TearDown() override {
        manager = CQX_IfacePtr<IQXWS_UndoManager>();
        for (auto& unit : units) EXPECT_EQ(unit->references, 1u) << "the manager kept a reference";
    }

    std::vector<std::string> log;
    // Declared after log and before manager, so destruction runs manager, units, log, and nothing
    // outlives what it refers to.
    std::vector<std::unique_ptr<ValueUnit>> units;
    CQX_IfacePtr<IQXWS_UndoManager> manager;
};

TEST_F(UndoManagerTest, ThreeMergeableUnitsMakeOneStepThatRestoresTheFirstValue) {
    int value = 1;
    Change(value, 2);
    Change(value, 3);
    Change(value, 4);
    // One reference is the unit's own, the other the manager's.
    EXPECT_EQ(units[0]->references, 2u);
    EXPECT_EQ(units[2]->references, 1u);  // merged, not kept

    EXPECT_EQ(manager->Undo(), S_OK);
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(CanUndo());
    EXPECT_EQ(manager->Redo(), S_OK);
    EXPECT_EQ(value, 4);
}

TEST_F(UndoManagerTest, UnitsOfDifferentTargetsOrWithoutMergeStayApart) {
    int first = 0, second = 0;
    Change(first, 1);
    Change(second, 1);
    Change(second, 2, false);
    // Takes back the unit that hides its merge interface, from 2 to 1. The next Undo takes second
    // from 1 to 0 and leaves first alone, which shows three separate steps.
    manager->Undo();
    EXPECT_EQ(second, 1);
    manager->Undo();
    EXPECT_EQ(second, 0);
    EXPECT_EQ(first, 1);
}

// A unit is offered only to the unit added just before it: not past a unit that cannot merge,
// another target's unit or a Clear (its units are gone), in a group as on its own.
TEST_F(UndoManagerTest, AUnitIsOfferedOnlyToTheUnitAddedJustBeforeIt) {
    struct Added {
        char target;  // 'x' or 'y'
        bool mergeable;
        bool clearedBefore;
    };
    struct Case {
        const char* name;
        bool grouped;
        std::vector<Added> added;
        // stepsKept counts the Undo calls that answer S_OK, unitsKept the units that ran in them.
        // A group is one step however many units it holds.
        size_t stepsKept, unitsKept;
    };
    // In "grouped runs" the first two x units merge, y stands between, and the last x stays apart:
    // three units in one step. In "grouped, after a clear" the first x is gone, the second starts
    // afresh and the third merges into it, which leaves one.
    const Case cases[] = {
        {"merging runs", false, {{'x', true, false}, {'x', true, false}, {'y', true, false}, {'y', true, false}}, 2, 2},
        {"past a unit that cannot merge", false, {{'x', true, false}, {'x', false, false}, {'x', true, false}}, 3, 3},
        {"past another target", false, {{'x', true, false}, {'y', true, false}, {'x', true, false}}, 3, 3},
        {"grouped runs", true, {{'x', true, false}, {'x', true, false}, {'y', true, false}, {'x', true, false}}, 1, 3},
        {"grouped, past a unit that cannot merge", true, {{'x', true, false}, {'x', false, false}, {'x', true, false}}, 1, 3},
        {"grouped, after a clear", true, {{'x', true, false}, {'x', true, true}, {'x', true, false}}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IQXWS_UndoManager* raw = nullptr;
        ASSERT_EQ(QXDEV_CreateUndoManager(&raw), S_OK);
        manager = CQX_IfacePtr<IQXWS_UndoManager>::Adopt(raw);
        int x = 0, y = 0;
        if (c.grouped) manager->BeginGroup(nullptr);
        for (const Added& added : c.added) {
            if (added.clearedBefore) manager->Clear();
            int& target = added.target == 'x' ? x : y;
            Change(target, target + 1, added.mergeable);
        }
        if (c.grouped) manager->EndGroup();
        // Drops the undo lines of the case before, so that the size below counts this case's
        // units.
        log.clear();
        size_t steps = 0;
        while (manager->Undo() == S_OK) ++steps;
        EXPECT_EQ(steps, c.stepsKept);
        EXPECT_EQ(log.size(), c.unitsKept);
        // Released while x and y still exist, because the units it kept refer to them.
        manager = CQX_IfacePtr<IQXWS_UndoManager>();
    }
}

TEST_F(UndoManagerTest, AGroupUndoesAsOneStepWithTheGroupsDescription) {
    int a = 0, b = 0;
    CQX_IfacePtr<IQXVM_String> outer = CQX_IfacePtr<IQXVM_String>::Adopt(qxdev::NewString("Size/Move"));
    CQX_IfacePtr<IQXVM_String> inner = CQX_IfacePtr<IQXVM_String>::Adopt(qxdev::NewString("Inner"));
    manager->BeginGroup(outer.Get());
    Change(a, 1);
    // The inner group opens no step of its own: its unit joins the outer step, and its description
    // gives way to the outer one.
    manager->BeginGroup(inner.Get());
    Change(b, 1);
    manager->EndGroup();
    EXPECT_FALSE(CanUndo()) << "the step exists only after the outermost EndGroup";
    manager->EndGroup();
    EXPECT_EQ(UndoText(), "Size/Move");

    log.clear();
    EXPECT_EQ(manager->Undo(), S_OK);
    // Both units go back to 0, so the log proves that two units ran but not in which order.
    EXPECT_EQ(log, (std::vector<std::string>{"undo 0", "undo 0"}));
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    EXPECT_FALSE(CanUndo());
    manager->Redo();
    EXPECT_EQ(a + b, 2);
    // No group is open any more, so there is nothing to end.
    EXPECT_EQ(manager->EndGroup(), E_FAIL);
}

TEST_F(UndoManagerTest, NothingIsKeptWhileSuspended) {
    int value = 0;
    manager->SetSuspended(TRUE);
    BOOL suspended = FALSE;
    manager->IsSuspended(&suspended);
    EXPECT_TRUE(suspended);
    Change(value, 5);
    // The add succeeded, yet the count is still 1: the manager took no reference.
    EXPECT_EQ(units.back()->references, 1u);
    EXPECT_FALSE(CanUndo());
    manager->SetSuspended(FALSE);
    Change(value, 6);
    EXPECT_TRUE(CanUndo());
}

TEST_F(UndoManagerTest, UndoWithNothingToUndoAnswersFalseAndChangesNothing) {
    EXPECT_EQ(manager->Undo(), S_FALSE);
    EXPECT_EQ(manager->Redo(), S_FALSE);
    int value = 0;
    Change(value, 1);
    manager->Undo();
    // The refused call must leave the undone step where it is, so it can still be redone.
    EXPECT_EQ(manager->Undo(), S_FALSE);
    EXPECT_TRUE(CanRedo());
    EXPECT_EQ(value, 0);
    EXPECT_EQ(UndoText(), "(none)");
}

// After the Undo the unit from 0 to 1 is on top again, with the same target as the new change. Had
// the change from 1 to 7 merged into it, the last Undo would give 0 instead of 1.
TEST_F(UndoManagerTest, AddingClearsTheRedoStackAndDoesNotMergeIntoAnUndoneStep) {
    int value = 0;
    Change(value, 1);
    Change(value, 2, false);
    manager->Undo();
    EXPECT_TRUE(CanRedo());
    Change(value, 7);
    EXPECT_FALSE(CanRedo());
    manager->Undo();
    EXPECT_EQ(value, 1) << "the new change is a step of its own";
}

TEST_F(UndoManagerTest, AUnitFailingInUndoLeavesTheManagerConsistent) {
    int a = 0, b = 0, c = 0;
    Change(c, 1, false);
    manager->BeginGroup(nullptr);
    Change(a, 1);
    Change(b, 1);
    manager->EndGroup();
    units[1]->fail = true;  // the group's first unit, undone last

    log.clear();
    EXPECT_EQ(manager->Undo(), E_FAIL);
    // The group is undone backwards: b goes to 0, a logs its call and fails, then b is redone to
    // 1. Since a failed before its assignment, it still holds 1.
    EXPECT_EQ(log, (std::vector<std::string>{"undo 0", "undo 0", "redo 1"}));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1) << "the part already undone is redone";
    EXPECT_FALSE(CanRedo());
    EXPECT_EQ(UndoText(), "Value Change") << "the failed step is dropped, the one before it is next";
    EXPECT_EQ(manager->Undo(), S_OK);
    EXPECT_EQ(c, 0);
}

// A Clear from inside a step takes effect when the step returns: until then every unit is kept.
TEST_F(UndoManagerTest, ClearDropsEverythingAlsoDuringAnUndo) {
    int value = 0;
    Change(value, 1);
    CQX_IfacePtr<IQXWS_UndoManager> held = manager;
    struct ClearingUnit : qxtest::TestObject<IQXWS_UndoUnit> {
        // A plain pointer, so the unit and the manager do not keep each other alive.
        IQXWS_UndoManager* manager;
        ValueUnit* earlier;
        ULONG earlierReferences = 0;
        BOOL canUndoInside = FALSE;
        HRESULT Undo() override {
            manager->Clear();
            // Read right after the Clear: a count of 2 shows that the manager still holds the
            // earlier unit.
            earlierReferences = earlier->references;
            manager->CanUndo(&canUndoInside);
            return S_OK;
        }
        HRESULT Redo() override { return S_OK; }
        HRESULT GetDescription(IQXVM_String**) override { return E_FAIL; }
    } clearing;
    clearing.manager = manager.Get();
    clearing.earlier = units.back().get();
    manager->Add(&clearing);
    EXPECT_EQ(manager->Undo(), S_OK);
    EXPECT_EQ(clearing.earlierReferences, 2u);
    EXPECT_TRUE(clearing.canUndoInside);
    EXPECT_FALSE(CanUndo());
    EXPECT_FALSE(CanRedo());
    // This unit is a local outside the units vector, so TearDown does not check it and its count
    // is compared here.
    EXPECT_EQ(clearing.references, 1u);
}

TEST_F(UndoManagerTest, TheMoveSizeGateIsClosedOnlyWhileAnUndoOrRedoRuns) {
    struct GateReadingUnit : qxtest::TestObject<IQXWS_UndoUnit> {
        IQXWS_UndoManager* manager;
        std::vector<BOOL> seen;
        HRESULT Read() {
            // Starts as TRUE, so a call that leaves the flag unwritten is recorded as open and
            // fails the comparison. The flag in the test body starts as FALSE for the same reason.
            BOOL open = TRUE;
            manager->GetMoveSizeGate(&open);
            seen.push_back(open);
            return S_OK;
        }
        HRESULT Undo() override { return Read(); }
        HRESULT Redo() override { return Read(); }
        HRESULT GetDescription(IQXVM_String**) override { return E_FAIL; }
    } unit;
    unit.manager = manager.Get();
    manager->Add(&unit);
    BOOL open = FALSE;
    EXPECT_EQ(manager->GetMoveSizeGate(&open), S_OK);
    EXPECT_TRUE(open);
    manager->Undo();
    manager->Redo();
    EXPECT_EQ(unit.seen, (std::vector<BOOL>{FALSE, FALSE}));
    manager->GetMoveSizeGate(&open);
    EXPECT_TRUE(open);
    EXPECT_EQ(manager->GetMoveSizeGate(nullptr), E_POINTER);
    // The unit is a local and ends before TearDown releases the manager, so the manager has to let
    // go of it now.
    manager->Clear();
}

}  // namespace
