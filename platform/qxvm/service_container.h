// The service container: QueryService AddRefs what it answers; RegisterService keeps a
// reference; Close releases everything registered, once, before the owner's last Release.
#pragma once

#include "platform/ole/ole.h"

struct IQXWS_ServiceContainer : IUnknown {
    virtual HRESULT QueryService(REFIID iid, void** service) = 0;
    virtual HRESULT RegisterService(REFIID iid, IUnknown* service) = 0;
    virtual HRESULT RevokeService(REFIID iid) = 0;
    virtual HRESULT Close() = 0;
};
