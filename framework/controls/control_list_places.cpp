#include "framework/controls/control_list_places.h"

#include <algorithm>
#include <cassert>

#include "framework/controls/controls_painter.h"
#include "surface/objects/object_root.h"

namespace {

// Past this many noted controls, one pass over the copy looks each entry up among them rather
// than a search of the copy for each.
constexpr size_t kFewNoted = 16;

QXWS_ControlPlace PlaceOf(const CQXWS_Object* control) {
    const ControlDefinition* definition = control->Definition;
    const bool fixed = (control->BindingFlags & QXWS_BIND_INHERITED) != 0;
    if (definition == nullptr) return {0, 0, 0, fixed};
    return {definition->X, definition->Y, definition->TabOrder, fixed};
}

[[maybe_unused]] bool Same(const QXWS_ControlPlace& a, const QXWS_ControlPlace& b) {
    return a.x == b.x && a.y == b.y && a.tabOrder == b.tabOrder && a.fixed == b.fixed;
}

}  // namespace

void CQXWS_ControlListPlaces::Restart() {
    noted_.clear();
    controls_.clear();
    places_.clear();
    fixed_ = 0;
}

const std::vector<QXWS_ControlPlace>& CQXWS_ControlListPlaces::Places(QXVM_LIST list) {
    CatchUp(list);
    return places_;
}

bool CQXWS_ControlListPlaces::MayHoldFixed(QXVM_LIST list) {
    CatchUp(list);
    return fixed_ != 0;
}

size_t CQXWS_ControlListPlaces::IndexOf(const CQXWS_Object* control) const {
    return static_cast<size_t>(std::find(controls_.begin(), controls_.end(), control) - controls_.begin());
}

void CQXWS_ControlListPlaces::CatchUp(QXVM_LIST list) {
    Follow(list);
    if (noted_.size() <= kFewNoted) {
        for (const CQXWS_Object* control : noted_)
            if (size_t index = IndexOf(control); index != controls_.size()) Reread(index);
    } else {
        for (size_t index = 0; index < controls_.size(); ++index)
            if (noted_.count(controls_[index]) != 0) Reread(index);
    }
    noted_.clear();
#ifndef NDEBUG
    size_t index = 0;
    DWORD fixed = 0;
    for (const QXVM_ListNode* node = list != nullptr ? list->first : nullptr; node != nullptr; node = node->next, ++index) {
        const auto* control = static_cast<const CQXWS_Object*>(node->item);
        assert(index < places_.size() && controls_[index] == control && Same(places_[index], PlaceOf(control)));
        fixed += places_[index].fixed;
    }
    assert(index == places_.size() && controls_.size() == places_.size() && fixed == fixed_);
#endif
}

void CQXWS_ControlListPlaces::Reread(size_t index) {
    fixed_ -= places_[index].fixed;
    places_[index] = PlaceOf(controls_[index]);
    fixed_ += places_[index].fixed;
}

void CQXWS_ControlListPlaces::Insert(size_t index, const CQXWS_Object* control) {
    controls_.insert(controls_.begin() + static_cast<std::ptrdiff_t>(index), control);
    fixed_ += places_.insert(places_.begin() + static_cast<std::ptrdiff_t>(index), PlaceOf(control))->fixed;
}

void CQXWS_ControlListPlaces::Note(const CQXWS_Object* control) { noted_.insert(control); }

// A node joins at either end or after its previous one's entry; one whose previous item is not
// in the copy loses the copy, read again whole at the next ask.
void CQXWS_ControlListPlaces::Joined(QXVM_List* list, QXVM_ListNode* node) {
    if (!Follows(list)) return;
    const auto* control = static_cast<const CQXWS_Object*>(node->item);
    noted_.erase(control);
    size_t index = controls_.size();
    if (node->previous == nullptr) {
        index = 0;
    } else if (node->next != nullptr) {
        index = IndexOf(static_cast<const CQXWS_Object*>(node->previous->item));
        if (index == controls_.size()) return Lose();
        ++index;
    }
    Insert(index, control);
    Heard(list);
}

void CQXWS_ControlListPlaces::Left(QXVM_List* list, QXVM_ListNode* node) {
    if (!Follows(list)) return;
    const auto* control = static_cast<const CQXWS_Object*>(node->item);
    noted_.erase(control);
    // The last node is the last entry: a window's controls leave from the end of the list as it
    // closes, and a search for each from the front made closing take time in the square of them.
    const bool last = node->next == nullptr && !controls_.empty() && controls_.back() == control;
    const size_t index = last ? controls_.size() - 1 : IndexOf(control);
    if (index == controls_.size()) return Lose();
    fixed_ -= places_[index].fixed;
    controls_.erase(controls_.begin() + static_cast<std::ptrdiff_t>(index));
    places_.erase(places_.begin() + static_cast<std::ptrdiff_t>(index));
    Heard(list);
}

void QXWS_NoteControlPlace(const CQXWS_Object* control) {
    if (CQXWS_ControlPainter* painter = control != nullptr ? control->Painter() : nullptr) painter->ControlPlaces.Note(control);
}
