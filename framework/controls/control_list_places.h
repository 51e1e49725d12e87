// CQXWS_ControlListPlaces: a compact copy, in list order, of what placing a control reads of
// every control of the painter's list: its definition's place and tab number, and whether its
// stacking place is fixed (an inherited control). The tab order of a new control and the search
// for a child with a fixed place walk this copy, a few bytes a control, where a walk of the list
// reads each control's record and its definition, which lie far apart in memory.
//
// The copy follows the controls as they join and leave the list. The fields it copies are
// written in many places; each writer of a listed control's X, Y, TabOrder, definition or
// inherited flag says so with QXWS_NoteControlPlace, and a control so noted is read again when
// the copy is next asked for. A list that changed unheard is read again whole. The Debug build
// checks the copy against the records at every ask.
//
// Ownership: a member of the controls painter; it borrows the list and its controls (a noted
// control is only compared, never followed, until it is found listed).
#pragma once

#include <unordered_set>
#include <vector>

#include "framework/controls/control_list_follower.h"
#include "platform/win32/windows.h"

// A listed control's copied fields, twelve bytes, kept apart from the controls themselves so that
// the walks read only these.
struct QXWS_ControlPlace {
    LONG x, y;      // the definition's place (0 without a definition)
    SHORT tabOrder; // 0: no tab number, or no definition
    bool fixed;     // an inherited control, whose stacking place is fixed
};

class CQXWS_ControlListPlaces final : public CQXWS_ControlListFollower {
public:
    // The places of the list's controls, in list order, as their records hold them now; the
    // controls themselves, in the same order, are Controls() after it.
    const std::vector<QXWS_ControlPlace>& Places(QXVM_LIST list);
    const std::vector<const CQXWS_Object*>& Controls() const { return controls_; }
    // The index of the control's first entry; the count of entries for none.
    size_t IndexOf(const CQXWS_Object* control) const;
    // Whether a control of the list may be inherited (false only when none is).
    bool MayHoldFixed(QXVM_LIST list);
    // The control's copied fields may have changed: it is read again at the next ask.
    void Note(const CQXWS_Object* control);

private:
    void Joined(QXVM_List* list, QXVM_ListNode* node) override;
    void Left(QXVM_List* list, QXVM_ListNode* node) override;
    void Restart() override;
    void Take(const CQXWS_Object* control) override { Insert(controls_.size(), control); }
    // Follows the list and reads the noted controls again.
    void CatchUp(QXVM_LIST list);
    void Reread(size_t index);
    void Insert(size_t index, const CQXWS_Object* control);

    std::vector<const CQXWS_Object*> controls_;
    std::vector<QXWS_ControlPlace> places_;  // controls_[i]'s at i
    DWORD fixed_ = 0;  // the entries of inherited controls
    std::unordered_set<const CQXWS_Object*> noted_;
};

// Tells the painter of the control that the control's place, tab number, definition or
// inherited flag was written (nothing for null or a control without painter).
void QXWS_NoteControlPlace(const CQXWS_Object* control);
