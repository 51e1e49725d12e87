/*
 * Answers from running counts whether a walk of the control list could find a child, a tab or a
 * windowless control. Each question calls Follow first, which recounts through Restart and Take
 * when needed; between questions, Joined and Left step the same counts through Count.
 */
#include "framework/controls/control_list_tally.h"

#include <algorithm>
#include <iterator>

#include "platform/qxvm/type_codes.h"
#include "surface/objects/object_root.h"
#include "surface/surface_objects.h"

namespace {

// The kinds of the drawing objects, windowless whatever their flags say before their
// definition is read.
constexpr WORD kDrawingKinds[] = {QXVM_CLASS_LINE, QXVM_CLASS_OVAL, QXVM_CLASS_RECTANGLE, QXVM_CLASS_ROUNDRECTANGLE};

bool MayBeTab(const CQXWS_Object* control) {
    const ControlDefinition* definition = control->Definition;
    return control->TypeCode == QXVM_CLASS_TAB || definition == nullptr || definition->TypeCode == QXVM_CLASS_TAB;
}

bool MayBeWindowless(const CQXWS_Object* control) {
    // The type is tested too, since a drawing object may not carry the flag yet.
    return (control->AttributeFlags & QXWS_ATTR_WINDOWLESS) != 0 ||
           std::find(std::begin(kDrawingKinds), std::end(kDrawingKinds), control->TypeCode) != std::end(kDrawingKinds);
}

}  // namespace

bool CQXWS_ControlListTally::MayHaveChildren(QXVM_LIST list, const CQXWS_Object* parent) {
    Follow(list);
    return children_.count(parent) != 0;
}

bool CQXWS_ControlListTally::MayHoldTab(QXVM_LIST list) {
    Follow(list);
    return tabs_ != 0;
}

bool CQXWS_ControlListTally::MayHoldWindowless(QXVM_LIST list) {
    Follow(list);
    return windowless_ != 0;
}

void CQXWS_ControlListTally::Joined(QXVM_List* list, QXVM_ListNode* node) {
    if (!Follows(list)) return;
    Heard(list);
    Count(static_cast<const CQXWS_Object*>(node->item), true);
}

void CQXWS_ControlListTally::Left(QXVM_List* list, QXVM_ListNode* node) {
    if (!Follows(list)) return;
    Heard(list);
    Count(static_cast<const CQXWS_Object*>(node->item), false);
}

void CQXWS_ControlListTally::Restart() {
    children_.clear();
    tabs_ = windowless_ = 0;
}

void CQXWS_ControlListTally::Count(const CQXWS_Object* control, bool joins) {
    // Entries at 0 are erased, so the presence of a key alone answers MayHaveChildren; controls
    // without a parent share the null key. A leave for an unknown parent makes an entry at 0,
    // loses the tally in Step and erases the entry again.
    auto parent = children_.try_emplace(control->ParentObject, 0).first;
    Step(parent->second, joins);
    if (parent->second == 0) children_.erase(parent);
    if (MayBeTab(control)) Step(tabs_, joins);
    if (MayBeWindowless(control)) Step(windowless_, joins);
}

// A count of 0 stays there instead of wrapping round to the largest DWORD.
void CQXWS_ControlListTally::Step(DWORD& count, bool joins) {
    if (joins) ++count;
    else if (count == 0) Lose();
    else --count;
}
