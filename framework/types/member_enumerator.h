// CQXWS_UnknownEnumerator: the enumerator that type objects hand out over their members and
// routines. It wraps a run-time collection's enumerator and converts every item to the
// interface its creator asked for. It holds one reference on the inner enumerator.
#pragma once

#include "platform/ole/ole.h"

class CQXWS_UnknownEnumerator final : public CQX_ComObject<IEnumUnknown> {
public:
    // S_OK, or E_OUTOFMEMORY with out null.
    static HRESULT Create(REFIID itemIid, IEnumUnknown* inner, IEnumUnknown** out);

    // The inner enumerator's answer; when an item does not answer the item interface, the items
    // already converted are released and that failure is returned.
    HRESULT Next(ULONG count, IUnknown** items, ULONG* fetched) override;
    HRESULT Skip(ULONG count) override;
    HRESULT Reset() override;
    HRESULT Clone(IEnumUnknown** copy) override;

private:
    CQXWS_UnknownEnumerator(REFIID itemIid, IEnumUnknown* inner);
    ~CQXWS_UnknownEnumerator() override = default;

    IID itemIid_;
    CQX_IfacePtr<IEnumUnknown> inner_;
};
