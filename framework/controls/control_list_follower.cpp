/*
 * Brings a follower up to date with a list, cheaply when no change was missed.
 */
#include "framework/controls/control_list_follower.h"

void CQXWS_ControlListFollower::Follow(QXVM_LIST list) {
    if (list == list_ && QXVM_ListVersion(list) == version_ && !lost_) return;
    if (list != list_ && list != nullptr) QXVM_ListWatch(list, this);
    list_ = list;
    version_ = QXVM_ListVersion(list);
    // Cleared before the reading, so a Lose during it still holds.
    lost_ = false;
    Restart();
    for (const QXVM_ListNode* node = list != nullptr ? list->first : nullptr; node != nullptr; node = node->next)
        Take(static_cast<const CQXWS_Object*>(node->item));
}
