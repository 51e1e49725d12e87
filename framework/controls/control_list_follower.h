// CQXWS_ControlListFollower: the common ground of what keeps a copy or a count of the painter's
// control list as controls join and leave it. It watches the list it stands for and reads it
// again whole, through Restart and Take, for a list it does not watch yet, one whose version
// moved on unheard, or after a change the derived class could not fit (Lose).
//
// Ownership: a member of the controls painter (through the derived class); it borrows the list.
#pragma once

#include <cstdint>

#include "platform/qxvm/list.h"

class CQXWS_Object;

class CQXWS_ControlListFollower : protected QXVM_ListWatcher {
public:
    // Stands for the list (null: none) from now on, read again whole unless it is the list
    // followed and no change went unheard.
    void Follow(QXVM_LIST list);

protected:
    ~CQXWS_ControlListFollower() = default;
    // Forgets what was read of the list before it is read again whole.
    virtual void Restart() = 0;
    // Reads one listed control, in list order.
    virtual void Take(const CQXWS_Object* control) = 0;

    // Whether the change is to the list followed (and the copy still holds).
    bool Follows(const QXVM_List* list) const { return list == list_ && !lost_; }
    // The change to the list was heard.
    void Heard(QXVM_List* list) { version_ = QXVM_ListVersion(list); }
    // A change did not fit: the list is read again whole at the next Follow.
    void Lose() { lost_ = true; }

private:
    QXVM_LIST list_ = nullptr;
    std::uint64_t version_ = 0;  // the list's version when the follower last heard of it
    bool lost_ = false;
};
