// IQXWS_ClassTableService: the run-time class table of the context, for code that reaches the
// environment only through a service provider (the non-visual object container). The host's
// parent service provider answers it; the table stays the context's (the answer is not counted).
#pragma once

#include "platform/ole/ole.h"
#include "platform/qxvm/class_table.h"

// {F10AF97D-30B1-417F-A0FB-6E36BC021EEA}
QX_DEFINE_IID(IQXWS_ClassTableService, 0xF10AF97D, 0x30B1, 0x417F, 0xA0, 0xFB, 0x6E, 0x36, 0xBC, 0x02, 0x1E, 0xEA);

struct IQXWS_ClassTableService : IUnknown {
    // The context's class table; E_FAIL with table null when the context has none.
    virtual HRESULT GetClassTable(ClassTableRecord** table) = 0;
};
