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
    if (definition == nullptr) return {control, 0, 0, 0, (control->BindingFlags & QXWS_BIND_INHERITED) != 0};
    return {control, definition->X, definition->Y, definition->TabOrder, (control->BindingFlags & QXWS_BIND_INHERITED) != 0};
}

[[maybe_unused]] bool Same(const QXWS_ControlPlace& a, const QXWS_ControlPlace& b) {
    return a.control == b.control && a.x == b.x && a.y == b.y && a.tabOrder == b.tabOrder && a.fixed == b.fixed;
}

}  // namespace

void CQXWS_ControlListPlaces::Follow(QXVM_LIST list) {
    if (list == list_ && QXVM_ListVersion(list) == version_ && !lost_) return;
    if (list != list_ && list != nullptr) QXVM_ListWatch(list, this);
    list_ = list;
    version_ = QXVM_ListVersion(list);
    lost_ = false;
    noted_.clear();
    places_.clear();
    fixed_ = 0;
    for (const QXVM_ListNode* node = list != nullptr ? list->first : nullptr; node != nullptr; node = node->next) {
        places_.push_back(PlaceOf(static_cast<const CQXWS_Object*>(node->item)));
        fixed_ += places_.back().fixed;
    }
}

const std::vector<QXWS_ControlPlace>& CQXWS_ControlListPlaces::Places(QXVM_LIST list) {
    CatchUp(list);
    return places_;
}

bool CQXWS_ControlListPlaces::MayHoldFixed(QXVM_LIST list) {
    CatchUp(list);
    return fixed_ != 0;
}

void CQXWS_ControlListPlaces::CatchUp(QXVM_LIST list) {
    Follow(list);
    if (noted_.size() <= kFewNoted) {
        for (const CQXWS_Object* control : noted_)
            if (auto place = Find(control); place != places_.end()) Reread(*place);
    } else {
        for (QXWS_ControlPlace& place : places_)
            if (noted_.count(place.control) != 0) Reread(place);
    }
    noted_.clear();
#ifndef NDEBUG
    size_t index = 0;
    DWORD fixed = 0;
    for (const QXVM_ListNode* node = list != nullptr ? list->first : nullptr; node != nullptr; node = node->next, ++index) {
        assert(index < places_.size() && Same(places_[index], PlaceOf(static_cast<const CQXWS_Object*>(node->item))));
        fixed += places_[index].fixed;
    }
    assert(index == places_.size() && fixed == fixed_);
#endif
}

void CQXWS_ControlListPlaces::Reread(QXWS_ControlPlace& place) {
    fixed_ -= place.fixed;
    place = PlaceOf(place.control);
    fixed_ += place.fixed;
}

void CQXWS_ControlListPlaces::Note(const CQXWS_Object* control) { noted_.insert(control); }

// A node joins at either end or after its previous one's entry; one whose previous item is not
// in the copy loses the copy, read again whole at the next ask.
void CQXWS_ControlListPlaces::Joined(QXVM_List* list, QXVM_ListNode* node) {
    if (list != list_ || lost_) return;
    const auto* control = static_cast<const CQXWS_Object*>(node->item);
    noted_.erase(control);
    auto at = places_.end();
    if (node->previous == nullptr) {
        at = places_.begin();
    } else if (node->next != nullptr) {
        at = Find(static_cast<const CQXWS_Object*>(node->previous->item));
        if (at == places_.end()) {
            lost_ = true;
            return;
        }
        ++at;
    }
    fixed_ += places_.insert(at, PlaceOf(control))->fixed;
    version_ = QXVM_ListVersion(list);
}

void CQXWS_ControlListPlaces::Left(QXVM_List* list, QXVM_ListNode* node) {
    if (list != list_ || lost_) return;
    const auto* control = static_cast<const CQXWS_Object*>(node->item);
    noted_.erase(control);
    auto at = Find(control);
    if (at == places_.end()) {
        lost_ = true;
        return;
    }
    fixed_ -= at->fixed;
    places_.erase(at);
    version_ = QXVM_ListVersion(list);
}

std::vector<QXWS_ControlPlace>::iterator CQXWS_ControlListPlaces::Find(const CQXWS_Object* control) {
    return std::find_if(places_.begin(), places_.end(), [control](const QXWS_ControlPlace& place) { return place.control == control; });
}

void QXWS_NoteControlPlace(const CQXWS_Object* control) {
    if (CQXWS_ControlPainter* painter = control != nullptr ? control->Painter() : nullptr) painter->ControlPlaces.Note(control);
}
