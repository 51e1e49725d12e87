// PropertyNotifyGuard: while nonzero, the design-time objects ignore property notifications:
// nothing is marked modified and SetProperty is not reached. Members know it too, so that a
// sink advised as one that ignores guarded changes is not told them at all (loading values into
// a class shared by many objects would otherwise tell every one of them, for nothing).
// Set through CQXWS_NotifyGuardScope.
#pragma once

#include "platform/win32/windows.h"

extern LONG PropertyNotifyGuard;

// Holds PropertyNotifyGuard at 1 for its scope and puts the previous value back on every path.
class CQXWS_NotifyGuardScope {
public:
    CQXWS_NotifyGuardScope() : saved_(PropertyNotifyGuard) { PropertyNotifyGuard = 1; }
    ~CQXWS_NotifyGuardScope() { PropertyNotifyGuard = saved_; }
    CQXWS_NotifyGuardScope(const CQXWS_NotifyGuardScope&) = delete;
    CQXWS_NotifyGuardScope& operator=(const CQXWS_NotifyGuardScope&) = delete;

private:
    LONG saved_;
};
