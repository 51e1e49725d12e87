#include "platform/qxdev/undo_manager.h"

#include <vector>

#include "platform/qxdev/string_conversions.h"

namespace {

CQX_IfacePtr<IQXWS_UndoUnitMerge> MergeInterfaceOf(IQXWS_UndoUnit* unit) {
    IQXWS_UndoUnitMerge* merge = nullptr;
    if (FAILED(unit->QueryInterface(IID_IQXWS_UndoUnitMerge, reinterpret_cast<void**>(&merge)))) merge = nullptr;
    return CQX_IfacePtr<IQXWS_UndoUnitMerge>::Adopt(merge);
}

// Folds the later unit into the earlier one when the earlier agrees.
bool Merged(IQXWS_UndoUnitMerge* into, IQXWS_UndoUnitMerge* from) {
    BOOL canMerge = FALSE;
    if (FAILED(into->CanMerge(from, &canMerge)) || !canMerge) return false;
    return SUCCEEDED(into->Merge(from));
}

// One undoable step: the units in the order they were added and, for a group, the group's
// description. Running a step in one direction calls its units in that direction's order;
// when one fails, the units already run are run back so the step is as it was.
struct UndoStep {
    std::vector<CQX_IfacePtr<IQXWS_UndoUnit>> units;
    CQX_IfacePtr<IQXVM_String> description;
    // The merge interface of the last unit (null when it has none), so that a later unit is
    // offered to it without asking the last unit again. Units answer their interfaces
    // themselves, so it lives as long as the step holds the unit.
    IQXWS_UndoUnitMerge* lastMerge = nullptr;

    // Whether the last unit takes in a later one with that merge interface (the last agrees).
    bool Absorbs(IQXWS_UndoUnitMerge* merge) const { return lastMerge != nullptr && merge != nullptr && Merged(lastMerge, merge); }
    void Append(IQXWS_UndoUnit* unit, IQXWS_UndoUnitMerge* merge) {
        units.emplace_back(unit);
        lastMerge = merge;
    }
    void DropUnits() {
        units.clear();
        lastMerge = nullptr;
    }

    HRESULT Undo() { return Run(&IQXWS_UndoUnit::Undo, &IQXWS_UndoUnit::Redo, false); }
    HRESULT Redo() { return Run(&IQXWS_UndoUnit::Redo, &IQXWS_UndoUnit::Undo, true); }

    HRESULT Describe(IQXVM_String** out) const {
        if (description) return description.CopyTo(out);
        return units.front()->GetDescription(out);
    }

private:
    using Operation = HRESULT (IQXWS_UndoUnit::*)();

    HRESULT Run(Operation forward, Operation back, bool firstToLast) {
        const size_t count = units.size();
        auto unitAt = [&](size_t step) { return units[firstToLast ? step : count - 1 - step].Get(); };
        for (size_t done = 0; done < count; ++done) {
            if (SUCCEEDED((unitAt(done)->*forward)())) continue;
            while (done > 0) (unitAt(--done)->*back)();
            return E_FAIL;
        }
        return S_OK;
    }
};

// The undo manager of one painter. It owns its steps (and through them one reference to
// each unit kept). A unit merges only into the unit added just before it, in the same open
// group or as the latest single-unit step, never into a step that was undone, redone or
// closed. Undo and Redo take the step off its stack while its units run, so units may add or
// clear meanwhile; a step that fails is dropped, having been run back.
class CQXDEV_UndoManager final : public CQX_ComObject<IQXWS_UndoManager> {
public:
    HRESULT Add(IQXWS_UndoUnit* unit) override {
        if (unit == nullptr) return E_INVALIDARG;
        if (suspended_) return S_FALSE;
        redo_.clear();
        CQX_IfacePtr<IQXWS_UndoUnitMerge> merge = MergeInterfaceOf(unit);
        if (groupDepth_ > 0) {
            if (!group_.Absorbs(merge.Get())) group_.Append(unit, merge.Get());
            return S_OK;
        }
        if (mergeOpen_ && !undo_.empty() && undo_.back().Absorbs(merge.Get())) return S_OK;
        undo_.emplace_back().Append(unit, merge.Get());
        mergeOpen_ = true;
        return S_OK;
    }
    HRESULT CanUndo(BOOL* canUndo) override { return AnswerFlag(!undo_.empty(), canUndo); }
    HRESULT CanRedo(BOOL* canRedo) override { return AnswerFlag(!redo_.empty(), canRedo); }
    // A Clear while an Undo or Redo runs (a unit finding its step can no longer apply) takes
    // effect when the step returns, so that no unit is released while one of them runs.
    HRESULT Clear() override {
        ++clearCount_;
        if (running_) return S_OK;
        undo_.clear();
        redo_.clear();
        group_.DropUnits();
        mergeOpen_ = false;
        return S_OK;
    }
    HRESULT Undo() override { return Run(undo_, redo_, &UndoStep::Undo); }
    HRESULT Redo() override { return Run(redo_, undo_, &UndoStep::Redo); }
    HRESULT Reserved9() override { return E_NOTIMPL; }
    HRESULT SetSuspended(BOOL suspended) override {
        suspended_ = suspended != FALSE;
        return S_OK;
    }
    HRESULT IsSuspended(BOOL* suspended) override { return AnswerFlag(suspended_, suspended); }
    HRESULT BeginGroup(IQXVM_String* description) override {
        if (groupDepth_++ > 0) return S_OK;
        group_ = UndoStep();
        group_.description = CQX_IfacePtr<IQXVM_String>(description);
        mergeOpen_ = false;
        return S_OK;
    }
    HRESULT EndGroup() override {
        if (groupDepth_ == 0) return E_FAIL;
        if (--groupDepth_ > 0 || group_.units.empty()) return S_OK;
        undo_.push_back(std::move(group_));
        group_ = UndoStep();
        return S_OK;
    }
    HRESULT GetMoveSizeGate(BOOL* open) override { return AnswerFlag(!running_, open); }
    HRESULT Reserved15() override { return E_NOTIMPL; }
    HRESULT GetUndoDescription(IQXVM_String** description) override { return Describe(undo_, description); }
    HRESULT GetRedoDescription(IQXVM_String** description) override { return Describe(redo_, description); }
    HRESULT GetUndoUnit(ULONG index, IQXWS_UndoUnit** unit) override {
        if (unit == nullptr) return E_POINTER;
        *unit = nullptr;
        if (undo_.empty() || index >= undo_.back().units.size()) return E_FAIL;
        return undo_.back().units[index].CopyTo(unit);
    }

private:
    static HRESULT AnswerFlag(bool value, BOOL* out) {
        if (out == nullptr) return E_POINTER;
        *out = value ? TRUE : FALSE;
        return S_OK;
    }
    static HRESULT Describe(const std::vector<UndoStep>& stack, IQXVM_String** out) {
        if (out == nullptr) return E_POINTER;
        *out = nullptr;
        return stack.empty() ? E_FAIL : stack.back().Describe(out);
    }
    HRESULT Run(std::vector<UndoStep>& from, std::vector<UndoStep>& to, HRESULT (UndoStep::*direction)()) {
        if (groupDepth_ > 0) return E_FAIL;
        if (from.empty()) return S_FALSE;
        CQX_IfacePtr<IQXWS_UndoManager> keepAlive(this);
        UndoStep step = std::move(from.back());
        from.pop_back();
        mergeOpen_ = false;
        const unsigned clearsBefore = clearCount_;
        running_ = true;
        HRESULT result = (step.*direction)();
        running_ = false;
        if (clearCount_ != clearsBefore) {
            Clear();
            return FAILED(result) ? E_FAIL : S_OK;
        }
        if (FAILED(result)) return E_FAIL;
        to.push_back(std::move(step));
        return S_OK;
    }

    std::vector<UndoStep> undo_;
    std::vector<UndoStep> redo_;
    UndoStep group_;
    unsigned groupDepth_ = 0;
    unsigned clearCount_ = 0;
    bool suspended_ = false;
    bool mergeOpen_ = false;
    bool running_ = false;
};

}  // namespace

HRESULT QXDEV_CreateUndoManager(IQXWS_UndoManager** manager) {
    if (manager == nullptr) return E_POINTER;
    *manager = new CQXDEV_UndoManager();
    return *manager == nullptr ? E_OUTOFMEMORY : S_OK;
}
