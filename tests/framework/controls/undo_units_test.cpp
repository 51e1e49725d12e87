#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "framework/controls/move_size_undo_unit.h"
#include "framework/controls/property_change_undo_unit.h"
#include "framework/controls/rename_undo_units.h"
#include "framework/controls/selection.h"
#include "framework/controls/selection_snapshot.h"
#include "framework/module/com_helpers.h"
#include "framework/painter/bus_messages.h"
#include "framework/types/member_object.h"
#include "platform/qxdev/notify_bus.h"
#include "tests/support/controls_painter_fixture.h"
#include "tests/framework/controls/surface_controls_fixture.h"
#include "tests/support/test_object.h"
#include "tests/support/type_edit_stub.h"

namespace {

using qxtest::BusListener;
using qxtest::ControlsPainterTest;

using UnitPtr = CQX_IfacePtr<IQXWS_UndoUnit>;
using PropertyPtr = CQX_IfacePtr<IQXWS_Property>;

constexpr WORD kStringCode = 6;

// A design-time object that logs the operations the units call on it and answers a chosen
// result from Rename.
class LoggingObject final : public CQXWS_Object {
public:
    LoggingObject(IQXWS_ServiceContainer* container, std::vector<std::string>& log)
        : CQXWS_Object(container), log_(log) {}

    HRESULT BeginMoveSize() override {
        log_.push_back("begin");
        return S_OK;
    }
    HRESULT EndMoveSize() override {
        log_.push_back("end");
        return S_OK;
    }
    HRESULT Rename(IQXVM_String* name) override {
        log_.push_back("rename " + QX_TextOf(name));
        return renameResult;
    }

    HRESULT renameResult = S_OK;

private:
    std::vector<std::string>& log_;
};

// A property whose writes always fail.
class RefusingValue final : public qxtest::TestObject<IQXWS_PropertyValue> {
public:
    HRESULT SetName(IQXVM_String*) override { return E_NOTIMPL; }
    HRESULT Slot04(void*) override { return E_NOTIMPL; }
    HRESULT SetValue(IQXVM_String*) override { return E_FAIL; }
    HRESULT SetLong(LONG) override { return E_NOTIMPL; }
    HRESULT SetBool(LONG) override { return E_NOTIMPL; }
    HRESULT Slot08(void*) override { return E_NOTIMPL; }
    HRESULT Slot09(void*, void*) override { return E_NOTIMPL; }
};

// A non-visual object's class: renames are logged, a chosen result answered.
class LoggingClass final : public qxtest::TypeEditStub {
public:
    explicit LoggingClass(std::vector<std::string>& log) : log_(log) {}
    HRESULT Rename(IQXVM_String* name) override {
        log_.push_back("class " + QX_TextOf(name));
        return renameResult;
    }

    HRESULT renameResult = S_OK;

private:
    std::vector<std::string>& log_;
};


class UndoUnits : public ControlsPainterTest {
protected:
    void SetUp() override { painter_ = Open(); }
    void TearDown() override { Close(); }

    IQXWS_ServiceContainer* Container() { return painter_->serviceContainer.Get(); }
    IQXWS_UndoManager* Manager() { return painter_->undoManager.Get(); }

    // A string member of the painter's container holding the value.
    PropertyPtr Member(const char* name, const char* value) {
        auto types = QueryServiceAs<IQXWS_TypeInfoService>(Container(), IID_IQXWS_TypeInfoService);
        IQXWS_PropertyCollection* type = nullptr;
        EXPECT_EQ(types->GetBasicTypeObject(kStringCode, &type), S_OK);
        IQXWS_Property* made = nullptr;
        EXPECT_EQ(CQXWS_MemberObject::Create(Container(), nullptr, QX_Adopt(type).Get(), QX_MakeString(name).Get(),
                                             QX_MakeString(value).Get(), &made),
                  S_OK);
        return QX_Adopt(made);
    }
    static void Write(const PropertyPtr& member, const char* value) {
        QueryAs<IQXWS_PropertyValue>(member.Get())->SetValue(QX_MakeString(value).Get());
    }
    static std::string Value(const PropertyPtr& member) {
        IQXVM_String* value = nullptr;
        if (FAILED(member->GetValue(&value))) return "<none>";
        return QX_TextOf(QX_Adopt(value).Get());
    }
    bool CanUndo() {
        BOOL can = FALSE;
        Manager()->CanUndo(&can);
        return can != FALSE;
    }
    bool CanRedo() {
        BOOL can = FALSE;
        Manager()->CanRedo(&can);
        return can != FALSE;
    }
    static std::string Description(IQXWS_UndoUnit* unit) {
        IQXVM_String* text = nullptr;
        if (FAILED(unit->GetDescription(&text))) return "<fails>";
        return QX_TextOf(QX_Adopt(text).Get());
    }
    static CQX_IfacePtr<IQXWS_UndoUnitMerge> MergeOf(const UnitPtr& unit) {
        return QueryAs<IQXWS_UndoUnitMerge>(unit.Get());
    }
    UnitPtr MoveSize(CQXWS_Object* object, BOOL begin) {
        IQXWS_UndoUnit* unit = nullptr;
        EXPECT_EQ(QXWS_CreateMoveSizeUndo(object, begin, &unit), S_OK);
        return QX_Adopt(unit);
    }
    UnitPtr PropertyChange(IQXWS_PropertyValue* target, const char* oldValue, const char* newValue) {
        IQXWS_UndoUnit* unit = nullptr;
        EXPECT_EQ(QXWS_CreatePropertyChangeUndo(Container(), target, QX_MakeString(oldValue).Get(),
                                                QX_MakeString(newValue).Get(), &unit),
                  S_OK);
        return QX_Adopt(unit);
    }

    // A painted window holding plain objects of the names, in the control list in that order.
    std::vector<CQXWS_Object*> PaintControls(std::initializer_list<const char*> names) {
        CQXWS_Object* main = Paint(painter_, "w_main", "app.qxl");
        std::vector<CQXWS_Object*> controls;
        for (const char* name : names) {
            auto* control = new CQXWS_Object(Container());
            control->SetName(name);
            control->BindingFlags = QXWS_BIND_OWN_GROUP;
            control->ParentObject = main;
            QXVM_ListLast(painter_->ControlList);
            QXVM_ListInsert(painter_->ControlList, control);
            controls.push_back(control);
        }
        return controls;
    }

    CQXWS_ControlPainter* painter_ = nullptr;
    std::vector<std::string> log_;
};

// A run of writes of one property is one step back to the value before the first and forward to
// the last; the write of another property is a step of its own. Neither Undo nor Redo records.
TEST_F(UndoUnits, ChangesOfOnePropertyMergeIntoOneStep) {
    PropertyPtr text = Member("Text", "a");
    PropertyPtr tag = Member("Tag", "t0");
    Write(tag, "t1");
    for (const char* value : {"b", "c", "d"}) Write(text, value);

    IQXVM_String* description = nullptr;
    ASSERT_EQ(Manager()->GetUndoDescription(&description), S_OK);
    EXPECT_EQ(QX_TextOf(QX_Adopt(description).Get()), "Property Change");
    EXPECT_EQ(Manager()->Undo(), S_OK);
    EXPECT_EQ(Value(text), "a");
    EXPECT_EQ(Value(tag), "t1");
    EXPECT_EQ(Manager()->Undo(), S_OK);
    EXPECT_EQ(Value(tag), "t0");
    EXPECT_FALSE(CanUndo());
    EXPECT_EQ(Manager()->Redo(), S_OK);
    EXPECT_EQ(Manager()->Redo(), S_OK);
    EXPECT_EQ(Value(text), "d");
    EXPECT_EQ(Value(tag), "t1");
    EXPECT_FALSE(CanRedo());
    EXPECT_EQ(Manager()->Undo(), S_OK);
    EXPECT_EQ(Manager()->Undo(), S_OK);
    EXPECT_FALSE(CanUndo());
}

// Undoing inside an edit that suspended recording itself leaves the suspension in force.
TEST_F(UndoUnits, AnUndoInsideASuspensionLeavesItSuspended) {
    PropertyPtr text = Member("Text", "a");
    UnitPtr unit = PropertyChange(QueryAs<IQXWS_PropertyValue>(text.Get()).Get(), "a", "b");
    for (BOOL held : {FALSE, TRUE}) {
        Manager()->SetSuspended(held);
        EXPECT_EQ(unit->Redo(), S_OK);
        EXPECT_EQ(Value(text), "b");
        EXPECT_EQ(unit->Undo(), S_OK);
        EXPECT_EQ(Value(text), "a");
        BOOL suspended = !held;
        Manager()->IsSuspended(&suspended);
        EXPECT_EQ(suspended, held);
        Manager()->SetSuspended(FALSE);
        EXPECT_FALSE(CanUndo());
    }
}

// A write the target refuses fails the step instead of passing for done.
TEST_F(UndoUnits, ARefusedWriteFailsTheStep) {
    RefusingValue refusing;
    UnitPtr unit = PropertyChange(&refusing, "a", "b");
    EXPECT_TRUE(FAILED(unit->Undo()));
    EXPECT_TRUE(FAILED(unit->Redo()));
    std::vector<std::string> log;
    auto* object = new LoggingObject(Container(), log);
    object->renameResult = E_FAIL;
    IQXWS_UndoUnit* rename = nullptr;
    ASSERT_EQ(QXWS_CreateRenameUndo(Container(), object, QX_MakeString("cb_1").Get(), QX_MakeString("cb_2").Get(),
                                    &rename),
              S_OK);
    object->Release();
    EXPECT_TRUE(FAILED(rename->Undo()));
    rename->Release();
}

// Merging asks for the same kind and target: other kinds and targets fail and change nothing;
// move/size units merge with the same object and bracket only.
TEST_F(UndoUnits, MergeNeedsTheSameKindAndTarget) {
    PropertyPtr text = Member("Text", "a");
    PropertyPtr tag = Member("Tag", "t");
    auto textValue = QueryAs<IQXWS_PropertyValue>(text.Get());
    auto* object = new LoggingObject(Container(), log_);
    auto* other = new LoggingObject(Container(), log_);
    UnitPtr first = PropertyChange(textValue.Get(), "a", "b");
    const struct {
        const char* name;
        UnitPtr into, from;
        HRESULT canMergeResult;
        BOOL canMerge;
    } kCases[] = {
        {"same property", first, PropertyChange(textValue.Get(), "b", "c"), S_OK, TRUE},
        {"other property", first, PropertyChange(QueryAs<IQXWS_PropertyValue>(tag.Get()).Get(), "t", "u"), S_OK,
         FALSE},
        {"property into move/size", first, MoveSize(object, TRUE), E_FAIL, FALSE},
        {"move/size into property", MoveSize(object, TRUE), first, E_FAIL, FALSE},
        {"move/size, same object and bracket", MoveSize(object, FALSE), MoveSize(object, FALSE), S_OK, TRUE},
        {"move/size, other bracket", MoveSize(object, TRUE), MoveSize(object, FALSE), S_OK, FALSE},
        {"move/size, other object", MoveSize(object, TRUE), MoveSize(other, TRUE), S_OK, FALSE},
    };
    for (const auto& c : kCases) {
        BOOL canMerge = !c.canMerge;
        EXPECT_EQ(MergeOf(c.into)->CanMerge(MergeOf(c.from).Get(), &canMerge), c.canMergeResult) << c.name;
        if (SUCCEEDED(c.canMergeResult)) {
            EXPECT_EQ(canMerge, c.canMerge) << c.name;
        }
        if (!c.canMerge) {
            EXPECT_EQ(MergeOf(c.into)->Merge(MergeOf(c.from).Get()), E_FAIL) << c.name;
        }
    }
    // Only the same-property merge was carried out: the unit now ends at "c".
    EXPECT_EQ(MergeOf(first)->Merge(MergeOf(kCases[0].from).Get()), S_OK);
    EXPECT_EQ(first->Redo(), S_OK);
    EXPECT_EQ(Value(text), "c");
    EXPECT_EQ(first->Undo(), S_OK);
    EXPECT_EQ(Value(text), "a");
    object->Release();
    other->Release();
}

// The begin bracket ends the move when undone and begins it when redone; the end bracket the
// other way round. Only the property and rename units describe themselves.
TEST_F(UndoUnits, MoveSizeBracketsAndDescriptions) {
    auto* object = new LoggingObject(Container(), log_);
    UnitPtr begin = MoveSize(object, TRUE);
    UnitPtr end = MoveSize(object, FALSE);
    for (const UnitPtr& unit : {begin, end}) {
        unit->Undo();
        unit->Redo();
    }
    EXPECT_EQ(log_, (std::vector<std::string>{"end", "begin", "begin", "end"}));
    EXPECT_EQ(Description(begin.Get()), "<fails>");
    PropertyPtr text = Member("Text", "a");
    EXPECT_EQ(Description(PropertyChange(QueryAs<IQXWS_PropertyValue>(text.Get()).Get(), "a", "b").Get()),
              "Property Change");
    object->Release();
}

// Rename units give the object (or the non-visual object's class) its old name on Undo and the
// new one on Redo; the non-visual one tells the bus each time.
TEST_F(UndoUnits, RenameUnitsApplyTheOldAndTheNewName) {
    auto* object = new LoggingObject(Container(), log_);
    IQXWS_UndoUnit* made = nullptr;
    ASSERT_EQ(QXWS_CreateRenameUndo(Container(), object, QX_MakeString("cb_1").Get(), QX_MakeString("cb_ok").Get(),
                                    &made),
              S_OK);
    UnitPtr rename = QX_Adopt(made);
    object->Release();
    EXPECT_EQ(rename->Undo(), S_OK);
    EXPECT_EQ(rename->Redo(), S_OK);
    EXPECT_EQ(log_, (std::vector<std::string>{"rename cb_1", "rename cb_ok"}));
    EXPECT_EQ(Description(rename.Get()), "Property Change");

    log_.clear();
    LoggingClass nonVisual(log_);
    BusListener listener;
    painter_->bus->Advise(&listener);
    ASSERT_EQ(QXWS_CreateNonVisualRenameUndo(Container(), &nonVisual, QX_MakeString("n_old").Get(),
                                             QX_MakeString("n_new").Get(), &made),
              S_OK);
    UnitPtr nonVisualRename = QX_Adopt(made);
    EXPECT_EQ(nonVisualRename->Undo(), S_OK);
    EXPECT_EQ(nonVisualRename->Redo(), S_OK);
    EXPECT_EQ(log_, (std::vector<std::string>{"class n_old", "class n_new"}));
    EXPECT_EQ(listener.messages, (std::vector<UINT>{QXWSN_NONVISUALSCHANGED, QXWSN_MODIFIED, QXWSN_NONVISUALSCHANGED,
                                                 QXWSN_MODIFIED}));
    nonVisual.renameResult = E_FAIL;
    EXPECT_TRUE(FAILED(nonVisualRename->Undo()));
    painter_->bus->Unadvise(&listener);
    nonVisualRename.Reset();
    EXPECT_EQ(nonVisual.references, 1u);
}

// Factories refuse a missing target or out parameter and answer a unit that speaks only its
// own interfaces.
TEST_F(UndoUnits, FactoriesAndInterfaces) {
    IQXWS_UndoUnit* unit = reinterpret_cast<IQXWS_UndoUnit*>(1);
    EXPECT_EQ(QXWS_CreateMoveSizeUndo(nullptr, TRUE, &unit), E_INVALIDARG);
    EXPECT_EQ(unit, nullptr);
    EXPECT_EQ(QXWS_CreateRenameUndo(Container(), nullptr, nullptr, nullptr, &unit), E_INVALIDARG);
    EXPECT_EQ(QXWS_CreatePropertyChangeUndo(Container(), nullptr, nullptr, nullptr, nullptr), E_POINTER);
    auto* object = new LoggingObject(Container(), log_);
    UnitPtr moveSize = MoveSize(object, TRUE);
    IQXWS_UndoUnit* rename = nullptr;
    QXWS_CreateRenameUndo(Container(), object, nullptr, nullptr, &rename);
    UnitPtr renameUnit = QX_Adopt(rename);
    object->Release();
    EXPECT_TRUE(QueryAs<IQXWS_UndoUnitMerge>(moveSize.Get()));
    EXPECT_FALSE(QueryAs<IQXWS_UndoUnitMerge>(renameUnit.Get()));
    EXPECT_FALSE(QueryAs<IQXWS_UndoManager>(renameUnit.Get()));
    EXPECT_TRUE(QueryAs<IQXWS_UndoUnit>(MergeOf(moveSize).Get()));
}

// The selection of a change comes back when it is undone and the one of the undo when it is
// redone; a unit whose selection is the current one leaves it, and a change made with nothing
// selected deselects everything. A restore lists the record backwards, so a selection that is the
// record backwards stays as it is, and the record still takes it for the redo.
TEST_F(UndoUnits, UndoAndRedoSwapTheSelection) {
    std::vector<CQXWS_Object*> controls = PaintControls({"cb_a", "cb_b"});
    auto select = [&](std::vector<CQXWS_Object*> objects) {
        QXWS_UtilDeselectAll(painter_, FALSE);
        for (CQXWS_Object* object : objects) QXWS_UtilSelectObject(painter_, object, {.select = true});
    };
    auto selected = [&] {
        std::vector<CQXWS_Object*> objects;
        for (QXVM_ListNode* node = painter_->SelectionList->first; node != nullptr; node = node->next)
            objects.push_back(static_cast<CQXWS_Object*>(node->item));
        return objects;
    };
    using Selection = std::vector<CQXWS_Object*>;
    CQXWS_Object* a = controls[0];
    CQXWS_Object* b = controls[1];
    const struct {
        const char* name;
        Selection recorded, current, afterUndo, afterRedo;
        Selection beforeRedo = {};  // selected between the undo and the redo, when not empty
    } kCases[] = {
        {"other selection", {a}, {b}, {a}, {b}},
        {"same selection", {a}, {a}, {a}, {a}},
        {"nothing selected", {}, {a, b}, {}, {b, a}},
        {"record backwards", {a, b}, {b, a}, {b, a}, {b, a}},
        {"record backwards, then another", {a, b}, {b, a}, {b, a}, {a, b}, {a}},
    };
    PropertyPtr text = Member("Text", "x");
    for (const auto& c : kCases) {
        select(c.recorded);
        UnitPtr unit = PropertyChange(QueryAs<IQXWS_PropertyValue>(text.Get()).Get(), "x", "y");
        select(c.current);
        unit->Undo();
        EXPECT_EQ(selected(), c.afterUndo) << c.name;
        if (!c.beforeRedo.empty()) select(c.beforeRedo);
        unit->Redo();
        EXPECT_EQ(selected(), c.afterRedo) << c.name;
    }
}

// Snapshots taken on one selection share what they record, yet each changes only its own: a
// forgotten object, a retake or a restore in one leaves the other's record and the objects'
// references as they were, and the last snapshot to go gives every reference back.
TEST_F(UndoUnits, SnapshotsOfOneSelectionStayApart) {
    std::vector<CQXWS_Object*> controls = PaintControls({"cb_a", "cb_b", "cb_c"});
    using Selection = std::vector<CQXWS_Object*>;
    auto select = [&](const Selection& objects) {
        QXWS_UtilDeselectAll(painter_, FALSE);
        for (CQXWS_Object* object : objects) QXWS_UtilSelectObject(painter_, object, {.select = true});
    };
    auto recorded = [](const CQXWS_SelectionSnapshot& snapshot) {
        Selection objects;
        for (UINT i = 0; i < snapshot.Count(); ++i) objects.push_back(snapshot.At(i));
        return objects;
    };
    auto references = [](CQXWS_Object* object) {
        object->AddRef();
        return object->Release();
    };
    CQXWS_Object* a = controls[0];
    CQXWS_Object* b = controls[1];
    CQXWS_Object* c = controls[2];
    const ULONG before[] = {references(a), references(b), references(c)};
    const struct {
        const char* name;
        std::function<void(CQXWS_SelectionSnapshot&)> change;
        Selection changed;
    } kCases[] = {
        {"forget one", [&](CQXWS_SelectionSnapshot& s) { s.Forget(a); }, {b}},
        {"forget one not recorded", [&](CQXWS_SelectionSnapshot& s) { s.Forget(c); }, {a, b}},
        {"take another selection", [&](CQXWS_SelectionSnapshot& s) { select({c}); s.TakeSelection(); }, {c}},
        {"restore", [&](CQXWS_SelectionSnapshot& s) { select({c}); s.RestoreForUndo(); }, {c}},
    };
    for (const auto& k : kCases) {
        select({a, b});
        {
            CQXWS_SelectionSnapshot first(Container());
            CQXWS_SelectionSnapshot second(Container());
            ASSERT_TRUE(first.Capture());
            ASSERT_TRUE(second.Capture());
            k.change(first);
            EXPECT_EQ(recorded(first), k.changed) << k.name;
            EXPECT_EQ(recorded(second), (Selection{a, b})) << k.name;
            CQXWS_SelectionSnapshot third(Container());
            select({a, b});
            ASSERT_TRUE(third.Capture());
            EXPECT_EQ(recorded(third), (Selection{a, b})) << k.name;
        }
        QXWS_UtilDeselectAll(painter_, FALSE);
        EXPECT_EQ(references(a), before[0]) << k.name;
        EXPECT_EQ(references(b), before[1]) << k.name;
        EXPECT_EQ(references(c), before[2]) << k.name;
    }
}


// A snapshot shares the latest record only while that record holds what is selected: after the
// selection changes (to as many other objects, or away and back) or after the latest record's only
// snapshot forgot an object, a new snapshot records the selection as it is.
TEST_F(UndoUnits, ASnapshotRecordsTheSelectionAsItIsNow) {
    std::vector<CQXWS_Object*> controls = PaintControls({"cb_a", "cb_b", "cb_c"});
    using Selection = std::vector<CQXWS_Object*>;
    CQXWS_Object* a = controls[0];
    CQXWS_Object* b = controls[1];
    CQXWS_Object* c = controls[2];
    auto select = [&](const Selection& objects) {
        QXWS_UtilDeselectAll(painter_, FALSE);
        for (CQXWS_Object* object : objects) QXWS_UtilSelectObject(painter_, object, {.select = true});
    };
    const struct {
        const char* name;
        std::function<void(CQXWS_SelectionSnapshot&)> between;
        Selection recorded;
    } kCases[] = {
        {"nothing", [](CQXWS_SelectionSnapshot&) {}, {a, b}},
        {"as many others selected", [&](CQXWS_SelectionSnapshot&) { select({a, c}); }, {a, c}},
        {"one left and selected again",
         [&](CQXWS_SelectionSnapshot&) {
             QXWS_UtilSelectObject(painter_, b, {.select = false});
             QXWS_UtilSelectObject(painter_, b, {.select = true});
         },
         {a, b}},
        {"the first record forgot one", [&](CQXWS_SelectionSnapshot& first) { first.Forget(a); }, {a, b}},
    };
    for (const auto& k : kCases) {
        select({a, b});
        CQXWS_SelectionSnapshot first(Container());
        ASSERT_TRUE(first.Capture());
        k.between(first);
        CQXWS_SelectionSnapshot second(Container());
        ASSERT_TRUE(second.Capture());
        Selection recorded;
        for (UINT i = 0; i < second.Count(); ++i) recorded.push_back(second.At(i));
        EXPECT_EQ(recorded, k.recorded) << k.name;
        EXPECT_TRUE(second.IsCurrent()) << k.name;
    }
    QXWS_UtilDeselectAll(painter_, FALSE);
}

}  // namespace
