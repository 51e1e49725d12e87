// Service providers and the run-time library's service container. A provider answers a
// service by its identifier; the container is a provider whose services are registered with
// it and that asks its parent provider (the host's, from the context record) for the rest.
// The container keeps a reference to every registered service and to its parent until Close.
#pragma once

#include "platform/ole/ole.h"

// {5A1D0C21-6F3B-11D1-9BE9-080009AC9138}
QX_DEFINE_IID(IQXWS_ServiceProvider, 0x5A1D0C21, 0x6F3B, 0x11D1, 0x9B, 0xE9, 0x08, 0x00, 0x09, 0xAC, 0x91, 0x38);
// {5A1D0C22-6F3B-11D1-9BE9-080009AC9138}
QX_DEFINE_IID(IQXWS_ServiceContainer, 0x5A1D0C22, 0x6F3B, 0x11D1, 0x9B, 0xE9, 0x08, 0x00, 0x09, 0xAC, 0x91, 0x38);

struct IQXWS_ServiceProvider : IUnknown {
    // The service, AddRef'd; on failure E_NOINTERFACE and a null *service.
    virtual HRESULT QueryService(REFGUID id, void** service) = 0;
};

struct IQXWS_ServiceContainer : IQXWS_ServiceProvider {
    using BaseInterface = IQXWS_ServiceProvider;  // answered by a container too

    // Registered services answer first, then the parent provider.
    // Keeps a reference to the service; E_FAIL when the id is taken or the container is closed.
    virtual HRESULT RegisterService(REFGUID id, IUnknown* service) = 0;
    virtual HRESULT RevokeService(REFGUID id) = 0;  // releases it; E_FAIL when not registered
    // Releases every service and the parent; later calls of Close do nothing, and the closed
    // container answers no service.
    virtual HRESULT Close() = 0;
};

// One reference for the caller; the parent may be null.
extern "C" HRESULT QXVM_NewServiceContainer(IQXWS_ServiceProvider* parent, IQXWS_ServiceContainer** container);
