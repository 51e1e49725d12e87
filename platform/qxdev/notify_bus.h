// The notification bus: every party of a painter (painter, views, property sources, the
// environment's views) advises its sink and hears every broadcast but its own.
#pragma once

#include "platform/ole/ole.h"

// {85C46A11-A288-11D1-BB1D-000086095DDA}
QX_DEFINE_IID(IQXWS_NotifySink, 0x85C46A11, 0xA288, 0x11D1, 0xBB, 0x1D, 0x00, 0x00, 0x86, 0x09, 0x5D, 0xDA);
// {85C46A10-A288-11D1-BB1D-000086095DDA}
QX_DEFINE_IID(IQXWS_NotifyBus, 0x85C46A10, 0xA288, 0x11D1, 0xBB, 0x1D, 0x00, 0x00, 0x86, 0x09, 0x5D, 0xDA);

struct IQXWS_NotifySink : IUnknown {
    // Answers travel back through lParam (a flag or a record that the handling sink fills).
    virtual HRESULT OnNotify(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    virtual HRESULT NotifyAux(DWORD value) = 0;
};

struct IQXWS_NotifyBus : IUnknown {
    // The bus does not hold the sinks: a sink is unadvised by its owner before it goes.
    virtual HRESULT Advise(IQXWS_NotifySink* sink) = 0;
    virtual HRESULT Unadvise(IQXWS_NotifySink* sink) = 0;  // E_FAIL when it was not advised
    virtual HRESULT Reserved5() = 0;                        // no caller; answers E_NOTIMPL
    // Calls every advised sink but the sender (0: every sink), in advise order.
    virtual HRESULT Broadcast(IQXWS_NotifySink* sender, UINT message, WPARAM wParam, LPARAM lParam) = 0;
};

extern "C" HRESULT QXDEV_CreateNotifyBus(IQXWS_NotifyBus** bus);
