// CQXWS_ControlListTally: counts of what the painter's control list holds, kept as controls
// join and leave it, so that the steps of placing one control can tell without a walk of the
// whole list that there is nothing for the walk to find: a parent's listed children, the
// controls that may be tabs (a tab, or a control without a definition, whose kind is not known
// yet) and the controls that may be windowless (drawn on the surface: windowless by their flags
// or drawing objects by their type).
//
// A control is counted by what it is when it joins and given back by what it is when it leaves:
// a control's parent, type and definition's type do not change while it is listed. A count that
// would go below none (a control left as something it did not join as) loses the tally, which
// is then read again whole, as it is for a list it does not watch or that changed unheard.
// The counts only ever say "none" when a walk would find none; a count above none sends the
// caller to its walk.
//
// Ownership: a member of the controls painter; it borrows the list and its controls (a parent
// is only compared, never followed).
#pragma once

#include <unordered_map>

#include "framework/controls/control_list_follower.h"
#include "platform/win32/windows.h"

class CQXWS_ControlListTally final : public CQXWS_ControlListFollower {
public:
    // Whether a control of the list may have the parent (is counted with it).
    bool MayHaveChildren(QXVM_LIST list, const CQXWS_Object* parent);
    // Whether a control of the list may be a tab.
    bool MayHoldTab(QXVM_LIST list);
    // Whether a control of the list may be drawn on the surface, without a window.
    bool MayHoldWindowless(QXVM_LIST list);

private:
    void Joined(QXVM_List* list, QXVM_ListNode* node) override;
    void Left(QXVM_List* list, QXVM_ListNode* node) override;
    void Restart() override;
    void Take(const CQXWS_Object* control) override { Count(control, true); }
    void Count(const CQXWS_Object* control, bool joins);
    void Step(DWORD& count, bool joins);

    std::unordered_map<const CQXWS_Object*, DWORD> children_;  // a parent -> its listed children
    DWORD tabs_ = 0;
    DWORD windowless_ = 0;
};
